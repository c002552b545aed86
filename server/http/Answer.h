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

struct Answer {
  int status = 500;
  std::string_view contentType = kTextType;
  std::shared_ptr<const std::string> body;
  // A Cache-Control header's value; none when empty.
  std::string_view cacheControl;
  // A column file is streamed from its development instead of a body (which
  // is then empty): it can be far larger than any document.
  std::shared_ptr<const ColumnDevelopment> development;
  // What the request log may say about it: a known code or "-", and a
  // validated argument or "-". Never the raw input.
  std::string logCode = "-";
  std::string logArgument = "-";
};

Answer answerDownload(std::string_view target, const Snapshot& snapshot);

}  // namespace mg::server
