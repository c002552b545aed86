#include "app/coupon/model/Validation.h"

#include "app/coupon/model/BetTypeCode.h"
#include "app/coupon/model/OpenJornada.h"
#include "app/coupon/model/PredictionRules.h"

namespace mg::app {

namespace {

std::string reductionMessage(const Coverage& cover, const Prediction& prediction) {
  int reduced = 0, triples = 0, doubles = 0;
  for (int row = 1; row <= kMatchRows; ++row) {
    const std::string& text = prediction.row(row);
    if (!carriesReduction(text)) continue;
    ++reduced;
    const int unmarked = unmarkedCount(text);
    if (unmarked == 0) ++triples;
    if (unmarked == 1) ++doubles;
  }
  std::string message;
  if (cover.triples != triples || cover.doubles != doubles)
    message = "Marque los partidos a reducir: " + std::to_string(cover.triples - triples) +
              " Triples " + std::to_string(cover.doubles - doubles) + " Dobles";
  if (cover.triples + cover.doubles < reduced) message = std::string(kTooManyReducedMessage);
  return message;
}

std::string findFirstProblem(const AppState& app) {
  const Prediction& prediction = app.winner ? *app.winner : Prediction::cleared();
  for (int row = 1; row <= kMatchRows; ++row)
    if (unmarkedCount(prediction.row(row)) >= 3)
      return "Partido " + std::to_string(row) + " sin marcar ";
  if (unmarkedCount(prediction.row(15)) >= 4 || unmarkedCount(prediction.row(16)) >= 4)
    return "Partido 15 sin marcar ";
  // The rows are told first whatever the code, so a coupon under a damaged
  // code still reads as any other until it is filled; only then do the
  // reduction and the price need the code's numbers.
  const auto code = BetTypeCode::parse(app.choosen.value_or(""));
  if (!app.choosen || !isReadableCode(code)) return std::string(kUnreadableCodeMessage);
  if (code.kind == BetKind::Reduced) return reductionMessage(*coverage(code), prediction);
  return {};
}

}  // namespace

std::optional<CheckResult> validateQuin(const AppState& app) {
  if (!couponPermissions(app).runChecks) return std::nullopt;
  std::string message = findFirstProblem(app);
  return CheckResult{message.empty(), std::move(message)};
}

}  // namespace mg::app
