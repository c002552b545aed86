#include "server/tools/SampleSeason.h"

#include "server/columns/BetCatalogue.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

namespace mg::sample {
namespace {

using Json = nlohmann::ordered_json;

struct Team {
  std::string name;
  int strength;  // 50 (weak) to 90 (strong)
};

struct Kickoff {
  int weekday;  // 0 Monday .. 6 Sunday
  const char* time;
};

struct Match {
  int home = 0, away = 0;
  int homeGoals = -1, awayGoals = -1;
  Kickoff kickoff{6, "18:30"};
  bool played() const { return homeGoals >= 0; }
};

struct League {
  std::string division;  // "1" or "2"
  std::vector<Team> teams;
  std::vector<std::vector<Match>> rounds;
};

const std::vector<Team> kPrimera = {
    {"Real Madrid", 90},   {"Barcelona", 87},      {"Girona", 84},      {"Atlético Madrid", 85},
    {"Athletic Bilbao", 80}, {"Real Sociedad", 79}, {"Real Betis", 76},  {"Valencia", 72},
    {"Las Palmas", 70},    {"Getafe", 70},         {"Osasuna", 68},     {"Villarreal", 71},
    {"Rayo Vallecano", 64}, {"Sevilla", 68},       {"Mallorca", 64},    {"Alavés", 65},
    {"Celta", 63},         {"Cádiz", 58},          {"Granada", 56},     {"Almería", 54}};

const std::vector<Team> kSegunda = {
    {"Leganés", 74},      {"Real Valladolid", 73}, {"Eibar", 72},       {"Espanyol", 73},
    {"Sporting Gijón", 69}, {"Real Oviedo", 68},   {"Racing Santander", 69}, {"Levante", 68},
    {"Burgos", 66},       {"Racing Ferrol", 66},   {"Elche", 67},       {"Tenerife", 64},
    {"Albacete", 63},     {"Real Zaragoza", 65},   {"Cartagena", 60},   {"Eldense", 61},
    {"Huesca", 61},       {"Mirandés", 60},        {"Alcorcón", 57},    {"Villarreal B", 56},
    {"Amorebieta", 55},   {"Andorra", 56}};

constexpr std::array<Kickoff, 11> kSlots = {{{4, "21:00"}, {5, "14:00"}, {5, "16:15"},
                                              {5, "18:30"}, {5, "21:00"}, {6, "14:00"},
                                              {6, "16:15"}, {6, "18:30"}, {6, "21:00"},
                                              {0, "21:00"}, {6, "12:00"}}};

const std::array<const char*, 7> kDayNames = {"Lunes", "Martes", "Miércoles", "Jueves",
                                              "Viernes", "Sábado", "Domingo"};
const std::array<const char*, 7> kDayShort = {"Lun", "Mar", "Mié", "Jue", "Vie", "Sáb", "Dom"};

// ---- calendar ---------------------------------------------------------------

// Days since 1970-01-01 of a civil date, and back.
long daysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

std::string civilText(long days) {
  days += 719468;
  const long era = (days >= 0 ? days : days - 146096) / 146097;
  const long doe = days - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  const long d = doy - (153 * mp + 2) / 5 + 1;
  const long m = mp + (mp < 10 ? 3 : -9);
  const long y = yoe + era * 400 + (m <= 2);
  char text[64];
  std::snprintf(text, sizeof text, "%02ld/%02ld/%04ld", d, m, y);
  return text;
}

// Jornada 21 is played on the weekend ending Sunday 21 January 2024.
long sundayOf(int jornada) { return daysFromCivil(2024, 1, 21) + 7L * (jornada - 21); }

long dayOf(int jornada, const Kickoff& k) {
  const long sunday = sundayOf(jornada);
  return k.weekday == 0 ? sunday + 1 : sunday - (6 - k.weekday);
}

// ---- the season ---------------------------------------------------------------

// Double round robin by the circle method; the second half swaps venues. Each
// pairing is played at the ground of the team with fewer home games so far,
// so every club plays about half its games at home.
std::vector<std::vector<Match>> schedule(int teams) {
  std::vector<int> ring(teams), homeGames(teams, 0), lastWasHome(teams, 0);
  for (int i = 0; i < teams; ++i) ring[i] = i;
  std::vector<std::vector<Match>> firstHalf;
  for (int r = 0; r < teams - 1; ++r) {
    std::vector<Match> round;
    for (int i = 0; i < teams / 2; ++i) {
      Match m;
      m.home = ring[i];
      m.away = ring[teams - 1 - i];
      if (homeGames[m.away] < homeGames[m.home] ||
          (homeGames[m.away] == homeGames[m.home] && lastWasHome[m.home] && !lastWasHome[m.away]))
        std::swap(m.home, m.away);
      ++homeGames[m.home];
      lastWasHome[m.home] = 1;
      lastWasHome[m.away] = 0;
      round.push_back(m);
    }
    firstHalf.push_back(round);
    std::rotate(ring.begin() + 1, ring.end() - 1, ring.end());
  }
  auto rounds = firstHalf;
  for (auto round : firstHalf) {
    for (auto& m : round) std::swap(m.home, m.away);
    rounds.push_back(round);
  }
  return rounds;
}

int poisson(std::mt19937& rng, double lambda) {
  double p = std::exp(-lambda), sum = p;
  const double u = static_cast<double>(rng()) / 4294967296.0;
  int k = 0;
  while (u > sum && k < 7) {
    ++k;
    p *= lambda / k;
    sum += p;
  }
  return k;
}

League makeLeague(const std::string& division, const std::vector<Team>& teams, int playedRounds,
                  unsigned seed) {
  League league{division, teams, schedule(static_cast<int>(teams.size()))};
  std::mt19937 rng(seed);
  for (std::size_t r = 0; r < league.rounds.size(); ++r) {
    auto& round = league.rounds[r];
    for (std::size_t i = 0; i < round.size(); ++i) {
      Match& m = round[i];
      m.kickoff = kSlots[(i + r) % kSlots.size()];
      if (static_cast<int>(r) >= playedRounds) continue;
      const double diff = (teams[m.home].strength - teams[m.away].strength) / 25.0;
      m.homeGoals = poisson(rng, std::clamp(1.35 + diff, 0.3, 3.2));
      m.awayGoals = poisson(rng, std::clamp(1.05 - diff, 0.25, 3.0));
    }
  }
  return league;
}

struct Standing {
  int team = 0;
  int points = 0, played = 0, won = 0, drawn = 0, lost = 0, goalsFor = 0, goalsAgainst = 0;
  int homePoints = 0, awayPoints = 0, recentPoints = 0;
};

std::vector<Standing> standings(const League& league, int rounds) {
  std::vector<Standing> table(league.teams.size());
  for (std::size_t i = 0; i < table.size(); ++i) table[i].team = static_cast<int>(i);
  for (int r = 0; r < rounds; ++r) {
    for (const Match& m : league.rounds[r]) {
      if (!m.played()) continue;
      Standing& h = table[m.home];
      Standing& a = table[m.away];
      const int hp = m.homeGoals > m.awayGoals ? 3 : m.homeGoals == m.awayGoals ? 1 : 0;
      const int ap = m.awayGoals > m.homeGoals ? 3 : m.homeGoals == m.awayGoals ? 1 : 0;
      for (auto [s, pts, gf, ga] : {std::tuple{&h, hp, m.homeGoals, m.awayGoals},
                                    std::tuple{&a, ap, m.awayGoals, m.homeGoals}}) {
        s->points += pts;
        s->played += 1;
        s->won += pts == 3;
        s->drawn += pts == 1;
        s->lost += pts == 0;
        s->goalsFor += gf;
        s->goalsAgainst += ga;
        if (r >= rounds - 4) s->recentPoints += pts;
      }
      h.homePoints += hp;
      a.awayPoints += ap;
    }
  }
  std::sort(table.begin(), table.end(), [&](const Standing& x, const Standing& y) {
    if (x.points != y.points) return x.points > y.points;
    const int dx = x.goalsFor - x.goalsAgainst, dy = y.goalsFor - y.goalsAgainst;
    if (dx != dy) return dx > dy;
    if (x.goalsFor != y.goalsFor) return x.goalsFor > y.goalsFor;
    return league.teams[x.team].name < league.teams[y.team].name;
  });
  return table;
}

int positionOf(const std::vector<Standing>& table, int team) {
  for (std::size_t i = 0; i < table.size(); ++i)
    if (table[i].team == team) return static_cast<int>(i) + 1;
  return 0;
}

const Standing& standingOf(const std::vector<Standing>& table, int team) {
  return table[positionOf(table, team) - 1];
}

// ---- the coupon -----------------------------------------------------------------

struct CouponRow {
  const League* league;
  Match match;
};

// Fourteen rows and the fifteenth match of a jornada: the nine Primera matches
// after the biggest one, five Segunda matches, and the biggest Primera match as
// the fifteenth.
std::vector<CouponRow> coupon(const League& primera, const League& segunda, int jornada) {
  auto weight = [](const League& l, const Match& m) {
    return l.teams[m.home].strength + l.teams[m.away].strength;
  };
  auto byWeight = [&](const League& l) {
    auto matches = l.rounds[jornada - 1];
    std::stable_sort(matches.begin(), matches.end(), [&](const Match& a, const Match& b) {
      return weight(l, a) > weight(l, b);
    });
    return matches;
  };
  auto first = byWeight(primera);
  auto second = byWeight(segunda);
  std::vector<CouponRow> rows;
  for (std::size_t i = 1; i < 10; ++i) rows.push_back({&primera, first[i]});
  for (std::size_t i = 0; i < 5; ++i) rows.push_back({&segunda, second[i]});
  rows.push_back({&primera, first[0]});
  return rows;
}

std::string home(const CouponRow& r) { return r.league->teams[r.match.home].name; }
std::string away(const CouponRow& r) { return r.league->teams[r.match.away].name; }

struct Forecast {
  int p1, pX, p2;
};

Forecast forecast(const CouponRow& r) {
  const int diff = r.league->teams[r.match.home].strength -
                   r.league->teams[r.match.away].strength + 6;
  int p1 = std::clamp(45 + diff * 9 / 10, 14, 78);
  const int pX = std::clamp(30 - std::abs(diff) * 3 / 10, 14, 33);
  int p2 = 100 - p1 - pX;
  if (p2 < 10) {
    p1 -= 10 - p2;
    p2 = 10;
  }
  return {p1, pX, p2};
}

std::string signsByLikelihood(const Forecast& f) {
  std::array<std::pair<int, char>, 3> s = {{{f.p1, '1'}, {f.pX, 'X'}, {f.p2, '2'}}};
  std::stable_sort(s.begin(), s.end(), [](auto a, auto b) { return a.first > b.first; });
  return {s[0].second, s[1].second, s[2].second};
}

// Two signs written in coupon order: "1X", "12", "X2".
std::string pairOf(char a, char b) {
  const std::string order = "1X2";
  if (order.find(a) > order.find(b)) std::swap(a, b);
  return {a, b};
}

char resultSign(const Match& m) {
  return m.homeGoals > m.awayGoals ? '1' : m.homeGoals == m.awayGoals ? 'X' : '2';
}

std::string goalsValue(int goals) { return goals > 2 ? "M" : std::to_string(goals); }

std::uint32_t mix(std::uint32_t a, std::uint32_t b) {
  std::uint32_t h = a * 2654435761u ^ (b + 0x9e3779b9u + (a << 6) + (a >> 2));
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  return h;
}

std::uint32_t pairHash(const CouponRow& r) {
  return mix(static_cast<std::uint32_t>(r.match.home + 1),
             static_cast<std::uint32_t>(r.match.away + 101 + r.league->division.size() * 7));
}

std::string money(long long cents) {
  std::string whole = std::to_string(cents / 100);
  for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3) whole.insert(i, ".");
  char rest[8];
  std::snprintf(rest, sizeof rest, ",%02lld", cents % 100);
  return whole + rest + " €";
}

std::string plainMoney(long long euros) {
  std::string whole = std::to_string(euros);
  for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3) whole.insert(i, ".");
  return whole + " €";
}

std::string withSign(int n) { return n > 0 ? "+" + std::to_string(n) : std::to_string(n); }

// ---- the fields -------------------------------------------------------------------

struct Season {
  League primera;
  League segunda;
  int current;
};

int playedBefore(const Season& s, int jornada) { return std::min(jornada, s.current) - 1; }

std::string analisisField(const std::vector<CouponRow>& rows) {
  std::string out;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const Forecast f = forecast(rows[k]);
    const std::string order = signsByLikelihood(f);
    const char* trend[] = {"+", "=", "-"};
    out += std::to_string(k + 1) + ";" + home(rows[k]) + ";" + away(rows[k]) + ";" +
           rows[k].league->division + ";" + std::to_string(f.p1) + ";" + std::to_string(f.pX) +
           ";" + std::to_string(f.p2) + ";" + trend[pairHash(rows[k]) % 3] + ";" + order[0] +
           ";" + pairOf(order[0], order[1]) + ";" + order[1] + ";" + order[2] + "|";
  }
  return out;
}

std::string numjorField() {
  std::string out;
  for (int k = 1; k <= 15; ++k) out += std::string(k <= 9 ? "Primera" : k <= 14 ? "Segunda" : "Pleno al 15") + "|";
  return out;
}

std::string ordinal(int n) { return std::to_string(n) + "º"; }

std::string count(int n, const std::string& one, const std::string& many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string comentariosField(const Season& s, const std::vector<CouponRow>& rows, int played) {
  const auto t1 = standings(s.primera, played);
  const auto t2 = standings(s.segunda, played);
  std::string out;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const CouponRow& r = rows[k];
    const auto& table = r.league == &s.primera ? t1 : t2;
    const Standing& h = standingOf(table, r.match.home);
    const Standing& a = standingOf(table, r.match.away);
    const std::string order = signsByLikelihood(forecast(r));
    out += home(r) + " - " + away(r);
    out += ":" + home(r) + " llega " + ordinal(positionOf(table, r.match.home)) + " con " +
           count(h.points, "punto", "puntos") + ", " + count(h.won, "victoria", "victorias") +
           ", " + count(h.drawn, "empate", "empates") + " y " +
           count(h.lost, "derrota", "derrotas") + ".";
    out += ":En su campo ha sumado " + count(h.homePoints, "punto", "puntos") +
           " y en las cuatro últimas jornadas " + std::to_string(h.recentPoints) + ".";
    out += ":" + away(r) + " es " + ordinal(positionOf(table, r.match.away)) + " con " +
           count(a.points, "punto", "puntos") + " y fuera de casa lleva " +
           std::to_string(a.awayPoints) + ", con " + count(a.goalsFor, "gol", "goles") +
           " a favor y " + std::to_string(a.goalsAgainst) + " en contra.";
    if (k == 14) {
      out += ":Es el partido grande de la jornada y el que decide el pleno al 15. Se espera "
             "un partido abierto, con los dos equipos obligados a sumar y con goles en las dos "
             "porterías, así que conviene cubrir más de un resultado en el pleno.";
    }
    out += ":Nuestro pronóstico es " + pairOf(order[0], order[1]) + ".|";
  }
  return out;
}

std::string horarioField(const std::vector<CouponRow>& rows) {
  std::string out;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    out += std::to_string(k + 1) + ";" + home(rows[k]) + "-" + away(rows[k]) + "; ";
    for (int day = 0; day < 7; ++day)
      out += ";" + std::string(rows[k].match.kickoff.weekday == day ? rows[k].match.kickoff.time : "-");
    out += "|";
  }
  return out;
}

std::string ultimas5Field(const std::vector<CouponRow>& rows) {
  std::string out;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const std::uint32_t h = pairHash(rows[k]);
    const Forecast f = forecast(rows[k]);
    const int n1 = std::clamp(f.p1 / 10 + static_cast<int>(h % 3) - 1, 0, 10);
    const int nX = std::clamp(static_cast<int>((h >> 4) % 4), 0, 10 - n1);
    const int n2 = 10 - n1 - nX;
    out += std::to_string(k + 1) + ";" + home(rows[k]) + "-" + away(rows[k]) + "; ;" +
           std::to_string(n1) + ";" + std::to_string(nX) + ";" + std::to_string(n2) + "; ";
    for (int season = 0; season < 5; ++season) {
      const std::uint32_t v = mix(h, static_cast<std::uint32_t>(season + 1));
      if (v % 5 == 0)
        out += ";-";  // not in the same division that season
      else
        out += ";" + std::to_string(v % 4) + "-" + std::to_string((v >> 3) % 3);
    }
    out += "|";
  }
  return out;
}

std::string los5Fields(const std::vector<CouponRow>& rows, std::string& conditions) {
  std::vector<int> idx(14);
  for (int i = 0; i < 14; ++i) idx[i] = i;
  auto pick = [&](auto better) {
    auto sorted = idx;
    std::stable_sort(sorted.begin(), sorted.end(), better);
    sorted.resize(5);
    return sorted;
  };
  const auto ones = pick([&](int a, int b) { return forecast(rows[a]).p1 > forecast(rows[b]).p1; });
  const auto doubt = pick([&](int a, int b) {
    const Forecast fa = forecast(rows[a]), fb = forecast(rows[b]);
    return std::max({fa.p1, fa.pX, fa.p2}) < std::max({fb.p1, fb.pX, fb.p2});
  });
  const auto twos = pick([&](int a, int b) { return forecast(rows[a]).p2 > forecast(rows[b]).p2; });

  std::string out;
  conditions.clear();
  auto group = [&](const std::vector<int>& rowsOf, auto probability) {
    double e1 = 0, eX = 0, e2 = 0;
    for (int i : rowsOf) {
      const Forecast f = forecast(rows[i]);
      out += std::to_string(i + 1) + "-" + std::to_string(probability(f)) + "%;" + home(rows[i]) +
             ";" + away(rows[i]) + "|";
      e1 += f.p1 / 100.0;
      eX += f.pX / 100.0;
      e2 += f.p2 / 100.0;
    }
    for (auto [label, e] : {std::pair{"Unos", e1}, std::pair{"Equis", eX}, std::pair{"Doses", e2}}) {
      const int mid = static_cast<int>(e + 0.5);
      conditions += std::string(label) + ";" + std::to_string(std::max(0, mid - 1)) + ";" +
                    std::to_string(std::min(5, mid + 1)) + "|";
    }
  };
  group(ones, [](const Forecast& f) { return f.p1; });
  group(doubt, [](const Forecast& f) { return std::max({f.p1, f.pX, f.p2}); });
  group(twos, [](const Forecast& f) { return f.p2; });
  return out;
}

std::string generalField(const League& l, int played, bool primera) {
  (void)primera;
  std::string out;
  const auto table = standings(l, played);
  for (std::size_t i = 0; i < table.size(); ++i) {
    const Standing& s = table[i];
    out += std::to_string(i + 1) + ";" + l.teams[s.team].name + ";" + std::to_string(s.points) +
           ";" + std::to_string(s.played) + ";" + std::to_string(s.won) + ";" +
           std::to_string(s.drawn) + ";" + std::to_string(s.lost) + ";" +
           std::to_string(s.goalsFor) + ";" + std::to_string(s.goalsAgainst) + ";" +
           withSign(s.goalsFor - s.goalsAgainst) + "|";
  }
  return out;
}

std::string homeAwayField(const League& l, int played) {
  auto table = standings(l, played);
  std::string out;
  for (bool homeSide : {true, false}) {
    auto side = table;
    std::stable_sort(side.begin(), side.end(), [&](const Standing& a, const Standing& b) {
      return (homeSide ? a.homePoints : a.awayPoints) > (homeSide ? b.homePoints : b.awayPoints);
    });
    for (std::size_t i = 0; i < side.size(); ++i)
      out += std::to_string(i + 1) + ";" + l.teams[side[i].team].name + ";" +
             std::to_string(homeSide ? side[i].homePoints : side[i].awayPoints) + "|";
  }
  return out;
}

std::string formField(const League& l, int played) {
  auto table = standings(l, played);
  std::stable_sort(table.begin(), table.end(),
                   [](const Standing& a, const Standing& b) { return a.recentPoints > b.recentPoints; });
  std::string out;
  for (std::size_t i = 0; i < table.size(); ++i)
    out += std::to_string(i + 1) + ";" + l.teams[table[i].team].name + ";" +
           std::to_string(table[i].recentPoints) + "|";
  return out;
}

std::string sequenceField(const League& l, int played) {
  const auto table = standings(l, played);
  std::string out;
  for (const Standing& s : table) {
    out += l.teams[s.team].name;
    for (int r = 0; r < played; ++r) {
      for (const Match& m : l.rounds[r]) {
        if (m.home != s.team && m.away != s.team) continue;
        const int own = m.home == s.team ? m.homeGoals : m.awayGoals;
        const int other = m.home == s.team ? m.awayGoals : m.homeGoals;
        out += std::string(";") + (own > other ? "G" : own == other ? "E" : "P") + ";" +
               l.teams[m.home].name + " " + std::to_string(m.homeGoals) + "-" +
               std::to_string(m.awayGoals) + " " + l.teams[m.away].name;
      }
    }
    out += "|";
  }
  return out;
}

std::string ultimaField(const std::vector<CouponRow>& previous) {
  std::string out;
  for (std::size_t k = 0; k < previous.size(); ++k) {
    const Match& m = previous[k].match;
    const std::string result = k == 14 ? goalsValue(m.homeGoals) + "-" + goalsValue(m.awayGoals)
                                       : std::string(1, resultSign(m));
    out += std::to_string(k + 1) + ";" + home(previous[k]) + ";" + away(previous[k]) + ";" +
           result + "|";
  }
  return out;
}

std::string ultimaEsField(const std::vector<CouponRow>& previous, int jornada) {
  const std::uint32_t h = mix(static_cast<std::uint32_t>(jornada), 77);
  const long long takings = 1650000000LL + (h % 400000000LL);  // cents
  const int fifteen = static_cast<int>(h % 3 == 0);
  const int fourteen = 2 + static_cast<int>((h >> 3) % 9);
  const int thirteen = 40 + static_cast<int>((h >> 7) % 90);
  const int twelve = 600 + static_cast<int>((h >> 11) % 900);
  (void)previous;
  std::string out;
  out += "Recaudación;" + money(takings) + "|";
  out += "Acertantes de 15;" + std::to_string(fifteen) + "|";
  out += "Premio de 15;" + (fifteen ? money(takings * 10 / 100) : std::string("Bote")) + "|";
  out += "Acertantes de 14;" + std::to_string(fourteen) + "|";
  out += "Premio de 14;" + money(takings * 12 / 100 / fourteen) + "|";
  out += "Acertantes de 13;" + std::to_string(thirteen) + "|";
  out += "Premio de 13;" + money(takings * 8 / 100 / thirteen) + "|";
  out += "Acertantes de 12;" + std::to_string(twelve) + " con " + money(takings * 8 / 100 / twelve) + "|";
  return out;
}

std::string proximaField(const Season& s, int jornada, int last) {
  if (jornada >= last) return "No disponible todavía";
  const int next = jornada + 1;
  std::string out = "JORNADA " + std::to_string(next) + ";Domingo " + civilText(sundayOf(next)) + "|";
  const auto rows = coupon(s.primera, s.segunda, next);
  for (std::size_t k = 0; k < rows.size(); ++k)
    out += std::to_string(k + 1) + ";" + home(rows[k]) + " - " + away(rows[k]) + "|";
  return out;
}

std::string jornadaDocument(const Season& s, int jornada, int last) {
  const auto rows = coupon(s.primera, s.segunda, jornada);
  const int played = playedBefore(s, jornada);
  Json q;
  q["jornada"] = std::to_string(jornada);
  q["fecha"] = civilText(sundayOf(jornada));
  q["status"] = jornada < s.current ? "closed" : jornada == s.current ? "open" : "pending";
  q["bote"] = jornada > s.current ? "-" : plainMoney(1200000 + 650000LL * (jornada - 18));
  q["numjor"] = numjorField();
  q["analisis"] = analisisField(rows);
  q["comentarios"] = comentariosField(s, rows, played);
  q["horario"] = horarioField(rows);
  q["ultimas5"] = ultimas5Field(rows);
  std::string conditions;
  q["los5mas"] = los5Fields(rows, conditions);
  q["los5cond"] = conditions;
  q["general1"] = generalField(s.primera, played, true);
  q["general2"] = generalField(s.segunda, played, false);
  q["general1L"] = homeAwayField(s.primera, played);
  q["general2L"] = homeAwayField(s.segunda, played);
  q["secuencia"] = sequenceField(s.primera, played);
  q["secuencia2"] = sequenceField(s.segunda, played);
  q["general4U"] = formField(s.primera, played);
  if (jornada - 1 < s.current) {
    const auto previous = coupon(s.primera, s.segunda, jornada - 1);
    q["ultima"] = ultimaField(previous);
    q["ultimaEs"] = ultimaEsField(previous, jornada - 1);
  } else {
    q["ultima"] = "No disponible";
    q["ultimaEs"] = "No disponible|";
  }
  q["proxima"] = proximaField(s, jornada, last);
  Json doc;
  doc["quiniela"] = q;
  return doc.dump(1) + "\n";
}

std::string liveDocument(const Season& s, int jornada) {
  const auto rows = coupon(s.primera, s.segunda, jornada);
  std::string list;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const Match& m = rows[k].match;
    list += std::to_string(k + 1) + ";" + home(rows[k]) + ";" + away(rows[k]);
    if (m.played()) {
      list += ";" + rows[k].league->division + ";" + kDayShort[m.kickoff.weekday] + " " +
              m.kickoff.time + ";Fin;" + std::to_string(m.homeGoals) + "-" +
              std::to_string(m.awayGoals) + ";" + resultSign(m);
    }
    list += "|";
  }
  Json u;
  u["partidos"] = list;
  const bool played = jornada < s.current;
  u["fecha"] = played ? civilText(dayOf(jornada, {0, ""}) ) + " 23:15"
                      : civilText(sundayOf(s.current) - 4) + " 21:52";
  Json doc;
  doc["update"] = u;
  return doc.dump(1) + "\n";
}

std::string todayDocument(const Season& s) {
  // Today is the Wednesday before the current jornada: cup ties midweek.
  const std::string cup = "Copa del Rey - Octavos de final";
  std::string list;
  list += "Real Sociedad - Celta|Fin|" + cup + "|1-0|ULGOL Minuto 88 Real Sociedad 1-0 de cabeza@";
  list += "Getafe - Sevilla|67'|" + cup + "|1-1|ULGOL Minuto 55 Getafe 1-1 de penalti@";
  list += "Athletic Bilbao - Alavés|Fin|" + cup + "|2-0|ULGOL Minuto 71 Athletic Bilbao 2-0 a la contra@";
  list += "Valencia - Villarreal|21:30|" + cup + "|0-0@";
  Json u;
  u["partidos"] = list;
  u["fecha"] = civilText(sundayOf(s.current) - 4) + " 21:52";
  Json doc;
  doc["update"] = u;
  return doc.dump(1) + "\n";
}

}  // namespace

SampleSet buildSampleSet(int first, int last, int current) {
  Season season{makeLeague("1", kPrimera, current - 1, 2023),
                makeLeague("2", kSegunda, current - 1, 2024), current};
  SampleSet set;
  for (int j = first; j <= last; ++j) {
    set.files["mg" + std::to_string(j) + ".json"] = jornadaDocument(season, j, last);
    set.files["live" + std::to_string(j) + ".json"] = liveDocument(season, j);
  }
  set.files["live.json"] = todayDocument(season);
  // The table is the catalogue the server develops, so its prices match the columns.
  set.files["red.json"] = mg::server::betTypeTableJson();
  set.files["current.txt"] = std::to_string(current) + "\n";
  return set;
}

}  // namespace mg::sample
