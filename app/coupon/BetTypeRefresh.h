#pragma once
// The bet-type table is asked for again once per run, a second after the
// editor first opens with connectivity. The delay and the download are the
// App's work, not the editor's: leaving the editor within the second does not
// cost the run its only refresh, and the App going cancels it.
#include <functional>

#include "app/core/AppContext.h"
#include "app/core/Request.h"

namespace mg::app {

// keep gets the download's handle when it starts (the editor cancels it when
// it is left); it may be a guard that does nothing once the editor is gone.
void refreshBetTypeTableOnce(AppContext& context, std::function<void(RequestHandle)> keep);

}  // namespace mg::app
