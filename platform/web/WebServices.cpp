#include "platform/web/WebServices.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, mg_probe_watch, (), {
  if (Module.mgProbe) return;
  var p = Module.mgProbe = { reachable: true };
  var ask = function() {
    if (!navigator.onLine) { p.reachable = false; return; }
    fetch("/", { method: "HEAD", cache: "no-store" }).then(function() { p.reachable = true; },
                                                         function() { p.reachable = false; });
  };
  window.addEventListener("online", ask);
  window.addEventListener("offline", function() { p.reachable = false; });
  setInterval(ask, 5000);
  ask();
});
EM_JS(int, mg_probe_online, (), { return navigator.onLine && Module.mgProbe && Module.mgProbe.reachable ? 1 : 0; });

EM_JS(void, mg_open_url, (const char* text), {
  var url = UTF8ToString(text);
  var share = /^whatsapp:|[?&]text=/.exec(url) && navigator.share;
  if (share) {
    var m = /[?&]text=([^&]*)/.exec(url);
    var message = m ? decodeURIComponent(m[1].split("+").join(" ")) : url;
    navigator.share({ text: message }).catch(function() {});
    return;
  }
  window.open(url, "_blank", "noopener");
});

// One write-back at a time; a change during one asks for another after it.
// Rounds are numbered: the number given back is the round that covers what
// the folder holds now (the one started, or the next after the one running),
// and the end of each round is told to the app with whether it was kept and
// whether it is tried again.
EM_JS(double, mg_docs_sync, (), {
  var s = Module.mgSync = Module.mgSync || { running: false, again: false, failures: 0, started: 0 };
  if (s.running) { s.again = true; return s.started + 1; }
  s.running = true;
  var round = ++s.started;
  FS.syncfs(false, function(err) {
    s.running = false;
    // A file renamed or removed while the folder was read fails the round;
    // the next round writes what is there then: at once for a few rounds,
    // then at the periodic one.
    var retried = false;
    if (err) {
      s.failures++;
      if (s.failures <= 3) { s.again = true; retried = true; }
      console.warn("marcagoles: documents not written back yet: " + err);
    } else {
      s.failures = 0;
    }
    _mg_web_sync_ended(round, err ? 0 : 1, retried ? 1 : 0);
    if (s.again) { s.again = false; _mg_web_sync_again(); }
  });
  return round;
});
EM_JS(int, mg_docs_busy, (), { return Module.mgSync && (Module.mgSync.running || Module.mgSync.again) ? 1 : 0; });
// clang-format on

namespace {
mg::platform::web::DocumentSync* liveSync = nullptr;
}

extern "C" EMSCRIPTEN_KEEPALIVE void mg_web_sync_again() { mg_docs_sync(); }

extern "C" EMSCRIPTEN_KEEPALIVE void mg_web_sync_ended(double round, int kept, int triedAgain) {
  if (liveSync) liveSync->roundEnded(static_cast<std::uint64_t>(round), kept == 1, triedAgain == 1);
}

namespace mg::platform::web {

WebProbe::WebProbe() { mg_probe_watch(); }

bool WebProbe::canConnect(const std::string&, int, int) { return mg_probe_online() == 1; }

void WebDevice::openUrl(const std::string& url) { mg_open_url(url.c_str()); }

DocumentSync::DocumentSync(Loop& loop, int periodMs) : loop_(loop) {
  timer_ = loop_.every(periodMs, [] { mg_docs_sync(); });
  liveSync = this;
}

DocumentSync::~DocumentSync() {
  loop_.cancel(timer_);
  if (liveSync == this) liveSync = nullptr;
}

void DocumentSync::whenKept(std::function<void(bool kept)> done) {
  // A round at once, rather than at the next period: the player waits.
  rounds_.waitFor(static_cast<std::uint64_t>(mg_docs_sync()), std::move(done));
}

void DocumentSync::roundEnded(std::uint64_t round, bool kept, bool triedAgain) {
  // Told from the file system's callback: the answers run on the loop.
  loop_.post([this, round, kept, triedAgain] { rounds_.ended(round, kept, triedAgain); });
}

void DocumentSync::syncNow() { mg_docs_sync(); }

bool DocumentSync::busy() const { return mg_docs_busy() == 1; }

}  // namespace mg::platform::web
