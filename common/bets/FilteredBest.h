#pragma once
// The best kept column of a filtered coupon: how likely it is to reach each
// number of hits, which decides the prize categories a filtered coupon can
// win.
//
// Rows with one marked sign are the same in every column, so each adds a
// hit with that sign's chance on its own. Over the rows with more than one
// sign, every outcome's distance to the nearest kept column (the rows where
// even that column misses) comes from one distance-transform pass per row
// over the 3^n outcomes, n those rows; the kept columns are walked through
// the automaton, never tried one by one against the filters.
#include "common/bets/FilteredCoupon.h"

namespace mg::bets {

// All zero when the filters keep no column.
HitChances bestHits(const FilteredCoupon& coupon, const RowMarks& marks, const RowChances& chances);

}  // namespace mg::bets
