#pragma once
// The bet-type code (choosen). Its reading is shared with the data server,
// so both sides read a code alike: see common/bets/BetCode.h.
#include "common/bets/BetCode.h"

namespace mg::app {

using BetTypeCode = bets::BetCode;
using bets::BetKind;
using bets::Coverage;
using bets::kNoBetCode;
using bets::wholeNumber;
using bets::priceNumber;
using bets::coverage;
using bets::basePrice;
using bets::isReadableCode;

// Whether a coupon of this code can be checked, priced and developed here:
// a direct bet, or a reduced or conditioned one whose words the compiled
// code book holds (a table row the data server added later may name one it
// lacks).
bool playableBetType(std::string_view code);

}  // namespace mg::app
