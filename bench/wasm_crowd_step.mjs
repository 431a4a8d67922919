// The engine step of the browser build with a crowd fighting, without a page: crowd_step.wasm
// (bench/wasm/crowd_step.cpp, target crowd-step-web of the wasm tree) under node's own WASI.
// Same V8 as Chromium, no rasteriser, no other tab: steadier than the page's figure, and only
// the step (the page's figure also has the draw-list build and the WebGL calls). The page draws
// between frames, which leaves the step's memory out of the caches: the step costs there what
// it touches, several times its warm figure, hence a cold run beside the warm one.
//
//   node bench/wasm_crowd_step.mjs [CROWD_STEP_WASM] [FRAMES] [UNITS]   prints one JSON object
import { readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { WASI } from 'node:wasi';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const file = resolve(process.argv[2] || join(root, 'build/wasm/crowd_step.wasm'));
const frames = Number(process.argv[3] || 1200);
const units = Number(process.argv[4] || 200);

// Warm: frames back to back, the scene stays in the caches. Cold: 32 MB of other memory written
// between frames, as the page's drawing does; the page's own step figure is near this one.
const names = ['mean', 'p50', 'p90', 'p99', 'physics', 'units'];
const out = { frames };
for (const [mode, evictMegabytes] of [['warm', 0], ['cold', 32]]) {
  const wasi = new WASI({ version: 'preview1', args: ['crowd_step'], env: {}, returnOnExit: true });
  const { instance } = await WebAssembly.instantiate(readFileSync(file), { wasi_snapshot_preview1: wasi.wasiImport });
  wasi.initialize(instance);
  const status = instance.exports.crowd_run(units, frames, evictMegabytes);
  if (status !== 0) {
    console.error(`wasm_crowd_step: crowd_run failed (${status})`);
    process.exit(1);
  }
  const f = new Float64Array(instance.exports.memory.buffer, instance.exports.crowd_figures(), names.length);
  out[mode] = {};
  names.forEach((n, i) => { out[mode][n === 'units' ? n : `${n}_ms`] = n === 'units' ? f[i] : Math.round(f[i] * 1e4) / 1e4; });
}
console.log(JSON.stringify(out));
