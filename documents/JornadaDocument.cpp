#include "documents/JornadaDocument.h"

#include "documents/JsonText.h"

namespace mg::app {

Decoded<JornadaDocument> JornadaDocument::fromJson(nlohmann::json whole) {
  if (!whole.is_object()) return Decoded<JornadaDocument>::fail("el documento no es un objeto JSON");
  // The settings record stores the document one level below its top.
  if (!nestingWithin(whole, kDocumentMaxNesting))
    return Decoded<JornadaDocument>::fail("el documento anida demasiado");
  auto it = whole.find("quiniela");
  if (it == whole.end() || !it->is_object())
    return Decoded<JornadaDocument>::fail("el documento no tiene el objeto \"quiniela\"");
  return Decoded<JornadaDocument>::ok(JornadaDocument(std::move(whole)));
}

Decoded<JornadaDocument> JornadaDocument::parse(std::string_view text) {
  auto json = parseDocumentJson(text);
  if (!json) return Decoded<JornadaDocument>::fail("el texto no es un documento JSON");
  return fromJson(std::move(*json));
}

std::optional<std::string> JornadaDocument::field(std::string_view name) const {
  return stringField(quiniela(), name);
}

std::string JornadaDocument::fieldOr(std::string_view name, std::string_view fallback) const {
  auto v = field(name);
  return v ? *v : std::string(fallback);
}

bool sameJornada(const JornadaDocument& a, const JornadaDocument& b) {
  auto ja = a.jornada();
  auto jb = b.jornada();
  return ja && jb && *ja == *jb;
}

}  // namespace mg::app
