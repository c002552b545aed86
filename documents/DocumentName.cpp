#include "documents/DocumentName.h"

#include <string>
#include <tuple>

#include "common/Text.h"

namespace mg {

namespace {
constexpr std::string_view kJornadaPrefix = "mg";
constexpr std::string_view kLivePrefix = "live";
constexpr std::string_view withoutExtension(std::string_view file) {
  return file.substr(0, file.size() - kDocumentFileExtension.size());
}
constexpr std::string_view kTodayLiveName = withoutExtension(kTodayLiveFile);
constexpr std::string_view kBetTypesName = withoutExtension(kBetTypeTableFile);
}  // namespace

DocumentName jornadaDocument(std::string_view jornada) {
  return {DocumentKind::Jornada, std::string(jornada), std::string(kJornadaPrefix) + std::string(jornada)};
}

DocumentName jornadaLiveDocument(std::string_view jornada) {
  return {DocumentKind::JornadaLive, std::string(jornada), std::string(kLivePrefix) + std::string(jornada)};
}

DocumentName todayLiveDocument() { return {DocumentKind::TodayLive, "", std::string(kTodayLiveName)}; }

DocumentName betTypesDocument() { return {DocumentKind::BetTypes, "", std::string(kBetTypesName)}; }

std::optional<DocumentName> numberedDocument(DocumentKind kind, std::string_view number) {
  if (!isJornadaNumber(number)) return std::nullopt;
  if (kind == DocumentKind::Jornada) return jornadaDocument(number);
  if (kind == DocumentKind::JornadaLive) return jornadaLiveDocument(number);
  return std::nullopt;
}

std::optional<DocumentName> parseDocumentName(std::string_view name) {
  if (name == kBetTypesName) return betTypesDocument();
  if (name == kTodayLiveName) return todayLiveDocument();
  if (name.starts_with(kLivePrefix)) return numberedDocument(DocumentKind::JornadaLive, name.substr(kLivePrefix.size()));
  if (name.starts_with(kJornadaPrefix)) return numberedDocument(DocumentKind::Jornada, name.substr(kJornadaPrefix.size()));
  return std::nullopt;
}

std::optional<DocumentName> parseDocumentFile(std::string_view file) {
  if (!file.ends_with(kDocumentFileExtension)) return std::nullopt;
  return parseDocumentName(file.substr(0, file.size() - kDocumentFileExtension.size()));
}

std::string documentFile(const DocumentName& name) { return name.text + std::string(kDocumentFileExtension); }

namespace {
std::tuple<int, int, std::string> readingKey(const std::string& name) {
  const auto parsed = parseDocumentName(name);
  if (!parsed) return {4, 0, name};
  const int number = parsed->jornada.empty() ? 0 : std::stoi(parsed->jornada);
  return {static_cast<int>(parsed->kind), number, name};
}
}  // namespace

bool namesInReadingOrder(const std::string& a, const std::string& b) {
  return readingKey(a) < readingKey(b);
}

}  // namespace mg
