// The page's side of mindlab in the browser: it loads the shipped fonts, starts mindlab.wasm and
// answers its imports: the WASI calls the C library makes (the log goes to the console, files live
// in the page's storage), and the "mindlab" module of the engine's web platform (Canvas 2D drawing,
// text measured with the web fonts, input events, fetch, storage and Web Audio). Nothing is loaded
// from outside the page's own server.
import { makeWasi } from "./wasi.js";
import { makeCanvas } from "./canvas.js";
import { makeInput } from "./input.js";
import { makeServices } from "./services.js";

const status = document.getElementById("status");
const canvas = document.getElementById("screen");

function pageSettings() {
  const tag = document.getElementById("mindlab-config");
  const settings = tag ? JSON.parse(tag.textContent) : {};
  settings.origin = location.origin;
  const query = new URLSearchParams(location.search);
  if (query.has("seed")) settings.seed = Number(query.get("seed"));
  if (query.has("fixedDt")) settings.fixedDt = Number(query.get("fixedDt"));
  return settings;
}

async function start() {
  await Promise.all([document.fonts.load('20px "MindlabSans"'), document.fonts.load('bold 20px "MindlabSans"')]);
  const memory = { buffer: null, exports: null };
  const wasi = makeWasi(memory);
  const drawing = makeCanvas(canvas, memory);
  const input = makeInput(canvas, memory);
  const services = makeServices(memory);
  const imports = {
    wasi_snapshot_preview1: wasi.imports,
    mindlab: { ...drawing.imports, ...input.imports, ...services.imports },
    env: { __cxa_thread_atexit: () => 0 },
  };
  const response = fetch("mindlab.wasm");
  const { instance } = await WebAssembly.instantiateStreaming(response, imports);
  memory.exports = instance.exports;
  instance.exports._initialize();
  const settings = new TextEncoder().encode(JSON.stringify(pageSettings()));
  const at = instance.exports.mindlab_alloc(settings.length);
  new Uint8Array(instance.exports.memory.buffer, at, settings.length).set(settings);
  const started = instance.exports.mindlab_start(at, settings.length);
  instance.exports.mindlab_free(at);
  if (!started) throw new Error("mindlab could not start; the console says why");
  status.hidden = true;
  canvas.focus();
  window.mindlab = { frames: 0 };
  const frame = () => {
    drawing.followWindow();
    instance.exports.mindlab_frame();
    input.afterFrame();
    window.mindlab.frames++;
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
}

start().catch((error) => {
  console.error(error);
  status.textContent = "mindlab could not start in this browser: " + error.message;
  status.hidden = false;
});
