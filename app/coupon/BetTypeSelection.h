#pragma once
// The bet-type selection "selquin": the rows of the bet-type table under
// their headings, a choose button per row, and a jornada picker for adding
// a coupon of another jornada, also a closed or past one.
#include <memory>
#include <optional>
#include <string>

#include "app/core/AppContext.h"
#include "app/core/Request.h"
#include "documents/BetTypeTable.h"
#include "platform/ui/Scene.h"

namespace mg::ui {
class Button;
class Node;
class TableView;
class Text;
}  // namespace mg::ui

namespace mg::app {

class BetTypeSelection : public ui::Scene {
 public:
  explicit BetTypeSelection(AppContext& context);
  ~BetTypeSelection() override;

  void create(ui::Group& view, const ui::SceneParams& params) override;
  void hide(ui::ScenePhase phase) override;

  // What the picker's "OK" does with the picked number.
  void pickJornada(const std::string& number);
  const BetTypeTable& table() const { return table_; }

 private:
  void renderRow(int index, ui::Group& rowView, float width, float height);
  void choose(ui::Button& button, const BetTypeRow& row);
  void onPickerButton(ui::Button& button, bool began);
  void setTitle(const std::optional<std::string>& number);

  AppContext context_;
  BetTypeTable table_;
  ui::Group* view_ = nullptr;
  ui::Text* title_ = nullptr;
  ui::TableView* list_ = nullptr;
  std::weak_ptr<ui::Node> picker_;
  bool pickerImageFlipped_ = false;
  bool switching_ = false;
  // The live document's download of a picked jornada, cancelled when hidden.
  RequestHandle liveDownload_;
};

}  // namespace mg::app
