#include "server/admin/DocumentCheck.h"

#include <nlohmann/json.hpp>

#include "common/JsonNesting.h"
#include "common/Limits.h"
#include "common/Text.h"
#include "common/bets/BetCode.h"
#include "documents/check/DocumentChecker.h"
#include "server/columns/BetCatalogue.h"

namespace mg::server {
namespace {

using nlohmann::json;
using Problem = std::optional<std::string>;

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The first of the problems the app's readers would have with a document.
Problem firstOf(const std::vector<std::string>& problems) {
  if (problems.empty()) return std::nullopt;
  return problems.front();
}

Problem requireObject(const json& doc, const char* key) {
  if (!doc.is_object() || !doc.contains(key) || !doc[key].is_object())
    return std::string("must be a JSON object with the object ") + inQuotes(key);
  return std::nullopt;
}

Problem checkJornada(const DocumentName& name, std::string_view body, const json& doc) {
  if (auto p = requireObject(doc, "quiniela")) return p;
  if (auto p = firstOf(mg::season::checkJornadaDocumentText(body))) return p;
  // The checker found "jornada" there as text.
  const std::string jornada = doc.at("quiniela").at("jornada").get<std::string>();
  if (jornada != name.jornada)
    return "\"jornada\" is " + inQuotes(jornada) + " but the document is " + name.text;
  return std::nullopt;
}

Problem checkLive(const DocumentName& name, std::string_view body, const json& doc) {
  if (auto p = requireObject(doc, "update")) return p;
  if (name.kind == DocumentKind::JornadaLive) return firstOf(mg::season::checkJornadaLiveText(body));
  return firstOf(mg::season::checkTodayLiveText(body));
}

bool isWholeNumber(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// The app sends a row's code with its price; a row whose code and price are
// not a bet type of the catalogue could be chosen and priced but never
// developed.
Problem developedRow(const std::vector<std::string>& fields, const std::string& where) {
  const std::string code = bets::codeOfRow(fields[3], fields[2]);
  if (findBet(code)) return std::nullopt;
  return where + " " + inQuotes(fields[0]) + " (" + inQuotes(code) +
         ") is not a bet type this server develops; see marcagoles-server catalogue";
}

Problem checkBetTypeRow(const std::string& row, std::size_t index) {
  const std::string where = "row " + std::to_string(index);
  const auto fields = split(row, ';');
  if (fields[0] == "cab") {
    if (fields.size() < 2) return where + " is a heading without text";
    return std::nullopt;
  }
  if (fields.size() < 4) return where + " has fewer than 4 fields";
  const std::string& code = fields[3];
  if (code.starts_with("SM")) return developedRow(fields, where);
  const bets::BetCode head = bets::BetCode::parse(code);
  if ((head.kind != bets::BetKind::Reduced && head.kind != bets::BetKind::Conditioned) ||
      head.fields.size() != 4 || !isWholeNumber(head.field(2)) || !isWholeNumber(head.field(3)) ||
      !isWholeNumber(head.field(4)))
    return where + " has the code " + inQuotes(code) +
           ", expected SM..., R-level-triples-doubles or C-level-triples-doubles";
  return developedRow(fields, where);
}

Problem checkBetTypes(const json& doc) {
  if (auto p = requireObject(doc, "reducidas")) return p;
  const json& r = doc["reducidas"];
  if (!r.contains("reducidas") || !r["reducidas"].is_string())
    return std::string("\"reducidas\" must hold the JSON string \"reducidas\"");
  const std::string table = r["reducidas"].get<std::string>();
  if (table.empty()) return std::string("the bet-type table is empty");
  if (table.ends_with('|')) return std::string("the bet-type table must not end with \"|\"");
  const auto rows = split(table, '|');
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (auto p = checkBetTypeRow(rows[i], i + 1)) return p;
  return std::nullopt;
}

}  // namespace

std::optional<std::string> checkDocument(const DocumentName& name, std::string_view body) {
  // Measured on the text, so no key (known or not) escapes the limits. The
  // app stores a jornada document inside its settings record, which must
  // stay within the record's nesting.
  if (body.size() > kDocumentMaxBytes)
    return "larger than " + std::to_string(kDocumentMaxBytes) + " bytes";
  if (!jsonNestingWithin(body, kDocumentMaxNesting))
    return "nested deeper than " + std::to_string(kDocumentMaxNesting) + " levels";
  const json doc = json::parse(body, nullptr, false);
  if (doc.is_discarded()) return std::string("not JSON");
  switch (name.kind) {
    case DocumentKind::Jornada: return checkJornada(name, body, doc);
    case DocumentKind::JornadaLive:
    case DocumentKind::TodayLive: return checkLive(name, body, doc);
    case DocumentKind::BetTypes: return checkBetTypes(doc);
  }
  return std::string("unknown document");
}

}  // namespace mg::server
