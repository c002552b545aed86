#include <algorithm>
#include <cmath>
#include <numeric>

#include "season/ClubNames.h"
#include "season/DocumentFields.h"
#include "season/Percentages.h"

namespace mg::season {

std::string fieldSafe(std::string text) {
  for (char& c : text) {
    if (c == ';') c = ',';
    if (c == '|') c = '/';
  }
  return text;
}

std::string matchTitle(const Match& m) { return fieldSafe(shortClubName(m.home) + " - " + shortClubName(m.away)); }

std::string scoreText(const Score& s) { return std::to_string(s.home) + "-" + std::to_string(s.away); }

std::string decimalComma(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  const long long whole = std::llround(value * scale);
  std::string digits = std::to_string(std::llabs(whole));
  while (static_cast<int>(digits.size()) <= decimals) digits.insert(digits.begin(), '0');
  std::string out = whole < 0 ? "-" : "";
  out += digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
  if (decimals > 0) out += "," + digits.substr(digits.size() - static_cast<std::size_t>(decimals));
  return out;
}

std::string analisisField(const JornadaPlan& jornada, const JornadaFacts& facts) {
  std::string out;
  for (std::size_t k = 0; k < jornada.rows.size(); ++k) {
    const Match& m = *jornada.rows[k].match;
    const auto& p = facts.percentages[k];
    const ReferenceSigns s = referenceSigns(p);
    out += std::to_string(k + 1) + ";" + fieldSafe(shortClubName(m.home)) + ";" + fieldSafe(shortClubName(m.away)) +
           ";;" + std::to_string(p[0]) + ";" + std::to_string(p[1]) + ";" + std::to_string(p[2]) + ";;" + s.base +
           ";" + s.logico + ";" + s.sorpresa + ";" + s.bomba + "|";
  }
  return out;
}

std::string numjorField(const JornadaPlan& jornada) {
  std::string out;
  for (std::size_t k = 0; k < jornada.rows.size(); ++k) {
    if (k + 1 == jornada.rows.size())
      out += "P15|";
    else
      out += jornada.rows[k].division == Division::Primera ? "1ª|" : "2ª|";
  }
  return out;
}

std::string horarioField(const JornadaPlan& jornada) {
  std::string out;
  for (std::size_t k = 0; k < jornada.rows.size(); ++k) {
    const Match& m = *jornada.rows[k].match;
    std::string days[7];
    days[weekdayIndex(m.day)] = m.kickoff >= 0 ? formatClock(m.kickoff) : "s.h.";
    out += std::to_string(k + 1) + ";" + matchTitle(m) + ";";
    for (const std::string& d : days) out += ";" + d;
    out += "|";
  }
  return out;
}

namespace {

// Rows 1 to 14 carry signs; the fifteenth is played for goals.
std::vector<std::size_t> signRows(const JornadaPlan& jornada) {
  std::vector<std::size_t> rows(std::min<std::size_t>(jornada.rows.size(), kCouponRows - 1));
  std::iota(rows.begin(), rows.end(), 0);
  return rows;
}

// The three groups of the analysis: likeliest home wins, closest calls, likeliest away wins.
std::array<std::vector<std::size_t>, 3> rankingGroups(const JornadaPlan& jornada, const JornadaFacts& facts) {
  std::array<std::vector<std::size_t>, 3> groups;
  auto pick = [&](auto better) {
    auto rows = signRows(jornada);
    std::stable_sort(rows.begin(), rows.end(), better);
    rows.resize(std::min<std::size_t>(rows.size(), 5));
    return rows;
  };
  const auto& f = facts.forecasts;
  groups[0] = pick([&](std::size_t a, std::size_t b) { return f[a].home > f[b].home; });
  groups[1] = pick([&](std::size_t a, std::size_t b) {
    return std::max({f[a].home, f[a].draw, f[a].away}) < std::max({f[b].home, f[b].draw, f[b].away});
  });
  groups[2] = pick([&](std::size_t a, std::size_t b) { return f[a].away > f[b].away; });
  return groups;
}

// Distribution of how many of the matches end with the sign (0 home, 1 draw, 2 away).
std::vector<double> countDistribution(const std::vector<std::size_t>& rows, const JornadaFacts& facts, int sign) {
  std::vector<double> dist = {1.0};
  for (std::size_t r : rows) {
    const Outcome3& o = facts.forecasts[r];
    const double p = sign == 0 ? o.home : sign == 1 ? o.draw : o.away;
    std::vector<double> next(dist.size() + 1, 0.0);
    for (std::size_t n = 0; n < dist.size(); ++n) {
      next[n] += dist[n] * (1 - p);
      next[n + 1] += dist[n] * p;
    }
    dist = std::move(next);
  }
  return dist;
}

}  // namespace

std::string los5masField(const JornadaPlan& jornada, const JornadaFacts& facts) {
  static const char* kGroupSign[] = {"1", "X", "2"};
  const auto groups = rankingGroups(jornada, facts);
  std::string out;
  for (int g = 0; g < 3; ++g) {
    for (std::size_t r : groups[static_cast<std::size_t>(g)]) {
      const Match& m = *jornada.rows[r].match;
      const int percent = facts.percentages[r][static_cast<std::size_t>(g == 1 ? std::max_element(
                                                                                   facts.percentages[r].begin(),
                                                                                   facts.percentages[r].end()) -
                                                                                   facts.percentages[r].begin()
                                                                             : (g == 0 ? 0 : 2))];
      // The first field is the row number and a four-byte tail; the tab keeps only the number.
      out += std::to_string(r + 1) + ".- " + kGroupSign[g] + ";" + fieldSafe(shortClubName(m.home)) + ";" +
             fieldSafe(shortClubName(m.away)) + ";" + std::to_string(percent) + "%|";
    }
  }
  return out;
}

std::string los5condField(const JornadaPlan& jornada, const JornadaFacts& facts) {
  static const char* kLabels[] = {"Unos", "Equis", "Doses"};
  const auto groups = rankingGroups(jornada, facts);
  std::string out;
  for (const auto& rows : groups) {
    for (int sign = 0; sign < 3; ++sign) {
      // The range that holds the count four times out of five.
      const auto dist = countDistribution(rows, facts, sign);
      int low = 0, high = static_cast<int>(dist.size()) - 1;
      double below = 0;
      for (std::size_t n = 0; n < dist.size(); ++n) {
        below += dist[n];
        if (below >= 0.1) {
          low = static_cast<int>(n);
          break;
        }
      }
      double above = 0;
      for (std::size_t n = dist.size(); n-- > 0;) {
        above += dist[n];
        if (above >= 0.1) {
          high = static_cast<int>(n);
          break;
        }
      }
      out += std::string(kLabels[sign]) + ";" + std::to_string(low) + ";" + std::to_string(std::max(low, high)) + "|";
    }
  }
  return out;
}

}  // namespace mg::season
