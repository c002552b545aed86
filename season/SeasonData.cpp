#include "season/SeasonData.h"

#include <algorithm>

#include "season/Percentages.h"
#include "season/SeasonCalendar.h"

namespace mg::season {

ForecastParams forecastParamsFor(Division division) {
  ForecastParams params;
  if (division == Division::Segunda) params.shrinkMatches = 20;
  return params;
}

JornadaFacts factsFor(const SeasonData& season, const JornadaPlan& jornada) {
  JornadaFacts facts;
  facts.cutoff = std::min(jornada.knowledgeCutoff, season.asOf);
  std::vector<const League*> everything = {&season.primera, &season.segunda};
  for (const League& past : season.history) everything.push_back(&past);
  facts.everKnown = knownResults(everything, facts.cutoff);

  for (Division d : {Division::Primera, Division::Segunda}) {
    const int i = divisionIndex(d);
    const League& league = season.league(d);
    facts.known[i] = knownResults({&league}, facts.cutoff);
    facts.overall[i] = computeTable(facts.known[i], league.clubs, Venue::All);
    facts.home[i] = computeTable(facts.known[i], league.clubs, Venue::Home);
    facts.away[i] = computeTable(facts.known[i], league.clubs, Venue::Away);
  }

  // Each division's model learns from that division only, this season and the
  // earlier ones whose clubs overlap with it.
  ForecastModel models[2] = {ForecastModel::fit({}, facts.cutoff), ForecastModel::fit({}, facts.cutoff)};
  for (Division d : {Division::Primera, Division::Segunda}) {
    const int i = divisionIndex(d);
    const League& league = season.league(d);
    std::vector<const League*> sources = {&league};
    for (const League& past : season.history) {
      int shared = 0;
      for (const std::string& club : past.clubs)
        shared += std::count(league.clubs.begin(), league.clubs.end(), club) > 0 ? 1 : 0;
      if (shared * 2 > static_cast<int>(past.clubs.size())) sources.push_back(&past);
    }
    models[i] = ForecastModel::fit(knownResults(sources, facts.cutoff), facts.cutoff, forecastParamsFor(d));
  }
  for (const CouponRow& row : jornada.rows) {
    const Outcome3 f = models[divisionIndex(row.division)].predict(row.match->home, row.match->away);
    facts.forecasts.push_back(f);
    facts.percentages.push_back(wholePercentages(f));
  }
  return facts;
}

}  // namespace mg::season
