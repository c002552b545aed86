#include "platform/web/BrowserDownload.h"

namespace mg::platform::web {

namespace {
constexpr std::string_view kLead{"\0marcagoles browser download\n", 29};
}  // namespace

std::string browserDownloadLink(std::string_view url) { return std::string(kLead) + std::string(url); }

std::optional<std::string> browserDownloadUrl(std::string_view text) {
  if (text.size() <= kLead.size() || text.size() > kBrowserDownloadLinkMaxBytes || !text.starts_with(kLead))
    return std::nullopt;
  return std::string(text.substr(kLead.size()));
}

}  // namespace mg::platform::web
