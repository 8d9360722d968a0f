// Typing into the browser build's text fields. On a touch device a tap on a text field raises the
// on-screen keyboard: the page's hidden input takes the focus over the field, and what the keyboard
// does there (letters, a word replaced by autocorrect, a deletion) reaches the field; Return ends
// the editing, the keyboard goes down and the code is sent. On a laptop a click leaves the keyboard's keys to the
// canvas. Either way the portal code typed is the one the class register gets. In Debian's headless
// Chromium with touch emulation against a real mindlab-server; run by CTest with the server binary,
// the play folder and a folder for screenshots.
import assert from "node:assert/strict";
import { browserTest } from "./BrowserTest.mjs";
import { editBetween } from "../../engine/platform/web/page/typing.js";
import { StudentDevice } from "./StudentDevice.mjs";
import { TeacherDashboard } from "./TeacherDashboard.mjs";
import { settled } from "./PlayPage.mjs";

// What the keyboard's input changed, as the field gets it: characters taken away before the
// caret, then the text put in.
const EDITS = [
  ["", "a", 0, "a"],
  ["ab", "abc", 0, "c"],
  ["abc", "ab", 1, ""],
  ["aa", "aaa", 0, "a"],              // a repeated letter is one more, not a change of the others
  ["I teh", "I the ", 2, "he "],      // autocorrect replaces the word's end
  ["abc", "abxc", 0, "x"],            // typed with the caret in the middle
  ["abc", "x", 3, "x"],               // the whole text selected and replaced
  ["a😀", "a", 1, ""],                // an emoji is one character, not two halves
  ["e", "é", 1, "é"],                 // a composed accent replaces its letter
];
for (const [before, after, removed, added] of EDITS) {
  assert.deepEqual(editBetween(before, after), { removed, added }, `${JSON.stringify(before)} to ${JSON.stringify(after)}`);
}


const TEACHER = ["mr.lindqvist", "a long classroom password"];
// The start-up's question, then the portal code's field and its Join button (at the question's
// Yes), on each device.
const DEVICES = [
  { name: "phone", touch: true, yes: [195, 701], field: [195, 627],
    options: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true } },
  { name: "laptop", touch: false, yes: [333, 498], field: [333, 372], options: { viewport: { width: 1280, height: 720 } } },
];

const focusedId = (student) => student.page.evaluate(() => document.activeElement.id);

// The on-screen keyboard's way: a letter, then autocorrect puts the code's start in its place, the
// rest and a stray letter are typed, and the keyboard's Backspace takes the stray letter away.
async function typeOnScreen(student, code) {
  const page = student.page;
  await page.keyboard.insertText("x");
  await page.evaluate((start) => {
    const input = document.getElementById("typing");
    input.value = start;
    input.dispatchEvent(new Event("input"));
  }, code.slice(0, 3));
  await page.keyboard.insertText(code.slice(3) + "z");
  await page.keyboard.press("Backspace");
  assert.equal(await page.evaluate(() => document.getElementById("typing").value), code);
}

async function typeOnKeys(student, code) {
  await student.page.keyboard.type(code + "z");
  await student.page.keyboard.press("Backspace");
}

await browserTest(async ({ server, browser, shot }) => {
  const teacher = new TeacherDashboard(await (await browser.newContext()).newPage(), server);
  await teacher.signIn(...TEACHER);
  const { code } = await teacher.createClass("Year 7 science");

  for (const device of DEVICES) {
    const student = await StudentDevice.open(browser, server, device.options, (name) => shot(`typing-${device.name}-${name}`));
    const press = (x, y) => (device.touch ? student.tap(x, y) : student.click(x, y));
    await press(...device.yes);
    await press(...device.field);
    if (device.touch) {
      assert.equal(await focusedId(student), "typing", `${device.name}: the tap on the field raised the keyboard`);
      const area = await student.page.evaluate(() => document.getElementById("typing").getBoundingClientRect().toJSON());
      const [x, y] = device.field;
      assert.ok(area.left < x && x < area.right && area.top < y && y < area.bottom, `the input lies over the field: ${JSON.stringify(area)}`);
      await typeOnScreen(student, code);
    } else {
      assert.notEqual(await focusedId(student), "typing", `${device.name}: a click leaves the keys to the canvas`);
      await typeOnKeys(student, code);
    }
    await settled(student.page);
    await student.shot("code");
    // Return (the keyboard's Done) ends the editing, lowers the keyboard and joins.
    await student.press("Enter");
    assert.notEqual(await focusedId(student), "typing", `${device.name}: Return ends the editing and the keyboard goes down`);
    const register = await student.waitForPost("/dev/class/register");
    assert.equal(JSON.parse(register.body).classID, code, `${device.name}: the class register gets the code typed`);

    // On the nickname's field a tap elsewhere also ends the editing.
    await settled(student.page);
    await press(...device.yes);
    await press(...device.field);
    assert.equal(await focusedId(student) === "typing", device.touch);
    await press(device.field[0], 40);
    assert.notEqual(await focusedId(student), "typing", `${device.name}: a tap beside the field lowers the keyboard`);
    await student.context.close();
  }
  console.log("typing in the browser: on-screen keyboard on a phone and keys on a laptop passed");
}, { teachers: [TEACHER] });
