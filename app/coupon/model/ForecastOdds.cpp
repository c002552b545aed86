#include "app/coupon/model/ForecastOdds.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "common/Text.h"
#include "documents/MatchList.h"

namespace mg::app {

namespace {

constexpr int kFirstPercentageField = 5;

// A percentage as the server writes it: digits with a decimal point or
// comma, blanks anywhere.
std::optional<double> percentage(std::string_view field) {
  std::string text = removeSpaces(field);
  if (text.empty()) return std::nullopt;
  for (char& c : text) {
    if (c == ',') c = '.';
    else if ((c < '0' || c > '9') && c != '.') return std::nullopt;
  }
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<SignOdds> recordOdds(const MatchRecord& record) {
  SignOdds odds{};
  double sum = 0;
  for (int sign = 0; sign < kSignsPerRow; ++sign) {
    const auto value = percentage(record.field(kFirstPercentageField + sign));
    if (!value) return std::nullopt;
    odds[static_cast<std::size_t>(sign)] = *value;
    sum += *value;
  }
  if (!(sum > 0)) return std::nullopt;
  for (double& p : odds) p /= sum;
  return odds;
}

}  // namespace

ForecastOdds forecastOdds(std::string_view analisis) {
  ForecastOdds forecast;
  forecast.odds = uniformOdds();
  const auto records = matchRecords(analisis);
  for (int row = 0; row < kChanceRows; ++row) {
    std::optional<SignOdds> odds;
    if (static_cast<std::size_t>(row) < records.size()) odds = recordOdds(records[static_cast<std::size_t>(row)]);
    if (odds) forecast.odds[static_cast<std::size_t>(row)] = *odds;
    else ++forecast.evenRows;
  }
  return forecast;
}

}  // namespace mg::app
