// The texts of a row of the saved list, and the name rule of the save dialog.
#include <gtest/gtest.h>

#include "app/saved/SaveName.h"
#include "app/saved/SavedRowTexts.h"
#include "tests/saved/SavedFixture.h"

namespace mg::app {
namespace {

TEST(SavedRowBetText, WordsEachKindAsTheListDoes) {
  const struct {
    const char* code;
    const char* expected;
  } cases[] = {
      {"SM", "Método directo"},
      {"R-12-4-0-9,00€", "Reducida al 12 de 4T 0D"},
      {"R-22-0-7-12€", "Reducida al 22 de 0T 7D"},
      {"C-3-2-1-4,50€", "Condicionada al 3 de 2T 1D"},
      {"sd-sd", ""},
      {"Q-1-2", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(savedRowBetText(c.code), c.expected) << c.code;
}

TEST(SavedRowBetText, TellsOurLookAlikesFromTheOfficialRows) {
  EXPECT_EQ(savedRowBetText("R-12-0-11-99,00€"), "Reducida al 12 de 0T 11D");
  EXPECT_EQ(savedRowBetText("R-12-0-11-33,00€"), "Reducida al 12 de 0T 11D (44)");
  EXPECT_EQ(savedRowBetText("R-13-0-3-1,50€"), "Reducida al 13 de 0T 3D");
}

TEST(SavedRowJornadaText, NumberThenDateOnTheNextLine) {
  EXPECT_EQ(savedRowJornadaText(testing::entry("x", "7")), "Jornada 7\nfecha 7");
}

TEST(SaveName, AcceptsUpToFifteenCharacters) {
  const struct {
    const char* label;
    std::optional<std::string> name;
    bool accepted;
  } cases[] = {
      {"missing", std::nullopt, false},
      {"empty", "", true},
      {"15 ASCII", std::string(15, 'a'), true},
      {"16 ASCII", std::string(16, 'a'), false},
      {"15 characters, one of them ñ", "Peña del Bar123", true},
      {"15 ñ", "ñññññññññññññññ", true},
      {"16 characters, one of them ñ", "Peña del Bar1234", false},
      {"blanks count and are kept", "  a  ", true},
  };
  for (const auto& c : cases) EXPECT_EQ(isAcceptedSaveName(c.name), c.accepted) << c.label;
}

}  // namespace
}  // namespace mg::app
