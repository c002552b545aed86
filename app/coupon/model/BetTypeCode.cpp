#include "app/coupon/model/BetTypeCode.h"

#include "common/bets/CodeBook.h"

namespace mg::app {

bool playableBetType(std::string_view code) {
  switch (BetTypeCode::parse(code).kind) {
    case BetKind::Direct: return true;
    case BetKind::Reduced:
    case BetKind::Conditioned: return bets::findCode(code) != nullptr;
    case BetKind::NoBet:
    case BetKind::Unknown: break;
  }
  return false;
}

}  // namespace mg::app
