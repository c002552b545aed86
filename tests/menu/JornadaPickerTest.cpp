#include "tests/menu/MenuFixture.h"

#include "app/screens/menu/JornadaPicker.h"
#include "platform/ui/PickerWheel.h"

namespace mg::test {
namespace {

using app::JornadaPicker;

class PickerLabels : public ::testing::Test {
 protected:
  PickerLabels() : files(folders.paths()) {}
  void cache(int number, const std::string& body) {
    ASSERT_TRUE(files.write(platform::Folder::Documents, "mg" + std::to_string(number) + ".json", body));
  }
  void setCurrent(const std::string& number) {
    state.current = *app::JornadaDocument::fromJson(jornadaJson(number));
  }
  std::vector<std::string> labels() { return JornadaPicker::labels(state, files); }

  platform::TempFolders folders;
  platform::Files files;
  app::AppState state;
};

TEST_F(PickerLabels, NinetyLabelsInAscendingOrder) {
  const auto l = labels();
  ASSERT_EQ(l.size(), 90u);
  for (int i = 1; i <= 90; ++i) EXPECT_EQ(l[static_cast<std::size_t>(i - 1)], std::to_string(i));
}

TEST_F(PickerLabels, DatesFromTwoBelowTheCurrentJornadaOn) {
  for (int i = 22; i <= 25; ++i) cache(i, jornadaBody(std::to_string(i), "d" + std::to_string(i)));
  setCurrent("25");
  const auto l = labels();
  EXPECT_EQ(l[21], "22");
  EXPECT_EQ(l[22], "23 - d23");
  EXPECT_EQ(l[23], "24 - d24");
  EXPECT_EQ(l[24], "25 - d25");
  EXPECT_EQ(l[25], "26");
}

TEST_F(PickerLabels, LeftOverDocumentOfTheSeasonBeforeShowsItsDate) {
  cache(38, jornadaBody("38", "26-5-2024"));
  setCurrent("3");
  EXPECT_EQ(labels()[37], "38 - 26-5-2024");
}

TEST_F(PickerLabels, CurrentJornadaOneStartsAtTheFirstLabel) {
  cache(1, jornadaBody("1", "a"));
  setCurrent("1");
  EXPECT_EQ(labels()[0], "1 - a");
}

TEST_F(PickerLabels, WithoutCurrentEveryLabelIsBare) {
  cache(20, jornadaBody("20", "d20"));
  EXPECT_EQ(labels()[19], "20");
}

TEST_F(PickerLabels, CurrentWithoutANumberAsTextGivesBareLabels) {
  cache(20, jornadaBody("20", "d20"));
  state.current = *app::JornadaDocument::fromJson(nlohmann::json{{"quiniela", {{"jornada", 20}}}});
  EXPECT_EQ(labels()[19], "20");
}

TEST_F(PickerLabels, MissingUndecodableOrUndatedFilesGiveBareNumbers) {
  cache(30, "not json");
  cache(31, jornadaBody("31"));                        // no fecha
  cache(32, R"({"update": {"partidos": ""}})");        // not a jornada document
  cache(33, R"({"quiniela": {"jornada": "33", "fecha": 5}})");  // fecha not text
  setCurrent("30");
  const auto l = labels();
  for (int i : {30, 31, 32, 33, 34}) EXPECT_EQ(l[static_cast<std::size_t>(i - 1)], std::to_string(i));
}

TEST(PickerNumber, FirstTwoCharactersTrimmed) {
  const std::pair<const char*, const char*> cases[] = {
      {"9 - 3-3-2024", "9"}, {"12 - 1-12-2024", "12"}, {"90", "90"}, {"7", "7"}, {"", ""}};
  for (const auto& [label, number] : cases) EXPECT_EQ(JornadaPicker::pickedNumber(label), number) << label;
}

using PickerOnMenu = MenuFixture;

TEST_F(PickerOnMenu, OpensOnTheSelectedJornadaOverTheLowerHalf) {
  openMenu("17");
  ASSERT_TRUE(driver.tapText("Seleccionar jornada"));
  auto* wheel = dynamic_cast<ui::PickerWheel*>(driver.find("JornadaPickerWheel"));
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(wheel->labelCount(), 90);
  EXPECT_EQ(wheel->getValue().label, "17");
  EXPECT_GE(driver.find("JornadaPicker")->worldBounds().top, 570 / 2.0f);
  // A second press does not open another.
  driver.tapText("Seleccionar jornada");
  EXPECT_EQ(driver.stage().root().findAllByName("JornadaPicker").size(), 1u);
}

TEST_F(PickerOnMenu, LabelsAreBuiltAtTheOpening) {
  http().scriptFile("current.json", platform::ScriptedOutcome::answer(jornadaBody("20")));
  openMenu("20");
  writeDocument("mg21.json", jornadaBody("21", "dated"));
  ASSERT_TRUE(driver.tapText("Seleccionar jornada"));
  EXPECT_NE(driver.stage().root().findText("21 - dated"), nullptr);
  // A document cached while it is open changes no label.
  writeDocument("mg22.json", jornadaBody("22", "later"));
  driver.advance(100);
  EXPECT_EQ(driver.stage().root().findText("22 - later"), nullptr);
}

TEST_F(PickerOnMenu, OkYieldsTheNumberOfADatedLabelAndRemovesThePicker) {
  http().scriptFile("current.json", platform::ScriptedOutcome::answer(jornadaBody("9")));
  http().scriptFile("mg9.json", platform::ScriptedOutcome::answer(jornadaBody("9", "3-3-2024")));
  openMenu("9");
  ASSERT_TRUE(driver.tapText("Seleccionar jornada"));
  auto* wheel = dynamic_cast<ui::PickerWheel*>(driver.find("JornadaPickerWheel"));
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(wheel->getValue().label, "9 - 3-3-2024");
  http().clearRequests();
  ASSERT_TRUE(driver.tapText("OK"));
  EXPECT_EQ(driver.find("JornadaPicker"), nullptr);
  EXPECT_EQ(driver.find("OK"), nullptr);
  ASSERT_FALSE(http().requests().empty());
  EXPECT_EQ(sentRequest(http().requests()[0])->argument, "9");
}

TEST_F(PickerOnMenu, OkOnTheLastBareLabelYieldsNinety) {
  openMenu("20");
  ASSERT_TRUE(driver.tapText("Seleccionar jornada"));
  auto* wheel = dynamic_cast<ui::PickerWheel*>(driver.find("JornadaPickerWheel"));
  wheel->setIndex(90);
  http().clearRequests();
  ASSERT_TRUE(driver.tapText("OK"));
  ASSERT_FALSE(http().requests().empty());
  EXPECT_EQ(sentRequest(http().requests()[0])->argument, "90");
}

TEST_F(PickerOnMenu, SheetKeepsTouchesFromTheButtonsBeneath) {
  openMenu("20");
  driver.scenes().registerScene("live", [] { return std::make_unique<ui::Scene>(); });
  ASSERT_TRUE(driver.tapText("Seleccionar jornada"));
  // "Hoy en directo" lies under the picker's sheet now.
  driver.touchAt(160, 0.73f * 570, ui::TouchPhase::Began);
  driver.touchAt(160, 0.73f * 570, ui::TouchPhase::Ended);
  driver.advance(300);
  EXPECT_EQ(driver.currentScene(), "menu");
}

}  // namespace
}  // namespace mg::test
