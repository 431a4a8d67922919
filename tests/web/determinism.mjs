// One game, one result: the headless simulator's battles for a few seeds, Classic and Arena,
// run natively and as WebAssembly in headless Chromium, must print the same JSON byte for byte
// (apart from the wall-clock figures, which are the machine's, not the battle's).
//
//   node --experimental-websocket tests/web/determinism.mjs NATIVE_SIM SIM_WASM
//
// NATIVE_SIM is a lanebound-sim binary, SIM_WASM the lanebound-sim.wasm of the browser build.
// Prints a PASS or FAIL line per battle, then "N passed, N failed"; exits 1 on any failure.
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { Browser, Checks, serveFolder } from './cdp.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, '../..');

// Each case is one lanebound-sim command line: the default army and a mixed one with ranged
// kinds, perks and summons, Classic levels and Arena waves, a few hundred game seconds each.
const kCases = [
  ['--seed', '1', '--battles', '3', '--max-time', '300'],
  ['--seed', '11', '--battles', '2', '--max-time', '300', '--level', '4', '--unit-level', '3',
    '--slots', 'Warrior,Archer,Ninja,Necromancer,Gunslinger,Tinker'],
  ['--mode', 'arena', '--seed', '5', '--battles', '2', '--max-time', '300', '--unit-level', '2',
    '--slots', 'Knight,Archer,Steel Bat,Thief,Paladin,Elf Maiden'],
  ['--mode', 'arena', '--seed', '40', '--max-time', '400'],
];

// Wall-clock time differs between runs and machines; everything else is the battle's.
const kWallClockFields = /,"(wall_ms|sim_speed)":[-0-9.e+]+/g;
const battleLines = (text) => text.split('\n').filter((l) => l !== '').map((l) => l.replace(kWallClockFields, ''));

async function main() {
  const [nativeSim, simWasm] = process.argv.slice(2);
  if (!nativeSim || !simWasm) {
    console.error('usage: determinism.mjs NATIVE_SIM SIM_WASM');
    return 2;
  }
  const checks = new Checks();
  const folder = mkdtempSync(join(tmpdir(), 'lanebound-determinism-'));
  copyFileSync(join(here, 'determinism.html'), join(folder, 'index.html'));
  copyFileSync(join(root, 'engine/platform/web/js/wasi.js'), join(folder, 'wasi.js'));
  copyFileSync(simWasm, join(folder, 'lanebound-sim.wasm'));
  const site = await serveFolder(folder);
  const browser = await Browser.launch();
  try {
    const page = await browser.openPage(site.url + 'index.html');
    await page.waitFor('window.simReady === true', 30000, 'the simulator module');
    for (const args of kCases) {
      const native = battleLines(execFileSync(nativeSim, [...args, '--json'], { encoding: 'utf8' }));
      const web = await page.evaluate(`window.runSim(${JSON.stringify(args)})`);
      const wasm = battleLines(web.output);
      const name = args.join(' ');
      const ok = web.status === 0;
      if (!checks.check(`${name}: the browser run succeeds`, ok, ok ? '' : web.output.trim())) continue;
      const sameCount = native.length === wasm.length;
      checks.check(`${name}: as many lines`, sameCount, sameCount ? '' : `${native.length} vs ${wasm.length}`);
      native.forEach((line, i) => {
        const seed = /"seed":(\d+)/.exec(line)?.[1];
        const what = seed ? `seed ${seed}` : 'summary';
        const same = line === wasm[i];
        checks.check(`${name}: ${what} is the same battle`, same, same ? '' : `native ${line}\n     wasm   ${wasm[i]}`);
      });
    }
    const errors = page.consoleLines.filter((l) => l.startsWith('exception') || l.startsWith('error'));
    checks.check('the page reports no errors', errors.length === 0, errors.join('; '));
  } finally {
    await browser.close();
    await site.close();
    rmSync(folder, { recursive: true, force: true });
  }
  return checks.summary();
}

process.exitCode = await main();
