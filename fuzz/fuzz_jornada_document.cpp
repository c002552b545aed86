// Jornada documents as the server (or a damaged cache file) hands them over.
// Beyond not crashing: a document that reads reads the same again after it
// is written, and a settings record holding it stays readable, so no answer
// of the server can make bat.json unreadable.
#include "app/core/Settings.h"
#include "documents/JornadaDocument.h"
#include "documents/JsonText.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace mg::app;
  auto doc = JornadaDocument::parse(mg::fuzz::asText(data, size));
  if (!doc) return 0;
  for (const char* field : {"jornada", "fecha", "status", "analisis", "ultima", "proxima"})
    (void)doc->field(field);
  (void)doc->isClosed();

  const std::string written = dumpJson(doc->json());
  auto again = JornadaDocument::parse(written);
  MG_FUZZ_CHECK(again);
  MG_FUZZ_CHECK(again->json() == doc->json());

  GameSettings record;
  record.jornada = *doc;
  auto stored = parseJson(dumpJson(toJson(record)));
  MG_FUZZ_CHECK(stored);
  auto loaded = gameSettingsFromJson(*stored);
  MG_FUZZ_CHECK(loaded && loaded->jornada);
  MG_FUZZ_CHECK(loaded->jornada->json() == doc->json());
  return 0;
}
