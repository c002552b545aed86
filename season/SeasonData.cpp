#include "season/SeasonData.h"

#include <algorithm>

#include "season/Percentages.h"
#include "season/SeasonCalendar.h"

namespace mg::season {

JornadaFacts factsFor(const SeasonData& season, const JornadaPlan& jornada, CarriedFits* carried) {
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

  // Each division's model learns from this season's results of that division,
  // starting from the strengths its clubs carried over from earlier seasons.
  ForecastModel models[2];
  for (Division d : {Division::Primera, Division::Segunda}) {
    const auto i = static_cast<std::size_t>(divisionIndex(d));
    const CarriedFit* from = carried && carried->division[i] ? &*carried->division[i] : nullptr;
    models[i] = ForecastModel::fit(facts.known[i], facts.cutoff, forecastParamsFor(d), &season.priors[i], from);
    facts.fits[i] = models[i].report();
    if (carried) carried->division[i] = models[i].carried();
  }
  for (const CouponRow& row : jornada.rows) {
    const Outcome3 f = models[divisionIndex(row.division)].predict(row.match->home, row.match->away);
    facts.forecasts.push_back(f);
    facts.percentages.push_back(wholePercentages(f));
  }
  return facts;
}

}  // namespace mg::season
