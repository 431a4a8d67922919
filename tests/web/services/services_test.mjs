// Browser checks of the web mixer and the web preferences in headless Chromium: the probe module
// (probe.cpp) runs them over the game's own js/audio.js and js/storage.js. Sound: a tone is heard
// on the bus, at the level the desktop mix gives it, and a page without WebAudio runs silent with
// one line. Storage: progress survives a reload, a closed tab and a closed browser, is saved on
// pagehide, an unreadable value is kept aside, a full quota keeps the last good save, and a
// second tab never writes.
//
//   node --experimental-websocket tests/web/services/services_test.mjs
// Prints one PASS or FAIL line per check, then "N passed, N failed"; exits 1 on any failure.
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { Browser, Checks, serveFolder, sleep } from '../cdp.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const root = join(here, '..', '..', '..');
const site = mkdtempSync(join(tmpdir(), 'lanebound-services-'));
mkdirSync(join(site, 'js'));
execFileSync(join(here, 'build_probe.sh'), [site], { stdio: 'inherit' });
for (const f of ['index.html', 'probe_page.js']) copyFileSync(join(here, f), join(site, f));
for (const f of ['audio.js', 'storage.js']) copyFileSync(join(root, 'engine/platform/web/js', f), join(site, 'js', f));

const checks = new Checks();
const server = await serveFolder(site);
const browser = await Browser.launch();
const url = server.url + 'index.html';
const ready = 'window.probe || window.probeError';

async function open(setupScript = null) {
  const page = await browser.openPage();
  if (setupScript) await page.send('Page.addScriptToEvaluateOnNewDocument', { source: setupScript });
  await page.goto(url);
  await page.waitFor(ready, 20000, 'the probe');
  return page;
}

async function reload(page) {
  await page.reload();
  await page.waitFor(ready, 20000, 'the probe after a reload');
}

// A part that throws is one failed check; the parts after it still run.
async function section(name, body) {
  try {
    await body();
  } catch (e) {
    checks.check(`${name}: the checks ran to the end`, false, e.stack || String(e));
  }
}

// What the game keeps in the page's storage (the filler of the quota check left out).
const stored = (page) => page.evaluate('JSON.stringify(Object.entries(localStorage).filter(([k]) => !k.startsWith("filler")).sort())');
const lines = (page, text) => page.consoleLines.filter((l) => l.includes(text));

try {
  // ---- sound ------------------------------------------------------------------------------------
  await section('the sound of a page with audio', async () => {
    const page = await open();
    checks.check('the page has audio and the context runs', await page.evaluate('window.probe.audible === 1 && laneboundAudio.status().state === "running"'),
      JSON.stringify(await page.evaluate('laneboundAudio.status()')));
    await page.waitFor('laneboundAudio.status().limiter !== "none"', 5000, 'the limiter');
    checks.check('the desktop limiter runs as an AudioWorklet', (await page.evaluate('laneboundAudio.status().limiter')) === 'limiter');
    await page.evaluate('laneboundAudio.peak()');  // hangs the level meter on the bus
    const voice = await page.evaluate('probe.probe_play(0.5, 1, 1, 1)');
    await sleep(300);
    const peak = await page.evaluate('laneboundAudio.peak()');
    checks.check('a tone is heard on the bus', voice !== 0 && peak > 0.45 && peak <= 0.51, `voice ${voice}, peak ${peak.toFixed(3)}`);
    checks.check('one clip buffer for the voice', (await page.evaluate('laneboundAudio.status().clips')) === 1);
    await page.evaluate('probe.probe_pause_all(1)');
    await sleep(200);
    const paused = await page.evaluate('laneboundAudio.peak()');
    const heldVoices = await page.evaluate('probe.probe_voices()');
    await page.evaluate('probe.probe_pause_all(0)');
    await sleep(200);
    const resumed = await page.evaluate('laneboundAudio.peak()');
    checks.check('a pause holds the voice silent and a resume brings it back', paused === 0 && heldVoices === 1 && resumed > 0.4,
      `paused peak ${paused}, voices ${heldVoices}, resumed peak ${resumed.toFixed(3)}`);

    // The same chain offline: below the ceiling a voice is the clip times its volume step times
    // the desktop's headroom; a pile of loud voices never passes the ceiling.
    const offline = await page.evaluate(`(async () => {
      const { makeBus } = await import('./js/audio.js');
      const render = async (voices, volume) => {
        const c = new OfflineAudioContext(2, 22050, 44100);
        const { bus, ready } = makeBus(c);
        const kind = await ready;
        const clip = c.createBuffer(1, 22050, 44100), s = clip.getChannelData(0);
        for (let i = 0; i < s.length; i++) s[i] = 0.5 * Math.sin(2 * Math.PI * 440 * i / 44100);
        for (let v = 0; v < voices; v++) {
          const g = c.createGain(); g.gain.value = volume; g.connect(bus);
          const n = c.createBufferSource(); n.buffer = clip; n.connect(g); n.start(0);
        }
        const out = (await c.startRendering()).getChannelData(0);
        let worst = 0, peak = 0;
        for (let i = 0; i < out.length; i++) {
          worst = Math.max(worst, Math.abs(out[i] - voices * s[i] * volume * 0.7));
          peak = Math.max(peak, Math.abs(out[i]));
        }
        return { kind, worst, peak };
      };
      return { quiet: await render(1, 64 / 128), loud: await render(6, 1) };
    })()`);
    checks.check('offline, a quiet voice is the clip times volume times the headroom, sample for sample',
      offline.quiet.kind === 'limiter' && offline.quiet.worst < 1e-6, JSON.stringify(offline.quiet));
    checks.check('offline, six loud voices stay under the ceiling', offline.loud.peak <= 0.89 + 1e-6 && offline.loud.peak > 0.8,
      JSON.stringify(offline.loud));
    await browser.closePage(page);
  });
  await section('a page without WebAudio', async () => {
    const page = await open('delete window.AudioContext; delete window.webkitAudioContext;');
    const voice = await page.evaluate('probe.probe_play(0.5, 1, 1, 0)');
    checks.check('without WebAudio the probe runs silent with one console line',
      (await page.evaluate('probe.audible')) === 0 && voice !== 0 && lines(page, 'sound: no audio').length === 1 &&
      lines(page, 'exception').length === 0, page.consoleLines.join(' | '));
    await browser.closePage(page);
  });

  // As on a phone: no sound before the first tap. Until then a short sound is dropped (not kept
  // to burst out at the tap) and the music waits; the tap starts the sound.
  await section('sound before and after the first tap', async () => {
    const phone = await Browser.launch({ extraArgs: ['--autoplay-policy=document-user-activation-required'] });
    try {
      const page = await phone.openPage(url);
      await page.waitFor(ready, 20000, 'the probe without autoplay');
      const before = await page.evaluate('laneboundAudio.status().state');
      await page.evaluate('probe.probe_play(0.5, 1, 1, 0)');
      const shortVoices = await page.evaluate('probe.probe_voices()');
      await page.evaluate('probe.probe_play(0.5, 1, 1, 1)');
      const musicVoices = await page.evaluate('probe.probe_voices()');
      await page.evaluate('laneboundAudio.peak()');  // hangs the level meter on the bus
      await sleep(300);
      const silent = await page.evaluate('laneboundAudio.peak()');
      await page.tap(400, 200);
      await page.waitFor('laneboundAudio.status().state === "running"', 5000, 'the context to run after a tap');
      await sleep(300);
      const peak = await page.evaluate('laneboundAudio.peak()');
      checks.check('before the first tap the sound waits: a short sound is dropped, the music kept',
        before === 'suspended' && shortVoices === 0 && musicVoices === 1 && silent === 0,
        `${before}, voices ${shortVoices} then ${musicVoices}, level ${silent}`);
      checks.check('the first tap starts the sound', peak > 0.4, `peak ${peak.toFixed(3)}`);
    } finally {
      await phone.close();
    }
  });

  // ---- storage ----------------------------------------------------------------------------------
  await section('the storage', async () => {
    const page = await open();
    await page.evaluate('localStorage.clear()');
    await reload(page);
    checks.check('a first launch counts one', (await page.evaluate('probe.probe_get()')) === 1);
    await reload(page);
    await reload(page);
    checks.check('progress survives reloads', (await page.evaluate('probe.probe_get()')) === 3);
    const profile = await page.evaluate('localStorage.getItem(localStorage.getItem("lanebound.prefs"))');
    checks.check('the stored profile is the desktop format', /^lanebound-prefs 1\n/.test(profile) && /\nend [0-9a-f]{8}\n$/.test(profile),
      JSON.stringify(profile.slice(0, 40)));
    await page.evaluate('probe.probe_set_unflushed(42)');
    await reload(page);
    checks.check('a change not yet flushed is saved on pagehide', (await page.evaluate('probe.probe_get_unflushed()')) === 42);
    await browser.closePage(page);
    const again = await open();
    checks.check('progress survives closing the tab', (await again.evaluate('probe.probe_get()')) === 5);

    // An unreadable profile: a fresh start, the old value kept whole under another key.
    await again.evaluate('localStorage.setItem(localStorage.getItem("lanebound.prefs"), "garbage, not a profile")');
    const before = again.consoleLines.length;
    await reload(again);
    const aside = await again.evaluate('Object.keys(localStorage).filter((k) => k.startsWith("lanebound.prefs.corrupt-"))');
    checks.check('an unreadable value starts the game as on first launch', (await again.evaluate('probe.probe_get()')) === 1);
    checks.check('the unreadable value is kept aside whole', aside.length === 1 &&
      (await again.evaluate(`localStorage.getItem(${JSON.stringify(aside[0] || '')})`)) === 'garbage, not a profile', JSON.stringify(aside));
    checks.check('the console says so in one line', again.consoleSince(before).filter((l) => l.includes('could not be read')).length === 1,
      again.consoleSince(before).join(' | '));

    // A full quota: the last good save stays, and the console says so once.
    await again.evaluate('probe.probe_save_text(10, 7)');
    const good = await stored(again);
    const filled = await again.evaluate(`(() => {
      let size = 1 << 20;
      for (let n = 0; size >= 1024; n++) {
        try { localStorage.setItem('filler' + n, 'f'.repeat(size)); } catch (e) { size >>= 1; }
      }
      return Object.keys(localStorage).filter((k) => k.startsWith('filler')).length;
    })()`);
    const beforeFull = again.consoleLines.length;
    const savedWhenFull = await again.evaluate('probe.probe_save_text(200000, 8)');
    await again.evaluate('probe.probe_flush()');
    const afterFull = await stored(again);
    checks.check('a full quota keeps the last good save', filled > 0 && savedWhenFull === 0 && afterFull === good);
    checks.check('a full quota is said once on the console',
      again.consoleSince(beforeFull).filter((l) => l.includes('storage is full')).length === 1, again.consoleSince(beforeFull).join(' | '));
    await again.evaluate('Object.keys(localStorage).filter((k) => k.startsWith("filler")).forEach((k) => localStorage.removeItem(k))');
    checks.check('once there is room the pending change is saved', (await again.evaluate('probe.probe_flush()')) === 1 &&
      (await again.evaluate('probe.probe_get()')) === 8);
    await reload(again);
    checks.check('and is there after a reload', (await again.evaluate('probe.probe_get()')) === 9);

    // A module that trapped writes nothing more, not even on pagehide: its state may be half
    // changed, and the last save at a frame's end is the good one.
    await again.evaluate('setTimeout(() => probe.probe_trap(1000), 0)');
    await again.waitFor('laneboundStorage.status().trapped', 5000, 'the trap to be seen');
    const beforeTrapSave = await stored(again);
    const savedAfterTrap = await again.evaluate('probe.probe_flush()');
    await reload(again);
    checks.check('after a trap nothing is saved, and the last good save is loaded', savedAfterTrap === 0 &&
      beforeTrapSave.includes('Launches 9') && (await again.evaluate('probe.probe_get()')) === 10);

    // A second tab: one line on the page and the console, and nothing it does is stored.
    const snapshot = await stored(again);
    const second = await open();
    const note = await second.evaluate('document.getElementById("lanebound-reader")?.textContent || ""');
    checks.check('a second tab is not the writer and says so on the page', !(await second.evaluate('laneboundStorage.status().writer')) &&
      note.includes('open in another tab'), note);
    checks.check('and on the console, once', lines(second, 'in use by the game in another tab').length === 1,
      second.consoleLines.join(' | '));
    await second.evaluate('probe.probe_save_text(5, 100)');
    await reload(second);
    checks.check('a second tab never overwrites the first tab\'s progress', (await stored(again)) === snapshot);
    checks.check('the first tab still saves', (await again.evaluate('probe.probe_save_text(5, 11)')) === 1);
    await browser.closePage(second);

    // The writer going away while a new page waits for the lock (as a reload's old page lets go
    // of it a moment late): the new page becomes the writer.
    const late = await browser.openPage();
    await late.send('Page.navigate', { url });
    await sleep(300);
    await browser.closePage(again);
    await late.waitFor(ready, 20000, 'the probe of the page that waited');
    const handedOver = await late.evaluate('laneboundStorage.status()');
    checks.check('a page that waited for the lock while the writer closed becomes the writer',
      handedOver.writer && handedOver.lockMs > 100 && !(await late.evaluate('!!document.getElementById("lanebound-reader")')),
      JSON.stringify(handedOver));
    await browser.closePage(late);

    // Without Web Locks (a page served over plain http), the lease keeps the same rule.
    const noLocks = 'Object.defineProperty(Navigator.prototype, "locks", { get: () => undefined });';
    const first = await open(noLocks);
    const other = await open(noLocks);
    const status = [await first.evaluate('laneboundStorage.status()'), await other.evaluate('laneboundStorage.status()')];
    const leased = await stored(first);
    await other.evaluate('probe.probe_save_text(5, 200)');
    checks.check('without Web Locks a lease makes the first tab the only writer',
      status[0].how === 'lease' && status[0].writer && !status[1].writer && (await stored(first)) === leased, JSON.stringify(status));
    await browser.closePage(other);
    await browser.closePage(first);
  });

  // The browser closed and started again on the same profile (the same origin: the same port).
  await section('a restarted browser', async () => {
    const profile = mkdtempSync(join(tmpdir(), 'lanebound-profile-'));
    const counts = [];
    try {
      for (let run = 0; run < 2; run++) {
        const restarted = await Browser.launch({ extraArgs: [`--user-data-dir=${profile}`] });
        try {
          const page = await restarted.openPage(url);
          await page.waitFor(ready, 20000, 'the probe in a restarted browser');
          counts.push(await page.evaluate('probe.probe_get()'));
        } finally {
          await restarted.close();
        }
      }
    } finally {
      rmSync(profile, { recursive: true, force: true, maxRetries: 5, retryDelay: 200 });
    }
    checks.check('progress survives closing the browser', counts[0] === 1 && counts[1] === 2, JSON.stringify(counts));
  });
} finally {
  await browser.close();
  await server.close();
  rmSync(site, { recursive: true, force: true });
}
process.exit(checks.summary());
