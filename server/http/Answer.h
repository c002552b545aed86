#pragma once
// Turns a raw request target and a snapshot into the answer to send. Pure:
// no I/O, so every code and every bad input can be checked in memory.
#include <memory>
#include <string>
#include <string_view>

#include "server/store/Snapshot.h"
#include "server/columns/ColumnDevelopment.h"

namespace mg::server {

inline constexpr std::string_view kJsonType = "application/json";
inline constexpr std::string_view kTextType = "text/plain; charset=utf-8";
inline constexpr std::string_view kMaintenanceText = "Servicio en mantenimiento";

class DocumentForms;

struct Answer {
  int status = 500;
  std::string_view contentType = kTextType;
  std::shared_ptr<const std::string> body;
  // A Cache-Control header's value; empty: the stored documents' own.
  std::string_view cacheControl;
  // The tag and encoded forms of an answer that is no stored document (a
  // file of the browser app); a stored document's come with its snapshot.
  std::shared_ptr<DocumentForms> forms;
  // A column file is streamed from its development instead of a body (which
  // is then empty): it can be far larger than any document.
  std::shared_ptr<const ColumnDevelopment> development;
  // What the development is a function of (the request's payload).
  std::string developmentKey;
  // The stored document answered, by name; empty for anything else.
  std::string document;
  // What the request log may say about it: a known code or "-", and a
  // validated argument or "-". Never the raw input.
  std::string logCode = "-";
  std::string logArgument = "-";
};

Answer answerDownload(std::string_view target, const Snapshot& snapshot);

}  // namespace mg::server
