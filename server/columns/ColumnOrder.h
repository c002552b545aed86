#pragma once
// The coupon an "mgg" request asks to develop, read from its payload
// (common/wire/ColumnPayload.h) against the catalogue. Everything is checked
// here, so the development never meets a row it cannot read or a code it
// does not know; the development refuses a bet larger than it serves.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/Limits.h"
#include "common/wire/ColumnPayload.h"
#include "server/columns/BetCatalogue.h"

namespace mg::server {

using wire::kCouponRows;
using wire::kSignRows;
using wire::kMaxPayloadBytes;

// The largest development served: fourteen triples with one goal value each.
// Larger coupons are refused rather than streamed for minutes.
inline constexpr std::uint64_t kMaxColumns = kMaxDevelopedColumns;  // 3^14

struct ColumnOrder {
  std::string jornada;
  const BetEntry* bet = nullptr;
  std::array<std::string, kCouponRows> rows;  // as sent, rows 1 to 16
  std::optional<bets::ColumnFilters> filters;  // a filtered direct coupon's
};

struct ColumnOrderReading {
  std::optional<ColumnOrder> order;
  std::string error;  // short, never echoes the input
};

// Reads and checks the payload: strict base64, jornada 1 to 90, a code of the
// catalogue, 16 rows of the allowed forms that fit the bet type, and at most
// kMaxColumns columns.
ColumnOrderReading readColumnOrder(std::string_view payload);

// The same checks on the decoded text.
ColumnOrderReading readColumnOrderText(std::string_view text);

}  // namespace mg::server
