// Fingers and the back button. Pointer events cover touch, pen and mouse: the mouse is finger 0
// (its moves count only while a button is held, as on the desktop), each touch or pen a finger
// of its own from 1 up, several at once. Positions go to the module in canvas pixels with the
// origin at the bottom left. The browser's back (button or gesture) and Escape are the game's
// back: the page keeps one history entry of its own above the one it was opened at, and going
// back from it puts it there again.
const kDown = 0, kMove = 1, kUp = 2;
const kRecordBytes = 16;  // FingerRecord of engine/platform/web/web_imports.h

export function createImports(ctx) {
  const canvas = ctx.canvas;
  const queue = [];
  const fingers = new Map();  // pointerId of a touch or pen -> finger number
  let mouseButtons = 0;
  let backs = 0;
  const state = window.lanebound;
  state.input = { events: 0, backs: 0, lastPointer: null, mostFingers: 0 };

  const position = (e) => {
    const r = canvas.getBoundingClientRect();
    const sx = canvas.width / (r.width || 1), sy = canvas.height / (r.height || 1);
    return [(e.clientX - r.left) * sx, canvas.height - (e.clientY - r.top) * sy];
  };
  const push = (kind, finger, e) => {
    const [x, y] = position(e);
    queue.push({ kind, finger, x, y });
    state.input.events++;
    state.input.lastPointer = { type: e.type, pointerType: e.pointerType, finger, x, y };
  };
  const fingerOf = (e, starting) => {
    if (e.pointerType === 'mouse') return 0;
    if (!fingers.has(e.pointerId) && starting) {
      let n = 1;
      const taken = new Set(fingers.values());
      while (taken.has(n)) n++;
      fingers.set(e.pointerId, n);
      state.input.mostFingers = Math.max(state.input.mostFingers, fingers.size);
    }
    return fingers.get(e.pointerId);
  };

  canvas.addEventListener('pointerdown', (e) => {
    e.preventDefault();
    canvas.setPointerCapture?.(e.pointerId);
    if (e.pointerType === 'mouse' && mouseButtons++ > 0) return;
    push(kDown, fingerOf(e, true), e);
  });
  canvas.addEventListener('pointermove', (e) => {
    e.preventDefault();
    if (e.pointerType === 'mouse') {
      if (mouseButtons > 0) push(kMove, 0, e);
      return;
    }
    const finger = fingerOf(e, false);
    if (finger !== undefined) push(kMove, finger, e);
  });
  const lift = (e) => {
    e.preventDefault();
    if (e.pointerType === 'mouse') {
      if (mouseButtons === 0) return;
      if (--mouseButtons === 0) push(kUp, 0, e);
      return;
    }
    const finger = fingerOf(e, false);
    if (finger === undefined) return;
    fingers.delete(e.pointerId);
    push(kUp, finger, e);
  };
  canvas.addEventListener('pointerup', lift);
  canvas.addEventListener('pointercancel', lift);
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());

  const back = () => {
    backs++;
    state.input.backs++;
  };
  window.addEventListener('keydown', (e) => {
    if (e.key === 'Escape' && !e.repeat) {
      e.preventDefault();
      back();
    }
  });
  // One entry of the game's own: the browser's back leaves it (popstate) and the game puts it
  // back, so back never leaves the page. A reload finds the entry already there.
  if (!history.state?.lanebound) history.pushState({ lanebound: true }, '');
  window.addEventListener('popstate', () => {
    back();
    if (!history.state?.lanebound) history.pushState({ lanebound: true }, '');
  });

  return {
    input_poll(ptr, capacity) {
      const n = Math.min(capacity, queue.length);
      if (n === 0) return 0;
      const view = new DataView(ctx.memory().buffer, ptr, n * kRecordBytes);
      for (let i = 0; i < n; i++) {
        const { kind, finger, x, y } = queue[i];
        view.setInt32(i * 16, kind, true);
        view.setInt32(i * 16 + 4, finger, true);
        view.setFloat32(i * 16 + 8, x, true);
        view.setFloat32(i * 16 + 12, y, true);
      }
      queue.splice(0, n);
      return n;
    },
    input_back() {
      const n = backs;
      backs = 0;
      return n;
    },
  };
}
