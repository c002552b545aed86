// Live documents: today's list ("@"-separated entries of "|" fields) and a
// jornada's list. Beyond not crashing: every entry read from today's list is
// a piece of it, and a document that reads reads the same after a rewrite.
#include "documents/JsonText.h"
#include "documents/LiveDocument.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace mg::app;
  const auto text = mg::fuzz::asText(data, size);
  // The raw bytes as a list too: lists reach the readers from any document.
  for (const auto& match : todayMatches(text)) MG_FUZZ_CHECK(text.find(match.entry) != std::string_view::npos);

  auto doc = LiveDocument::parse(text);
  if (!doc) return 0;
  const auto matches = todayMatches(doc->partidos());
  for (const auto& match : matches) MG_FUZZ_CHECK(doc->partidos().find(match.entry) != std::string::npos);
  nlohmann::json update = {{"partidos", doc->partidos()}};
  if (doc->fecha()) update["fecha"] = *doc->fecha();
  auto again = LiveDocument::parse(dumpJson(nlohmann::json{{"update", update}}));
  MG_FUZZ_CHECK(again);
  MG_FUZZ_CHECK(again->partidos() == doc->partidos() && again->fecha() == doc->fecha());
  return 0;
}
