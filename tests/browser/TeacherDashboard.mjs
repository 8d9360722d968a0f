// A teacher at the server's dashboard in Chromium, doing what a teacher does there: signing in,
// creating a class, opening its page and downloading what the app sent.
import assert from "node:assert/strict";

export class TeacherDashboard {
  constructor(page, server) {
    this.page = page;
    this.server = server;
  }

  async signIn(name, password) {
    await this.page.goto(this.server.url("/dashboard"));
    await this.page.fill("#name", name);
    await this.page.fill("#password", password);
    await Promise.all([this.page.waitForNavigation(), this.page.click("button[type=submit]")]);
    assert.match(await this.page.innerText("body"), /Your classes/, "the teacher is signed in");
  }

  // Creates a class with a new portal code; its id and the code the server chose.
  async createClass(name) {
    await this.page.fill("#class-name", name);
    await Promise.all([this.page.waitForNavigation(), this.page.click("#class-name >> xpath=ancestor::form//button")]);
    assert.match(await this.page.innerText("body"), /The class is ready/);
    const link = this.page.locator("a", { hasText: name }).first();
    const id = Number((await link.getAttribute("href")).split("/").pop());
    await Promise.all([this.page.waitForNavigation(), link.click()]);
    const code = (await this.page.innerText("body")).match(/Portal code (\w+)/)[1];
    return { id, code };
  }

  // The class page's text with every student's runs unfolded.
  async classPage(id) {
    await this.page.goto(this.server.url(`/dashboard/classes/${id}`));
    await this.page.evaluate(() => document.querySelectorAll("details").forEach((d) => { d.open = true; }));
    return this.page.innerText("body");
  }

  // The rows of the students' run tables: what was run, the trials answered and the app's IAT score.
  async runRows(id) {
    await this.classPage(id);
    return this.page.$$eval("details.student tbody tr", (rows) =>
      rows.map((row) => Array.from(row.querySelectorAll("td"), (cell) => cell.textContent.trim())));
  }

  // Everything the app sent for the class's runs, as the dashboard's JSON lines download gives it.
  async runsSent(id) {
    const answer = await this.page.request.get(this.server.url(`/dashboard/classes/${id}/runs.jsonl`));
    assert.equal(answer.status(), 200);
    return (await answer.text()).split("\n").filter(Boolean).map((line) => JSON.parse(line));
  }
}
