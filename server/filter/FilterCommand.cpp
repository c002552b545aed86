/*
 * Turns command-line arguments into a coupon with its filters, then counts and prints the columns
 * the filters keep. Reading stops at the first argument it refuses and leaves the reason in `why`;
 * what one flag needs from another is checked after the loop, so flags may come in any order.
 * Running assumes a command that passed those checks. It hands the same marks and filters to the
 * automaton that counts and, when columns are asked for, to the development that writes them.
 */
#include "server/filter/FilterCommand.h"

#include <charconv>
#include <cmath>

#include "common/Text.h"
#include "common/bets/FilteredBest.h"
#include "server/columns/FilteredColumns.h"

namespace mg::server {
namespace {

using bets::Condition;

constexpr double kColumnPrice = 0.75;

struct RangeFlag {
  std::string_view flag;
  Condition condition;
};
// These flags share the A-B form; the longest run is read apart because it takes a single maximum.
constexpr RangeFlag kRangeFlags[] = {
    {"--ones", Condition::Ones},         {"--draws", Condition::Draws},     {"--twos", Condition::Twos},
    {"--variants", Condition::Variants}, {"--changes", Condition::Changes}, {"--favourites", Condition::Favourites},
};

std::optional<bets::RowMarks> readSigns(std::string_view text) {
  const auto rows = split(text, ',');
  if (rows.size() != bets::kFilterRows) return std::nullopt;
  bets::RowMarks marks{};
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (rows[r].empty()) return std::nullopt;
    for (char c : rows[r]) {
      // One bit per sign, so "1X" gives 1 | 2 = 3 and "X1" the same; a sign repeated within a row
      // is refused.
      const std::uint8_t bit = c == '1' ? 1 : c == 'X' ? 2 : c == '2' ? 4 : 0;
      if (bit == 0 || (marks[r] & bit)) return std::nullopt;
      marks[r] |= bit;
    }
  }
  return marks;
}

std::optional<bets::ConditionRange> readRange(std::string_view text, Condition c) {
  const auto ends = split(text, '-');
  if (ends.size() != 2) return std::nullopt;
  // Both ends must lie within the condition's own bounds; "3-3" asks for exactly three, while
  // "5-2" is refused.
  const auto lo = wholeNumberIn(ends[0], bets::conditionLeast(c), bets::conditionMost(c));
  const auto hi = wholeNumberIn(ends[1], bets::conditionLeast(c), bets::conditionMost(c));
  if (!lo || !hi || *lo > *hi) return std::nullopt;
  return bets::ConditionRange{true, static_cast<int>(*lo), static_cast<int>(*hi)};
}

std::optional<double> percentage(std::string_view text) {
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so "45%" reads as 45 and only the end
  // check refuses it. It also accepts "inf" and "nan", hence the finite check.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0) return std::nullopt;
  return value;
}

std::optional<bets::RowChances> readForecast(std::string_view text) {
  const auto groups = split(text, ',');
  if (groups.size() != bets::kFilterRows) return std::nullopt;
  bets::RowChances chances{};
  for (std::size_t r = 0; r < groups.size(); ++r) {
    const auto parts = split(groups[r], ':');
    if (parts.size() != 3) return std::nullopt;
    double sum = 0;
    for (std::size_t s = 0; s < 3; ++s) {
      const auto p = percentage(parts[s]);
      if (!p) return std::nullopt;
      sum += chances[r][s] = *p;
    }
    // A group of three zeros has no proportions to keep and would divide by zero below.
    if (sum <= 0) return std::nullopt;
    // Only the proportions count, so a group need not add up to 100: 2:1:1 becomes 0.5, 0.25,
    // 0.25.
    for (double& p : chances[r]) p /= sum;
  }
  return chances;
}

// As the app writes a price: 14 significant digits, no trailing zeros, "€".
std::string priceText(double price) {
  char buffer[64];
  // Four columns at 0.75 print as "3€". Even 3^14 columns cost 3587226.75, nine digits, so the
  // general format never turns to an exponent.
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, price, std::chars_format::general, 14);
  return (ec == std::errc() ? std::string(buffer, end) : std::string("0")) + "€";
}

}  // namespace

std::optional<FilterCommand> readFilterCommand(const std::vector<std::string>& args, std::string& why) {
  FilterCommand command;
  bool signs = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    // Handled before the check for a following value, because this flag takes none.
    if (flag == "--columns") {
      command.columns = true;
      continue;
    }
    if (i + 1 >= args.size()) {
      why = flag.starts_with("--") ? flag + " needs a value" : "unknown argument " + flag;
      return std::nullopt;
    }
    // The next argument is the value whatever it looks like, so "--ones --draws" fails as a bad
    // range for --ones.
    const std::string& value = args[++i];
    if (flag == "--signs") {
      const auto marks = readSigns(value);
      if (!marks) {
        why = "--signs needs 14 rows of the signs 1, X, 2 separated by commas";
        return std::nullopt;
      }
      command.marks = *marks;
      signs = true;
      continue;
    }
    if (flag == "--forecast") {
      command.forecast = readForecast(value);
      if (!command.forecast) {
        why = "--forecast needs 14 groups p1:pX:p2 of percentages separated by commas";
        return std::nullopt;
      }
      continue;
    }
    if (flag == "--longest-run-max") {
      const auto n = wholeNumberIn(value, 1, bets::kFilterRows);
      if (!n) {
        why = "--longest-run-max needs a number from 1 to 14";
        return std::nullopt;
      }
      // Any column has a run of at least one sign, so the lower end of 1 excludes nothing and N
      // alone limits.
      command.filters[Condition::LongestRun] = {true, 1, static_cast<int>(*n)};
      continue;
    }
    const RangeFlag* range = nullptr;
    for (const RangeFlag& r : kRangeFlags)
      if (flag == r.flag) range = &r;
    if (!range) {
      why = "unknown argument " + flag;
      return std::nullopt;
    }
    const auto read = readRange(value, range->condition);
    if (!read) {
      why = flag + " needs A-B within " + std::to_string(bets::conditionLeast(range->condition)) + "-" +
            std::to_string(bets::conditionMost(range->condition));
      return std::nullopt;
    }
    command.filters[range->condition] = *read;
  }
  if (!signs) {
    why = "--signs is missing";
    return std::nullopt;
  }
  if (command.filters[Condition::Favourites].on && !command.forecast) {
    why = "--favourites needs --forecast";
    return std::nullopt;
  }
  // Derived after the loop, so the favourites match the last forecast given.
  if (command.forecast) command.filters.favourites = bets::favouritesOf(*command.forecast);
  return command;
}

int runFilterCommand(const FilterCommand& command, std::FILE* out) {
  const bets::FilteredCoupon coupon(command.marks, command.filters);
  std::fprintf(out, "columns: %llu\n", static_cast<unsigned long long>(coupon.columns()));
  if (command.forecast) std::fprintf(out, "survives: %.12f\n", coupon.survival(*command.forecast));
  if (command.columns) {
    // The server's own development, with one goal pair, cut to the signs.
    const FilteredColumns columns(command.marks, command.filters, {"00"});
    constexpr std::size_t kLine = 17, kChunk = 4096;
    std::string buffer(kChunk * kLine, '\0');
    // Chunks bound the memory: 5000 columns are written as 4096 lines and then 904, through one
    // buffer.
    for (std::uint64_t first = 0; first < columns.count(); first += kChunk) {
      const auto lines = static_cast<std::size_t>(std::min<std::uint64_t>(kChunk, columns.count() - first));
      columns.write(first * kLine, buffer.data(), lines * kLine);
      for (std::size_t i = 0; i < lines; ++i) {
        // Keeps the 14 signs of each 17-byte line and drops the two goal characters and the line
        // feed, which is put back next.
        std::fwrite(buffer.data() + i * kLine, 1, bets::kFilterRows, out);
        std::fputc('\n', out);
      }
    }
  } else {
    std::fprintf(out, "price: %s\n", priceText(static_cast<double>(coupon.columns()) * kColumnPrice).c_str());
    if (command.forecast) {
      const bets::HitChances best = bets::bestHits(coupon, command.marks, *command.forecast);
      // Hits 14 down to 10 are categories 1 to 5.
      for (int hits = bets::kFilterRows, category = 1; hits >= 10; --hits, ++category)
        std::fprintf(out, "%dª (%d): %.12f\n", category, hits, best[static_cast<std::size_t>(hits)]);
    }
  }
  return coupon.columns() > 0 ? 0 : 1;
}

}  // namespace mg::server
