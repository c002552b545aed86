#include "app/coupon/model/ResultsPlan.h"

#include "app/coupon/model/CellNames.h"
#include "app/coupon/model/PredictionRules.h"
#include "common/Text.h"
#include "documents/MatchList.h"
#include "documents/MatchRecord.h"

namespace mg::app {

namespace {

std::string matchText(const MatchRecord& record, std::string_view suffix) {
  std::string text = mg::removeSpaces(record.field(2)) + " / " + mg::removeSpaces(record.field(3)) + "\n";
  for (int f = 5; f <= 7; ++f) {
    text += mg::removeSpaces(record.field(f));
    text += suffix;
  }
  return text;
}

std::optional<char> resultSign(const MatchRecord& record) {
  const std::string sign = mg::removeSpaces(record.field(8));
  if (sign == "1" || sign == "X" || sign == "2") return sign[0];
  return std::nullopt;
}

std::string imageFor(const OverlayInput& input, int row, char sign, bool finished) {
  if (!input.coupon) return plainResultImage(sign, finished);
  return couponResultImage(sign, finished, isMarked(input.coupon->row(row), sign));
}

}  // namespace

MatchListChoice chooseCouponList(bool open, const std::optional<std::string>& livePartidos,
                                 std::string_view analisis) {
  if (!open && livePartidos) return {*livePartidos, true};
  return {std::string(analisis), false};
}

OverlayPlan planOverlay(const OverlayInput& input) {
  OverlayPlan plan;
  if (!isCompleteMatchList(input.choice.list)) {
    plan.incomplete = true;
    return plan;
  }
  const std::string_view suffix = input.choice.fromLive ? kLiveSuffix : kForecastSuffix;
  // Live records without data yet stand in for the forecast. They carry no
  // results, so no result is read from them: the forecast's own narrow
  // columns must never show up as a match's outcome.
  bool withResults = input.choice.fromLive;
  std::string list = input.choice.list;
  if (needsForecastFallback(list)) {
    list = forecastFallback(list, input.analisis);
    withResults = false;
  }
  const auto pieces = listPieces(list);
  const auto labels = input.numjor ? listPieces(*input.numjor) : std::vector<std::string>{};

  std::vector<MatchRecord> records;
  for (int row = 1; row <= 15; ++row) {
    const auto index = static_cast<std::size_t>(row - 1);
    records.emplace_back(index < pieces.size() ? pieces[index] : std::string());
    plan.rows.push_back({row, matchText(records.back(), suffix), index < labels.size() ? labels[index] : ""});
  }
  if (!withResults) return plan;

  for (int row = 1; row <= 14; ++row) {
    const MatchRecord& record = records[static_cast<std::size_t>(row - 1)];
    const auto sign = resultSign(record);
    if (!sign) continue;
    const bool finished = record.isFinishedForCoupon();
    plan.results.push_back({row, *sign, imageFor(input, row, *sign, finished), finished});
    if (finished) {
      ++plan.finished;
      if (input.coupon && isMarked(input.coupon->row(row), *sign)) ++plan.hits;
    }
  }

  const MatchRecord& match15 = records[14];
  if (const auto score = match15Score(match15.field(7))) {
    const bool finished = match15.isFinishedForCoupon();
    plan.results.push_back({15, score->home[0], imageFor(input, 15, score->home[0], finished), finished});
    plan.results.push_back({16, score->away[0], imageFor(input, 16, score->away[0], finished), finished});
  }
  return plan;
}

std::string hitsText(int hits, int finished) {
  return std::to_string(hits) + " aciertos de " + std::to_string(finished) + " partidos ";
}

bool readsLive(ResultsReading reading, bool open) { return reading == ResultsReading::WithoutBet || !open; }

std::optional<ResultsView> planResults(const ResultsInput& input) {
  const bool overCoupon = input.reading == ResultsReading::OverCoupon;
  if (!overCoupon && !input.live) return std::nullopt;
  const MatchListChoice choice =
      overCoupon ? chooseCouponList(input.open, input.live ? std::optional(input.live->partidos) : std::nullopt,
                                    input.analisis)
                 : MatchListChoice{input.live->partidos, true};
  ResultsView view;
  view.overlay = planOverlay({choice, input.analisis, input.numjor, overCoupon ? input.coupon : nullptr});
  if (view.overlay.incomplete) return view;

  auto updateLine = [&input] {
    return input.live && input.live->fecha ? std::string(kUpdatedPrefix) + *input.live->fecha : std::string();
  };
  if (!overCoupon) {
    view.updateLine = updateLine();
  } else if (input.added) {
    view.updateLine = "";
    view.message = BandMessage{std::string(kFillAndSaveText), MessageTone::Notice, MessageAlign::Centre};
  } else if (choice.fromLive) {
    view.updateLine = updateLine();
    if (view.overlay.finished > 0)
      view.message = BandMessage{hitsText(view.overlay.hits, view.overlay.finished), MessageTone::Notice,
                                 MessageAlign::Right};
  }
  return view;
}

}  // namespace mg::app
