// Loads the probe module with the game's own audio and storage modules, through a minimal WASI
// (standard error to the console, clocks, random numbers), and leaves it at window.probe.
import * as audio from './js/audio.js';
import * as storage from './js/storage.js';

let instance = null;
const memory = () => instance.exports.memory;
const decoder = new TextDecoder();
const log = (line) => console.log(line);
const ctx = {
  memory,
  exports: () => (instance ? instance.exports : null),
  log,
  readUtf8: (ptr, length) => decoder.decode(new Uint8Array(memory().buffer, ptr, length)),
};

function wasi() {
  const pending = { 1: '', 2: '' };
  const view = () => new DataView(memory().buffer);
  return new Proxy({
    fd_write(fd, iovs, count, written) {
      const dv = view();
      let total = 0, text = '';
      for (let i = 0; i < count; i++) {
        const ptr = dv.getUint32(iovs + i * 8, true), length = dv.getUint32(iovs + i * 8 + 4, true);
        text += decoder.decode(new Uint8Array(memory().buffer, ptr, length));
        total += length;
      }
      const lines = (pending[fd] + text).split('\n');
      pending[fd] = lines.pop();
      for (const line of lines) log(line);
      dv.setUint32(written, total, true);
      return 0;
    },
    clock_time_get(id, precision, out) {
      const ns = id === 0 ? BigInt(Date.now()) * 1000000n : BigInt(Math.round(performance.now() * 1e6));
      view().setBigUint64(out, ns, true);
      return 0;
    },
    random_get(ptr, length) { crypto.getRandomValues(new Uint8Array(memory().buffer, ptr, length)); return 0; },
    environ_sizes_get(count, size) { view().setUint32(count, 0, true); view().setUint32(size, 0, true); return 0; },
    environ_get: () => 0,
    args_sizes_get(count, size) { view().setUint32(count, 0, true); view().setUint32(size, 0, true); return 0; },
    args_get: () => 0,
    fd_close: () => 0,
    proc_exit(code) { throw new Error(`exit ${code}`); },
  }, { get: (t, name) => t[name] || (() => 52) });
}

async function start() {
  const env = { ...audio.createImports(ctx), ...storage.createImports(ctx) };
  await storage.prepare(ctx);
  const bytes = await (await fetch('probe.wasm')).arrayBuffer();
  ({ instance } = await WebAssembly.instantiate(bytes, { env, wasi_snapshot_preview1: wasi() }));
  instance.exports._initialize();
  const audible = instance.exports.probe_init();
  window.probe = { ...instance.exports, audible };
}

start().catch((e) => { console.log(`probe failed: ${e.stack || e}`); window.probeError = String(e); });
