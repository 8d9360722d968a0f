// Pointer, touch and keyboard events of the page, queued for the engine, which takes them at the
// start of each frame: a touch is a pointer, typed characters arrive as text, and the keys the app
// knows arrive by their engine names.
const KEYS = { Enter: "Return", Escape: "Escape", Backspace: "Backspace", Delete: "Delete", Tab: "Tab",
               ArrowLeft: "Left", ArrowRight: "Right", Home: "Home", End: "End" };
const KIND = { DOWN: 1, MOVE: 2, UP: 3, KEY_DOWN: 4, KEY_UP: 5, KEY_REPEAT: 6, TEXT: 7, WHEEL: 8, FOCUS_LOST: 9 };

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
  const push = (kind, event, x = 0, y = 0, extra = 0, text = "") => queue.push({ kind, x, y, age: age(event), extra, text });

  canvas.addEventListener("pointerdown", (event) => {
    canvas.setPointerCapture(event.pointerId);
    canvas.focus();
    push(KIND.DOWN, event, ...at(event), event.pointerType === "mouse" ? 0 : 1);
    event.preventDefault();
  });
  canvas.addEventListener("pointermove", (event) => push(KIND.MOVE, event, ...at(event), event.pointerType === "mouse" ? 0 : 1));
  canvas.addEventListener("pointerup", (event) => push(KIND.UP, event, ...at(event), event.pointerType === "mouse" ? 0 : 1));
  canvas.addEventListener("pointercancel", (event) => push(KIND.UP, event, ...at(event), 1));
  canvas.addEventListener("wheel", (event) => { push(KIND.WHEEL, event, 0, 0, -Math.sign(event.deltaY)); event.preventDefault(); },
                          { passive: false });
  window.addEventListener("keydown", (event) => {
    keyboardSeen = true;
    const name = keyName(event);
    if (name) push(event.repeat ? KIND.KEY_REPEAT : KIND.KEY_DOWN, event, 0, 0, 0, name);
    if (event.key.length === 1 && !event.ctrlKey && !event.metaKey && !event.altKey) push(KIND.TEXT, event, 0, 0, 0, event.key);
    if (name || event.key.length === 1) event.preventDefault();
  });
  window.addEventListener("keyup", (event) => {
    const name = keyName(event);
    if (name) push(KIND.KEY_UP, event, 0, 0, 0, name);
  });
  window.addEventListener("blur", (event) => push(KIND.FOCUS_LOST, event));

  const imports = {
    has_keyboard: () => (keyboardSeen ? 1 : 0),
    next_event: (numbers, textPtr, capacity) => {
      const event = queue.shift();
      if (!event) return 0;
      const out = new Float32Array(memory.exports.memory.buffer, numbers, 5);
      const text = encoder.encode(event.text).subarray(0, capacity);
      new Uint8Array(memory.exports.memory.buffer, textPtr, text.length).set(text);
      out.set([event.x, event.y, event.age, event.extra, text.length]);
      return event.kind;
    },
    want_text_input: () => {},
  };
  return { imports };
}
