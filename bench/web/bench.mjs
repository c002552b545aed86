// The browser build's figures (bench/web/run.sh starts the server and
// prepares the files):
//   node bench.mjs URL COLUMN_FILE NATIVE_SECONDS
// Prints one JSON object: first-visit bytes, first-frame times (plain and
// at 4x CPU slowdown on a "Fast 4G" line), tap-to-frame in the editor, and
// the scrutiny of COLUMN_FILE in the browser (time, longest frame, the tab's
// memory above idle) against the native single-thread time given.
import fs from "node:fs";
import path from "node:path";
import { closePhone, launchPhone, PhonePage, scratchFolder } from "../../tests/web/phone.mjs";

const [url, columnFile, nativeSeconds] = process.argv.slice(2);
const runs = Number(process.env.RUNS || 5);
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

// The one file the browser has finished saving into the folder.
async function waitForDownload(folder, timeout) {
  const end = Date.now() + timeout;
  for (;;) {
    const done = fs.readdirSync(folder).filter((n) => !n.endsWith(".crdownload"));
    if (done.length === 1) return path.join(folder, done[0]);
    if (Date.now() > end) throw new Error(`no download in ${folder} (${fs.readdirSync(folder).join(", ")})`);
    await sleep(200);
  }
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
    // A tap to the next frame in the editor: from the touch's end on the
    // page to the end of the frame that drew its outcome.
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

    // The scrutiny of the big file: read through the chooser, then scored.
    await page.goBack().catch(() => {});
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
    await page.evaluate(() => { Module.mgMaxFrameMs = 0; Module.mgLongFrames = 0; });
    const point = await phone.waitForText("Escrutar");
    const scoreStart = await page.evaluate(() => performance.now());
    await page.touchscreen.tap(point.x, point.y);
    await page.waitForFunction(() => { Module._mg_web_texts(); return Module.mgTexts.some((t) => / aciertos de 14$/.test(t.text)); },
                               { timeout: 300000, polling: 100 });
    const scoreSeconds = ((await page.evaluate(() => Module.mgFrameEnded)) - scoreStart) / 1000;
    const frames = await page.evaluate(() => ({ max: Module.mgMaxFrameMs, long: Module.mgLongFrames | 0 }));
    clearInterval(sampler);
    return { taps, paints, exported, results, readSeconds, scoreSeconds, frames, idle, peak };
  } finally {
    await closePhone(browser);
    fs.rmSync(downloads, { recursive: true, force: true });
  }
}

const plain = [], slow = [];
let bytes = 0;
for (let i = 0; i < runs; i++) {
  const v = await firstVisit({ throttled: false });
  plain.push(v.ms);
  bytes = v.bytes;
}
for (let i = 0; i < Math.max(3, Math.floor(runs / 2)); i++) slow.push((await firstVisit({ throttled: true })).ms);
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
  scrutinyMemoryAboveIdleMB: (j.peak - j.idle) / 1048576,
  exportBytes: j.exported.bytes, exportSeconds: j.exported.seconds,
  exportMemoryAboveIdleMB: (j.exported.peak - j.exported.idle) / 1048576,
}, null, 1));
