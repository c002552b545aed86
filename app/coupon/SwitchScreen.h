#pragma once
// Every switch discards the hidden screens first and zooms over 250 ms.
#include <string>

#include "platform/ui/SceneManager.h"
#include "platform/ui/Ui.h"

namespace mg::app {

inline void switchScreen(ui::Ui& ui, const std::string& name) {
  ui.scenes.removeHidden();
  ui.scenes.gotoScene(name);
}

}  // namespace mg::app
