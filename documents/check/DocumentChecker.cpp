#include "documents/check/DocumentChecker.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "common/prizes/PrizeCategory.h"
#include "common/Text.h"
#include "documents/JornadaDocument.h"
#include "documents/LiveDocument.h"
#include "documents/MatchList.h"
#include "documents/MatchRecord.h"
#include "documents/check/CheckText.h"
#include "documents/tabs/AnalysisTab.h"
#include "documents/tabs/InfoList.h"
#include "documents/tabs/PreviousJornadaTab.h"
#include "documents/tabs/StandingsTab.h"

namespace mg::season {

namespace {

using app::entryFields;
using app::fieldAt;
using app::infoEntries;
using check::isSign;
using check::isWholeNumber;
using check::readWhole;
using check::Problems;

constexpr int kMatchRows = 15;

// A list the tabs cut at "|". A text without any "|" is no list at all and
// the tab shows its empty state, as meant for "No disponible" or nothing;
// any other such text is an entry the tab loses. A list must end with "|",
// or its last entry is lost, and each entry have between minFields and
// maxFields fields, or its cells stand in the wrong columns. False when it
// holds no list.
bool checkList(Problems& p, const std::string& name, const std::string& text, int entries, int minFields,
               int maxFields) {
  if (app::hasNoEntries(text)) {
    if (!text.empty() && text.find(app::kNotAvailable) == std::string::npos)
      p.add(name, "no \"|\": the tab shows none of \"" + text.substr(0, 40) + "\"");
    return false;
  }
  if (text.back() != '|') p.add(name, "does not end with \"|\": its last entry is lost");
  const auto list = infoEntries(text);
  if (entries >= 0 && static_cast<int>(list.size()) != entries)
    p.add(name, std::to_string(list.size()) + " entries where the tab lays out " + std::to_string(entries));
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i] == app::kNotAvailable) continue;
    const int n = static_cast<int>(entryFields(list[i]).size());
    if (n < minFields || n > maxFields)
      p.add(name + " entry " + std::to_string(i + 1), std::to_string(n) + " fields in \"" + list[i] + "\"");
  }
  return true;
}

// Exactly the coupon's 15 records, each followed by "|": no reader of a
// match list drops or adds a row.
bool isFifteenRecords(const std::string& list) {
  return app::isCompleteMatchList(list) && list.back() == '|' && app::listEntries(list).size() == kMatchRows;
}

// A field the reader finds only when it is a JSON string.
void checkStrings(Problems& p, const app::JornadaDocument& doc) {
  static const char* kFields[] = {"jornada",   "fecha",     "status",    "bote",      "numjor",    "analisis",
                                  "comentarios", "horario", "ultimas5",  "los5mas",   "los5cond",  "general1",
                                  "general2",  "general1L", "general2L", "secuencia", "secuencia2", "general4U",
                                  "ultima",    "ultimaEs",  "proxima"};
  const auto& q = doc.json().at("quiniela");
  for (const char* f : kFields)
    if (q.contains(f) && !doc.field(f)) p.add(f, "not a JSON string");
  // The screens name files after the jornada, and every reader of the coupon
  // needs the forecast.
  for (const char* f : {"jornada", "fecha", "analisis"})
    if (!q.contains(f)) p.add(f, "missing");
}

void checkAnalisis(Problems& p, const app::JornadaDocument& doc) {
  const auto analisis = doc.field("analisis");
  if (!analisis) return;
  if (!isFifteenRecords(*analisis)) {
    p.add("analisis", "not 15 records, each followed by \"|\"");
    return;
  }
  // The coupon shows fields 2, 3 and 5 to 7; the forecast tab 1 to 12.
  int row = 0;
  for (const app::MatchRecord& r : app::matchRecords(*analisis)) {
    ++row;
    if (r.fieldCount() < 7)
      p.add("analisis row " + std::to_string(row), std::to_string(r.fieldCount()) + " fields");
  }
}

void checkLos5(Problems& p, const app::JornadaDocument& doc) {
  const std::string los5mas = doc.fieldOr("los5mas");
  if (checkList(p, "los5mas", los5mas, app::kLos5masEntries, app::kLos5masMinFields, 99)) {
    int k = 0;
    for (const std::string& entry : infoEntries(los5mas)) {
      ++k;
      // The tab keeps one or two bytes of field 1 by its length and shows
      // them as text: any of the coupon's 15 rows, the pleno's among them.
      const std::string number = mg::all_trim(app::los5masNumber(fieldAt(entryFields(entry), 1)));
      if (!isWholeNumber(number) || std::stoi(number) < 1 || std::stoi(number) > kMatchRows)
        p.add("los5mas entry " + std::to_string(k), "the tab reads no coupon row in \"" + entry + "\"");
    }
  }
  checkList(p, "los5cond", doc.fieldOr("los5cond"), app::kLos5condEntries, app::kLos5condFields,
            app::kLos5condFields);
}

void checkTables(Problems& p, const app::JornadaDocument& doc) {
  struct Division {
    const char* general;
    const char* localAway;
    const char* sequence;
    app::StandingsView localAwayView;
    app::StandingsView sequenceView;
  };
  const Division divisions[] = {
      {"general1", "general1L", "secuencia", app::StandingsView::LPrimera, app::StandingsView::Secuencias},
      {"general2", "general2L", "secuencia2", app::StandingsView::LSegunda, app::StandingsView::Secuencias2}};
  for (const Division& d : divisions) {
    checkList(p, d.general, doc.fieldOr(d.general), -1, app::kGeneralFields, app::kGeneralFields);
    // The home rows come first and the away rows after them, a fixed number each.
    checkList(p, d.localAway, doc.fieldOr(d.localAway), 2 * app::localAwayRows(d.localAwayView),
              app::kGeneralLocalAwayMinFields, 99);
    const std::string sequence = doc.fieldOr(d.sequence);
    if (!checkList(p, d.sequence, sequence, -1, 1, 999)) continue;
    int k = 0;
    for (const std::string& entry : infoEntries(sequence)) {
      ++k;
      // Every one-byte field is drawn as a letter, with the field after it as its result.
      for (const auto& l : app::sequenceLetters(d.sequenceView, entry))
        if ((l.letter != 'G' && l.letter != 'E' && l.letter != 'P') || l.result.empty())
          p.add(std::string(d.sequence) + " entry " + std::to_string(k),
                "\"" + std::string(1, l.letter) + "\" is drawn as a result letter");
    }
  }
}

void checkPrevious(Problems& p, const app::JornadaDocument& doc) {
  const std::string ultima = doc.fieldOr("ultima");
  if (checkList(p, "ultima", ultima, app::kUltimaRows, app::kUltimaFields, app::kUltimaFields)) {
    // The scrutinizer takes field 4 of rows 1 to 14 as their signs and that
    // of row 15 as the pleno's goals ("M" for more than two).
    for (int k = 1; k <= app::kUltimaRows; ++k) {
      const app::UltimaRow row = app::ultimaRow(ultima, k);
      if (row.blank) continue;
      const bool ok = k < kMatchRows ? isSign(row.result) : prizes::plenoOfScore(row.result).has_value();
      if (!ok) p.add("ultima entry " + std::to_string(k), "result \"" + row.result + "\"");
    }
  }
  const std::string ultimaEs = doc.fieldOr("ultimaEs");
  if (checkList(p, "ultimaEs", ultimaEs, -1, app::kUltimaEsFields, app::kUltimaEsFields) &&
      static_cast<int>(infoEntries(ultimaEs).size()) > app::kUltimaEsRows)
    p.add("ultimaEs", "more than the 8 entries the tab shows");
  const std::string proxima = doc.fieldOr("proxima");
  if (app::hasNextJornada(proxima) && checkList(p, "proxima", proxima, -1, 1, 2)) {
    if (static_cast<int>(infoEntries(proxima).size()) > app::kProximaRows)
      p.add("proxima", "more than the 17 pieces the tab shows");
    if (app::proximaRow(proxima, 1).label.rfind("PRÓXIMA JORNADA", 0) != 0)
      p.add("proxima", "the first piece is not the next jornada's title");
  }
}

// The reader takes a list or a time that is not text for none: a day
// without matches, a document without its update time.
void checkLiveStrings(Problems& p, std::string_view text) {
  const auto whole = nlohmann::json::parse(text, nullptr, false);
  if (!whole.is_object() || !whole.contains("update") || !whole["update"].is_object()) return;
  const auto& u = whole["update"];
  if (!u.contains("partidos") || !u["partidos"].is_string()) p.add("partidos", "missing or not a JSON string");
  if (u.contains("fecha") && !u["fecha"].is_string()) p.add("fecha", "not a JSON string");
}

}  // namespace

std::vector<std::string> checkJornadaDocumentText(std::string_view text) {
  Problems p;
  const auto doc = check::decoded<app::JornadaDocument>(p, text);
  if (!doc) return p.take();
  checkStrings(p, *doc);
  if (doc->jornada() && !mg::isJornadaNumber(*doc->jornada())) p.add("jornada", "not a jornada number as text");
  checkAnalisis(p, *doc);
  // The one-row-per-match tabs lay every entry out in fixed columns.
  checkList(p, "horario", doc->fieldOr("horario"), -1, app::kHorarioFields, app::kHorarioFields);
  checkList(p, "ultimas5", doc->fieldOr("ultimas5"), -1, app::kUltimas5Fields, app::kUltimas5Fields);
  checkList(p, "comentarios", doc->fieldOr("comentarios"), -1, 1, 999);
  checkLos5(p, *doc);
  checkTables(p, *doc);
  checkPrevious(p, *doc);
  return p.take();
}

std::vector<std::string> checkJornadaLiveText(std::string_view text) {
  Problems p;
  const auto doc = check::decoded<app::LiveDocument>(p, text);
  if (!doc) return p.take();
  checkLiveStrings(p, text);
  const std::string& list = doc->partidos();
  if (!isFifteenRecords(list)) {
    p.add("partidos", "not 15 records, each followed by \"|\"");
    return p.take();
  }
  // The first record decides whether the coupon falls back on the forecast.
  const bool waiting = app::needsForecastFallback(list);
  int k = 0;
  for (const app::MatchRecord& r : app::matchRecords(list)) {
    ++k;
    const std::string where = "partidos row " + std::to_string(k);
    if (waiting != (r.fieldCount() < 4)) p.add(where, "live fields on some records only before the first kick-off");
    if (r.fieldCount() < 4) continue;
    if (r.fieldCount() < 8) p.add(where, "a live record of " + std::to_string(r.fieldCount()) + " fields");
    if (r.isFinishedForCoupon() != r.isFinishedForScrutiny()) p.add(where, "the coupon and the scrutinizer disagree on \"Fin\"");
    if (!r.isFinishedForScrutiny()) continue;
    if (!isSign(mg::removeSpaces(r.field(8)))) p.add(where, "finished without a sign");
    // The coupon reads the pleno's score in digits only, the scrutinizer with "M" too.
    if (k == kMatchRows && (!app::match15Score(r.field(7)) || !prizes::plenoOfScore(r.field(7))))
      p.add(where, "the pleno's score does not read as goals");
  }
  return p.take();
}

std::vector<std::string> checkTodayLiveText(std::string_view text) {
  Problems p;
  const auto doc = check::decoded<app::LiveDocument>(p, text);
  if (!doc) return p.take();
  checkLiveStrings(p, text);
  int k = 0;
  for (const app::TodayMatch& m : app::todayMatches(doc->partidos())) {
    ++k;
    const std::string where = "today entry " + std::to_string(k);
    // A fifth field is shown only as the last goal, so it must say it is one.
    const std::size_t fields = mg::split(m.entry, '|').size();
    if (fields < 4 || fields > 5 || (fields == 5 && !m.lastGoal))
      p.add(where, "not four fields and an optional last goal: \"" + m.entry + "\"");
    // The state is judged on the whole entry, so a name can give it away.
    const bool fin = m.timeOrState == "Fin";
    const bool clock = m.timeOrState.find(':') != std::string::npos;
    const bool minute = m.timeOrState.find('\'') != std::string::npos;
    using State = app::TodayMatch::State;
    if (fin != (m.state == State::Finished)) p.add(where, "finished state read wrongly");
    if (minute && m.state != State::InPlay) p.add(where, "minute not read as in play");
    if (clock && m.state != State::NotStarted) p.add(where, "kick-off time not read as not started");
  }
  return p.take();
}

FolderCheck checkSeasonFolder(const std::string& dir) {
  FolderCheck out;
  std::error_code ec;
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) names.insert(entry.path().filename().string());
  if (ec) {
    out.problems.push_back(dir + ": cannot be listed");
    return out;
  }
  auto report = [&](const std::string& name, const std::vector<std::string>& problems) {
    ++out.documents;
    for (const std::string& problem : problems) out.problems.push_back(name + ": " + problem);
  };
  std::set<int> jornadas;
  for (const std::string& name : names) {
    const check::NamedDocument named = check::documentNamed(name);
    if (named.kind == check::FolderFile::Other) continue;
    const std::string text = readWhole(std::filesystem::path(dir) / name);
    switch (named.kind) {
      case check::FolderFile::Jornada:
        jornadas.insert(named.jornada);
        [[fallthrough]];
      case check::FolderFile::Current:
        report(name, checkJornadaDocumentText(text));
        break;
      case check::FolderFile::JornadaLive:
        report(name, checkJornadaLiveText(text));
        break;
      case check::FolderFile::TodayLive:
        report(name, checkTodayLiveText(text));
        break;
      case check::FolderFile::CurrentNumber: {
        const std::string number = mg::all_trim(text);
        if (!mg::isJornadaNumber(number) || !names.count(mg::documentFile(mg::jornadaDocument(number))))
          out.problems.push_back(name + ": does not name a built jornada");
        break;
      }
      case check::FolderFile::Other:
        break;
    }
  }
  // A folder may hold part of a season, but no gap inside it.
  if (!jornadas.empty())
    for (int n = *jornadas.begin(); n <= *jornadas.rbegin(); ++n) {
      for (const std::string& name : {mg::documentFile(mg::jornadaDocument(std::to_string(n))),
                                      mg::documentFile(mg::jornadaLiveDocument(std::to_string(n)))})
        if (!names.count(name)) out.problems.push_back(name + ": missing");
    }
  return out;
}

}  // namespace mg::season
