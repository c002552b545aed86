#pragma once
// The browser app's files (build/web/site), served from the data server's own
// origin beside the download page. The folder is read whole when the server
// starts: a request is looked up by its exact path among those files and never
// reaches the file system, so no target can name anything else.
//
// Names carrying a content hash ("marcagoles.1a2b3c4d5e6f.wasm") never change
// and are kept by the browser for a year; the page, the manifest and the
// service worker, whose names stay the same from build to build, are asked
// for again each time (no-cache), so a new build is seen at once.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "server/http/Answer.h"
#include "server/http/ServedSnapshot.h"

namespace mg::server::web {

inline constexpr std::string_view kImmutableCache = "public, max-age=31536000, immutable";
inline constexpr std::string_view kRevalidateCache = "no-cache";

struct SiteFile {
  std::shared_ptr<const std::string> body;
  // Its tag and its compressed forms, made once by the server's pool.
  std::shared_ptr<DocumentForms> forms;
  std::string_view contentType;
  std::string_view cacheControl;
};

class SiteFiles {
 public:
  // Reads every regular file directly in folder; nothing and an error text
  // when the folder cannot be read or holds no index.html.
  static std::shared_ptr<const SiteFiles> load(const std::string& folder, std::string& error);

  // The file a target names ("/" is the page; any query is ignored).
  const SiteFile* find(std::string_view target) const;
  // As an answer of the server; nothing when no file has that name.
  std::optional<Answer> answer(std::string_view target) const;

  std::size_t size() const { return files_.size(); }

 private:
  std::map<std::string, SiteFile, std::less<>> files_;  // by "/name"
};

// The type a file's name calls for; application/octet-stream when unknown.
std::string_view siteContentType(std::string_view name);
// True for a name with a content hash: a dot, twelve lowercase hex digits, a dot.
bool hasContentHash(std::string_view name);

}  // namespace mg::server::web
