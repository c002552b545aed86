#include "app/data/Requests.h"

#include "app/data/CacheFiles.h"
#include "common/wire/ColumnPayload.h"

namespace mg::app {

RequestPlan currentJornadaRequest() {
  return {std::string(kCodeCurrent), std::string(kNoArgument), std::string(kCurrentJornadaFile)};
}

std::optional<RequestPlan> jornadaRequest(std::string_view number) {
  auto file = jornadaFile(number);
  if (!file) return std::nullopt;
  return RequestPlan{std::string(kCodeJornada), std::string(number), *file};
}

std::optional<RequestPlan> liveRequest(std::string_view number) {
  auto file = liveFile(number);
  if (!file) return std::nullopt;
  return RequestPlan{std::string(kCodeLive), std::string(number), *file};
}

RequestPlan todayLiveRequest() {
  return {std::string(kCodeLive), std::string(kTodayArgument), std::string(kTodayLiveFile)};
}

RequestPlan betTypeTableRequest() {
  return {std::string(kCodeBetTypeTable), std::string(kNoArgument),
          std::string(kBetTypeTableFile)};
}

std::string columnPayload(std::string_view number, std::string_view choosen,
                          std::span<const std::string> rows, const bets::ColumnFilters& filters) {
  return wire::writeColumnPayload({std::string(number), std::string(choosen),
                                   std::vector<std::string>(rows.begin(), rows.end()),
                                   filters.any() ? std::optional(filters) : std::nullopt});
}

std::optional<RequestPlan> columnRequest(std::string_view number, std::string_view choosen,
                                         std::span<const std::string> rows, const bets::ColumnFilters& filters) {
  auto file = columnFile(number);
  if (!file) return std::nullopt;
  return RequestPlan{std::string(kCodeColumns), columnPayload(number, choosen, rows, filters), *file};
}

std::string requestId(std::string_view pass, std::string_view code, std::string_view argument) {
  return wire::writeRequestId({std::string(pass), std::string(code), std::string(argument)});
}

std::string downloadUrlPrefix(std::string_view endpoint, std::int64_t startSeconds) {
  return std::string(endpoint) + wire::downloadQueryPrefix(passText(startSeconds));
}

std::string requestUrl(std::string_view downloadURL, std::string_view id) {
  std::string url(downloadURL);
  url += id;
  return url;
}

}  // namespace mg::app
