#include "app/coupon/model/CouponFace.h"

#include "app/coupon/model/BetTypeCode.h"
#include "app/coupon/model/OpenJornada.h"

namespace mg::app {

CouponFace faceOf(const AppState& app) {
  if (!app.choosen || *app.choosen == kNoBetCode) return CouponFace::Empty;
  if (isOpenJornada(app)) return CouponFace::Open;
  if (app.addedCouponEditable()) return CouponFace::Added;
  return CouponFace::ReadOnly;
}

FaceControls faceControls(CouponFace face) {
  switch (face) {
    case CouponFace::Empty: return {};
    case CouponFace::Open: return {.bands = true, .save = true, .random = true};
    case CouponFace::Added: return {.bands = true, .save = true};
    case CouponFace::ReadOnly: return {.bands = true, .refresh = true};
  }
  return {};
}

TabAction tabAction(std::string_view tab, const TabQuery& query) {
  if (query.refreshing) return TabAction::Ignore;
  if (tab == kJornadaTab) {
    const bool editing = faceControls(query.face).save;
    if (editing || query.open || !query.liveCached) return TabAction::Ignore;
    return TabAction::ShowResults;
  }
  if (tab == kSavedTab) return TabAction::OpenSaved;
  if (tab == kAddTab) return TabAction::OpenAdd;
  return TabAction::Ignore;
}

}  // namespace mg::app
