// Every kind of bet of the shipped table, exported against the real data
// server: the app's checks decide, its price says how many columns, and the
// server answers with exactly that many lines, or refuses what the app
// refused before any price was shown.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "app/core/AppState.h"
#include "app/coupon/model/Price.h"
#include "app/coupon/model/Validation.h"
#include "app/data/Requests.h"
#include "common/bets/BetCode.h"
#include "documents/BetTypeTable.h"
#include "platform/headless/driver/Driver.h"
#include "platform/headless/driver/FileText.h"
#include "tests/e2e/ColumnServerFixture.h"

namespace mg::test {
namespace {


// A coupon filled to the multiples the code names (rows marked "R" for a
// reduced bet), all other rows single, one goal value each.
app::Prediction couponFor(const std::string& code) {
  app::Prediction p = app::Prediction::cleared();
  for (int row = 1; row <= 14; ++row) p.row(row) = "1**";
  p.row(15) = "0***";
  p.row(16) = "*1**";
  const auto parsed = bets::BetCode::parse(code);
  const auto cover = bets::coverage(parsed);
  const std::string mark = parsed.kind == bets::BetKind::Reduced ? "R" : "";
  int row = 1;
  if (cover) {
    for (int t = 0; t < cover->triples; ++t) p.row(row++) = "1X2" + mark;
    for (int d = 0; d < cover->doubles; ++d) p.row(row++) = "1X*" + mark;
  }
  return p;
}

class ColumnExportAgainstServer : public ColumnServerFixture {
 protected:
  // The app's "mgg" request for the coupon.
  std::optional<std::string> exportColumns(const std::string& code, const app::Prediction& p) {
    return download(app::columnRequest(kSampleCurrentJornada, code, std::span<const std::string>(p.rows)));
  }
};

app::AppState openCoupon(const std::string& code, const app::Prediction& p) {
  app::AppState state;
  auto doc = [](const char* n) {
    return *app::JornadaDocument::fromJson(nlohmann::json{{"quiniela", {{"jornada", n}}}}).value;
  };
  state.jornada = doc(kSampleCurrentJornada);
  state.current = doc(kSampleCurrentJornada);
  state.AddJorEdit = "no";
  state.choosen = code;
  state.winner = std::make_shared<app::Prediction>(p);
  return state;
}

TEST_F(ColumnExportAgainstServer, EveryRowOfTheTableIsDevelopedAsPricedAndRefusedAsChecked) {
  const auto table = app::BetTypeTable::parse(fileText(std::filesystem::path(MG_SAMPLE_DIR) / "red.json"));
  ASSERT_TRUE(table.value) << table.error;
  int rows = 0, developed = 0, refused = 0;
  for (const auto& row : table.value->rows) {
    if (row.isHeading) continue;
    const std::string code = row.code();
    SCOPED_TRACE(code);
    ++rows;
    app::Prediction accepted = couponFor(code);
    app::Prediction wider = accepted;
    wider.row(14) = "1X2";
    wider.row(16) = "*12*";
    std::vector<std::pair<const char*, app::Prediction>> coupons = {{"its own coupon", accepted},
                                                                    {"a further triple and goal value", wider}};
    // Refused: a conditioned bet one triple short, a reduction short of a
    // row, and a coupon larger than is served.
    app::Prediction shortOne = accepted;
    shortOne.row(1) = code.starts_with("R") ? "1X*" : "1**";
    if (!code.starts_with("SM")) coupons.emplace_back("one of its rows short", shortOne);
    app::Prediction huge = accepted;
    for (int r = 1; r <= 14; ++r)
      if (huge.row(r) == "1**") huge.row(r) = "1X2";
    huge.row(15) = "012M";
    huge.row(16) = "012M";
    coupons.emplace_back("every other row a triple", huge);

    for (const auto& [label, p] : coupons) {
      SCOPED_TRACE(label);
      const auto check = app::validateQuin(openCoupon(code, p));
      ASSERT_TRUE(check);
      EXPECT_EQ(check->message.empty(), check->ok);
      // Accepted coupons of millions of columns are left to the development
      // tests; the wire carries the ones of a few megabytes at most.
      const auto price = app::priceQuin(code, p);
      if (check->ok && price && *price > 100000 * 0.75) continue;
      const auto file = exportColumns(code, p);
      EXPECT_EQ(file.has_value(), check->ok) << check->message;
      refused += !check->ok && !file;
      if (!check->ok || !file) continue;
      ++developed;
      ASSERT_TRUE(price);
      const std::size_t lines = static_cast<std::size_t>(std::count(file->begin(), file->end(), '\n')) + 1;
      EXPECT_EQ(static_cast<long>(lines * 75), std::lround(*price * 100));
    }
  }
  EXPECT_GE(rows, 18);
  // Each row's own coupon was developed, and at least one coupon a row was refused.
  EXPECT_GE(developed, rows);
  EXPECT_GE(refused, rows);
}

}  // namespace
}  // namespace mg::test
