// The draw list's build in WebAssembly under node (bench/wasm/render_build.cpp): a battle kept at
// 200 units fighting, ten seconds to fill, then the mean build time of the next 1800 frames, the
// world's and the interface's apart, with warm caches and with cold ones (as in the page).
//
//   node bench/wasm_render_build.mjs build/wasm/lanebound-render-bench.wasm    prints one JSON object
import { readFileSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const { createImports } = await import(resolve(root, 'engine/platform/web/js/wasi.js'));
const wasmPath = process.argv[2] || resolve(root, 'build/wasm/lanebound-render-bench.wasm');
const module = await WebAssembly.compile(readFileSync(wasmPath));
const kFill = 600, kFrames = 1800;

async function run(cold) {
  let exports = null;
  const bytes = (ptr, length) => new Uint8Array(exports.memory.buffer, ptr, length);
  const ctx = { memory: () => exports.memory, bytes, log: (line) => console.error(line) };
  const instance = await WebAssembly.instantiate(module, { wasi_snapshot_preview1: createImports(ctx, ['render-bench']) });
  exports = instance.exports;
  exports._initialize();
  if (exports.rb_setup() !== 0) throw new Error('the unit definitions did not load');
  exports.rb_frames(kFill, 0, cold);
  exports.rb_frames(kFrames, 1, cold);
  const ms = (v) => Math.round((v / kFrames) * 10000) / 10000;
  return { world_ms: ms(exports.rb_world_ms()), ui_ms: ms(exports.rb_ui_ms()), units: exports.rb_living(),
    world_quads: exports.rb_world_quads() };
}

console.log(JSON.stringify({ frames: kFrames, warm: await run(0), cold: await run(1) }));
