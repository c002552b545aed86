// The checker passes a document exactly when the app's readers take it as
// meant: each case asks the reader itself what it makes of a small document,
// and the checker must agree.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "common/prizes/PrizeCategory.h"
#include "common/Text.h"
#include "documents/JornadaDocument.h"
#include "documents/LiveDocument.h"
#include "documents/MatchList.h"
#include "documents/MatchRecord.h"
#include "documents/check/DocumentChecker.h"
#include "documents/tabs/AnalysisTab.h"
#include "documents/tabs/InfoList.h"
#include "documents/tabs/PreviousJornadaTab.h"
#include "documents/tabs/StandingsTab.h"

namespace mg::season {
namespace {

std::string repeat(int count, const std::function<std::string(int)>& entry) {
  std::string out;
  for (int k = 1; k <= count; ++k) out += entry(k) + "|";
  return out;
}

const std::string kAnalisis = repeat(15, [](int k) { return std::to_string(k) + ";A" + std::to_string(k) + ";B;;50;30;20;;1;1X;X;2"; });

// A jornada document of the fields given, over the three every reader needs.
std::string jornada(const nlohmann::json& fields) {
  nlohmann::json q = {{"jornada", "7"}, {"fecha", "14/01/2024"}, {"analisis", kAnalisis}};
  for (const auto& [key, value] : fields.items()) {
    if (value.is_null()) q.erase(key);
    else q[key] = value;
  }
  return nlohmann::json{{"quiniela", q}}.dump();
}

app::JornadaDocument read(const std::string& text) { return *app::JornadaDocument::parse(text); }

// Every ranking names a coupon row once the tab has cut its field 1.
bool rankingsNameRows(const app::JornadaDocument& d) {
  for (const std::string& e : app::infoEntries(d.fieldOr("los5mas"))) {
    const std::string n = mg::all_trim(app::los5masNumber(app::fieldAt(app::entryFields(e), 1)));
    if (n.empty() || n.find_first_not_of("0123456789") != std::string::npos || std::stoi(n) < 1 || std::stoi(n) > 15)
      return false;
  }
  return true;
}

// Every letter the sequence view draws is a result letter with its result.
bool lettersAreResults(const app::JornadaDocument& d) {
  for (const std::string& e : app::infoEntries(d.fieldOr("secuencia")))
    for (const auto& l : app::sequenceLetters(app::StandingsView::Secuencias, e))
      if ((l.letter != 'G' && l.letter != 'E' && l.letter != 'P') || l.result.empty()) return false;
  return true;
}

// The previous-jornada tab and the scrutinizer read signs and the pleno's goals.
bool previousResultsRead(const app::JornadaDocument& d) {
  for (int k = 1; k <= 15; ++k) {
    const app::UltimaRow row = app::ultimaRow(d.fieldOr("ultima"), k);
    if (row.blank) continue;
    if (k < 15 ? (row.result != "1" && row.result != "X" && row.result != "2") : !prizes::plenoOfScore(row.result))
      return false;
  }
  return true;
}

struct JornadaCase {
  const char* label;
  std::string text;
  // What the reader makes of it: true when it reads every part as meant.
  std::function<bool(const app::JornadaDocument&)> readAsMeant;
};

TEST(CheckerAgreesWithReaders, JornadaDocuments) {
  const std::string horarioPadded = repeat(15, [](int k) { return std::to_string(k) + ";A-B; ;-;-;-;-;21:00;-;-"; });
  const std::string secuencia = "Club A;G;J1 A 1-0 B;E;J2 B 1-1 A|";
  const std::string ultima = repeat(15, [](int k) { return std::to_string(k) + ";A;B;" + (k < 15 ? "1" : "2-M"); });
  const std::string ultimaEs = repeat(8, [](int k) { return "Acertantes de " + std::to_string(k) + ";3"; });
  const std::string los5mas = repeat(15, [](int k) { return std::to_string(k % 14 + 1) + "-55%;A;B"; });
  const JornadaCase cases[] = {
      // Read as meant.
      {"any status but closed is open", jornada({{"status", "pending"}}),
       [](const auto& d) { return !d.isClosed(); }},
      {"no status at all", jornada({{"status", nullptr}}), [](const auto& d) { return !d.isClosed(); }},
      {"an entry not there yet in ultimaEs", jornada({{"ultimaEs", "No disponible|"}}),
       [](const auto& d) { return app::ultimaEsRow(d.fieldOr("ultimaEs"), 1).blank; }},
      {"ultima not there yet", jornada({{"ultima", "No disponible"}}),
       [](const auto& d) { return app::ultimaRow(d.fieldOr("ultima"), 1).blank; }},
      {"results of the previous jornada", jornada({{"ultima", ultima}}), previousResultsRead},
      {"the eight figures of ultimaEs", jornada({{"ultimaEs", ultimaEs}}),
       [](const auto& d) { return !app::ultimaEsRow(d.fieldOr("ultimaEs"), 8).blank; }},
      {"days padded with \"-\"", jornada({{"horario", horarioPadded}}),
       [](const auto& d) { return app::tableCells(d.fieldOr("horario"), app::kHorarioFields)[0][7] == "21:00"; }},
      {"no horario: the tab's empty state", jornada({{"horario", nullptr}}),
       [](const auto& d) { return app::hasNoEntries(d.fieldOr("horario")); }},
      {"no next jornada yet", jornada({{"proxima", "No disponible todavía"}}),
       [](const auto& d) { return !app::hasNextJornada(d.fieldOr("proxima")); }},
      {"forecast records of the seven fields the coupon reads",
       jornada({{"analisis", repeat(15, [](int k) { return std::to_string(k) + ";A;B;;50;30;20"; })}}),
       [](const auto& d) { return app::matchRecords(d.fieldOr("analisis"))[14].field(7) == "20"; }},
      {"rankings that name their rows", jornada({{"los5mas", los5mas}}), rankingsNameRows},
      {"a ranking that names match 15",
       jornada({{"los5mas", repeat(15, [](int k) { return std::to_string(k) + "-60%;Capital;Ribera"; })}}),
       rankingsNameRows},
      {"a sequence of letters and results", jornada({{"secuencia", secuencia}}), lettersAreResults},
      // Misread or refused.
      {"forecast without its final bar", jornada({{"analisis", kAnalisis.substr(0, kAnalisis.size() - 1)}}),
       [](const auto& d) { return app::listEntries(d.fieldOr("analisis")).size() == 15; }},
      {"forecast records too short for the coupon",
       jornada({{"analisis", repeat(15, [](int k) { return std::to_string(k) + ";A;B;;50;30"; })}}),
       [](const auto& d) { return app::matchRecords(d.fieldOr("analisis"))[0].fieldCount() >= 7; }},
      {"a horario entry of eleven fields", jornada({{"horario", ";" + horarioPadded}}),
       [](const auto& d) { return app::tableCells(d.fieldOr("horario"), app::kHorarioFields)[0][7] == "21:00"; }},
      {"a ranking that names a row past the coupon",
       jornada({{"los5mas", repeat(15, [](int k) { return std::to_string(k + 1) + "-60%;A;B"; })}}), rankingsNameRows},
      {"a ranking whose number the tab cuts wrong",
       jornada({{"los5mas", repeat(15, [](int) { return std::string("6-5%;A;B"); })}}), rankingsNameRows},
      {"a one-byte result drawn as a letter", jornada({{"secuencia", "Club A;G;-;E;J2 B 1-1 A|"}}), lettersAreResults},
      {"a previous result that is no sign",
       jornada({{"ultima", repeat(15, [](int k) { return std::to_string(k) + ";A;B;" + (k < 15 ? "1X" : "2-1"); })}}),
       previousResultsRead},
      {"nine figures where the tab shows eight",
       jornada({{"ultimaEs", ultimaEs + "Recaudación;1 €|"}}),
       [](const auto& d) { return app::infoEntries(d.fieldOr("ultimaEs")).size() <= app::kUltimaEsRows; }},
      {"home and away rows short of a club", jornada({{"general1L", repeat(39, [](int k) { return std::to_string(k) + ";A;3"; })}}),
       [](const auto& d) {
         return static_cast<int>(app::infoEntries(d.fieldOr("general1L")).size()) ==
                2 * app::localAwayRows(app::StandingsView::LPrimera);
       }},
      {"the jornada as a JSON number", jornada({{"jornada", 7}}),
       [](const auto& d) { return d.jornada().has_value(); }},
      {"a list field that is not text", jornada({{"horario", 3}}),
       [](const auto& d) { return d.field("horario").has_value(); }},
  };
  for (const JornadaCase& c : cases) {
    SCOPED_TRACE(c.label);
    const auto problems = checkJornadaDocumentText(c.text);
    const bool meant = c.readAsMeant(read(c.text));
    EXPECT_EQ(problems.empty(), meant) << (problems.empty() ? "passed" : problems.front());
  }
}

std::string live(const std::string& partidos, const char* fecha = nullptr) {
  nlohmann::json u = {{"partidos", partidos}};
  if (fecha) u["fecha"] = fecha;
  return nlohmann::json{{"update", u}}.dump();
}

struct LiveCase {
  const char* label;
  std::string text;
  std::function<bool(const app::LiveDocument&)> readAsMeant;
};

TEST(CheckerAgreesWithReaders, JornadaLiveDocuments) {
  const std::string finished = repeat(15, [](int k) { return std::to_string(k) + ";A;B;;Fin;(1-0);2-1;1"; });
  const std::string waiting = repeat(15, [](int k) { return std::to_string(k) + ";A;B"; });
  const LiveCase cases[] = {
      {"finished records", live(finished, "15/12/2025 23:00"),
       [](const auto& d) { return app::matchRecords(d.partidos())[14].isFinishedForScrutiny(); }},
      {"no update time: it is optional", live(finished), [](const auto& d) { return !d.fecha(); }},
      {"before the first kick-off", live(waiting), [](const auto& d) { return app::needsForecastFallback(d.partidos()); }},
      {"live data on all but the first record", live("1;A;B|" + finished.substr(finished.find('|') + 1)),
       [](const auto& d) { return !app::needsForecastFallback(d.partidos()); }},
      {"\"Fin\" inside a word: the coupon and the scrutinizer disagree",
       live(repeat(15, [](int k) { return std::to_string(k) + ";A;B;;Final;;2-1;1"; })),
       [](const auto& d) {
         const app::MatchRecord r = app::matchRecords(d.partidos())[0];
         return r.isFinishedForCoupon() == r.isFinishedForScrutiny();
       }},
      {"a pleno score in digits", live(finished.substr(0, finished.rfind("15;")) + "15;A;B;;Fin;;3-1;1|"),
       [](const auto& d) { return app::match15Score(app::matchRecords(d.partidos())[14].field(7)).has_value(); }},
      {"a pleno score the coupon cannot draw",
       live(finished.substr(0, finished.rfind("15;")) + "15;A;B;;Fin;;M-1;1|"),
       [](const auto& d) { return app::match15Score(app::matchRecords(d.partidos())[14].field(7)).has_value(); }},
      {"a pleno score that reads as no goals",
       live(finished.substr(0, finished.rfind("15;")) + "15;A;B;;Fin;;dos-uno;1|"),
       [](const auto& d) { return app::match15Score(app::matchRecords(d.partidos())[14].field(7)).has_value(); }},
      {"fourteen records", live(repeat(14, [](int k) { return std::to_string(k) + ";A;B"; })),
       [](const auto& d) { return app::listEntries(d.partidos()).size() == 15; }},
  };
  for (const LiveCase& c : cases) {
    SCOPED_TRACE(c.label);
    const auto problems = checkJornadaLiveText(c.text);
    EXPECT_EQ(problems.empty(), c.readAsMeant(*app::LiveDocument::parse(c.text)))
        << (problems.empty() ? "passed" : problems.front());
  }
}

TEST(CheckerAgreesWithReaders, TodaysLiveDocuments) {
  const LiveCase cases[] = {
      {"a finished match with its last goal", live("A - B|Fin|Primera|1 - 0|ULGOLMinuto 25, gol de A (1-0)@"),
       [](const auto& d) { return app::todayMatches(d.partidos())[0].lastGoal.has_value(); }},
      {"no final \"@\"", live("A - B|21:00|Primera|-"),
       [](const auto& d) { return app::todayMatches(d.partidos()).size() == 1; }},
      {"no match today", live(""), [](const auto& d) { return app::todayMatches(d.partidos()).empty(); }},
      {"a fifth field that is no last goal", live("A - B|Fin|Primera|1 - 0|de cabeza@"),
       [](const auto& d) { return app::todayMatches(d.partidos())[0].lastGoal.has_value(); }},
      {"a club whose name finishes the match", live("Finisterre - B|21:00|Primera|-@"),
       [](const auto& d) {
         return app::todayMatches(d.partidos())[0].state == app::TodayMatch::State::NotStarted;
       }},
      {"no score", live("A - B|21:00|Primera@"),
       [](const auto& d) { return mg::split(app::todayMatches(d.partidos())[0].entry, '|').size() >= 4; }},
  };
  for (const LiveCase& c : cases) {
    SCOPED_TRACE(c.label);
    const auto problems = checkTodayLiveText(c.text);
    EXPECT_EQ(problems.empty(), c.readAsMeant(*app::LiveDocument::parse(c.text)))
        << (problems.empty() ? "passed" : problems.front());
  }
}

}  // namespace
}  // namespace mg::season
