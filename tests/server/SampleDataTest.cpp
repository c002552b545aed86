// The bundled sample documents: they import, and every field holds the format
// that the app's readers expect.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "common/Text.h"
#include "server/admin/AdminCommands.h"
#include "server/store/DocumentStore.h"
#include "tests/server/ServerTestSupport.h"

namespace mg::server {
namespace {

using nlohmann::json;

std::filesystem::path sampleDir() {
  const char* root = std::getenv("MG_SOURCE_DIR");
  return std::filesystem::path(root ? root : ".") / "sample";
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

int currentJornada() { return std::stoi(all_trim(readFile(sampleDir() / "current.txt"))); }

// The entries of a "|"-terminated list (the empty piece after the last "|" dropped).
std::vector<std::string> entries(const std::string& list) {
  auto pieces = split(list, '|');
  EXPECT_TRUE(pieces.back().empty()) << "list must end with \"|\": " << list.substr(0, 80);
  pieces.pop_back();
  return pieces;
}

json quiniela(int jornada) {
  return json::parse(readFile(sampleDir() / ("mg" + std::to_string(jornada) + ".json")))["quiniela"];
}

std::vector<int> jornadas() {
  std::vector<int> out;
  for (int j = 1; j <= 90; ++j)
    if (std::filesystem::exists(sampleDir() / ("mg" + std::to_string(j) + ".json"))) out.push_back(j);
  return out;
}

TEST(SampleData, ImportsWholeWithFourConsecutiveJornadasAroundTheCurrentOne) {
  testing::TempDir dir;
  std::ostringstream out, err;
  ASSERT_EQ(importFolder(dir.file("s.db"), sampleDir().string(), out, err), kExitOk) << err.str();
  const int k = currentJornada();
  for (int j = k - 2; j <= k + 1; ++j) {
    SCOPED_TRACE(j);
    EXPECT_TRUE(std::filesystem::exists(sampleDir() / ("mg" + std::to_string(j) + ".json")));
    EXPECT_TRUE(std::filesystem::exists(sampleDir() / ("live" + std::to_string(j) + ".json")));
  }
  EXPECT_TRUE(std::filesystem::exists(sampleDir() / "live.json"));
  EXPECT_TRUE(std::filesystem::exists(sampleDir() / "red.json"));
  std::ostringstream setOut, setErr;
  EXPECT_EQ(setCurrent(dir.file("s.db"), std::to_string(k), setOut, setErr), kExitOk);
}

TEST(SampleData, CurrentJornadaIsOpenAndEarlierOnesAreClosed) {
  const int k = currentJornada();
  for (int j : jornadas()) {
    SCOPED_TRACE(j);
    const json q = quiniela(j);
    EXPECT_EQ(q["jornada"], std::to_string(j));
    if (j < k) EXPECT_EQ(q["status"], "closed");
    else EXPECT_NE(q["status"], "closed");
  }
  EXPECT_GT(quiniela(k)["bote"].get<std::string>().size(), 3u) << "the menu shows the jackpot";
}

TEST(SampleData, EveryListFieldHasItsEntriesAndFields) {
  struct Shape {
    const char* field;
    std::size_t entries;  // 0: any number
    std::size_t fields;   // at least, per entry
    char separator;
  };
  const std::vector<Shape> shapes = {
      {"numjor", 15, 1, ';'},     {"analisis", 15, 12, ';'},  {"comentarios", 15, 2, ':'},
      {"horario", 15, 10, ';'},   {"ultimas5", 15, 12, ';'},  {"los5mas", 15, 3, ';'},
      {"los5cond", 9, 3, ';'},    {"general1", 20, 10, ';'},  {"general2", 22, 10, ';'},
      {"general1L", 40, 3, ';'},  {"general2L", 44, 3, ';'},  {"secuencia", 20, 1, ';'},
      {"secuencia2", 22, 1, ';'}, {"general4U", 20, 3, ';'},
  };
  for (int j : jornadas()) {
    const json q = quiniela(j);
    for (const auto& s : shapes) {
      SCOPED_TRACE(std::to_string(j) + " " + s.field);
      ASSERT_TRUE(q.contains(s.field));
      const auto list = entries(q[s.field].get<std::string>());
      EXPECT_EQ(list.size(), s.entries);
      for (const auto& entry : list) EXPECT_GE(split(entry, s.separator).size(), s.fields) << entry;
    }
    for (const char* field : {"fecha", "status", "bote", "ultima", "ultimaEs", "proxima"})
      EXPECT_TRUE(q.contains(field)) << field;
  }
}

TEST(SampleData, InnerFormatsOfTheInformationFields) {
  for (int j : jornadas()) {
    SCOPED_TRACE(j);
    const json q = quiniela(j);
    const int played = std::min(j, currentJornada()) - 1;
    // The analysis tab cuts field 1 to one byte when it is five bytes long,
    // else to two: so five bytes exactly when the row number has one digit.
    for (const auto& e : entries(q["los5mas"].get<std::string>())) {
      const std::string first = split(e, ';')[0];
      const std::size_t digits = first.find_first_not_of("0123456789");
      EXPECT_EQ(first.size() == 5, digits == 1) << first;
    }
    for (const auto& e : entries(q["secuencia"].get<std::string>())) {
      const auto f = split(e, ';');
      EXPECT_EQ(f.size(), 1u + 2u * static_cast<std::size_t>(played));
      for (std::size_t i = 1; i < f.size(); i += 2) EXPECT_TRUE(f[i] == "G" || f[i] == "E" || f[i] == "P");
    }
    for (const auto& e : entries(q["ultimas5"].get<std::string>())) {
      // The last ten meetings, or "-" three times for clubs without any. The
      // sample's history is the season before with the same clubs, so each
      // ground has seen its match once before.
      const auto f = split(e, ';');
      if (f[3] == "-") EXPECT_TRUE(f[4] == "-" && f[5] == "-") << e;
      else EXPECT_EQ(std::stoi(f[3]) + std::stoi(f[4]) + std::stoi(f[5]), 1) << e;
    }
    const std::string proxima = q["proxima"];
    if (proxima.find("No disponible") == std::string::npos) {
      const auto pieces = entries(proxima);
      EXPECT_NE(pieces[0].find("JORNADA"), std::string::npos);
      EXPECT_LE(pieces.size(), 17u);
    }
  }
}

TEST(SampleData, ResultsAgreeBetweenLiveDocumentsAndTheNextJornada) {
  const int k = currentJornada();
  for (int j : jornadas()) {
    SCOPED_TRACE(j);
    const json live = json::parse(readFile(sampleDir() / ("live" + std::to_string(j) + ".json")));
    const auto records = entries(live["update"]["partidos"].get<std::string>());
    ASSERT_EQ(records.size(), 15u);
    const auto forecast = entries(quiniela(j)["analisis"].get<std::string>());
    for (std::size_t r = 0; r < 15; ++r) {
      const auto f = split(records[r], ';');
      EXPECT_EQ(f[1], split(forecast[r], ';')[1]) << "live rows follow the coupon";
      if (j >= k) {
        EXPECT_LT(f.size(), 4u) << "not played yet: the coupon falls back on the forecast";
        continue;
      }
      ASSERT_EQ(f.size(), 8u);
      EXPECT_TRUE(f[4] == "Fin" || f[5] == "Fin") << records[r];
      const auto score = split(f[6], '-');
      const int h = std::stoi(score[0]), a = std::stoi(score[1]);
      EXPECT_EQ(f[7], h > a ? "1" : h == a ? "X" : "2");
      if (std::find(jornadas().begin(), jornadas().end(), j + 1) == jornadas().end()) continue;
      const auto result = split(entries(quiniela(j + 1)["ultima"].get<std::string>())[r], ';');
      if (r < 14) EXPECT_EQ(result[3], f[7]);
      else EXPECT_EQ(result[3], std::to_string(h) + "-" + std::to_string(a));
    }
  }
}

TEST(SampleData, TodayDocumentHasTheEveningsFinishedMatches) {
  const json live = json::parse(readFile(sampleDir() / "live.json"));
  const auto matches = split(live["update"]["partidos"].get<std::string>(), '@');
  int finished = 0, playing = 0, coming = 0;
  for (const auto& m : matches) {
    if (m.size() <= 3) continue;
    ASSERT_GE(split(m, '|').size(), 4u) << m;
    if (m.find("Fin") != std::string::npos) ++finished;
    else if (m.find('\'') != std::string::npos) ++playing;
    else ++coming;
  }
  EXPECT_GT(finished, 0);
  EXPECT_EQ(playing, 0);
  EXPECT_EQ(coming, 0);
}

TEST(SampleData, BetTypePricesAreColumnsTimesTheColumnPrice) {
  const json red = json::parse(readFile(sampleDir() / "red.json"));
  const auto rows = split(red["reducidas"]["reducidas"].get<std::string>(), '|');
  int headings = 0, reduced = 0, conditioned = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row);
    const auto f = split(row, ';');
    if (f[0] == "cab") {
      ++headings;
      continue;
    }
    ASSERT_GE(f.size(), 4u);
    reduced += f[3].starts_with("R-");
    conditioned += f[3].starts_with("C-");
    const std::size_t dash = f[1].rfind(" - ");
    ASSERT_NE(dash, std::string::npos);
    const long columns = std::stol(f[1].substr(dash + 3));
    std::string price = f[2].substr(0, f[2].find("€"));
    std::replace(price.begin(), price.end(), ',', '.');
    EXPECT_DOUBLE_EQ(std::stod(price), columns * 0.75);
  }
  EXPECT_GE(headings, 3);
  EXPECT_GT(reduced, 0);
  EXPECT_GT(conditioned, 0);
}

}  // namespace
}  // namespace mg::server
