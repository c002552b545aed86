// What the store lets in: each kind of document checked for its shape.
#include <gtest/gtest.h>

#include "server/admin/DocumentCheck.h"
#include "tests/server/ServerTestSupport.h"

namespace mg::server {
namespace {

using testing::betTypesBody;
using testing::jornadaBody;
using testing::liveBody;
using testing::todayBody;

std::string records(int count, const std::string& tail) {
  std::string out;
  for (int k = 1; k <= count; ++k) out += std::to_string(k) + tail + "|";
  return out;
}

std::string jornadaWith(const std::string& extraFields, const std::string& analisis = "") {
  const std::string a = analisis.empty() ? records(15, ";A;B;1;50;30;20;=;1;1X;X;2") : analisis;
  return R"({"quiniela":{"jornada":"7","fecha":"x","analisis":")" + a + "\"" + extraFields + "}}";
}

std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

struct CheckCase {
  const char* label;
  std::string name;
  std::string body;
  std::string fault;  // empty: accepted; else a part of the message
};

TEST(DocumentCheck, AcceptsSoundDocumentsAndNamesTheFirstFault) {
  const std::vector<CheckCase> cases = {
      {"jornada document", "mg7", jornadaBody("7"), ""},
      {"jornada with every list", "mg7",
       jornadaWith(R"(,"ultima":")" + records(14, ";A;B;1") + "15;A;B;2-1|" + R"(","proxima":"No disponible todavía","general1":"1;A;3;1;1;0;0;2;0;+2|")"),
       ""},
      {"ultima not yet available", "mg7", jornadaWith(R"(,"ultima":"No disponible")"), ""},
      {"unknown keys ignored", "mg7", jornadaWith(R"(,"otra":5)"), ""},
      {"not JSON", "mg7", "Servicio en mantenimiento", "not JSON"},
      {"truncated JSON", "mg7", jornadaBody("7").substr(0, 40), "not JSON"},
      {"array, not object", "mg7", "[1,2]", "\"quiniela\""},
      {"quiniela not an object", "mg7", R"({"quiniela":"7"})", "\"quiniela\""},
      {"jornada as a JSON number", "mg7",
       R"({"quiniela":{"jornada":7,"fecha":"x","analisis":")" + records(15, ";A;B;1;5;3;2") + "\"}}",
       "jornada: not a JSON string"},
      {"jornada of another document", "mg8", jornadaBody("7"), "mg8"},
      {"missing fecha", "mg7",
       R"({"quiniela":{"jornada":"7","analisis":")" + records(15, ";A;B;1;5;3;2") + "\"}}",
       "fecha: missing"},
      {"fourteen forecast records", "mg7", jornadaWith("", records(14, ";A;B;1;5;3;2")),
       "analisis: not 15 records"},
      {"forecast without final bar", "mg7",
       jornadaWith("", records(15, ";A;B;1;5;3;2").substr(0, records(15, ";A;B;1;5;3;2").size() - 1)),
       "analisis: not 15 records"},
      {"forecast record too short", "mg7", jornadaWith("", records(15, ";A;B")), "analisis row 1"},
      {"list field as a number", "mg7", jornadaWith(R"(,"horario":3)"), "horario: not a JSON string"},
      {"list without final bar", "mg7", jornadaWith(R"(,"general1":"1;A;3;1;1;0;0;2;0;+2")"), "general1"},
      {"ultima of 14 results", "mg7", jornadaWith(R"(,"ultima":")" + records(14, ";A;B;1") + "\""),
       "ultima: 14 entries"},
      // What the app's readers would misread is refused at the door too.
      {"horario entry of eleven fields", "mg7", jornadaWith(R"(,"horario":"1;A-B; ;-;-;-;-;21:00;-;-;-|")"),
       "horario entry 1"},
      {"ranking the tab cuts to no row", "mg7", jornadaWith(R"(,"los5mas":"6-5%;A;B|")"), "los5mas"},
      // Match 15 is a coupon row: a ranking may name it, but no row past it.
      {"ranking that names match 15", "mg7",
       jornadaWith(R"(,"los5mas":")" + records(14, "-55%;A;B") + "15-60%;Capital;Ribera|\""), ""},
      {"ranking that names a row past the coupon", "mg7",
       jornadaWith(R"(,"los5mas":")" + records(14, "-55%;A;B") + "16-60%;Capital;Ribera|\""), "los5mas entry 15"},
      {"pleno of the previous jornada without goals", "mg7",
       jornadaWith(R"(,"ultima":")" + records(15, ";A;B;1") + "\""), "ultima entry 15"},
      {"any status but closed reads as open", "mg7", jornadaWith(R"(,"status":"pending")"), ""},
      {"today's match whose name finishes it", "live", R"({"update":{"partidos":"Finisterre - B|21:00|Copa|-@"}})",
       "today entry 1"},
      {"today's fifth field that is no last goal", "live",
       R"({"update":{"partidos":"A - B|Fin|Copa|1-0|de cabeza@"}})", "today entry 1"},
      {"today's last goal", "live", R"({"update":{"partidos":"A - B|Fin|Copa|1-0|ULGOLMinuto 3@"}})", ""},
      {"live document", "live7", liveBody("x"), ""},
      {"live before any data", "live7", R"({"update":{"partidos":")" + records(15, ";A;B") + "\"}}", ""},
      {"live of 14 records", "live7", R"({"update":{"partidos":")" + records(14, ";A;B") + "\"}}",
       "partidos: not 15 records"},
      {"live without update", "live7", R"({"partidos":"x"})", "\"update\""},
      {"live fecha as a number", "live7",
       R"({"update":{"partidos":")" + records(15, ";A;B") + R"(","fecha":1}})", "fecha: not a JSON string"},
      {"today's live", "live", todayBody("x"), ""},
      {"today's live empty", "live", R"({"update":{"partidos":""}})", ""},
      {"today's live without partidos", "live", R"({"update":{}})", "partidos: missing"},
      {"bet-type table", "red", betTypesBody("Sencilla"), ""},
      {"bet-type table with a final bar", "red", R"({"reducidas":{"reducidas":"cab;X|A;b;1€;SM|"}})",
       "must not end"},
      {"bet-type row too short", "red", R"({"reducidas":{"reducidas":"cab;X|A;b;1€"}})", "row 2"},
      {"bet-type heading without text", "red", R"({"reducidas":{"reducidas":"cab"}})", "row 1"},
      {"bet-type code unknown", "red", R"({"reducidas":{"reducidas":"A;b;1€;Q-1-2-3"}})", "Q-1-2-3"},
      {"reduced code with a letter", "red", R"({"reducidas":{"reducidas":"A;b;1€;R-13-x-0"}})",
       "R-13-x-0"},
      {"reduced code too short", "red", R"({"reducidas":{"reducidas":"A;b;1€;C-13-4"}})", "C-13-4"},
      {"bet-type text missing", "red", R"({"reducidas":{}})", "\"reducidas\""},
      {"bet-type table empty", "red", R"({"reducidas":{"reducidas":""}})", "empty"},
      // The app stores a jornada inside its settings record, one level down.
      {"nested to the document limit under an unknown key", "mg7",
       jornadaWith(R"(,"otra":)" + nested(30)), ""},
      {"one level past the document limit under an unknown key", "mg7",
       jornadaWith(R"(,"otra":)" + nested(31)), "nested deeper than 32"},
      {"nested 64 deep under an unknown key", "mg7", jornadaWith(R"(,"otra":)" + nested(62)),
       "nested deeper"},
      {"live nested too deep", "live", R"({"update":{"partidos":"","x":)" + nested(40) + "}}",
       "nested deeper"},
      {"larger than the document cap", "mg7",
       jornadaWith(R"(,"otra":")" + std::string(4u << 20, 'a') + "\""), "larger than 4194304 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const auto name = parseDocumentName(c.name);
    ASSERT_TRUE(name);
    const auto fault = checkDocument(*name, c.body);
    if (c.fault.empty()) {
      EXPECT_FALSE(fault) << *fault;
    } else {
      ASSERT_TRUE(fault);
      EXPECT_NE(fault->find(c.fault), std::string::npos) << *fault;
    }
  }
}

TEST(DocumentName, ReadsOnlyTheExactForms) {
  struct NameCase {
    const char* text;
    bool valid;
    DocumentKind kind;
    const char* jornada;
  };
  const std::vector<NameCase> cases = {
      {"mg7", true, DocumentKind::Jornada, "7"},     {"mg90", true, DocumentKind::Jornada, "90"},
      {"live7", true, DocumentKind::JornadaLive, "7"}, {"live", true, DocumentKind::TodayLive, ""},
      {"red", true, DocumentKind::BetTypes, ""},     {"mg0", false, {}, ""},
      {"mg91", false, {}, ""},                       {"mg07", false, {}, ""},
      {"mg", false, {}, ""},                         {"live0", false, {}, ""},
      {"MG7", false, {}, ""},                        {"red.json", false, {}, ""},
      {"mg7 ", false, {}, ""},                       {"", false, {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto name = parseDocumentName(c.text);
    ASSERT_EQ(name.has_value(), c.valid);
    if (!name) continue;
    EXPECT_EQ(name->kind, c.kind);
    EXPECT_EQ(name->jornada, c.jornada);
    EXPECT_EQ(name->text, c.text);
  }
}

TEST(DocumentName, ReadingOrderPutsJornadasByNumber) {
  std::vector<std::string> names = {"red", "live", "live10", "mg10", "live9", "mg9", "mg2"};
  std::sort(names.begin(), names.end(), namesInReadingOrder);
  EXPECT_EQ(names, (std::vector<std::string>{"mg2", "mg9", "mg10", "live9", "live10", "live", "red"}));
}

}  // namespace
}  // namespace mg::server
