// The browser build's figures (bench/web/run.sh starts the server and
// prepares the files):
//   node bench.mjs URL COLUMN_FILE NATIVE_SECONDS
// Prints one JSON object: first-visit bytes, first-frame times (plain and
// at 4x CPU slowdown on a "Fast 4G" line), tap-to-frame in the editor, and
// the scrutiny of COLUMN_FILE in the browser (time, longest frame, the tab's
// memory above idle) against the native single-thread time given.
import fs from "node:fs";
import path from "node:path";
import { closePhone, launchPhone, PhonePage, scratchFolder, waitForDownload } from "../../tests/web/phone.mjs";

const [url, columnFile, nativeSeconds] = process.argv.slice(2);
const runs = Number(process.env.RUNS || 5);
// BENCH_ONLY=scrutiny: only the scrutiny of the big file (its split and the
// browser's read rates), for working on it.
const scrutinyOnly = process.env.BENCH_ONLY === "scrutiny";
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// DevTools' "Fast 4G" line.
const FAST_4G = { offline: false, latency: 165, downloadThroughput: (9 * 1024 * 1024) / 8 * 0.9,
                  uploadThroughput: (1.5 * 1024 * 1024) / 8 * 0.9 };

async function firstVisit({ throttled }) {
  const { browser, page } = await launchPhone();
  try {
    const cdp = await page.createCDPSession();
    await cdp.send("Network.enable");
    await cdp.send("Network.setCacheDisabled", { cacheDisabled: false });
    let bytes = 0;
    cdp.on("Network.loadingFinished", (e) => { bytes += e.encodedDataLength; });
    if (throttled) {
      await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
      await cdp.send("Network.emulateNetworkConditions", FAST_4G);
    }
    await page.goto(url, { waitUntil: "load", timeout: 60000 });
    await page.waitForFunction(() => window.Module && Module.mgFrames > 0, { timeout: 60000, polling: 20 });
    const ms = await page.evaluate(() => Module.mgFirstFrameAt);
    await sleep(1500);  // whatever else the first visit fetches (documents, the service worker)
    return { ms, bytes };
  } finally {
    await closePhone(browser);
  }
}

// The renderers' resident memory (bytes): every renderer process under the browser.
function rendererRss(browserPid) {
  const children = new Map();
  for (const pid of fs.readdirSync("/proc").filter((n) => /^\d+$/.test(n))) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, "utf8");
      const ppid = Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]);
      if (!children.has(ppid)) children.set(ppid, []);
      children.get(ppid).push(Number(pid));
    } catch {}
  }
  let rss = 0;
  const walk = (pid) => {
    for (const child of children.get(pid) || []) {
      try {
        const cmd = fs.readFileSync(`/proc/${child}/cmdline`, "utf8");
        if (cmd.includes("--type=renderer")) {
          const m = /VmRSS:\s+(\d+) kB/.exec(fs.readFileSync(`/proc/${child}/status`, "utf8"));
          if (m) rss += Number(m[1]) * 1024;
        }
      } catch {}
      walk(child);
    }
  };
  walk(browserPid);
  return rss;
}


// The export of the 3^14 development from the editor: every sign of rows 1
// to 14 and one goal value on rows 15 and 16, then the export button, its
// question, the rewarded video and the saved alert, and the browser's
// download to its end; the renderers' memory is sampled all the while.
async function exportFigures(phone, page, pid, downloads) {
  for (let row = 1; row <= 14; row++)
    for (const sign of ["1", "X", "2"]) await phone.scrollToAndTap("name", String(row).padStart(2, "0") + sign);
  await phone.scrollToAndTap("name", "150");
  await phone.scrollToAndTap("name", "161");
  await sleep(1000);
  const idle = rendererRss(pid);
  let peak = idle;
  const sampler = setInterval(() => { peak = Math.max(peak, rendererRss(pid)); }, 50);
  const start = Date.now();
  try {
    await phone.tapImage("ch1.png");
    const saved = "Desarrollo guardado en la carpeta de descargas";
    const until = Date.now() + 300000;
    while (!(await phone.textsMatching((t) => t.text.startsWith(saved))).length) {
      if (Date.now() > until) throw new Error(`no "${saved}"; shown: ${await phone.shownTexts()}`);
      if (await phone.aim("text", "Si")) await phone.tapText("Si");
      else if (await phone.aim("text", "Cerrar")) await phone.tapText("Cerrar");
      else if (await phone.aim("text", "Ok")) { await phone.tapText("Ok"); await phone.tapImage("ch1.png"); }
      else await sleep(300);
    }
    const file = await waitForDownload(downloads, 300000);
    const bytes = fs.statSync(file).size;
    const seconds = (Date.now() - start) / 1000;
    fs.rmSync(file, { force: true });
    await phone.tapText("Ok");
    return { idle, peak, bytes, seconds };
  } finally {
    clearInterval(sampler);
  }
}

// A tap to the next frame in the editor (from the touch's end on the page
// to the end of the frame that drew its outcome), then the export.
async function editorFigures(phone, page, pid, downloads) {
  await phone.tapText("Tus Quinielas");
  await phone.tapText("Añadir");
  await phone.tapName("choose2");
  await phone.waitForName("011");
  await page.evaluate(() => {
    Module.mgTaps = [];
    // The browser's own measure (Event Timing): from the touch's end to
    // the next frame presented, in steps of 8 ms; none below 16 ms.
    Module.mgPaintAfterTouch = [];
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) if (e.name === "touchend") Module.mgPaintAfterTouch.push(e.duration);
    }).observe({ type: "event", durationThreshold: 16 });
    Module.canvas.addEventListener("touchend", () => {
      const at = performance.now();
      const frames = Module.mgFrames;
      // Split in two: from the touch to the start of the frame that drew
      // it, and that frame's own length.
      const wait = () => {
        if (Module.mgFrames > frames)
          Module.mgTaps.push({ total: Module.mgFrameEnded - at, toFrame: Module.mgDrawnFrameBegan - at,
                               frame: Module.mgFrameEnded - Module.mgDrawnFrameBegan });
        else requestAnimationFrame(wait);
      };
      requestAnimationFrame(wait);
    }, true);
  });
  for (let round = 0; round < 4; round++)
    for (const id of ["011", "01X", "012", "021", "02X", "022"]) await phone.tapAt(await phone.waitForName(id), 150);
  await sleep(300);
  const taps = await page.evaluate(() => Module.mgTaps);
  const paints = await page.evaluate(() => Module.mgPaintAfterTouch);
  const exported = await exportFigures(phone, page, pid, downloads);
  return { taps, paints, exported };
}

// How fast the page reads the chosen file with nothing else to do: whole
// slices one after another (4 MB, as the scrutiny asks for them), four such
// slices on their way at once, and the file's stream to its end. Seconds
// for the whole file each.
async function blobReadRates(page, name) {
  return page.evaluate(async (name) => {
    const file = Module.mgPickedFiles[name];
    const slice = 4 << 20;
    const time = async (read) => { const t = performance.now(); await read(); return (performance.now() - t) / 1000; };
    const oneByOne = await time(async () => {
      for (let at = 0; at < file.size; at += slice) await file.slice(at, at + slice).arrayBuffer();
    });
    const fourAtOnce = await time(async () => {
      const starts = [];
      for (let at = 0; at < file.size; at += slice) starts.push(at);
      let next = 0;
      const worker = async () => { while (next < starts.length) { const at = starts[next++]; await file.slice(at, at + slice).arrayBuffer(); } };
      await Promise.all([worker(), worker(), worker(), worker()]);
    });
    let chunks = 0;
    const stream = await time(async () => {
      const reader = file.stream().getReader();
      for (;;) { const { done } = await reader.read(); if (done) break; ++chunks; }
    });
    // The stream into one buffer of the reader's own, used again and again.
    let byob = null;
    try {
      byob = await time(async () => {
        const reader = file.stream().getReader({ mode: "byob" });
        let buffer = new ArrayBuffer(1 << 20);
        for (;;) { const { done, value } = await reader.read(new Uint8Array(buffer)); if (done) break; buffer = value.buffer; }
      });
    } catch {}
    return { oneByOne, fourAtOnce, stream, streamChunks: chunks, byob };
  }, name);
}

async function journeyFigures() {
  const downloads = fs.mkdtempSync(path.join(scratchFolder(), "mg-bench-downloads-"));
  const { browser, page } = await launchPhone({ downloads });
  const phone = new PhonePage(page, null);
  const pid = browser.process().pid;
  try {
    await phone.open(url);
    await phone.tapImage("accept.png");
    await phone.waitForText("Tus Quinielas");
    await phone.closeInterstitial();
    let taps = [], paints = [], exported = { idle: 0, peak: 0, bytes: 0, seconds: 0 };
    if (!scrutinyOnly) ({ taps, paints, exported } = await editorFigures(phone, page, pid, downloads));

    // The scrutiny of the big file: read through the chooser, then scored.
    if (!scrutinyOnly) await page.goBack().catch(() => {});

    await phone.waitForText("Escrutador");
    await phone.closeInterstitial();
    await phone.tapText("Escrutador");
    await phone.closeInterstitial();
    await sleep(1000);
    const idle = rendererRss(pid);
    let peak = idle;
    const sampler = setInterval(() => { peak = Math.max(peak, rendererRss(pid)); }, 50);
    const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: 8000 }), phone.tapText("Leer archivo de desarrollo")]);
    const readStart = Date.now();
    await chooser.accept([columnFile]);
    await phone.waitForText(path.basename(columnFile), 120000);
    const readSeconds = (Date.now() - readStart) / 1000;
    await phone.tapText("Seleccionar jornada");
    const wheel = await phone.waitForName("JornadaPickerWheel");
    await phone.swipe(wheel.x, wheel.y, wheel.y + 40);
    await phone.tapText("OK");
    // The jornada's results as the screen lists them ("1. 1", "2. X", ...).
    const signs = {};
    for (const t of await phone.texts())
      for (const m of t.text.matchAll(/(?:^|\n)(\d+)\. ([1X2])(?=\n|$)/g)) signs[Number(m[1])] = m[2];
    const results = Array.from({ length: 14 }, (_, i) => signs[i + 1] || "?").join("");
    if (results.includes("?")) throw new Error(`the results shown are incomplete: ${results}`);
    await page.evaluate(() => {
      Module.mgMaxFrameMs = 0;
      Module.mgLongFrames = 0;
      Module.mgLongestWork = null;
      Module.mgWork = { timersMs: 0, drawMs: 0, callbackMs: 0 };
      Module.mgFileWork = { readMs: 0, copyMs: 0, slices: 0, bytes: 0 };
      Module.mgCallbacks = 0;
      Module.mgFrameLog = [];
    });
    const point = await phone.waitForText("Escrutar");
    const scoreStart = await page.evaluate(() => performance.now());
    await page.touchscreen.tap(point.x, point.y);
    // The end: the summary and then the prize band shown.
    await page.waitForFunction(() => {
      Module._mg_web_texts();
      return Module.mgTexts.some((t) => / aciertos de 14$/.test(t.text)) && Module.mgTexts.some((t) => t.text.startsWith("Premios"));
    }, { timeout: 300000, polling: 100 });
    const scoreSeconds = ((await page.evaluate(() => Module.mgFrameEnded)) - scoreStart) / 1000;
    const frames = await page.evaluate(() => ({ max: Module.mgMaxFrameMs, long: Module.mgLongFrames | 0 }));
    // The summary's rows as shown ("n aciertos de k"), for the check against the native command.
    const counts = (await phone.textsMatching((t) => / aciertos de \d+$/.test(t.text))).map((t) => t.text).sort();
    const split = await page.evaluate((scoreStart) => ({ ...Module.mgWork, ...Module.mgFileWork, callbacks: Module.mgCallbacks,
                                               longest: Module.mgLongestWork || null, began: scoreStart,
                                               ended: Module.mgFrameEnded,
                                               // Each callback: when it ended after the tap, and its timers' and drawing's ms.
                                               frames: (Module.mgFrameLog || []).map((w) => [Math.round(w.endedAt - scoreStart),
                                                                                           Math.round(w.timersMs), Math.round(w.drawMs)]) }),
                                      scoreStart);
    await page.evaluate(() => { Module.mgFrameLog = null; });
    clearInterval(sampler);
    const blobRates = await blobReadRates(page, path.basename(columnFile));
    return { taps, paints, exported, results, readSeconds, scoreSeconds, frames, counts, split, blobRates, idle, peak };
  } finally {
    await closePhone(browser);
    fs.rmSync(downloads, { recursive: true, force: true });
  }
}

const plain = [], slow = [];
let bytes = 0;
for (let i = 0; i < (scrutinyOnly ? 0 : runs); i++) {
  const v = await firstVisit({ throttled: false });
  plain.push(v.ms);
  bytes = v.bytes;
}
for (let i = 0; i < (scrutinyOnly ? 0 : Math.max(3, Math.floor(runs / 2))); i++) slow.push((await firstVisit({ throttled: true })).ms);
const j = await journeyFigures();
console.log(JSON.stringify({
  firstVisitBytes: bytes,
  firstFrameMs: median(plain), firstFrameRuns: plain,
  firstFrameSlowMs: median(slow), firstFrameSlowRuns: slow,
  tapToFrameMs: median(j.taps.map((t) => t.total)), tapToFrameMaxMs: Math.max(...j.taps.map((t) => t.total)),
  tapToFrameStartMs: median(j.taps.map((t) => t.toFrame)), tapFrameMs: median(j.taps.map((t) => t.frame)),
  taps: j.taps.length,
  tapToPaintMs: j.paints.length ? median(j.paints) : 0, tapsPaintedWithin16Ms: j.taps.length - j.paints.length,
  scrutinyResults: j.results, scrutinyReadSeconds: j.readSeconds, scrutinySeconds: j.scoreSeconds,
  nativeSeconds: Number(nativeSeconds), scrutinyRatio: j.scoreSeconds / Number(nativeSeconds),
  scrutinyMaxFrameMs: j.frames.max, scrutinyLongFrames: j.frames.long,
  scrutinySplit: j.split, blobReadSeconds: j.blobRates, scrutinyRows: j.counts,
  scrutinyMemoryAboveIdleMB: (j.peak - j.idle) / 1048576,
  exportBytes: j.exported.bytes, exportSeconds: j.exported.seconds,
  exportMemoryAboveIdleMB: (j.exported.peak - j.exported.idle) / 1048576,
}, null, 1));
