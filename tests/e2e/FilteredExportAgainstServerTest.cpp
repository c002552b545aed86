// A filtered direct coupon exported against the real data server: the file
// holds as many columns as the "Filtros" sheet showed, and scrutinizes to
// the tallies of the kept columns worked out by brute force; filters that
// keep nothing are refused by the app's checks and by the server alike.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

#include "app/core/AppState.h"
#include "app/coupon/filters/FilterFigures.h"
#include "app/coupon/model/CouponFilters.h"
#include "app/coupon/model/ForecastOdds.h"
#include "app/coupon/model/Validation.h"
#include "app/data/Requests.h"
#include "app/scrutiny/model/HitTally.h"
#include "app/scrutiny/model/JornadaResults.h"
#include "platform/headless/driver/Driver.h"
#include "platform/headless/driver/FileText.h"
#include "tests/e2e/ColumnServerFixture.h"

namespace mg::test {
namespace {

using bets::Condition;

constexpr const char* kCode = "SM-0,75€";

std::string analisis() {
  std::string list;
  for (int row = 1; row <= 15; ++row) {
    const int one = 20 + (row * 7) % 45, draw = 15 + (row * 11) % 20;
    list += std::to_string(row) + ";A;B;1;" + std::to_string(one) + ";" + std::to_string(draw) + ";" +
            std::to_string(100 - one - draw) + ";-;1;1;1;1|";
  }
  return list;
}

app::AppState filteredCoupon() {
  app::AppState state;
  auto doc = [] {
    return *app::JornadaDocument::fromJson(
                nlohmann::json{{"quiniela", {{"jornada", kSampleCurrentJornada}, {"analisis", analisis()}}}})
                .value;
  };
  state.jornada = doc();
  state.current = doc();
  state.AddJorEdit = "no";
  state.choosen = kCode;
  app::Prediction p = app::Prediction::cleared();
  const char* rows[] = {"1X2", "1X2", "1X2", "1X2", "1X2", "1X2", "1X2", "1**", "*X*", "1X*", "*X2", "1**", "**2", "1X2"};
  for (int r = 1; r <= 14; ++r) p.row(r) = rows[r - 1];
  p.row(15) = "01**";
  p.row(16) = "*1**";
  state.winner = std::make_shared<app::Prediction>(p);
  state.filtros[Condition::Draws] = {true, 2, 5};
  state.filtros[Condition::Changes] = {true, 6, 11};
  state.filtros[Condition::Favourites] = {true, 4, 10};
  return state;
}

class FilteredExportAgainstServer : public ColumnServerFixture {
 protected:
  // The editor's "mgg" request for the app state's coupon, filters and all.
  std::optional<std::string> exportColumns(const app::AppState& state) {
    return download(app::columnRequest(kSampleCurrentJornada, *state.choosen, std::span<const std::string>(state.winner->rows),
                                       app::couponFilters(state)));
  }
};

TEST_F(FilteredExportAgainstServer, TheFileHoldsTheColumnsTheSheetShowedAndScrutinizesToThem) {
  const app::AppState state = filteredCoupon();
  const auto check = app::validateQuin(state);
  ASSERT_TRUE(check && check->ok) << (check ? check->message : "skipped");
  const app::MatchOdds odds = app::forecastOdds(state.jornada->fieldOr("analisis")).odds;
  const app::FilterFigures sheet = app::filterFigures(*state.winner, kCode, state.filtros, odds);
  ASSERT_TRUE(sheet.accepted());
  ASSERT_GT(sheet.columns, 100u);

  const auto file = exportColumns(state);
  ASSERT_TRUE(file);
  const std::size_t lines = static_cast<std::size_t>(std::count(file->begin(), file->end(), '\n')) + 1;
  EXPECT_EQ(lines, sheet.columns);

  // The kept sign columns by brute force, and the results of a jornada: the
  // first kept column with its rows 3 and 9 turned to other signs.
  const bets::ColumnFilters filters = app::couponFilters(state);
  std::vector<std::string> kept;
  std::string column(14, '1');
  std::function<void(int)> walk = [&](int row) {
    if (row == 14) {
      if (bets::keepsColumn(filters, column)) kept.push_back(column);
      return;
    }
    for (std::size_t s = 0; s < 3; ++s)
      if (state.winner->row(row + 1)[s] != '*') {
        column[static_cast<std::size_t>(row)] = "1X2"[s];
        walk(row + 1);
      }
  };
  walk(0);
  ASSERT_EQ(kept.size() * 2, sheet.columns);  // two goal pairs each
  std::string results = kept.front();
  results[2] = results[2] == '1' ? 'X' : '1';
  results[8] = '2';
  app::HitCounts expected{};
  for (const std::string& c : kept) {
    int hits = 0;
    for (std::size_t r = 0; r < 14; ++r) hits += c[r] == results[r];
    expected[static_cast<std::size_t>(hits)] += 2;
  }
  auto scrutinyResults = app::noResults();
  for (int row = 1; row <= 14; ++row) scrutinyResults.row(row) = std::string(1, results[static_cast<std::size_t>(row - 1)]);
  const app::HitTally tally = app::scoreColumnFile(app::ColumnFile::inMemory(*file), scrutinyResults);
  EXPECT_EQ(tally.total(), sheet.columns);
  EXPECT_EQ(tally.counts(), expected);
}

TEST_F(FilteredExportAgainstServer, FiltersThatKeepNothingAreRefusedByTheChecksAndTheServer) {
  app::AppState state = filteredCoupon();
  state.filtros[Condition::Twos] = {true, 11, 14};  // only ten rows can hold a 2
  const auto check = app::validateQuin(state);
  ASSERT_TRUE(check);
  EXPECT_FALSE(check->ok);
  EXPECT_EQ(check->message, "Ninguna columna cumple los filtros");
  EXPECT_FALSE(exportColumns(state));
}

}  // namespace
}  // namespace mg::test
