// The WASI calls of the C library, answered in the page: the clocks, random bytes, the log (standard
// output and error go to the console, a line at a time) and a small file system whose files are kept
// in the page's storage (localStorage), so the program's files survive a reload. A write that the
// storage refuses fails with "no space", as a full disk does. What a script writes under /output
// (its dumps) is kept for this visit only, for a test to take, and never fills the storage.
const E = { SUCCESS: 0, BADF: 8, EXIST: 20, INVAL: 28, ISDIR: 31, NOSYS: 52, NOENT: 44, NOSPC: 51, NOTDIR: 54, NOTEMPTY: 55 };
const FILE_PREFIX = "mindlab.file:";
const DIR_PREFIX = "mindlab.dir:";
const FILETYPE = { CHAR: 2, DIR: 3, FILE: 4 };
const OUTPUT = "/output";
const kept = (path) => path !== OUTPUT && !path.startsWith(OUTPUT + "/");

function toBase64(bytes) {
  let text = "";
  for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
  return btoa(text);
}
function fromBase64(text) {
  const raw = atob(text);
  const bytes = new Uint8Array(raw.length);
  for (let i = 0; i < raw.length; i++) bytes[i] = raw.charCodeAt(i);
  return bytes;
}

export function makeWasi(memory) {
  const files = new Map();   // path -> Uint8Array
  const dirs = new Set(["/"]);
  for (let i = 0; i < localStorage.length; i++) {
    const key = localStorage.key(i);
    if (key.startsWith(FILE_PREFIX)) files.set(key.slice(FILE_PREFIX.length), fromBase64(localStorage.getItem(key)));
    if (key.startsWith(DIR_PREFIX)) dirs.add(key.slice(DIR_PREFIX.length));
  }
  const open = new Map();    // fd -> { path, dir, position, append, dirty }
  let nextFd = 4;
  const lines = { 1: "", 2: "" };
  const decoder = new TextDecoder();

  const view = () => new DataView(memory.exports.memory.buffer);
  const bytes = (ptr, len) => new Uint8Array(memory.exports.memory.buffer, ptr, len);
  const text = (ptr, len) => decoder.decode(bytes(ptr, len));
  const parentOf = (path) => path.slice(0, path.lastIndexOf("/")) || "/";
  function resolve(fd, ptr, len) {
    const base = fd === 3 ? "/" : open.get(fd)?.path;
    const parts = [];
    for (const part of ((base === "/" ? "" : base) + "/" + text(ptr, len)).split("/")) {
      if (part === "" || part === ".") continue;
      if (part === "..") parts.pop(); else parts.push(part);
    }
    return "/" + parts.join("/");
  }
  function persist(path) {
    if (!kept(path)) return E.SUCCESS;
    try {
      if (files.has(path)) localStorage.setItem(FILE_PREFIX + path, toBase64(files.get(path)));
      else localStorage.removeItem(FILE_PREFIX + path);
      return E.SUCCESS;
    } catch (error) {
      return E.NOSPC;
    }
  }
  function persistDir(path, present) {
    if (!kept(path)) return E.SUCCESS;
    try {
      if (present) localStorage.setItem(DIR_PREFIX + path, "1"); else localStorage.removeItem(DIR_PREFIX + path);
      return E.SUCCESS;
    } catch (error) {
      return E.NOSPC;
    }
  }
  function flush(entry) {
    if (!entry || entry.dir || !entry.dirty) return E.SUCCESS;
    const result = persist(entry.path);
    if (result === E.SUCCESS) entry.dirty = false;
    return result;
  }
  function writeLog(fd, chunk) {
    lines[fd] += chunk;
    let end;
    while ((end = lines[fd].indexOf("\n")) >= 0) {
      const line = lines[fd].slice(0, end);
      lines[fd] = lines[fd].slice(end + 1);
      (line.includes("[error]") || line.includes("Error") ? console.error : console.log)(line);
    }
  }
  function fileStat(ptr, type, size) {
    const v = view();
    for (let i = 0; i < 64; i += 8) v.setBigUint64(ptr + i, 0n, true);
    v.setUint8(ptr + 16, type);
    v.setBigUint64(ptr + 24, 1n, true);
    v.setBigUint64(ptr + 32, BigInt(size), true);
  }

  const imports = {
    args_sizes_get: (argc, size) => { view().setUint32(argc, 0, true); view().setUint32(size, 0, true); return 0; },
    args_get: () => 0,
    environ_sizes_get: (count, size) => { view().setUint32(count, 0, true); view().setUint32(size, 0, true); return 0; },
    environ_get: () => 0,
    clock_time_get: (id, precision, out) => {
      const ns = id === 0 ? BigInt(Date.now()) * 1000000n : BigInt(Math.round(performance.now() * 1e6));
      view().setBigUint64(out, ns, true);
      return 0;
    },
    random_get: (ptr, len) => {
      for (let i = 0; i < len; i += 65536) crypto.getRandomValues(bytes(ptr + i, Math.min(65536, len - i)));
      return 0;
    },
    proc_exit: (code) => { throw new Error("mindlab stopped with code " + code); },
    fd_prestat_get: (fd, ptr) => {
      if (fd !== 3) return E.BADF;
      view().setUint8(ptr, 0);
      view().setUint32(ptr + 4, 1, true);
      return 0;
    },
    fd_prestat_dir_name: (fd, ptr, len) => { if (fd !== 3) return E.BADF; bytes(ptr, 1)[0] = 47; return 0; },
    fd_fdstat_get: (fd, ptr) => {
      const v = view();
      const type = fd <= 2 ? FILETYPE.CHAR : fd === 3 || open.get(fd)?.dir ? FILETYPE.DIR : open.has(fd) ? FILETYPE.FILE : 0;
      if (!type) return E.BADF;
      v.setUint8(ptr, type);
      v.setUint16(ptr + 2, 0, true);
      v.setBigUint64(ptr + 8, 0xffffffffn, true);
      v.setBigUint64(ptr + 16, 0xffffffffn, true);
      return 0;
    },
    fd_fdstat_set_flags: () => 0,
    fd_write: (fd, iovs, count, written) => {
      const v = view();
      let total = 0;
      const chunks = [];
      for (let i = 0; i < count; i++) {
        const ptr = v.getUint32(iovs + i * 8, true);
        const len = v.getUint32(iovs + i * 8 + 4, true);
        chunks.push(bytes(ptr, len).slice());
        total += len;
      }
      if (fd === 1 || fd === 2) {
        for (const chunk of chunks) writeLog(fd, decoder.decode(chunk));
      } else {
        const entry = open.get(fd);
        if (!entry || entry.dir) return E.BADF;
        let data = files.get(entry.path);
        if (entry.append) entry.position = data.length;
        const end = entry.position + total;
        if (end > data.length) { const grown = new Uint8Array(end); grown.set(data); data = grown; }
        for (const chunk of chunks) { data.set(chunk, entry.position); entry.position += chunk.length; }
        files.set(entry.path, data);
        entry.dirty = true;
      }
      view().setUint32(written, total, true);
      return 0;
    },
    fd_read: (fd, iovs, count, read) => {
      const entry = open.get(fd);
      if (!entry || entry.dir) return fd === 0 ? (view().setUint32(read, 0, true), 0) : E.BADF;
      const data = files.get(entry.path) || new Uint8Array();
      const v = view();
      let total = 0;
      for (let i = 0; i < count; i++) {
        const ptr = v.getUint32(iovs + i * 8, true);
        const len = v.getUint32(iovs + i * 8 + 4, true);
        const part = data.subarray(entry.position, entry.position + len);
        bytes(ptr, part.length).set(part);
        entry.position += part.length;
        total += part.length;
        if (part.length < len) break;
      }
      view().setUint32(read, total, true);
      return 0;
    },
    fd_seek: (fd, offset, whence, out) => {
      const entry = open.get(fd);
      if (!entry || entry.dir) return E.BADF;
      const size = files.get(entry.path).length;
      const base = whence === 0 ? 0 : whence === 1 ? entry.position : size;
      const position = base + Number(offset);
      if (position < 0) return E.INVAL;
      entry.position = position;
      view().setBigUint64(out, BigInt(position), true);
      return 0;
    },
    fd_sync: (fd) => flush(open.get(fd)),
    fd_close: (fd) => {
      const entry = open.get(fd);
      if (!entry) return E.BADF;
      open.delete(fd);
      return flush(entry);
    },
    path_open: (dirFd, lookup, ptr, len, oflags, rightsBase, rightsInherit, fdflags, out) => {
      const path = resolve(dirFd, ptr, len);
      const isDir = dirs.has(path);
      if (oflags & 2 || isDir) {
        if (!isDir) return files.has(path) ? E.NOTDIR : E.NOENT;
        open.set(nextFd, { path, dir: true, position: 0 });
      } else {
        if (!dirs.has(parentOf(path))) return E.NOENT;
        if (files.has(path) && oflags & 4) return E.EXIST;
        if (!files.has(path)) {
          if (!(oflags & 1)) return E.NOENT;
          files.set(path, new Uint8Array());
        }
        const entry = { path, dir: false, position: 0, append: (fdflags & 1) !== 0, dirty: false };
        if (oflags & 8) { files.set(path, new Uint8Array()); entry.dirty = true; }
        if (!(oflags & 8) && !localStorage.getItem(FILE_PREFIX + path)) entry.dirty = true;
        open.set(nextFd, entry);
      }
      view().setUint32(out, nextFd++, true);
      return 0;
    },
    path_filestat_get: (fd, flags, ptr, len, out) => {
      const path = resolve(fd, ptr, len);
      if (dirs.has(path)) fileStat(out, FILETYPE.DIR, 0);
      else if (files.has(path)) fileStat(out, FILETYPE.FILE, files.get(path).length);
      else return E.NOENT;
      return 0;
    },
    fd_filestat_get: (fd, out) => {
      const entry = open.get(fd);
      if (!entry) return E.BADF;
      fileStat(out, entry.dir ? FILETYPE.DIR : FILETYPE.FILE, entry.dir ? 0 : files.get(entry.path).length);
      return 0;
    },
    path_create_directory: (fd, ptr, len) => {
      const path = resolve(fd, ptr, len);
      if (dirs.has(path) || files.has(path)) return E.EXIST;
      if (!dirs.has(parentOf(path))) return E.NOENT;
      const result = persistDir(path, true);
      if (result === E.SUCCESS) dirs.add(path);
      return result;
    },
    path_remove_directory: (fd, ptr, len) => {
      const path = resolve(fd, ptr, len);
      if (!dirs.has(path)) return E.NOENT;
      for (const name of [...files.keys(), ...dirs]) if (name !== path && name.startsWith(path + "/")) return E.NOTEMPTY;
      dirs.delete(path);
      return persistDir(path, false);
    },
    path_unlink_file: (fd, ptr, len) => {
      const path = resolve(fd, ptr, len);
      if (dirs.has(path)) return E.ISDIR;
      if (!files.has(path)) return E.NOENT;
      files.delete(path);
      return persist(path);
    },
    path_rename: (fd, ptr, len, newFd, newPtr, newLen) => {
      const from = resolve(fd, ptr, len);
      const to = resolve(newFd, newPtr, newLen);
      if (!files.has(from)) return dirs.has(from) ? E.NOSYS : E.NOENT;
      if (!dirs.has(parentOf(to))) return E.NOENT;
      const previous = files.get(to);
      files.set(to, files.get(from));
      const written = persist(to);
      if (written !== E.SUCCESS) {
        if (previous) files.set(to, previous); else files.delete(to);
        return written;
      }
      files.delete(from);
      persist(from);
      return 0;
    },
    fd_readdir: (fd, buf, bufLen, cookie, used) => {
      const entry = open.get(fd);
      const path = fd === 3 ? "/" : entry?.path;
      if (!path || !dirs.has(path)) return E.BADF;
      const prefix = path === "/" ? "/" : path + "/";
      const names = [];
      for (const name of files.keys()) if (name.startsWith(prefix) && !name.slice(prefix.length).includes("/")) names.push([name.slice(prefix.length), FILETYPE.FILE]);
      for (const name of dirs) if (name !== path && name.startsWith(prefix) && !name.slice(prefix.length).includes("/")) names.push([name.slice(prefix.length), FILETYPE.DIR]);
      const encoder = new TextEncoder();
      let offset = 0;
      for (let i = Number(cookie); i < names.length && offset < bufLen; i++) {
        const name = encoder.encode(names[i][0]);
        const record = new Uint8Array(24 + name.length);
        const v = new DataView(record.buffer);
        v.setBigUint64(0, BigInt(i + 1), true);
        v.setBigUint64(8, BigInt(i + 1), true);
        v.setUint32(16, name.length, true);
        v.setUint8(20, names[i][1]);
        record.set(name, 24);
        const part = record.subarray(0, Math.min(record.length, bufLen - offset));
        bytes(buf + offset, part.length).set(part);
        offset += part.length;
      }
      view().setUint32(used, offset, true);
      return 0;
    },
  };
  // The files under /output, by their names there, as text.
  const output = () => [...files].filter(([path]) => path.startsWith(OUTPUT + "/"))
                                 .map(([path, data]) => [path.slice(OUTPUT.length + 1), decoder.decode(data)]);
  return { imports, output };
}
