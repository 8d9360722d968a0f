// The page's side of mindlab in the browser: it loads the shipped fonts, starts mindlab.wasm and
// answers its imports: the WASI calls the C library makes (the log goes to the console, files live
// in the page's storage), and the "mindlab" module of the engine's web platform (Canvas 2D drawing,
// text measured with the web fonts, input events, fetch, storage and Web Audio). Nothing is loaded
// from outside the page's own server. With ?script=NAME the app runs the script of that name from
// the server's scripts/ beside the page (a plain file name, nothing else), as the desktop's
// --script does; window.mindlab.script says how it ended, window.mindlab.pictures holds its
// screenshots and window.mindlab.output() the files it wrote (dumps).
import { makeWasi } from "./wasi.js";
import { makeCanvas } from "./canvas.js";
import { makeInput } from "./input.js";
import { makeServices } from "./services.js";

const status = document.getElementById("status");
const canvas = document.getElementById("screen");

const SCRIPT_NAME = /^[A-Za-z0-9][A-Za-z0-9._-]{0,99}$/;

// Only a script of this page's own server, by a plain name: no address, folder or "..".
async function readScript(name) {
  if (!SCRIPT_NAME.test(name)) throw new Error(`"${name}" is not a script's name (letters, digits, . - _)`);
  const answer = await fetch(`scripts/${name}`, { cache: "no-store" });
  if (!answer.ok) throw new Error(`the script ${name} could not be read (${answer.status})`);
  return answer.text();
}

async function pageSettings() {
  const tag = document.getElementById("mindlab-config");
  const settings = tag ? JSON.parse(tag.textContent) : {};
  settings.origin = location.origin;
  const query = new URLSearchParams(location.search);
  if (query.has("seed")) settings.seed = Number(query.get("seed"));
  if (query.has("fixedDt")) settings.fixedDt = Number(query.get("fixedDt"));
  if (query.has("script")) {
    settings.scriptName = query.get("script");
    settings.script = await readScript(settings.scriptName);
  }
  return settings;
}

async function start() {
  await Promise.all([document.fonts.load('20px "MindlabSans"'), document.fonts.load('bold 20px "MindlabSans"')]);
  const settingsText = JSON.stringify(await pageSettings());
  window.mindlab = { frames: 0, script: null, pictures: null, output: null };
  const memory = { buffer: null, exports: null };
  const wasi = makeWasi(memory);
  const drawing = makeCanvas(canvas, memory);
  const input = makeInput(canvas, memory);
  const services = makeServices(memory);
  const imports = {
    wasi_snapshot_preview1: wasi.imports,
    mindlab: {
      ...drawing.imports, ...input.imports, ...services.imports,
      script_done: (passed, ptr, len) => {
        const message = new TextDecoder().decode(new Uint8Array(memory.exports.memory.buffer, ptr, len));
        window.mindlab.script = { passed: passed === 1, message };
      },
    },
    env: { __cxa_thread_atexit: () => 0 },
  };
  const response = fetch("mindlab.wasm");
  const { instance } = await WebAssembly.instantiateStreaming(response, imports);
  window.mindlab.pictures = drawing.pictures;
  window.mindlab.output = wasi.output;
  memory.exports = instance.exports;
  instance.exports._initialize();
  const settings = new TextEncoder().encode(settingsText);
  const at = instance.exports.mindlab_alloc(settings.length);
  new Uint8Array(instance.exports.memory.buffer, at, settings.length).set(settings);
  const started = instance.exports.mindlab_start(at, settings.length);
  instance.exports.mindlab_free(at);
  if (!started) throw new Error("mindlab could not start; the console says why");
  status.hidden = true;
  canvas.focus();
  // Animation frames only while the program wants them: at once, after the wait it names, or when
  // input or a new window size comes; an idle screen asks for none.
  let asked = false;
  let timer = 0;
  const ask = () => {
    if (asked) return;
    asked = true;
    clearTimeout(timer);
    requestAnimationFrame(frame);
  };
  const frame = () => {
    asked = false;
    // A canvas given a new size is blank until the program draws it again.
    if (drawing.followWindow()) input.wake();
    const wait = instance.exports.mindlab_frame();
    input.afterFrame();
    window.mindlab.frames++;
    if (wait >= 0 && wait < 0.02) ask();
    else if (wait >= 0) timer = setTimeout(ask, (wait - 0.01) * 1000);
  };
  input.onQueued(ask);
  window.addEventListener("resize", ask);
  ask();
}

start().catch((error) => {
  console.error(error);
  status.textContent = "mindlab could not start in this browser: " + error.message;
  status.hidden = false;
});
