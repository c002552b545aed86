#include "server/columns/ColumnOrder.h"

#include "common/Base64.h"
#include "common/Text.h"

namespace mg::server {
namespace {

ColumnOrderReading refuse(std::string why) { return {std::nullopt, std::move(why)}; }

// "1**", "*X2", "1X2R": the three sign positions, an optional reduction
// mark, at least one sign marked.
bool isSignRow(std::string_view row) {
  if (row.size() != 3 && row.size() != 4) return false;
  if (row.size() == 4 && row[3] != 'R') return false;
  static constexpr char kSigns[] = {'1', 'X', '2'};
  bool marked = false;
  for (std::size_t i = 0; i < 3; ++i) {
    if (row[i] == kSigns[i]) marked = true;
    else if (row[i] != '*') return false;
  }
  return marked;
}

// "0***", "*12M": four goal positions, at least one marked.
bool isGoalRow(std::string_view row) {
  if (row.size() != 4) return false;
  static constexpr char kGoals[] = {'0', '1', '2', 'M'};
  bool marked = false;
  for (std::size_t i = 0; i < 4; ++i) {
    if (row[i] == kGoals[i]) marked = true;
    else if (row[i] != '*') return false;
  }
  return marked;
}

}  // namespace

ColumnOrderReading readColumnOrder(std::string_view payload) {
  if (payload.empty()) return refuse("empty column payload");
  if (payload.size() > kMaxPayloadBytes) return refuse("column payload too long");
  const auto text = base64Decode(payload);
  if (!text) return refuse("column payload is not base64");
  return readColumnOrderText(*text);
}

ColumnOrderReading readColumnOrderText(std::string_view text) {
  const auto parts = split(text, '#');
  if (parts.size() != 3) return refuse("column payload is not jornada#code#rows");
  if (!isJornadaNumber(parts[0])) return refuse("bad jornada in column payload");
  const BetEntry* bet = findBet(parts[1]);
  if (!bet) return refuse("unknown bet type");
  const auto rows = split(parts[2], '-');
  if (rows.size() != kCouponRows) return refuse("column payload needs 16 rows");

  ColumnOrder order;
  order.jornada = parts[0];
  order.bet = bet;
  for (int i = 0; i < kCouponRows; ++i) {
    const std::string& row = rows[static_cast<std::size_t>(i)];
    const bool ok = i < kSignRows ? isSignRow(row) : isGoalRow(row);
    if (!ok) return refuse("row " + std::to_string(i + 1) + " is not a marked coupon row");
    order.rows[static_cast<std::size_t>(i)] = row;
  }
  return {std::move(order), {}};
}

}  // namespace mg::server
