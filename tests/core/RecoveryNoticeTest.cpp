#include "app/core/RecoveryNotice.h"

#include <gtest/gtest.h>

namespace mg::app {
namespace {

TEST(RecoveryNotice, TellsWhatWasRecoveredAndWhatWasKeptAside) {
  const struct {
    std::size_t recovered, setAside;
    const char* text;
  } cases[] = {
      {3, 0, "Se recuperaron 3 quinielas guardadas"},
      {1, 0, "Se recuperó 1 quiniela guardada"},
      {2, 1, "Se recuperaron 2 quinielas guardadas\nNo se pudo leer 1 quiniela guardada\nSe conserva aparte"},
      {0, 2, "No se pudieron leer 2 quinielas guardadas\nSe conservan aparte"},
  };
  for (const auto& c : cases) EXPECT_EQ(recoveryNotice(c.recovered, c.setAside), c.text);
  EXPECT_FALSE(recoveryNotice(0, 0));
}

}  // namespace
}  // namespace mg::app
