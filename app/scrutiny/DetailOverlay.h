#pragma once
// The scrutiny detail `resul`: the columns of one hit count, sign by sign,
// black where the row has no result, green where the sign hit, red where it
// failed. Shown modally over the scrutinizer from `result` of the app state
// and the results handed over as the parameter "winner"; "Cerrar" fades it
// out and uncovers the scrutinizer as it was.
#include <memory>

#include "app/core/AppContext.h"
#include "app/scrutiny/model/JornadaResults.h"
#include "platform/ui/Color.h"
#include "platform/ui/Scene.h"
#include "platform/ui/SceneManager.h"

namespace mg::app {

enum class SignMark;

class DetailOverlay : public ui::Scene {
 public:
  explicit DetailOverlay(AppContext& context);

  void create(ui::Group& view, const ui::SceneParams& params) override;

  static ui::Color colorOf(SignMark mark);

 private:
  void renderRow(int row, ui::Group& view, float width);

  AppContext& context_;
  ScrutinyResults results_;
  // The lines of `result` that get a row; each row reads its line from the
  // file when it is drawn, so only the visible rows cost anything.
  std::shared_ptr<const ColumnList> shown_;
};

// The factory the scene manager registers under "resul".
ui::SceneFactory detailOverlayFactory(AppContext& context);

}  // namespace mg::app
