// The player's journey through the browser build, in Debian's Chromium with
// phone emulation (360x640 at 3x, touch, a phone's user agent), against our
// own data server with the sample season:
//   node journey.mjs URL SHOTS_DIR SERVER_STOP_COMMAND...
// Every step takes a screenshot into SHOTS_DIR and runs the desktop tour's
// text layout check on the screen. The app is driven by touches on the
// canvas at the places the page reports for visible texts and names
// (platform/web/PageProbe.h). The last step stops the server (by running the
// command given) and starts the app offline from the service worker's copy.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { checkLowestRate } from "./lowrate.mjs";
import { closePhone, launchPhone, PhonePage, waitForDownload } from "./phone.mjs";
import { differingShare } from "./pngdiff.mjs";

// Steps pictured beside the desktop's golden pictures (tests/golden/web),
// compared with a tolerance; MG_GOLDEN_REWRITE=1 writes them anew.
const references = new URL("../golden/web/", import.meta.url).pathname;
const referenced = new Set(["01-consent", "02-menu", "03-info", "08-saved-list"]);
const kMaxDifferingShare = 0.001;  // a changed word on a white screen is about 0.2 %

const [url, shots, ...stopServer] = process.argv.slice(2);
if (!url || !shots || stopServer.length === 0) {
  console.error("usage: node journey.mjs URL SHOTS_DIR SERVER_STOP_COMMAND...");
  process.exit(2);
}
fs.mkdirSync(shots, { recursive: true });

const downloads = fs.mkdtempSync(path.join(shots, "downloads-"));
const { browser, page } = await launchPhone({ downloads });
const phone = new PhonePage(page, shots);
let failed = false;
let exported = null;

const layoutFaults = [];

function compareWithReference(name) {
  const shot = path.join(shots, `${name}.png`), reference = path.join(references, `${name}.png`);
  if (process.env.MG_GOLDEN_REWRITE === "1") {
    fs.mkdirSync(references, { recursive: true });
    fs.copyFileSync(shot, reference);
    return;
  }
  if (!fs.existsSync(reference)) throw new Error(`no reference picture ${reference} (MG_GOLDEN_REWRITE=1 writes it)`);
  const share = differingShare(shot, reference);
  if (share > kMaxDifferingShare)
    throw new Error(`${(share * 100).toFixed(2)} % of the pixels differ from ${reference} (at most ${kMaxDifferingShare * 100} %)`);
}

async function step(name, body) {
  const started = Date.now();
  try {
    await body();
    const faults = await phone.layoutFaults();
    for (const f of faults) layoutFaults.push(`${name}: ${f}`);
    await phone.shot(name);
    if (referenced.has(name)) compareWithReference(name);
    console.log(`web journey: ${name} ok (${Date.now() - started} ms)`);
  } catch (e) {
    failed = true;
    console.error(`web journey: ${name} FAILED: ${e.message}`);
    await phone.shot(`${name}-FAILED`).catch(() => {});
    throw e;
  }
}

try {
  await step("01-consent", async () => {
    await phone.open(url);
    await phone.waitForImage("accept.png");
  });
  await step("02-menu", async () => {
    await phone.tapImage("accept.png");
    await phone.waitForText("Jornada seleccionada: 21");
    await phone.waitForText("Tus Quinielas");
    // An idle menu draws nothing: the frame callback keeps running, but the
    // canvas is left alone until something changes.
    await new Promise((r) => setTimeout(r, 1000));
    const count = () => page.evaluate(() => ({ frames: Module.mgFrames | 0, callbacks: Module.mgCallbacks | 0 }));
    const before = await count();
    await new Promise((r) => setTimeout(r, 2000));
    const after = await count();
    const drawn = after.frames - before.frames, ran = after.callbacks - before.callbacks;
    console.log(`web journey: idle menu, ${drawn} frame(s) drawn in ${ran} callbacks over 2 s`);
    if (ran < 30) throw new Error(`the frame callback ran ${ran} times in 2 s`);
    if (drawn > 2) throw new Error(`the idle menu drew ${drawn} frames in 2 s (${ran} callbacks)`);
  });
  await step("02-downloads-lowest-rate", async () => {
    await checkLowestRate(page);
  });
  await step("03-info", async () => {
    await phone.tapText("Información de la jornada");
    await phone.tapText("Pronóstico");
    await phone.waitForName("infoContent");
  });
  await step("04-back-through-history", async () => {
    // The browser's back button: a step back in the history, which the
    // page turns into the app's back key.
    await page.goBack({ timeout: 2000 }).catch(() => {});
    await phone.waitForText("Tus Quinielas");
    if (!page.url().startsWith(url)) throw new Error(`the back button left the app for ${page.url()}`);
  });
  await step("05-coupon-by-taps", async () => {
    await phone.tapText("Tus Quinielas");
    await phone.tapText("Añadir");
    // "Reducida 1ª al 13": four triples, developed into nine columns.
    await phone.scrollToAndTap("name", "choose7", 300);
    await phone.waitForName("011");
    for (let row = 1; row <= 14; row++) {
      const rowId = String(row).padStart(2, "0");
      const signs = row <= 4 ? ["1", "X", "2"] : [row % 3 === 0 ? "2" : row % 3 === 1 ? "1" : "X"];
      for (const sign of signs) await phone.scrollToAndTap("name", rowId + sign);
    }
    await phone.scrollToAndTap("name", "151");
    await phone.scrollToAndTap("name", "162");
    // The reduced rows: the "R" box of each triple.
    for (const rowId of ["04", "03", "02", "01"]) await phone.scrollToAndTap("name", rowId, 120, true);
    const price = await phone.textsMatching((t) => t.text.endsWith("€"));
    if (price.length === 0) throw new Error("no price shown");
    if (!(await phone.textsMatching((t) => t.text.includes("Reducida"))).length)
      throw new Error(`the coupon is not of the reduced bet; shown: ${await phone.shownTexts()}`);
    if (!price.some((t) => t.text === "6.75€")) throw new Error(`the price is ${price.map((t) => t.text)}, not 6.75€`);
    console.log(`web journey: price ${price.map((t) => t.text).join(", ")}`);
  });
  await step("05b-tap-drawn-at-once", async () => {
    // A tap's outcome is on the canvas by the time the page's touchend
    // handlers are done: drawn in the handler, not at the next frame callback.
    // Row 5 holds an "X": its "1" on (found by scrolling), then off, on and
    // off again, the middle two taps watched, leaves the coupon as it was.
    await phone.scrollToAndTap("name", "051");
    await page.evaluate(() => {
      Module.mgTapDraws = [];
      const canvas = Module.canvas;
      canvas.addEventListener("touchend", () => { Module.mgTapBefore = Module.mgFrames | 0; }, { capture: true });
      window.addEventListener("touchend", () => { Module.mgTapDraws.push((Module.mgFrames | 0) - Module.mgTapBefore); });
    });
    await phone.tapName("051");
    await phone.tapName("051");
    const draws = await page.evaluate(() => Module.mgTapDraws);
    await phone.tapName("051");
    if (draws.length !== 2 || draws.some((n) => n < 1))
      throw new Error(`frames drawn within the taps' touchend handlers: ${JSON.stringify(draws)}`);
    if (!(await phone.textsMatching((t) => t.text === "6.75€")).length) throw new Error("the two taps changed the price");
  });
  await step("06-save-typed-name", async () => {
    await phone.tapImage("g1.png");
    await phone.tapName("saveName");
    // The phone's keyboard types into the DOM field laid over the app's field.
    await page.waitForSelector("#mg-field", { visible: true, timeout: 3000 });
    await page.keyboard.type("Peña", { delay: 30 });
    await phone.waitForText("Peña");
    // IndexedDB takes its time and then refuses every write-back for this
    // save: the save is not done, and the player hears it. Until the
    // write-back has ended the dialog stays. Afterwards the folder is written
    // back again (the reload below finds the save).
    await page.evaluate(() => {
      window.mgReconcile = IDBFS.reconcile;
      IDBFS.reconcile = (src, dst, callback) => setTimeout(() => callback(new Error("QuotaExceededError")), 600);
    });
    await phone.tapText("OK", 0);
    await new Promise((r) => setTimeout(r, 300));
    if (!(await phone.aim("text", "Guardar Quiniela")) || (await phone.aim("name", "011")))
      throw new Error(`the save dialog left before the write-back ended; shown: ${await phone.shownTexts()}`);
    const failed = "No se pudo guardar la quiniela";
    const until = Date.now() + 10000;
    while (!(await phone.textsMatching((t) => t.text.startsWith(failed))).length) {
      if (Date.now() > until) throw new Error(`no "${failed}" after a failed write-back; shown: ${await phone.shownTexts()}`);
      await new Promise((r) => setTimeout(r, 100));
    }
    await page.evaluate(() => { IDBFS.reconcile = window.mgReconcile; });
    await phone.tapText("Ok");
    await phone.waitForName("011");
  });
  // The export button, the question, the rewarded video's wait and its
  // close, as they come; then the downloaded file, which must be named as
  // the alert says and hold the server's development byte for byte.
  async function exportCoupon(folder) {
    const cdp = await page.createCDPSession();
    await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: folder, eventsEnabled: true });
    const columns = [];
    let transfers = 0;  // the page's own column transfers, not the browser's downloads
    const seen = (r) => {
      if (!r.url().includes("default.aspx") || r.status() !== 200) return;
      columns.push(r.url());
      if (r.url().includes("id=") && r.request().resourceType() === "fetch") transfers += 1;
    };
    page.on("response", seen);
    await phone.tapImage("ch1.png");
    const saved = "Desarrollo guardado en la carpeta de descargas";
    const until = Date.now() + 40000;
    const savedAlert = async () => (await phone.textsMatching((t) => t.text.startsWith(saved))).map((t) => t.text);
    while (!(await savedAlert()).length) {
      if (Date.now() > until) throw new Error(`no "${saved}"; shown: ${await phone.shownTexts()}`);
      if (await phone.aim("text", "Si")) await phone.tapText("Si");
      else if (await phone.aim("text", "Cerrar")) await phone.tapText("Cerrar");
      else if (await phone.aim("text", "Ok")) { await phone.tapText("Ok"); await phone.tapImage("ch1.png"); }
      else await new Promise((r) => setTimeout(r, 300));
    }
    page.off("response", seen);
    const file = await waitForDownload(folder, 10000);
    if (!/^Marcagoles\d+\.txt$/.test(path.basename(file))) throw new Error(`downloaded as ${path.basename(file)}`);
    const told = (await savedAlert()).join(" ");
    if (!told.includes(`Archivo: ${path.basename(file)}`)) throw new Error(`the alert names no ${path.basename(file)}: ${told}`);
    const url = columns.filter((u) => u.includes("id=")).pop();
    if (!url) throw new Error("no column request seen");
    const fromServer = Buffer.from(await (await fetch(url)).arrayBuffer());
    const downloaded = fs.readFileSync(file);
    if (!downloaded.equals(fromServer))
      throw new Error(`the download (${downloaded.length} bytes) differs from the server's development (${fromServer.length} bytes)`);
    await phone.tapText("Ok");
    // An export tried again (a video that was not there, then "Ok") makes a
    // column request of its own.
    lastColumnRequests = transfers;
    return file;
  }
  let lastColumnRequests = 0;
  await step("07-export-download", async () => {
    // A small development passes through the page to the browser's download.
    const file = await exportCoupon(downloads);
    if ((await page.evaluate(() => Module.mgHandedOver | 0)) !== 0) throw new Error("a small development was handed over");
    exported = file;
    console.log(`web journey: ${path.basename(file)}, ${fs.statSync(file).size} bytes, as the server develops it`);
  });
  await step("07b-export-straight-from-the-server", async () => {
    // A development past the hand-over size (lowered here to 64 bytes) never
    // sits whole in the page: its transfer stops there, and the browser
    // downloads it from the server itself under its export name.
    const folder = fs.mkdtempSync(path.join(shots, "downloads-big-"));
    await page.evaluate(() => { Module.mgHandOverBytes = 64; });
    try {
      const file = await exportCoupon(folder);
      const handed = await page.evaluate(() => Module.mgHandedOver | 0);
      // Every column transfer of this export went to the browser: none sat
      // whole in the page.
      if (handed < 1 || handed !== lastColumnRequests)
        throw new Error(`${handed} transfer(s) handed over to the browser for ${lastColumnRequests} column request(s)`);
      console.log(`web journey: ${path.basename(file)}, ${fs.statSync(file).size} bytes, downloaded by the browser itself`);
    } finally {
      await page.evaluate(() => { delete Module.mgHandOverBytes; });
    }
  });
  await step("08-saved-list", async () => {
    await phone.tapText("Tus Quinielas");
    await phone.waitForText("Peña");
  });
  await step("09-scrutiny-of-the-file", async () => {
    if (!exported) throw new Error("no exported file to read");
    await page.goBack({ timeout: 2000 }).catch(() => {});
    await phone.waitForText("Escrutador");
    await phone.closeInterstitial();
    await phone.tapText("Escrutador");
    await phone.closeInterstitial();
    // The browser's file chooser, opened from within the tap's own event
    // handler (a pop-up blocker lets nothing else through), answered with
    // the file just downloaded.
    await page.evaluate(() => {
      const click = HTMLInputElement.prototype.click;
      window.mgChooserOpenedIn = null;
      HTMLInputElement.prototype.click = function () {
        if (this.type === "file") window.mgChooserOpenedIn = window.event ? window.event.type : "no event";
        return click.call(this);
      };
    });
    const [chooser] = await Promise.all([
      page.waitForFileChooser({ timeout: 8000 }),
      phone.tapText("Leer archivo de desarrollo"),
    ]);
    await chooser.accept([exported]);
    const openedIn = await page.evaluate(() => window.mgChooserOpenedIn);
    if (!["touchend", "touchstart", "mouseup", "mousedown", "pointerup", "click"].includes(openedIn))
      throw new Error(`the file chooser was opened outside the tap's event handler (${openedIn})`);
    console.log(`web journey: the file chooser opened in the ${openedIn} handler`);
    await phone.waitForText(path.basename(exported));
    // A played jornada: one step back on the picker's wheel.
    await phone.tapText("Seleccionar jornada");
    const wheel = await phone.waitForName("JornadaPickerWheel");
    await phone.swipe(wheel.x, wheel.y, wheel.y + 40);
    await phone.tapText("OK");
    await phone.tapText("Escrutar");
    const rows = await phone.textsMatching((t) => t.text.includes(" aciertos de "));
    if (rows.length === 0) throw new Error(`no prize band shown; shown: ${await phone.shownTexts()}`);
    // Every line of the file counted once, and the prize band beside them.
    const counted = rows.reduce((sum, t) => sum + Number(t.text.split(" ")[0]), 0);
    const lines = fs.readFileSync(exported, "latin1").split("\n").filter((l) => l.length > 0).length;
    if (rows.length !== 14 || counted !== lines)
      throw new Error(`${rows.length} rows counting ${counted} columns for a file of ${lines} lines`);
    await phone.waitForText("Premios");
    const jornada = await phone.textsMatching((t) => /^J:\s*20\b/.test(t.text));
    if (jornada.length === 0) throw new Error("the scrutiny is not of jornada 20");
    console.log(`web journey: scrutiny of ${lines} column(s) of jornada 20 shown with its prizes`);
  });
  await step("09b-detail-of-a-large-file", async () => {
    // A file of several of the browser's reading slices: its first line, the
    // one with 14 hits, is no longer held when the scoring ends, so the
    // detail reads it again from the chosen file.
    const signs = {};
    for (const t of await phone.texts())
      for (const m of t.text.matchAll(/(?:^|\n)(\d+)\. ([1X2])(?=\n|$)/g)) signs[Number(m[1])] = m[2];
    const results = Array.from({ length: 14 }, (_, i) => signs[i + 1] || "?").join("");
    if (results.includes("?")) throw new Error(`the results shown are incomplete: ${results}`);
    const other = { 1: "X", X: "2", 2: "1" };
    const first = results + "01";
    // After it, lines of 1 to 13 hits and of none in turn: line i has the
    // first i % 14 results right and the rest wrong, so every count of the
    // summary is known.
    const withHits = (h) => results.slice(0, h) + results.slice(h).split("").map((c) => other[c]).join("") + "10\n";
    const cycle = [...Array(14).keys()].map((i) => withHits((i + 1) % 14));
    const big = path.join(shots, "Grande.txt");
    const lines = 1000000;  // 17 MB
    const rounds = Math.floor((lines - 1) / 14), rest = (lines - 1) % 14;
    fs.writeFileSync(big, first + "\n" + cycle.join("").repeat(rounds) + cycle.slice(0, rest).join(""));
    const expected = (h) => (h === 14 ? 1 : rounds + (h >= 1 && h <= rest ? 1 : 0));
    const [chooser] = await Promise.all([
      page.waitForFileChooser({ timeout: 8000 }),
      phone.tapText("Leer archivo de desarrollo"),
    ]);
    await chooser.accept([big]);
    await phone.waitForText("Grande.txt");
    // The counts of the browser's scorer, row by row.
    const checkCounts = async (how) => {
      const counts = {};
      for (const t of await phone.textsMatching((t) => / aciertos de \d+$/.test(t.text))) {
        const [n, , , h] = t.text.split(" ");
        counts[Number(h)] = Number(n);
      }
      for (let h = 1; h <= 14; h++)
        if (counts[h] !== expected(h))
          throw new Error(`${how}: ${counts[h]} lines with ${h} hits, not ${expected(h)}: ${JSON.stringify(counts)}`);
    };
    // Read by the page's Worker, then once more by the page itself, as where
    // a browser has no Worker: the same counts.
    if (!(await page.evaluate(() => !!Module.mgReadWorker))) throw new Error("no Worker reads the chosen file");
    await phone.tapText("Escrutar");
    await phone.waitForText("1 aciertos de 14", 60000);
    await checkCounts("read by the Worker");
    const size = fs.statSync(big).size;
    await page.evaluate(() => {
      Module.mgReadWorker = null;
      Module.mgFileWork = { readMs: 0, copyMs: 0, slices: 0, bytes: 0 };
    });
    await phone.tapText("Escrutar");
    await page.waitForFunction((size) => Module.mgFileWork.bytes >= size, { timeout: 60000, polling: 50 }, size);
    await phone.waitForText("1 aciertos de 14", 60000);
    await checkCounts("read by the page");
    await phone.tapText("1 aciertos de 14");
    const title = await phone.waitForText("Detalle de Jugadas");
    // The signs of the detail's rows, row by row from left to right.
    const rows = new Map();
    for (const t of await phone.texts()) {
      if (t.text.length !== 1 || t.top <= title.y) continue;
      const key = Math.round(t.top);
      if (!rows.has(key)) rows.set(key, []);
      rows.get(key).push(t);
    }
    const shown = [...rows.values()].map((r) => r.sort((a, b) => a.left - b.left).map((t) => t.text).join(""))
      .filter((r) => r.length === 16);
    if (shown.length !== 1 || shown[0] !== first)
      throw new Error(`the detail shows ${JSON.stringify(shown)}, not the file's line ${first}`);
    console.log(`web journey: the detail of a ${lines}-line file shows its first line ${first}`);
    fs.rmSync(big);
    await phone.tapText("Cerrar");
  });
  await step("10-reload-keeps-saves", async () => {
    await phone.waitForDocumentsSynced();
    await phone.open(url);
    await phone.waitForText("Tus Quinielas");
    if (await phone.findImage("accept.png")) throw new Error("the consent came back after a reload");
    await phone.closeInterstitial();
    await phone.tapText("Tus Quinielas");
    await phone.tapText("Tus Quinielas");
    await phone.waitForText("Peña");
  });
  await step("11-offline-start", async () => {
    await phone.waitForDocumentsSynced();
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    execFileSync(stopServer[0], stopServer.slice(1), { stdio: "inherit" });
    await page.setOfflineMode(true);
    await phone.open(url);
    await phone.waitForText("Tus Quinielas");
    await phone.waitForText("Jornada seleccionada: 21");
    // The jornada's document comes from the documents kept in IndexedDB.
    await phone.closeInterstitial();
    await phone.tapText("Información de la jornada");
    await phone.tapText("Pronóstico");
    await phone.waitForName("infoContent");
    await phone.waitForText("Castromar");
  });
} catch (e) {
  failed = true;
} finally {
  await closePhone(browser);
}

if (layoutFaults.length) {
  failed = true;
  console.error(`web journey: ${layoutFaults.length} layout fault(s):\n  ${layoutFaults.join("\n  ")}`);
}
console.log(`web journey: screenshots in ${shots}`);
process.exit(failed ? 1 : 0);
