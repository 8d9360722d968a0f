// The on-screen keyboard of a touch device. The engine draws its text fields on the canvas, which
// no keyboard types into, so a tap on a text field focuses the page's hidden text input instead,
// laid over the field: the browser raises its keyboard for it, and what is typed there (letters,
// corrections, deletions) goes to the engine as typed text and Backspace keys. The engine says when
// a text field takes and loses the focus; when none has it, the input lets go and the keyboard
// goes down.

// What changed from one value to the next: how many characters went before the edit's end, and
// the text put in their place (an edit in the middle keeps the same start and the same end).
export function editBetween(before, after) {
  const a = Array.from(before);
  const b = Array.from(after);
  let start = 0;
  while (start < a.length && start < b.length && a[start] === b[start]) start++;
  let end = 0;
  while (end < a.length - start && end < b.length - start && a[a.length - 1 - end] === b[b.length - 1 - end]) end++;
  return { removed: a.length - start - end, added: b.slice(start, b.length - end).join("") };
}

export function makeTyping(canvas, input, send) {
  let wanted = false;       // a text field of the engine has the focus
  let raisedByTap = false;  // focused while the page handled a tap, before the engine saw it
  let shown = "";           // the input's value as the engine knows it

  const raise = () => {
    if (document.activeElement !== input) input.focus({ preventScroll: true });
  };
  const lower = () => {
    if (document.activeElement === input) {
      input.blur();
      canvas.focus({ preventScroll: true });
    }
  };

  input.addEventListener("input", () => {
    const { removed, added } = editBetween(shown, input.value);
    shown = input.value;
    send(removed, added);
  });

  return {
    // Whether typing goes through the input now (a key typed there must not also be sent as a key).
    focused: () => document.activeElement === input,
    // A tap lifted at the canvas point (CSS pixels): on a text field, the keyboard comes up now,
    // while the browser still counts the tap as the student's own gesture.
    tapped(onTextField) {
      if (onTextField) {
        raisedByTap = true;
        raise();
      }
    },
    // The engine's word, from within its frame: a field (area in canvas pixels, its text, whether
    // all of it is selected) or none. byTouch: the last press was a touch, so the keyboard is wanted.
    entryChanged(field, byTouch) {
      wanted = Boolean(field);
      if (!field) {
        lower();
        return;
      }
      const ratio = canvas.width / Math.max(1, canvas.clientWidth);
      Object.assign(input.style, { left: `${field.x / ratio}px`, top: `${field.y / ratio}px`,
                                   width: `${field.width / ratio}px`, height: `${field.height / ratio}px` });
      input.value = shown = field.text;
      if (byTouch || raisedByTap) raise();
      if (field.allSelected) input.setSelectionRange(0, input.value.length);
      else input.setSelectionRange(input.value.length, input.value.length);
    },
    // After a frame that took every queued event: a keyboard raised for a tap that did not give a
    // text field the focus after all goes down again.
    afterFrame() {
      if (!raisedByTap) return;
      raisedByTap = false;
      if (!wanted) lower();
    },
  };
}
