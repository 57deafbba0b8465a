// The page's speed set against the native program's, on the same key
// scripts in the same run: a repaint of 3000 lines, 2000 cursor steps at
// 2999 lines and the load of TERRAIN, each within twice the native time.
// Each is timed as the time a script of many of them adds to the script that
// leads up to it, the best of three, in the page and headless alike.
//
// usage: node speed_test.mjs   (tests/web/run.sh runs it)
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { startSite, openPage, nativeFolder, runNative, firstStart, samples, linesAllOver } from './page_site.mjs';

const kTimes = 5;
const kMostTimesNative = 2;

let site;
before(async () => { site = await startSite(); });
after(async () => { await site?.close(); });


const vga = '{Down}{Down}{Down}{Enter}{Down}{Down}{Enter}{Down}{Down}{Enter}';
const toLines = '{Down}{Down}{Down}{Enter}';
// 3D DRAW, Enter on the one drawing of B:.
const openOnly = firstStart + vga + '{Enter}{Enter}';
// From the image menu's first row: MAIN MENU, and leave the drawing.
const toMainMenu = '{Down}'.repeat(11) + '{Enter}{Down}{Enter}';

// A drawing of 2999 lines, drawn by the native program and saved.
function manyLines() {
  const cwd = nativeFolder();
  runNative(cwd, firstStart + vga + '{Enter}many{Enter}' + toLines + linesAllOver(2999) +
                 '{Esc}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}{Enter}');
  return fs.readFileSync(path.join(cwd, 'drawings/MANY.KVN'));
}

// Each: the drawing in B:, the script leading up, the script timed, and how many it does.
function benchmarks() {
  const many = manyLines();
  return [
    // The line being drawn makes 3000, then F10 repaints them.
    { what: 'a repaint of 3000 lines', name: 'MANY.KVN', drawing: many, count: 1500,
      setup: openOnly + toLines + '{Right}{Enter}{Esc}', timed: (n) => '{F10}'.repeat(n) },
    { what: '2000 cursor steps at 2999 lines', name: 'MANY.KVN', drawing: many, count: 30,
      setup: openOnly + toLines, timed: (n) => '{Right}{Left}'.repeat(1000 * n) },
    { what: 'the load of TERRAIN', name: 'TERRAIN.KVN', drawing: fs.readFileSync(path.join(samples, 'TERRAIN.KVN')),
      count: 300, setup: firstStart + vga, timed: (n) => ('{Enter}{Enter}' + toMainMenu).repeat(n) },
  ];
}

function timeNative(b) {
  const cwd = nativeFolder((dir) => fs.writeFileSync(path.join(dir, 'drawings', b.name), b.drawing));
  const best = (script) => Math.min(...Array.from({ length: kTimes }, () => runNative(cwd, script)));
  return best(b.setup + b.timed(b.count)) - best(b.setup);
}

async function timePage(b) {
  const context = await site.browser.newContext();
  const page = await openPage(site, context);
  await page.evaluate(({ name, bytes }) => FS.writeFile(`/korvane/drawings/${name}`, Uint8Array.from(bytes)),
                      { name: b.name, bytes: Array.from(b.drawing) });
  await page.evaluate((keys) => korvane.keys(keys), b.setup);
  const times = [];
  for (let i = 0; i < kTimes; i++) {
    times.push(await page.evaluate(async (keys) => {
      const started = performance.now();
      await korvane.keys(keys);
      return performance.now() - started;
    }, b.timed(b.count)));
  }
  await context.close();
  return Math.min(...times);
}

test('the page is within twice the native program\'s time', async () => {
  const results = [];
  for (const b of benchmarks()) {
    const nativeMs = timeNative(b) / b.count, pageMs = (await timePage(b)) / b.count;
    results.push({ what: b.what, nativeMs, pageMs, ratio: pageMs / nativeMs });
    console.log(`${b.what}: native ${nativeMs.toFixed(3)} ms, page ${pageMs.toFixed(3)} ms, ` +
                `${(pageMs / nativeMs).toFixed(2)} times native`);
  }
  for (const r of results) assert.ok(r.ratio <= kMostTimesNative, `${r.what}: ${r.ratio.toFixed(2)} times native`);
});
