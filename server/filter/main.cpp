// marcagoles-filter --signs S1,...,S14 [conditions] [--forecast P] [--columns]
#include <cstdio>
#include <string>
#include <vector>

#include "server/filter/FilterCommand.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string why;
  const auto command = mg::server::readFilterCommand(args, why);
  // Status 2 keeps a refused command apart from status 1, a valid command whose filters keep no
  // column. The reason and usage go to stderr, so a caller reading stdout receives results only.
  if (!command) {
    std::fprintf(stderr,
                 "marcagoles-filter: %s\nusage: marcagoles-filter --signs S1,S2,...,S14 [--ones A-B] [--draws A-B] "
                 "[--twos A-B] [--variants A-B]\n                         [--changes A-B] [--longest-run-max N] "
                 "[--favourites A-B] [--forecast P] [--columns]\n",
                 why.c_str());
    return 2;
  }
  return mg::server::runFilterCommand(*command, stdout);
}
