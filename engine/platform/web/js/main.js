// Starts the game in the page: loads the fonts and the wasm module, gathers the functions the
// module imports from each platform module of this folder, and hands over to page.js's frame
// loop. No framework, no build step: plain ES modules served beside the page.
//
// The contract with every platform module: it exports createImports(ctx), returning the wasm
// import functions (module "env") named with its prefix (gl_, text_, input_, page_, audio_,
// storage_); it may export `async prepare(ctx)`, awaited once the module is instantiated and
// before the game starts (every module's together), and start(ctx), called after every prepare
// and right before the game starts. `ctx` gives:
//   memory()             the wasm memory (after instantiation)
//   exports()            the module's exports (after instantiation)
//   bytes(ptr, len)      a Uint8Array view of the memory (valid until the memory grows)
//   readUtf8(ptr, len)   a string from UTF-8 bytes in the memory
//   writeUtf8(s, ptr, capacity)  writes UTF-8, returns the bytes it needed (may exceed capacity:
//                        then nothing is written)
//   log(line)            one line on the console, kept in window.lanebound.log too
//   canvas, gl           the game's canvas and its WebGL2 context
//   shared               an object the modules share (text pictures for gl.js, for one)
import { createImports as createWasi } from './wasi.js';

const kPlatformModules = ['gl.js', 'text.js', 'input.js', 'page.js', 'audio.js', 'storage.js'];

// What the page shows of the game's state, for people and for the browser tests.
const state = (window.lanebound = window.lanebound || { log: [] });

function log(line) {
  state.log.push(line);
  if (state.log.length > 500) state.log.splice(0, state.log.length - 500);
  console.log(line);
}

function makeContext(canvas) {
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();
  let instance = null;
  const gl = canvas.getContext('webgl2', {
    alpha: false, antialias: false, depth: false, stencil: false, premultipliedAlpha: false,
    preserveDrawingBuffer: false, powerPreference: 'high-performance',
  });
  const ctx = {
    canvas, gl, shared: {}, log,
    memory: () => instance.exports.memory,
    exports: () => instance.exports,
    bytes: (ptr, len) => new Uint8Array(instance.exports.memory.buffer, ptr, len),
    readUtf8: (ptr, len) => decoder.decode(new Uint8Array(instance.exports.memory.buffer, ptr, len)),
    writeUtf8(text, ptr, capacity) {
      const bytes = encoder.encode(text);
      if (bytes.length <= capacity) new Uint8Array(instance.exports.memory.buffer, ptr, bytes.length).set(bytes);
      return bytes.length;
    },
    setInstance(i) { instance = i; },
  };
  return ctx;
}

// Imports the module asks for that no platform module gives do nothing and answer 0, each said
// once on the console: a page older or newer than the module still starts.
function fillMissing(module, env) {
  for (const { module: from, name, kind } of WebAssembly.Module.imports(module)) {
    if (from !== 'env' || kind !== 'function' || name in env) continue;
    let said = false;
    env[name] = () => {
      if (!said) log(`lanebound: the page has no ${name}; it does nothing here`);
      said = true;
      return 0;
    };
  }
}

async function loadFonts(base) {
  const faces = [
    new FontFace('Lanebound Sans', `url(${new URL('DejaVuSans.ttf', base)})`, { weight: '400' }),
    new FontFace('Lanebound Sans', `url(${new URL('DejaVuSans-Bold.ttf', base)})`, { weight: '700' }),
  ];
  const loaded = await Promise.allSettled(faces.map((f) => f.load()));
  for (const r of loaded) {
    if (r.status === 'fulfilled') document.fonts.add(r.value);
    else log(`lanebound: a font could not be loaded, texts fall back to the browser's: ${r.reason}`);
  }
}

// Starts the game on `canvas`. `args` are the command-line options the module is given.
export async function start({ canvas, wasmUrl, fontsUrl, args = [] }) {
  const t0 = performance.now();
  state.phase = 'loading';
  const ctx = makeContext(canvas);
  if (!ctx.gl) throw new Error('this browser gives no WebGL2');
  const base = new URL('./', import.meta.url);
  const modules = await Promise.all(kPlatformModules.map((m) => import(new URL(m, base))));
  const [compiled] = await Promise.all([
    WebAssembly.compileStreaming(fetch(wasmUrl)).catch(async (e) => {
      // A server that does not say application/wasm: compile from the bytes instead.
      log(`lanebound: streaming compile failed (${e.message}), compiling from bytes`);
      return WebAssembly.compile(await (await fetch(wasmUrl)).arrayBuffer());
    }),
    loadFonts(fontsUrl),
  ]);
  const env = {};
  for (const m of modules) Object.assign(env, m.createImports(ctx));
  fillMissing(compiled, env);
  const instance = await WebAssembly.instantiate(compiled, {
    env, wasi_snapshot_preview1: createWasi(ctx, ['lanebound', ...args]),
  });
  ctx.setInstance(instance);
  state.instantiatedMs = performance.now() - t0;
  instance.exports._initialize();  // the module's static constructors
  await Promise.all(modules.map((m) => m.prepare?.(ctx)));
  for (const m of modules) m.start?.(ctx);
  const status = instance.exports.lb_start();
  if (status !== 0) throw new Error(`the game could not start (status ${status}); see the console`);
  state.phase = 'running';
  state.ctx = ctx;  // for the browser tests and a curious console
  return ctx;
}
