// Texts drawn by the browser: canvas fillText in DejaVu Sans (regular and bold, loaded by
// main.js from the files beside the page), white on transparent, one texture per text that the
// module keeps while it is used (engine/platform/web/web_text_cache.cpp) and tints when drawn.
// Lines break at "\n" and, with a wrap width, between words (a word longer than the width is cut
// between characters); a picture is as wide as its longest line and as tall as its lines, and its
// lines sit left, centred or right in it, as the desktop's text renderer makes them.

// DejaVu Sans' vertical metrics in em (font units of 2048): ascender 1901, descender -483, and
// the line height is their sum.
const kAscent = 1901 / 2048, kLineHeight = (1901 + 483) / 2048;
const kFamily = '"Lanebound Sans", "DejaVu Sans", sans-serif';

export function wrapLines(text, width, measure) {
  const lines = [];
  for (const paragraph of text.split('\n')) {
    if (width <= 0) {
      lines.push(paragraph);
      continue;
    }
    // A paragraph that fits whole is one line: no part of it is wider than all of it, so the
    // breaking below would keep every word on the line. Most labels are one such line.
    const whole = paragraph.trimEnd();
    if (measure(whole) <= width) {
      lines.push(whole);
      continue;
    }
    let line = '';
    for (const word of paragraph.split(/(?<= )/)) {  // words keep their trailing space
      const candidate = line + word;
      if (line === '' || measure(candidate.trimEnd()) <= width) {
        line = candidate;
      } else {
        lines.push(line.trimEnd());
        line = word;
      }
      // A word wider than the whole width is cut between characters.
      while (measure(line.trimEnd()) > width && [...line.trimEnd()].length > 1) {
        const chars = [...line];
        let fit = 1;
        while (fit < chars.length && measure(chars.slice(0, fit + 1).join('')) <= width) fit++;
        lines.push(chars.slice(0, fit).join(''));
        line = chars.slice(fit).join('');
      }
    }
    lines.push(line.trimEnd());
  }
  return lines;
}

// Changing texts (a typed-out line, a counter) are made anew many times a second. The canvas only
// grows, so most pictures are painted into the corner of one already the right size instead of
// a freshly sized one, and the textures of dropped pictures are handed to the next ones.
const kSpareTextures = 16;
// Widths measured stay known across pictures: a line typed out letter by letter is wrapped again
// at every letter, and all but its last words were measured for the pictures before. Measuring
// is the slow part of a picture (the browser works out every metric of the string).
const kKnownWidths = 4096;

export function createImports(ctx) {
  const canvas = document.createElement('canvas');
  const paint = canvas.getContext('2d', { willReadFrequently: false });
  const textures = (ctx.shared.textTextures = new Map());
  const spare = [];
  const gl = ctx.gl;
  let nextId = 1;
  const stats = (window.lanebound.text = { made: 0, held: 0, ms: 0 });  // ms: making pictures, in all
  let font = '';  // the canvas' font now: setting it parses the string again
  const setFont = (f) => {
    if (f !== font) paint.font = font = f;
  };
  // What every picture paints with; a resized canvas forgets it.
  const setPaint = () => {
    paint.font = font;
    paint.fillStyle = '#fff';
    paint.textBaseline = 'alphabetic';
  };
  setPaint();
  const widths = new Map();  // font, "\n", string -> width
  const measure = (s) => {
    const key = `${font}\n${s}`;
    let width = widths.get(key);
    if (width === undefined) {
      if (widths.size >= kKnownWidths) widths.clear();
      widths.set(key, (width = paint.measureText(s).width));
    }
    return width;
  };

  return {
    text_render(ptr, length, pixels, bold, wrapWidth, align, sizeOut) {
      const t0 = performance.now();
      const text = ctx.readUtf8(ptr, length);
      if (text === '') return 0;
      setFont(`${bold ? '700' : '400'} ${pixels}px ${kFamily}`);
      const lines = wrapLines(text, wrapWidth, measure);
      const lineWidths = lines.map(measure);
      const lineHeight = Math.ceil(kLineHeight * pixels);
      const w = Math.max(1, Math.ceil(Math.max(...lineWidths)));
      const h = Math.max(1, lineHeight * lines.length);
      if (canvas.width < w || canvas.height < h) {
        canvas.width = Math.max(canvas.width, w);
        canvas.height = Math.max(canvas.height, h);
        setPaint();
      } else {
        paint.clearRect(0, 0, w, h);
      }
      const ascent = Math.ceil(kAscent * pixels);
      lines.forEach((line, i) => {
        const x = align === 1 ? (w - lineWidths[i]) / 2 : align === 2 ? w - lineWidths[i] : 0;
        paint.fillText(line, Math.round(x), ascent + i * lineHeight);
      });
      const texture = spare.pop() ?? ctx.shared.newTexture();
      gl.bindTexture(gl.TEXTURE_2D, texture);
      gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
      // The picture is the top-left w x h of the canvas.
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, w, h, 0, gl.RGBA, gl.UNSIGNED_BYTE, canvas);
      const id = nextId++;
      textures.set(id, texture);
      const size = new Int32Array(ctx.memory().buffer, sizeOut, 2);
      size[0] = w;
      size[1] = h;
      stats.made++;
      stats.held = textures.size;
      stats.ms += performance.now() - t0;
      return id;
    },
    text_free(id) {
      const texture = textures.get(id);
      if (texture && spare.length < kSpareTextures) spare.push(texture);
      else if (texture) gl.deleteTexture(texture);
      textures.delete(id);
      stats.held = textures.size;
    },
  };
}
