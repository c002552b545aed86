#pragma once
// marcagoles-scrutiny FILE --results 14SIGNS [--pleno H-A] [--lines K] [--threads N]:
// scores a column file from a terminal with the scrutinizer's own functions.
// Without --lines it prints the summary's fourteen rows, 14 hits down to 1,
// then the six prize categories, the Especial against the pleno result
// given as the goals of match 15 ("2-1", "M-0"); with
// --lines K it prints the lines with K hits (0 to 14), one a line, as they
// stand in the file, so the output is a column file again. --threads 1
// keeps the counting on one thread (two by default for a large file).
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/core/PrizeNames.h"
#include "app/scrutiny/model/JornadaResults.h"

namespace mg::app {

struct ScrutinyCommand {
  std::string file;
  ScrutinyResults results;
  std::optional<int> lines;
  std::optional<Pleno> pleno;
  int threads = 2;
};

// Nothing, with the reason in `why`, for arguments that are not a command.
std::optional<ScrutinyCommand> readScrutinyCommand(const std::vector<std::string>& args, std::string& why);

// The exit status: 0 done, 1 the file cannot be read.
int runScrutinyCommand(const ScrutinyCommand& command, std::FILE* out, std::FILE* err);

}  // namespace mg::app
