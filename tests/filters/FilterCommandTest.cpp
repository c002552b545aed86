// marcagoles-filter: its arguments read or refused, and what it prints
// against brute force over the coupon's columns.
#include <gtest/gtest.h>

#include <cstdio>

#include "common/Text.h"
#include "server/filter/FilterCommand.h"
#include "tests/filters/FilterFixtures.h"

namespace mg::server {
namespace {

const std::string kSigns = "1X2,1X2,1X2,1,X,2,1X,12,X2,1X2,1,1,1X2,2";
const std::string kForecast =
    "50:30:20,40:30:30,20:30:50,60:25:15,33:34:33,30:30:40,50:30:20,40:30:30,30:30:40,50:30:20,40:30:30,30:30:40,"
    "50:30:20,10:20:70";

std::string run(const std::vector<std::string>& args, int* status = nullptr) {
  std::string why;
  const auto command = readFilterCommand(args, why);
  EXPECT_TRUE(command) << why;
  if (!command) return {};
  std::FILE* out = std::tmpfile();
  const int code = runFilterCommand(*command, out);
  if (status) *status = code;
  std::rewind(out);
  std::string text;
  char buffer[4096];
  while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, out)) text.append(buffer, n);
  std::fclose(out);
  return text;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

TEST(FilterCommand, PrintsTheKeptColumnsInTheServersOrder) {
  const std::string text = run({"--signs", kSigns, "--draws", "2-5", "--changes", "6-11", "--longest-run-max", "3",
                                "--twos", "1-6", "--columns"});
  const auto lines = linesOf(text);
  bets::ColumnFilters filters;
  filters[bets::Condition::Draws] = {true, 2, 5};
  filters[bets::Condition::Changes] = {true, 6, 11};
  filters[bets::Condition::LongestRun] = {true, 1, 3};
  filters[bets::Condition::Twos] = {true, 1, 6};
  const auto marks = bets::test::marksOf({"1X2", "1X2", "1X2", "1", "X", "2", "1X", "12", "X2", "1X2", "1", "1", "1X2", "2"});
  const auto kept = bets::test::keptByBruteForce(marks, filters);
  ASSERT_GT(kept.size(), 10u);
  ASSERT_EQ(lines.size(), kept.size() + 1);
  EXPECT_EQ(lines[0], "columns: " + std::to_string(kept.size()));
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()), kept);
}

TEST(FilterCommand, WithAForecastPrintsTheSurvivalAndTheCategories) {
  const std::string text = run({"--signs", kSigns, "--favourites", "6-14", "--forecast", kForecast, "--ones", "0-6"});
  const auto lines = linesOf(text);
  ASSERT_EQ(lines.size(), 8u) << text;
  // The survival by brute force: kept chance over the coupon's chance.
  bets::RowChances chances{};
  const auto groups = split(kForecast, ',');
  for (std::size_t r = 0; r < 14; ++r) {
    const auto p = split(groups[r], ':');
    const double sum = std::stod(p[0]) + std::stod(p[1]) + std::stod(p[2]);
    for (std::size_t s = 0; s < 3; ++s) chances[r][s] = std::stod(p[s]) / sum;
  }
  bets::ColumnFilters filters;
  filters.favourites = bets::favouritesOf(chances);
  // Row 5 (33:34:33) has X as its favourite, row 4 has 1.
  EXPECT_EQ(filters.favourites[4], 1);
  EXPECT_EQ(filters.favourites[3], 0);
  filters[bets::Condition::Favourites] = {true, 6, 14};
  filters[bets::Condition::Ones] = {true, 0, 6};
  const auto marks = bets::test::marksOf({"1X2", "1X2", "1X2", "1", "X", "2", "1X", "12", "X2", "1X2", "1", "1", "1X2", "2"});
  double kept = 0, held = 0;
  std::uint64_t count = 0;
  bets::test::forEachColumn(marks, [&](const std::string& c) {
    double p = 1;
    for (std::size_t r = 0; r < 14; ++r) p *= chances[r][c[r] == '1' ? 0 : c[r] == 'X' ? 1 : 2];
    held += p;
    if (bets::keepsColumn(filters, c)) {
      kept += p;
      ++count;
    }
  });
  EXPECT_EQ(lines[0], "columns: " + std::to_string(count));
  ASSERT_EQ(lines[1].rfind("survives: ", 0), 0u);
  EXPECT_NEAR(std::stod(lines[1].substr(10)), kept / held, 1e-11);
  char price[64];
  std::snprintf(price, sizeof price, "price: %g€", static_cast<double>(count) * 0.75);
  EXPECT_EQ(lines[2], price);
  EXPECT_EQ(lines[3].rfind("1ª (14): ", 0), 0u);
  EXPECT_EQ(lines[7].rfind("5ª (10): ", 0), 0u);
  // The 1ª is the winning column kept: the kept chance itself.
  EXPECT_NEAR(std::stod(lines[3].substr(lines[3].find(": ") + 2)), kept, 1e-11);
}

TEST(FilterCommand, FiltersThatKeepNothingPrintZeroAndFail) {
  int status = 0;
  const std::string text = run({"--signs", kSigns, "--ones", "14-14"}, &status);
  EXPECT_EQ(linesOf(text)[0], "columns: 0");
  EXPECT_EQ(status, 1);
}

TEST(FilterCommand, RefusesArgumentsThatAreNotACommand) {
  const struct {
    const char* label;
    std::vector<std::string> args;
  } cases[] = {
      {"no signs", {"--draws", "1-2"}},
      {"13 rows", {"--signs", "1,1,1,1,1,1,1,1,1,1,1,1,1"}},
      {"empty row", {"--signs", "1,1,1,1,1,1,1,1,1,1,1,1,1,"}},
      {"repeated sign", {"--signs", "11,1,1,1,1,1,1,1,1,1,1,1,1,1"}},
      {"lower case x", {"--signs", "x,1,1,1,1,1,1,1,1,1,1,1,1,1"}},
      {"range past 14", {"--signs", kSigns, "--draws", "1-15"}},
      {"reversed range", {"--signs", kSigns, "--draws", "5-1"}},
      {"changes past 13", {"--signs", kSigns, "--changes", "0-14"}},
      {"run of 0", {"--signs", kSigns, "--longest-run-max", "0"}},
      {"range without a value", {"--signs", kSigns, "--ones"}},
      {"unknown flag", {"--signs", kSigns, "--pleno", "1-1"}},
      {"favourites without a forecast", {"--signs", kSigns, "--favourites", "1-4"}},
      {"short forecast", {"--signs", kSigns, "--forecast", "50:30:20"}},
      {"negative percentage", {"--signs", kSigns, "--forecast", "-50:30:20" + kForecast.substr(8)}},
      {"zero row", {"--signs", kSigns, "--forecast", "0:0:0" + kForecast.substr(8)}},
  };
  for (const auto& c : cases) {
    std::string why;
    EXPECT_FALSE(readFilterCommand(c.args, why)) << c.label;
    EXPECT_FALSE(why.empty()) << c.label;
  }
}

}  // namespace
}  // namespace mg::server
