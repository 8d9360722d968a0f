// Pointer, touch and keyboard events of the page, queued for the engine, which takes them at the
// start of each frame: a touch is a pointer, typed characters arrive as text, and the keys the app
// knows arrive by their engine names. On a touch device a tap on a text field raises the
// on-screen keyboard (typing.js), whose typing arrives as text too.
import { makeTyping } from "./typing.js";

const KEYS = { Enter: "Return", Escape: "Escape", Backspace: "Backspace", Delete: "Delete", Tab: "Tab",
               ArrowLeft: "Left", ArrowRight: "Right", Home: "Home", End: "End" };
const KIND = { DOWN: 1, MOVE: 2, UP: 3, KEY_DOWN: 4, KEY_UP: 5, KEY_REPEAT: 6, TEXT: 7, WHEEL: 8, FOCUS_LOST: 9 };
// While the on-screen keyboard's input has the focus, the input applies typed characters and these
// keys itself, and its change reaches the engine (typing.js), so they are not sent twice; a caret
// key is sent as well, so that the engine's caret moves with the input's.
const EDITING = new Set(["Backspace", "Delete"]);
const CARET = new Set(["Left", "Right", "Home", "End"]);

// The engine takes at most this many bytes of text per event: longer typing (a pasted or corrected
// word) goes in pieces of whole characters.
const TEXT_BYTES = 63;

function pieces(text, encoder) {
  const out = [""];
  for (const character of text) {
    if (encoder.encode(out[out.length - 1] + character).length > TEXT_BYTES) out.push("");
    out[out.length - 1] += character;
  }
  return out.filter(Boolean);
}

function keyName(event) {
  if (event.code === "NumpadEnter") return "KeypadEnter";
  if (KEYS[event.key]) return KEYS[event.key];
  if (/^Key[A-Z]$/.test(event.code)) return event.code.slice(3);
  return null;
}

export function makeInput(canvas, memory) {
  const queue = [];
  const encoder = new TextEncoder();
  let keyboardSeen = matchMedia("(pointer: fine)").matches;
  const age = (event) => Math.max(0, (performance.now() - event.timeStamp) / 1000);
  const at = (event) => {
    const ratio = canvas.width / Math.max(1, canvas.clientWidth);
    return [event.offsetX * ratio, event.offsetY * ratio];
  };
  let queued = () => {};  // told of every event queued
  const push = (kind, event, x = 0, y = 0, extra = 0, text = "") => {
    queue.push({ kind, x, y, age: age(event), extra, text });
    queued();
  };
  let touched = false;  // the last press was a finger or a pen, not a mouse

  const typing = makeTyping(canvas, document.getElementById("typing"), (removed, added) => {
    const now = { timeStamp: performance.now() };
    for (let i = 0; i < removed; i++) {
      push(KIND.KEY_DOWN, now, 0, 0, 0, "Backspace");
      push(KIND.KEY_UP, now, 0, 0, 0, "Backspace");
    }
    for (const piece of pieces(added, encoder)) push(KIND.TEXT, now, 0, 0, 0, piece);
  });

  canvas.addEventListener("pointerdown", (event) => {
    canvas.setPointerCapture(event.pointerId);
    touched = event.pointerType !== "mouse";
    // A finger keeps the on-screen keyboard's input focused until the engine says otherwise.
    if (!touched) canvas.focus();
    push(KIND.DOWN, event, ...at(event), touched ? 1 : 0);
    event.preventDefault();
  });
  canvas.addEventListener("pointermove", (event) => push(KIND.MOVE, event, ...at(event), event.pointerType === "mouse" ? 0 : 1));
  canvas.addEventListener("pointerup", (event) => {
    const [x, y] = at(event);
    push(KIND.UP, event, x, y, event.pointerType === "mouse" ? 0 : 1);
    if (event.pointerType !== "mouse" && memory.exports) typing.tapped(memory.exports.mindlab_text_field_at(x, y) !== 0);
  });
  canvas.addEventListener("pointercancel", (event) => push(KIND.UP, event, ...at(event), 1));
  canvas.addEventListener("wheel", (event) => { push(KIND.WHEEL, event, 0, 0, -Math.sign(event.deltaY)); event.preventDefault(); },
                          { passive: false });
  window.addEventListener("keydown", (event) => {
    const name = keyName(event);
    if (typing.focused() && (event.key.length === 1 || EDITING.has(name) || CARET.has(name))) {
      if (CARET.has(name)) push(event.repeat ? KIND.KEY_REPEAT : KIND.KEY_DOWN, event, 0, 0, 0, name);
      return;
    }
    // An on-screen keyboard's keys are no sign of a keyboard that answers trials.
    if (!typing.focused()) keyboardSeen = true;
    if (name) push(event.repeat ? KIND.KEY_REPEAT : KIND.KEY_DOWN, event, 0, 0, 0, name);
    if (event.key.length === 1 && !event.ctrlKey && !event.metaKey && !event.altKey) push(KIND.TEXT, event, 0, 0, 0, event.key);
    if (name || event.key.length === 1) event.preventDefault();
  });
  window.addEventListener("keyup", (event) => {
    const name = keyName(event);
    if (name && !(typing.focused() && EDITING.has(name))) push(KIND.KEY_UP, event, 0, 0, 0, name);
  });
  window.addEventListener("blur", (event) => push(KIND.FOCUS_LOST, event));

  let woken = false;  // something other than an event wants a frame (the canvas's new size)
  const imports = {
    has_keyboard: () => (keyboardSeen ? 1 : 0),
    input_waiting: () => (queue.length > 0 || woken ? 1 : 0),
    next_event: (numbers, textPtr, capacity) => {
      const event = queue.shift();
      if (!event) return 0;
      const out = new Float32Array(memory.exports.memory.buffer, numbers, 5);
      const text = encoder.encode(event.text).subarray(0, capacity);
      new Uint8Array(memory.exports.memory.buffer, textPtr, text.length).set(text);
      out.set([event.x, event.y, event.age, event.extra, text.length]);
      return event.kind;
    },
    want_text_input: (wanted, x, y, width, height, textPtr, length, allSelected) => {
      const text = wanted ? new TextDecoder().decode(new Uint8Array(memory.exports.memory.buffer, textPtr, length)) : "";
      typing.entryChanged(wanted ? { x, y, width, height, text, allSelected: allSelected !== 0 } : null, touched);
    },
  };
  // After a frame: once the engine has taken every queued event, a tap's keyboard is settled.
  const afterFrame = () => {
    if (queue.length > 0) return;
    woken = false;
    typing.afterFrame();
  };
  const wake = () => { woken = true; };
  const onQueued = (listener) => { queued = listener; };
  return { imports, afterFrame, wake, onQueued };
}
