#pragma once
// The one line written per request: code, argument, status and time. It never
// carries the raw id or a body.
#include <string>
#include <string_view>

namespace mg::server {

std::string requestLogLine(std::string_view code, std::string_view argument, int status,
                           double milliseconds);

}  // namespace mg::server
