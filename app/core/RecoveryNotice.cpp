#include "app/core/RecoveryNotice.h"

namespace mg::app {

namespace {

std::string quinielas(std::size_t n) {
  return std::to_string(n) + (n == 1 ? " quiniela guardada" : " quinielas guardadas");
}

}  // namespace

std::optional<std::string> recoveryNotice(std::size_t recovered, std::size_t setAside) {
  if (recovered == 0 && setAside == 0) return std::nullopt;
  std::string text;
  if (recovered > 0) text = (recovered == 1 ? "Se recuperó " : "Se recuperaron ") + quinielas(recovered);
  if (setAside > 0) {
    if (!text.empty()) text += "\n";
    text += (setAside == 1 ? "No se pudo leer " : "No se pudieron leer ") + quinielas(setAside) +
            (setAside == 1 ? "\nSe conserva aparte" : "\nSe conservan aparte");
  }
  return text;
}

}  // namespace mg::app
