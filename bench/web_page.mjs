// Figures of the browser build in Debian's headless Chromium on this machine, as a phone held
// sideways (844 x 390 at 3x): page load to the first drawn frame (the page's first paint, and the
// first frame of the game itself), over three launches each in a fresh browser profile; and the
// module's work per frame (engine tick, draw-list build and WebGL calls, not the browser's
// rasteriser) in a battle kept at 200 units fighting (?units=200), in all and by phase: the
// engine's steps, the draw list's build, the present (of which the WebGL calls and the making of
// text pictures), each as p50, p99 and mean. The page is served cross-origin isolated, so its
// clock counts in microseconds (each launch reports `isolated`).
//
//   node --experimental-websocket bench/web_page.mjs [PAGE_DIR] [--sound] [--crowd] [--profile N]
//
// prints one JSON object. The crowd plays muted (?mute) unless --sound: then every voice reaches
// WebAudio as a player's would. --crowd takes the crowd's figures only (no launches); --profile N
// also records the crowd's frames in the DevTools profiler and adds the N functions of most self
// time, as shares of the profiled time.
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { Browser, serveFolder, sleep } from '../tests/web/cdp.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const options = process.argv.slice(2);
const flag = (name) => options.includes(name);
const profileTop = flag('--profile') ? Number(options[options.indexOf('--profile') + 1]) || 20 : 0;
const pageArg = options.find((a, i) => !a.startsWith('--') && options[i - 1] !== '--profile');
const pageDir = resolve(pageArg || join(root, 'build/web'));
// Cross-origin isolated, so that performance.now() counts in microseconds: otherwise Chromium
// rounds it to 0.1 ms, and a p50 read off such steps can be a whole step off.
const site = await serveFolder(pageDir, 0, {
  'Cross-Origin-Opener-Policy': 'same-origin', 'Cross-Origin-Embedder-Policy': 'require-corp' });
const result = { launches: [] };

// The functions of most self time in a DevTools CPU profile, each as a share of the samples that
// were not idle.
function topFunctions(profile, count) {
  const self = new Map();
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  let busy = 0;
  const samples = new Map();
  for (const id of profile.samples) samples.set(id, (samples.get(id) || 0) + 1);
  for (const [id, n] of samples) {
    const f = byId.get(id).callFrame;
    if (f.functionName === '(idle)' || f.functionName === '(program)') continue;
    const name = `${f.functionName || '(anonymous)'} ${f.url.split('/').pop()}:${f.lineNumber + 1}`;
    self.set(name, (self.get(name) || 0) + n);
    busy += n;
  }
  return [...self].sort((a, b) => b[1] - a[1]).slice(0, count)
    .map(([name, n]) => `${(100 * n / busy).toFixed(1)}% ${name}`);
}

const percentile = (sorted, p) => sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];

try {
  for (let i = 0; i < (flag('--crowd') ? 0 : 3); i++) {
    const browser = await Browser.launch();
    try {
      const page = await browser.openPage();
      // ?nocache: no service worker, so every launch loads from the server as a first visit does.
      await page.goto(`${site.url}index.html?nocache`);
      await page.waitFor('window.lanebound && window.lanebound.firstFrameMs !== undefined || window.lanebound?.phase === "failed"', 60000);
      result.launches.push(await page.evaluate(`({
        isolated: self.crossOriginIsolated,
        firstPaintMs: performance.getEntriesByName('first-contentful-paint')[0]?.startTime ?? null,
        instantiatedMs: window.lanebound.instantiatedMs,
        firstFrameMs: window.lanebound.firstFrameMs,
        phase: window.lanebound.phase })`));
    } finally {
      await browser.close();
    }
  }

  const browser = await Browser.launch();
  try {
    const page = await browser.openPage();
    // Fixed 1/60 s frames, as the desktop's figure has them: headless Chromium rasterises a
    // phone's 2532 x 1170 pixels in software at a few frames a second, and longer frames would
    // each carry several physics steps.
    await page.goto(`${site.url}index.html?nocache&units=200&seed=1${flag('--sound') ? '' : '&mute'}&frames=1000000`);
    await page.waitFor('window.lanebound && window.lanebound.phase === "running" && window.lanebound.frames > 0', 60000);
    // The crowd fills the lanes over its first seconds; the figure is taken once it stands.
    const living = 'window.lanebound.ctx.exports().lb_crowd_living()';
    const deadline = Date.now() + 60000;
    while ((await page.evaluate(living)) < 190 && Date.now() < deadline) await sleep(250);
    await page.evaluate(`window.lanebound.frameMs.length = 0;
      for (const list of Object.values(window.lanebound.phaseMs)) list.length = 0;
      window.lanebound.picturesBefore = window.lanebound.text.made; true`);
    if (profileTop > 0) {
      await page.send('Profiler.enable');
      await page.send('Profiler.setSamplingInterval', { interval: 100 });
      await page.send('Profiler.start');
    }
    await page.waitFor('window.lanebound.frameMs.length >= 600', 300000);
    if (profileTop > 0) result.profile = topFunctions((await page.send('Profiler.stop')).profile, profileTop);
    const taken = await page.evaluate(`({ frames: window.lanebound.frameMs.slice(), phases: window.lanebound.phaseMs,
      pictures: window.lanebound.text.made - window.lanebound.picturesBefore })`);
    const frames = taken.frames.sort((a, b) => a - b);
    const phases = {};
    for (const [name, list] of Object.entries(taken.phases)) {
      const sorted = list.sort((a, b) => a - b);
      const mean = sorted.reduce((sum, ms) => sum + ms, 0) / Math.max(1, sorted.length);
      const ms = (v) => Math.round(v * 1000) / 1000;
      phases[name] = { p50: ms(percentile(sorted, 0.5)), p99: ms(percentile(sorted, 0.99)), mean: ms(mean) };
    }
    result.crowd = {
      units: await page.evaluate(living),
      frames: frames.length,
      p50: percentile(frames, 0.5), mean: Math.round(frames.reduce((sum, ms) => sum + ms, 0) / frames.length * 1000) / 1000, p90: percentile(frames, 0.9), p99: percentile(frames, 0.99),
      max: frames[frames.length - 1],
      draws: await page.evaluate('window.lanebound.gl.draws'),
      webglMs: await page.evaluate('window.lanebound.gl.lastMs'),
      vertices: await page.evaluate('window.lanebound.gl.vertices'),
      phases,
      textPicturesPerFrame: Math.round((taken.pictures / frames.length) * 1000) / 1000,
    };
  } finally {
    await browser.close();
  }
} finally {
  await site.close();
}
console.log(JSON.stringify(result));
