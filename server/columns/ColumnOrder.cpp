#include "server/columns/ColumnOrder.h"

namespace mg::server {
namespace {

// Reads with the shared reader, taking only codes of the catalogue; the
// entry found for the code is the order's bet.
template <class Read>
ColumnOrderReading readAgainstCatalogue(Read read) {
  const BetEntry* bet = nullptr;
  wire::ColumnPayloadReading reading = read([&bet](std::string_view code) {
    bet = findBet(code);
    return bet != nullptr;
  });
  if (!reading.payload) return {std::nullopt, std::move(reading.error)};
  ColumnOrder order;
  order.jornada = std::move(reading.payload->jornada);
  order.bet = bet;
  order.filters = std::move(reading.payload->filters);
  for (std::size_t i = 0; i < order.rows.size(); ++i) order.rows[i] = std::move(reading.payload->rows[i]);
  return {std::move(order), {}};
}

}  // namespace

ColumnOrderReading readColumnOrder(std::string_view payload) {
  return readAgainstCatalogue(
      [payload](const wire::BetCodeFilter& known) { return wire::readColumnPayload(payload, known); });
}

ColumnOrderReading readColumnOrderText(std::string_view text) {
  return readAgainstCatalogue(
      [text](const wire::BetCodeFilter& known) { return wire::readColumnPayloadText(text, known); });
}

}  // namespace mg::server
