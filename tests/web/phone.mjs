// A phone in Debian's Chromium: the emulation the browser tests and the
// benchmarks share, and a page object that finds what the app shows through
// the page's probe (platform/web/PageProbe.h) and touches it.
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

export const PHONE = {
  viewport: { width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  userAgent:
    "Mozilla/5.0 (Linux; Android 14; Pixel 7) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 Mobile Safari/537.36",
};

export function chromiumPath() {
  return process.env.MG_CHROMIUM || "/usr/bin/chromium";
}

// Every browser of this process with its profile, so that no exit path
// (the end, a failure, a time-out's SIGTERM, Ctrl-C) leaves a browser running
// or a profile behind. Profiles and the browser's own temporary files go
// under MG_WEB_SCRATCH when the calling script gives one (and removes it
// after), otherwise under the system's temporary folder.
const live = new Map();  // browser -> profile folder

// The profile and the folder of the browser's singleton socket, which its
// SingletonSocket link points into (a browser killed outright leaves it).
function removeProfile(profile) {
  try {
    const socketDir = path.dirname(fs.readlinkSync(path.join(profile, "SingletonSocket")));
    if (path.basename(socketDir).includes("org.chromium.")) fs.rmSync(socketDir, { recursive: true, force: true });
  } catch {}
  try { fs.rmSync(profile, { recursive: true, force: true, maxRetries: 5 }); } catch {}
}

// Synchronous, for the exit handler: the browser's whole process group goes
// at once (puppeteer starts it as a group of its own), then its profile.
function killNow(browser, profile) {
  const child = browser.process();
  if (child && child.exitCode === null && child.signalCode === null) {
    try { process.kill(-child.pid, "SIGKILL"); } catch { try { child.kill("SIGKILL"); } catch {} }
  }
  removeProfile(profile);
}

let exitHandlersInstalled = false;
function installExitHandlers() {
  if (exitHandlersInstalled) return;
  exitHandlersInstalled = true;
  process.on("exit", () => {
    for (const [browser, profile] of live) killNow(browser, profile);
    live.clear();
  });
  // A signal ends the process through exit(), so the handler above runs.
  for (const [signal, code] of [["SIGINT", 130], ["SIGTERM", 143], ["SIGHUP", 129]])
    process.on(signal, () => {
      console.error(`stopped by ${signal}`);
      process.exit(code);
    });
}

export function scratchFolder() {
  return process.env.MG_WEB_SCRATCH || os.tmpdir();
}

// A fresh profile each time, so no earlier run's cache or documents count.
export async function launchPhone({ downloads, extraArgs = [] } = {}) {
  installExitHandlers();
  const scratch = scratchFolder();
  const profile = fs.mkdtempSync(path.join(scratch, "mg-chromium-"));
  let browser;
  try {
    browser = await puppeteer.launch({
      executablePath: chromiumPath(),
      headless: true,
      userDataDir: profile,
      protocolTimeout: 60000,
      // Over a pipe, the browser ends by itself when this process dies, even
      // by SIGKILL; the signals are ours to handle (above).
      pipe: true,
      handleSIGINT: false,
      handleSIGTERM: false,
      handleSIGHUP: false,
      env: { ...process.env, TMPDIR: scratch },
      args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-first-run",
             "--disable-background-timer-throttling", "--disable-renderer-backgrounding", ...extraArgs],
    });
  } catch (e) {
    removeProfile(profile);
    throw e;
  }
  live.set(browser, profile);
  // A browser that goes by itself (a crash) takes its profile with it.
  browser.on("disconnected", () => {
    if (!live.has(browser)) return;
    live.delete(browser);
    killNow(browser, profile);
  });
  const page = await browser.newPage();
  await page.emulate(PHONE);
  if (downloads) {
    const cdp = await page.createCDPSession();
    await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads, eventsEnabled: true });
  }
  page.on("pageerror", (e) => console.error(`page error: ${e.message}`));
  // SDL asks for the frame timing before the frame callback exists; harmless.
  page.on("console", (m) => {
    if (m.type() === "error" && !m.text().includes("emscripten_set_main_loop_timing")) console.error(`page console: ${m.text()}`);
  });
  return { browser, page };
}

// Closes the browser, waits for its processes to end and removes its profile.
// The one file the browser has finished saving into the folder, waited for
// at most `timeout` ms.
export async function waitForDownload(folder, timeout) {
  const end = Date.now() + timeout;
  for (;;) {
    const done = fs.readdirSync(folder).filter((n) => !n.endsWith(".crdownload"));
    if (done.length === 1) return path.join(folder, done[0]);
    if (Date.now() > end) throw new Error(`no download in ${folder} (${fs.readdirSync(folder).join(", ")})`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

export async function closePhone(browser) {
  const profile = live.get(browser);
  live.delete(browser);
  const child = browser.process();
  const ended = child && child.exitCode === null && child.signalCode === null
    ? new Promise((resolve) => child.once("exit", resolve)) : Promise.resolve();
  let timer;
  await Promise.race([
    browser.close().then(() => ended),
    new Promise((resolve) => { timer = setTimeout(resolve, 10000); }),
  ]).catch(() => {});
  clearTimeout(timer);
  if (profile) killNow(browser, profile);
}

const KIND = { text: 0, name: 1, image: 2 };

export class PhonePage {
  constructor(page, shots) {
    this.page = page;
    this.shots = shots;
  }

  async open(url) {
    await this.page.goto(url, { waitUntil: "load", timeout: 20000 });
    await this.page.waitForFunction(() => window.Module && Module.mgFrames > 0, { timeout: 20000, polling: 50 });
  }

  async shot(name) {
    if (this.shots) await this.page.screenshot({ path: path.join(this.shots, `${name}.png`) });
  }

  // The point of a visible text, name or image in CSS pixels, or null.
  async aim(kind, what) {
    return this.page.evaluate((k, w) => {
      if (!window.Module || !Module.ccall) return null;
      return Module.ccall("mg_web_aim", "number", ["number", "string"], [k, w]) ? Module.mgAim : null;
    }, KIND[kind], what);
  }

  // Found and standing still (a screen that zooms in moves its nodes).
  async waitFor(kind, what, timeout = 8000) {
    const end = Date.now() + timeout;
    for (;;) {
      const point = await this.aim(kind, what);
      if (point) {
        await new Promise((r) => setTimeout(r, 120));
        const again = await this.aim(kind, what);
        if (again && Math.abs(again.x - point.x) < 0.5 && Math.abs(again.y - point.y) < 0.5) return again;
        continue;
      }
      if (Date.now() > end) throw new Error(`no visible ${kind} "${what}" after ${timeout} ms; shown: ${await this.shownTexts()}`);
      await new Promise((r) => setTimeout(r, 100));
    }
  }
  waitForText(text, timeout) { return this.waitFor("text", text, timeout); }
  waitForName(name, timeout) { return this.waitFor("name", name, timeout); }
  waitForImage(image, timeout) { return this.waitFor("image", image, timeout); }
  findImage(image) { return this.aim("image", image); }

  // A tap, then time for the screen's transition (250 ms) to end.
  async tapAt(point, settleMs = 450) {
    await this.page.touchscreen.tap(point.x, point.y);
    await new Promise((r) => setTimeout(r, settleMs));
  }
  async tap(kind, what, settleMs) { await this.tapAt(await this.waitFor(kind, what), settleMs); }

  // The menu's interstitial advert, when its pacing shows one, closed as a user would.
  async closeInterstitial() {
    await new Promise((r) => setTimeout(r, 300));
    if (await this.aim("text", "Cerrar")) await this.tapText("Cerrar");
  }

  // A finger drawn up the screen from one height to another, at x.
  async swipe(x, fromY, toY, steps = 8) {
    const t = this.page.touchscreen;
    await t.touchStart(x, fromY);
    for (let i = 1; i <= steps; i++) {
      await t.touchMove(x, fromY + ((toY - fromY) * i) / steps);
      await new Promise((r) => setTimeout(r, 16));
    }
    await t.touchEnd();
    await new Promise((r) => setTimeout(r, 600));
  }
  // Scrolls the list (towards its end, or back towards its start) until the
  // node shows, then taps it.
  async scrollToAndTap(kind, what, x = 120, back = false) {
    for (let i = 0; i < 8; i++) {
      if (await this.aim(kind, what)) return this.tap(kind, what);
      if (back) await this.swipe(x, 320, 520);
      else await this.swipe(x, 520, 320);
    }
    return this.tap(kind, what);
  }
  tapText(text, settleMs) { return this.tap("text", text, settleMs); }
  tapName(name) { return this.tap("name", name); }
  tapImage(image) { return this.tap("image", image); }

  async texts() {
    return this.page.evaluate(() => (Module._mg_web_texts() >= 0 ? Module.mgTexts : []));
  }
  async textsMatching(pred) { return (await this.texts()).filter(pred); }
  async shownTexts() {
    try { return (await this.texts()).map((t) => t.text).slice(0, 40).join(" | "); } catch { return "?"; }
  }
  async layoutFaults() {
    return this.page.evaluate(() => (Module._mg_web_layout_faults() >= 0 ? Module.mgLayoutFaults : []));
  }

  // The documents folder has reached IndexedDB: no write-back runs or waits,
  // after at least one more round of the periodic write-back.
  async waitForDocumentsSynced() {
    await new Promise((r) => setTimeout(r, 700));
    await this.page.waitForFunction(() => !Module.mgSync || (!Module.mgSync.running && !Module.mgSync.again && !Module.mgSync.failures),
                                    { timeout: 10000, polling: 50 });
  }
}
