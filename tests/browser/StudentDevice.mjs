// A student's device with the browser build open: one browser context (its storage is the
// device's), taps, clicks and keys at screen points, and a record of the console and of every
// post the page made, with how it ended (the answer's status, or 0 when no answer came).
import { settled, waitForFrames } from "./PlayPage.mjs";

export class StudentDevice {
  // shotPath: where a screenshot of the given name goes.
  static async open(browser, server, options, shotPath) {
    const context = await browser.newContext(options);
    const device = new StudentDevice(context, await context.newPage(), server, shotPath);
    await device.load();
    return device;
  }

  constructor(context, page, server, shotPath) {
    this.context = context;
    this.page = page;
    this.server = server;
    this.shotPath = shotPath;
    this.logs = [];
    this.posts = [];
    this.postsStarted = [];  // the paths of posts, as they are made
    page.on("console", (message) => this.logs.push(message.text()));
    page.on("request", (request) => {
      if (request.method() === "POST") this.postsStarted.push(new URL(request.url()).pathname);
    });
    page.on("pageerror", (error) => this.logs.push("page error: " + error.message));
    page.on("requestfinished", async (request) => {
      if (request.method() !== "POST") return;
      const response = await request.response();
      this.posts.push({ path: new URL(request.url()).pathname, body: request.postData(), status: response ? response.status() : 0 });
    });
    page.on("requestfailed", (request) => {
      if (request.method() === "POST") this.posts.push({ path: new URL(request.url()).pathname, body: request.postData(), status: 0 });
    });
  }

  async load() {
    await this.page.goto(this.server.url("/play/"));
    await waitForFrames(this.page, 10);
    await settled(this.page);
  }

  async reload() {
    this.logs.length = 0;
    await this.page.reload();
    await waitForFrames(this.page, 10);
    await settled(this.page);
  }

  // A finger's tap, then the screen's change has finished.
  async tap(x, y) {
    await this.page.touchscreen.tap(x, y);
    await this.page.waitForTimeout(150);
    await settled(this.page);
  }

  async click(x, y) {
    await this.page.mouse.click(x, y);
    await this.page.waitForTimeout(150);
    await settled(this.page);
  }

  async press(key) {
    await this.page.keyboard.press(key);
    await this.page.waitForTimeout(150);
    await settled(this.page);
  }

  shot(name) { return this.page.screenshot({ path: this.shotPath(name) }); }

  // Waits for a post to the path, made after the first `from` posts, that ended as `ok` says
  // (true: a 2xx answer; false: no answer); returns it.
  async waitForPost(path, { from = 0, ok = true, seconds = 20 } = {}) {
    for (let i = 0; i < seconds * 10; i++) {
      const found = this.posts.slice(from).find((post) => post.path === path && (post.status >= 200 && post.status < 300) === ok);
      if (found) return found;
      await this.page.waitForTimeout(100);
    }
    throw new Error(`no ${ok ? "answered" : "failed"} post to ${path}; posts: ${this.posts.map((p) => `${p.path} ${p.status}`).join(", ")}`);
  }

  // Answers a run's trials with the answer for each (a screen point to tap or a key to press)
  // until the run is over: its result is being posted to the path (a post after the first
  // `from`), or `most` answers were given.
  async answerUntilPosted(path, answer, { pause = 80, most = 600, from = this.postsStarted.length } = {}) {
    for (let i = 0; i < most && !this.postsStarted.slice(from).includes(path); i++) {
      const given = answer(i);
      if (typeof given === "string") await this.page.keyboard.press(given);
      else await this.page.touchscreen.tap(...given);
      await this.page.waitForTimeout(pause);
    }
  }

  // The page's storage, key by key.
  storage() { return this.page.evaluate(() => Object.fromEntries(Object.entries(localStorage))); }

  // The preference store's entries, by key.
  async prefs() {
    const stored = await this.storage();
    return Object.fromEntries(Object.entries(stored).filter(([key]) => key.startsWith("mindlab.pref.")).map(([key, value]) => [key.slice(13), value]));
  }

  // Uploads waiting in the outbox, as files in the page's storage.
  async outbox() {
    return Object.keys(await this.storage()).filter((key) => key.startsWith("mindlab.file:") && key.includes("/outbox/") && key.endsWith(".upload"));
  }
}
