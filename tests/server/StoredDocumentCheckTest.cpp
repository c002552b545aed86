// Documents already in the store are checked again when the server reads
// them: a store written by an older server may hold a document the app would
// refuse (nested 64 deep, say), which is then answered as missing and named,
// while everything else is served as before.
#include <gtest/gtest.h>

#include <sstream>

#include "server/admin/AdminCommands.h"
#include "server/store/DocumentStore.h"
#include "server/store/SnapshotSource.h"
#include "server/store/Sqlite.h"
#include "tests/server/ServerTestSupport.h"

namespace mg::server {
namespace {

using testing::downloadTarget;

// A jornada document that an older server let in: well formed but for a
// field nested `depth` levels deep.
std::string nestedJornada(const std::string& jornada, int depth) {
  std::string body = testing::jornadaBody(jornada);
  // Two levels are the document and "quiniela"; the rest is the field.
  const std::string field = R"("viejo":)" + std::string(static_cast<std::size_t>(depth - 2), '[') +
                            std::string(static_cast<std::size_t>(depth - 2), ']') + ",";
  body.insert(body.find(R"("jornada")"), field);
  return body;
}

void storeDirectly(const std::string& db, const std::string& name, const std::string& body) {
  DocumentStore store(db, StoreMode::OpenExisting);
  ASSERT_TRUE(store.putDocuments({{name, body}})) << store.error();
}

class StoredDocuments : public testing::ServerTest {};

TEST_F(StoredDocuments, ADeepStoredDocumentIsAnsweredAsMissingAndNamed) {
  storeDirectly(db, "mg21", nestedJornada("21", 64));
  storeDirectly(db, "mg8", nestedJornada("8", 32));  // at the limit: served
  storeDirectly(db, "mg99", testing::jornadaBody("99"));  // no name the app asks for
  std::vector<std::string> told;
  source = std::make_unique<SnapshotSource>(db);
  source->onSetAside([&told](const std::string& line) { told.push_back(line); });
  ASSERT_TRUE(source->load()) << source->error();

  const auto snapshot = source->current();
  EXPECT_FALSE(snapshot->documents.contains("mg21"));
  EXPECT_FALSE(snapshot->documents.contains("mg99"));
  EXPECT_TRUE(snapshot->documents.contains("mg8"));
  EXPECT_TRUE(snapshot->documents.contains("mg7"));
  const std::vector<std::string> expected{"mg21: nested deeper than 32 levels", "mg99: not a document name"};
  EXPECT_EQ(source->setAside(), expected);
  EXPECT_EQ(told, expected);

  ServeOptions options;
  options.threads = 1;
  startServer(options);
  EXPECT_EQ(testing::rawGet(port, downloadTarget("mgc", ".")).status, 404);
  EXPECT_EQ(testing::rawGet(port, downloadTarget("mgj", "21")).status, 404);
  const auto kept = testing::rawGet(port, downloadTarget("mgj", "8"));
  EXPECT_EQ(kept.status, 200);
  EXPECT_EQ(kept.body, nestedJornada("8", 32));

  // Mended in the store: served again at the next snapshot, and named no more.
  storeDirectly(db, "mg21", testing::jornadaBody("21"));
  const auto mended = testing::rawGet(port, downloadTarget("mgj", "21"));
  EXPECT_EQ(mended.status, 200);
  EXPECT_EQ(mended.body, testing::jornadaBody("21"));
  EXPECT_EQ(source->setAside(), std::vector<std::string>{"mg99: not a document name"});
  // Each document is told of once, however often the store changes.
  storeDirectly(db, "mg7", testing::jornadaBody("7", "open"));
  EXPECT_EQ(testing::rawGet(port, downloadTarget("mgj", "7")).status, 200);
  EXPECT_EQ(told, expected);
}

TEST(Recheck, NamesTheStoredDocumentsThatFailAndSetsThemAsideWithTheirBytes) {
  testing::TempDir dir;
  const std::string db = dir.file("store.db");
  testing::fillStandardStore(db);
  std::ostringstream out, err;
  ASSERT_EQ(recheckStore(db, out, err), kExitOk) << err.str();
  EXPECT_EQ(out.str(), "all 5 documents pass\n");

  const std::string deep = nestedJornada("21", 64);
  storeDirectly(db, "mg21", deep);
  storeDirectly(db, "live8", "{\"update\":1}");
  out.str("");
  ASSERT_EQ(recheckStore(db, out, err), kExitOk) << err.str();
  EXPECT_NE(out.str().find("set aside mg21: nested deeper than 32 levels\n"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("set aside live8: "), std::string::npos) << out.str();

  DocumentStore store(db, StoreMode::OpenExisting);
  const auto snapshot = store.readSnapshot();
  ASSERT_TRUE(snapshot);
  EXPECT_FALSE(snapshot->documents.contains("mg21"));
  EXPECT_FALSE(snapshot->documents.contains("live8"));
  EXPECT_EQ(snapshot->documents.size(), 4u);  // the others stay
  EXPECT_EQ(store.setAsideNames(), (std::vector<std::string>{"live8", "mg21"}));
  // Its bytes are kept as they were.
  SqliteConnection raw(db, false);
  SqliteStatement body(raw, "SELECT body, reason FROM set_aside WHERE name = 'mg21'");
  ASSERT_TRUE(body.step());
  EXPECT_EQ(body.text(0), deep);
  EXPECT_EQ(body.text(1), "nested deeper than 32 levels");
  out.str("");
  ASSERT_EQ(recheckStore(db, out, err), kExitOk);
  EXPECT_EQ(out.str(), "all 4 documents pass\n");
}

}  // namespace
}  // namespace mg::server
