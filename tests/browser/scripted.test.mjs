// The script driver in the browser build, in Debian's headless Chromium, each run against a real
// mindlab-server that serves /play behind a front server playing the class services.
//   same-bytes  one scripted student (a visual search, a Stroop task and an IAT) in the desktop
//               build, headless, and in the browser build, with the same seed, script and frame
//               time: the class must get the same bytes from both, but for the entry times, GUIDs
//               and device IDs that differ from run to run. A script that is not a plain name on
//               the page's own server is refused.
//   gallery     every screen of the gallery scripts at a laptop's 1280x720, a phone's 390x844 and
//               a tablet's 1024x768, each one saved as a picture and checked by the layout check.
// Run by CTest with the mode, the server and app binaries, the play folder, the gallery's scripts
// and a folder for what it saves.
import { spawn } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import assert from "node:assert/strict";
import { requireBrowserBuild, withServerAndBrowser } from "./BrowserTest.mjs";
import { API_KEY } from "./MindlabServer.mjs";
import { FILTER_KEY, FrontServer, classAnswers, filterAnswer } from "./FrontServer.mjs";

const [mode, serverBinary, appBinary, playFolder, galleryFolder, output] = process.argv.slice(2);
requireBrowserBuild(playFolder);
const here = dirname(fileURLToPath(import.meta.url));
const SEED = 5;
const FRAME_TIME = 0.015625;  // exact in binary, so both builds read the same float
// A zone half an hour off the hour, so that times written in UTC or with a whole-hour offset show.
const ZONE = "Asia/Kolkata";
mkdirSync(output, { recursive: true });

// Runs the script in the browser build and gives back how it ended, with the console's lines.
async function runInBrowser(browser, front, name, { viewport, scale = 1, touch = false, minutes = 4 }) {
  const context = await browser.newContext({ viewport, deviceScaleFactor: scale, hasTouch: touch, isMobile: touch,
                                             timezoneId: ZONE });
  const page = await context.newPage();
  const lines = [];
  page.on("console", (message) => lines.push(message.text()));
  page.on("pageerror", (error) => lines.push("page error: " + error.message));
  await page.goto(front.url(`/play/?script=${name}&seed=${SEED}&fixedDt=${FRAME_TIME}`));
  let ended = null;
  for (let i = 0; i < minutes * 600 && !ended; i++) {
    await page.waitForTimeout(100);
    ended = await page.evaluate(() => (window.mindlab && window.mindlab.script) || null);
    if (lines.some((line) => line.startsWith("page error") || line.startsWith("mindlab could not start"))) break;
  }
  return { page, context, ended, lines };
}

// Runs the script in the desktop build, headless, with the same seed and frame time.
function runOnDesktop(front, script, size) {
  const folder = mkdtempSync(join(tmpdir(), "mindlab-desktop-"));
  const config = join(folder, "mindlab.toml");
  writeFileSync(config, `[game]\nid = "G7"\nname = "mindlab"\n[services]\n` +
    `class_register_url = "${front.url("/dev/class/register")}"\ngame_data_host = "${front.url()}"\n` +
    `old_game_data_host = "${front.url()}"\nlanguage_filter_host = "${front.url()}"\n` +
    `api_key = "${API_KEY}"\nlanguage_filter_key = "${FILTER_KEY}"\n`);
  const args = ["--headless", "--script", script, "--size", size, "--seed", String(SEED), "--fixed-dt", String(FRAME_TIME),
                "--data-dir", join(folder, "data"), "--config", config, "--screenshot-dir", join(folder, "shots")];
  return new Promise((resolve) => {
    const child = spawn(appBinary, args,
                        { env: { ...process.env, SDL_VIDEODRIVER: "dummy", SDL_AUDIODRIVER: "dummy", TZ: ZONE } });
    let err = "";
    child.stderr.on("data", (text) => { err += text; });
    child.on("exit", (code) => resolve({ code, err }));
  });
}

// What the class got, as the test compares it: each upload's path and body, with the fields that
// differ between any two runs (when, which device, and any GUID made up for the run) replaced.
const RUN_FIELDS = ["entryTime", "deviceID"];
const GUID = /[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}/gi;
export function normalise(text) {
  let out = text;
  for (const field of RUN_FIELDS) {
    // The field as a JSON member, and again inside JSON carried as a string ("\"entryTime\":\"...\"").
    out = out.replace(new RegExp(`("${field}":")[^"]*(")`, "g"), `$1<${field}>$2`);
    out = out.replace(new RegExp(`(\\\\"${field}\\\\":\\\\")(?:[^"\\\\]|\\\\[^"])*(\\\\")`, "g"), `$1<${field}>$2`);
  }
  return out.replace(GUID, "<guid>");
}

// Where two lists of uploads first part, with a little of each around that place.
function firstDifference(got, wanted) {
  for (let i = 0; i < Math.max(got.length, wanted.length); i++) {
    const a = got[i] ?? "(nothing)", b = wanted[i] ?? "(nothing)";
    if (a === b) continue;
    let at = 0;
    while (at < a.length && a[at] === b[at]) at++;
    const around = (text) => text.slice(Math.max(0, at - 150), at + 150);
    return `upload ${i + 1} (${b.split("\n")[0]}) differs at byte ${at}:\n  browser: ${around(a)}\n  desktop: ${around(b)}`;
  }
  return null;
}

function uploads(requests) {
  return requests.filter((r) => r.method === "POST" && r.path !== "/dev/class/register")
                 .map((r) => `${r.path}\n${normalise(r.body)}`);
}

async function sameBytes(browser, server) {
  const script = join(here, "scripts", "same-bytes.script");
  const front = new FrontServer(server.url(), { scripts: { "same-bytes.script": script } });
  await front.start();
  try {
    let started = Date.now();
    const desktop = await runOnDesktop(front, script, "1280x720");
    const desktopSeconds = (Date.now() - started) / 1000;
    assert.equal(desktop.code, 0, desktop.err.split("\n").slice(-30).join("\n"));
    const fromDesktop = front.take();
    started = Date.now();
    const run = await runInBrowser(browser, front, "same-bytes.script", { viewport: { width: 1280, height: 720 } });
    const browserSeconds = (Date.now() - started) / 1000;
    const fromBrowser = front.take();
    // The script's dump is kept by the page for the test, and not in the page's storage.
    const written = new Map(await run.page.evaluate(() => window.mindlab.output()));
    assert.ok(written.has("menu.json"), `the page kept ${[...written.keys()]}`);
    assert.ok(JSON.parse(written.get("menu.json")).some((scene) => scene.scene === "Menu"));
    assert.deepEqual(await run.page.evaluate(() => Object.keys(localStorage).filter((key) => key.includes("/output"))), []);
    writeFileSync(join(output, "same-bytes-desktop.txt"), uploads(fromDesktop).join("\n\n"));
    writeFileSync(join(output, "same-bytes-browser.txt"), uploads(fromBrowser).join("\n\n"));
    await run.context.close();
    assert.ok(run.ended, "the script did not end in the browser:\n" + run.lines.slice(-30).join("\n"));
    assert.ok(run.ended.passed, run.ended.message);
    // Everything the page asks for is there (its icon too).
    assert.deepEqual(run.lines.filter((line) => line.includes("status of 404")), []);
    const paths = uploads(fromDesktop).map((u) => u.split("\n")[0]);
    for (const path of ["/gameData/add", "/game-data", "/iat-trials"])
      assert.equal(paths.filter((p) => p === path).length, path === "/iat-trials" ? 1 : 3, `uploads to ${path}: ${paths}`);
    // The entry time is the device's local time in both builds, a few seconds apart, not UTC.
    const entry = (requests) => {
      const found = requests.find((r) => r.path === "/game-data");
      assert.ok(found, "no game data was sent");
      const text = JSON.parse(found.body).data.entryTime;
      const [, month, day, year, hours, minutes, seconds] = text.match(/^(\d\d)\/(\d\d)\/(\d{4}) (\d\d):(\d\d):(\d\d)/);
      return { text, at: Date.UTC(year, month - 1, day, hours, minutes, seconds) };
    };
    const [desktopEntry, browserEntry] = [entry(fromDesktop), entry(fromBrowser)];
    assert.ok(Math.abs(browserEntry.at - desktopEntry.at) < 5 * 60000, `entry times ${browserEntry.text} and ${desktopEntry.text}`);
    const difference = firstDifference(uploads(fromBrowser), uploads(fromDesktop));
    assert.equal(difference, null, difference);
    console.log(`same bytes: ${paths.length} uploads alike from both builds (desktop ${desktopSeconds} s, browser ${browserSeconds} s)`);
    await refusedScripts(browser, front);
  } finally {
    await front.stop();
  }
}

// A script comes only from the page's own server, by a plain name: anything else is refused
// before anything is fetched, and a name the server does not have stops the start with its status.
async function refusedScripts(browser, front) {
  const context = await browser.newContext();
  const page = await context.newPage();
  const cases = [
    ["../CMakeLists.txt", "is not a script's name"],
    ["http://127.0.0.1:9/x.script", "is not a script's name"],
    ["//elsewhere/x.script", "is not a script's name"],
    ["sub/x.script", "is not a script's name"],
    [".hidden", "is not a script's name"],
    ["missing.script", "could not be read (404)"],
  ];
  for (const [name, says] of cases) {
    await page.goto(front.url(`/play/?script=${encodeURIComponent(name)}`));
    let status = "";
    for (let i = 0; i < 100 && !status.includes("could not start"); i++) {
      await page.waitForTimeout(50);
      status = await page.evaluate(() => document.getElementById("status").textContent);
    }
    assert.ok(status.includes(says), `${name}: ${status}`);
    assert.equal(await page.evaluate(() => (window.mindlab ? window.mindlab.frames : 0)), 0, `${name} started the app`);
  }
  await context.close();
}

// The gallery's services answer by what they are sent, so that every outcome a student can meet is
// reached: the code ABC123 is a class, GONE1 is none, DOWN1 gets no answer from the register; the
// nickname "rude" is refused and the filter does not answer for "down".
function galleryAnswers({ method, path, query, body }) {
  if (path === "/dev/class/register") {
    if (body.includes('"DOWN1"')) return { status: 503, type: "text/plain", body: "" };
    const known = body.includes('"ABC123"');
    return { status: 200, type: "application/json",
             body: known ? '{"success":true,"error":""}' : '{"success":false,"error":"There is no class with this code."}' };
  }
  if (path.startsWith("/services/rest/")) {
    const text = query.get("text") || "";
    if (text === "down") return { status: 503, type: "text/plain", body: "" };
    return { status: 200, type: "text/xml", body: filterAnswer(text === "rude" ? 1 : 0) };
  }
  return classAnswers({ method, path });
}

// Each orientation's script in the browser build, its screenshots saved where the test can be
// looked at, every expect-layout step of the script passing.
async function gallery(browser, server) {
  const orientations = [
    { script: "landscape.script", folder: "landscape-1280x720", viewport: { width: 1280, height: 720 } },
    { script: "portrait.script", folder: "portrait-390x844", viewport: { width: 390, height: 844 }, scale: 2, touch: true },
    { script: "landscape.script", folder: "tablet-1024x768", viewport: { width: 1024, height: 768 }, touch: true },
  ];
  const scripts = Object.fromEntries(orientations.map((o) => [o.script, join(galleryFolder, o.script)]));
  const front = new FrontServer(server.url(), { scripts, answer: galleryAnswers });
  await front.start();
  try {
    const runs = await Promise.all(orientations.map((o) => runInBrowser(browser, front, o.script, o)));
    for (const [i, o] of orientations.entries()) {
      const run = runs[i];
      const folder = join(output, o.folder);
      mkdirSync(folder, { recursive: true });
      const pictures = await run.page.evaluate(() => Array.from(window.mindlab.pictures.entries(),
                                                                   ([path, url]) => [path.replace(/^\/output\//, ""), url]));
      for (const [name, url] of pictures) writeFileSync(join(folder, name), Buffer.from(url.split(",")[1], "base64"));
      writeFileSync(join(folder, "console.log"), run.lines.join("\n") + "\n");
      await run.context.close();
      assert.ok(run.ended, `${o.script} did not end in the browser:\n` + run.lines.slice(-30).join("\n"));
      assert.ok(run.ended.passed, run.ended.message);
      const wanted = [...readFileSync(scripts[o.script], "utf8").matchAll(/^screenshot (\S+)/gm)].map((m) => m[1]);
      const missing = wanted.filter((name) => !pictures.some(([kept]) => kept === name));
      assert.deepEqual(missing, [], `${o.script}: pictures not taken`);
      console.log(`gallery ${o.folder}: ${pictures.length} screens, each tidy, in ${folder}`);
    }
  } finally {
    await front.stop();
  }
}

await withServerAndBrowser({ serverBinary, playFolder }, async ({ server, browser }) => {
  if (mode === "same-bytes") await sameBytes(browser, server);
  else if (mode === "gallery") await gallery(browser, server);
  else throw new Error(`unknown mode ${mode}`);
});
