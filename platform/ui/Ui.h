#pragma once
// The display services a screen needs, bundled, and the object that owns them.
#include <memory>

#include "platform/Loop.h"
#include "platform/ui/Alerts.h"
#include "platform/ui/FontMetrics.h"
#include "platform/ui/ImageSizes.h"
#include "platform/ui/SceneManager.h"
#include "platform/ui/Stage.h"
#include "platform/ui/Transitions.h"

namespace mg::ui {

struct Ui {
  platform::Loop& loop;
  const FontMetrics& fonts;
  const ImageSizes& images;
  Stage& stage;
  Transitions& transitions;
  Alerts& alerts;
  SceneManager& scenes;
};

// Owns the stage, transitions, alerts and scene manager over a loop, font
// metrics and image sizes that live at least as long. Scenes are destroyed
// (their destroy hooks run) before the rest goes.
class UiRuntime {
 public:
  UiRuntime(platform::Loop& loop, const FontMetrics& fonts, const ImageSizes& images,
            float contentWidth = 320, float contentHeight = 480);
  ~UiRuntime();
  UiRuntime(const UiRuntime&) = delete;
  UiRuntime& operator=(const UiRuntime&) = delete;

  Ui& ui() { return ui_; }
  Stage& stage() { return stage_; }

 private:
  // ui_ only refers to the members below; it is declared first so that it
  // outlives them while the scene manager and alerts are torn down.
  Ui ui_;
  Stage stage_;
  Transitions transitions_;
  Alerts alerts_;
  SceneManager scenes_;
};

}  // namespace mg::ui
