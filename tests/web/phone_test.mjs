// The browser build played as a phone held sideways would be, in Debian's headless Chromium with
// real touch events: a first launch into the menu, through the game-mode panel into a Classic
// battle, a unit summoned with a card and a lane button, the back button pausing the battle (and
// a hidden page too), the progress found again after a reload and offline, a stored value made
// unreadable on purpose, the page upright. Screenshots of the battle are judged as the desktop's
// are (scripts/check_screenshot.py: a full picture, units on the field).
//
//   node --experimental-websocket tests/web/phone_test.mjs [PAGE_DIR [SHOTS_DIR]]
//
// PAGE_DIR is build/web unless told; SHOTS_DIR keeps the screenshots (a temporary folder
// otherwise). Prints one line per check and "N passed, N failed"; exits 1 on any failure.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { Browser, Checks, kPhone, serveFolder, sleep } from './cdp.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const pageDir = resolve(process.argv[2] || join(root, 'build/web'));
const keepShots = process.argv[3];
const shots = keepShots ? resolve(keepShots) : mkdtempSync(join(tmpdir(), 'lanebound-phone-'));
const checks = new Checks();
const check = checks.check.bind(checks);

const kMenu = 0, kBattle = 1;

// ---- the game as the page shows it ---------------------------------------------------------
// Names go through the module's scratch buffer; positions come back in drawable pixels from the
// bottom left and are turned into the CSS pixels touches use.
const kHelpers = `
window.laneTest = {
  put(name) {
    const x = window.lanebound.exports, bytes = new TextEncoder().encode(name);
    new Uint8Array(x.memory.buffer, x.lb_scratch(), bytes.length).set(bytes);
    return bytes.length;
  },
  locate(name) {
    const x = window.lanebound.exports, n = this.put(name);
    if (!x.lb_locate(n)) return null;
    const c = new Float32Array(x.memory.buffer, x.lb_scratch() + 512, 8);
    const canvas = document.getElementById('game'), r = canvas.getBoundingClientRect();
    const sx = r.width / canvas.width, sy = r.height / canvas.height;
    const xs = [c[0], c[2], c[4], c[6]], ys = [c[1], c[3], c[5], c[7]];
    const cx = (Math.min(...xs) + Math.max(...xs)) / 2, cy = (Math.min(...ys) + Math.max(...ys)) / 2;
    return { x: r.left + cx * sx, y: r.top + (canvas.height - cy) * sy };
  },
  tagged(tag) { return window.lanebound.exports.lb_count_tagged(this.put(tag)); },
  stored(key) { return window.lanebound.exports.lb_stored_int(this.put(key)); },
  scene() { return window.lanebound.exports.lb_scene(); },
  timeScale() { return window.lanebound.exports.lb_time_scale(); },
};
true`;

async function waitRunning(page, what) {
  await page.waitFor(`window.lanebound && window.lanebound.phase === 'running' && window.lanebound.progress >= 1 &&
    window.lanebound.frames > 5 || window.lanebound?.phase === 'failed'`, 60000, what);
  const phase = await page.evaluate('window.lanebound.phase');
  if (phase !== 'running') throw new Error(`the game failed to start: ${await page.evaluate('window.lanebound.error')}`);
}

// The exports are not on window in the game itself; the test fetches them through the loader's
// context, which main.js keeps on window.lanebound.ctx.
async function attach(page) {
  await page.evaluate(`window.lanebound.exports = window.lanebound.ctx.exports(); true`);
  await page.evaluate(kHelpers);
}

async function tapObject(page, name, timeoutMs = 15000) {
  const spot = await page.waitFor(`laneTest.locate(${JSON.stringify(name)})`, timeoutMs, `${name} on screen`);
  await page.tap(spot.x, spot.y);
  return spot;
}

async function waitScene(page, scene, what) {
  await page.waitFor(`laneTest.scene() === ${scene}`, 20000, what);
}

// Game seconds pass at the page's frame rate; a headless page may run slower than 60 a second.
const waitFrames = (page, frames) =>
  page.evaluate(`new Promise((done) => { const end = window.lanebound.frames + ${frames};
    const look = () => window.lanebound.frames >= end ? done(true) : setTimeout(look, 20); look(); })`);

function judgeBattle(baseline, shot) {
  try {
    const out = execFileSync('python3', [join(root, 'scripts/check_screenshot.py'), baseline, shot], { encoding: 'utf8' });
    return { ok: true, detail: out.trim().split('\n').pop() };
  } catch (e) {
    return { ok: false, detail: `${e.stdout || ''}${e.stderr || ''}`.trim().split('\n').pop() };
  }
}

async function hidePage(page, hidden) {
  await page.evaluate(`(() => {
    Object.defineProperty(document, 'visibilityState', { value: ${hidden ? "'hidden'" : "'visible'"}, configurable: true });
    Object.defineProperty(document, 'hidden', { value: ${hidden}, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
    return true; })()`);
}

// ---- the run --------------------------------------------------------------------------------
if (!existsSync(join(pageDir, 'index.html'))) {
  console.log(`FAIL no page in ${pageDir} (run scripts/web)`);
  console.log('0 passed, 1 failed');
  process.exit(1);
}
let site = await serveFolder(pageDir);
const port = Number(new URL(site.url).port);
const browser = await Browser.launch();
try {
  const page = await browser.openPage();
  const started = Date.now();
  await page.goto(`${site.url}index.html`);
  await waitRunning(page, 'the first launch');
  await attach(page);
  check('the first launch starts on the menu', (await page.evaluate('laneTest.scene()')) === kMenu,
    `${Date.now() - started} ms to a running game`);
  check('a first launch has no progress', (await page.evaluate(`laneTest.stored('StatsUnitsSummoned')`)) === 0);
  check('touch is reported to the page as on a phone',
    await page.evaluate(`'ontouchstart' in window && navigator.maxTouchPoints > 1 && matchMedia('(pointer: coarse)').matches`));
  const size = await page.evaluate(`(() => { const c = document.getElementById('game'); return [c.width, c.height]; })()`);
  check('the canvas has the phone\'s pixels', size[0] === 2532 && size[1] === 1170, size.join(' x '));
  await page.screenshot(join(shots, 'menu.png'));

  // Into a Classic battle.
  await tapObject(page, 'BtnGamemode');
  await tapObject(page, 'BtnClassic');
  check('the game-mode panel picks Classic', (await page.evaluate(`laneTest.stored('GameMode')`)) === 0);
  await tapObject(page, 'BtnPlay');
  await waitScene(page, kBattle, 'the battle');
  await waitFrames(page, 20);
  await page.screenshot(join(shots, 'battle_start.png'));
  check('the battle starts running', (await page.evaluate('laneTest.timeScale()')) === 1);

  // A card, then a lane: an ally walks out.
  const alliesBefore = await page.evaluate(`laneTest.tagged('Ally')`);
  // The card can be chosen once the mana pays for it: until then a tap on it shows no lanes.
  let lanes = null;
  for (const deadline = Date.now() + 40000; !lanes && Date.now() < deadline;) {
    await tapObject(page, 'Slot1');
    lanes = await page.waitFor(`laneTest.locate('SpawnBtn1')`, 1000).catch(() => null);
  }
  check('a card that the mana pays for shows the lane buttons', !!lanes);
  if (lanes) await page.tap(lanes.x, lanes.y);
  const summoned = await page.waitFor(`laneTest.tagged('Ally') > ${alliesBefore}`, 20000, 'an ally on the field')
    .then(() => true, () => false);
  check('a card and a lane button summon a unit', summoned,
    `allies ${alliesBefore} -> ${await page.evaluate(`laneTest.tagged('Ally')`)}`);
  // Two fingers at once reach the game as two fingers.
  await page.touch('touchStart', [{ x: 300, y: 200, id: 1 }, { x: 500, y: 200, id: 2 }]);
  await page.touch('touchEnd', []);
  check('two fingers at once are two fingers', (await page.evaluate('window.lanebound.input.mostFingers')) >= 2);

  // The browser's back pauses; Escape resumes; a hidden page pauses too.
  await page.back();
  await waitFrames(page, 12);
  check('the browser\'s back button pauses the battle',
    (await page.evaluate('laneTest.timeScale()')) === 0 && !!(await page.evaluate(`laneTest.locate('BtnResume')`)));
  check('back keeps the page', (await page.evaluate('location.pathname')).endsWith('/index.html'));
  await page.screenshot(join(shots, 'paused.png'));
  // In full screen (asked for on the first tap) the browser takes the first Escape to leave it.
  const fullScreen = await page.evaluate('document.fullscreenElement !== null');
  check('the first tap took the page to full screen', fullScreen);
  if (fullScreen) {
    await page.key('Escape', 'Escape', 27);
    await page.waitFor('document.fullscreenElement === null', 5000, 'full screen left').catch(() => {});
  }
  await page.key('Escape', 'Escape', 27);
  await waitFrames(page, 12);
  check('Escape resumes it', (await page.evaluate('laneTest.timeScale()')) === 1,
    `time scale ${await page.evaluate('laneTest.timeScale()')}, backs ${await page.evaluate('window.lanebound.input.backs')}`);
  await hidePage(page, true);
  check('a hidden page pauses a running battle', (await page.evaluate('laneTest.timeScale()')) === 0);
  await hidePage(page, false);
  await waitFrames(page, 12);
  check('and it stays paused when shown again', (await page.evaluate('laneTest.timeScale()')) === 0);

  // Leaving through the pause panel's "Menu" keeps the battle's counts.
  await tapObject(page, 'BtnMenu');
  await waitScene(page, kMenu, 'the menu after the battle');
  const summonedCount = await page.evaluate(`laneTest.stored('StatsUnitsSummoned')`);
  check('the battle\'s counts are kept on leaving it', summonedCount >= 1, `StatsUnitsSummoned ${summonedCount}`);

  // A reload finds the progress.
  await page.reload();
  await waitRunning(page, 'the reload');
  await attach(page);
  const kept = await page.evaluate(`laneTest.stored('StatsUnitsSummoned')`);
  check('a reload keeps the progress', kept === summonedCount, `StatsUnitsSummoned ${kept}`);

  // A stored value that cannot be read: the game starts as on a first launch, the old value kept
  // aside under a key of its own and reported on the console.
  const consoleAt = page.consoleLines.length;
  await page.evaluate(`localStorage.setItem(localStorage.getItem('lanebound.prefs'), 'not a store {'); true`);
  await page.reload();
  await waitRunning(page, 'the start over an unreadable store');
  await attach(page);
  check('an unreadable store starts the game as a first launch',
    (await page.evaluate(`laneTest.stored('StatsUnitsSummoned')`)) === 0 && (await page.evaluate('laneTest.scene()')) === kMenu);
  const aside = await page.evaluate(`Object.keys(localStorage).filter((k) => k.startsWith('lanebound.prefs.corrupt-'))
    .map((k) => localStorage.getItem(k))`);
  check('the unreadable value is kept aside', aside.includes('not a store {'), JSON.stringify(aside));
  const said = page.consoleSince(consoleAt).filter((l) => /could not|unreadable|aside|corrupt/i.test(l));
  check('the console says so', said.length > 0, said[0] || page.consoleSince(consoleAt).slice(-3).join(' | '));

  // Offline: the service worker serves the page after its first load.
  const controlled = await page.waitFor('navigator.serviceWorker.controller !== null', 15000, 'the service worker')
    .then(() => true, () => false);
  check('a service worker keeps the page', controlled);
  await site.close();
  await page.reload();
  const offline = await waitRunning(page, 'the offline start').then(() => true, (e) => e.message);
  check('the game starts offline after its first load', offline === true, offline === true ? '' : offline);
  site = await serveFolder(pageDir, port);

  // The battle the desktop's check judges, made as the desktop makes it: the same seed, the bot
  // playing, a new player, the same 1280 x 720 pixels (a 16:9 phone at 2x), frames of exactly
  // 1/60 s; frame 30 (no unit out yet) against frame 1200 (the first battle holds the enemy until
  // the first summon, so units fill the lanes only after some seconds). ?frames=N holds the picture of frame N,
  // so the pair is the same on a busy machine. (On a wider phone the battle's background leaves
  // the camera's clear colour at both sides, which the check's ink tolerance takes for outlines.)
  const judgedShot = async (frames, file) => {
    const judgedPage = await browser.openPage(null, { ...kPhone, width: 640, height: 360, deviceScaleFactor: 2 },
      { isolated: true });
    await judgedPage.goto(`${site.url}index.html?scene=battle&autoplay&seed=7&mute&nocache&frames=${frames}`);
    await waitRunning(judgedPage, `the judged battle's frame ${frames}`);
    // Each frame is drawn by the browser's software rasteriser: on two busy cores 1200 frames can
    // take minutes, so the wait is generous (a stuck page still fails, just later).
    await judgedPage.waitFor(`window.lanebound.ctx.exports().lb_frames_run() >= ${frames}`, 420000, `frame ${frames}`);
    await waitFrames(judgedPage, 2);  // the held picture is on screen
    await judgedPage.screenshot(join(shots, file));
    await browser.closePage(judgedPage);
  };
  await judgedShot(30, 'battle_baseline.png');
  await judgedShot(1200, 'battle.png');
  const judged = judgeBattle(join(shots, 'battle_baseline.png'), join(shots, 'battle.png'));
  check('the battle is a full picture with units on the field', judged.ok, judged.detail);

  // Options in the address that make no sense are reported and left out: the game starts as
  // without them.
  const oddPage = await browser.openPage(null, undefined, { isolated: true });
  await oddPage.goto(`${site.url}index.html?nocache&units=many&scene=nowhere&seed=-`);
  const oddStart = await waitRunning(oddPage, 'the start with bad options').then(() => true, (e) => e.message);
  await attach(oddPage);
  await oddPage.waitFor('laneTest.scene() >= 0', 20000, 'the first scene').catch(() => {});
  const oddLine = oddPage.consoleLines.find((l) => l.includes("the page's options are ignored"));
  check('bad options in the address start the game as without them',
    oddStart === true && (await oddPage.evaluate('laneTest.scene()')) === kMenu && !!oddLine, oddLine || String(oddStart));
  await browser.closePage(oddPage);

  // Upright, the page asks to turn the phone.
  await page.setViewport(390, 844);
  await sleep(300);
  check('upright, the page shows the turn-your-phone picture',
    await page.evaluate(`getComputedStyle(document.getElementById('turn')).display !== 'none'`));
  await page.screenshot(join(shots, 'portrait.png'));
  await page.setViewport(844, 390);

  const errors = page.consoleLines.filter((l) => l.startsWith('exception') || l.startsWith('error'));
  check('no errors on the console', errors.length === 0, errors.slice(0, 3).join(' | '));
} catch (e) {
  check('the run went through', false, e.message);
} finally {
  await browser.close();
  await site.close();
  if (!keepShots) rmSync(shots, { recursive: true, force: true });
  else console.log(`screenshots in ${shots}`);
}
process.exit(checks.summary());
