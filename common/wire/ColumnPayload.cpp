#include "common/wire/ColumnPayload.h"

#include "common/Base64.h"
#include "common/wire/ColumnLine.h"
#include "common/wire/FilterPart.h"
#include "common/Text.h"

namespace mg::wire {
namespace {

constexpr char kPartSeparator = '#';
constexpr char kRowSeparator = '-';

ColumnPayloadReading refuse(std::string why) { return {std::nullopt, std::move(why)}; }

// Every position either its own character or "*", at least one marked.
bool marksPositions(std::string_view row, std::string_view positions) {
  bool marked = false;
  for (std::size_t i = 0; i < positions.size(); ++i) {
    if (row[i] == positions[i]) marked = true;
    else if (row[i] != '*') return false;
  }
  return marked;
}

}  // namespace

bool isSignRow(std::string_view row) {
  if (row.size() != 3 && row.size() != 4) return false;
  if (row.size() == 4 && row[3] != 'R') return false;
  return marksPositions(row, kSignChars);
}

bool isGoalRow(std::string_view row) { return row.size() == 4 && marksPositions(row, kGoalChars); }

std::string writeColumnPayload(const ColumnPayload& payload) {
  std::string text = payload.jornada;
  text += kPartSeparator;
  text += payload.code;
  text += kPartSeparator;
  for (std::size_t i = 0; i < payload.rows.size(); ++i) {
    if (i > 0) text += kRowSeparator;
    text += payload.rows[i];
  }
  if (payload.filters && payload.filters->any()) text += kPartSeparator + writeFilterPart(*payload.filters);
  return base64Encode(text);
}

ColumnPayloadReading readColumnPayload(std::string_view payload, const BetCodeFilter& knownCode) {
  if (payload.empty()) return refuse("empty column payload");
  if (payload.size() > kMaxPayloadBytes) return refuse("column payload too long");
  const auto text = base64Decode(payload);
  if (!text) return refuse("column payload is not base64");
  return readColumnPayloadText(*text, knownCode);
}

ColumnPayloadReading readColumnPayloadText(std::string_view text, const BetCodeFilter& knownCode) {
  if (text.size() > kMaxPayloadTextBytes) return refuse("column payload too long");
  auto parts = split(text, kPartSeparator);
  if (parts.size() != 3 && parts.size() != 4) return refuse("column payload is not jornada#code#rows");
  if (!isJornadaNumber(parts[0])) return refuse("bad jornada in column payload");
  if (knownCode && !knownCode(parts[1])) return refuse("unknown bet type");
  auto rows = split(parts[2], kRowSeparator);
  if (rows.size() != kCouponRows) return refuse("column payload needs 16 rows");
  for (int i = 0; i < kCouponRows; ++i) {
    const std::string& row = rows[static_cast<std::size_t>(i)];
    const bool ok = i < kSignRows ? isSignRow(row) : isGoalRow(row);
    if (!ok) return refuse("row " + std::to_string(i + 1) + " is not a marked coupon row");
  }
  std::optional<bets::ColumnFilters> filters;
  if (parts.size() == 4) {
    FilterPartReading reading = readFilterPart(parts[3]);
    if (!reading.filters) return refuse(std::move(reading.error));
    filters = std::move(reading.filters);
  }
  return {ColumnPayload{std::move(parts[0]), std::move(parts[1]), std::move(rows), std::move(filters)}, {}};
}

}  // namespace mg::wire
