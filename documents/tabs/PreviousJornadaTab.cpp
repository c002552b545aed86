#include "documents/tabs/PreviousJornadaTab.h"

#include "common/Text.h"
#include "documents/tabs/InfoList.h"

namespace mg::app {

namespace {
std::string pieceAt(std::string_view list, int k) {
  const auto pieces = mg::split(list, '|');
  if (k < 1 || k > static_cast<int>(pieces.size())) return {};
  return pieces[static_cast<std::size_t>(k - 1)];
}
}  // namespace

UltimaRow ultimaRow(std::string_view ultima, int k) {
  UltimaRow row;
  const auto entries = infoEntries(ultima);
  if (k < 1 || k > static_cast<int>(entries.size())) return row;
  const std::string& entry = entries[static_cast<std::size_t>(k - 1)];
  if (entry == kNotAvailable) return row;
  const auto f = entryFields(entry);
  row.blank = false;
  row.number = k == 15 ? "15. " : mg::removeSpaces(fieldAt(f, 1)) + ".  ";
  row.home = mg::removeSpaces(fieldAt(f, 2));
  row.away = mg::removeSpaces(fieldAt(f, 3));
  row.result = mg::removeSpaces(fieldAt(f, 4));
  return row;
}

PairRow ultimaEsRow(std::string_view ultimaEs, int k) {
  PairRow row;
  const auto entries = infoEntries(ultimaEs);
  if (k < 1 || k > static_cast<int>(entries.size())) return row;
  const std::string& entry = entries[static_cast<std::size_t>(k - 1)];
  if (entry == kNotAvailable) return row;
  const auto f = entryFields(entry);
  row.blank = false;
  row.label = fieldAt(f, 1);
  row.value = fieldAt(f, 2);
  return row;
}

bool hasNextJornada(std::string_view proxima) { return proxima.find(kNotAvailable) == std::string_view::npos; }

PairRow proximaRow(std::string_view proxima, int k) {
  PairRow row;
  if (!hasNextJornada(proxima)) return row;
  const std::string piece = pieceAt(proxima, k);
  if (piece.empty()) return row;
  const auto f = entryFields(piece);
  row.blank = false;
  row.label = fieldAt(f, 1);
  if (row.label.find("JORNADA") != std::string::npos) row.label = "PRÓXIMA " + row.label;
  row.value = fieldAt(f, 2);
  return row;
}

}  // namespace mg::app
