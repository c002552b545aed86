#include "server/admin/AdminCommands.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>
#include <vector>

#include "common/Limits.h"
#include "common/Text.h"
#include "documents/DocumentName.h"
#include "server/admin/DocumentCheck.h"
#include "server/store/DocumentStore.h"

namespace mg::server {
namespace fs = std::filesystem;
namespace {

struct FileText {
  std::optional<std::string> text;
  std::string problem;  // set when there is no text
};

// Reads at most one byte past the document cap, so a huge file (or an endless
// one such as /dev/zero) is refused without being read whole.
FileText readDocumentFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {std::nullopt, "cannot read the file"};
  std::string text;
  char buffer[64 * 1024];
  while (in) {
    in.read(buffer, sizeof buffer);
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (text.size() > kDocumentMaxBytes)
      return {std::nullopt, "larger than " + std::to_string(kDocumentMaxBytes) + " bytes"};
  }
  if (in.bad()) return {std::nullopt, "cannot read the file"};
  return {std::move(text), {}};
}

// The files of a folder that claim to be documents by their names.
bool looksLikeDocumentFile(const std::string& file) {
  if (!file.ends_with(".json")) return false;
  return file.starts_with("mg") || file.starts_with("live") || file == "red.json";
}

struct Loaded {
  std::string name;
  std::string body;
};

// Reads and checks one document file; the error names the file.
std::optional<Loaded> loadDocument(const DocumentName& name, const fs::path& file,
                                   std::ostream& err) {
  auto body = readDocumentFile(file);
  if (!body.text) {
    err << file.string() << ": " << body.problem << "\n";
    return std::nullopt;
  }
  if (const auto problem = checkDocument(name, *body.text)) {
    err << file.string() << ": " << *problem << "\n";
    return std::nullopt;
  }
  return Loaded{name.text, std::move(*body.text)};
}

}  // namespace

int importFolder(const std::string& db, const std::string& dir, std::ostream& out,
                 std::ostream& err) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    err << dir << ": not a folder\n";
    return kExitFailed;
  }
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(dir, ec))
    if (entry.is_regular_file() && looksLikeDocumentFile(entry.path().filename().string()))
      files.push_back(entry.path());
  if (ec) {
    err << dir << ": cannot list the folder: " << ec.message() << "\n";
    return kExitFailed;
  }
  std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
    return namesInReadingOrder(a.stem().string(), b.stem().string());
  });
  if (files.empty()) {
    err << dir << ": no documents (mg<N>.json, live<N>.json, live.json, red.json)\n";
    return kExitFailed;
  }

  std::vector<std::pair<std::string, std::string>> documents;
  bool allSound = true;
  for (const auto& file : files) {
    const auto name = parseDocumentName(file.stem().string());
    if (!name) {
      err << file.string()
          << ": not a document name (mg<1-90>.json, live<1-90>.json, live.json, red.json)\n";
      allSound = false;
      continue;
    }
    if (auto loaded = loadDocument(*name, file, err))
      documents.emplace_back(std::move(loaded->name), std::move(loaded->body));
    else
      allSound = false;
  }
  if (!allSound) {
    err << "nothing imported\n";
    return kExitFailed;
  }

  DocumentStore store(db, StoreMode::CreateIfMissing);
  if (!store.isOpen() || !store.putDocuments(documents)) {
    err << store.error() << "\nnothing imported\n";
    return kExitFailed;
  }
  out << "imported " << documents.size() << " documents from " << dir << "\n";
  return kExitOk;
}

int setCurrent(const std::string& db, const std::string& jornada, std::ostream& out,
               std::ostream& err) {
  if (!isJornadaNumber(jornada)) {
    err << "set-current: the jornada must be a number from 1 to 90, got \"" << jornada << "\"\n";
    return kExitUsage;
  }
  DocumentStore store(db, StoreMode::CreateIfMissing);
  if (!store.isOpen()) {
    err << store.error() << "\n";
    return kExitFailed;
  }
  // A current jornada without its document would make every "mgc" a miss.
  const std::string name = jornadaDocument(jornada).text;
  if (!store.hasDocument(name)) {
    err << "set-current: the store has no document " << name << "; import or put it first\n";
    return kExitFailed;
  }
  if (!store.setSetting(kCurrentSetting, jornada)) {
    err << store.error() << "\n";
    return kExitFailed;
  }
  out << "current jornada: " << jornada << "\n";
  return kExitOk;
}

int putDocument(const std::string& db, const std::string& nameText, const std::string& file,
                std::ostream& out, std::ostream& err) {
  const auto name = parseDocumentName(nameText);
  if (!name) {
    err << "put: \"" << nameText << "\" is not a document name (mg<1-90>, live<1-90>, live, red)\n";
    return kExitUsage;
  }
  const auto loaded = loadDocument(*name, file, err);
  if (!loaded) {
    err << "nothing stored\n";
    return kExitFailed;
  }
  DocumentStore store(db, StoreMode::CreateIfMissing);
  if (!store.isOpen() || !store.putDocuments({{loaded->name, loaded->body}})) {
    err << store.error() << "\nnothing stored\n";
    return kExitFailed;
  }
  out << "stored " << loaded->name << " (" << loaded->body.size() << " bytes)\n";
  return kExitOk;
}

int setMaintenance(const std::string& db, const std::string& onOff, std::ostream& out,
                   std::ostream& err) {
  if (onOff != "on" && onOff != "off") {
    err << "maintenance: expected on or off, got \"" << onOff << "\"\n";
    return kExitUsage;
  }
  DocumentStore store(db, StoreMode::CreateIfMissing);
  if (!store.isOpen() || !store.setSetting(kMaintenanceSetting, onOff)) {
    err << store.error() << "\n";
    return kExitFailed;
  }
  out << "maintenance " << onOff << "\n";
  return kExitOk;
}

int listStore(const std::string& db, std::ostream& out, std::ostream& err) {
  DocumentStore store(db, StoreMode::OpenExisting);
  if (!store.isOpen()) {
    err << store.error() << "\n";
    return kExitFailed;
  }
  auto documents = store.listDocuments();
  if (!documents) {
    err << store.error() << "\n";
    return kExitFailed;
  }
  std::sort(documents->begin(), documents->end(),
            [](const DocumentInfo& a, const DocumentInfo& b) {
              return namesInReadingOrder(a.name, b.name);
            });
  out << "current: " << store.setting(kCurrentSetting).value_or("(none)") << "\n";
  out << "maintenance: " << store.setting(kMaintenanceSetting).value_or("off") << "\n";
  out << "documents: " << documents->size() << "\n";
  for (const auto& doc : *documents)
    out << "  " << doc.name << "\t" << doc.size << " bytes\t" << doc.updated << "\n";
  return kExitOk;
}

}  // namespace mg::server

namespace mg::server {

int recheckStore(const std::string& db, std::ostream& out, std::ostream& err) {
  DocumentStore store(db, StoreMode::OpenExisting);
  const auto snapshot = store.isOpen() ? store.readSnapshot() : std::nullopt;
  if (!snapshot) {
    err << store.error() << "\n";
    return kExitFailed;
  }
  std::vector<std::pair<std::string, std::string>> bad;
  for (const auto& [name, body] : snapshot->documents) {
    const auto parsed = parseDocumentName(name);
    auto problem = parsed ? checkDocument(*parsed, *body) : std::optional<std::string>("not a document name");
    if (problem) bad.emplace_back(name, std::move(*problem));
  }
  if (bad.empty()) {
    out << "all " << snapshot->documents.size() << " documents pass\n";
    return kExitOk;
  }
  if (!store.setAside(bad)) {
    err << store.error() << "\nnothing set aside\n";
    return kExitFailed;
  }
  for (const auto& [name, reason] : bad) out << "set aside " << name << ": " << reason << "\n";
  return kExitOk;
}

}  // namespace mg::server
