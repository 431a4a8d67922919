// A small DevTools-protocol driver for the browser tests: serves a folder on 127.0.0.1, starts
// Debian's headless Chromium, opens a page emulating a phone held sideways (844 x 390 CSS pixels
// at 3x, touch, mobile), and offers what the tests need: real touch events, JavaScript
// evaluation, screenshots and the page's console. Node's own WebSocket (run node with
// --experimental-websocket) and http server; no npm packages.
//
//   const browser = await Browser.launch();
//   const site = await serveFolder('build/web');
//   const page = await browser.openPage(site.url + 'index.html');
//   await page.tap(400, 200);
//   await page.screenshot('/tmp/shot.png');
//   await browser.close(); site.close();
import { spawn } from 'node:child_process';
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join, normalize, sep } from 'node:path';

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export const kPhone = { width: 844, height: 390, deviceScaleFactor: 3, mobile: true, maxTouchPoints: 5 };

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.ttf': 'font/ttf', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.svg': 'image/svg+xml',
};

// Serves `folder` on 127.0.0.1 at a free port (or `port`); a path outside the folder is a 404.
// `headers` go with every file (e.g. the cross-origin isolation a benchmark asks for: an isolated
// page's clock counts in microseconds, not in steps of 0.1 ms).
export async function serveFolder(folder, port = 0, headers = {}) {
  const root = normalize(folder + sep);
  const server = createServer((req, res) => {
    let path;
    try {
      path = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (path.endsWith('/')) path += 'index.html';
    const file = normalize(join(root, path));
    if (!file.startsWith(root)) {
      res.writeHead(404).end();
      return;
    }
    try {
      if (!statSync(file).isFile()) throw new Error('not a file');
      const body = readFileSync(file);
      res.writeHead(200, { 'Content-Type': kTypes[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache',
                          ...headers });
      res.end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', resolve);
  });
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}

// One DevTools connection; commands return promises, events go to listeners.
class Connection {
  constructor(ws) {
    this.ws = ws;
    this.nextId = 1;
    this.waiting = new Map();
    this.listeners = new Set();
    ws.onmessage = (m) => {
      const msg = JSON.parse(m.data);
      if (msg.id && this.waiting.has(msg.id)) {
        const { resolve, reject, method } = this.waiting.get(msg.id);
        this.waiting.delete(msg.id);
        if (msg.error) reject(new Error(`${method}: ${msg.error.message}`));
        else resolve(msg.result);
      } else if (msg.method) {
        for (const listener of this.listeners) listener(msg);
      }
    };
    ws.onclose = () => {
      for (const { reject, method } of this.waiting.values()) reject(new Error(`${method}: the browser went away`));
      this.waiting.clear();
    };
  }

  send(method, params = {}, sessionId = undefined) {
    return new Promise((resolve, reject) => {
      const id = this.nextId++;
      this.waiting.set(id, { resolve, reject, method });
      this.ws.send(JSON.stringify({ id, method, params, sessionId }));
    });
  }
}

// A tab with its own session: phone emulation, touches, evaluation, screenshots, console.
export class Page {
  constructor(connection, sessionId, targetId, phone) {
    this.connection = connection;
    this.sessionId = sessionId;
    this.targetId = targetId;
    this.phone = phone;
    this.consoleLines = [];  // every console message and uncaught exception, in order
    this.loadEvents = 0;
    connection.listeners.add((msg) => {
      if (msg.sessionId !== sessionId) return;
      if (msg.method === 'Runtime.consoleAPICalled') {
        const text = msg.params.args.map((a) => (a.value !== undefined ? String(a.value) : a.description || '')).join(' ');
        this.consoleLines.push(`${msg.params.type}: ${text}`);
      } else if (msg.method === 'Runtime.exceptionThrown') {
        const d = msg.params.exceptionDetails;
        this.consoleLines.push(`exception: ${d.exception?.description || d.text}`);
      } else if (msg.method === 'Page.loadEventFired') {
        this.loadEvents++;
      }
    });
  }

  send(method, params = {}) { return this.connection.send(method, params, this.sessionId); }

  async setup() {
    const p = this.phone;
    await this.send('Runtime.enable');
    await this.send('Page.enable');
    await this.send('Emulation.setDeviceMetricsOverride', {
      width: p.width, height: p.height, deviceScaleFactor: p.deviceScaleFactor, mobile: p.mobile,
      screenOrientation: p.width > p.height ? { type: 'landscapePrimary', angle: 90 } : { type: 'portraitPrimary', angle: 0 },
    });
    await this.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: p.maxTouchPoints });
  }

  // Turns the emulated phone (a portrait phone is the same phone upright).
  async setViewport(width, height) {
    this.phone = { ...this.phone, width, height };
    await this.setup();
  }

  // Navigates and waits for the load event (not for the game: see waitFor).
  async goto(url) {
    const loads = this.loadEvents;
    await this.send('Page.navigate', { url });
    await this.waitFor(() => this.loadEvents > loads, 30000, 'the page load');
  }

  async reload() {
    const loads = this.loadEvents;
    await this.send('Page.reload', { ignoreCache: false });
    await this.waitFor(() => this.loadEvents > loads, 30000, 'the page reload');
  }

  // The value of a JavaScript expression in the page (promises awaited); a thrown error rejects.
  async evaluate(expression) {
    const r = await this.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) throw new Error(`evaluate ${expression}: ${r.exceptionDetails.exception?.description || r.exceptionDetails.text}`);
    return r.result.value;
  }

  // Polls `condition` (a function, or an expression evaluated in the page) until it is truthy.
  async waitFor(condition, timeoutMs = 20000, what = String(condition)) {
    const deadline = Date.now() + timeoutMs;
    for (;;) {
      const value = typeof condition === 'function' ? await condition() : await this.evaluate(condition);
      if (value) return value;
      if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
      await sleep(50);
    }
  }

  // Touches in CSS pixels from the top left: one finger per point, `id` tells fingers apart.
  touch(type, points) {
    return this.send('Input.dispatchTouchEvent', {
      type, touchPoints: points.map((p, i) => ({ x: p.x, y: p.y, id: p.id ?? i, radiusX: 4, radiusY: 4, force: 1 })),
    });
  }

  // A finger down and up again after `holdMs`.
  async tap(x, y, holdMs = 60) {
    await this.touch('touchStart', [{ x, y }]);
    await sleep(holdMs);
    await this.touch('touchEnd', []);
  }

  key(key, code = key, keyCode = 0) {
    return Promise.all(['keyDown', 'keyUp'].map((type) =>
      this.send('Input.dispatchKeyEvent', { type, key, code, windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode })));
  }

  // The browser's back button (the history's previous entry).
  async back() {
    const { currentIndex, entries } = await this.send('Page.getNavigationHistory');
    if (currentIndex > 0) await this.send('Page.navigateToHistoryEntry', { entryId: entries[currentIndex - 1].id });
  }

  // A PNG of the page as the phone shows it (device pixels); written to `path` when given.
  async screenshot(path = null) {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    const png = Buffer.from(data, 'base64');
    if (path) writeFileSync(path, png);
    return png;
  }

  consoleSince(index) { return this.consoleLines.slice(index); }
}

export class Browser {
  // Starts Chromium with a fresh profile; `extraArgs` are added to its command line.
  static async launch({ extraArgs = [], executable = process.env.CHROMIUM || 'chromium' } = {}) {
    const profile = mkdtempSync(join(tmpdir(), 'lanebound-chromium-'));
    const args = ['--headless=new', '--disable-gpu', '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
      '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--disable-quic', '--autoplay-policy=no-user-gesture-required', '--hide-scrollbars', '--mute-audio',
      `--user-data-dir=${profile}`, '--remote-debugging-port=0', ...extraArgs, 'about:blank'];
    // Chromium refuses to start as root inside its own sandbox.
    if (process.getuid?.() === 0) args.unshift('--no-sandbox');
    const child = spawn(executable, args, { stdio: ['ignore', 'ignore', 'pipe'] });
    const exited = new Promise((resolve) => child.once('exit', resolve));
    let wsUrl;
    try {
      wsUrl = await new Promise((resolve, reject) => {
        let err = '';
        const timer = setTimeout(() => reject(new Error(`chromium gave no DevTools address: ${err.slice(-400)}`)), 30000);
        child.once('error', (e) => { clearTimeout(timer); reject(new Error(`chromium could not start: ${e.message}`)); });
        child.once('exit', (code) => { clearTimeout(timer); reject(new Error(`chromium exited (${code}): ${err.slice(-400)}`)); });
        child.stderr.on('data', (d) => {
          err += d;
          const m = /DevTools listening on (ws:\S+)/.exec(err);
          if (m) { clearTimeout(timer); resolve(m[1]); }
        });
      });
    } catch (e) {
      child.kill();
      rmSync(profile, { recursive: true, force: true, maxRetries: 5, retryDelay: 200 });
      throw e;
    }
    child.stderr.resume();
    const ws = new WebSocket(wsUrl);
    await new Promise((resolve, reject) => { ws.onopen = resolve; ws.onerror = () => reject(new Error('no DevTools connection')); });
    return new Browser(child, exited, profile, new Connection(ws));
  }

  constructor(child, exited, profile, connection) {
    this.child = child;
    this.exited = exited;
    this.profile = profile;
    this.connection = connection;
  }

  // A new tab emulating `phone` (the landscape phone unless told), navigated to `url` if given.
  // `isolated`: in a browser context of its own, with storage no other tab shares (a new player).
  async openPage(url = null, phone = kPhone, { isolated = false } = {}) {
    const context = isolated ? await this.connection.send('Target.createBrowserContext', { disposeOnDetach: true }) : null;
    const { targetId } = await this.connection.send('Target.createTarget', {
      url: 'about:blank', ...(context ? { browserContextId: context.browserContextId } : {}) });
    const { sessionId } = await this.connection.send('Target.attachToTarget', { targetId, flatten: true });
    const page = new Page(this.connection, sessionId, targetId, phone);
    await page.setup();
    if (url) await page.goto(url);
    return page;
  }

  async closePage(page) { await this.connection.send('Target.closeTarget', { targetId: page.targetId }); }

  async close() {
    await Promise.race([this.connection.send('Browser.close').catch(() => {}), sleep(5000)]);
    await Promise.race([this.exited, sleep(5000).then(() => this.child.kill('SIGKILL'))]);
    this.connection.ws.close();
    rmSync(this.profile, { recursive: true, force: true, maxRetries: 5, retryDelay: 200 });
  }
}

// Counts checks and prints them as the test scripts of this tree do: one PASS or FAIL line each,
// then "N passed, N failed".
export class Checks {
  constructor() { this.passed = 0; this.failed = 0; }
  check(name, ok, detail = '') {
    if (ok) this.passed++;
    else this.failed++;
    console.log(`${ok ? 'PASS' : 'FAIL'} ${name}${detail ? ` (${detail})` : ''}`);
    return ok;
  }
  summary() {
    console.log(`${this.passed} passed, ${this.failed} failed`);
    return this.failed === 0 && this.passed > 0 ? 0 : 1;
  }
}

// Reads a PNG (8-bit RGB or RGBA, as Chromium writes them) into {width, height, rgba}.
export async function decodePng(png) {
  const { inflateSync } = await import('node:zlib');
  let at = 8, width = 0, height = 0, colour = 0;
  const idat = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at), kind = png.toString('latin1', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (kind === 'IHDR') { width = body.readUInt32BE(0); height = body.readUInt32BE(4); colour = body[9]; }
    else if (kind === 'IDAT') idat.push(body);
    else if (kind === 'IEND') break;
    at += 12 + length;
  }
  const channels = colour === 6 ? 4 : 3, stride = width * channels;
  const raw = inflateSync(Buffer.concat(idat));
  const rgba = new Uint8Array(width * height * 4);
  let previous = new Uint8Array(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = Uint8Array.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? line[x - channels] : 0, b = previous[x], c = x >= channels ? previous[x - channels] : 0;
      let add = 0;
      if (filter === 1) add = a;
      else if (filter === 2) add = b;
      else if (filter === 3) add = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        add = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[x] = (line[x] + add) & 255;
    }
    for (let x = 0; x < width; x++)
      for (let k = 0; k < 4; k++) rgba[(y * width + x) * 4 + k] = k < channels ? line[x * channels + k] : 255;
    previous = line;
  }
  return { width, height, rgba };
}
