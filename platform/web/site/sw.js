// Keeps the app's files, so the app opens with no network. The documents are
// the app's own business (its IndexedDB folder); requests to the data server
// go to the network untouched.
const CACHE = "marcagoles-@VERSION@";
const FILES = @FILES@;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("marcagoles-") && n !== CACHE)
                                        .map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  const path = url.pathname === "/" ? "./" : "." + url.pathname;
  if (!FILES.includes(path)) return;
  // The page itself is asked for anew when the network answers, so a new
  // build is seen on the next visit; the hashed files never change.
  if (path === "./" || path === "./index.html") {
    event.respondWith(
      fetch(request).then((answer) => {
        const copy = answer.clone();
        if (answer.ok) caches.open(CACHE).then((cache) => cache.put("./", copy));
        return answer;
      }).catch(() => caches.match("./")));
    return;
  }
  event.respondWith(caches.match(path).then((hit) => hit || fetch(request)));
});
