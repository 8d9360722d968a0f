// The browser build in Debian's headless Chromium against a real mindlab-server on 127.0.0.1: the
// server serves /play with its security headers and the page's settings, the start-up screen is
// drawn on the canvas at a laptop's and a phone's size, a tap moves the onboarding on, and a reload
// keeps the device's identity and the preference store. Run by CTest with the server binary, the
// play folder and a folder for screenshots.
import assert from "node:assert/strict";
import { browserTest } from "./BrowserTest.mjs";
import { close, pixel, settled, waitForFrames } from "./PlayPage.mjs";

await browserTest(async ({ server, browser, shot }) => {
  const base = server.url();
  const answer = await fetch(`${base}/play/`);
  const csp = answer.headers.get("content-security-policy");
  assert.match(csp, /default-src 'self'/);
  assert.match(csp, /'wasm-unsafe-eval'/);
  assert.equal(answer.headers.get("cache-control"), "no-store");
  const html = await answer.text();
  assert.match(html, /"apiKey":"browser-test-api-key"/, "the page carries the services' key");
  const wasm = await fetch(`${base}/play/mindlab.wasm`, { headers: { "Accept-Encoding": "gzip" } });
  assert.equal(wasm.headers.get("content-type"), "application/wasm");
  const etag = wasm.headers.get("etag");
  const again = await fetch(`${base}/play/mindlab.wasm`, { headers: { "If-None-Match": etag, "Accept-Encoding": "gzip" } });
  assert.equal(again.status, 304, "an unchanged build is not sent again");
  assert.equal((await fetch(`${base}/play/..%2fCMakeLists.txt`)).status, 404);

  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const page = await context.newPage();
  const logs = [];
  page.on("console", (message) => logs.push(message.text()));
  page.on("pageerror", (error) => logs.push("page error: " + error.message));
  await page.goto(`${base}/play`);
  await waitForFrames(page, 10);
  await page.screenshot({ path: shot("play-1280x720-start") });
  assert.ok(logs.some((line) => line.includes("Created Device ID")), "a new device makes its id:\n" + logs.join("\n"));
  assert.ok(!logs.some((line) => line.startsWith("page error")), logs.join("\n"));
  // The start-up panel: white card on the left, the main action's teal button.
  assert.ok(close(await pixel(page, 300, 372), [255, 255, 255, 255]), "the start-up card is drawn");
  const button = await pixel(page, 200, 520);
  assert.ok(close(button, [23, 116, 143, 255]), `the main action is drawn (${button})`);
  const device = await page.evaluate(() => localStorage.getItem("mindlab.device"));
  assert.match(device, /^[0-9a-f]{32}$/);

  // A tap on "Yes, I have a code" leads to the portal code entry.
  await page.mouse.click(333, 498);
  await page.waitForTimeout(1500);
  await page.screenshot({ path: shot("play-1280x720-code") });
  assert.ok(close(await pixel(page, 300, 372), [255, 255, 255, 255]) === false, "the tap opened the portal code entry");
  // Typed keys arrive as text in the focused field.
  await page.mouse.click(333, 372);
  await page.keyboard.type("zq");
  await page.waitForTimeout(800);
  await page.screenshot({ path: shot("play-1280x720-typed") });

  // A reload keeps the identity: the same device id, read back rather than made.
  logs.length = 0;
  await page.reload();
  await waitForFrames(page, 10);
  assert.equal(await page.evaluate(() => localStorage.getItem("mindlab.device")), device);
  assert.ok(!logs.some((line) => line.includes("Created Device ID")), "the device keeps its id:\n" + logs.join("\n"));
  assert.ok(logs.some((line) => line.includes("Device ID:")), logs.join("\n"));
  const stored = await page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith("mindlab.pref.")).length);
  assert.ok(stored > 0, "the preference store is in the page's storage");

  // A Stroop run with the keys, from a device set up later: its history is kept in the page's
  // storage and is still there after a reload.
  const runner = await (await browser.newContext({ viewport: { width: 1280, height: 720 } })).newPage();
  const runLogs = [];
  runner.on("console", (message) => runLogs.push(message.text()));
  await runner.goto(`${base}/play/`);
  await waitForFrames(runner, 10);
  await settled(runner);
  // Set up later, Go to the experiments, Stroop colours, Start: each once the screen before it
  // has stopped changing.
  for (const [x, y] of [[457, 599], [333, 498], [640, 384], [640, 651]]) {
    await runner.mouse.click(x, y);
    await runner.waitForTimeout(300);
    await settled(runner);
  }
  await runner.screenshot({ path: shot("play-1280x720-stroop-trial") });
  for (let i = 0; i < 20; i++) {
    await runner.keyboard.press("Digit1");
    await runner.waitForTimeout(600);
  }
  await runner.waitForTimeout(2500);
  await runner.screenshot({ path: shot("play-1280x720-stroop-results") });
  assert.ok(runLogs.some((line) => line.includes("saving stroop")), runLogs.join("\n"));
  const history = await runner.evaluate(() => localStorage.getItem("mindlab.pref.Stroop"));
  assert.ok(history && history.startsWith("s") && history.includes("\"experiment\":\"E2\""), `the run is in the history: ${history}`);
  await runner.reload();
  await waitForFrames(runner, 5);
  assert.equal(await runner.evaluate(() => localStorage.getItem("mindlab.pref.Stroop")), history);

  const phone = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  const phonePage = await phone.newPage();
  await phonePage.goto(`${base}/play/`);
  await waitForFrames(phonePage, 10);
  await phonePage.screenshot({ path: shot("play-390x844-start") });
  const size = await phonePage.evaluate(() => [document.getElementById("screen").width, document.getElementById("screen").height]);
  assert.deepEqual(size, [780, 1688], "the canvas has the phone's device pixels");
  console.log("browser build: start-up, tap, reload and phone size passed");
});
