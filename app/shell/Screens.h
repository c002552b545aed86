#pragma once
// Every screen of the app, registered with the scene manager by name.
#include "app/core/AppContext.h"

namespace mg::app {

void registerScreens(AppContext& context);

}  // namespace mg::app
