// The admin commands and the command line: what they store, what they refuse,
// and that a refused import leaves the store exactly as it was.
#include <gtest/gtest.h>

#include <sstream>

#include "server/admin/AdminCommands.h"
#include "server/admin/Cli.h"
#include "server/store/DocumentStore.h"
#include "tests/server/ServerTestSupport.h"

namespace mg::server {
namespace {

using testing::betTypesBody;
using testing::jornadaBody;
using testing::liveBody;
using testing::TempDir;
using testing::todayBody;

struct CliRun {
  int code;
  std::string out;
  std::string err;
};

CliRun cli(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int code = runCli(args, out, err);
  return {code, out.str(), err.str()};
}

class AdminCommands : public ::testing::Test {
protected:
  void SetUp() override {
    db = dir.file("store.db");
    docs.write("mg7.json", jornadaBody("7", "closed"));
    docs.write("mg8.json", jornadaBody("8"));
    docs.write("live7.json", liveBody("seven"));
    docs.write("live.json", todayBody("today"));
    docs.write("red.json", betTypesBody("Sencilla"));
    docs.write("current.txt", "8\n");  // not a document: left alone
  }

  Snapshot snapshot() {
    DocumentStore store(db, StoreMode::OpenExisting);
    auto snap = store.readSnapshot();
    EXPECT_TRUE(snap) << store.error();
    return snap ? *snap : Snapshot{};
  }

  TempDir dir;
  TempDir docs;
  std::string db;
};

TEST_F(AdminCommands, ImportStoresEveryDocumentOfTheFolder) {
  const CliRun run = cli({"import", "--db", db, docs.path().string()});
  ASSERT_EQ(run.code, kExitOk) << run.err;
  EXPECT_NE(run.out.find("imported 5 documents"), std::string::npos);
  const Snapshot snap = snapshot();
  EXPECT_EQ(snap.documents.size(), 5u);
  EXPECT_EQ(*snap.documents.at("mg8"), jornadaBody("8"));
  EXPECT_EQ(*snap.documents.at("red"), betTypesBody("Sencilla"));
}

TEST_F(AdminCommands, ImportRefusingOneBadFileLeavesTheStoreUnchanged) {
  ASSERT_EQ(cli({"import", "--db", db, docs.path().string()}).code, kExitOk);
  ASSERT_EQ(cli({"set-current", "--db", db, "8"}).code, kExitOk);
  const Snapshot before = snapshot();

  struct BadFile {
    const char* label;
    const char* file;
    std::string content;
    const char* message;
  };
  const std::vector<BadFile> bad = {
      {"not JSON", "mg9.json", "<html>error</html>", "not JSON"},
      {"jornada of another number", "mg9.json", jornadaBody("10"), "mg9"},
      {"live of 14 records", "live9.json", R"({"update":{"partidos":"1;A;B|"}})", "partidos: not 15 records"},
      {"name with a leading zero", "mg09.json", jornadaBody("9"), "not a document name"},
      {"name out of range", "live91.json", liveBody("x"), "not a document name"},
      {"bet-type table broken", "red.json", R"({"reducidas":"x"})", "\"reducidas\""},
  };
  for (const auto& b : bad) {
    SCOPED_TRACE(b.label);
    TempDir folder;
    folder.write("mg8.json", jornadaBody("8", "closed"));  // a good change that must not land
    folder.write(b.file, b.content);
    const CliRun run = cli({"import", "--db", db, folder.path().string()});
    EXPECT_EQ(run.code, kExitFailed);
    EXPECT_NE(run.err.find(b.file), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(b.message), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("nothing imported"), std::string::npos);

    const Snapshot after = snapshot();
    EXPECT_EQ(after.revision, before.revision);
    ASSERT_EQ(after.documents.size(), before.documents.size());
    for (const auto& [name, body] : before.documents) EXPECT_EQ(*after.documents.at(name), *body);
    EXPECT_EQ(after.current, "8");
  }
}

// A jornada whose rankings name match 15, as the app's analysis tab shows them.
TEST_F(AdminCommands, ImportTakesARankingThatNamesMatch15) {
  std::string los5mas;
  for (int k = 1; k <= 14; ++k) los5mas += std::to_string(k) + "-55%;Girona;Valencia|";
  los5mas += "15-60%;Capital;Ribera|";
  std::string body = jornadaBody("9");
  body.insert(body.rfind("}}"), R"(,"los5mas":")" + los5mas + "\"");
  TempDir folder;
  folder.write("mg9.json", body);
  const CliRun run = cli({"import", "--db", db, folder.path().string()});
  ASSERT_EQ(run.code, kExitOk) << run.err;
  EXPECT_EQ(*snapshot().documents.at("mg9"), body);
}

TEST_F(AdminCommands, ImportOfAFolderWithoutDocumentsFails) {
  TempDir empty;
  empty.write("notes.txt", "x");
  const CliRun run = cli({"import", "--db", db, empty.path().string()});
  EXPECT_EQ(run.code, kExitFailed);
  EXPECT_NE(run.err.find("no documents"), std::string::npos);
  EXPECT_EQ(cli({"import", "--db", db, dir.file("missing")}).code, kExitFailed);
}

TEST_F(AdminCommands, SetCurrentPutAndMaintenanceChangeTheStore) {
  ASSERT_EQ(cli({"import", "--db", db, docs.path().string()}).code, kExitOk);
  EXPECT_EQ(cli({"set-current", "--db", db, "7"}).code, kExitOk);
  EXPECT_EQ(snapshot().current, "7");

  docs.write("new.json", liveBody("changed"));
  EXPECT_EQ(cli({"put", "--db", db, "live7", docs.file("new.json")}).code, kExitOk);
  EXPECT_EQ(*snapshot().documents.at("live7"), liveBody("changed"));

  EXPECT_EQ(cli({"maintenance", "--db", db, "on"}).code, kExitOk);
  EXPECT_TRUE(snapshot().maintenance);
  EXPECT_EQ(cli({"maintenance", "--db", db, "off"}).code, kExitOk);
  EXPECT_FALSE(snapshot().maintenance);
}

TEST_F(AdminCommands, RefusalsNameTheProblemAndChangeNothing) {
  ASSERT_EQ(cli({"import", "--db", db, docs.path().string()}).code, kExitOk);
  const std::int64_t revision = snapshot().revision;
  docs.write("wrong.json", jornadaBody("9"));
  // A sound document but for its size: the cap holds before anything else.
  std::string big = jornadaBody("9");
  big.insert(big.size() - 2, R"(,"relleno":")" + std::string(4u << 20, 'r') + "\"");
  docs.write("big.json", big);
  struct Refusal {
    std::vector<std::string> args;
    int code;
    const char* message;
  };
  const std::vector<Refusal> refusals = {
      {{"set-current", "--db", db, "91"}, kExitUsage, "1 to 90"},
      {{"set-current", "--db", db, "07"}, kExitUsage, "1 to 90"},
      {{"set-current", "--db", db, "9"}, kExitFailed, "no document mg9"},
      {{"put", "--db", db, "mg09", docs.file("mg7.json")}, kExitUsage, "not a document name"},
      {{"put", "--db", db, "mg8", docs.file("mg7.json")}, kExitFailed, "mg8"},
      {{"put", "--db", db, "mg9", docs.file("absent.json")}, kExitFailed, "cannot read"},
      {{"put", "--db", db, "red", docs.file("wrong.json")}, kExitFailed, "reducidas"},
      {{"maintenance", "--db", db, "yes"}, kExitUsage, "on or off"},
      {{"put", "--db", db, "mg9", docs.file("big.json")}, kExitFailed, "larger than 4194304 bytes"},
  };
  for (const auto& r : refusals) {
    SCOPED_TRACE(r.args[0] + " " + r.args.back());
    const CliRun run = cli(r.args);
    EXPECT_EQ(run.code, r.code);
    EXPECT_NE(run.err.find(r.message), std::string::npos) << run.err;
  }
  EXPECT_EQ(snapshot().revision, revision);
}

TEST_F(AdminCommands, ListShowsSettingsAndDocumentsInReadingOrder) {
  ASSERT_EQ(cli({"import", "--db", db, docs.path().string()}).code, kExitOk);
  ASSERT_EQ(cli({"set-current", "--db", db, "8"}).code, kExitOk);
  const CliRun run = cli({"list", "--db", db});
  ASSERT_EQ(run.code, kExitOk) << run.err;
  EXPECT_NE(run.out.find("current: 8"), std::string::npos);
  EXPECT_NE(run.out.find("maintenance: off"), std::string::npos);
  const auto at = [&](const char* name) { return run.out.find(std::string("  ") + name + "\t"); };
  EXPECT_LT(at("mg7"), at("mg8"));
  EXPECT_LT(at("mg8"), at("live7"));
  EXPECT_LT(at("live7"), at("live"));
  EXPECT_LT(at("live"), at("red"));
  EXPECT_NE(at("red"), std::string::npos);
}

TEST(Cli, BadUseExitsWithUsage) {
  TempDir dir;
  const std::string db = dir.file("s.db");
  const std::vector<std::pair<std::vector<std::string>, const char*>> cases = {
      {{}, "no command"},
      {{"frobnicate", "--db", db}, "unknown command"},
      {{"list"}, "needs --db"},
      {{"list", "--db"}, "needs a value"},
      {{"list", "--db", db, "--color", "red"}, "unknown option"},
      {{"import", "--db", db}, "one folder"},
      {{"put", "--db", db, "mg7"}, "a document name and a file"},
      {{"serve", "--db", db, "--port", "70000"}, "--port"},
      {{"serve", "--db", db, "--port", "12x"}, "--port"},
      {{"serve", "--db", db, "--threads", "0"}, "--threads"},
      {{"serve", "--db", db, "--max-memory", "15"}, "--max-memory"},
      {{"serve", "--db", db, "--max-memory", "512M"}, "--max-memory"},
      {{"serve", "--db", db, "--compression-threads", "0"}, "--compression-threads"},
      {{"serve", "--db", db, "--cache-seconds", "-1"}, "--cache-seconds"},
      {{"serve", "--db", db, "--file-cache", "x"}, "--file-cache"},
      {{"list", "--db", db, "--max-memory", "64"}, "belong to serve"},
      {{"list", "--db", db, "--port", "1"}, "belong to serve"},
      {{"import", "--db", db, "--log", dir.file("r.log"), dir.path().string()}, "belong to serve"},
  };
  for (const auto& [args, message] : cases) {
    SCOPED_TRACE(message);
    const CliRun run = cli(args);
    EXPECT_EQ(run.code, kExitUsage);
    EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("usage: marcagoles-server"), std::string::npos);
  }
  EXPECT_FALSE(std::filesystem::exists(db)) << "bad use touches no file";
}

TEST(Cli, ServeAndListRefuseAMissingDatabase) {
  TempDir dir;
  const CliRun serve = cli({"serve", "--db", dir.file("none.db"), "--port", "0"});
  EXPECT_EQ(serve.code, kExitFailed);
  EXPECT_NE(serve.err.find("no database"), std::string::npos) << serve.err;
  EXPECT_EQ(cli({"list", "--db", dir.file("none.db")}).code, kExitFailed);
  EXPECT_FALSE(std::filesystem::exists(dir.file("none.db")));
}

}  // namespace
}  // namespace mg::server
