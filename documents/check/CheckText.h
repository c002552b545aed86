#pragma once
// Small pieces both checks of documents share: the list of problems found
// and the tests of a field's text.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/Text.h"
#include "documents/DocumentName.h"

namespace mg::season::check {

class Problems {
 public:
  void add(const std::string& where, const std::string& what) { list_.push_back(where + ": " + what); }
  std::vector<std::string> take() { return std::move(list_); }

 private:
  std::vector<std::string> list_;
};

inline bool isWholeNumber(const std::string& t) {
  if (t.empty() || t.size() > 6) return false;
  for (char c : t)
    if (c < '0' || c > '9') return false;
  return true;
}

// Digits, "-", digits.
inline bool isScore(const std::string& t) {
  const auto parts = mg::split(t, '-');
  return parts.size() == 2 && isWholeNumber(parts[0]) && isWholeNumber(parts[1]);
}

inline bool isSign(const std::string& t) { return t == "1" || t == "X" || t == "2"; }

// The sign of a score that isScore took.
inline std::string signOfScore(const std::string& t) {
  const auto parts = mg::split(t, '-');
  const int h = std::stoi(parts[0]), a = std::stoi(parts[1]);
  return h > a ? "1" : h == a ? "X" : "2";
}

// A document as its reader decodes it; the reader's refusal is then the one problem.
template <class Document>
auto decoded(Problems& p, std::string_view text) {
  auto doc = Document::parse(text);
  if (!doc) p.add("document", doc.error);
  return doc;
}

// What a file of a built folder is, by its name: a jornada's document or
// live document, today's live document (the name rule of
// documents/DocumentName.h), "current.json" or "current.txt"; any other file
// (the bet-type table among them) is none of the builder's documents.
enum class FolderFile { Jornada, JornadaLive, TodayLive, Current, CurrentNumber, Other };

struct NamedDocument {
  FolderFile kind = FolderFile::Other;
  int jornada = 0;  // for Jornada and JornadaLive
};

inline NamedDocument documentNamed(const std::string& name) {
  if (name == mg::kCurrentJornadaFile) return {FolderFile::Current};
  if (name == mg::kCurrentNumberFile) return {FolderFile::CurrentNumber};
  const auto document = mg::parseDocumentFile(name);
  if (!document) return {};
  switch (document->kind) {
    case mg::DocumentKind::Jornada: return {FolderFile::Jornada, std::stoi(document->jornada)};
    case mg::DocumentKind::JornadaLive: return {FolderFile::JornadaLive, std::stoi(document->jornada)};
    case mg::DocumentKind::TodayLive: return {FolderFile::TodayLive};
    case mg::DocumentKind::BetTypes: break;
  }
  return {};
}

inline std::string readWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

}  // namespace mg::season::check
