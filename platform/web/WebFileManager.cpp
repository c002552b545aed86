#include "platform/web/WebFileManager.h"

#include <emscripten.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/web/BrowserDownload.h"

#include "platform/web/PickedFile.h"

// clang-format off
// state: 0 waiting, 1 chosen (name set), 2 cancelled, 3 unreadable
EM_JS(void, mg_pick_start, (const char* accept), {
  var p = { state: 0, name: "" };
  Module.mgPick = p;
  var input = document.createElement("input");
  input.type = "file";
  input.accept = UTF8ToString(accept) + ",.txt";
  input.style.display = "none";
  document.body.appendChild(input);
  var end = function(state) { if (p.state === 0) p.state = state; input.remove(); };
  input.addEventListener("cancel", function() { end(2); });
  input.addEventListener("change", function() {
    var file = input.files && input.files[0];
    if (!file) { end(2); return; }
    // A plain name only, as the other file managers report.
    var name = file.name.split("/").join("_").split(String.fromCharCode(92)).join("_").split(String.fromCharCode(0)).join("_");
    if (name === "" || name === "." || name === ".." ) name = "archivo.txt";
    // The file stays where the browser keeps it and is read in slices as
    // it is scored (PickedFile); only the last one chosen is held. Its first
    // bytes are read now, so an unreadable pick is told at once.
    file.slice(0, 1).arrayBuffer().then(function() {
      Module.mgPickedFiles = {};
      Module.mgPickedFiles[name] = file;
      p.name = name;
      end(1);
    }, function() { end(3); });
  });
  input.click();
});
EM_JS(int, mg_pick_state, (), { return Module.mgPick ? Module.mgPick.state : 2; });
EM_JS(char*, mg_pick_name, (), {
  var s = Module.mgPick ? Module.mgPick.name : "";
  var n = lengthBytesUTF8(s) + 1;
  var p = _malloc(n);
  stringToUTF8(s, p, n);
  return p;
});

// The browser saves the file where its downloads go, under this name.
EM_JS(int, mg_offer_download, (const char* path, const char* name), {
  try {
    var bytes = FS.readFile(UTF8ToString(path));
    var url = URL.createObjectURL(new Blob([bytes], { type: "text/plain" }));
    var a = document.createElement("a");
    a.href = url;
    a.download = UTF8ToString(name);
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
    return 1;
  } catch (e) {
    return 0;
  }
});
// The browser downloads a same-origin URL itself, under this name: the
// answer goes from the server to the downloads folder without passing
// through the page.
EM_JS(int, mg_offer_link, (const char* url, const char* name), {
  try {
    var a = document.createElement("a");
    a.href = UTF8ToString(url);
    a.download = UTF8ToString(name);
    a.rel = "noopener";
    document.body.appendChild(a);
    a.click();
    a.remove();
    return 1;
  } catch (e) {
    return 0;
  }
});
// clang-format on

namespace mg::platform::web {

namespace {

// The URL of a documents file that is a link to a browser download.
std::optional<std::string> linkedUrl(const std::filesystem::path& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size > kBrowserDownloadLinkMaxBytes) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return browserDownloadUrl(text);
}

}  // namespace

WebFileManager::~WebFileManager() {
  if (pickPoll_) loop_.cancel(pickPoll_);
}

void WebFileManager::pickDocument(const std::string& mimeType, const std::string&,
                                  std::function<void(const PickResult&)> done) {
  if (pickPoll_) {
    loop_.cancel(pickPoll_);
    pickPoll_ = 0;
  }
  pickDone_ = std::move(done);
  mg_pick_start(mimeType.c_str());
  pickPoll_ = loop_.every(50, [this] { pollPick(); });
}

void WebFileManager::pollPick() {
  const int state = mg_pick_state();
  if (state == 0) return;
  loop_.cancel(pickPoll_);
  pickPoll_ = 0;
  PickResult result;
  if (state == 1) {
    char* name = mg_pick_name();
    result.fileName = name;
    std::free(name);
    result.ok = Files::isPlainName(result.fileName);
    if (!result.ok) result.errorCode = 3;
    if (result.ok) PickedFile::prepareReading();
  } else {
    result.errorCode = state == 2 ? 1 : state == 3 ? 2 : 3;
  }
  auto done = std::move(pickDone_);
  pickDone_ = nullptr;
  if (done) done(result);
}

std::shared_ptr<const ReadOnlyFile> WebFileManager::openPicked(const Files&, const std::string& fileName) const {
  return PickedFile::open(fileName);
}

void WebFileManager::copyToDownloads(const std::string& documentsFile, std::function<void(bool copied)> done) {
  auto path = files_.path(Folder::Documents, documentsFile);
  bool copied = false;
  if (path && files_.exists(Folder::Documents, documentsFile)) {
    if (auto url = linkedUrl(*path))
      copied = mg_offer_link(url->c_str(), documentsFile.c_str()) == 1;
    else
      copied = mg_offer_download(path->c_str(), documentsFile.c_str()) == 1;
  }
  loop_.post([done = std::move(done), copied] {
    if (done) done(copied);
  });
}

}  // namespace mg::platform::web
