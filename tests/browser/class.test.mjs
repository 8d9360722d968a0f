// A lesson with the browser build, in Debian's headless Chromium against a real mindlab-server on
// 127.0.0.1: the teacher signs in to the dashboard and makes a class; a student on a touch laptop
// joins it (typing through the on-screen keyboard's input) and runs each experiment, visual search
// by touch, Stroop and the IAT by keys, and every run is on the teacher's dashboard with the values
// the page sent. A reload keeps the student's identity, settings and history; a run made while the
// server is stopped waits in the outbox and arrives once when it is back; a run made while the
// page's storage is full is sent all the same, the student is told it is not saved on the device
// yet, and it is saved once there is room. Run by CTest with the server binary, the play folder and
// a folder for screenshots.
import assert from "node:assert/strict";
import { browserTest } from "./BrowserTest.mjs";
import { StudentDevice } from "./StudentDevice.mjs";
import { TeacherDashboard } from "./TeacherDashboard.mjs";
import { close, pixel, settled, waitForLog } from "./PlayPage.mjs";


const TEACHER = ["ms.okafor", "a long classroom password"];
const NICKNAME = "Robin";
// Where the screens' controls are on a 1280x720 screen.
const AT = {
  startUp: { yes: [333, 498], field: [333, 372], submit: [333, 498], next: [333, 498] },
  menu: { search: [640, 282], stroop: [640, 384], iat: [640, 486], settings: [1203, 57] },
  search: { simple: [345, 227], begin: [640, 572], present: [135, 668], absent: [1145, 668], backToMenu: [1075, 669] },
  iat: { science: [352, 278], girl: [441, 302] },
  settings: { sound: [640, 153], music: [530, 362], close: [1036, 75] },
};
const TEAL = [23, 116, 143, 255];
const MENU_BACKGROUND = [236, 239, 243, 255];
const SLIDER_EMPTY = [220, 226, 232, 255];

async function atMenu(student) {
  return close(await pixel(student.page, ...AT.menu.search), TEAL) && close(await pixel(student.page, 100, 400), MENU_BACKGROUND);
}

async function backToMenu(student) {
  for (let i = 0; i < 5 && !(await atMenu(student)); i++) await student.press("Escape");
  assert.ok(await atMenu(student), "the menu is back");
}

// The posts of one run: the older envelope, the game-data envelope and, for the IAT, its trial record.
async function runPosts(student, from, ok) {
  const older = await student.waitForPost("/gameData/add", { from, ok });
  const envelope = await student.waitForPost("/game-data", { from, ok });
  return { older, envelope };
}

async function searchByTouch(student, name, { ok = true } = {}) {
  const from = student.posts.length;
  await student.tap(...AT.menu.search);
  await student.tap(...AT.search.simple);
  await student.tap(...AT.search.begin);
  await student.shot(`${name}-trial`);
  // Present, present, absent, and so on.
  await student.answerUntilPosted("/gameData/add", (i) => (i % 3 === 2 ? AT.search.absent : AT.search.present));
  const posts = await runPosts(student, from, ok);
  await settled(student.page);
  await student.shot(`${name}-results`);
  return posts;
}

async function stroopByKeys(student) {
  const from = student.posts.length;
  await student.tap(...AT.menu.stroop);
  await student.press("Enter");
  await student.shot("stroop-trial");
  await student.answerUntilPosted("/gameData/add", (i) => `Digit${1 + (i % 4)}`, { pause: 300 });
  const posts = await runPosts(student, from, true);
  await settled(student.page);
  await student.shot("stroop-results");
  return posts;
}

// The IAT answered by keys: E for the left group, I for the right; a wrong key shows the X and the
// other key mends it. Return reads on through the headlines and the parts' instructions.
async function iatByKeys(student) {
  const from = student.posts.length;
  await student.tap(...AT.menu.iat);
  await student.tap(...AT.iat.science);
  await student.tap(...AT.iat.girl);
  const keys = (i) => ["e", "i", "Enter"][i % 3];
  const started = student.postsStarted.length;
  await student.answerUntilPosted("/gameData/add", keys, { pause: 40, most: 450, from: started });
  await student.shot("iat-trial");
  await student.answerUntilPosted("/gameData/add", keys, { pause: 40, most: 1500, from: started });
  const posts = await runPosts(student, from, true);
  posts.record = await student.waitForPost("/iat-trials", { from });
  await settled(student.page);
  await student.shot("iat-results");
  return posts;
}

// A float of the preference store's entries: "f" and its 32 bits in hex.
function floatOf(stored) {
  const view = new DataView(new ArrayBuffer(4));
  view.setUint32(0, parseInt(stored.slice(1), 16));
  return view.getFloat32(0);
}

// How many runs a results history of the preference store holds.
const runsIn = (stored) => (stored ? JSON.parse(stored.slice(1)).myList.length : 0);

const parsed = (post) => JSON.parse(post.body);
const trialsOf = (older) => JSON.parse(JSON.parse(parsed(older).data).gameData).trials.length;

// The run is on the dashboard once, exactly as the page sent it, and the student's newest row in
// the class page shows what was run, its trials and, for the IAT, the app's score.
async function expectOnDashboard(teacher, klass, run, what) {
  const sent = await teacher.runsSent(klass.id);
  const same = sent.filter((row) => JSON.stringify(row.game_data_envelope) === JSON.stringify(parsed(run.envelope)));
  assert.equal(same.length, 1, `${what}: the run is on the dashboard once:\n${JSON.stringify(sent)}\n${run.envelope.body}`);
  assert.deepEqual(same[0].older_envelope, parsed(run.older), `${what}: the older envelope as sent`);
  const [newest] = await teacher.runRows(klass.id);
  assert.equal(newest[1], what, "the newest run is the one sent");
  if (run.record) {
    const record = parsed(run.record);
    assert.equal(newest[2], String(record.trials.length), "the IAT's trials answered, from its trial record");
    assert.equal(newest[3], record.appScore, "the IAT's score as the app showed it");
  } else {
    assert.equal(newest[2], String(trialsOf(run.older)), `${what}: the trials answered`);
  }
  return sent.length;
}

await browserTest(async ({ server, browser, shot }) => {
  const teacher = new TeacherDashboard(await (await browser.newContext({ viewport: { width: 1280, height: 800 } })).newPage(), server);
  await teacher.signIn(...TEACHER);
  const klass = await teacher.createClass("Year 8 science");

  // Joining: the portal code and the nickname typed into the on-screen keyboard's input, which a
  // tap on each text field focuses.
  const student = await StudentDevice.open(browser, server, { viewport: { width: 1280, height: 720 }, hasTouch: true },
                                           (name) => shot(`class-${name}`));
  await student.tap(...AT.startUp.yes);
  await student.tap(...AT.startUp.field);
  assert.equal(await student.page.evaluate(() => document.activeElement.id), "typing", "the tap raised the keyboard");
  await student.page.keyboard.insertText(klass.code.toLowerCase());
  await student.tap(...AT.startUp.submit);
  await student.waitForPost("/dev/class/register");
  await settled(student.page);
  await student.shot("joined");
  await student.tap(...AT.startUp.next);
  await student.tap(...AT.startUp.field);
  await student.page.keyboard.insertText(NICKNAME);
  await student.tap(...AT.startUp.submit);
  await student.page.waitForTimeout(500);
  await settled(student.page);
  await student.shot("nickname");
  await student.tap(...AT.startUp.next);
  await student.page.waitForTimeout(2500);
  await settled(student.page);
  assert.ok(await atMenu(student), "onboarding ends at the menu");
  assert.notEqual(await student.page.evaluate(() => document.activeElement.id), "typing", "the keyboard went down");

  let runs = await expectOnDashboard(teacher, klass, await searchByTouch(student, "search"), "Simple search");
  await backToMenu(student);
  runs = await expectOnDashboard(teacher, klass, await stroopByKeys(student), "Stroop, name the ink");
  await backToMenu(student);
  const iat = await iatByKeys(student);
  runs = await expectOnDashboard(teacher, klass, iat, "IAT, science and arts");
  assert.equal(parsed(iat.record).variant, "science");
  await backToMenu(student);
  const page = await teacher.classPage(klass.id);
  assert.match(page, new RegExp(`${NICKNAME}\\s*· [^\\n]*1 visual search, 1 Stroop, 1 IAT`), page);
  await teacher.page.screenshot({ path: shot("class-dashboard"), fullPage: true });

  // A setting: the music off, on the sound tab.
  await student.tap(...AT.menu.settings);
  await student.tap(...AT.settings.sound);
  await student.tap(...AT.settings.music);
  await student.shot("music-off");
  await student.tap(...AT.settings.close);

  // A reload keeps the device's identity, its settings and its history: the same stored entries,
  // read back (no new device id, no onboarding), and the menu at once.
  const device = (await student.storage())["mindlab.device"];
  const prefs = await student.prefs();
  assert.ok(floatOf(prefs.MusicVolume) < 0.1, `the music is turned down: ${prefs.MusicVolume}`);
  for (const key of ["Player_ID", "ClassCode", "StartupComplete"]) assert.ok(key in prefs, `${key} is stored: ${Object.keys(prefs)}`);
  await student.reload();
  assert.ok(!student.logs.some((line) => line.includes("Created Device ID")), student.logs.join("\n"));
  assert.equal((await student.storage())["mindlab.device"], device);
  assert.deepEqual(await student.prefs(), prefs);
  assert.ok(await atMenu(student), "a reload comes back to the menu");
  await student.shot("reloaded");
  await student.tap(...AT.menu.settings);
  await student.tap(...AT.settings.sound);
  await student.shot("reloaded-sound");
  assert.ok(close(await pixel(student.page, 800, 362), SLIDER_EMPTY), "the music slider shows the volume kept");
  await student.tap(...AT.settings.close);

  // With the server stopped, a run waits in the outbox; once the server is back it arrives, with
  // the bytes of its first try, exactly once.
  await server.stop();
  const offline = await searchByTouch(student, "search-offline", { ok: false });
  assert.ok((await student.outbox()).length >= 2, "both envelopes wait in the outbox");
  await backToMenu(student);
  await server.start();
  const before = student.posts.length;
  await student.reload();
  const arrived = await runPosts(student, before, true);
  assert.equal(arrived.envelope.body, offline.envelope.body, "the envelope is sent again as it was");
  assert.equal(arrived.older.body, offline.older.body);
  for (let i = 0; i < 30 && (await student.outbox()).length > 0; i++) await student.page.waitForTimeout(100);
  assert.deepEqual(await student.outbox(), [], "the outbox is empty once the uploads arrived");
  runs = await expectOnDashboard(teacher, klass, arrived, "Simple search");
  const afterOutbox = student.posts.length;
  await student.reload();
  await student.page.waitForTimeout(1500);
  assert.equal(student.posts.slice(afterOutbox).filter((post) => post.path === "/game-data").length, 0, "nothing is sent twice");
  assert.equal((await teacher.runsSent(klass.id)).length, runs);

  // A full storage: the run is still sent, the student is told it is not on the device yet, and
  // it is saved there once the storage has room again.
  await student.page.evaluate(() => {
    let chunk = "x".repeat(1 << 20);
    for (let i = 0; chunk.length > 0; i++) {
      try { localStorage.setItem(`filler.${i}`, chunk); } catch (error) { chunk = chunk.slice(0, chunk.length >> 1); }
    }
  });
  const historyBefore = runsIn((await student.prefs()).Pattern);
  const toldFrom = student.logs.length;
  const full = await searchByTouch(student, "search-storage-full");
  runs = await expectOnDashboard(teacher, klass, full, "Simple search");
  const told = student.logs.slice(toldFrom).filter((line) => line.includes("Toast: ")).join("\n");
  assert.match(told, /Toast: Your result is kept while the app stays open/, "the student is told the run is only in memory");
  assert.match(told, /Toast: Pushed Game Data to: /, "and that it was sent");
  await student.shot("search-storage-full-note");
  assert.equal(runsIn((await student.prefs()).Pattern), historyBefore, "the full storage took nothing");
  await student.page.evaluate(() => Object.keys(localStorage).filter((key) => key.startsWith("filler.")).forEach((key) => localStorage.removeItem(key)));
  await waitForLog(student.page, student.logs, "unsaved runs are now in the results history", { from: toldFrom });
  assert.equal(runsIn((await student.prefs()).Pattern), historyBefore + 1, "the run is in the history once there is room");
  assert.deepEqual(await student.outbox(), [], "nothing was left to send");
  await settled(student.page);
  await student.shot("search-storage-room-again");
  await student.reload();
  assert.equal(runsIn((await student.prefs()).Pattern), historyBefore + 1, "and it is still there after a reload");
  assert.equal((await teacher.runsSent(klass.id)).length, runs, "and it was sent once");
  console.log("class in the browser: onboarding, three runs on the dashboard, reload, outbox and full storage passed");
}, { teachers: [TEACHER] });
