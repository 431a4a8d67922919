// The little of WASI preview 1 the game uses: stdout and stderr as console lines, the clocks,
// random bytes, the command line (the page's options) and exit. There are no files: anything
// else answers "not supported" (ENOSYS), which the C library reports as a failed call.
const ENOSYS = 52, EBADF = 8, ESUCCESS = 0;

export function createImports(ctx, args) {
  const pending = { 1: '', 2: '' };
  const decoder = new TextDecoder();
  const encoder = new TextEncoder();
  // One view of the memory, made again only when the memory grows (its buffer is replaced then):
  // the clock is read several times a frame and allocates nothing.
  let dataView = null;
  const view = () => {
    const buffer = ctx.memory().buffer;
    if (dataView?.buffer !== buffer) dataView = new DataView(buffer);
    return dataView;
  };
  const argBytes = args.map((a) => encoder.encode(a + '\0'));
  const impl = {
    fd_write(fd, iovs, iovsLen, nwritten) {
      if (fd !== 1 && fd !== 2) return EBADF;
      const dv = view();
      let total = 0, text = '';
      for (let i = 0; i < iovsLen; i++) {
        const ptr = dv.getUint32(iovs + i * 8, true), len = dv.getUint32(iovs + i * 8 + 4, true);
        text += decoder.decode(ctx.bytes(ptr, len), { stream: true });
        total += len;
      }
      const lines = (pending[fd] + text).split('\n');
      pending[fd] = lines.pop();
      for (const line of lines) ctx.log(line);
      dv.setUint32(nwritten, total, true);
      return ESUCCESS;
    },
    fd_close: () => ESUCCESS,
    fd_seek: () => ENOSYS,
    fd_read: () => EBADF,
    fd_fdstat_get(fd, out) {
      if (fd > 2) return EBADF;
      const dv = view();
      dv.setUint8(out, 2);  // a character device
      return ESUCCESS;
    },
    fd_fdstat_set_flags: () => ENOSYS,
    fd_prestat_get: () => EBADF,  // no directories are opened for the module
    fd_prestat_dir_name: () => EBADF,
    environ_sizes_get(count, size) {
      const dv = view();
      dv.setUint32(count, 0, true);
      dv.setUint32(size, 0, true);
      return ESUCCESS;
    },
    environ_get: () => ESUCCESS,
    args_sizes_get(count, size) {
      const dv = view();
      dv.setUint32(count, argBytes.length, true);
      dv.setUint32(size, argBytes.reduce((n, b) => n + b.length, 0), true);
      return ESUCCESS;
    },
    args_get(argv, buffer) {
      const dv = view();
      let at = buffer;
      argBytes.forEach((b, i) => {
        dv.setUint32(argv + i * 4, at, true);
        ctx.bytes(at, b.length).set(b);
        at += b.length;
      });
      return ESUCCESS;
    },
    clock_time_get(id, precision, out) {
      // 0 is the wall clock (rarely read; its nanoseconds pass 2^53, so they are a BigInt); the
      // others are monotonic, exact in a double for months, written as two words.
      if (id === 0) {
        view().setBigUint64(out, BigInt(Date.now()) * 1000000n, true);
        return ESUCCESS;
      }
      const ns = Math.round(performance.now() * 1e6);
      const high = Math.floor(ns / 4294967296);
      const dv = view();
      dv.setUint32(out, ns - high * 4294967296, true);
      dv.setUint32(out + 4, high, true);
      return ESUCCESS;
    },
    clock_res_get(id, out) {
      view().setBigUint64(out, 1000n, true);
      return ESUCCESS;
    },
    random_get(ptr, len) {
      // getRandomValues fills at most 64 KB at a time.
      for (let at = 0; at < len; at += 65536) crypto.getRandomValues(ctx.bytes(ptr + at, Math.min(65536, len - at)));
      return ESUCCESS;
    },
    poll_oneoff: () => ENOSYS,
    sched_yield: () => ESUCCESS,
    proc_exit(code) {
      throw new Error(`the game stopped (exit ${code})`);
    },
  };
  return new Proxy(impl, { get: (target, name) => target[name] || (() => ENOSYS) });
}
