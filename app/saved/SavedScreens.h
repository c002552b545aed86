#pragma once
// The saved quinielas' screens, built by name by the scene manager: the
// save dialog "getfile" and the saved list "tusquin".
#include <memory>

#include "app/core/AppContext.h"
#include "platform/ui/Scene.h"

namespace mg::app {

std::unique_ptr<ui::Scene> makeSaveDialogScene(AppContext& context);
std::unique_ptr<ui::Scene> makeSavedListScene(AppContext& context);

}  // namespace mg::app
