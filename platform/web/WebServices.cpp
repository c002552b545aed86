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
EM_JS(void, mg_docs_sync, (), {
  var s = Module.mgSync = Module.mgSync || { running: false, again: false, failures: 0 };
  if (s.running) { s.again = true; return; }
  s.running = true;
  FS.syncfs(false, function(err) {
    s.running = false;
    // A file renamed or removed while the folder was read fails the round;
    // the next round writes what is there then: at once for a few rounds,
    // then at the periodic one.
    if (err) {
      s.failures++;
      if (s.failures <= 3) s.again = true;
      console.warn("marcagoles: documents not written back yet: " + err);
    } else {
      s.failures = 0;
    }
    if (s.again) { s.again = false; _mg_web_sync_again(); }
  });
});
EM_JS(int, mg_docs_busy, (), { return Module.mgSync && (Module.mgSync.running || Module.mgSync.again) ? 1 : 0; });
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void mg_web_sync_again() { mg_docs_sync(); }

namespace mg::platform::web {

WebProbe::WebProbe() { mg_probe_watch(); }

bool WebProbe::canConnect(const std::string&, int, int) { return mg_probe_online() == 1; }

void WebDevice::openUrl(const std::string& url) { mg_open_url(url.c_str()); }

DocumentSync::DocumentSync(Loop& loop, int periodMs) : loop_(loop) {
  timer_ = loop_.every(periodMs, [] { mg_docs_sync(); });
}

DocumentSync::~DocumentSync() { loop_.cancel(timer_); }

void DocumentSync::syncNow() { mg_docs_sync(); }

bool DocumentSync::busy() const { return mg_docs_busy() == 1; }

}  // namespace mg::platform::web
