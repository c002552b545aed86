#pragma once
// The save dialog "getfile": a name for the coupon being edited, stored as a
// new saved entry at the front of the list. Always leads back to the coupon
// editor: after a save (once the documents keeper, where there is one, has
// answered), or without saving through the panel's title.
#include <memory>

#include "app/core/AppContext.h"
#include "platform/ui/Scene.h"

namespace mg::ui {
class TextField;
}

namespace mg::app {

class SlidePanel;

class SaveDialog : public ui::Scene {
 public:
  explicit SaveDialog(AppContext& context);
  ~SaveDialog() override;

  void create(ui::Group& view, const ui::SceneParams& params) override;
  void hide(ui::ScenePhase phase) override;

  // What "OK" does at the end of a touch.
  void confirm();

 private:
  void leave();

  AppContext& context_;
  std::weak_ptr<ui::Node> field_;
  std::unique_ptr<SlidePanel> panel_;
  bool edited_ = false;
  bool leaving_ = false;
  // A save waits for the documents keeper's answer before it leaves.
  bool keeping_ = false;
};

}  // namespace mg::app
