// The browser build's memory in a long battle: runs lanebound-sim.wasm under node (the same
// module the determinism check runs in Chromium) and prints one JSON line with the size its
// linear memory grew to, which is its peak (WebAssembly memory never shrinks), and the battle.
//
//   node bench/wasm_sim_memory.mjs build/wasm/lanebound-sim.wasm --mode arena --max-time 600 ...
import { readFileSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const { createImports } = await import(resolve(root, 'engine/platform/web/js/wasi.js'));

const [wasmPath, ...args] = process.argv.slice(2);
let exports = null;
const bytes = (ptr, length) => new Uint8Array(exports.memory.buffer, ptr, length);
const ctx = { memory: () => exports.memory, bytes, log: (line) => console.error(line) };
const { instance } = await WebAssembly.instantiate(readFileSync(wasmPath),
  { wasi_snapshot_preview1: createImports(ctx, ['lanebound-sim']) });
exports = instance.exports;
exports._initialize();
const input = new TextEncoder().encode(args.join('\n'));
bytes(exports.sim_input(input.length), input.length).set(input);
const status = exports.sim_run();
const output = new TextDecoder().decode(bytes(exports.sim_output(), exports.sim_output_size()));
if (status !== 0) {
  console.error(output);
  process.exit(1);
}
const battle = JSON.parse(output.split('\n')[0]);
console.log(JSON.stringify({ memory_mb: exports.memory.buffer.byteLength / 1048576, battle }));
