#pragma once
// A file of the documents folder that stands for an answer the browser
// downloads itself: WebHttp writes it in place of a body too big to keep in
// the page, and WebFileManager, asked to hand that file to the player, lets
// the browser fetch the URL straight into its downloads under the file's
// name. The text starts with a NUL byte, which no answer of the data server
// (JSON or column lines) holds.
#include <optional>
#include <string>
#include <string_view>

namespace mg::platform::web {

std::string browserDownloadLink(std::string_view url);
// The URL of a link's text; nothing for any other text.
std::optional<std::string> browserDownloadUrl(std::string_view text);
// Links are short: a longer file is read no further.
inline constexpr std::size_t kBrowserDownloadLinkMaxBytes = 16 * 1024;

}  // namespace mg::platform::web
