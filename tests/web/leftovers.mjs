// The phone's browser and profile never outlive the process that started
// them, whichever way it ends:
//   node leftovers.mjs            runs every case below, each in a child
//   node leftovers.mjs child WAY  (the child: starts a phone, then ends WAY)
// Each child gets a scratch folder of its own (MG_WEB_SCRATCH); after it has
// ended, its browser's processes must be gone and the folder empty. A child
// killed by SIGKILL runs no code of its own: its browser still ends (the
// DevTools pipe closes), and its profile is left for the calling script's
// scratch folder, which the script removes.
import { spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

if (process.argv[2] === "child") {
  const { closePhone, launchPhone } = await import("./phone.mjs");
  const way = process.argv[3];
  const { browser, page } = await launchPhone();
  await page.goto("about:blank");
  console.log(`ready ${browser.process().pid}`);
  if (way === "closed") await closePhone(browser);
  if (way === "closed" || way === "exit") process.exit(0);
  if (way === "throw") throw new Error("a failing step");
  // A signal from the parent ends it.
  setInterval(() => {}, 1000);
} else {
  const cases = [
    { way: "closed", profileGoes: true },  // the journey's end
    { way: "exit", profileGoes: true },    // process.exit() with the browser open
    { way: "throw", profileGoes: true },   // an uncaught failure
    { way: "SIGTERM", profileGoes: true }, // timeout(1)
    { way: "SIGINT", profileGoes: true },  // Ctrl-C
    { way: "SIGHUP", profileGoes: true },  // the terminal closed
    { way: "SIGKILL", profileGoes: false },
  ];
  const self = fileURLToPath(import.meta.url);
  const alive = (pid) => { try { process.kill(pid, 0); return true; } catch { return false; } };
  const faults = [];
  for (const c of cases) {
    const scratch = fs.mkdtempSync(path.join(process.env.MG_WEB_SCRATCH || os.tmpdir(), "mg-leftovers-"));
    try {
      const child = spawn(process.execPath, [self, "child", c.way], {
        env: { ...process.env, MG_WEB_SCRATCH: scratch }, stdio: ["ignore", "pipe", "pipe"],
      });
      let out = "";
      child.stdout.on("data", (d) => { out += d; });
      child.stderr.on("data", () => {});
      const ended = new Promise((resolve) => child.once("exit", resolve));
      const until = Date.now() + 30000;
      while (!/ready \d+/.test(out) && child.exitCode === null && Date.now() < until) await sleep(50);
      const pid = Number((/ready (\d+)/.exec(out) || [])[1]);
      if (!pid) { faults.push(`${c.way}: the child did not start a browser`); child.kill("SIGKILL"); continue; }
      if (c.way.startsWith("SIG")) child.kill(c.way);
      await Promise.race([ended, sleep(20000)]);
      if (child.exitCode === null && child.signalCode === null) {
        faults.push(`${c.way}: the child did not end`);
        child.kill("SIGKILL");
      }
      const gone = Date.now() + 10000;
      while (alive(pid) && Date.now() < gone) await sleep(100);
      if (alive(pid)) {
        faults.push(`${c.way}: the browser (pid ${pid}) outlived its process`);
        try { process.kill(-pid, "SIGKILL"); } catch {}
      }
      const left = fs.readdirSync(scratch);
      if (c.profileGoes && left.length) faults.push(`${c.way}: left ${left.join(", ")}`);
      if (!c.profileGoes && !left.some((n) => n.startsWith("mg-chromium-")))
        faults.push(`${c.way}: the profile was not in the scratch folder (${left.join(", ")})`);
      console.log(`web leftovers: ${c.way}: browser ${alive(pid) ? "running" : "gone"}, scratch ${left.length ? left.join(", ") : "empty"}`);
    } finally {
      fs.rmSync(scratch, { recursive: true, force: true });
    }
  }
  if (faults.length) {
    console.error(`web leftovers: ${faults.length} fault(s):\n  ${faults.join("\n  ")}`);
    process.exit(1);
  }
  console.log("web leftovers: ok");
}
