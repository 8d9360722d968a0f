// The frame of each browser test: the arguments CTest gives it (the server binary, the play folder
// and a folder for screenshots), a skip (exit code 77) when there is no browser build, a real
// mindlab-server with the teachers given, Debian's Chromium, and the exit code from how the body
// ended, with everything stopped whatever happened.
import { chromium } from "playwright-core";
import { existsSync, mkdirSync } from "node:fs";
import { join } from "node:path";
import { MindlabServer } from "./MindlabServer.mjs";

export async function browserTest(body, { teachers = [] } = {}) {
  const [serverBinary, playFolder, shots] = process.argv.slice(2);
  requireBrowserBuild(playFolder);
  mkdirSync(shots, { recursive: true });
  await withServerAndBrowser({ serverBinary, playFolder, teachers }, ({ server, browser }) =>
    body({ server, browser, shot: (name) => join(shots, `${name}.png`) }));
}

// Skips the test (exit code 77) when there is no browser build in the play folder.
export function requireBrowserBuild(playFolder) {
  if (!existsSync(join(playFolder, "mindlab.wasm"))) {
    console.log(`no browser build in ${playFolder}: run scripts/build-web`);
    process.exit(77);
  }
}

// Runs the body with a started mindlab-server and Chromium, stops both whatever happened, and
// exits with the body's outcome.
export async function withServerAndBrowser({ serverBinary, playFolder, teachers = [] }, body) {
  const server = new MindlabServer(serverBinary, playFolder);
  for (const [name, password] of teachers) server.addTeacher(name, password);
  await server.start();
  const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args: ["--no-sandbox", "--disable-gpu"] });
  let failed = false;
  try {
    await body({ server, browser });
  } catch (error) {
    failed = true;
    console.error(error);
  } finally {
    await browser.close();
    await server.stop();
  }
  process.exit(failed ? 1 : 0);
}
