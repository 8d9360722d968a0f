// A real mindlab-server for the browser tests, on 127.0.0.1 at a free port, serving the browser
// build at /play. It can be stopped and started again on the same port with the same data, as a
// teacher's laptop is when it is shut and opened again during a lesson.
import { spawn, spawnSync } from "node:child_process";
import { mkdtempSync } from "node:fs";
import { createServer } from "node:net";
import { tmpdir } from "node:os";
import { join } from "node:path";

export const API_KEY = "browser-test-api-key";
export const FILTER_KEY = "browser-test-filter-key";

function freePort() {
  return new Promise((resolve) => {
    const probe = createServer();
    probe.listen(0, "127.0.0.1", () => { const { port } = probe.address(); probe.close(() => resolve(port)); });
  });
}

export class MindlabServer {
  constructor(binary, playFolder) {
    this.binary = binary;
    this.playFolder = playFolder;
    this.data = mkdtempSync(join(tmpdir(), "mindlab-play-"));
    this.env = { ...process.env, MINDLAB_API_KEY: API_KEY, MINDLAB_FILTER_KEY: FILTER_KEY, MINDLAB_PLAY_DIR: playFolder };
    this.child = null;
    this.port = 0;
    this.log = [];  // the request log, for a failure's message
  }

  url(path = "") { return `http://127.0.0.1:${this.port}${path}`; }

  async start() {
    if (!this.port) this.port = await freePort();
    const child = spawn(this.binary, ["--listen", `127.0.0.1:${this.port}`, "--data-dir", this.data], {
      env: this.env, stdio: ["ignore", "pipe", "inherit"],
    });
    child.stdout.setEncoding("utf8");
    child.stdout.on("data", (text) => this.log.push(...text.split("\n").filter(Boolean)));
    this.child = child;
    for (let i = 0; i < 100; i++) {
      if (child.exitCode !== null) break;
      try { if ((await fetch(this.url("/play/"))).ok) return; } catch (error) { /* not up yet */ }
      await new Promise((r) => setTimeout(r, 100));
    }
    child.kill();
    throw new Error(`mindlab-server did not answer on port ${this.port}`);
  }

  async stop() {
    const child = this.child;
    this.child = null;
    if (!child || child.exitCode !== null) return;
    const exited = new Promise((resolve) => child.once("exit", resolve));
    child.kill("SIGTERM");
    await exited;
  }

  // A teacher who can sign in to the dashboard, added as a school's administrator adds one: by the
  // server's own command, with the password typed twice.
  addTeacher(name, password) {
    const added = spawnSync(this.binary, ["--data-dir", this.data, "add-teacher", name],
                            { env: this.env, input: `${password}\n${password}\n`, encoding: "utf8" });
    if (added.status !== 0) throw new Error(`add-teacher failed: ${added.stdout}${added.stderr}`);
  }
}
