#include "app/coupon/model/OpenJornada.h"

namespace mg::app {

bool isOpenJornada(const AppState& app) {
  if (!app.jornada || !app.current) return false;
  return sameJornada(*app.jornada, *app.current) && !app.current->isClosed();
}

CouponPermissions couponPermissions(const AppState& app) {
  const bool open = isOpenJornada(app);
  const bool added = app.addedCouponEditable();
  CouponPermissions p;
  p.markSigns = open || added;
  p.markReduced = open;
  p.randomFill = open;
  p.save = open || added;
  p.runChecks = !(added && !open);
  return p;
}

}  // namespace mg::app
