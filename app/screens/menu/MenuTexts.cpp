#include "app/screens/menu/MenuTexts.h"

namespace mg::app {

std::string selectedJornadaText(const std::optional<JornadaDocument>& jornada) {
  std::string text = kSelectedPrefix;
  if (jornada) text += jornada->jornada().value_or("");
  return text;
}

std::string jackpotText(const JornadaDocument& jornada) {
  const auto bote = jornada.field("bote");
  if (!bote || bote->size() <= 3) return "";
  return kJackpotPrefix + *bote;
}

}  // namespace mg::app
