#pragma once
// The saved list "tusquin": one row per saved entry, newest first, each with
// buttons to open it in the coupon editor, share it through WhatsApp or
// delete it. Every action, and the alert for an empty list, leads back to
// the coupon editor; the list is built once per visit.
#include <memory>
#include <optional>

#include "app/core/AppContext.h"
#include "app/core/Request.h"
#include "app/saved/EntryJornada.h"
#include "platform/ui/Alerts.h"
#include "platform/ui/Scene.h"

namespace mg::ui {
class Button;
class TableView;
}  // namespace mg::ui

namespace mg::app {

class SavedListScreen : public ui::Scene {
 public:
  explicit SavedListScreen(AppContext& context);
  ~SavedListScreen() override;

  void create(ui::Group& view, const ui::SceneParams& params) override;
  void hide(ui::ScenePhase phase) override;
  void destroy() override;

  // The actions of row index (from 0).
  void open(std::size_t index, ui::Button* button);
  void share(std::size_t index);
  void remove(std::size_t index);

 private:
  void renderRow(int index, ui::Group& rowView, float width, float height);
  void showShareLayer();
  void removeShareLayer();
  void loadEntry(const SavedQuiniela& entry, JornadaDocument document);
  void failed(std::string_view text);
  void stopAll();
  void switchToEditorLater();
  void switchToEditor();

  AppContext& context_;
  ui::Group* view_ = nullptr;
  ui::TableView* list_ = nullptr;
  std::weak_ptr<ui::Node> shareLayer_;
  // The list read at creation; only a deletion changes it, and that leaves.
  std::shared_ptr<SavedList> saves_;
  // An action runs from its touch until the screen is left (or its jornada
  // document cannot be had); touches on other buttons meanwhile are ignored.
  bool busy_ = false;
  ui::AlertId alert_ = 0;
  RequestHandle fetch_;
};

}  // namespace mg::app
