// Sharing a saved entry through WhatsApp, and opening or sharing an entry
// whose jornada document has to be fetched again.
#include <gtest/gtest.h>

#include "app/data/Requests.h"
#include "app/saved/ShareMessage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TableView.h"
#include "tests/saved/SavedFixture.h"

namespace mg::app::testing {
namespace {

class SharingTest : public SavedScreenTest {
 protected:
  bool tapRow(int row, std::string_view image) {
    auto* table = dynamic_cast<ui::TableView*>(driver.stage().root().findByName("savedList"));
    if (!table || !table->rowView(row)) return false;
    return driver.tap(table->rowView(row)->findByName(image));
  }
  std::string openImage() {
    auto* table = dynamic_cast<ui::TableView*>(driver.stage().root().findByName("savedList"));
    auto* button = table ? dynamic_cast<ui::Button*>(table->rowView(1)->findByName("s2.png")) : nullptr;
    return button && button->imageNode() ? button->imageNode()->resource() : "<none>";
  }
  const std::vector<std::string>& urls() { return driver.device().openedUrls(); }
  SavedQuiniela shared() {
    SavedQuiniela e = entry("Peña 1", "23", "SM", "1X*");
    e.pronostico.row(15) = "*1**";
    e.pronostico.row(16) = "***M";
    return e;
  }
};

TEST_F(SharingTest, ShareOpensWhatsappWithTheEncodedMessageAndThenTheEditor) {
  writeDocument("mg23.json", jornadaJson("23"));
  state.saves->push_back(shared());
  enter("tusquin");
  ASSERT_TRUE(tapRow(1, "w1.png"));

  EXPECT_TRUE(driver.showsTextContaining("Abriendo Whatsapp..."));
  ASSERT_EQ(urls().size(), 1u);
  const std::string& url = urls().front();
  EXPECT_EQ(url, whatsappUrl(shareMessage("Peña 1", jornadaDocument("23"), "SM", shared().pronostico)));
  EXPECT_TRUE(url.starts_with("whatsapp://send?text=%2E%3AEnviado+desde+Marcagoles%3A%2E+%0D%0A%0D%0A"
                              "Nombre%3A+Pe%C3%B1a+1%0D%0AJornada%3A+23%0D%0A%0D%0A"
                              "Jugada%3A+%5BM%C3%A9todo+Directo%5D%0D%0A%0D%0A"
                              "1%2ELocal1+%2D+Visitante1"))
      << url;
  EXPECT_NE(url.find("%2E%2E1X+%0D%0A2%2E"), std::string::npos) << url;
  EXPECT_NE(url.find("1%2DM%0D%0A%0D%0A"), std::string::npos) << url;
  EXPECT_TRUE(url.ends_with("1%2DM%0D%0A%0D%0A")) << url;

  // The shared coupon is the one in the editor.
  EXPECT_EQ(state.nombre, "Peña 1");
  EXPECT_EQ(state.choosen, "SM");
  EXPECT_EQ(state.winner->row(1), "1X*");
  driver.advance(200);
  EXPECT_EQ(driver.currentScene(), "tusquin");
  driver.advance(400);
  EXPECT_EQ(driver.currentScene(), "quini");
  EXPECT_EQ(urls().size(), 1u);
}

// On a desktop no messaging app takes the URL: the message goes to the
// clipboard, and an alert over the editor says where it went.
TEST_F(SharingTest, OnADesktopTheMessageGoesToTheClipboardAndTheAlertSaysSo) {
  driver.device().setSharesByClipboard(true);
  writeDocument("mg23.json", jornadaJson("23"));
  state.saves->push_back(shared());
  enter("tusquin");
  ASSERT_TRUE(tapRow(1, "w1.png"));
  EXPECT_FALSE(driver.showsTextContaining("Abriendo Whatsapp..."));
  EXPECT_TRUE(urls().empty());
  EXPECT_EQ(driver.device().clipboard(), shareMessage("Peña 1", jornadaDocument("23"), "SM", shared().pronostico));
  driver.advance(600);
  EXPECT_EQ(driver.currentScene(), "quini");
  EXPECT_TRUE(driver.showsTextContaining("copiado al portapapeles")) << "the alert stays over the editor";
  EXPECT_TRUE(driver.tapText("Ok"));
  driver.settle();
  EXPECT_FALSE(driver.showsTextContaining("copiado al portapapeles"));
}

TEST_F(SharingTest, AClipboardThatRefusesTheTextIsSaid) {
  driver.device().setSharesByClipboard(true, false);
  writeDocument("mg23.json", jornadaJson("23"));
  state.saves->push_back(shared());
  enter("tusquin");
  ASSERT_TRUE(tapRow(1, "w1.png"));
  driver.advance(600);
  EXPECT_TRUE(driver.showsTextContaining("No se pudo copiar el texto"));
  EXPECT_FALSE(driver.showsTextContaining("copiado al portapapeles"));
  EXPECT_TRUE(urls().empty());
}

TEST_F(SharingTest, TheLayerOverTheListTakesEveryTouch) {
  writeDocument("mg23.json", jornadaJson("23"));
  state.saves->push_back(shared());
  state.saves->push_back(entry("otra"));
  enter("tusquin");
  ASSERT_TRUE(tapRow(1, "w1.png"));
  tapRow(2, "e2.png");
  driver.advance(600);
  EXPECT_EQ(state.saves->size(), 2u);
}

TEST_F(SharingTest, HostileNamesAndTeamsStayInsideTheTextValue) {
  writeDocument("mg23.json",
                jornadaJson("23", "f", "1;A&B=1;C#D?x|2;50% + ;Ñú|3;a;b|4;a;b|5;a;b|6;a;b|7;a;b|8;a;b|9;a;b|10;a;b|"
                                       "11;a;b|12;a;b|13;a;b|14;a;b|15;a;b|"));
  state.saves->push_back(entry("a&text=b#c%+", "23"));
  enter("tusquin");
  ASSERT_TRUE(tapRow(1, "w1.png"));
  ASSERT_EQ(urls().size(), 1u);
  const std::string& url = urls().front();
  const std::string prefix = "whatsapp://send?text=";
  ASSERT_TRUE(url.starts_with(prefix));
  const std::string value = url.substr(prefix.size());
  for (char c : value)
    EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '%' || c == '+') << url;
  EXPECT_NE(value.find("Nombre%3A+a%26text%3Db%23c%25%2B%0D%0A"), std::string::npos) << value;
  EXPECT_NE(value.find("1%2EA%26B%3D1+%2D+C%23D%3F"), std::string::npos) << value;
  EXPECT_NE(value.find("2%2E50%25%2B+%2D+%C3%91%C3%BA"), std::string::npos) << value;
}

TEST_F(SharingTest, WithoutWhatsappTheEditorStillComesUp) {
  // The fake device takes any URL without telling; the app never asks.
  writeDocument("mg23.json", jornadaJson("23"));
  state.saves->push_back(shared());
  enter("tusquin");
  ASSERT_TRUE(tapRow(1, "w1.png"));
  driver.advance(300);
  EXPECT_EQ(driver.currentScene(), "quini");
}

TEST_F(SharingTest, BackKeyDuringTheShareDelayStaysOnTheMenu) {
  writeDocument("mg23.json", jornadaJson("23"));
  state.saves->push_back(shared());
  enter("tusquin");
  ASSERT_TRUE(tapRow(1, "w1.png"));
  EXPECT_TRUE(driver.pressBack());
  driver.advance(1000);
  EXPECT_EQ(driver.currentScene(), "menu");
}

// --- an entry whose jornada document is not in the cache ---------------------

TEST_F(SharingTest, AMissingDocumentIsFetchedAgainThenTheEntryOpens) {
  state.saves->push_back(entry("sin cache", "31"));
  driver.http().scriptFile("mg31.json", platform::ScriptedOutcome::answer(jornadaJson("31", "31/01/2027"), 100));
  enter("tusquin");
  ASSERT_TRUE(tapRow(1, "s2.png"));
  ASSERT_EQ(driver.http().requestsForFile("mg31.json").size(), 1u);
  EXPECT_EQ(driver.http().requestsForFile("mg31.json").front().url, serverClient.urlFor(kCodeJornada, "31"));
  // Nothing is loaded until the document is there.
  EXPECT_EQ(state.nombre, "Jugada");
  driver.advance(150);
  EXPECT_EQ(state.nombre, "sin cache");
  ASSERT_TRUE(state.jornada);
  EXPECT_EQ(state.jornada->fecha(), "31/01/2027");
  driver.advance(300);
  EXPECT_EQ(driver.currentScene(), "quini");
}

TEST_F(SharingTest, AnUndecodableCachedDocumentIsFetchedAgainForSharing) {
  writeDocument("mg23.json", "<html>mantenimiento</html>");
  state.saves->push_back(shared());
  driver.http().scriptFile("mg23.json", platform::ScriptedOutcome::answer(jornadaJson("23"), 100));
  enter("tusquin");
  ASSERT_TRUE(tapRow(1, "w1.png"));
  EXPECT_TRUE(urls().empty());
  EXPECT_TRUE(driver.showsTextContaining("Abriendo Whatsapp..."));
  driver.advance(150);
  ASSERT_EQ(urls().size(), 1u);
  driver.advance(300);
  EXPECT_EQ(driver.currentScene(), "quini");
}

struct FetchFailure {
  const char* label;
  platform::ScriptedOutcome outcome;
  bool cachedJunk;
  const char* alert;
};

TEST_F(SharingTest, WhenTheDocumentCannotBeHadTheUserIsToldAndNothingChanges) {
  const FetchFailure cases[] = {
      {"no connection, nothing cached", platform::ScriptedOutcome::failure(), false,
       "No se pudieron descargar datos de jornada\nVerifique su conexión de datos"},
      {"no connection, junk cached", platform::ScriptedOutcome::failure(), true,
       "No se pudieron descargar datos de jornada\nVerifique su conexión de datos"},
      {"ended without a file", platform::ScriptedOutcome::endedWithoutFile(), false,
       "No se pudieron descargar datos de jornada\nVerifique su conexión de datos"},
      {"maintenance answer", platform::ScriptedOutcome::answer("<html>mantenimiento</html>"), false,
       "Jornada no disponible"},
  };
  for (const auto& c : cases) {
    for (const char* button : {"s2.png", "w1.png"}) {
      SCOPED_TRACE(std::string(c.label) + " / " + button);
      driver.files().remove(platform::Folder::Documents, "mg31.json");
      if (c.cachedJunk) writeDocument("mg31.json", "{not json");
      state.saves->clear();
      state.saves->push_back(entry("fallida", "31"));
      state.nombre = "Jugada";
      state.choosen = "SM";
      auto winner = state.winner;
      driver.http().scriptFile("mg31.json", c.outcome);
      enter("tusquin");
      ASSERT_TRUE(tapRow(1, button));
      driver.advance(300);
      ASSERT_TRUE(driver.alertOpen());
      EXPECT_EQ(driver.alertTitle(), "Error");
      EXPECT_EQ(driver.alertText(), c.alert);
      EXPECT_EQ(driver.alertButtons(), std::vector<std::string>{"Ok"});
      ASSERT_TRUE(driver.pressAlertButton("Ok"));
      driver.advance(300);
      EXPECT_EQ(driver.currentScene(), "tusquin");
      EXPECT_EQ(state.nombre, "Jugada");
      EXPECT_EQ(state.winner, winner);
      EXPECT_EQ(state.jornada->jornada(), "23");
      EXPECT_TRUE(urls().empty());
      EXPECT_FALSE(driver.showsTextContaining("Abriendo Whatsapp..."));
      auto* table = dynamic_cast<ui::TableView*>(driver.stage().root().findByName("savedList"));
      ASSERT_NE(table, nullptr);
      EXPECT_NE(table->rowView(1)->findByName("s2.png"), nullptr);
      // The list answers again: deleting now works.
      ASSERT_TRUE(tapRow(1, "e2.png"));
      driver.advance(300);
      EXPECT_EQ(driver.currentScene(), "quini");
      EXPECT_TRUE(state.saves->empty());
    }
  }
}

TEST_F(SharingTest, OpenButtonLooksPressedWhileFetchingAndUnpressedAfterAFailure) {
  state.saves->push_back(entry("lenta", "31"));
  driver.http().scriptFile("mg31.json", platform::ScriptedOutcome::failure("down", 500));
  enter("tusquin");
  ASSERT_TRUE(tapRow(1, "s2.png"));
  EXPECT_EQ(openImage(), "s1.png");
  driver.advance(600);
  ASSERT_TRUE(driver.alertOpen());
  EXPECT_EQ(openImage(), "s2.png");
}

TEST_F(SharingTest, LeavingWhileFetchingCancelsTheFetch) {
  state.saves->push_back(entry("lenta", "31"));
  driver.http().scriptFile("mg31.json", platform::ScriptedOutcome::held());
  enter("tusquin");
  ASSERT_TRUE(tapRow(1, "w1.png"));
  ASSERT_EQ(driver.http().inFlight().size(), 1u);
  const auto id = driver.http().inFlight().front();
  EXPECT_TRUE(driver.pressBack());
  driver.advance(300);
  EXPECT_EQ(driver.currentScene(), "menu");
  EXPECT_TRUE(driver.http().request(id)->cancelled);
  EXPECT_FALSE(driver.http().complete(id, platform::ScriptedOutcome::answer(jornadaJson("31"))));
  driver.advance(600);
  EXPECT_EQ(driver.currentScene(), "menu");
  EXPECT_TRUE(urls().empty());
  EXPECT_EQ(state.nombre, "Jugada");
}

TEST_F(SharingTest, AnEntryWhoseJornadaNamesNoFileIsNotFetched) {
  state.saves->push_back(entry("rota", "../x"));
  enter("tusquin");
  ASSERT_TRUE(tapRow(1, "s2.png"));
  EXPECT_TRUE(driver.http().requests().empty());
  ASSERT_TRUE(driver.alertOpen());
  EXPECT_EQ(driver.alertText(), "Jornada no disponible");
}

}  // namespace
}  // namespace mg::app::testing
