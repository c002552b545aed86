#pragma once
// Readers of the previous-jornada tab: last jornada's results, its figures
// and the next jornada's title and matches.
#include <string>
#include <string_view>

namespace mg::app {

struct UltimaRow {
  bool blank = true;
  std::string number;  // "9.  ", or "15. " for the fifteenth row
  std::string home;
  std::string away;
  std::string result;
};
// Row k (1 to 15) from the ultima field.
UltimaRow ultimaRow(std::string_view ultima, int k);

struct PairRow {
  bool blank = true;
  std::string label;
  std::string value;
};
// Entry k (1 to 8) of ultimaEs.
PairRow ultimaEsRow(std::string_view ultimaEs, int k);

// Whether the next-jornada block is shown.
bool hasNextJornada(std::string_view proxima);
// Piece k (1 to 17) of proxima as shown: the title gets "PRÓXIMA " before it.
PairRow proximaRow(std::string_view proxima, int k);

}  // namespace mg::app
