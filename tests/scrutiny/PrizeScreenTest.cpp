// The prize categories on the scrutinizer: the band after a scrutiny, the
// pleno result from the documents of the results, and the button with its
// sheet where the screen is too short for the band.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tests/scrutiny/PrizeColumns.h"
#include "tests/scrutiny/ScrutinyFixture.h"
#include "app/scrutiny/model/EspecialCount.h"
#include "platform/ReadOnlyFile.h"

namespace mg::app::testing {
namespace {

std::string ultimaWithPleno(const std::string& score) {
  std::string list;
  for (int row = 1; row <= 14; ++row) list += std::to_string(row) + ";A;B;" + kPrizeSigns.substr(row - 1, 1) + "|";
  return list + "15;Casa;Fuera;" + score + "|";
}

class PrizeScreen : public ScrutinyTest {
 protected:
  // A phone tall enough for the band under the results, unless told.
  explicit PrizeScreen(float height = 570) : ScrutinyTest(Options{height}) {}

  std::string shown(const std::string& name) {
    auto* node = dynamic_cast<ui::Text*>(driver.find(name));
    return node ? node->text() : "<none>";
  }
  void scrutinizePastJornada(const std::string& plenoScore) {
    cache("mg21.json", jornadaBody("21", "", ultimaWithPleno(plenoScore)));
    open();
    readColumns(kPrizeColumnFile);
    pickJornada(20);
    scrutinize();
  }
};

TEST_F(PrizeScreen, BandCountsEveryCategoryOfThePastJornada) {
  setCurrent("22");
  scrutinizePastJornada("2-3");
  ASSERT_TRUE(screen()->prizes() && screen()->prizes()->showsInline());
  EXPECT_EQ(shown("prizePleno"), "Pleno al 15: 2-M");
  const char* counts[] = {"2", "4", "1", "2", "1", "1"};
  for (PrizeCategory category : kPrizeCategories)
    EXPECT_EQ(shown("prize" + std::to_string(categoryIndex(category))), counts[categoryIndex(category)])
        << categoryName(category);
  EXPECT_EQ(summaryRow(14), "4 aciertos de 14") << "the summary list stays as it was";

  // The band lies under the slide panel, which slides up over it.
  ui::Node* band = driver.find("prizeBand");
  ui::Node* panel = driver.stage().root().findByName("SlidePanel");
  ASSERT_TRUE(band && panel && band->parent() == panel->parent());
  const auto& layers = band->parent()->children();
  auto indexOf = [&](ui::Node* node) {
    return std::find_if(layers.begin(), layers.end(), [node](const auto& child) { return child.get() == node; }) -
           layers.begin();
  };
  EXPECT_LT(indexOf(band), indexOf(panel));

  pickJornada(20);
  EXPECT_EQ(driver.find("prize0"), nullptr) << "a new jornada empties the band with the summary";
}

TEST_F(PrizeScreen, CurrentJornadaWithMatchFifteenInPlayHasNoPleno) {
  setCurrent("20");
  std::string partidos = liveList(kPrizeSigns, 14, 14);
  cache("live20.json", liveJson(partidos + "15;Casa;Fuera;;60';2T;2-3;2|"));
  open();
  readColumns(kPrizeColumnFile);
  pickJornada(20);
  scrutinize();
  EXPECT_EQ(shown("prize0"), "sin pleno");
  EXPECT_EQ(shown("prizePleno"), "Pleno al 15: sin resultado");
  EXPECT_EQ(shown("prize1"), "4");

  cache("live20.json", liveJson(partidos + "15;Casa;Fuera;;Fin;Fin;2-3;2|"));
  pickJornada(20);
  scrutinize();
  EXPECT_EQ(shown("prize0"), "2") << "finished: the live record gives the pleno";
}

class ShortPrizeScreen : public PrizeScreen {
 protected:
  ShortPrizeScreen() : PrizeScreen(480) {}
};

TEST_F(ShortPrizeScreen, FiguresOpenOnASheet) {
  setCurrent("22");
  scrutinizePastJornada("0-1");
  ASSERT_FALSE(screen()->prizes()->showsInline());
  ASSERT_TRUE(driver.tapText("Ver premios")) << driver.dumpTree();
  driver.settle();
  EXPECT_NE(driver.findText("Premios del escrutinio"), nullptr);
  EXPECT_NE(driver.findText("Pleno al 15: 0-1"), nullptr);
  ASSERT_TRUE(driver.tapText("Cerrar"));
  driver.settle();
  EXPECT_EQ(driver.find("prizeSheet"), nullptr);
  EXPECT_EQ(state.escena, "escruta");
}


// The band claims no prize that the results do not decide.
TEST_F(PrizeScreen, BeforeAnyResultTheBandNamesNoCategory) {
  setCurrent("22");
  open();
  readColumns(kPrizeColumnFile);
  scrutinize();  // no jornada chosen: every row still "*"
  EXPECT_EQ(summaryRow(14), "11 aciertos de 14") << "the summary counts every row without a result as a hit";
  for (PrizeCategory category : kPrizeCategories)
    EXPECT_EQ(driver.find("prize" + std::to_string(categoryIndex(category))), nullptr) << categoryName(category);
  EXPECT_EQ(driver.findText("1ª"), nullptr);
  EXPECT_EQ(shown("prizeNote"), "Sin resultados todavía");
}

TEST_F(PrizeScreen, WhileMatchesAreOpenTheBandCountsOnlyWhatIsCertain) {
  setCurrent("20");
  // Rows 1 to 11 finished, 12 to 14 and the pleno still in play.
  cache("live20.json", liveJson(liveList(kPrizeSigns, 11, 14) + "15;Casa;Fuera;;60';2T;2-3;2|"));
  open();
  readColumns(kPrizeColumnFile);
  pickJornada(20);
  scrutinize();
  EXPECT_EQ(shown("prizeTitle"), "Premios provisionales: faltan 3 partidos");
  // Columns right on all eleven finished rows are certain of the 4ª, one
  // wrong on them of the 5ª; nothing better is decided yet.
  const char* counts[] = {"sin pleno", "0", "0", "0", "4", "1"};
  for (PrizeCategory category : kPrizeCategories)
    EXPECT_EQ(shown("prize" + std::to_string(categoryIndex(category))), counts[categoryIndex(category)])
        << categoryName(category);
  EXPECT_EQ(summaryRow(14), "4 aciertos de 14") << "the summary rows stay as they are";
}

// Scored in one go (the desktop) or a slice a turn (the browser), the band
// claims the same: with matches open, only what the finished rows decide.
TEST_F(PrizeScreen, SlicedScoringClaimsWhatTheOneGoScoringClaims) {
  setCurrent("20");
  cache("live20.json", liveJson(liveList(kPrizeSigns, 11, 14) + "15;Casa;Fuera;;60';2T;2-3;2|"));
  struct Way {
    const char* label;
    int sliceMs;
  };
  std::vector<std::string> claims;
  for (const Way& way : {Way{"one go", 0}, Way{"a slice a turn", 1}}) {
    settings.scrutinySliceMs = way.sliceMs;
    open();
    readColumns(kPrizeColumnFile);
    pickJornada(20);
    scrutinize();
    driver.advance(500);
    ASSERT_NE(screen()->prizes(), nullptr) << way.label;
    const auto& shownPrizes = screen()->prizes()->shown();
    ASSERT_TRUE(shownPrizes.has_value()) << way.label;
    EXPECT_EQ(shownPrizes->openRows, 3) << way.label;
    EXPECT_EQ(shown("prizeTitle"), "Premios provisionales: faltan 3 partidos") << way.label;
    std::string claim;
    for (PrizeCategory category : kPrizeCategories) claim += shown("prize" + std::to_string(categoryIndex(category))) + ";";
    EXPECT_EQ(claim, "sin pleno;0;0;0;4;1;") << way.label;
    claims.push_back(claim);
    ASSERT_TRUE(driver.goTo("menu"));
  }
  EXPECT_EQ(claims[0], claims[1]);
}

TEST_F(PrizeScreen, AllFinishedTheTitleIsPlain) {
  setCurrent("22");
  scrutinizePastJornada("2-3");
  EXPECT_EQ(shown("prizeTitle"), "Premios");
  EXPECT_EQ(driver.find("prizeNote"), nullptr);
}

// A picked file read as the browser reads one: a range asked for with
// ready() arrives at the loop's next turn, and only the last few blocks
// asked for stay; a read of bytes that did not arrive (the browser then
// reads at once, blocking the frame) is counted. Every read moves the
// test's clock by 1 ms, so a turn's work shows as time.
class LateFile : public platform::ReadOnlyFile {
 public:
  static constexpr std::uint64_t kBlock = 256 * 1024;
  static constexpr std::size_t kKeptBlocks = 8;

  struct Counts {
    std::int64_t ticks = 0;
    std::size_t readsAtOnce = 0;
  };

  LateFile(std::shared_ptr<const platform::ReadOnlyFile> inner, platform::Loop& loop, Counts& counts)
      : inner_(std::move(inner)), loop_(loop), counts_(counts), alive_(std::make_shared<std::vector<std::uint64_t>>()) {}

  std::uint64_t size() const override { return inner_->size(); }
  std::size_t readAt(std::uint64_t offset, char* out, std::size_t size) const override {
    note(offset, size);
    return inner_->readAt(offset, out, size);
  }
  std::unique_ptr<platform::FileWindow> window(std::uint64_t offset, std::size_t size) const override {
    note(offset, size);
    return inner_->window(offset, size);
  }
  bool ready(std::uint64_t offset, std::size_t size) const override {
    bool all = true;
    for (std::uint64_t block = offset / kBlock; block <= last(offset, size); ++block) {
      if (arrived(block)) continue;
      all = false;
      std::weak_ptr<std::vector<std::uint64_t>> blocks = alive_;
      loop_.post([blocks, block] {
        auto kept = blocks.lock();
        if (!kept || std::find(kept->begin(), kept->end(), block) != kept->end()) return;
        if (kept->size() == kKeptBlocks) kept->erase(kept->begin());
        kept->push_back(block);
      });
    }
    return all;
  }

 private:
  std::uint64_t last(std::uint64_t offset, std::size_t size) const {
    return (std::min(size_(), offset + std::max<std::size_t>(size, 1)) - 1) / kBlock;
  }
  std::uint64_t size_() const { return inner_->size(); }
  bool arrived(std::uint64_t block) const {
    return std::find(alive_->begin(), alive_->end(), block) != alive_->end();
  }
  void note(std::uint64_t offset, std::size_t size) const {
    ++counts_.ticks;
    for (std::uint64_t block = offset / kBlock; block <= last(offset, size); ++block)
      if (!arrived(block)) {
        ++counts_.readsAtOnce;
        return;
      }
  }

  std::shared_ptr<const platform::ReadOnlyFile> inner_;
  platform::Loop& loop_;
  Counts& counts_;
  std::shared_ptr<std::vector<std::uint64_t>> alive_;
};

// Scored a slice a turn, the prizes are decided a piece a turn too: over a
// file with thousands of lines of 14 hits no turn of the decision runs far
// past its time, none reads the file at once, and the band claims what the
// one-go scrutiny claims.
TEST_F(PrizeScreen, SlicedDecisionOfManyFourteensKeepsEachTurnShort) {
  setCurrent("22");
  cache("mg21.json", jornadaBody("21", "", ultimaWithPleno("2-3")));
  std::string file;
  for (int i = 0; i < 240000; ++i)  // 4 MB: more than the blocks kept
    file += (i % 20 == 0 ? missing(0, i % 40 == 0 ? "2M" : "01") : missing(3 + i % 5, "00")) + "\n";
  const auto band = [&] {
    std::string claim;
    for (PrizeCategory category : kPrizeCategories) claim += shown("prize" + std::to_string(categoryIndex(category))) + ";";
    return claim;
  };

  open();
  readColumns(file);
  pickJornada(20);
  scrutinize();
  const std::string oneGo = band();
  EXPECT_EQ(oneGo, "6000;12000;0;0;36000;48000;");
  ASSERT_TRUE(driver.goTo("menu"));

  settings.scrutinySliceMs = 4;
  LateFile::Counts counts;
  driver.fileManager().wrapPicked([&](std::shared_ptr<const platform::ReadOnlyFile> onDisk) {
    return std::make_shared<LateFile>(std::move(onDisk), services.loop, counts);
  });
  open();
  const auto start = std::chrono::steady_clock::time_point{};
  screen()->setTurnClock([&] { return start + std::chrono::milliseconds(counts.ticks); });
  readColumns(file);
  pickJornada(20);
  ASSERT_TRUE(driver.tapText("Escrutar"));
  std::int64_t longest = 0;
  int turns = 0;
  for (; turns < 100000 && !screen()->prizes()->shown(); ++turns) {
    const std::int64_t before = counts.ticks;
    driver.advance(1);
    longest = std::max(longest, counts.ticks - before);
  }
  ASSERT_TRUE(screen()->prizes()->shown().has_value());
  // A turn ends after the piece that passes its time; a piece reads back
  // at most kLinesPiece lines.
  EXPECT_LE(longest, settings.scrutinySliceMs + static_cast<std::int64_t>(EspecialCount::kLinesPiece));
  EXPECT_EQ(counts.readsAtOnce, 0u);
  EXPECT_EQ(band(), oneGo);
  EXPECT_EQ(summaryRow(14), "12000 aciertos de 14");
}

}  // namespace
}  // namespace mg::app::testing
