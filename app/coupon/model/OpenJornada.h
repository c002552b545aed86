#pragma once
// Whether the selected jornada is open for betting, and who may change the
// coupon because of it.
#include "app/core/AppState.h"

namespace mg::app {

// The selected document's jornada equals the current one's (as texts) and the
// current one is not "closed". Without a current document (no connection at
// start-up, or the menu's request not back yet) the jornada counts as not open.
bool isOpenJornada(const AppState& app);

// What the editor allows, from isOpenJornada and AddJorEdit.
struct CouponPermissions {
  bool markSigns = false;     // open, or AddJorEdit "si"
  bool markReduced = false;   // open only
  bool randomFill = false;    // open only
  bool save = false;          // open, or AddJorEdit "si"
  bool runChecks = false;     // skipped only when AddJorEdit "si" and not open
  bool operator==(const CouponPermissions&) const = default;
};
CouponPermissions couponPermissions(const AppState& app);

}  // namespace mg::app
