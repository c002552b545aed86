#pragma once
// The changes the "Filtros" sheet makes to the filters, one touch each: a
// line switched on or off, its minimum or maximum one step up or down. A
// step never leaves the condition's bounds and never takes the minimum past
// the maximum; a step that would is no change.
#include "common/bets/ColumnFilters.h"

namespace mg::app {

enum class FilterEnd { Min, Max };

// A line switched on takes the whole range of its condition, so it keeps
// every column until it is narrowed; switched off it keeps its range for
// the next time.
void toggleCondition(bets::ColumnFilters& filters, bets::Condition c);

// Whether the step changed anything.
bool stepCondition(bets::ColumnFilters& filters, bets::Condition c, FilterEnd end, int by);

}  // namespace mg::app
