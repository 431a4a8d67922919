// The game's preferences in the page's localStorage, and the rule that only one tab of the game
// writes them. The wasm module decides what goes where (web_prefs_storage.cpp); this module only
// moves bytes and answers whether this tab is the writer.
//
// Values are byte strings, one character per byte, so the stored profile is the desktop's file
// byte for byte whatever it holds.
//
// The writer is the tab holding the Web Lock "lanebound-writer" for its whole life. A second tab
// does not get it: it says so in one line on the page (the store says it on the console) and
// runs without saving, rather than stopping, so a player who opened it by mistake loses nothing
// and can still look around; it never becomes the writer later, since what it shows may be
// older than what the first tab saved. Where Web Locks are missing (a page served over plain http) a lease in localStorage
// stands in: renewed while the tab lives, checked before every write, and lost for good once
// another tab has taken it.
'use strict';

const LOCK_NAME = 'lanebound-writer';
const LEASE_KEY = 'lanebound.writer';
const LEASE_SECONDS = 10;
const RENEW_SECONDS = 2;
// A reload asks for the lock while the page it replaces may still be letting go of it.
const LOCK_WAIT_MS = 1500;
const CHUNK = 8192;

const state = {
  writer: false,
  how: 'none',          // 'web-locks', 'lease' or 'none' (no storage at all)
  tab: `${Date.now().toString(36)}-${Math.random().toString(36).slice(2)}`,
  pending: null,        // the bytes of the last storage_get, until storage_take
  prepared: null,
  trapped: false,       // the module stopped on a fault: no more saves from this page
  lockMs: null,         // how long deciding the writer took (a reload may wait for the old page)
  log: (line) => console.log(line),
};

// A fault the page caught itself (its frame loop marks the game failed) counts as one it did not.
const trapped = () => state.trapped || (globalThis.lanebound && globalThis.lanebound.phase === 'failed');

function area() {
  try {
    return globalThis.localStorage || null;
  } catch (e) {
    return null;  // storage turned off: reading the property itself throws
  }
}

function bytesToText(bytes) {
  let text = '';
  for (let i = 0; i < bytes.length; i += CHUNK) text += String.fromCharCode.apply(null, bytes.subarray(i, i + CHUNK));
  return text;
}

function textToBytes(text) {
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; i++) {
    const c = text.charCodeAt(i);
    // Not written by the game (a value typed in by hand): its UTF-8 goes to the reader, which
    // accepts it if it is a profile and sets it aside if not.
    if (c > 255) return new TextEncoder().encode(text);
    bytes[i] = c;
  }
  return bytes;
}

function isQuotaError(e) {
  return !!e && (e.name === 'QuotaExceededError' || e.name === 'NS_ERROR_DOM_QUOTA_REACHED' || e.code === 22);
}

function readLease(storage) {
  try {
    const lease = JSON.parse(storage.getItem(LEASE_KEY) || 'null');
    return lease && typeof lease.tab === 'string' && typeof lease.until === 'number' ? lease : null;
  } catch (e) {
    return null;
  }
}

// The lease is this tab's if it names it, or free if it has run out; another tab's live lease
// ends this tab's writing for good.
function holdLease() {
  const storage = area();
  if (!storage || !state.writer) return false;
  const lease = readLease(storage);
  if (lease && lease.tab !== state.tab && lease.until > Date.now()) {
    state.writer = false;
    announceReader();
    return false;
  }
  try {
    storage.setItem(LEASE_KEY, JSON.stringify({ tab: state.tab, until: Date.now() + LEASE_SECONDS * 1000 }));
  } catch (e) { /* a full quota: the lease stays as it was, still ours */ }
  return true;
}

async function takeLease() {
  const storage = area();
  if (!storage) return false;
  const lease = readLease(storage);
  if (lease && lease.tab !== state.tab && lease.until > Date.now()) return false;
  state.writer = true;
  holdLease();
  // Two tabs opened in the same instant both saw no lease: the later write wins, so look again.
  await new Promise((r) => setTimeout(r, 50));
  const after = readLease(storage);
  if (!after || after.tab !== state.tab) {
    state.writer = false;
    return false;
  }
  setInterval(holdLease, RENEW_SECONDS * 1000);
  globalThis.addEventListener('pagehide', () => {
    if (!state.writer) return;
    const mine = readLease(storage);
    if (mine && mine.tab === state.tab) storage.removeItem(LEASE_KEY);
  });
  return true;
}

function takeWebLock() {
  return new Promise((resolve) => {
    const hold = (lock) => {
      if (!lock) return null;
      resolve(true);
      return new Promise(() => {});  // held until the tab goes away
    };
    navigator.locks.request(LOCK_NAME, { ifAvailable: true }, (lock) => {
      if (lock) return hold(lock);
      const giveUp = new AbortController();
      setTimeout(() => giveUp.abort(), LOCK_WAIT_MS);
      navigator.locks.request(LOCK_NAME, { signal: giveUp.signal }, hold).catch(() => resolve(false));
      return null;
    }).catch(() => resolve(false));
  });
}

function announceReader() {
  const russian = (navigator.language || '').toLowerCase().startsWith('ru');
  const line = russian
    ? 'Игра уже открыта в другой вкладке: эта вкладка работает без сохранения.'
    : 'Lanebound is open in another tab: this tab runs without saving.';
  // The console line is the store's own, in the game's words (web_prefs_storage.cpp says why it
  // may not write); this is the page's.
  const show = () => {
    if (document.getElementById('lanebound-reader')) return;
    const note = document.createElement('div');
    note.id = 'lanebound-reader';
    note.setAttribute('role', 'status');
    note.textContent = line;
    // A narrow strip at the top's middle, clear of the menu's corner panels; touches go through.
    note.style.cssText = 'position:fixed;left:50%;transform:translateX(-50%);max-width:52vw;' +
      'top:calc(env(safe-area-inset-top, 0px) + 2px);z-index:10;padding:3px 10px;border-radius:8px;' +
      'font:12px sans-serif;text-align:center;color:#fff;background:rgba(120,30,30,.85);pointer-events:none';
    document.body.appendChild(note);
  };
  if (document.body) show();
  else document.addEventListener('DOMContentLoaded', show, { once: true });
}

async function decideWriter() {
  if (!area()) return;
  if (navigator.locks && typeof navigator.locks.request === 'function') {
    state.how = 'web-locks';
    state.writer = await takeWebLock();
  } else {
    state.how = 'lease';
    state.writer = await takeLease();
  }
  if (!state.writer) announceReader();
  // No navigator.storage.persist(): some browsers answer it with a permission prompt over the
  // game's first picture, and localStorage is kept anyway unless the phone runs out of space.
}

// Decides whether this tab is the writer; the loader awaits it before the game reads its
// preferences, so a second tab never sets aside or saves anything, not even at start.
export function prepare(ctx) {
  if (ctx && ctx.log) state.log = (line) => ctx.log(line);
  if (state.prepared) return state.prepared;
  state.prepared = (async () => {
    const t0 = performance.now();
    await decideWriter();
    state.lockMs = performance.now() - t0;
  })();
  return state.prepared;
}


export function createImports(ctx) {
  state.log = (line) => ctx.log(line);
  // A loader that does not wait for prepare() still gets the lock, a moment later: the store
  // asks before every save, so the first saves simply wait for it.
  prepare(ctx);
  const memory = () => new Uint8Array(ctx.memory().buffer);
  const text = (ptr, length) => bytesToText(memory().subarray(ptr, ptr + length));
  // Saved when the page goes away or out of sight: a phone may end a hidden tab without warning.
  // Nothing is written once the module has trapped: a frame cut off midway may have left the
  // game's state half changed, and the last save, made at a frame's end, is the good one (as when
  // the desktop game crashes).
  const save = () => {
    const exports = ctx.exports();
    if (state.writer && !trapped() && exports && exports.lanebound_save_prefs) exports.lanebound_save_prefs();
  };
  const onError = (error) => { if (error instanceof WebAssembly.RuntimeError) state.trapped = true; };
  globalThis.addEventListener('error', (e) => onError(e.error));
  globalThis.addEventListener('unhandledrejection', (e) => onError(e.reason));
  globalThis.addEventListener('pagehide', save);
  document.addEventListener('visibilitychange', () => { if (document.visibilityState === 'hidden') save(); });
  globalThis.laneboundStorage = { status: () => ({ writer: state.writer, how: state.how, lockMs: state.lockMs, trapped: trapped() }) };

  return {
    storage_available: () => (area() ? 1 : 0),
    storage_get: (keyPtr, keyLength) => {
      state.pending = null;
      const storage = area();
      if (!storage) return -2;
      try {
        const value = storage.getItem(text(keyPtr, keyLength));
        if (value === null) return -1;
        state.pending = textToBytes(value);
        return state.pending.length;
      } catch (e) {
        return -2;
      }
    },
    storage_take: (ptr) => {
      if (state.pending) memory().set(state.pending, ptr);
      state.pending = null;
    },
    storage_set: (keyPtr, keyLength, ptr, length) => {
      const storage = area();
      if (!storage || !state.writer || trapped() || (state.how === 'lease' && !holdLease())) return 2;
      try {
        storage.setItem(text(keyPtr, keyLength), text(ptr, length));
        return 0;
      } catch (e) {
        return isQuotaError(e) ? 1 : 2;
      }
    },
    storage_remove: (keyPtr, keyLength) => {
      const storage = area();
      if (!storage || !state.writer || trapped()) return;
      try { storage.removeItem(text(keyPtr, keyLength)); } catch (e) { /* nothing to undo */ }
    },
    storage_timestamp: (ptr, capacity) => {
      const d = new Date(), two = (n) => String(n).padStart(2, '0');
      const stamp = `${d.getFullYear()}${two(d.getMonth() + 1)}${two(d.getDate())}-${two(d.getHours())}${two(d.getMinutes())}${two(d.getSeconds())}`;
      const bytes = new TextEncoder().encode(stamp).subarray(0, capacity);
      memory().set(bytes, ptr);
      return bytes.length;
    },
    storage_is_writer: () => {
      if (state.how === 'lease' && state.writer) holdLease();
      return state.writer ? 1 : 0;
    },
  };
}
