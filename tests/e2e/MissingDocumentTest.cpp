// Every caller of the data server, against the real server and against a
// server of the test's own on 127.0.0.1, for the three ways a request can go
// wrong:
//   - the real server has no such document (404): the caller takes the path
//     of an answer that is not a document, whatever copy an earlier run
//     cached (the copy stays on disk);
//   - a server error (500) or a connection dropped mid-answer: a failed
//     download, which goes on with the cached copy or tells the user.
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <thread>

#include "documents/JornadaDocument.h"
#include "platform/headless/driver/FileText.h"
#include "platform/ui/PickerWheel.h"
#include "platform/ui/Text.h"
#include "tests/e2e/AppRun.h"

namespace mg::test {
namespace {

constexpr const char* kNoJornada = "No se pudieron descargar datos de jornada\nVerifique su conexión de datos";
constexpr const char* kNoResults = "No se pudieron descargar datos de resultados\nVerifique su conexión de datos";
constexpr const char* kResultsUnavailable = "Información no disponible, intentelo más tarde";

std::string sampleFile(const std::string& name) { return fileText(std::filesystem::path(MG_SAMPLE_DIR) / name); }

// A sample jornada document under another number (a jornada the server lacks).
std::string renumbered(const std::string& name, const std::string& number) {
  auto doc = nlohmann::json::parse(sampleFile(name));
  doc["quiniela"]["jornada"] = number;
  return doc.dump();
}

// A data server that answers every request with 500, or announces a body and
// drops the connection after a few bytes.
class FailingServer {
 public:
  enum class Mode { ServerError, Dropped };
  explicit FailingServer(Mode mode) {
    server_.Get("/default.aspx", [mode](const httplib::Request&, httplib::Response& res) {
      if (mode == Mode::ServerError) {
        res.status = 500;
        res.set_content("<html>server error</html>", "text/html");
        return;
      }
      res.set_content_provider(1000, "application/json", [](size_t offset, size_t, httplib::DataSink& sink) {
        if (offset > 0) return false;
        sink.write("{\"quin", 6);
        return true;
      });
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server_.is_running() && std::chrono::steady_clock::now() < limit) std::this_thread::yield();
  }
  ~FailingServer() {
    server_.stop();
    thread_.join();
  }
  int port() const { return port_; }

 private:
  httplib::Server server_;
  int port_ = -1;
  std::thread thread_;
};

enum class Answer { NotStored, ServerError, Dropped };

class MissingDocument : public ::testing::TestWithParam<Answer>, protected AppRun {
 protected:
  // The real server on a store of the sample, with or without its current
  // jornada and today's live document; or a failing server of our own.
  void serve(bool withCurrent = true, bool withLive = true) {
    const Answer answer = GetParam();
    if (answer != Answer::NotStored) {
      auto failing = std::make_shared<FailingServer>(answer == Answer::ServerError ? FailingServer::Mode::ServerError
                                                                                 : FailingServer::Mode::Dropped);
      port = failing->port();
      localServer = failing;
      ASSERT_GT(port, 0);
      return;
    }
    const auto source = scratch() / "season";
    std::filesystem::create_directories(source);
    for (const auto& entry : std::filesystem::directory_iterator(MG_SAMPLE_DIR)) {
      const auto name = entry.path().filename().string();
      if (!withLive && name == "live.json") continue;
      if (name.ends_with(".json")) std::filesystem::copy_file(entry.path(), source / name);
    }
    const auto db = scratch() / "server.db";
    std::string out;
    ASSERT_EQ(ServerProcess::admin({"import", "--db", db.string(), source.string()}, &out), 0) << out;
    if (withCurrent) {
      ASSERT_EQ(ServerProcess::admin({"set-current", "--db", db.string(), "21"}, &out), 0) << out;
    }
    std::string error;
    ASSERT_TRUE(server.start(db, error)) << error;
    port = server.port();
  }

  void cache(const std::string& name, const std::string& body) {
    ASSERT_TRUE(driver.files().write(platform::Folder::Documents, name, body));
  }
  // The sample's current jornada (21), kept from an earlier run.
  void cacheCurrentJornada() {
    cache("mg21.json", sampleFile("mg21.json"));
    cache("current.json", sampleFile("mg21.json"));
  }
  // A later run's record: consent given and jornada 21 selected.
  void laterRun() {
    nlohmann::json record = {{"cookies", true}, {"saves", nlohmann::json::array()},
                             {"jornada", nlohmann::json::parse(sampleFile("mg21.json"))}};
    cache("bat.json", record.dump());
  }

  void startApp() { AppRun::startApp(port); }
  // Started on the menu, its own downloads over.
  void startOnMenu() {
    laterRun();
    startApp();
    ASSERT_TRUE(driver.waitUntil([&] { return driver.currentScene() == "menu" && http->inFlight() == 0; }));
    driver.advance(300);
  }

  // Every download started so far has ended.
  // A connectivity check comes first: the download it lets start is waited for too.
  void settleDownloads() {
    settleProbes();
    ASSERT_TRUE(driver.waitUntil([&] { return http->inFlight() == 0; }));
  }

  std::string alertText() { return driver.alertText(); }
  void closeAlert() {
    const auto buttons = driver.alertButtons();
    ASSERT_FALSE(buttons.empty());
    ASSERT_TRUE(driver.pressAlertButton(buttons.front()));
  }
  void goTo(const std::string& scene) {
    driver.ui().scenes.removeHidden();
    driver.ui().scenes.gotoScene(scene);
    driver.advance(300);
  }
  // Picks jornada n in the picker on show.
  bool pick(int n) {
    auto* wheel = dynamic_cast<ui::PickerWheel*>(driver.find("JornadaPickerWheel"));
    if (!wheel) return false;
    wheel->setIndex(n);
    return driver.tapText("OK");
  }
  std::string selectedLabel() {
    auto* node = driver.stage().root().findByName("selectedJornada");
    return node ? static_cast<ui::Text*>(node)->text() : "";
  }
  app::AppState& state() { return app->state(); }
  // The coupon of a direct bet on the sample's jornada 20 under another
  // number (a played jornada: the coupon asks for its live results).
  void openCouponOn(const std::string& number) {
    state().jornada = *app::JornadaDocument::parse(renumbered("mg20.json", number)).value;
    state().choosen = "SM";
    state().AddJorEdit = "no";
    goTo("quini");
  }

  int port = 0;
};

// The case of a table that goes with the test's answer.
template <class Case, std::size_t N>
const Case& forAnswer(const Case (&cases)[N], Answer answer) {
  for (const Case& c : cases)
    if (c.answer == answer) return c;
  return cases[0];
}

TEST_P(MissingDocument, StartUpWithoutAStoredJornada) {
  struct Case {
    Answer answer;
    bool staleCopy;
    const char* alert;  // nullptr: the menu opens with the cached copy
  };
  const Case cases[] = {
      // A refusal with a copy cached goes on with the copy, as any failed request does.
      {Answer::NotStored, true, nullptr},
      {Answer::ServerError, true, nullptr},
      {Answer::Dropped, false, kNoJornada},
  };
  const Case& c = forAnswer(cases, GetParam());
  serve(/*withCurrent=*/false);
  if (c.staleCopy) cache("current.json", renumbered("mg20.json", "20"));
  startApp();
  ASSERT_TRUE(driver.waitUntil([&] { return driver.alertOpen() || driver.currentScene() == "menu"; }));
  if (c.alert) {
    EXPECT_EQ(alertText(), c.alert);
    EXPECT_FALSE(state().jornada);
    EXPECT_EQ(cached("current.json"), c.staleCopy);
    closeAlert();
    EXPECT_TRUE(driver.device().exitRequested());
  } else {
    EXPECT_EQ(driver.currentScene(), "menu");
    ASSERT_TRUE(state().jornada);
    EXPECT_EQ(state().jornada->jornada(), "20");
  }
}

TEST_P(MissingDocument, MenuPickOfAJornada) {
  struct Case {
    Answer answer;
    int picked;
    bool cachedCopy;
    const char* alert;
    const char* label;
  };
  const Case cases[] = {
      // The stale copy of the jornada the server lacks is not selected.
      {Answer::NotStored, 30, true, "Jornada no disponible", "Jornada seleccionada: 21"},
      {Answer::ServerError, 20, true, nullptr, "Jornada seleccionada: 20"},
      {Answer::Dropped, 20, false, kNoJornada, "Jornada seleccionada: 21"},
  };
  const Case& c = forAnswer(cases, GetParam());
  serve();
  cacheCurrentJornada();
  const std::string file = "mg" + std::to_string(c.picked) + ".json";
  if (c.cachedCopy) cache(file, renumbered("mg20.json", std::to_string(c.picked)));
  startOnMenu();
  ASSERT_FALSE(driver.alertOpen()) << alertText();
  ASSERT_TRUE(driver.tapText("Seleccionar jornada"));
  driver.advance(400);
  ASSERT_TRUE(pick(c.picked));
  settleDownloads();
  EXPECT_EQ(alertText(), c.alert ? c.alert : "");
  EXPECT_EQ(selectedLabel(), c.label);
  EXPECT_EQ(cached(file), c.cachedCopy);
}

TEST_P(MissingDocument, MenuCurrentJornada) {
  struct Case {
    Answer answer;
    bool staleCopy;
    const char* alert;
  };
  const Case cases[] = {
      {Answer::NotStored, true, nullptr},
      {Answer::ServerError, true, nullptr},
      {Answer::Dropped, false, kNoJornada},
  };
  const Case& c = forAnswer(cases, GetParam());
  serve(/*withCurrent=*/false);
  cache("mg21.json", sampleFile("mg21.json"));
  if (c.staleCopy) cache("current.json", renumbered("mg20.json", "20"));
  laterRun();
  startApp();
  ASSERT_TRUE(driver.waitUntil([&] { return driver.currentScene() == "menu" && http->inFlight() == 0; }));
  EXPECT_EQ(alertText(), c.alert ? c.alert : "");
  // A refused answer goes on with the cached copy as a failed download does.
  EXPECT_EQ(static_cast<bool>(state().current), c.alert == nullptr);
  EXPECT_EQ(cached("current.json"), c.staleCopy);
}

TEST_P(MissingDocument, BetTypeSelectionPickOfAJornadaNotCached) {
  struct Case {
    Answer answer;
    int picked;
    const char* alert;
  };
  const Case cases[] = {
      {Answer::NotStored, 30, "Jornada no disponible"},
      {Answer::ServerError, 19, kNoJornada},
      {Answer::Dropped, 19, kNoJornada},
  };
  const Case& c = forAnswer(cases, GetParam());
  serve();
  cacheCurrentJornada();
  cache("red.json", sampleFile("red.json"));
  startOnMenu();
  goTo("selquin");
  ASSERT_FALSE(driver.alertOpen()) << alertText();
  ASSERT_TRUE(driver.tap("sjor1.png"));
  driver.advance(400);
  ASSERT_TRUE(pick(c.picked));
  driver.advance(1000);
  settleDownloads();
  EXPECT_EQ(alertText(), c.alert);
  ASSERT_TRUE(state().jornada);
  EXPECT_EQ(state().jornada->jornada(), "21");
}

TEST_P(MissingDocument, CouponResultsRefresh) {
  struct Case {
    Answer answer;
    const char* number;
    bool cachedLive;
    const char* alert;
  };
  const Case cases[] = {
      {Answer::NotStored, "30", true, kResultsUnavailable},
      {Answer::ServerError, "20", true, nullptr},
      {Answer::Dropped, "20", false, kNoResults},
  };
  const Case& c = forAnswer(cases, GetParam());
  const std::string liveFile = std::string("live") + c.number + ".json";
  serve();
  cacheCurrentJornada();
  if (c.cachedLive) cache(liveFile, sampleFile("live20.json"));
  startOnMenu();
  openCouponOn(c.number);
  ASSERT_FALSE(driver.alertOpen()) << alertText();
  ASSERT_TRUE(driver.tapImage("rf.png"));
  settleDownloads();
  EXPECT_EQ(alertText(), c.alert ? c.alert : "");
  EXPECT_NE(driver.findImage("rf.png"), nullptr);
  EXPECT_EQ(cached(liveFile), c.cachedLive);
}

TEST_P(MissingDocument, CouponReRequestOfAnIncompleteList) {
  serve();
  cacheCurrentJornada();
  // Fourteen records: the coupon asks for the document again.
  std::string partidos;
  for (int k = 1; k <= 14; ++k) partidos += std::to_string(k) + ";A;B;1;Fin;;1-0;1|";
  cache("live30.json", nlohmann::json{{"update", {{"partidos", partidos}}}}.dump());
  startOnMenu();
  openCouponOn("30");
  settleDownloads();
  if (GetParam() == Answer::NotStored) {
    EXPECT_EQ(alertText(),
              "Información no disponible.\nSeleccione de nuevo la jornada\nen el menu 'Seleccionar Jornada'");
    driver.advance(300);
    EXPECT_EQ(driver.currentScene(), "menu");
  } else {
    EXPECT_EQ(alertText(), "");
    EXPECT_EQ(driver.currentScene(), "quini");
  }
}

TEST_P(MissingDocument, LiveResultsRefresh) {
  struct Case {
    Answer answer;
    bool cachedLive;
    const char* alert;
  };
  const Case cases[] = {
      {Answer::NotStored, true, kResultsUnavailable},
      {Answer::ServerError, true, nullptr},
      {Answer::Dropped, false, kNoResults},
  };
  const Case& c = forAnswer(cases, GetParam());
  serve(true, /*withLive=*/false);
  cacheCurrentJornada();
  if (c.cachedLive) cache("live.json", sampleFile("live.json"));
  startOnMenu();
  goTo("live");
  ASSERT_TRUE(driver.tapImage("rf.png"));
  settleDownloads();
  EXPECT_EQ(alertText(), c.alert ? c.alert : "");
  EXPECT_EQ(cached("live.json"), c.cachedLive);
  // A refusal brings nothing on screen; a failed download with a copy at
  // hand shows that copy, with its time and the word that it is not new.
  const bool copyShown = c.answer == Answer::ServerError;
  EXPECT_EQ(driver.findText("Navalrío - Castromar") != nullptr, copyShown);
  EXPECT_EQ(driver.findText("Sin conexión") != nullptr, c.answer != Answer::NotStored);
}

std::string paramName(const ::testing::TestParamInfo<Answer>& info) {
  switch (info.param) {
    case Answer::NotStored: return "NotStored";
    case Answer::ServerError: return "ServerError";
    case Answer::Dropped: return "Dropped";
  }
  return "";
}

INSTANTIATE_TEST_SUITE_P(Answers, MissingDocument,
                         ::testing::Values(Answer::NotStored, Answer::ServerError, Answer::Dropped), paramName);

// The column export copies only documents: any answer of 400 or more is an
// error, as is a dropped connection.
using ColumnExportFailure = MissingDocument;

TEST_P(ColumnExportFailure, TellsTheUserAndLeavesNoFile) {
  serve();
  cacheCurrentJornada();
  startOnMenu();
  driver.device().setSimulator(true);
  state().choosen = "SM-0,75€";
  state().nombre = "Mia";
  for (int row = 1; row <= 14; ++row) state().winner->row(row) = "1**";
  state().winner->row(15) = "0***";
  state().winner->row(16) = "*1**";
  goTo("quini");
  ASSERT_TRUE(driver.tapImage("ch1.png"));
  ASSERT_TRUE(driver.pressAlertButton("Si"));
  driver.advance(0);
  settleDownloads();
  EXPECT_EQ(alertText(), "Error generando archivo, inténtelo más tarde");
  EXPECT_FALSE(cached("Marcagoles21.txt"));
}

INSTANTIATE_TEST_SUITE_P(Answers, ColumnExportFailure, ::testing::Values(Answer::ServerError, Answer::Dropped),
                         paramName);

}  // namespace
}  // namespace mg::test
