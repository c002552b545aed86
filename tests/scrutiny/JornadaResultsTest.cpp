// Where a jornada's results come from and how they are read: the cached live
// document of the current jornada, or `ultima` of the next jornada's document.
#include <gtest/gtest.h>

#include <string>

#include "app/scrutiny/model/JornadaResults.h"
#include "platform/headless/TempFolders.h"
#include "tests/scrutiny/ScrutinyDocuments.h"

namespace mg::app {
namespace {

using namespace mg::app::testing;

const std::string kSigns = "1X21X21X21X21X";

std::string slots(const ScrutinyResults& r) {
  std::string text;
  for (const auto& slot : r.rows) text += slot + ",";
  return text;
}

std::string expectedSlots(const std::string& fourteen) {
  std::string text;
  for (char c : fourteen) text += std::string(1, c) + ",";
  return text + "*,*,";
}

TEST(ResultsFromLive, FinishedRowsGiveFieldEightOthersStar) {
  const auto r = resultsFromLive(liveList(kSigns, 3));
  ASSERT_TRUE(r);
  EXPECT_EQ(slots(*r), expectedSlots("1X2***********"));
}

TEST(ResultsFromLive, AllFinished) {
  const auto r = resultsFromLive(liveList(kSigns, 15));
  ASSERT_TRUE(r);
  EXPECT_EQ(slots(*r), expectedSlots(kSigns));
}

struct LiveCase {
  const char* label;
  std::string record;  // used as record 1, the others in play
  std::string slot1;
};

const LiveCase kLiveCases[] = {
    {"Fin as field 6", "1;A;B;;2T;Fin;0-2;2", "2"},
    {"Fin as field 5", "1;A;B;;Fin;x;1-1;X", "X"},
    {"Fin inside a longer field is not finished", "1;A;B;;Final;Finalizado;1-1;X", "*"},
    {"Fin as field 1 is no inner field", "Fin;A;B;;2T;x;1-1;X", "*"},
    {"record without live data yet", "1;A", "*"},
    {"padded sign loses its spaces", "1;A;B;;Fin;Fin;1-0; 1 ", "1"},
    {"finished without a sign has no result", "1;A;B;;Fin;Fin;1-0;", "*"},
    {"finished record lacking field 8", "1;A;B;;Fin;Fin;1-0", "*"},
};

TEST(ResultsFromLive, Records) {
  for (const auto& c : kLiveCases) {
    std::string list = c.record + "|" + liveList(kSigns, 0).substr(liveList(kSigns, 0).find('|') + 1);
    const auto r = resultsFromLive(list);
    ASSERT_TRUE(r) << c.label;
    EXPECT_EQ(r->row(1), c.slot1) << c.label;
    EXPECT_EQ(r->row(2), "*") << c.label;
  }
}

TEST(ResultsFromLive, FewerThanFourteenRecordsGiveNothing) {
  EXPECT_FALSE(resultsFromLive(""));
  EXPECT_FALSE(resultsFromLive(liveList(kSigns, 15, 12)));
  // Thirteen records and the empty piece after them.
  EXPECT_FALSE(resultsFromLive(liveList(kSigns, 15, 13)));
  EXPECT_TRUE(resultsFromLive(liveList(kSigns, 15, 14)));
  // Fourteen records without the final "|" are all there.
  const std::string fourteen = liveList(kSigns, 15, 14);
  EXPECT_TRUE(resultsFromLive(fourteen.substr(0, fourteen.size() - 1)));
  // A middle record without data is a record.
  const std::string withEmpty = "|" + liveList(kSigns, 15, 14).substr(liveList(kSigns, 15, 14).find('|') + 1);
  const auto r = resultsFromLive(withEmpty);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->row(1), "*");
  EXPECT_EQ(r->row(2), "X");
}

TEST(ResultsFromPrevious, FieldFourOfFourteenRecords) {
  const auto r = resultsFromPrevious(ultimaList(kSigns));
  ASSERT_TRUE(r);
  EXPECT_EQ(slots(*r), expectedSlots(kSigns));
}

TEST(ResultsFromPrevious, UnusableListsGiveNothing) {
  EXPECT_FALSE(resultsFromPrevious(""));
  EXPECT_FALSE(resultsFromPrevious("No disponible"));
  EXPECT_FALSE(resultsFromPrevious(ultimaList(kSigns, 13)));
  EXPECT_FALSE(resultsFromPrevious(ultimaList(kSigns, 13) + "|"));
  const std::string fourteen = ultimaList(kSigns, 14);
  EXPECT_TRUE(resultsFromPrevious(fourteen.substr(0, fourteen.size() - 1)));
  // A record too short to hold a result.
  std::string list = ultimaList(kSigns);
  list.replace(0, list.find('|'), "1;Casa1;Fuera1");
  EXPECT_FALSE(resultsFromPrevious(list));
}

TEST(ResultsFromPrevious, PaddedAndEmptyResults) {
  std::string list = ultimaList(kSigns);
  list.replace(0, list.find('|'), "1;Casa1;Fuera1; X ");
  auto r = resultsFromPrevious(list);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->row(1), "X");
  list.replace(0, list.find('|'), "1;Casa1;Fuera1;");
  r = resultsFromPrevious(list);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->row(1), "*");
}

TEST(ResultsSourceFor, CurrentJornadaReadsItsLiveDocument) {
  const auto s = resultsSource("20", std::string("20"));
  ASSERT_TRUE(s);
  EXPECT_EQ(s->kind, ResultsSource::Kind::Live);
  EXPECT_EQ(s->file, "live20.json");
}

TEST(ResultsSourceFor, OtherJornadaReadsTheNextDocument) {
  for (const auto& current : {std::optional<std::string>("21"), std::optional<std::string>()}) {
    const auto s = resultsSource("20", current);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->kind, ResultsSource::Kind::NextJornada);
    EXPECT_EQ(s->file, "mg21.json");
  }
  EXPECT_EQ(resultsSource("9", std::string("20"))->file, "mg10.json");
}

TEST(ResultsSourceFor, NumbersThatNameNoFile) {
  EXPECT_FALSE(resultsSource("90", std::string("20")));  // there is no jornada 91
  EXPECT_TRUE(resultsSource("90", std::string("90")));
  for (const char* bad : {"", "0", "91", "07", " 7", "../x", "7a"}) EXPECT_FALSE(resultsSource(bad, std::string(bad))) << bad;
}

class LoadResults : public ::testing::Test {
 protected:
  LoadResults() : files(folders.paths()) {}
  void cache(const std::string& name, const std::string& body) {
    ASSERT_TRUE(files.write(platform::Folder::Documents, name, body));
  }

  platform::TempFolders folders;
  platform::Files files;
};

TEST_F(LoadResults, CurrentDocumentFromItsLiveDocument) {
  cache("live20.json", liveJson(liveList(kSigns, 3)));
  cache("mg21.json", jornadaBody("21", "", ultimaList("22222222222222")));
  const auto r = loadJornadaResults(files, "20", std::string("20"));
  ASSERT_TRUE(r);
  EXPECT_EQ(slots(*r), expectedSlots("1X2***********"));
}

TEST_F(LoadResults, PastDocumentFromTheNextDocument) {
  cache("live20.json", liveJson(liveList("22222222222222", 15)));
  cache("mg21.json", jornadaBody("21", "", ultimaList(kSigns)));
  const auto r = loadJornadaResults(files, "20", std::string("25"));
  ASSERT_TRUE(r);
  EXPECT_EQ(slots(*r), expectedSlots(kSigns));
}

struct UnavailableCase {
  const char* label;
  const char* file;
  std::string body;
  const char* current;
};

const UnavailableCase kUnavailable[] = {
    {"next document never downloaded", nullptr, "", "25"},
    {"live document never downloaded", nullptr, "", "20"},
    {"next document not JSON", "mg21.json", "<html>mantenimiento</html>", "25"},
    {"next document not a jornada document", "mg21.json", R"({"update": {}})", "25"},
    {"next document without ultima", "mg21.json", jornadaBody("21"), "25"},
    {"ultima not a text", "mg21.json", R"({"quiniela": {"jornada": "21", "ultima": 5}})", "25"},
    {"ultima of thirteen records", "mg21.json", jornadaBody("21", "", ultimaList(kSigns, 13)), "25"},
    {"live document not JSON", "live20.json", "{", "20"},
    {"live document without update", "live20.json", R"({"quiniela": {}})", "20"},
    {"live document without partidos", "live20.json", R"({"update": {"fecha": "x"}})", "20"},
    {"live list of ten records", "live20.json", liveJson(liveList(kSigns, 15, 10)), "20"},
};

TEST_F(LoadResults, UnusableDocumentsGiveNothing) {
  for (const auto& c : kUnavailable) {
    platform::TempFolders own;
    platform::Files ownFiles(own.paths());
    if (c.file) {
      ASSERT_TRUE(ownFiles.write(platform::Folder::Documents, c.file, c.body)) << c.label;
    }
    EXPECT_FALSE(loadJornadaResults(ownFiles, "20", std::string(c.current))) << c.label;
  }
}

TEST_F(LoadResults, CurrentNumberFromTheStateOrTheCachedCurrentDocument) {
  AppState app;
  EXPECT_FALSE(currentJornadaNumber(app, files));
  cache("current.json", jornadaBody("30"));
  EXPECT_EQ(currentJornadaNumber(app, files), std::optional<std::string>("30"));
  app.current = *JornadaDocument::fromJson(jornadaJson("31"));
  EXPECT_EQ(currentJornadaNumber(app, files), std::optional<std::string>("31"));
  cache("current.json", "not json");
  app.current.reset();
  EXPECT_FALSE(currentJornadaNumber(app, files));
}

TEST(ResultsTexts, ChosenJornada) {
  auto r = noResults();
  r.row(1) = "1";
  r.row(2) = "X";
  r.row(14) = "2";
  EXPECT_EQ(resultsText("20", r),
            "J: 20\n\n1. 1\n2. X\n3. *\n4. *\n5. *\n6. *\n7. *\n8. *\n9. *\n10. *\n11. *\n12. *\n13. *\n14. 2\n");
}

TEST(ResultsTexts, FourteenStarsAtFirst) {
  EXPECT_EQ(initialResultsText(), "*\n*\n*\n*\n*\n*\n*\n*\n*\n*\n*\n*\n*\n*\n");
}

TEST(NoResults, SixteenStars) {
  const auto r = noResults();
  for (const auto& slot : r.rows) EXPECT_EQ(slot, "*");
}

}  // namespace
}  // namespace mg::app
