#pragma once
// A whole file read into memory, for tests and tools that compare or reuse
// the bytes of a sample document or of a file the app wrote.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace mg::test {

// The file's bytes as they are; empty when it cannot be read.
inline std::string fileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace mg::test
