// Document names as the admin commands and the store take them, and the
// shape check every document passes before it is stored. The first input
// byte picks the document's kind, the rest is its body. Beyond not crashing:
// a name that reads is written back as the very same text, and a body the
// check lets in is one the app's limits let in too.
#include "common/JsonNesting.h"
#include "common/Limits.h"
#include "documents/DocumentName.h"
#include "fuzz/FuzzCheck.h"
#include "server/admin/DocumentCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace mg;
  using namespace mg::server;
  const auto text = mg::fuzz::asText(data, size);
  if (const auto name = parseDocumentName(text)) {
    MG_FUZZ_CHECK(name->text == text);
    const auto again = parseDocumentName(name->text);
    MG_FUZZ_CHECK(again && again->kind == name->kind && again->jornada == name->jornada);
    (void)namesInReadingOrder(name->text, "mg7");
  }
  if (size == 0) return 0;
  static const DocumentName kNames[] = {jornadaDocument("7"), jornadaLiveDocument("7"),
                                        todayLiveDocument(), betTypesDocument()};
  const auto body = text.substr(1);
  if (!checkDocument(kNames[data[0] % 4], body)) {
    MG_FUZZ_CHECK(body.size() <= mg::kDocumentMaxBytes);
    MG_FUZZ_CHECK(mg::jsonNestingWithin(body, mg::kDocumentMaxNesting));
  }
  return 0;
}
