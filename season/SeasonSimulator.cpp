#include "season/SeasonSimulator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace mg::season {

namespace {

// Made-up towns; none is a real club's home, and none holds "Fin" or "'",
// which the live lists read as match states.
constexpr std::array<const char*, 42> kTowns = {
    "Albaterra",  "Brezales",   "Castromar",  "Dunavera",    "Encinar",     "Fuentelar",  "Gravillo",
    "Hontanares", "Iruzubi",    "Jarales",    "Lomaverde",   "Miraflor",    "Navalrío",   "Olmedal",
    "Peñascal",   "Quintanar",  "Robledal",   "Salinera",    "Torremar",    "Urbanova",   "Valdeluz",
    "Zarzales",   "Arenales",   "Belmonte",   "Cabezuela",   "Dehesilla",   "Estrellas",  "Granjuela",
    "Herreruela", "Islares",    "Lagunilla",  "Montejaro",   "Nogaledo",    "Oteruelo",   "Pinarejo",
    "Riomolino",  "Sotoalto",   "Tejadillo",  "Umbría",      "Vegalonga",   "Yesares",    "Zamarrilla"};
constexpr std::array<const char*, 8> kForms = {"CD", "UD", "Real", "Atlético", "SD", "Racing", "CF", "Deportivo"};

// Our own draws on top of the engine's raw output, which the standard fixes,
// so a seed gives the same season with any standard library.
class Dice {
 public:
  explicit Dice(uint32_t seed) : engine_(seed) {}
  double uniform() { return (static_cast<double>(engine_()) + 0.5) / 4294967296.0; }
  int below(int n) { return static_cast<int>(uniform() * n) % n; }
  int poisson(double lambda) {
    const double limit = std::exp(-lambda);
    double product = uniform();
    int k = 0;
    while (product > limit && k < 12) {
      product *= uniform();
      ++k;
    }
    return k;
  }
  int binomial(int n, double p) {
    int k = 0;
    for (int i = 0; i < n; ++i) k += uniform() < p ? 1 : 0;
    return k;
  }

 private:
  std::mt19937 engine_;
};

std::string clubName(int index, Dice& dice) {
  const std::string form = kForms[static_cast<std::size_t>(dice.below(static_cast<int>(kForms.size())))];
  const std::string town = kTowns[static_cast<std::size_t>(index)];
  if (form == "CD" || form == "UD" || form == "SD") return form + " " + town;
  if (form == "CF") return town + " CF";
  return form + " " + town;
}

// The circle method: every club meets every other once per half, home and
// away swapping in the second half.
std::vector<std::vector<std::pair<int, int>>> roundRobin(int clubs, Dice& dice) {
  std::vector<int> order(static_cast<std::size_t>(clubs));
  for (int i = 0; i < clubs; ++i) order[static_cast<std::size_t>(i)] = i;
  for (int i = clubs - 1; i > 0; --i) std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(dice.below(i + 1))]);
  std::vector<std::vector<std::pair<int, int>>> rounds;
  for (int r = 0; r < clubs - 1; ++r) {
    std::vector<std::pair<int, int>> round;
    for (int i = 0; i < clubs / 2; ++i) {
      int a = order[static_cast<std::size_t>(i)], b = order[static_cast<std::size_t>(clubs - 1 - i)];
      if ((r + i) % 2 == 1) std::swap(a, b);
      round.emplace_back(a, b);
    }
    rounds.push_back(round);
    std::rotate(order.begin() + 1, order.end() - 1, order.end());
  }
  const std::size_t half = rounds.size();
  for (std::size_t r = 0; r < half; ++r) {
    std::vector<std::pair<int, int>> back;
    for (const auto& [a, b] : rounds[r]) back.emplace_back(b, a);
    rounds.push_back(back);
  }
  return rounds;
}

struct Slot {
  int dayOffset;  // from the weekend's Friday
  int kickoff;
};

// "2025/26" for a season that starts in 2025.
std::string seasonSpan(int startYear) {
  return std::to_string(startYear) + "/" + std::to_string((startYear + 1) % 100 / 10) +
         std::to_string((startYear + 1) % 10);
}

// A match's full-time goals at the given mean rates, and the share of them
// scored by half-time.
std::pair<Score, Score> drawResult(Dice& dice, double homeRate, double awayRate) {
  const int gh = dice.poisson(homeRate), ga = dice.poisson(awayRate);
  return {Score{gh, ga}, Score{dice.binomial(gh, 0.44), dice.binomial(ga, 0.44)}};
}

League buildLeague(const std::string& title, const std::vector<std::string>& names, int64_t firstFriday,
                   const std::vector<int>& roundWeeks, const std::vector<bool>& midweek, const std::vector<double>& attack,
                   const std::vector<double>& defence, Dice& dice, const SimulationInput& input, int seasonYear) {
  League league;
  league.title = title;
  league.seasonStartYear = seasonYear;
  league.clubs = names;
  const auto rounds = roundRobin(static_cast<int>(names.size()), dice);
  static const Slot kWeekend[] = {{0, 21 * 60},     {1, 14 * 60},     {1, 16 * 60 + 15}, {1, 18 * 60 + 30},
                                  {1, 21 * 60},     {2, 14 * 60},     {2, 16 * 60 + 15}, {2, 18 * 60 + 30},
                                  {2, 21 * 60},     {3, 21 * 60},     {2, 12 * 60},      {1, 12 * 60}};
  static const Slot kMidweek[] = {{-3, 19 * 60},     {-3, 21 * 60 + 30}, {-2, 19 * 60},     {-2, 21 * 60 + 30},
                                  {-1, 19 * 60},     {-1, 21 * 60 + 30}, {-3, 19 * 60},     {-2, 19 * 60},
                                  {-1, 19 * 60},     {-2, 21 * 60 + 30}, {-1, 21 * 60 + 30}};
  for (std::size_t r = 0; r < rounds.size(); ++r) {
    const std::size_t roundStart = league.matches.size();
    const int64_t friday = firstFriday + 7 * roundWeeks[r];
    for (std::size_t i = 0; i < rounds[r].size(); ++i) {
      const auto [h, a] = rounds[r][i];
      const Slot slot = midweek[r] ? kMidweek[i % std::size(kMidweek)] : kWeekend[i % std::size(kWeekend)];
      Match m;
      m.matchday = static_cast<int>(r + 1);
      m.day = friday + slot.dayOffset;
      m.kickoff = slot.kickoff;
      m.home = names[static_cast<std::size_t>(h)];
      m.away = names[static_cast<std::size_t>(a)];
      const double lh = 1.42 * attack[static_cast<std::size_t>(h)] * defence[static_cast<std::size_t>(a)];
      const double la = 1.08 * attack[static_cast<std::size_t>(a)] * defence[static_cast<std::size_t>(h)];
      const auto [full, half] = drawResult(dice, lh, la);
      if (!input.resultsUntil || m.end() <= *input.resultsUntil) {
        m.full = full;
        m.half = half;
      }
      league.matches.push_back(std::move(m));
    }
    // The file lists a round day by day, as the parser will read it back.
    std::stable_sort(league.matches.begin() + static_cast<std::ptrdiff_t>(roundStart), league.matches.end(),
                     [](const Match& a, const Match& b) { return a.start() < b.start(); });
  }
  return league;
}

}  // namespace

namespace {

// The clubs of a fictional season: 42 names, the first 20 in Primera, and
// each club's attack and defence, all from the seed.
struct Clubs {
  std::vector<std::string> names;
  std::vector<double> attack[2];  // Primera, Segunda
  std::vector<double> defence[2];
};

Clubs drawClubs(Dice& dice) {
  Clubs clubs;
  for (int i = 0; i < 42; ++i) clubs.names.push_back(clubName(i, dice));
  auto strengths = [&](int n, double spread, int division) {
    for (int i = 0; i < n; ++i) {
      const double quality = (dice.uniform() - 0.5) * spread;
      clubs.attack[division].push_back(std::exp(quality + (dice.uniform() - 0.5) * 0.15));
      clubs.defence[division].push_back(std::exp(-quality + (dice.uniform() - 0.5) * 0.15));
    }
  };
  strengths(20, 0.9, 0);
  strengths(22, 0.5, 1);
  return clubs;
}

SimulatedSeason playSeason(const Clubs& clubs, int64_t startDay, Dice& dice, const SimulationInput& input) {
  // The Friday of the start day's week (Monday-based weeks).
  const int64_t firstFriday = startDay - weekdayIndex(startDay) + 4;
  const int year = civilFromDayNumber(startDay).year;
  const int seasonYear = civilFromDayNumber(startDay).month >= 7 ? year : year - 1;
  const std::string span = seasonSpan(seasonYear);

  // Rounds go on consecutive weekends with a winter pause of two weeks;
  // a midweek round falls on the Tuesday to Thursday before the next weekend.
  auto calendar = [](int rounds, std::initializer_list<int> midweekRounds) {
    std::vector<int> weeks;
    std::vector<bool> midweek;
    int week = 0;
    for (int r = 0; r < rounds; ++r) {
      const bool mid = std::find(midweekRounds.begin(), midweekRounds.end(), r) != midweekRounds.end();
      if (!mid && week == 18) week += 2;
      weeks.push_back(week);
      midweek.push_back(mid);
      if (!mid) ++week;
    }
    return std::make_pair(weeks, midweek);
  };
  // Segunda plays its midweek rounds in Primera's midweeks, so that a
  // midweek jornada fills its coupon within its own days; its one more falls
  // after Primera has ended.
  const auto [primeraWeeks, primeraMidweek] = calendar(38, {6, 17, 31});
  const auto [segundaWeeks, segundaMidweek] = calendar(42, {6, 17, 31, 38});

  SimulatedSeason out;
  const std::vector<std::string> primeraNames(clubs.names.begin(), clubs.names.begin() + 20);
  const std::vector<std::string> segundaNames(clubs.names.begin() + 20, clubs.names.end());
  out.primera = buildLeague("Primera División Ficticia " + span, primeraNames, firstFriday, primeraWeeks,
                            primeraMidweek, clubs.attack[0], clubs.defence[0], dice, input, seasonYear);
  out.segunda = buildLeague("Segunda División Ficticia " + span, segundaNames, firstFriday, segundaWeeks,
                            segundaMidweek, clubs.attack[1], clubs.defence[1], dice, input, seasonYear);
  return out;
}

// Salt for the dice of the season before, so that it differs from the
// season itself while the clubs stay the same.
constexpr uint32_t kPreviousSeasonSalt = 0x9E3779B9u;
// A club's strengths move this much (in log terms, either way) from one
// season to the next.
constexpr double kSeasonDrift = 0.12;

// `count` kick-offs spread evenly from `first` to `last`; all at `first` when
// the span is too short.
std::vector<Moment> spread(Moment first, Moment last, int count) {
  std::vector<Moment> out;
  for (int i = 0; i < count; ++i)
    out.push_back(count == 1 || last <= first ? first : first + (last - first) * i / (count - 1));
  return out;
}

// Puts the Primera round nearest `moment`, and the Segunda matches of its
// days, on the moment's day: a third of each division over by then (kicked
// off at least a match's length before), a third in play and the rest still
// to come. Where the day has no room before or after, the kick-offs go
// beyond it.
void playRoundAt(SimulatedSeason& season, Moment moment) {
  const int64_t today = moment / kMinutesPerDay;
  std::map<int, int64_t> firstDays;
  for (const Match& m : season.primera.matches) {
    auto [it, added] = firstDays.emplace(m.matchday, m.day);
    if (!added) it->second = std::min(it->second, m.day);
  }
  int nearest = firstDays.begin()->first;
  for (const auto& [matchday, day] : firstDays)
    if (std::llabs(day - today) < std::llabs(firstDays[nearest] - today)) nearest = matchday;
  const int64_t from = firstDays[nearest];
  int64_t to = from + 7;  // its days: up to the next round, a week at most
  for (const auto& [matchday, day] : firstDays)
    if (day > from) to = std::min(to, day);

  const Moment dayStart = today * kMinutesPerDay, dayEnd = dayStart + kMinutesPerDay - 1;
  for (League* league : {&season.primera, &season.segunda}) {
    std::vector<Match*> round;
    for (Match& m : league->matches)
      if (league == &season.primera ? m.matchday == nearest : m.day >= from && m.day < to) round.push_back(&m);
    const int n = static_cast<int>(round.size());
    const int over = n / 3, inPlay = n / 3, toCome = n - over - inPlay;
    std::vector<Moment> kickoffs;
    // Over: kicked off up to five hours before, and at least a match's
    // length and five minutes before; in the day when it has an hour for them.
    const Moment lastOver = moment - kMatchSpanMinutes - 5;
    const Moment firstOver = lastOver - dayStart >= 60 ? std::max(dayStart, lastOver - 300) : lastOver - 300;
    for (Moment k : spread(firstOver, lastOver, over)) kickoffs.push_back(k);
    for (Moment k : spread(moment - 90, moment - 10, inPlay)) kickoffs.push_back(k);
    const Moment firstToCome = moment + 15;
    const Moment lastToCome = dayEnd - firstToCome >= 60 ? std::min(dayEnd - 30, firstToCome + 300) : firstToCome + 300;
    for (Moment k : spread(firstToCome, lastToCome, toCome)) kickoffs.push_back(k);
    // On the five minutes, as kick-offs are: those before the moment earlier,
    // those after it later, so each stays on its side.
    for (Moment& k : kickoffs) k = k <= moment ? k - ((k % 5) + 5) % 5 : k + (5 - ((k % 5) + 5) % 5) % 5;
    for (int i = 0; i < n; ++i) {
      round[static_cast<std::size_t>(i)]->day = kickoffs[static_cast<std::size_t>(i)] / kMinutesPerDay;
      round[static_cast<std::size_t>(i)]->kickoff = static_cast<int>(kickoffs[static_cast<std::size_t>(i)] % kMinutesPerDay);
    }
    std::stable_sort(league->matches.begin(), league->matches.end(), [](const Match& a, const Match& b) {
      return a.matchday != b.matchday ? a.matchday < b.matchday : a.start() < b.start();
    });
  }
}

}  // namespace

SimulatedSeason simulateSeason(const SimulationInput& input) {
  Dice dice(input.seed);
  const Clubs clubs = drawClubs(dice);
  SimulatedSeason season = playSeason(clubs, input.startDay, dice, input);
  if (input.matchDayAt) playRoundAt(season, *input.matchDayAt);
  return season;
}

SimulatedSeason simulatePreviousSeason(const SimulationInput& input) {
  Dice dice(input.seed);
  Clubs clubs = drawClubs(dice);
  Dice before(input.seed ^ kPreviousSeasonSalt);
  for (int d = 0; d < 2; ++d)
    for (std::size_t i = 0; i < clubs.attack[d].size(); ++i) {
      const double change = (before.uniform() - 0.5) * 2 * kSeasonDrift;
      clubs.attack[d][i] *= std::exp(-change);
      clubs.defence[d][i] *= std::exp(change);
    }
  // Fifty-two weeks earlier, on the same weekday; a season that is over.
  SimulationInput played = input;
  played.resultsUntil.reset();
  return playSeason(clubs, input.startDay - 52 * 7, before, played);
}

SimulatedSeason simulateOnFixtures(const League& primera, const SimulationInput& input) {
  Dice dice(input.seed);
  auto played = [&](const Match& m) { return !input.resultsUntil || m.end() <= *input.resultsUntil; };
  auto drawScore = [&](Match& m, double attackHome, double attackAway) {
    std::tie(m.full, m.half) = drawResult(dice, 1.42 * attackHome / attackAway, 1.08 * attackAway / attackHome);
  };
  SimulatedSeason out;
  out.primera = primera;
  out.primera.simulated = true;
  std::vector<double> quality;
  for (std::size_t i = 0; i < primera.clubs.size(); ++i) quality.push_back(std::exp((dice.uniform() - 0.5) * 0.9));
  auto qualityOf = [&](const std::string& club) {
    const auto it = std::find(primera.clubs.begin(), primera.clubs.end(), club);
    return quality[static_cast<std::size_t>(it - primera.clubs.begin())];
  };
  for (Match& m : out.primera.matches) {
    m.full.reset();
    m.half.reset();
    if (played(m)) drawScore(m, qualityOf(m.home), qualityOf(m.away));
  }

  // Segunda: 42 rounds, one on each Primera matchday's first day and four on
  // the Wednesdays after the longest gaps between them.
  std::vector<int64_t> days;
  int64_t lastDay = 0;
  for (int md = 1; md <= primera.matchdayCount(); ++md) {
    int64_t first = -1;
    for (const Match& m : primera.matches)
      if (m.matchday == md && (first < 0 || m.day < first)) first = m.day;
    if (first >= 0 && first > lastDay) days.push_back(lastDay = first);
  }
  std::vector<int64_t> extra;
  for (std::size_t i = 0; i + 1 < days.size() && extra.size() < 4; i += days.size() / 4)
    if (days[i + 1] - days[i] >= 7) extra.push_back(days[i] + 3);
  days.insert(days.end(), extra.begin(), extra.end());
  std::sort(days.begin(), days.end());
  std::vector<std::string> names;
  for (int i = 20; i < 42; ++i) names.push_back(clubName(i, dice));
  const int seasonYear = primera.seasonStartYear;
  League& segunda = out.segunda;
  segunda.title = "Segunda División Ficticia " + seasonSpan(seasonYear);
  segunda.seasonStartYear = seasonYear;
  segunda.clubs = names;
  segunda.simulated = true;
  std::vector<double> strength;
  for (std::size_t i = 0; i < names.size(); ++i) strength.push_back(std::exp((dice.uniform() - 0.5) * 0.5));
  const auto rounds = roundRobin(static_cast<int>(names.size()), dice);
  static const int kKickoffs[] = {12 * 60, 14 * 60, 16 * 60 + 15, 18 * 60 + 30, 20 * 60, 21 * 60};
  for (std::size_t r = 0; r < rounds.size() && r < days.size(); ++r) {
    for (std::size_t i = 0; i < rounds[r].size(); ++i) {
      const auto [h, a] = rounds[r][i];
      Match m;
      m.matchday = static_cast<int>(r + 1);
      m.day = days[r] + static_cast<int64_t>(i % 2);
      m.kickoff = kKickoffs[(i / 2) % std::size(kKickoffs)];
      m.home = names[static_cast<std::size_t>(h)];
      m.away = names[static_cast<std::size_t>(a)];
      if (played(m)) drawScore(m, strength[static_cast<std::size_t>(h)], strength[static_cast<std::size_t>(a)]);
      segunda.matches.push_back(std::move(m));
    }
  }
  std::stable_sort(segunda.matches.begin(), segunda.matches.end(), [](const Match& x, const Match& y) {
    return x.matchday != y.matchday ? x.matchday < y.matchday : x.start() < y.start();
  });
  return out;
}

}  // namespace mg::season
