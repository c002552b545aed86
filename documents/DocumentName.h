#pragma once
// The one rule for what the data server's documents are called, wherever a
// name is written or read: the store and the answers of the server, the
// builder's folder, the import's check of a folder and the app's cache.
//
// A document's name is "mg7" (jornada document), "live7" (a jornada's live
// document), "live" (today's matches) or "red" (the bet-type table); its file
// is the name + ".json". Jornada numbers reach a name only as the text 1 to
// 90 without spaces or leading zeros (mg::isJornadaNumber), so no field of a
// document can make a name like "mg../x".
//
// A built folder also holds "current.json" (a copy of the current jornada's
// document) and "current.txt" (its number); neither is a stored document.
#include <optional>
#include <string>
#include <string_view>

namespace mg {

enum class DocumentKind { Jornada, JornadaLive, TodayLive, BetTypes };

struct DocumentName {
  DocumentKind kind;
  std::string jornada;  // decimal text for Jornada and JornadaLive, else empty
  std::string text;     // the stored name: "mg7", "live7", "live", "red"
};

inline constexpr std::string_view kDocumentFileExtension = ".json";
// The files of the two documents without a number.
inline constexpr std::string_view kTodayLiveFile = "live.json";
inline constexpr std::string_view kBetTypeTableFile = "red.json";
// The builder's two files beside the documents.
inline constexpr std::string_view kCurrentJornadaFile = "current.json";
inline constexpr std::string_view kCurrentNumberFile = "current.txt";

// Reads a stored name; nothing for anything that is not exactly one of the forms.
std::optional<DocumentName> parseDocumentName(std::string_view name);
// Reads a file name: a stored name + ".json"; nothing for any other file.
std::optional<DocumentName> parseDocumentFile(std::string_view file);

// The names of the four forms. The two numbered ones take the number as it
// is: callers that have not read it through isJornadaNumber use numberedDocument.
DocumentName jornadaDocument(std::string_view jornada);
DocumentName jornadaLiveDocument(std::string_view jornada);
DocumentName todayLiveDocument();
DocumentName betTypesDocument();
// A jornada's document (Jornada) or live document (JornadaLive) when number
// is a jornada number; nothing otherwise, and nothing for the other kinds.
std::optional<DocumentName> numberedDocument(DocumentKind kind, std::string_view number);

// The file a document is kept in: "mg7.json".
std::string documentFile(const DocumentName& name);

// Orders names as a person reads them: jornada documents by number, then live
// documents by number, then "live", then "red".
bool namesInReadingOrder(const std::string& a, const std::string& b);

}  // namespace mg
