// The page around the game: the canvas' size in drawable pixels (following the window, the
// phone's turning and its pixel ratio), the clock, the loading bar, the frame loop on
// requestAnimationFrame, full screen on the first tap, the "turn your phone" picture in
// portrait, and the game sent to the background when the page goes out of sight (another tab,
// the home screen: a running battle pauses and the store is written, as on the phone's home
// button) or is left (pagehide).
// The module marks where its frame's work has come (page_mark, PageMark in web_imports.h): the
// steps done, the draw list built, the present done.
const kMarks = 3;

export function createImports(ctx) {
  const canvas = ctx.canvas;
  const state = window.lanebound;
  const marks = (ctx.shared.marks = new Float64Array(kMarks));
  // Reading the canvas' size makes the browser lay the page out, so it is read only when it can
  // have changed: the window resized or turned, the pixel ratio changed (a zoom, another
  // screen), the canvas itself resized (the page's own styles), each of which marks it stale.
  let stale = true;
  const fit = () => {
    if (!stale) return;
    stale = false;
    const dpr = window.devicePixelRatio || 1;
    const r = canvas.getBoundingClientRect();
    const w = Math.max(1, Math.round(r.width * dpr)), h = Math.max(1, Math.round(r.height * dpr));
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
  };
  const restale = () => { stale = true; };
  window.addEventListener('resize', restale);
  window.addEventListener('orientationchange', restale);
  screen.orientation?.addEventListener?.('change', restale);
  const watchRatio = () => {
    const ratio = window.matchMedia?.(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
    ratio?.addEventListener?.('change', () => {
      restale();
      watchRatio();  // a query for the new ratio
    }, { once: true });
  };
  watchRatio();
  if (typeof ResizeObserver === 'function') new ResizeObserver(restale).observe(canvas);
  fit();
  ctx.shared.fit = fit;
  return {
    page_width: () => canvas.width,
    page_height: () => canvas.height,
    page_now: () => performance.now() / 1000,
    page_mark(mark) {
      if (mark >= 0 && mark < kMarks) marks[mark] = performance.now();
    },
    page_progress(done) {
      state.progress = done;
      const bar = document.getElementById('loading-bar');
      if (bar) bar.style.width = `${Math.round(Math.min(1, done) * 100)}%`;
      if (done >= 1) document.body.classList.add('started');
    },
  };
}

export function start(ctx) {
  const exports = ctx.exports();
  const state = window.lanebound;
  const portrait = window.matchMedia('(orientation: portrait)');
  state.frames = 0;
  state.frameMs = [];  // the module's work per frame (tick, draw list, WebGL calls), the last 2000
  // The same frames' work by phase, where the module marked them all: the engine's steps, the
  // draw list's build, the present (and of the present, the WebGL calls and the text pictures).
  state.phaseMs = { step: [], build: [], present: [], webgl: [], texts: [] };
  const marks = ctx.shared.marks;
  const keep = (list, ms) => {
    if (list.length >= 2000) list.shift();
    list.push(ms);
  };
  let stopped = false;

  const suspend = () => {
    if (stopped) return;
    try {
      exports.lb_suspend();
    } catch (e) {
      fail(e);
    }
  };
  const fail = (e) => {
    stopped = true;
    state.phase = 'failed';
    state.error = String(e?.stack || e);
    ctx.log(`lanebound: the game stopped: ${e?.message || e}`);
    document.body.classList.add('failed');
  };

  const showOrientation = () => {
    document.body.classList.toggle('portrait', portrait.matches);
    if (portrait.matches) suspend();
  };
  portrait.addEventListener('change', showOrientation);
  showOrientation();
  window.addEventListener('resize', () => ctx.shared.fit());  // at once, as before a frame
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') suspend();
  });
  window.addEventListener('pagehide', suspend);

  // Full screen and landscape where the browser allows them, asked on the first tap (browsers
  // grant neither without one).
  const goFullScreen = () => {
    const root = document.documentElement;
    if (document.fullscreenElement || !root.requestFullscreen) return;
    root.requestFullscreen({ navigationUI: 'hide' })
      .then(() => screen.orientation?.lock?.('landscape'))
      .catch(() => {});
  };
  ctx.canvas.addEventListener('pointerup', goFullScreen, { once: true });

  const frame = (now) => {
    if (stopped) return;
    requestAnimationFrame(frame);
    if (document.visibilityState === 'hidden' || portrait.matches) return;
    ctx.shared.fit();
    marks.fill(-1);
    const texts = state.text;
    const textMsBefore = texts?.ms ?? 0;
    const t0 = performance.now();
    try {
      exports.lb_frame(now / 1000);
    } catch (e) {
      fail(e);
      return;
    }
    const t1 = performance.now();
    keep(state.frameMs, t1 - t0);
    if (marks[0] >= t0 && marks[1] >= marks[0] && marks[2] >= marks[1]) {
      const phases = state.phaseMs;
      keep(phases.step, marks[0] - t0);
      keep(phases.build, marks[1] - marks[0]);
      keep(phases.present, marks[2] - marks[1]);
      keep(phases.webgl, state.gl?.lastMs ?? 0);
      keep(phases.texts, (texts?.ms ?? 0) - textMsBefore);
    }
    state.frames++;
    if (state.firstFrameMs === undefined && state.progress >= 1) {
      state.firstFrameMs = t1;  // the game's first frame, from the page's start
      state.firstGameFrame = state.frames;
    }
  };
  requestAnimationFrame(frame);
}
