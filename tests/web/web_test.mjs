// KORVANE in the browser, tested in Debian's Chromium through playwright-core:
// the page's canvas against the native program's headless dumps of the same
// keys, pixel for pixel; drawings kept across a reload, uploaded, downloaded
// and opened by a link; a full storage; and the timings a user feels.
//
// usage: node web_test.mjs   (make web-test builds what it needs first)
// Settings (environment): KORVANE_WEB_BUILD (build-web), KORVANE_NATIVE
// (build/src/korvane), KORVANE_TEMPLATE (build/share/korvane/KORVANE.TMP), CHROMIUM (found
// on PATH), KORVANE_WEB_OUT (where the screenshots go, build-web/web-test).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const top = path.resolve(here, '../..');
const webBuild = path.resolve(process.env.KORVANE_WEB_BUILD || path.join(top, 'build-web'));
const native = path.resolve(process.env.KORVANE_NATIVE || path.join(top, 'build/src/korvane'));
const template = path.resolve(process.env.KORVANE_TEMPLATE || path.join(top, 'build/share/korvane/KORVANE.TMP'));
const out = path.resolve(process.env.KORVANE_WEB_OUT || path.join(webBuild, 'web-test'));
const drawings = path.join(top, 'fuzz/corpus/drawing');  // drawings the program saved itself
const samples = path.join(path.dirname(template), 'samples');  // the sample drawings the build makes
const pictures = path.resolve(path.dirname(native), '../sample_pictures');  // and the pictures it exports of them
fs.mkdirSync(out, { recursive: true });

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    const candidate = path.join(dir, 'chromium');
    if (fs.existsSync(candidate)) return candidate;
  }
  throw new Error('chromium is not on PATH (set CHROMIUM)');
}

// -- the site: the page beside a folder of drawings, as a gallery would be --
const site = fs.mkdtempSync(path.join(os.tmpdir(), 'korvane-site-'));
// Named apart from the samples the build puts beside the page.
fs.copyFileSync(path.join(drawings, 'house.kvn'), path.join(site, 'OURHOUSE.KVN'));
fs.writeFileSync(path.join(site, 'NOTES.KVN'), 'These are not the drawings you are looking for.\n');
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
const server = http.createServer((request, response) => {
  const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
  const file = [webBuild, site].map((dir) => path.join(dir, path.basename(name))).find((f) => fs.existsSync(f));
  if (!file) {
    response.writeHead(404);
    return response.end();
  }
  response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
  fs.createReadStream(file).pipe(response);
});
let browser, origin;

before(async () => {
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  origin = `http://127.0.0.1:${server.address().port}`;
  browser = await chromium.launch({
    executablePath: findChromium(),
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
           '--disable-quic'],
  });
});
after(async () => {
  await browser?.close();
  server.close();
  fs.rmSync(site, { recursive: true, force: true });
});

// -- the native program --
// Runs each script headless, one after the other, in one program folder
// (drive C:, its drawings B:), as the page runs them across reloads; `prepare`
// may fill the folder first, and the first run may name a drawing of B: to
// open. Gives the folder and the last run's final.png.
// A key script in a file of its own, as long as it may be.
function scriptFile(script) {
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'korvane-keys-')), 'keys');
  fs.writeFileSync(file, script);
  return file;
}
function runNative(scripts, prepare = () => {}, drawing = '') {
  const cwd = fs.mkdtempSync(path.join(os.tmpdir(), 'korvane-native-'));
  fs.copyFileSync(template, path.join(cwd, 'KORVANE.TMP'));
  fs.mkdirSync(path.join(cwd, 'drawings'));
  prepare(cwd);
  scripts.forEach((script, run) => {
    const given = run === 0 && drawing ? [path.join(cwd, 'drawings', drawing)] : [];
    execFileSync(native, ['--headless', '--cwd', cwd, '--out', cwd, '--keys', scriptFile(script), ...given]);
  });
  return { cwd, png: fs.readFileSync(path.join(cwd, 'final.png')) };
}

// -- the page --
async function openPage(context, query = '', page = null) {
  page = page || (await context.newPage());
  page.on('pageerror', (error) => console.log('page error:', error.message));
  const started = Date.now();
  await page.goto(`${origin}/index.html${query}`);
  await page.waitForFunction(() => window.korvane && window.korvane.page.firstFrame !== null);
  await page.evaluate(() => korvane.idle());
  return { page, started };
}

// The native script syntax typed as real key events, one press at a time,
// each once the program has answered the one before: the page, like the
// PC's keyboard buffer, holds only a few keys while the program is busy.
const keyNames = {
  Enter: 'Enter', Esc: 'Escape', Bksp: 'Backspace', Tab: 'Tab', Up: 'ArrowUp', Down: 'ArrowDown',
  Left: 'ArrowLeft', Right: 'ArrowRight', Home: 'Home', End: 'End', PgUp: 'PageUp', PgDn: 'PageDown',
  Ins: 'Insert', Del: 'Delete',
};
async function typeKeys(page, script) {
  for (const [, name, ch] of script.matchAll(/\{([^}]*)\}|([^{])/g)) {
    if (ch === '\n' || (name !== undefined && name.startsWith('#'))) continue;
    await page.keyboard.press(ch !== undefined ? ch : keyNames[name] || name);
    await page.evaluate(() => korvane.idle());
  }
}

// The canvas and a PNG, both as RGBA bytes decoded by the browser itself.
async function canvasPixels(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
    return { width: data.width, height: data.height, rgba: Array.from(data.data) };
  });
}
async function pngPixels(page, png) {
  return page.evaluate(async (base64) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const image = await createImageBitmap(new Blob([bytes], { type: 'image/png' }),
                                          { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const data = context.getImageData(0, 0, image.width, image.height);
    return { width: data.width, height: data.height, rgba: Array.from(data.data) };
  }, png.toString('base64'));
}
async function expectCanvasEqualsNative(page, png, what) {
  const [got, want] = [await canvasPixels(page), await pngPixels(page, png)];
  await page.locator('#screen').screenshot({ path: path.join(out, `${what}.png`) });
  assert.deepEqual([got.width, got.height], [want.width, want.height], `${what}: the canvas's size`);
  let differ = 0, first = -1;
  for (let i = 0; i < got.rgba.length; i += 4) {
    if (got.rgba[i] !== want.rgba[i] || got.rgba[i + 1] !== want.rgba[i + 1] || got.rgba[i + 2] !== want.rgba[i + 2]) {
      if (first < 0) first = i / 4;
      differ++;
    }
  }
  const where = first < 0 ? '' : ` (the first at x ${first % got.width}, y ${Math.floor(first / got.width)})`;
  assert.equal(differ, 0, `${what}: ${differ} pixels differ from the native dump${where}`);
}

const fileInPage = async (page, name) =>
  Buffer.from(await page.evaluate((n) => Array.from(FS.readFile(`/korvane/drawings/${n}`)), name));
// Bytes compared without printing them all.
function assertSameBytes(got, want, what) {
  assert.ok(Buffer.compare(got, want) === 0, `${what}: ${got.length} bytes, not the ${want.length} expected`);
}
const statusOf = (page) => page.locator('#status').textContent();

// The first start, then DISPLAY VGA, 3D DRAW, a new drawing SHED with lines
// in two planes (D changes the plane), Esc, SAVE FILE.
const firstStart = '{Enter}';
const drawShed = '{Down}{Down}{Down}{Enter}{Down}{Down}{Enter}{Down}{Down}{Enter}' +
                 '{Enter}shed{Enter}{Down}{Down}{Down}{Enter}{F9}{Right}{Right}{Enter}{Up}{Up}{Enter}' +
                 'd{Right}{Right}{Enter}{PgUp}{Enter}{Esc}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}';
// After a reload: past the start-up message, 3D DRAW, Enter on the first drawing.
const reopen = '{Enter}{Enter}{Enter}';

test('the first screens on the canvas equal the native dumps, pixel for pixel', async () => {
  const context = await browser.newContext();
  const { page, started } = await openPage(context);
  const firstFrame = await page.evaluate(() => korvane.page.firstFrame);
  console.log(`first frame: ${firstFrame.toFixed(0)} ms after the page began loading ` +
              `(${Date.now() - started} ms until it waited for a key)`);
  assert.ok(firstFrame <= 1000, 'the first frame within a second of the page starting to load');
  await expectCanvasEqualsNative(page, runNative(['']).png, 'start_message');
  // A malformed script is refused as a whole, naming where, and the program takes none of it.
  await assert.rejects(page.evaluate(() => korvane.keys('{Enter}{Nope}')), /line 1, column 8/);
  await expectCanvasEqualsNative(page, runNative(['']).png, 'start_message');
  await typeKeys(page, firstStart);
  await expectCanvasEqualsNative(page, runNative([firstStart]).png, 'title_screen');
  // DISPLAY VGA: the text screens in VGA's nine-dot cells, 720 x 400.
  const vga = '{Down}{Down}{Down}{Enter}{Down}{Down}{Enter}{Down}{Down}{Enter}';
  await typeKeys(page, vga);
  await expectCanvasEqualsNative(page, runNative([firstStart + vga]).png, 'title_screen_vga');
  const bytes = ['korvane.wasm', 'korvane.js'].map((f) => fs.statSync(path.join(webBuild, f)).size);
  console.log(`korvane.wasm ${bytes[0]} + korvane.js ${bytes[1]} = ${((bytes[0] + bytes[1]) / 1e6).toFixed(2)} MB`);
  assert.ok(bytes[0] + bytes[1] <= 3e6, 'korvane.wasm and korvane.js fit in 3 MB');
  // QUIT, YES: the program ends, and the page says how to start it again.
  await typeKeys(page, '{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}{Down}{Enter}');
  assert.equal(await page.evaluate(() => korvane.page.exitCode), 0);
  assert.equal(await statusOf(page), 'KORVANE has ended. Reload the page to start it again.');
  await context.close();
});

test('a drawing typed with real keys is the native one, and is there after a reload', async () => {
  const context = await browser.newContext();
  const { page } = await openPage(context);
  await typeKeys(page, firstStart + drawShed);
  const nativeRun = runNative([firstStart + drawShed]);
  await expectCanvasEqualsNative(page, nativeRun.png, 'drawing_saved_vga');
  assertSameBytes(await fileInPage(page, 'SHED.KVN'), fs.readFileSync(path.join(nativeRun.cwd, 'drawings/SHED.KVN')),
                  'SHED.KVN as the native program saves it');

  await page.reload();
  await page.waitForFunction(() => window.korvane && window.korvane.page.firstFrame !== null);
  await page.evaluate(() => korvane.idle());
  await typeKeys(page, reopen);
  await expectCanvasEqualsNative(page, runNative([firstStart + drawShed, reopen]).png, 'drawing_after_reload');
  await context.close();
});

test('a drawing uploaded opens, and downloads with the same bytes', async () => {
  const context = await browser.newContext({ acceptDownloads: true });
  const { page } = await openPage(context);
  const house = path.join(drawings, 'house.kvn');
  await page.setInputFiles('#upload', house);
  await page.waitForFunction(() => document.getElementById('status').textContent.includes('HOUSE.KVN is in B:'));
  await typeKeys(page, reopen);
  const nativeRun = runNative([reopen], (cwd) => fs.copyFileSync(house, path.join(cwd, 'drawings/HOUSE.KVN')));
  await expectCanvasEqualsNative(page, nativeRun.png, 'uploaded_opened');

  await page.selectOption('#drawings', 'HOUSE.KVN');
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download')]);
  assert.equal(download.suggestedFilename(), 'HOUSE.KVN');
  assertSameBytes(fs.readFileSync(await download.path()), fs.readFileSync(house), 'the bytes downloaded');

  // Two pages of the site at once: what one puts into B: the other's writes leave alone.
  const { page: second } = await openPage(context);
  const zigzag = path.join(drawings, 'zigzag.kvn');
  await second.setInputFiles('#upload', zigzag);
  await second.waitForFunction(() => document.getElementById('status').textContent.includes('ZIGZAG.KVN is in B:'));
  await page.setInputFiles('#upload', { name: 'HOUSE2.KVN', mimeType: 'application/octet-stream', buffer: fs.readFileSync(house) });
  await page.waitForFunction(() => document.getElementById('status').textContent.includes('HOUSE2.KVN is in B:'));
  const { page: third } = await openPage(context);
  assert.deepEqual(await third.evaluate(() => FS.readdir('/korvane/drawings').filter((n) => n.endsWith('.KVN')).sort()),
                   ['HOUSE.KVN', 'HOUSE2.KVN', 'ZIGZAG.KVN']);
  assertSameBytes(await fileInPage(third, 'ZIGZAG.KVN'), fs.readFileSync(zigzag), 'ZIGZAG.KVN as the second page put it');
  await context.close();
});

test('?open= opens a drawing beside the page; a missing name or a file that is no drawing says so', async () => {
  const cases = [
    { query: '?open=OURHOUSE.KVN', file: 'OURHOUSE.KVN', picture: 'open_link' },
    { query: '?open=NOTES.KVN', file: 'NOTES.KVN', picture: 'open_not_a_drawing' },
    { query: '?open=NOSUCH.KVN', status: 'NOSUCH.KVN is not on this site.' },
    { query: '?open=..%2Fx', status: '../x is not a drawing name' },
  ];
  for (const c of cases) {
    const context = await browser.newContext();
    const { page } = await openPage(context, c.query);
    if (c.file) {
      // The start-up message first, then the drawing or the program's word on it.
      await typeKeys(page, firstStart);
      const nativeRun = runNative([firstStart], (cwd) => fs.copyFileSync(path.join(site, c.file), path.join(cwd, 'drawings', c.file)),
                                  c.file);
      await expectCanvasEqualsNative(page, nativeRun.png, c.picture);
    } else {
      assert.ok((await statusOf(page)).includes(c.status), `${c.query}: the page says "${c.status}"`);
      await expectCanvasEqualsNative(page, runNative(['']).png, 'open_refused');
    }
    await context.close();
  }
});

test('the gallery shows each sample with its picture, and its link opens it in the drawing screen', async () => {
  const context = await browser.newContext();
  const { page } = await openPage(context);
  const names = fs.readdirSync(samples).filter((name) => name.endsWith('.KVN')).sort();
  assert.equal(names.length, 6, 'the build makes six samples');
  await page.waitForFunction((count) => document.querySelectorAll('#gallery img').length === count &&
                                        Array.from(document.querySelectorAll('#gallery img')).every((img) => img.complete),
                             names.length);
  const shown = await page.$$eval('#gallery a', (links) => links.map((link) => ({
    name: link.textContent, href: link.getAttribute('href'),
    picture: { width: link.querySelector('img').naturalWidth, height: link.querySelector('img').naturalHeight },
  })));
  assert.deepEqual(shown.map((s) => [s.name, s.href]), names.map((name) => [name, `?open=${name}`]));
  // Each picture loaded, the size of the one the build's export drew.
  for (const s of shown) {
    const png = fs.readFileSync(path.join(pictures, s.name.replace(/\.KVN$/, '.png')));
    assert.deepEqual(s.picture, { width: png.readUInt32BE(16), height: png.readUInt32BE(20) }, `${s.name}'s picture`);
  }
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen', 'the keys go to the canvas');
  await page.screenshot({ path: path.join(out, 'gallery_page.png') });
  await context.close();

  // Each in a browser of its own, as a first visit from the gallery is.
  for (const name of names) {
    const visit = await browser.newContext();
    const { page } = await openPage(visit);
    await page.click(`#gallery a[href="?open=${name}"]`);
    await page.waitForURL(`**/index.html?open=${name}`);
    await page.waitForFunction(() => window.korvane && window.korvane.page.firstFrame !== null);
    await page.evaluate(() => korvane.idle());
    assert.equal(await page.evaluate(() => document.activeElement.id), 'screen', `${name}: the keys go to the canvas`);
    await typeKeys(page, firstStart);
    const nativeRun = runNative([firstStart], (cwd) => fs.copyFileSync(path.join(samples, name), path.join(cwd, 'drawings', name)),
                                name);
    await expectCanvasEqualsNative(page, nativeRun.png, `gallery_${path.basename(name, '.KVN').toLowerCase()}`);
    await visit.close();
  }
});

test('a link to a drawing the visitor has changed in B: replaces it only when they say so', async () => {
  const sample = fs.readFileSync(path.join(samples, 'HOUSE.KVN'));
  const changed = fs.readFileSync(path.join(drawings, 'house.kvn'));
  const context = await browser.newContext();
  const { page } = await openPage(context, '?open=HOUSE.KVN');
  const asked = [];
  let answer = null;
  page.on('dialog', (dialog) => {
    asked.push(dialog.message());
    return answer === 'replace' ? dialog.accept() : dialog.dismiss();
  });
  const cases = [
    { answer: null, asked: 0, kept: sample, what: 'the sample unchanged: opened again without asking' },
    { change: true, answer: 'keep', asked: 1, kept: changed, what: 'changed, kept: the visitor\'s drawing opened' },
    { answer: 'replace', asked: 1, kept: sample, what: 'changed, replaced: the sample again' },
  ];
  for (const c of cases) {
    if (c.change) {
      await page.evaluate(async (bytes) => {
        FS.writeFile('/korvane/drawings/HOUSE.KVN', Uint8Array.from(bytes));
        await korvane.drives.sync();
      }, Array.from(changed));
    }
    answer = c.answer;
    asked.length = 0;
    await openPage(context, '?open=HOUSE.KVN', page);
    assert.equal(asked.length, c.asked, `${c.what}: asked ${asked.length} times`);
    if (c.asked) assert.equal(asked[0], 'HOUSE.KVN in B: differs from the one on this site. Replace it with the one on this site?');
    assertSameBytes(await fileInPage(page, 'HOUSE.KVN'), c.kept, c.what);
    await typeKeys(page, firstStart);
    const nativeRun = runNative([firstStart], (cwd) => fs.writeFileSync(path.join(cwd, 'drawings/HOUSE.KVN'), c.kept), 'HOUSE.KVN');
    await expectCanvasEqualsNative(page, nativeRun.png, `open_link_${c.answer || 'same'}`);
  }
  await context.close();
});

// The native program on a disk that holds the template and one small drawing
// and no more (a tmpfs of two pages, mounted in a namespace of its own): its
// final.png, or nothing where such a disk cannot be had.
function runNativeOnFullDisk(script) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'korvane-full-'));
  fs.mkdirSync(path.join(work, 'out'));
  fs.mkdirSync(path.join(work, 'disk'));
  const run = 'mount -t tmpfs -o size=8k tmpfs "$1/disk" && cd "$1/disk" && mkdir drawings && cp "$2" KORVANE.TMP && ' +
              'exec "$3" --headless --cwd . --out "$1/out" --keys "$4"';
  try {
    execFileSync('unshare', ['-rm', 'sh', '-c', run, 'sh', work, template, native, scriptFile(script)], { stdio: 'pipe' });
  } catch {
    return null;
  }
  return fs.readFileSync(path.join(work, 'out/final.png'));
}

test('a full storage is a full disk: the message, and the old file kept', async (t) => {
  // What a fresh page uses of its storage; the quota, set before the page
  // first opens its storage, leaves room for the first save and not the second.
  const probe = await browser.newContext();
  const { page: first } = await openPage(probe);
  const usage = await first.evaluate(async () => (await navigator.storage.estimate()).usage);
  await probe.close();
  const context = await browser.newContext();
  const blank = await context.newPage();
  await (await context.newCDPSession(blank)).send('Storage.overrideQuotaForOrigin', { origin, quotaSize: usage + 3000 });
  const { page } = await openPage(context, '', blank);
  await page.evaluate((keys) => korvane.keys(keys), firstStart + drawShed + '{Enter}');
  const before = await fileInPage(page, 'SHED.KVN');
  // Back to LINES, two hundred more lines, SAVE FILE.
  const moreLines = '{Up}{Up}{Up}{Up}{Up}{Up}{Enter}' + '{Home}{Enter}{End}{Enter}'.repeat(100) +
                    '{Esc}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}';
  await page.evaluate((keys) => korvane.keys(keys), moreLines);
  assertSameBytes(await fileInPage(page, 'SHED.KVN'), before, 'the old SHED.KVN still in B:');
  assert.equal(await statusOf(page), 'The browser\u2019s storage for this page is full.');
  const nativeFull = runNativeOnFullDisk(firstStart + drawShed + '{Enter}' + moreLines);
  if (nativeFull) {
    await expectCanvasEqualsNative(page, nativeFull, 'storage_full');
  } else {
    await page.locator('#screen').screenshot({ path: path.join(out, 'storage_full.png') });
    t.diagnostic('no tmpfs in a namespace of its own here: the message is not set against a native full disk');
  }

  // What is kept is the old file: a reload reads the drives back from the storage.
  await page.reload();
  await page.waitForFunction(() => window.korvane && window.korvane.page.firstFrame !== null);
  assertSameBytes(await fileInPage(page, 'SHED.KVN'), before, 'the stored SHED.KVN');
  await context.close();
});

// LINES drawing `count` lines over the whole plane: each a few steps of the
// cursor at the template's unit of 100, in one of the eight directions,
// chosen by a fixed sequence of numbers and kept off the edges of the space.
function linesAllOver(count) {
  const moves = [['{Right}', 1, 0], ['{Left}', -1, 0], ['{Up}', 0, 1], ['{Down}', 0, -1], ['{Home}', -1, 1],
                 ['{PgUp}', 1, 1], ['{End}', -1, -1], ['{PgDn}', 1, -1]];
  let seed = 21, x = 0, y = 0, keys = '';
  const next = (n) => {
    seed = (Math.imul(seed, 1664525) + 1013904223) >>> 0;
    return (seed >>> 16) % n;
  };
  for (let line = 0; line < count; ) {
    const [key, dx, dy] = moves[next(8)];
    const steps = 1 + next(16);
    if (Math.abs(x + dx * steps) > 60 || Math.abs(y + dy * steps) > 60) continue;
    x += dx * steps;
    y += dy * steps;
    keys += key.repeat(steps) + '{Enter}';
    line++;
  }
  return keys;
}

test('a cursor step with 3000 lines, the tones, F12 and the page without storage', async () => {
  const context = await browser.newContext({ acceptDownloads: true });
  const { page } = await openPage(context);
  // VGA, a new drawing, LINES: 2999 lines, and the line being drawn makes 3000.
  const toLines = firstStart + '{Down}{Down}{Down}{Enter}{Down}{Down}{Enter}{Down}{Down}{Enter}' +
                  '{Enter}many{Enter}{Down}{Down}{Down}{Enter}' + linesAllOver(2999);
  await page.evaluate((keys) => korvane.keys(keys), toLines);
  await page.evaluate(() => { korvane.page.keyTimes = []; });
  const steps = '{Right}{Left}'.repeat(30);
  await typeKeys(page, steps);
  const times = (await page.evaluate(() => korvane.page.keyTimes)).sort((a, b) => a - b);
  const median = times[Math.floor(times.length / 2)];
  console.log(`one cursor step with 3000 lines on screen: median ${median.toFixed(2)} ms, ` +
              `slowest ${times[times.length - 1].toFixed(2)} ms of ${times.length}`);
  assert.equal(times.length, 60, 'every step answered');
  assert.ok(median <= 16, 'a cursor step within a frame');
  const withLines = runNative([toLines + steps]);
  await expectCanvasEqualsNative(page, withLines.png, 'cursor_3000_lines_vga');

  // Past the edge of the space the cursor beeps: the tones the native program traces.
  const toEdge = '{Right}'.repeat(80);
  await page.evaluate(() => { korvane.page.tones = []; });
  await typeKeys(page, toEdge);
  const trace = path.join(withLines.cwd, 'trace');
  execFileSync(native, ['--headless', '--cwd', withLines.cwd, '--out', withLines.cwd, '--trace', trace,
                        '--keys', scriptFile(toLines + steps + toEdge)]);
  const traced = fs.readFileSync(trace, 'utf8').trim().split('\n').filter(Boolean).map((line) => line.split(' ').map(Number));
  const tones = await page.evaluate(() => korvane.page.tones);
  assert.ok(traced.length > 0, 'the native program beeps at the edge');
  assert.deepEqual(tones.map(([hertz, seconds]) => [hertz, Math.round(seconds * 18.2 * 1000) / 1000]),
                   traced.map(([, hertz, ticks]) => [hertz, ticks]), 'the page sounds the tones the native program traces');

  // F12 downloads a PNG of the screen, the screen's own pixels.
  const [download] = await Promise.all([page.waitForEvent('download'), page.keyboard.press('F12')]);
  assert.match(download.suggestedFilename(), /^korvane-\d{8}-\d{6}\.png$/);
  await expectCanvasEqualsNative(page, fs.readFileSync(await download.path()), 'screenshot_f12');
  await context.close();

  // Without IndexedDB the drives live in memory, and the page says so.
  const memory = await browser.newContext();
  await memory.addInitScript(() => Object.defineProperty(window, 'indexedDB', { value: undefined }));
  const { page: inMemory } = await openPage(memory);
  assert.match(await statusOf(inMemory), /keeps nothing for this page/);
  await typeKeys(inMemory, firstStart + drawShed);
  assert.equal((await fileInPage(inMemory, 'SHED.KVN')).length, 682, 'a save still works, in memory');
  await memory.close();
});
