// The one rule for what a document is called, seen through every reading of
// a name: the stored name (server store and answers), the file (the builder's
// folder and the import), the folder check and the app's cache files.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/data/CacheFiles.h"
#include "documents/DocumentName.h"
#include "documents/check/CheckText.h"

namespace mg {
namespace {

using season::check::documentNamed;
using season::check::FolderFile;

// A jornada number reaches a name only as 1 to 90 without spaces, signs or
// leading zeros; every reader takes and refuses the same numbers.
TEST(DocumentNameRule, EveryReaderTakesTheSameJornadaNumbers) {
  struct NumberCase {
    const char* number;
    bool taken;
  };
  const std::vector<NumberCase> cases = {
      {"1", true},    {"7", true},    {"15", true},  {"90", true},  {"0", false},   {"91", false},
      {"07", false},  {"", false},    {" 7", false}, {"7 ", false}, {"+7", false},  {"-1", false},
      {"7a", false},  {"../x", false}, {"7.json", false}, {"100", false}, {"live", false}, {"٧", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.number + "\"");
    const std::string n = c.number;
    const auto jornada = numberedDocument(DocumentKind::Jornada, n);
    const auto live = numberedDocument(DocumentKind::JornadaLive, n);
    ASSERT_EQ(jornada.has_value(), c.taken);
    ASSERT_EQ(live.has_value(), c.taken);
    EXPECT_EQ(parseDocumentName("mg" + n).has_value(), c.taken);
    EXPECT_EQ(parseDocumentFile("mg" + n + ".json").has_value(), c.taken);
    EXPECT_EQ(app::jornadaFile(n).has_value(), c.taken);
    EXPECT_EQ(app::liveFile(n).has_value(), c.taken);
    EXPECT_EQ(app::columnFile(n).has_value(), c.taken);
    EXPECT_EQ(documentNamed("mg" + n + ".json").kind, c.taken ? FolderFile::Jornada : FolderFile::Other);
    // "live" + a refused number can still be another name ("live" itself).
    if (n.empty()) continue;
    EXPECT_EQ(parseDocumentName("live" + n).has_value(), c.taken);
    EXPECT_EQ(documentNamed("live" + n + ".json").kind, c.taken ? FolderFile::JornadaLive : FolderFile::Other);
    if (!c.taken) continue;
    EXPECT_EQ(jornada->text, "mg" + n);
    EXPECT_EQ(live->text, "live" + n);
    EXPECT_EQ(app::jornadaFile(n), documentFile(*jornada));
    EXPECT_EQ(app::liveFile(n), documentFile(*live));
    EXPECT_EQ(documentNamed(documentFile(*jornada)).jornada, std::stoi(n));
  }
}

// Each text as a stored name and as a file of a folder.
TEST(DocumentNameRule, NamesAndFilesTakenAndRefused) {
  struct NameCase {
    const char* text;
    std::optional<DocumentKind> asName;  // parseDocumentName(text)
    std::optional<DocumentKind> asFile;  // parseDocumentFile(text)
    FolderFile inFolder;                 // what the builder's folder check makes of the file
  };
  const std::vector<NameCase> cases = {
      {"mg7", DocumentKind::Jornada, std::nullopt, FolderFile::Other},
      {"live7", DocumentKind::JornadaLive, std::nullopt, FolderFile::Other},
      {"live", DocumentKind::TodayLive, std::nullopt, FolderFile::Other},
      {"red", DocumentKind::BetTypes, std::nullopt, FolderFile::Other},
      {"mg7.json", std::nullopt, DocumentKind::Jornada, FolderFile::Jornada},
      {"live7.json", std::nullopt, DocumentKind::JornadaLive, FolderFile::JornadaLive},
      {"live.json", std::nullopt, DocumentKind::TodayLive, FolderFile::TodayLive},
      // The bet-type table is stored and served, but no builder writes it.
      {"red.json", std::nullopt, DocumentKind::BetTypes, FolderFile::Other},
      {"current.json", std::nullopt, std::nullopt, FolderFile::Current},
      {"current.txt", std::nullopt, std::nullopt, FolderFile::CurrentNumber},
      {"current", std::nullopt, std::nullopt, FolderFile::Other},
      {"MG7", std::nullopt, std::nullopt, FolderFile::Other},
      {"mg7.JSON", std::nullopt, std::nullopt, FolderFile::Other},
      {"mg7.json ", std::nullopt, std::nullopt, FolderFile::Other},
      {"mg7.json.json", std::nullopt, std::nullopt, FolderFile::Other},
      {"mg7.txt", std::nullopt, std::nullopt, FolderFile::Other},
      {"livelive.json", std::nullopt, std::nullopt, FolderFile::Other},
      {"Marcagoles7.txt", std::nullopt, std::nullopt, FolderFile::Other},
      {".json", std::nullopt, std::nullopt, FolderFile::Other},
      {"", std::nullopt, std::nullopt, FolderFile::Other},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    const auto name = parseDocumentName(c.text);
    const auto file = parseDocumentFile(c.text);
    ASSERT_EQ(name.has_value(), c.asName.has_value());
    ASSERT_EQ(file.has_value(), c.asFile.has_value());
    EXPECT_EQ(documentNamed(c.text).kind, c.inFolder);
    if (name) {
      EXPECT_EQ(name->kind, *c.asName);
      EXPECT_EQ(name->text, c.text);
      EXPECT_EQ(parseDocumentFile(documentFile(*name))->text, c.text);
    }
    if (file) {
      EXPECT_EQ(file->kind, *c.asFile);
      EXPECT_EQ(documentFile(*file), c.text);
    }
  }
  // The app's cache keeps the unnumbered documents under the same files.
  EXPECT_EQ(documentFile(todayLiveDocument()), app::kTodayLiveFile);
  EXPECT_EQ(documentFile(betTypesDocument()), app::kBetTypeTableFile);
  EXPECT_FALSE(numberedDocument(DocumentKind::TodayLive, "7"));
  EXPECT_FALSE(numberedDocument(DocumentKind::BetTypes, "7"));
}

}  // namespace
}  // namespace mg
