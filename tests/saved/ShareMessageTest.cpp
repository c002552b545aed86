// The WhatsApp message of a saved coupon: row labels, row predictions, the
// whole text and its URL encoding.
#include <gtest/gtest.h>

#include "app/saved/ShareMessage.h"
#include "tests/saved/SavedFixture.h"

namespace mg::app {
namespace {

struct LabelCase {
  const char* label;
  std::string record;
  std::string expected;
};

TEST(ShareRowLabel, PadsWithDotsToTwentySevenBytesNeverCutsAndAlwaysEndsInADot) {
  const std::string dots(23, '.');
  const LabelCase cases[] = {
      {"spaces removed, 21 bytes, 6 dots", "1;Villa Norte;Puerto;x;45", "1.VillaNorte - Puerto......"},
      {"26 bytes, one dot", "2;Abcdefghijk;Mnopqrstuv", "2.Abcdefghijk - Mnopqrstuv."},
      {"exactly 27 bytes: one dot more", "2;Abcdefghijkl;Mnopqrstuv", "2.Abcdefghijkl - Mnopqrstuv."},
      {"30 bytes stays whole, with its dot", "3;Abcdefghijklmno;Pqrstuvwxy", "3.Abcdefghijklmno - Pqrstuvwxy."},
      {"an accent counts two bytes: one dot fewer", "4;Malaga;Cádiz", "4.Malaga - Cádiz.........."},
      {"the same names unaccented", "4;Malaga;Cadiz", "4.Malaga - Cadiz..........."},
      {"a record of fewer fields", "", ". - " + dots},
  };

  for (const auto& c : cases) {
    const std::string label = shareRowLabel(c.record);
    EXPECT_EQ(label, c.expected) << c.label;
  }
}

TEST(ShareRowLabel, LengthsOfTheBorderCases) {
  EXPECT_EQ(shareRowLabel("2;Abcdefghijkl;Mnopqrstuv").size(), 28u);
  EXPECT_EQ(shareRowLabel("3;Abcdefghijklmno;Pqrstuvwxy").size(), 31u);
  EXPECT_EQ(shareRowLabel("4;Malaga;Cádiz").size(), 27u);
}

struct PredictionCase {
  const char* label;
  int row;
  std::string home, away;  // rows 15 and 16; for rows 1 to 14, home is the row
  std::string expected;
};

TEST(ShareRowPrediction, StarsBecomeSpacesOnMatchesAndVanishOnMatchFifteen) {
  const PredictionCase cases[] = {
      {"single and double", 1, "1X*", "", "1X "},
      {"reduced row keeps its R", 2, "1**R", "", "1  R"},
      {"empty row", 14, "***", "", "   "},
      {"goals 1 and M", 15, "*1**", "***M", "1-M"},
      {"two home goals, no away yet: the dash stays", 15, "0*2*", "****", "02-"},
  };
  for (const auto& c : cases) {
    Prediction p = Prediction::cleared();
    if (c.row == 15) {
      p.row(15) = c.home;
      p.row(16) = c.away;
    } else {
      p.row(c.row) = c.home;
    }
    EXPECT_EQ(shareRowPrediction(p, c.row), c.expected) << c.label;
  }
}

TEST(ShareMessage, HasHeadingNameJornadaBetTypeAndFifteenRows) {
  const auto document = testing::jornadaDocument("23");
  Prediction p = Prediction::cleared();
  p.row(1) = "1X*";
  p.row(15) = "*1**";
  p.row(16) = "***M";
  const std::string text = shareMessage("Peña 1", document, "R-12-4-0-9,00€", p);

  std::string expected = ".:Enviado desde Marcagoles:. \n\nNombre: Peña 1\nJornada: 23\n\n"
                         "Jugada: [Reducida al 12 4t/0d]\n\n";
  for (int k = 1; k <= 15; ++k) {
    std::string label = std::to_string(k) + ".Local" + std::to_string(k) + " - Visitante" + std::to_string(k);
    label.append(27 - label.size(), '.');
    std::string signs = k == 1 ? "1X " : k == 15 ? "1-M" : "   ";
    expected += label + signs + "\n";
  }
  expected += "\n";
  EXPECT_EQ(text, expected);
}

TEST(ShareMessage, BetTypeWordingsOfTheMessage) {
  const auto document = testing::jornadaDocument("23");
  const Prediction p = Prediction::cleared();
  EXPECT_NE(shareMessage("a", document, "SM", p).find("Jugada: [Método Directo]\n\n"), std::string::npos);
  EXPECT_NE(shareMessage("a", document, "Z-1", p).find("Jugada: []\n\n"), std::string::npos);
}

TEST(ShareMessage, ShortAnalisisGivesEmptyLabelsForTheMissingRows) {
  auto document = *JornadaDocument::parse(testing::jornadaJson("5", "f", "1;A;B|")).value;
  const std::string text = shareMessage("n", document, "SM", Prediction::cleared());
  EXPECT_NE(text.find("\n1.A - B" + std::string(20, '.') + "   \n"), std::string::npos);
  const std::string emptyLabel = ". - " + std::string(23, '.');
  EXPECT_NE(text.find("\n" + emptyLabel + "   \n" + emptyLabel + "   \n"), std::string::npos);
  EXPECT_TRUE(text.ends_with("\n" + emptyLabel + "-\n\n"));
}

struct EncodeCase {
  const char* label;
  std::string text;
  std::string expected;
};

TEST(EncodeShareText, KeepsOnlyLettersDigitsAndPlusForSpaces) {
  const EncodeCase cases[] = {
      {"name line", "Nombre: Peña 1\n", "Nombre%3A+Pe%C3%B1a+1%0D%0A"},
      {"query breakers", "a&b#c%d+e=f?g", "a%26b%23c%25d%2Be%3Df%3Fg"},
      {"a literal plus is not a space", "1 + 1", "1+%2B+1"},
      {"carriage return already there", "a\r\nb", "a%0D%0D%0Ab"},
      {"four-byte letter", "\xF0\x9F\x98\x80", "%F0%9F%98%80"},
      {"nul and high bytes", std::string("x\0\xFF", 3), "x%00%FF"},
      {"dots, dashes, stars, brackets", ".-*[]", "%2E%2D%2A%5B%5D"},
      {"empty", "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(encodeShareText(c.text), c.expected) << c.label;
}

TEST(EncodeShareText, OutputHasNothingThatCouldEndTheQueryValue) {
  std::string everyByte;
  for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
  const std::string out = encodeShareText(everyByte);
  for (char c : out) {
    const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '%' ||
                         c == '+';
    EXPECT_TRUE(allowed) << "byte " << static_cast<int>(static_cast<unsigned char>(c));
  }
}

TEST(WhatsappUrl, IsTheSendActionWithTheTextKey) {
  EXPECT_EQ(whatsappUrl("Hola & adiós"), "whatsapp://send?text=Hola+%26+adi%C3%B3s");
}

}  // namespace
}  // namespace mg::app
