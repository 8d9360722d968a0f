// Measures the browser build in Debian's headless Chromium against a real mindlab-server on
// 127.0.0.1 (loopback), for the figures the desktop gets from scripts/measure-cpu:
//   bytes   what opening /play sends (compressed, as the browser receives it), by kind
//   open    page open to the first frame of the start-up screen and to its settled picture, and,
//           on a device set up before, to the menu and (each tap made as soon as the screen before
//           has settled) to the first trial of a Simple visual search
//   idle    CPU share of a core of all Chromium's processes on the menu with nothing happening
//           (a device set up before and opened again, as scripts/measure-cpu measures the desktop)
//   search  the same during a Hard visual search run, an answer (J) every 0.8 s until it ends
//   stroop  the same during a Stroop run, an answer (1 to 6) every 0.8 s
// Each figure is the median over the rounds, with the load average (uptime) beside it.
// Needs a build (scripts/test) and the browser build (scripts/build-web).
// Usage: node scripts/measure-web.mjs [--rounds N] [--seconds N]
import { readFileSync, readdirSync } from "node:fs";
import { loadavg } from "node:os";

const root = new URL("..", import.meta.url).pathname;
const { chromium } = await import(new URL("../tests/browser/node_modules/playwright-core/index.mjs", import.meta.url));
const { MindlabServer } = await import(new URL("../tests/browser/MindlabServer.mjs", import.meta.url));

const args = process.argv.slice(2);
const option = (name, fallback) => (args.includes(name) ? Number(args[args.indexOf(name) + 1]) : fallback);
const rounds = option("--rounds", 3);
const seconds = option("--seconds", 20);

// Where the controls are on a 1280x720 screen.
const AT = { later: [457, 599], toExperiments: [333, 498], search: [640, 282], stroop: [640, 384],
             simple: [345, 227], hard: [934, 227], begin: [640, 572] };
const ticksPerSecond = 100;  // USER_HZ on Linux

const median = (values) => { const s = [...values].sort((a, b) => a - b); return s[Math.floor((s.length - 1) / 2)]; };
const load = () => loadavg().map((v) => v.toFixed(2)).join(" ");
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The CPU time (seconds) of the Chromium processes this program started (browser, renderers, GPU
// and utility processes), not of this program nor the server.
function chromiumSeconds() {
  const parents = new Map();
  const ticks = new Map();
  for (const name of readdirSync("/proc")) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, "utf8");
      const command = stat.slice(stat.indexOf("(") + 1, stat.lastIndexOf(")"));
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      parents.set(Number(name), Number(fields[1]));
      if (/chrom/i.test(command)) ticks.set(Number(name), Number(fields[11]) + Number(fields[12]));
    } catch (error) { /* gone */ }
  }
  const ours = (pid) => { for (let p = parents.get(pid); p > 1; p = parents.get(p)) if (p === process.pid) return true; return false; };
  let total = 0;
  for (const [pid, t] of ticks) if (ours(pid)) total += t;
  return total / ticksPerSecond;
}

async function frames(page) { return page.evaluate(() => (window.mindlab ? window.mindlab.frames : 0)); }

// The page's time (ms since navigation) once the canvas has stopped changing for `quiet` ms.
async function settledAt(page, quiet = 300) {
  let last = "";
  let since = 0;
  for (let i = 0; i < 400; i++) {
    const [picture, now] = await page.evaluate(() => [document.getElementById("screen").toDataURL(), performance.now()]);
    if (picture !== last) { last = picture; since = now; }
    else if (now - since >= quiet) return since;
    await sleep(20);
  }
  throw new Error("the screen never settled");
}

async function firstFrameAt(page) {
  for (let i = 0; i < 1000; i++) {
    const [count, now] = await page.evaluate(() => [window.mindlab ? window.mindlab.frames : 0, performance.now()]);
    if (count > 0) return now;
    await sleep(5);
  }
  throw new Error("no frame");
}

async function bytesToOpen(browser, server) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send("Network.enable");
  await cdp.send("Network.setCacheDisabled", { cacheDisabled: true });
  const urls = new Map();
  const sizes = {};
  cdp.on("Network.responseReceived", (event) => urls.set(event.requestId, event.response.url));
  cdp.on("Network.loadingFinished", (event) => {
    const url = urls.get(event.requestId) || "";
    const kind = url.endsWith(".wasm") ? "WebAssembly" : url.endsWith(".js") ? "JavaScript" : url.endsWith(".ttf") ? "fonts" : "page and style";
    sizes[kind] = (sizes[kind] || 0) + event.encodedDataLength;
  });
  await page.goto(server.url("/play/"));
  await settledAt(page);
  await context.close();
  return sizes;
}

// A device set up before ("Set up later", then to the experiments), ready on the menu. With
// `settled`, also past the first start's graphics test (which draws a thousand frames to time
// them) and opened again, as scripts/measure-cpu's desktop app starts from a data folder set up
// before.
async function setUpDevice(browser, server, { settled = false } = {}) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const page = await context.newPage();
  let tested = false;
  page.on("console", (message) => { if (message.text().includes("Performance is")) tested = true; });
  await page.goto(server.url("/play/"));
  await settledAt(page);
  for (const at of [AT.later, AT.toExperiments]) {
    await page.mouse.click(...at);
    await settledAt(page);
  }
  if (settled) {
    for (let i = 0; i < 600 && !tested; i++) await sleep(100);
    await page.reload();
    await settledAt(page);
  }
  return { context, page };
}

// Page open to the start-up screen (its first frame, then its settled picture); and for a device
// set up before, page open to the menu's first frame, and to the first trial of a Simple visual
// search with each tap made the moment the screen before has settled: the menu's settled picture
// plus, for each tap, the time until the next screen's settled picture first showed.
async function openTimes(browser, server) {
  const fresh = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const page = await fresh.newPage();
  await page.goto(server.url("/play/"));
  const startUp = { first: await firstFrameAt(page), settled: await settledAt(page) };
  await fresh.close();
  const device = await setUpDevice(browser, server);
  await device.page.reload();
  const menu = await firstFrameAt(device.page);
  let trial = await settledAt(device.page);
  for (const at of [AT.search, AT.simple, AT.begin]) {
    const tapped = await device.page.evaluate(() => performance.now());
    await device.page.mouse.click(...at);
    trial += (await settledAt(device.page)) - tapped;
  }
  if (process.env.MEASURE_WEB_SHOT) await device.page.screenshot({ path: process.env.MEASURE_WEB_SHOT });
  await device.context.close();
  return { startUp, menu, trial };
}

async function cpuShare(browser, server, what) {
  const device = await setUpDevice(browser, server, { settled: true });
  const { page } = device;
  await sleep(4000);  // the menu's reminder toast goes
  let answer = null;
  let stop = () => false;
  if (what === "search") {
    for (const at of [AT.search, AT.hard, AT.begin]) { await page.mouse.click(...at); await settledAt(page); }
    answer = (i) => "j";
  } else if (what === "stroop") {
    await page.mouse.click(...AT.stroop);
    await settledAt(page);
    await page.keyboard.press("Enter");
    await settledAt(page);
    answer = (i) => String(1 + (i % 6));
  }
  // A run's end: its frame audit line in the console.
  let ended = false;
  page.on("console", (message) => { if (message.text().includes("Frame audit")) ended = true; });
  stop = () => ended;
  const cpuStart = chromiumSeconds();
  const start = performance.now();
  if (!answer) {
    await sleep(seconds * 1000);
  } else {
    for (let i = 0; i < 200 && !stop(); i++) { await page.keyboard.press(answer(i)); await sleep(800); }
  }
  const span = (performance.now() - start) / 1000;
  const share = ((chromiumSeconds() - cpuStart) / span) * 100;
  await device.context.close();
  return { share, span };
}

const server = new MindlabServer(`${root}build/server/mindlab-server`, `${root}build-web/play`);
await server.start();
const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args: ["--no-sandbox", "--disable-gpu"] });
try {
  const bytes = [];
  const opens = [];
  const cpu = { idle: [], search: [], stroop: [] };
  for (let round = 1; round <= rounds; round++) {
    bytes.push(await bytesToOpen(browser, server));
    opens.push(await openTimes(browser, server));
    for (const what of Object.keys(cpu)) {
      const { share, span } = await cpuShare(browser, server, what);
      cpu[what].push(share);
      console.log(`round ${round}: ${what}: Chromium ${share.toFixed(2)}% of a core over ${span.toFixed(1)} s (load ${load()})`);
    }
  }
  const kinds = Object.keys(bytes[0]);
  const total = median(bytes.map((b) => Object.values(b).reduce((a, v) => a + v, 0)));
  console.log(`bytes to open /play: ${(total / 1e6).toFixed(2)} MB compressed (` +
              kinds.map((k) => `${k} ${(median(bytes.map((b) => b[k])) / 1e3).toFixed(0)} kB`).join(", ") + ")");
  console.log(`page open to the start-up screen's first frame: ${median(opens.map((o) => o.startUp.first)).toFixed(0)} ms, settled ${median(opens.map((o) => o.startUp.settled)).toFixed(0)} ms`);
  console.log(`page open (a device set up before) to the menu's first frame: ${median(opens.map((o) => o.menu)).toFixed(0)} ms`);
  console.log(`page open (a device set up before) to the first trial, taps made at once: ${median(opens.map((o) => o.trial)).toFixed(0)} ms`);
  for (const [what, shares] of Object.entries(cpu)) console.log(`${what}: median ${median(shares).toFixed(2)}% of a core over ${rounds} rounds`);
  console.log(`load ${load()}`);
} finally {
  await browser.close();
  await server.stop();
}
