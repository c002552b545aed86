#include "server/web/SiteFiles.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace mg::server::web {

namespace fs = std::filesystem;

std::string_view siteContentType(std::string_view name) {
  struct Kind {
    std::string_view suffix, type;
  };
  static constexpr Kind kinds[] = {
      {".html", "text/html; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".wasm", "application/wasm"},
      {".webmanifest", "application/manifest+json"},
      {".json", "application/json"},
      {".png", "image/png"},
      {".svg", "image/svg+xml"},
      {".css", "text/css; charset=utf-8"},
      {".txt", "text/plain; charset=utf-8"},
      {".data", "application/octet-stream"},
  };
  for (const auto& k : kinds)
    if (name.size() > k.suffix.size() && name.ends_with(k.suffix)) return k.type;
  return "application/octet-stream";
}

bool hasContentHash(std::string_view name) {
  const std::size_t last = name.rfind('.');
  if (last == std::string_view::npos || last < 13) return false;
  if (name[last - 13] != '.') return false;
  for (std::size_t i = last - 12; i < last; ++i) {
    const char c = name[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

std::shared_ptr<const SiteFiles> SiteFiles::load(const std::string& folder, std::string& error) {
  auto site = std::make_shared<SiteFiles>();
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) {
    error = "cannot read the site folder " + folder + ": " + ec.message();
    return nullptr;
  }
  for (const auto& entry : it) {
    if (!entry.is_regular_file(ec)) continue;
    const std::string name = entry.path().filename().string();
    if (name.empty() || name.front() == '.') continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in.good() && !in.eof()) {
      error = "cannot read " + entry.path().string();
      return nullptr;
    }
    SiteFile file;
    file.body = std::make_shared<const std::string>(std::move(bytes).str());
    file.forms = DocumentForms::create(file.body);
    // Made here, once, so that even a first visit goes compressed.
    for (ContentCoding coding : {ContentCoding::Zstd, ContentCoding::Gzip}) file.forms->encoded(coding, nullptr, nullptr);
    file.contentType = siteContentType(name);
    file.cacheControl = hasContentHash(name) ? kImmutableCache : kRevalidateCache;
    site->files_["/" + name] = std::move(file);
  }
  auto index = site->files_.find("/index.html");
  if (index == site->files_.end()) {
    error = "the site folder " + folder + " has no index.html";
    return nullptr;
  }
  site->files_["/"] = index->second;
  return site;
}

const SiteFile* SiteFiles::find(std::string_view target) const {
  const std::string_view path = target.substr(0, target.find('?'));
  auto it = files_.find(path);
  return it == files_.end() ? nullptr : &it->second;
}

std::optional<Answer> SiteFiles::answer(std::string_view target) const {
  const SiteFile* file = find(target);
  if (!file) return std::nullopt;
  Answer answer;
  answer.status = 200;
  answer.body = file->body;
  answer.contentType = file->contentType;
  answer.cacheControl = file->cacheControl;
  answer.forms = file->forms;
  answer.logCode = "site";
  return answer;
}

}  // namespace mg::server::web
