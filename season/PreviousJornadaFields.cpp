#include <algorithm>

#include "season/ClubNames.h"
#include "season/DocumentFields.h"

namespace mg::season {

namespace {
const char* kNotAvailable = "No disponible";

// The jornada before is reported as of the build, not as of the jornada's
// start: a match of it that ended later still gets its result.
bool known(const Match& m, Moment asOf) { return m.knownAt(asOf); }
}  // namespace

std::string ultimaField(const JornadaPlan* previous, Moment asOf) {
  if (!previous) return kNotAvailable;
  std::string out;
  for (std::size_t k = 0; k < previous->rows.size(); ++k) {
    const Match& m = *previous->rows[k].match;
    if (!known(m, asOf)) {
      out += std::string(kNotAvailable) + "|";
      continue;
    }
    const bool fifteenth = k + 1 == previous->rows.size();
    out += std::to_string(k + 1) + ";" + fieldSafe(shortClubName(m.home)) + ";" + fieldSafe(shortClubName(m.away)) +
           ";" + (fifteenth ? scoreText(*m.full) : signOf(*m.full)) + "|";
  }
  return out;
}

std::string ultimaEsField(const JornadaPlan* previous, Moment asOf) {
  if (!previous) return kNotAvailable;
  int signs[3] = {0, 0, 0};
  int goals = 0, played = 0;
  const Match* biggest = nullptr;
  for (std::size_t k = 0; k < previous->rows.size(); ++k) {
    const Match& m = *previous->rows[k].match;
    if (!known(m, asOf)) continue;
    ++played;
    goals += m.full->home + m.full->away;
    if (k + 1 < previous->rows.size()) ++signs[outcomeIndex(*m.full)];
    const auto margin = [](const Match& x) { return std::abs(x.full->home - x.full->away); };
    if (!biggest || margin(m) > margin(*biggest)) biggest = &m;
  }
  if (played == 0) return kNotAvailable;
  const Match& pleno = *previous->rows.back().match;
  std::string out = "Unos;" + std::to_string(signs[0]) + "|Equis;" + std::to_string(signs[1]) + "|Doses;" +
                    std::to_string(signs[2]) + "|Goles marcados;" + std::to_string(goals) + "|Media por partido;" +
                    decimalComma(double(goals) / played, 2) + "|Partidos jugados;" + std::to_string(played) +
                    "|Pleno al 15;" + (known(pleno, asOf) ? scoreText(*pleno.full) : std::string("-")) + "|";
  out += "Goleada;" + fieldSafe(shortClubName(biggest->home) + " " + scoreText(*biggest->full) + " " +
                                shortClubName(biggest->away)) +
         "|";
  return out;
}

std::string proximaField(const JornadaPlan* next) {
  if (!next) return kNotAvailable;
  std::string out = "JORNADA " + std::to_string(next->number) + ";" + formatDayMonthYear(next->start / kMinutesPerDay) + "|";
  for (std::size_t k = 0; k < next->rows.size(); ++k)
    out += std::to_string(k + 1) + ".;" + matchTitle(*next->rows[k].match) + "|";
  return out;
}

}  // namespace mg::season
