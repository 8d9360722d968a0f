// What the browser tests read of a page of the browser build: its frames, the canvas's pixels, and
// when a screen has stopped moving. Everything is polled from outside, because the page's policy
// forbids the string evaluation that Playwright's waitForFunction uses.

export async function waitForFrames(page, count) {
  for (let i = 0; i < 300; i++) {
    if (await page.evaluate((n) => Boolean(window.mindlab && window.mindlab.frames >= n), count)) return;
    await page.waitForTimeout(100);
  }
  throw new Error("the page drew no frames");
}

export async function pixel(page, x, y) {
  return page.evaluate(([px, py]) => {
    const canvas = document.getElementById("screen");
    const ratio = canvas.width / canvas.clientWidth;
    return Array.from(canvas.getContext("2d").getImageData(px * ratio, py * ratio, 1, 1).data);
  }, [x, y]);
}

// Whether two colours are the same but for anti-aliasing.
export const close = (a, b) => a.every((v, i) => Math.abs(v - b[i]) <= 12);

// Waits until two pictures of the canvas a quarter of a second apart are the same (a screen's
// entrance has finished), however slow the machine is.
export async function settled(page) {
  let last = "";
  for (let i = 0; i < 80; i++) {
    const now = await page.evaluate(() => document.getElementById("screen").toDataURL());
    if (now === last) return;
    last = now;
    await page.waitForTimeout(250);
  }
}

// Waits until the console has shown a line with the text, after the given index into the lines.
export async function waitForLog(page, lines, text, { from = 0, seconds = 20 } = {}) {
  for (let i = 0; i < seconds * 10; i++) {
    if (lines.slice(from).some((line) => line.includes(text))) return;
    await page.waitForTimeout(100);
  }
  throw new Error(`the console never said "${text}":\n${lines.slice(from).join("\n")}`);
}
