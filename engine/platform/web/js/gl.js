// Draws the game's frames with WebGL2: every draw is a run of textured, tinted quads over one
// texture (an atlas the module uploaded, or a text's picture from text.js), blended as the
// desktop blends (straight alpha). The layouts read here are WebVertex and WebDraw of
// engine/platform/web/web_frame.h.
const kVertexBytes = 20;  // x, y, u, v as floats, then r, g, b, a as bytes
const kDrawInts = 4;      // kind, texture, first quad, quad count
const kKindText = 1;
const kQuadVertices = 4;
const kQuadIndices = 6;   // two triangles, corners 0 1 2 and 0 2 3 (convex, corners in order)

const kVertexShader = `#version 300 es
in vec2 position; in vec2 uv; in vec4 colour;
uniform vec2 screen;
out vec2 vUv; out vec4 vColour;
void main() {
  vUv = uv; vColour = colour;
  // Output pixels from the top left to clip space.
  gl_Position = vec4(position.x / screen.x * 2.0 - 1.0, 1.0 - position.y / screen.y * 2.0, 0.0, 1.0);
}`;
const kFragmentShader = `#version 300 es
precision mediump float;
in vec2 vUv; in vec4 vColour;
uniform sampler2D picture;
out vec4 colour;
void main() { colour = texture(picture, vUv) * vColour; }`;

function compile(gl, type, source) {
  const shader = gl.createShader(type);
  gl.shaderSource(shader, source);
  gl.compileShader(shader);
  if (!gl.getShaderParameter(shader, gl.COMPILE_STATUS)) throw new Error(gl.getShaderInfoLog(shader));
  return shader;
}

export function newTexture(gl) {
  const t = gl.createTexture();
  gl.bindTexture(gl.TEXTURE_2D, t);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
  return t;
}

export function createImports(ctx) {
  const gl = ctx.gl;
  const program = gl.createProgram();
  gl.attachShader(program, compile(gl, gl.VERTEX_SHADER, kVertexShader));
  gl.attachShader(program, compile(gl, gl.FRAGMENT_SHADER, kFragmentShader));
  gl.linkProgram(program);
  if (!gl.getProgramParameter(program, gl.LINK_STATUS)) throw new Error(gl.getProgramInfoLog(program));
  gl.useProgram(program);
  const vao = gl.createVertexArray();
  gl.bindVertexArray(vao);
  const buffer = gl.createBuffer();
  gl.bindBuffer(gl.ARRAY_BUFFER, buffer);
  const attribute = (name, size, type, normalised, offset) => {
    const at = gl.getAttribLocation(program, name);
    gl.enableVertexAttribArray(at);
    gl.vertexAttribPointer(at, size, type, normalised, kVertexBytes, offset);
  };
  attribute('position', 2, gl.FLOAT, false, 0);
  attribute('uv', 2, gl.FLOAT, false, 8);
  attribute('colour', 4, gl.UNSIGNED_BYTE, true, 16);
  const screen = gl.getUniformLocation(program, 'screen');
  // The quads' triangles, the same for every frame: grown to the largest frame's quads.
  const indexBuffer = gl.createBuffer();
  gl.bindBuffer(gl.ELEMENT_ARRAY_BUFFER, indexBuffer);
  let indexedQuads = 0;
  const indexQuads = (quads) => {
    if (quads <= indexedQuads) return;
    indexedQuads = Math.max(quads, indexedQuads * 2, 4096);
    const indices = new Uint32Array(indexedQuads * kQuadIndices);
    for (let q = 0, i = 0; q < indexedQuads; q++) {
      const v = q * kQuadVertices;
      indices.set([v, v + 1, v + 2, v, v + 2, v + 3], i);
      i += kQuadIndices;
    }
    gl.bufferData(gl.ELEMENT_ARRAY_BUFFER, indices, gl.STATIC_DRAW);
  };
  gl.uniform1i(gl.getUniformLocation(program, 'picture'), 0);
  gl.enable(gl.BLEND);
  gl.blendFuncSeparate(gl.SRC_ALPHA, gl.ONE_MINUS_SRC_ALPHA, gl.ONE, gl.ONE_MINUS_SRC_ALPHA);
  gl.pixelStorei(gl.UNPACK_ALIGNMENT, 1);

  const atlases = [];
  let capacity = 0;  // bytes the vertex buffer holds
  let screenWidth = 0, screenHeight = 0;  // what the viewport and the shader's screen are set to
  const stats = (window.lanebound.gl = { atlasUploads: 0, draws: 0, vertices: 0 });
  ctx.shared.newTexture = () => newTexture(gl);

  return {
    gl_atlas(id, width, height, pixels) {
      if (!atlases[id]) atlases[id] = newTexture(gl);
      gl.bindTexture(gl.TEXTURE_2D, atlases[id]);
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, width, height, 0, gl.RGBA, gl.UNSIGNED_BYTE,
        ctx.bytes(pixels, width * height * 4));
      stats.atlasUploads++;
    },
    gl_frame(width, height, background, drawsPtr, drawCount, verticesPtr, vertexCount) {
      const t0 = performance.now();
      if (width !== screenWidth || height !== screenHeight) {
        gl.viewport(0, 0, width, height);
        gl.uniform2f(screen, width, height);
        screenWidth = width;
        screenHeight = height;
      }
      gl.clearColor((background & 255) / 255, ((background >>> 8) & 255) / 255, ((background >>> 16) & 255) / 255, 1);
      gl.clear(gl.COLOR_BUFFER_BIT);
      const bytes = vertexCount * kVertexBytes;
      // The buffer grows to the largest frame and is refilled in place after that.
      if (bytes > capacity) {
        capacity = Math.max(bytes, capacity * 2, 1 << 16);
        gl.bufferData(gl.ARRAY_BUFFER, capacity, gl.STREAM_DRAW);
      }
      if (bytes > 0) gl.bufferSubData(gl.ARRAY_BUFFER, 0, ctx.bytes(verticesPtr, bytes));
      indexQuads(vertexCount / kQuadVertices);
      const draws = new Int32Array(ctx.memory().buffer, drawsPtr, drawCount * kDrawInts);
      const texts = ctx.shared.textTextures;
      for (let i = 0; i < drawCount; i++) {
        const kind = draws[i * 4], id = draws[i * 4 + 1];
        const texture = kind === kKindText ? texts?.get(id) : atlases[id];
        if (!texture) continue;
        gl.bindTexture(gl.TEXTURE_2D, texture);
        gl.drawElements(gl.TRIANGLES, draws[i * 4 + 3] * kQuadIndices, gl.UNSIGNED_INT,
          draws[i * 4 + 2] * kQuadIndices * 4);
      }
      stats.draws = drawCount;
      stats.vertices = vertexCount;
      stats.lastMs = performance.now() - t0;  // the WebGL calls' share of the frame
    },
  };
}
