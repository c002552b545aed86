#pragma once
// The coupon's screens, built by name by the scene manager: the editor
// "quini" and the bet-type selection "selquin".
#include <functional>
#include <memory>

#include "app/core/AppContext.h"
#include "platform/ui/Scene.h"

namespace mg::app {

class CouponEditor;

// The column export plugs in here: what the export button does (at the
// beginning of a touch) and the body of the 1500 ms check that runs while
// the editor is shown. Both may be empty.
struct CouponExportHooks {
  std::function<void(CouponEditor&)> onExport;
  std::function<void(CouponEditor&)> onCheck;
};

std::unique_ptr<ui::Scene> makeQuiniScene(AppContext& context);
std::unique_ptr<ui::Scene> makeQuiniScene(AppContext& context, CouponExportHooks hooks);
std::unique_ptr<ui::Scene> makeSelquinScene(AppContext& context);

}  // namespace mg::app
