#include "documents/LiveDocument.h"

#include "common/Text.h"
#include "documents/JsonText.h"

namespace mg::app {

Decoded<LiveDocument> LiveDocument::fromJson(const nlohmann::json& whole) {
  if (!whole.is_object()) return Decoded<LiveDocument>::fail("el documento no es un objeto JSON");
  if (!nestingWithin(whole, kDocumentMaxNesting))
    return Decoded<LiveDocument>::fail("el documento anida demasiado");
  auto it = whole.find("update");
  if (it == whole.end() || !it->is_object())
    return Decoded<LiveDocument>::fail("el documento no tiene el objeto \"update\"");
  LiveDocument doc;
  doc.partidos_ = stringField(*it, "partidos").value_or("");
  doc.fecha_ = stringField(*it, "fecha");
  return Decoded<LiveDocument>::ok(std::move(doc));
}

Decoded<LiveDocument> LiveDocument::parse(std::string_view text) {
  auto json = parseDocumentJson(text);
  if (!json) return Decoded<LiveDocument>::fail("el texto no es un documento JSON");
  return fromJson(*json);
}

namespace {

std::string removeAll(std::string text, std::string_view what) {
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at))
    text.erase(at, what.size());
  return text;
}

}  // namespace

TodayMatch readTodayEntry(std::string_view entry) {
  TodayMatch m;
  m.entry = std::string(entry);
  const auto fields = mg::split(entry, '|');
  auto at = [&](std::size_t i) { return i < fields.size() ? fields[i] : std::string(); };
  m.firstLine = at(0);
  m.timeOrState = at(1);
  m.secondLine = at(2);
  m.score = at(3);
  if (fields.size() > 4 && fields[4].find("ULGOL") != std::string::npos)
    m.lastGoal = removeAll(fields[4], "ULGOL");
  if (entry.find("Fin") != std::string_view::npos)
    m.state = TodayMatch::State::Finished;
  else if (entry.find('\'') != std::string_view::npos)
    m.state = TodayMatch::State::InPlay;
  return m;
}

std::vector<TodayMatch> todayMatches(std::string_view partidos) {
  std::vector<TodayMatch> matches;
  for (const auto& entry : mg::split(partidos, '@'))
    if (entry.size() > 3) matches.push_back(readTodayEntry(entry));
  return matches;
}

}  // namespace mg::app
