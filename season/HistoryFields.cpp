#include <algorithm>

#include "season/ClubNames.h"
#include "season/DocumentFields.h"

namespace mg::season {

namespace {
constexpr std::size_t kLastMeetings = 10;
constexpr int kSeasonsShown = 5;

int seasonOf(const SeasonData& season, const Match* m) {
  for (const League* league : {&season.primera, &season.segunda})
    if (!league->matches.empty() && m >= &league->matches.front() && m <= &league->matches.back())
      return league->seasonStartYear;
  for (const League& past : season.history)
    if (!past.matches.empty() && m >= &past.matches.front() && m <= &past.matches.back()) return past.seasonStartYear;
  return 0;
}
}  // namespace

std::string ultimas5Field(const SeasonData& season, const JornadaPlan& jornada, const JornadaFacts& facts) {
  std::string out;
  const int current = season.primera.seasonStartYear;
  for (std::size_t k = 0; k < jornada.rows.size(); ++k) {
    const Match& m = *jornada.rows[k].match;
    // Meetings in this ground: the same club at home to the same visitor.
    std::vector<const Match*> here;
    for (const Match* x : facts.everKnown)
      if (x->home == m.home && x->away == m.away) here.push_back(x);
    std::stable_sort(here.begin(), here.end(), [](const Match* a, const Match* b) { return a->start() < b->start(); });

    std::string counts[3] = {"-", "-", "-"};
    if (!here.empty()) {
      int n[3] = {0, 0, 0};
      const std::size_t from = here.size() > kLastMeetings ? here.size() - kLastMeetings : 0;
      for (std::size_t i = from; i < here.size(); ++i) ++n[outcomeIndex(*here[i]->full)];
      for (int i = 0; i < 3; ++i) counts[i] = std::to_string(n[i]);
    }
    // The five seasons before this one, oldest first.
    std::string seasons[kSeasonsShown];
    for (int s = 0; s < kSeasonsShown; ++s) {
      const int year = current - kSeasonsShown + s;
      seasons[s] = "-";
      for (const Match* x : here)
        if (seasonOf(season, x) == year) seasons[s] = scoreText(*x->full);
    }
    out += std::to_string(k + 1) + ";" + matchTitle(m) + ";;" + counts[0] + ";" + counts[1] + ";" + counts[2] + ";";
    for (const std::string& s : seasons) out += ";" + s;
    out += "|";
  }
  return out;
}

}  // namespace mg::season
