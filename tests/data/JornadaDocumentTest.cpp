#include "documents/JornadaDocument.h"

#include <gtest/gtest.h>

#include "common/Limits.h"

#include "documents/JsonText.h"

namespace mg::app {
namespace {

TEST(JornadaDocument, ReadsTextFieldsOfQuiniela) {
  auto doc = JornadaDocument::parse(
      R"({"quiniela":{"jornada":"7","fecha":"12/10/2025","status":"closed","bote":"1.000.000"},"x":1})");
  ASSERT_TRUE(doc) << doc.error;
  EXPECT_EQ(doc->jornada(), "7");
  EXPECT_EQ(doc->fecha(), "12/10/2025");
  EXPECT_TRUE(doc->isClosed());
  EXPECT_EQ(doc->field("bote"), "1.000.000");
  EXPECT_EQ(doc->field("numjor"), std::nullopt);
  // The whole document is kept, unknown keys included, for the settings record.
  EXPECT_EQ(doc->json().at("x"), 1);
}

TEST(JornadaDocument, StatusOtherThanClosedIsOpen) {
  for (const char* text : {R"({"quiniela":{"status":"open"}})", R"({"quiniela":{}})",
                           R"({"quiniela":{"status":"Closed"}})", R"({"quiniela":{"status":1}})"}) {
    auto doc = JornadaDocument::parse(text);
    ASSERT_TRUE(doc) << text;
    EXPECT_FALSE(doc->isClosed()) << text;
  }
}

TEST(JornadaDocument, NumericJornadaIsNeverTakenForText) {
  auto numeric = JornadaDocument::parse(R"({"quiniela":{"jornada":7}})");
  auto text = JornadaDocument::parse(R"({"quiniela":{"jornada":"7"}})");
  ASSERT_TRUE(numeric);
  ASSERT_TRUE(text);
  EXPECT_EQ(numeric->jornada(), std::nullopt);
  EXPECT_FALSE(sameJornada(*numeric, *text));
  EXPECT_FALSE(sameJornada(*numeric, *numeric));
  EXPECT_TRUE(sameJornada(*text, *text));
}

TEST(JornadaDocument, UndecodableTextGivesAnErrorNeverAThrow) {
  const char* cases[] = {
      "",
      "Aplicación en mantenimiento",
      "<html>503</html>",
      "{\"quiniela\":",
      "[]",
      "7",
      "null",
      R"({"quiniela":"7"})",
      R"({"quiniela":[]})",
      R"({"update":{}})",
      "\xff\xfe{}",
  };
  for (const char* text : cases) {
    Decoded<JornadaDocument> doc;
    EXPECT_NO_THROW(doc = JornadaDocument::parse(text)) << text;
    EXPECT_FALSE(doc) << text;
    EXPECT_FALSE(doc.error.empty()) << text;
  }
}

TEST(JornadaDocument, DeeplyNestedTextDoesNotCrash) {
  std::string text(100000, '[');
  EXPECT_FALSE(JornadaDocument::parse(text));
  text = std::string(50000, '[') + std::string(50000, ']');
  EXPECT_FALSE(JornadaDocument::parse(text));
}

std::string nested(int depth, const std::string& inner = "1") {
  return std::string(static_cast<std::size_t>(depth), '[') + inner +
         std::string(static_cast<std::size_t>(depth), ']');
}

std::string documentWith(const std::string& value) {
  return R"({"quiniela":{"jornada":"7","x":)" + value + "}}";
}

// A document nested thousands deep inside "quiniela" is an object of the right
// shape, but copying it into the settings record or writing bat.json recurses
// once per level; it must be refused when read, before anything holds it.
TEST(JornadaDocument, DocumentsNestedBeyondTheLimitAreRefused) {
  struct Case {
    const char* label;
    std::string text;
    bool decodes;
  } cases[] = {
      {"deep inside quiniela", documentWith(nested(20000)), false},
      {"one level past the limit", documentWith(nested(kDocumentMaxNesting - 1)), false},
      {"at the limit", documentWith(nested(kDocumentMaxNesting - 2)), true},
      // Stored one level down in bat.json, it would pass the record's limit.
      {"at the settings record's limit", documentWith(nested(kRecordMaxNesting - 2)), false},
      {"larger than a document may be",
       documentWith("\"" + std::string(kDocumentMaxBytes, 'a') + "\""), false},
      {"brackets inside a text do not count",
       documentWith("\"" + std::string(200, '[') + "\""), true},
      {"an escaped quote does not end the text",
       documentWith(R"("a\")" + std::string(200, '{') + "\""), true},
      {"an escaped backslash does end it",
       documentWith(R"(["a\\", )" + nested(100) + "]"), false},
  };
  for (const auto& c : cases) {
    Decoded<JornadaDocument> doc;
    EXPECT_NO_THROW(doc = JornadaDocument::parse(c.text)) << c.label;
    EXPECT_EQ(static_cast<bool>(doc), c.decodes) << c.label;
    if (doc) {
      // What selecting it does: a copy, and the text of bat.json.
      const JornadaDocument copy = *doc;
      EXPECT_FALSE(dumpJson(copy.json()).empty()) << c.label;
    }
  }
}

// A value that was decoded with the record's wider limit (the jornada held
// in bat.json) is held to the document's limit too.
TEST(JornadaDocument, DecodedValuesNestedBeyondTheLimitAreRefused) {
  for (int depth : {kDocumentMaxNesting - 2, kDocumentMaxNesting - 1, kRecordMaxNesting - 2}) {
    auto value = parseJson(documentWith(nested(depth)));
    ASSERT_TRUE(value) << depth;
    EXPECT_EQ(static_cast<bool>(JornadaDocument::fromJson(*value)), depth + 2 <= kDocumentMaxNesting)
        << depth;
  }
}

}  // namespace
}  // namespace mg::app
