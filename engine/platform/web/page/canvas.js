// Canvas 2D drawing for the engine's CanvasRenderer, and text measured with the shipped fonts. The
// canvas keeps the window's size in device pixels, so text is sharp on high-density screens. A
// picture the program keeps (a script's screenshot) is held as a PNG data URL under its name.
const FAR = 100000;  // shadows are cast by shapes drawn this far off the canvas
const MOST_TINTS = 256;  // tinted copies of sprites kept before the cache starts again

export function makeCanvas(canvas, memory) {
  const ctx = canvas.getContext("2d", { alpha: false });
  const decoder = new TextDecoder();
  const sprites = new Map();
  const tints = new Map();   // "id:r,g,b" -> the sprite multiplied by that colour
  const pictures = new Map();
  const metrics = new Map();
  let clipped = false;

  const text = (ptr, len) => decoder.decode(new Uint8Array(memory.exports.memory.buffer, ptr, len));
  const matrix = (ptr) => new Float32Array(memory.exports.memory.buffer, ptr, 6);
  const colour = (r, g, b, a) =>
    `rgba(${Math.round(r * 255)},${Math.round(g * 255)},${Math.round(b * 255)},${Math.max(0, Math.min(1, a))})`;
  const font = (bold, italic, size) => `${italic ? "italic " : ""}${bold ? "bold " : ""}${size}px MindlabSans`;
  function roundedRect(x, y, w, h, radius) {
    ctx.beginPath();
    const r = Math.max(0, Math.min(radius, w / 2, h / 2));
    if (r > 0) ctx.roundRect(x, y, w, h, r); else ctx.rect(x, y, w, h);
  }
  function fontMetrics(bold, italic, size) {
    const key = `${bold}${italic}${size}`;
    if (!metrics.has(key)) {
      ctx.font = font(bold, italic, size);
      const m = ctx.measureText("Hg");
      metrics.set(key, { ascent: m.fontBoundingBoxAscent, descent: m.fontBoundingBoxDescent });
    }
    return metrics.get(key);
  }
  // The device-space rectangle of a local one under an upright matrix (y flipped by m[3] < 0).
  function deviceRect(m, x, y, w, h) {
    const x0 = m[4] + m[0] * x + m[2] * y, y0 = m[5] + m[1] * x + m[3] * y;
    const x1 = m[4] + m[0] * (x + w) + m[2] * (y + h), y1 = m[5] + m[1] * (x + w) + m[3] * (y + h);
    return { x: Math.min(x0, x1), y: Math.min(y0, y1), w: Math.abs(x1 - x0), h: Math.abs(y1 - y0), scale: Math.hypot(m[0], m[1]) };
  }
  // A canvas holding the program's ARGB pixels (top row first).
  function canvasOf(ptr, w, h) {
    const argb = new Uint32Array(memory.exports.memory.buffer, ptr, w * h);
    const picture = new ImageData(w, h);
    for (let i = 0; i < argb.length; i++) {
      const p = argb[i];
      picture.data[4 * i] = (p >>> 16) & 255;
      picture.data[4 * i + 1] = (p >>> 8) & 255;
      picture.data[4 * i + 2] = p & 255;
      picture.data[4 * i + 3] = p >>> 24;
    }
    const holder = document.createElement("canvas");
    holder.width = w;
    holder.height = h;
    holder.getContext("2d").putImageData(picture, 0, 0);
    return holder;
  }
  // A sprite multiplied by its tint, as the desktop renderer draws it; white leaves it as it is.
  function tinted(id, picture, r, g, b) {
    const rgb = [r, g, b].map((v) => Math.round(Math.max(0, Math.min(1, v)) * 255));
    if (rgb.every((v) => v === 255)) return picture;
    const key = `${id}:${rgb.join(",")}`;
    let copy = tints.get(key);
    if (!copy) {
      if (tints.size >= MOST_TINTS) tints.clear();
      copy = document.createElement("canvas");
      copy.width = picture.width;
      copy.height = picture.height;
      const c = copy.getContext("2d");
      c.drawImage(picture, 0, 0);
      c.globalCompositeOperation = "multiply";
      c.fillStyle = `rgb(${rgb.join(",")})`;
      c.fillRect(0, 0, copy.width, copy.height);
      c.globalCompositeOperation = "destination-in";
      c.drawImage(picture, 0, 0);
      tints.set(key, copy);
    }
    return copy;
  }
  function resetEffects() {
    ctx.shadowColor = "transparent";
    ctx.shadowBlur = 0;
    ctx.shadowOffsetX = 0;
    ctx.shadowOffsetY = 0;
    ctx.filter = "none";
    ctx.globalAlpha = 1;
  }

  const imports = {
    canvas_read: (ptr) => {
      const pixels = ctx.getImageData(0, 0, canvas.width, canvas.height).data;
      const argb = new Uint32Array(memory.exports.memory.buffer, ptr, canvas.width * canvas.height);
      for (let i = 0; i < argb.length; i++)
        argb[i] = ((pixels[4 * i + 3] << 24) | (pixels[4 * i] << 16) | (pixels[4 * i + 1] << 8) | pixels[4 * i + 2]) >>> 0;
    },
    picture_keep: (namePtr, nameLen, ptr, w, h) => {
      pictures.set(text(namePtr, nameLen), canvasOf(ptr, w, h).toDataURL("image/png"));
    },
    canvas_width: () => canvas.width,
    canvas_height: () => canvas.height,
    draw_clear: (r, g, b) => {
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.fillStyle = colour(r, g, b, 1);
      ctx.fillRect(0, 0, canvas.width, canvas.height);
    },
    draw_clip: (on, x, y, w, h) => {
      if (clipped) ctx.restore();
      clipped = false;
      if (!on) return;
      ctx.save();
      clipped = true;
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.beginPath();
      // Every pixel the rectangle touches, each edge rounded outwards on its own.
      const left = Math.floor(x), top = Math.floor(y);
      ctx.rect(left, top, Math.ceil(x + w) - left, Math.ceil(y + h) - top);
      ctx.clip();
    },
    draw_path: (ptr, points, r, g, b, a) => {
      const xy = new Float32Array(memory.exports.memory.buffer, ptr, points * 2);
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.beginPath();
      ctx.moveTo(xy[0], xy[1]);
      for (let i = 1; i < points; i++) ctx.lineTo(xy[2 * i], xy[2 * i + 1]);
      ctx.closePath();
      ctx.fillStyle = colour(r, g, b, a);
      ctx.fill();
    },
    draw_rounded_rect: (m, x, y, w, h, radius, r, g, b, a) => {
      ctx.setTransform(...matrix(m));
      roundedRect(x, y, w, h, radius);
      ctx.fillStyle = colour(r, g, b, a);
      ctx.fill();
    },
    draw_ellipse: (m, cx, cy, rx, ry, r, g, b, a) => {
      ctx.setTransform(...matrix(m));
      ctx.beginPath();
      ctx.ellipse(cx, cy, rx, ry, 0, 0, 2 * Math.PI);
      ctx.fillStyle = colour(r, g, b, a);
      ctx.fill();
    },
    sprite_upload: (id, w, h, ptr) => {
      const holder = canvasOf(ptr, w, h);
      sprites.set(id, holder);
      for (const key of [...tints.keys()]) if (key.startsWith(`${id}:`)) tints.delete(key);
    },
    draw_sprite: (id, m, x, y, w, h, r, g, b, a) => {
      const picture = sprites.get(id);
      if (!picture) return;
      ctx.setTransform(...matrix(m));
      ctx.translate(x, y + h);
      ctx.scale(1, -1);
      ctx.globalAlpha = a;
      ctx.drawImage(tinted(id, picture, r, g, b), 0, 0, w, h);
      ctx.globalAlpha = 1;
    },
    draw_text: (m, ptr, len, bold, italic, size, r, g, b, a, outline) => {
      const run = text(ptr, len);
      ctx.setTransform(...matrix(m));
      ctx.font = font(bold, italic, size);
      ctx.textBaseline = "alphabetic";
      const ascent = Math.ceil(fontMetrics(bold, italic, size).ascent);
      if (outline > 0) {
        ctx.lineJoin = "round";
        ctx.lineWidth = 2 * outline;
        ctx.strokeStyle = colour(r, g, b, a);
        ctx.strokeText(run, 0, ascent);
      } else {
        ctx.fillStyle = colour(r, g, b, a);
        ctx.fillText(run, 0, ascent);
      }
    },
    draw_shadow: (m, x, y, w, h, radius, size, ox, oy, r, g, b, a, inset, soft) => {
      const d = deviceRect(matrix(m), x, y, w, h);
      const rr = radius * d.scale;
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      if (!soft) {
        if (inset) return;
        roundedRect(d.x + ox * d.scale, d.y - oy * d.scale, d.w, d.h, rr);
        ctx.fillStyle = colour(r, g, b, a * 0.6);
        ctx.fill();
        return;
      }
      ctx.save();
      ctx.shadowColor = colour(r, g, b, a);
      ctx.shadowBlur = size * d.scale;
      ctx.shadowOffsetX = FAR + ox * d.scale;
      ctx.shadowOffsetY = -oy * d.scale;
      ctx.fillStyle = "#000";
      if (inset) {
        roundedRect(d.x, d.y, d.w, d.h, rr);
        ctx.clip();
        ctx.beginPath();
        ctx.rect(d.x - FAR - 4 * size * d.scale, d.y - 4 * size * d.scale, d.w + 8 * size * d.scale, d.h + 8 * size * d.scale);
        ctx.roundRect(d.x - FAR, d.y, d.w, d.h, Math.max(0, Math.min(rr, d.w / 2, d.h / 2)));
        ctx.fill("evenodd");
      } else {
        roundedRect(d.x - FAR, d.y, d.w, d.h, rr);
        ctx.fill();
      }
      ctx.restore();
    },
    draw_backdrop: (m, x, y, w, h, radius, r, g, b, a) => {
      const d = deviceRect(matrix(m), x, y, w, h);
      ctx.save();
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      roundedRect(d.x, d.y, d.w, d.h, radius * d.scale);
      ctx.clip();
      ctx.filter = `blur(${Math.round(6 * d.scale)}px)`;
      ctx.drawImage(canvas, 0, 0);
      ctx.filter = "none";
      ctx.fillStyle = colour(r, g, b, a);
      ctx.fillRect(d.x, d.y, d.w, d.h);
      ctx.restore();
      resetEffects();
    },
    measure_text: (ptr, len, bold, italic, size) => {
      ctx.font = font(bold, italic, size);
      return ctx.measureText(text(ptr, len)).width;
    },
    font_ascent: (bold, italic, size) => fontMetrics(bold, italic, size).ascent,
    font_descent: (bold, italic, size) => fontMetrics(bold, italic, size).descent,
  };

  // The canvas takes the window's size in device pixels; a new size clears it, and the engine sees
  // the change and draws the whole picture again.
  function followWindow() {
    const ratio = window.devicePixelRatio || 1;
    const width = Math.max(1, Math.round(canvas.clientWidth * ratio));
    const height = Math.max(1, Math.round(canvas.clientHeight * ratio));
    if (canvas.width === width && canvas.height === height) return false;
    canvas.width = width;
    canvas.height = height;
    clipped = false;
    return true;
  }
  followWindow();
  return { imports, followWindow, pictures };
}
