#include "platform/web/WebHttp.h"

#include "platform/web/BrowserDownload.h"

#include <emscripten.h>

#include <cstdlib>
#include <filesystem>

// The JavaScript side: one entry of Module.mgFetches a transfer.
//   state 0 in flight, 1 finished (status below 400), 2 failed
// clang-format off
EM_JS(void, mg_fetch_start, (double id, const char* url, const char* part, double maxBytes, int connectMs, int stallMs,
                             int lowestRate, int lowestSeconds, double handOverBytes), {
  var t = { state: 0, status: 0, received: 0, error: "", handedOver: false, controller: new AbortController() };
  // The tests lower the hand-over size to see a small answer handed over.
  if (Module.mgHandOverBytes > 0) handOverBytes = Module.mgHandOverBytes;
  Module.mgFetches = Module.mgFetches || {};
  Module.mgFetches[id] = t;
  var path = UTF8ToString(part);
  var fail = function(text) { if (t.state === 0) { t.state = 2; t.error = text; } t.controller.abort(); };
  var timer = setTimeout(function() { fail("no answer in time"); }, connectMs);
  var stream = null;
  var watch = null;
  var close = function() {
    if (watch) { clearInterval(watch); watch = null; }
    if (stream) { try { FS.close(stream); } catch (e) {} stream = null; }
  };
  // The lowest rate: once a second, the bytes of the last lowestSeconds of
  // the body; fewer than lowestRate a second on average fails the download.
  var watchRate = function() {
    if (!(lowestRate > 0 && lowestSeconds > 0)) return;
    var samples = [{ at: performance.now(), received: 0 }];
    watch = setInterval(function() {
      var now = performance.now();
      samples.push({ at: now, received: t.received });
      while (samples.length > 2 && now - samples[1].at >= lowestSeconds * 1000) samples.shift();
      var span = now - samples[0].at;
      if (span + 50 < lowestSeconds * 1000) return;
      var rate = (t.received - samples[0].received) * 1000 / span;
      if (rate < lowestRate) {
        close();
        fail("below the lowest rate (" + Math.floor(rate) + " bytes/s for " + lowestSeconds + " s, at least " +
             lowestRate + ")");
      }
    }, 1000);
  };
  fetch(UTF8ToString(url), { signal: t.controller.signal, cache: "no-store" }).then(function(r) {
    clearTimeout(timer);
    t.status = r.status;
    if (r.status >= 400) { fail("HTTP " + r.status); return; }
    stream = FS.open(path, "w");
    var reader = r.body.getReader();
    var arm = function() { clearTimeout(timer); timer = setTimeout(function() { fail("stalled"); }, stallMs); };
    arm();
    watchRate();
    var pump = function() {
      return reader.read().then(function(step) {
        if (t.state !== 0) { close(); return; }
        if (step.done) { clearTimeout(timer); close(); t.state = 1; return; }
        arm();
        t.received += step.value.length;
        if (maxBytes > 0 && t.received > maxBytes) { close(); fail("answer over the size cap"); return; }
        if (handOverBytes > 0 && t.received > handOverBytes) {
          // Past this size the answer is a file for the player, never a
          // document the app reads: the browser downloads it itself later.
          clearTimeout(timer); close();
          t.handedOver = true; t.state = 1;
          Module.mgHandedOver = (Module.mgHandedOver | 0) + 1;
          t.controller.abort();
          return;
        }
        FS.write(stream, step.value, 0, step.value.length);
        return pump();
      });
    };
    return pump();
  }).catch(function(e) { clearTimeout(timer); close(); fail(String(e && e.message || e)); });
});

EM_JS(int, mg_fetch_state, (double id), {
  var t = Module.mgFetches && Module.mgFetches[id];
  return t ? t.state : 2;
});

EM_JS(double, mg_fetch_received, (double id), {
  var t = Module.mgFetches && Module.mgFetches[id];
  return t ? t.received : 0;
});

EM_JS(int, mg_fetch_handed_over, (double id), {
  var t = Module.mgFetches && Module.mgFetches[id];
  return t && t.handedOver ? 1 : 0;
});

EM_JS(int, mg_fetch_status, (double id), {
  var t = Module.mgFetches && Module.mgFetches[id];
  return t ? t.status : 0;
});

EM_JS(char*, mg_fetch_error, (double id), {
  var t = Module.mgFetches && Module.mgFetches[id];
  var s = t ? t.error : "unknown download";
  var n = lengthBytesUTF8(s) + 1;
  var p = _malloc(n);
  stringToUTF8(s, p, n);
  return p;
});

EM_JS(void, mg_fetch_forget, (double id, int abort), {
  var t = Module.mgFetches && Module.mgFetches[id];
  if (!t) return;
  if (abort && t.state === 0) { t.state = 2; t.error = "cancelled"; t.controller.abort(); }
  delete Module.mgFetches[id];
});
// clang-format on

namespace mg::platform::web {

WebHttp::WebHttp(Loop& loop, const Files& files, WebHttpLimits limits)
    : loop_(loop), files_(files), limits_(limits) {}

WebHttp::~WebHttp() {
  if (poller_) loop_.cancel(poller_);
  for (auto& [id, t] : transfers_) {
    mg_fetch_forget(static_cast<double>(id), 1);
    std::error_code ec;
    std::filesystem::remove(t.part, ec);
  }
}

DownloadId WebHttp::download(const std::string& url, const std::string& documentsFile, DownloadListener listener,
                             DownloadOptions options) {
  const DownloadId id = nextId_++;
  auto target = files_.path(Folder::Documents, documentsFile);
  auto part = files_.path(Folder::Documents, Files::downloadPartName(id));
  if (!target || !part) {
    loop_.post([listener = std::move(listener)] {
      if (listener) listener(DownloadEvent::failedWith("refused file name", 0));
    });
    return id;
  }
  transfers_[id] = Transfer{target->string(), part->string(), url, listener};
  mg_fetch_start(static_cast<double>(id), url.c_str(), part->c_str(), static_cast<double>(options.maxBytes),
                 limits_.connectMs, limits_.stallMs, limits_.lowestBytesPerSecond, limits_.lowestRateSeconds,
                 static_cast<double>(limits_.handOverBytes));
  loop_.post([this, id] {
    auto it = transfers_.find(id);
    if (it == transfers_.end() || !it->second.listener) return;
    auto listener = it->second.listener;
    listener(DownloadEvent::began(0));
  });
  if (!poller_) poller_ = loop_.every(limits_.pollMs, [this] { poll(); });
  return id;
}

std::uint64_t WebHttp::bytesReceived(DownloadId id) const {
  if (!transfers_.count(id)) return 0;
  return static_cast<std::uint64_t>(mg_fetch_received(static_cast<double>(id)));
}

void WebHttp::cancel(DownloadId id) {
  auto it = transfers_.find(id);
  if (it == transfers_.end()) return;
  mg_fetch_forget(static_cast<double>(id), 1);
  std::error_code ec;
  std::filesystem::remove(it->second.part, ec);
  transfers_.erase(it);
}

void WebHttp::poll() {
  std::vector<DownloadId> settled;
  for (const auto& [id, t] : transfers_)
    if (mg_fetch_state(static_cast<double>(id)) != 0) settled.push_back(id);
  for (DownloadId id : settled) {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) continue;  // a listener cancelled it
    Transfer t = std::move(it->second);
    transfers_.erase(it);
    finish(id, std::move(t));
  }
  if (transfers_.empty() && poller_) {
    loop_.cancel(poller_);
    poller_ = 0;
  }
}

void WebHttp::finish(DownloadId id, Transfer t) {
  const double key = static_cast<double>(id);
  const long status = static_cast<long>(mg_fetch_status(key));
  DownloadEvent e = DownloadEvent::arrived(status);
  std::error_code ec;
  if (mg_fetch_state(key) == 1 && mg_fetch_handed_over(key) == 1) {
    // The target stands for the answer: the browser fetches it again when
    // it is handed to the player (WebFileManager::copyToDownloads).
    std::filesystem::remove(t.part, ec);
    const std::string name = std::filesystem::path(t.target).filename().string();
    if (!Files(files_.paths()).write(Folder::Documents, name, browserDownloadLink(t.url)))
      e = DownloadEvent::failedWith("cannot write the link to the answer", status);
  } else if (mg_fetch_state(key) == 1) {
    // An empty body never opened the part file.
    if (!std::filesystem::exists(t.part, ec)) Files(files_.paths()).write(Folder::Documents,
                                                   std::filesystem::path(t.part).filename().string(), "");
    std::filesystem::rename(t.part, t.target, ec);
    if (ec) e = DownloadEvent::failedWith("cannot replace the file: " + ec.message(), status);
  } else {
    char* text = mg_fetch_error(key);
    e = DownloadEvent::failedWith(text, status);
    std::free(text);
    std::filesystem::remove(t.part, ec);
  }
  mg_fetch_forget(key, 0);
  if (t.listener) t.listener(e);
}

}  // namespace mg::platform::web
