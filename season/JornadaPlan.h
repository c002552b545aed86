#pragma once
// Which matches make up each quiniela jornada: one jornada per Primera
// matchday; the match between the best-placed Primera clubs is the fifteenth,
// the other Primera matches of the weekend and enough Segunda matches of the
// same days fill rows 1 to 14, with no club twice. Every row lies in the
// jornada's own window, from its weekend's first day to the day before the
// next Primera weekend, never in the next jornada's. Everything a jornada's
// rows depend on was known before the jornada began. A weekend that cannot
// fill a coupon so is left out with a warning.
#include <optional>
#include <string>
#include <vector>

#include "season/Fixture.h"

namespace mg::season {

struct CouponRow {
  Division division = Division::Primera;
  const Match* match = nullptr;
};

constexpr int kCouponRows = 15;

struct JornadaPlan {
  int number = 0;             // 1-based
  int primeraMatchday = 0;
  int64_t firstDay = 0;       // the Primera weekend
  int64_t lastDay = 0;
  int64_t windowEndDay = 0;   // the next Primera weekend's first day: no row on it or later
  // The coupon's matches are fixed a jornada ahead, as the real coupon is
  // published before the previous one is played: the choice uses only what was
  // known when the previous jornada began.
  Moment selectionCutoff = 0;
  Moment knowledgeCutoff = 0;  // nothing that ended after this shapes the forecast and tables
  Moment start = 0;            // first kick-off of its rows
  std::vector<CouponRow> rows;  // kCouponRows, row 15 last
};

struct SeasonPlan {
  std::vector<JornadaPlan> jornadas;  // numbered 1, 2, ... without gaps
  // Weekends that could not fill a coupon with fifteen matches, no club twice;
  // they get no jornada.
  std::vector<std::string> warnings;
};

SeasonPlan planJornadas(const League& primera, const League& segunda);

}  // namespace mg::season
