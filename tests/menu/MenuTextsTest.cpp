#include <gtest/gtest.h>

#include "app/screens/menu/MenuTexts.h"
#include "tests/startup/AppFixture.h"

namespace mg::test {
namespace {

struct JackpotCase {
  const char* label;
  std::optional<std::string> bote;
  std::string expected;
};

TEST(MenuTexts, JackpotShowsOnlyTextsLongerThanThreeBytes) {
  const JackpotCase cases[] = {
      {"no bote", std::nullopt, ""},
      {"empty", std::string(""), ""},
      {"2M is 2 bytes", std::string("2M"), ""},
      {"three ASCII bytes", std::string("2 M"), ""},
      {"the euro sign alone is 3 bytes", std::string("€"), ""},
      {"four bytes", std::string("2,5M"), "BOTE: 2,5M"},
      {"2 and the euro sign are 4 bytes", std::string("2€"), "BOTE: 2€"},
      {"a usual jackpot", std::string("2,5 M€"), "BOTE: 2,5 M€"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    auto doc = app::JornadaDocument::fromJson(jornadaJson("7", "", c.bote));
    ASSERT_TRUE(doc);
    EXPECT_EQ(app::jackpotText(*doc), c.expected);
  }
}

TEST(MenuTexts, JackpotOfABoteThatIsNotTextIsEmpty) {
  auto doc = app::JornadaDocument::fromJson(nlohmann::json{{"quiniela", {{"jornada", "7"}, {"bote", 2500000}}}});
  ASSERT_TRUE(doc);
  EXPECT_EQ(app::jackpotText(*doc), "");
}

TEST(MenuTexts, SelectedLabelCarriesTheNumberAsText) {
  EXPECT_EQ(app::selectedJornadaText(std::nullopt), "Jornada seleccionada: ");
  auto text = app::JornadaDocument::fromJson(jornadaJson("12"));
  EXPECT_EQ(app::selectedJornadaText(*text), "Jornada seleccionada: 12");
  // A number sent as a JSON number is not the jornada's text.
  auto number = app::JornadaDocument::fromJson(nlohmann::json{{"quiniela", {{"jornada", 12}}}});
  EXPECT_EQ(app::selectedJornadaText(*number), "Jornada seleccionada: ");
}

}  // namespace
}  // namespace mg::test
