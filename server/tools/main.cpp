// marcagoles-sample OUT_DIR: writes the bundled sample documents into OUT_DIR.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "server/tools/SampleSeason.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: marcagoles-sample OUT_DIR\n";
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);
  const auto set = mg::sample::buildSampleSet(19, 22, 21);
  for (const auto& [name, content] : set.files) {
    std::ofstream out(dir / name, std::ios::binary);
    out << content;
    if (!out) {
      std::cerr << "cannot write " << (dir / name).string() << "\n";
      return 1;
    }
  }
  std::cout << "wrote " << set.files.size() << " files to " << dir.string() << "\n";
  return 0;
}
