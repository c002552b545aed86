#include "app/coupon/filters/FilterSteps.h"

namespace mg::app {

void toggleCondition(bets::ColumnFilters& filters, bets::Condition c) {
  bets::ConditionRange& r = filters[c];
  if (!r.on && r.min == 0 && r.max == 0) {
    r.min = bets::conditionLeast(c);
    r.max = bets::conditionMost(c);
  }
  r.on = !r.on;
}

bool stepCondition(bets::ColumnFilters& filters, bets::Condition c, FilterEnd end, int by) {
  bets::ConditionRange& r = filters[c];
  if (!r.on) return false;
  int& value = end == FilterEnd::Min ? r.min : r.max;
  const int next = value + by;
  if (next < bets::conditionLeast(c) || next > bets::conditionMost(c)) return false;
  if (end == FilterEnd::Min ? next > r.max : next < r.min) return false;
  value = next;
  return true;
}

}  // namespace mg::app
