#pragma once
// Everything one build works from: the two divisions of the season, earlier
// seasons for the history, the plan of jornadas and the as-of moment.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "season/ForecastModel.h"
#include "season/JornadaPlan.h"
#include "season/SeasonPriors.h"
#include "season/Standings.h"

namespace mg::season {

struct SeasonData {
  League primera;
  League segunda;
  std::vector<League> history;  // earlier seasons, any division
  Moment asOf = 0;
  SeasonPlan plan;
  std::array<LeaguePrior, 2> priors;  // where each division's clubs start, from the history

  const League& league(Division d) const { return d == Division::Primera ? primera : segunda; }
};

// What was known when a jornada began (or at the as-of moment, if earlier).
struct JornadaFacts {
  Moment cutoff = 0;
  std::vector<const Match*> known[2];    // this season, by division
  std::vector<const Match*> everKnown;   // this season and earlier ones, both divisions
  std::vector<TableRow> overall[2];
  std::vector<TableRow> home[2];
  std::vector<TableRow> away[2];
  std::vector<Outcome3> forecasts;       // one per coupon row
  std::vector<std::array<int, 3>> percentages;
  std::array<FitReport, 2> fits;         // how each division's forecast fit went
};

// Each division's latest fit, which the fit of the next jornada starts from.
struct CarriedFits {
  std::array<std::optional<CarriedFit>, 2> division;
};

// With `carried`, the forecasts start from the fits it holds and leave their
// own there for the next jornada; the figures are those of a fit from cold.
JornadaFacts factsFor(const SeasonData& season, const JornadaPlan& jornada, CarriedFits* carried = nullptr);

inline int divisionIndex(Division d) { return d == Division::Primera ? 0 : 1; }

}  // namespace mg::season
