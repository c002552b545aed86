// The downloads' lowest-rate rule, on the page's own fetch side
// (platform/web/WebHttp.cpp): a transfer started through it against a small
// server of ours on 127.0.0.1 that trickles its answer must fail once its
// rate stays below the lowest for the given seconds, though bytes keep
// coming (so the stall limit never fires); a transfer above the rate ends.
import http from "node:http";

const kChunk = 8192;

// /slow: 10 bytes every 200 ms, until the client goes; /fast: 30 chunks of
// 8 KB, one every 100 ms.
function trickleServer() {
  const server = http.createServer((req, res) => {
    res.writeHead(200, { "Content-Type": "application/octet-stream", "Access-Control-Allow-Origin": "*" });
    const slow = req.url.startsWith("/slow");
    let sent = 0;
    const timer = setInterval(() => {
      if (slow) { res.write(Buffer.alloc(10, 0x31)); return; }
      res.write(Buffer.alloc(kChunk, 0x32));
      if (++sent === 30) { clearInterval(timer); res.end(); }
    }, slow ? 200 : 100);
    const stop = () => clearInterval(timer);
    req.on("close", stop);
    res.on("close", stop);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

// Starts transfer `id` with a lowest rate of 1024 bytes/s over 2 s and
// generous connect and stall limits; resolves with its state once settled.
async function transfer(page, id, url, timeoutMs) {
  await page.evaluate((id, url) => {
    const text = (s) => { const n = lengthBytesUTF8(s) + 1; const p = _malloc(n); stringToUTF8(s, p, n); return p; };
    mg_fetch_start(id, text(url), text(`/tmp/mg-lowrate-${id}`), 0, 10000, 10000, 1024, 2);
  }, id, url);
  const until = Date.now() + timeoutMs;
  for (;;) {
    const t = await page.evaluate((id) => {
      const t = Module.mgFetches[id];
      return { state: t.state, received: t.received, error: t.error };
    }, id);
    if (t.state !== 0 || Date.now() > until) return t;
    await new Promise((r) => setTimeout(r, 100));
  }
}

export async function checkLowestRate(page) {
  const server = await trickleServer();
  const base = `http://127.0.0.1:${server.address().port}`;
  try {
    const [slow, fast] = await Promise.all([transfer(page, 9001, `${base}/slow`, 8000), transfer(page, 9002, `${base}/fast`, 8000)]);
    if (slow.state !== 2 || !slow.error.includes("lowest rate"))
      throw new Error(`a download at 50 bytes/s did not fail by the lowest rate: state ${slow.state}, ${slow.received} bytes, "${slow.error}"`);
    if (fast.state !== 1 || fast.received !== 30 * kChunk)
      throw new Error(`a download at 80 KB/s did not end: state ${fast.state}, ${fast.received} bytes, "${fast.error}"`);
    console.log(`web journey: a 50 bytes/s download failed ("${slow.error}"), an 80 KB/s one ended`);
  } finally {
    await page.evaluate(() => { for (const id of [9001, 9002]) delete Module.mgFetches[id]; }).catch(() => {});
    server.closeAllConnections?.();
    await new Promise((r) => server.close(r));
  }
}
