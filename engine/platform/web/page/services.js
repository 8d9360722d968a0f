// fetch for the engine's web requests (polled each frame), the page's storage for the preference
// store and the device's id, Web Audio for sound, and the rest of what the page offers: whether it
// is online and opening links.
const FAILED = { CONNECT: 1, TIMEOUT: 2, MALFORMED: 3 };

export function makeServices(memory) {
  const decoder = new TextDecoder();
  const encoder = new TextEncoder();
  const requests = new Map();
  const voices = new Map();
  let audio = null;
  const mem = () => memory.exports.memory.buffer;
  const text = (ptr, len) => decoder.decode(new Uint8Array(mem(), ptr, len));
  const put = (ptr, bytes) => new Uint8Array(mem(), ptr, bytes.length).set(bytes);

  function startAudio() {
    if (!audio) audio = new AudioContext();
    if (audio.state === "suspended") audio.resume();
  }
  window.addEventListener("pointerdown", startAudio);
  window.addEventListener("keydown", startAudio);

  const imports = {
    fetch_start: (id, post, urlPtr, urlLen, headersPtr, headersLen, bodyPtr, bodyLen, timeoutMs) => {
      const url = text(urlPtr, urlLen);
      const headers = new Headers();
      for (const line of text(headersPtr, headersLen).split("\n")) {
        const colon = line.indexOf(":");
        if (colon > 0) headers.append(line.slice(0, colon).trim(), line.slice(colon + 1).trim());
      }
      const body = post ? new Uint8Array(mem(), bodyPtr, bodyLen).slice() : undefined;
      const controller = new AbortController();
      const entry = { state: 0, status: 0, body: null, controller, timedOut: false };
      requests.set(id, entry);
      const timer = timeoutMs > 0 ? setTimeout(() => { entry.timedOut = true; controller.abort(); }, timeoutMs) : 0;
      let request;
      try {
        request = fetch(url, { method: post ? "POST" : "GET", headers, body, signal: controller.signal, cache: "no-store" });
      } catch (error) {
        entry.state = 2;
        entry.status = FAILED.MALFORMED;
        return;
      }
      request
        .then(async (response) => {
          entry.body = new Uint8Array(await response.arrayBuffer());
          entry.status = response.status;
          entry.state = 1;
        })
        .catch(() => { entry.state = 2; entry.status = entry.timedOut ? FAILED.TIMEOUT : FAILED.CONNECT; })
        .finally(() => clearTimeout(timer));
    },
    fetch_state: (id, statusPtr, lengthPtr) => {
      const entry = requests.get(id);
      if (!entry) return 2;
      const view = new DataView(mem());
      view.setInt32(statusPtr, entry.status, true);
      view.setInt32(lengthPtr, entry.body ? entry.body.length : 0, true);
      return entry.state;
    },
    fetch_take: (id, ptr) => {
      const entry = requests.get(id);
      if (entry && entry.body) put(ptr, entry.body);
      requests.delete(id);
    },
    fetch_cancel: (id) => {
      const entry = requests.get(id);
      if (entry && entry.state === 0) entry.controller.abort();
      requests.delete(id);
    },
    storage_get: (keyPtr, keyLen, valuePtr, capacity) => {
      let value;
      try { value = localStorage.getItem(text(keyPtr, keyLen)); } catch (error) { return -1; }
      if (value === null) return -1;
      const bytes = encoder.encode(value);
      if (bytes.length <= capacity) put(valuePtr, bytes);
      return bytes.length;
    },
    storage_set: (keyPtr, keyLen, valuePtr, valueLen) => {
      try { localStorage.setItem(text(keyPtr, keyLen), text(valuePtr, valueLen)); return 1; } catch (error) { return 0; }
    },
    storage_remove: (keyPtr, keyLen) => {
      try { localStorage.removeItem(text(keyPtr, keyLen)); return 1; } catch (error) { return 0; }
    },
    storage_clear_prefix: (prefixPtr, prefixLen) => {
      const prefix = text(prefixPtr, prefixLen);
      try {
        const keys = [];
        for (let i = 0; i < localStorage.length; i++) if (localStorage.key(i).startsWith(prefix)) keys.push(localStorage.key(i));
        for (const key of keys) localStorage.removeItem(key);
        return 1;
      } catch (error) {
        return 0;
      }
    },
    audio_play: (voice, samplesPtr, count, rate, volume, loop) => {
      if (!audio) return;  // no sound before the first tap or key, as browsers require
      const samples = new Int16Array(mem(), samplesPtr, count);
      const buffer = audio.createBuffer(1, count, rate);
      const channel = buffer.getChannelData(0);
      for (let i = 0; i < count; i++) channel[i] = samples[i] / 32768;
      const source = audio.createBufferSource();
      source.buffer = buffer;
      source.loop = loop !== 0;
      const gain = audio.createGain();
      gain.gain.value = volume;
      source.connect(gain).connect(audio.destination);
      source.onended = () => voices.delete(voice);
      voices.set(voice, { source, gain });
      source.start();
    },
    audio_stop: (voice) => {
      const playing = voices.get(voice);
      if (playing) playing.source.stop();
      voices.delete(voice);
    },
    audio_volume: (voice, volume) => {
      const playing = voices.get(voice);
      if (playing) playing.gain.gain.value = volume;
    },
    audio_playing: (voice) => (voices.has(voice) ? 1 : 0),
    utc_offset_seconds: (unixSeconds) => -new Date(unixSeconds * 1000).getTimezoneOffset() * 60,
    online: () => (navigator.onLine ? 1 : 0),
    open_link: (ptr, len) => {
      const opened = window.open(text(ptr, len), "_blank");
      if (opened) opened.opener = null;
      return opened ? 1 : 0;
    },
  };
  return { imports };
}
