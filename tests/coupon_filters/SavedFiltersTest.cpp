// The filters of a saved coupon: kept under "filtros" as an unknown key the
// record's reader carries over unchanged, restored on opening, and named in
// one line of the share message.
#include <gtest/gtest.h>

#include "app/core/AppState.h"
#include "app/core/SavedQuiniela.h"
#include "app/core/SettingsRecord.h"
#include "app/saved/SavedRowTexts.h"
#include "app/saved/ShareMessage.h"

namespace mg::app {
namespace {

using bets::Condition;

bets::ColumnFilters someFilters() {
  bets::ColumnFilters f;
  f[Condition::Draws] = {true, 3, 6};
  f[Condition::Changes] = {true, 4, 9};
  f[Condition::Favourites] = {true, 8, 14};
  f.favourites = {0, 1, 2, -1, 0, 0, 1, 2, 2, 1, 0, -1, 0, 1};
  return f;
}

SavedQuiniela entry() {
  SavedQuiniela e;
  e.nombre = "Con filtros";
  e.jornada = "21";
  e.fecha = "05/01/2027";
  for (int r = 1; r <= 14; ++r) e.pronostico.row(r) = "1X2";
  e.pronostico.row(15) = "0***";
  e.pronostico.row(16) = "*1**";
  e.choosen = "SM-0,75€";
  return e;
}

TEST(SavedFilters, ASavedFilteredCouponReadsBackWithItsFilters) {
  SavedQuiniela saved = entry();
  keepFilters(saved, someFilters());
  const nlohmann::json written = toJson(saved);
  EXPECT_EQ(written.at("filtros"), "X3-6,C4-9,F8-14:1X2*11X22X1*1X");
  const auto read = savedQuinielaFromJson(nlohmann::json::parse(written.dump()));
  ASSERT_TRUE(read);
  EXPECT_EQ(savedFilters(*read), someFilters());
  EXPECT_EQ(*read, saved);
}

TEST(SavedFilters, TheRecordReaderThatKnowsNoFiltersKeepsTheKeyVerbatim) {
  // The record as an app without filters reads and writes it: the entry's
  // known keys, and "filtros" carried among its unknown keys.
  SavedQuiniela saved = entry();
  keepFilters(saved, someFilters());
  const nlohmann::json written = toJson(saved);
  const auto old = savedQuinielaFromJson(written);
  ASSERT_TRUE(old);
  ASSERT_TRUE(old->otherKeys.contains("filtros"));
  EXPECT_EQ(toJson(*old), written);
  // And a record written before filters existed has none.
  EXPECT_FALSE(savedFilters(*savedQuinielaFromJson(toJson(entry()))).any());
}

TEST(SavedFilters, SavingAndOpeningCarryTheAppStatesFilters) {
  AppState app;
  app.choosen = "SM-0,75€";
  app.filtros = someFilters();
  const SavedQuiniela saved = makeSavedQuiniela(app, "Mia");
  AppState other;
  loadSavedEntry(other, saved);
  EXPECT_EQ(other.filtros, someFilters());
  // A key that does not read opens without filters, and stays as it was.
  SavedQuiniela odd = entry();
  odd.otherKeys["filtros"] = "Q9-1";
  loadSavedEntry(other, odd);
  EXPECT_FALSE(other.filtros.any());
  EXPECT_EQ(toJson(odd).at("filtros"), "Q9-1");
  // No filters: no key at all.
  app.filtros = {};
  EXPECT_FALSE(toJson(makeSavedQuiniela(app, "Sin")).contains("filtros"));
}

TEST(SavedFilters, TheSavedListTellsAFilteredCoupon) {
  SavedQuiniela saved = entry();
  EXPECT_EQ(savedRowBetText(saved), "Método directo");
  keepFilters(saved, someFilters());
  EXPECT_EQ(savedRowBetText(saved), "Método directo · con filtros");
}

TEST(SavedFilters, TheShareMessageNamesTheFiltersInOneLine) {
  const auto document = *JornadaDocument::fromJson(nlohmann::json{{"quiniela", {{"jornada", "21"}, {"analisis", ""}}}});
  const std::string with =
      shareMessage("Mia", document, "SM-0,75€", entry().pronostico, bets::filtersLine(someFilters()));
  EXPECT_NE(with.find("\nFiltros: X 3-6 · Int. 4-9 · Fav. 8-14\n"), std::string::npos) << with;
  const std::string without = shareMessage("Mia", document, "SM-0,75€", entry().pronostico);
  EXPECT_EQ(without.find("Filtros"), std::string::npos);
  // Apart from that line the two messages are the same.
  std::string cut = with;
  cut.erase(cut.find("Filtros: "), cut.find('\n', cut.find("Filtros: ")) + 1 - cut.find("Filtros: "));
  EXPECT_EQ(cut, without);
}

}  // namespace
}  // namespace mg::app
