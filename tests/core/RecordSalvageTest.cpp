// bat.json read leniently: whatever one piece of it holds, every saved entry
// that decodes is kept, what cannot be used is kept verbatim, and the record
// written afterwards reads back whole.
#include "app/core/RecordSalvage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/Settings.h"
#include "common/JsonNesting.h"
#include "common/Limits.h"

namespace mg::app {
namespace {

using nlohmann::json;

std::string entry(const std::string& nombre) {
  return json{{"nombre", nombre}, {"jornada", "7"}, {"fecha", "d"}, {"choosen", "SM"},
              {"pronostico", toJson(Prediction::cleared())}}
      .dump();
}

// An array nested depth levels deep.
std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// An object nested depth levels deep.
std::string nestedObject(int depth) {
  std::string text;
  for (int i = 1; i < depth; ++i) text += R"({"a":)";
  text += "{}";
  return text + std::string(depth - 1, '}');
}

// A saved entry that itself nests depth levels (its unknown key holds the rest).
std::string deepEntry(const std::string& nombre, int depth) {
  std::string e = entry(nombre);
  e.pop_back();
  return e + R"(,"notas":)" + nested(depth - 1) + "}";
}

std::vector<std::string> usableNames(const GameSettings& record) {
  std::vector<std::string> names;
  if (record.saves)
    for (const auto& e : *record.saves) names.push_back(e.nombre);
  return names;
}

struct DamageCase {
  const char* label;
  std::string text;
  std::vector<std::string> usable;        // the entries that stay openable
  std::vector<std::string> keptVerbatim;  // the set-aside pieces of saves, in order
  bool cookies;
};

std::vector<DamageCase> damageCases() {
  const std::string a = entry("A"), b = entry("B");
  const std::string latin1Jornada = R"({"quiniela":{"jornada":"7","fecha":"S)" "\xe1" R"(bado"}})";
  const std::string surrogate = R"({"nombre":"\ud800","pronostico":[]})";
  const std::string cut = R"({"nombre":"C","pronost)";
  const std::string deep = deepEntry("Honda", 64);
  const std::string deepJornada = R"({"quiniela":{"jornada":"7","x":)" + nested(62) + "}}";
  return {
      {"a Latin-1 byte in the jornada", R"({"cookies":true,"saves":[)" + a + "," + b + R"(],"jornada":)" +
                                            latin1Jornada + "}",
       {"A", "B"}, {}, true},
      {"a lone surrogate in one entry", R"({"cookies":true,"saves":[)" + a + "," + surrogate + "," + b + "]}",
       {"A", "B"}, {surrogate}, true},
      {"a number out of range beside the saves", R"({"cookies":true,"x":1e400,"saves":[)" + a + "]}", {"A"}, {},
       true},
      {"cut short in the third entry", R"({"cookies":true,"saves":[)" + a + "," + b + "," + cut, {"A", "B"}, {cut},
       true},
      {"an earlier release's 64-deep jornada and entry",
       R"({"cookies":true,"jornada":)" + deepJornada + R"(,"saves":[)" + a + "," + deep + "," + b + "]}",
       {"A", "B"}, {deep}, true},
      {"a key that is not UTF-8, and text after the record",
       R"({"cookies":true,"k)" "\xff" R"(":1,"saves":[)" + a + "]} tail", {"A"}, {}, true},
      {"a missing comma between entries", R"({"saves":[)" + a + " " + b + "]}", {}, {a + " " + b}, false},
  };
}

TEST(RecordSalvage, EverySavedEntryThatDecodesIsKept) {
  for (const auto& c : damageCases()) {
    SCOPED_TRACE(c.label);
    auto read = readRecordText(c.text);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->damaged);
    EXPECT_EQ(usableNames(read->record), c.usable);
    EXPECT_EQ(read->record.cookies, c.cookies);
    std::vector<std::string> kept;
    for (const auto& k : read->record.keptSaves) kept.push_back(setAsideText(k).value_or("<not set aside>"));
    EXPECT_EQ(kept, c.keptVerbatim);
  }
}

// The recovered record is written in a form that reads back undamaged and the
// same, every set-aside piece still holding its bytes exactly, so the next
// start has nothing to recover and nothing more to say.
TEST(RecordSalvage, TheRecoveredRecordReadsBackWholeAndStaysAsItIs) {
  for (const auto& c : damageCases()) {
    SCOPED_TRACE(c.label);
    auto read = readRecordText(c.text);
    ASSERT_TRUE(read);
    const auto written = recordText(read->record);
    ASSERT_TRUE(written);
    EXPECT_TRUE(jsonNestingWithin(*written, kRecordMaxNesting));
    auto again = readRecordText(*written);
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->damaged);
    EXPECT_EQ(usableNames(again->record), c.usable);
    EXPECT_EQ(again->record.keptSaves, read->record.keptSaves);
    EXPECT_EQ(recordText(again->record), written);
  }
}

// Keys a later version adds to a saved entry stay with it through a recovery
// and the writes after it.
TEST(RecordSalvage, ARecoveredEntryKeepsTheKeysThisReleaseDoesNotKnow) {
  json withFilters = json::parse(entry("Filtrada"));
  withFilters["filtros"] = {{"triples", {3, 5}}, {"signos", "1X"}};
  const std::string text = R"({"cookies":true,"x":1e400,"saves":[)" + withFilters.dump() + "]}";
  auto read = readRecordText(text);
  ASSERT_TRUE(read);
  EXPECT_TRUE(read->damaged);
  ASSERT_EQ(usableNames(read->record), std::vector<std::string>{"Filtrada"});
  auto again = readRecordText(*recordText(read->record));
  ASSERT_TRUE(again);
  ASSERT_EQ(again->record.saves->size(), 1u);
  EXPECT_EQ(toJson(again->record.saves->at(0)), withFilters);
}

TEST(RecordSalvage, WhatBelongsToNoKeyIsKeptUnderAFreeKeyInOrder) {
  const std::string text = R"({"setAside":1,"k)" "\xff" R"(":2,"saves":[],"x" 3} after)";
  auto salvage = salvageRecordText(text);
  ASSERT_TRUE(salvage);
  EXPECT_EQ(salvage->value.at("setAside"), 1);
  EXPECT_EQ(setAsideText(salvage->value.at("setAside-2")), std::string(R"("k)" "\xff" R"(":2)"));
  EXPECT_EQ(setAsideText(salvage->value.at("setAside-3")), std::string(R"("x" 3)"));
  EXPECT_EQ(setAsideText(salvage->value.at("setAside-4")), std::string("after"));
}

TEST(RecordSalvage, ARecordAsThisReleaseWritesItIsReadAsAWhole) {
  const json record = {{"cookies", true}, {"saves", json::array({json::parse(entry("A"))})},
                       {"winner", toJson(Prediction::cleared())}, {"otra", {{"a", {1, 2.5, nullptr}}}},
                       {"SelectedFile", "ñandú €"}};
  for (const std::string& text : {record.dump(), record.dump(2), "\xEF\xBB\xBF" + record.dump(), std::string("{}")}) {
    auto salvage = salvageRecordText(text);
    ASSERT_TRUE(salvage) << text;
    EXPECT_FALSE(salvage->damaged) << text;
    EXPECT_EQ(salvage->value, json::parse(text, nullptr, false, true)) << text;
  }
}

TEST(RecordSalvage, ATextWithNothingToSalvageGivesNothing) {
  const struct {
    const char* label;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"a list", "[1,2,3]"},
      {"a text", "\"text\""},
      {"not JSON", "{not json"},
      {"cut short in the only entry", R"({"saves":[{"nombre":"Mia")"},
      {"larger than a record may be", R"({"x":")" + std::string(kRecordMaxBytes, 'x') + R"("})"},
  };
  for (const auto& c : cases) EXPECT_FALSE(salvageRecordText(c.text)) << c.label;
}

TEST(RecordSalvage, SetAsideFormsHoldAnyBytes) {
  for (const std::string& bytes : {std::string("1e400"), std::string("\"\\ud800\""), std::string("S\xe1" "bado"),
                                   std::string("\0\xff\x80", 3), std::string()}) {
    const json form = setAsideForm(bytes);
    EXPECT_EQ(setAsideText(json::parse(form.dump())), bytes);
  }
  EXPECT_FALSE(setAsideText(json{{"setAside", 1}}));
  EXPECT_FALSE(setAsideText(json{{"setAside", "x"}, {"other", 1}}));
  EXPECT_FALSE(setAsideText(json("setAside")));
}

// A "saves" that is not a list goes into the list one level lower; nested to
// the limit it would make the record deeper than a read takes, and the next
// start would lose the coupon saved beside it.
TEST(RecordSalvage, ASavesThatIsNotAListNeverMakesTheRecordDeeper) {
  for (int depth : {1, kRecordMaxNesting - 2, kRecordMaxNesting - 1}) {
    SCOPED_TRACE(depth);
    const std::string text = R"({"cookies":true,"saves":)" + nestedObject(depth) + "}";
    auto read = readRecordText(text);
    ASSERT_TRUE(read);
    read->record.saves->insert(read->record.saves->begin(), *savedQuinielaFromJson(json::parse(entry("Nueva"))));
    const auto written = recordText(read->record);
    ASSERT_TRUE(written);
    auto again = readRecordText(*written);
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->damaged);
    EXPECT_EQ(usableNames(again->record), std::vector<std::string>{"Nueva"});
    ASSERT_EQ(again->record.keptSaves.size(), 1u);
    const auto& kept = again->record.keptSaves.front();
    EXPECT_EQ(setAsideText(kept).value_or(kept.dump()), nestedObject(depth));
  }
}

TEST(RecordSalvage, ARecordTooLargeToReadBackIsNeverWritten) {
  GameSettings record;
  record.otherKeys["x"] = std::string(kRecordMaxBytes, 'x');
  EXPECT_FALSE(recordText(record));
  record.otherKeys["x"] = std::string(1000, 'x');
  EXPECT_TRUE(recordText(record));
}

}  // namespace
}  // namespace mg::app
