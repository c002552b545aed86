#pragma once
// marcagoles-filter --signs S1,...,S14 [--ones A-B] [--draws A-B] [--twos A-B]
//                   [--variants A-B] [--changes A-B] [--longest-run-max N]
//                   [--favourites A-B] [--forecast P] [--columns]
// Each Si is the signs marked on row i ("1X2", "1", "X2"); P is 14 groups
// "p1:pX:p2" of percentages separated by commas, needed by --favourites and
// for the survival chance. Prints "columns: N", the kept columns; with a
// forecast "survives: F", the chance that the filters keep the winning
// column when the coupon holds it. With --columns the kept columns follow,
// 14 signs a line, in the order the data server develops them; without it,
// the price and, with a forecast, the chance of each prize category for the
// best kept column.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "common/bets/ColumnFilters.h"
#include "common/bets/FilteredCoupon.h"

namespace mg::server {

struct FilterCommand {
  bets::RowMarks marks{};
  bets::ColumnFilters filters;
  std::optional<bets::RowChances> forecast;
  bool columns = false;
};

// Nothing, with the reason in `why`, for arguments that are not a command.
std::optional<FilterCommand> readFilterCommand(const std::vector<std::string>& args, std::string& why);

// The exit status: 0 done, 1 the filters keep no column.
int runFilterCommand(const FilterCommand& command, std::FILE* out);

}  // namespace mg::server
