// KORVANE in the browser, tested in Debian's Chromium through playwright-core:
// the page's canvas against the native program's headless dumps of the same
// keys, pixel for pixel; drawings kept across a reload, uploaded, downloaded,
// deleted, opened and shared by a link; two tabs; unsaved work asked about;
// a full storage; the page's help, keys, full screen and accessibility; and
// the timings a user feels.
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
import zlib from 'node:zlib';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { findChromium, linesAllOver, native, out, samples, siteFolder, template } from './page_site.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const top = path.resolve(here, '../..');
const drawings = path.join(top, 'fuzz/corpus/drawing');  // drawings the program saved itself
const pictures = path.resolve(path.dirname(native), '../sample_pictures');  // and the pictures it exports of them

// -- the site: the page beside a folder of drawings, as a gallery would be --
const site = fs.mkdtempSync(path.join(os.tmpdir(), 'korvane-site-'));
// Named apart from the samples the build puts beside the page.
fs.copyFileSync(path.join(drawings, 'house.kvn'), path.join(site, 'OURHOUSE.KVN'));
fs.writeFileSync(path.join(site, 'NOTES.KVN'), 'These are not the drawings you are looking for.\n');
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
const server = http.createServer((request, response) => {
  const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
  const file = [siteFolder, site].map((dir) => path.join(dir, path.basename(name))).find((f) => fs.existsSync(f));
  if (!file) {
    response.writeHead(404);
    return response.end();
  }
  response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
  fs.createReadStream(file).pipe(response);
});
let browser, origin, nativeSetup;

before(async () => {
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  origin = `http://127.0.0.1:${server.address().port}`;
  browser = await chromium.launch({
    executablePath: findChromium(),
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
           '--disable-quic'],
  });
  // The setup a first start gives, as the native program's SAVE SETUP writes
  // it after DISPLAY VGA: the page's C: must start with the same.
  const cwd = fs.mkdtempSync(path.join(os.tmpdir(), 'korvane-setup-'));
  fs.copyFileSync(template, path.join(cwd, 'KORVANE.TMP'));
  fs.mkdirSync(path.join(cwd, 'drawings'));
  execFileSync(native, ['--headless', '--cwd', cwd, '--out', cwd, '--keys',
                        scriptFile('{Enter}' + toVga + '{Down}{Down}{Down}{Down}{Enter}{Down}{Enter}{Enter}')]);
  nativeSetup = fs.readFileSync(path.join(cwd, 'KORVANE.CFG'));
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
  fs.writeFileSync(path.join(cwd, 'KORVANE.CFG'), nativeSetup);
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
// Records, for each key that reaches the window, whether the page kept it from the browser.
const recordKeys = (page) => page.evaluate(() => {
  window.keysSeen = [];
  if (window.keysRecorded) return;
  window.keysRecorded = true;
  window.addEventListener('keydown', (e) => window.keysSeen.push({ key: e.key, kept: e.defaultPrevented }));
});
const keptKeys = (page) => page.evaluate(() => window.keysSeen.filter((k) => k.kept).map((k) => k.key));
const reloadPage = async (page) => {
  await page.reload();
  await page.waitForFunction(() => window.korvane && window.korvane.page.firstFrame !== null);
  await page.evaluate(() => korvane.idle());
};

// DISPLAY, a mode (0 CGA, 1 EGA, 2 VGA), MAIN MENU.
const displayMode = (mode) => '{Down}{Down}{Down}{Enter}' + '{Down}'.repeat(mode) + '{Enter}' +
                              '{Down}'.repeat(4 - mode) + '{Enter}';
const toVga = displayMode(2);
// The first start opens in VGA on the main menu: the page's C: has the setup
// an installer writes, and so has the native program's folder here.
const firstStart = '';
// DISPLAY VGA, 3D DRAW, a new drawing SHED with lines in two planes (D
// changes the plane), Esc, SAVE FILE.
const drawShed = toVga + '{Enter}shed{Enter}{Down}{Down}{Down}{Enter}{F9}{Right}{Right}{Enter}{Up}{Up}{Enter}' +
                 'd{Right}{Right}{Enter}{PgUp}{Enter}{Esc}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}';
// After a reload: 3D DRAW, Enter on the first drawing.
const reopen = '{Enter}{Enter}';

test('the first screens on the canvas equal the native dumps, pixel for pixel', async () => {
  const context = await browser.newContext();
  const { page, started } = await openPage(context);
  const firstFrame = await page.evaluate(() => korvane.page.firstFrame);
  console.log(`first frame: ${firstFrame.toFixed(0)} ms after the page began loading ` +
              `(${Date.now() - started} ms until it waited for a key)`);
  assert.ok(firstFrame <= 1000, 'the first frame within a second of the page starting to load');
  // The first visit: C: gets the setup of a first start, and the program opens in VGA's colours.
  assertSameBytes(Buffer.from(await page.evaluate(() => Array.from(FS.readFile('/korvane/KORVANE.CFG')))), nativeSetup,
                  'C:\\KORVANE.CFG as SAVE SETUP writes it for VGA and B:');
  await expectCanvasEqualsNative(page, runNative(['']).png, 'main_menu_first_visit');
  // A malformed script is refused as a whole, naming where, and the program takes none of it.
  await assert.rejects(page.evaluate(() => korvane.keys('{Enter}{Nope}')), /line 1, column 8/);
  await expectCanvasEqualsNative(page, runNative(['']).png, 'main_menu_first_visit');
  // DISPLAY EGA: the text screens in EGA's cells.
  const ega = displayMode(1);
  await typeKeys(page, ega);
  await expectCanvasEqualsNative(page, runNative([ega]).png, 'main_menu_ega');
  const bytes = ['korvane.wasm', 'korvane.js'].map((f) => fs.statSync(path.join(siteFolder, f)).size);
  console.log(`korvane.wasm ${bytes[0]} + korvane.js ${bytes[1]} = ${((bytes[0] + bytes[1]) / 1e6).toFixed(2)} MB`);
  assert.ok(bytes[0] + bytes[1] <= 3e6, 'korvane.wasm and korvane.js fit in 3 MB');
  // QUIT, YES: the program ends, and the page says how to start it again.
  await typeKeys(page, '{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}{Down}{Enter}');
  assert.equal(await page.evaluate(() => korvane.page.exitCode), 0);
  assert.equal(await statusOf(page), 'KORVANE has ended. Reload the page to start it again.');
  // From now on every key is the browser's again: none is kept from it, and Tab moves on from the canvas.
  await recordKeys(page);
  for (const key of ['ArrowDown', 'Enter', 'F5', 'a']) await page.keyboard.press(key);
  assert.deepEqual(await keptKeys(page), [], 'no key kept from the browser after the end');
  await page.keyboard.press('Tab');
  assert.notEqual(await page.evaluate(() => document.activeElement.id), 'screen', 'Tab leaves the canvas after the end');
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

  await context.close();
});

test('?open= opens a drawing beside the page in any case; a missing name, a name that is none, or a file that is no drawing says so', async () => {
  const hostile = 'A'.repeat(5000) + '.KVN';
  const cases = [
    { query: '?open=OURHOUSE.KVN', file: path.join(site, 'OURHOUSE.KVN'), picture: 'open_link' },
    { query: '?open=house.kvn', file: path.join(samples, 'HOUSE.KVN'), picture: 'open_link_lower_case' },
    { query: '?open=NOSUCH.KVN', status: 'NOSUCH.KVN is not on this site.' },
    { query: '?open=..%2Fx', status: '\u201c../x\u201d is not a drawing name: up to 8 letters or digits, then .KVN.' },
    // Quoted short, without the characters that would turn the sentence round or break it.
    { query: `?open=${hostile}`, status: '\u201cAAAAAAAAAAAA\u2026\u201d is not a drawing name' },
    { query: '?open=%E2%80%AEnvk.esuoh%0A%07', status: '\u201cnvk.esuoh\u201d is not a drawing name' },
  ];
  for (const c of cases) {
    const context = await browser.newContext();
    const { page } = await openPage(context, c.query);
    if (c.file) {
      const name = path.basename(c.file);
      const nativeRun = runNative([firstStart], (cwd) => fs.copyFileSync(c.file, path.join(cwd, 'drawings', name)), name);
      await expectCanvasEqualsNative(page, nativeRun.png, c.picture);
      assertSameBytes(await fileInPage(page, name), fs.readFileSync(c.file), `${c.query}: ${name} in B:`);
    } else {
      const status = await statusOf(page);
      assert.ok(status.startsWith(c.status), `${c.query.slice(0, 40)}: the page says "${c.status}", not "${status}"`);
      assert.ok(!/[\u202a-\u202e\u2066-\u2069\u0000-\u001f]/.test(status), 'no control or bidirectional character shown');
      assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= innerWidth), 'the page no wider than the window');
      await expectCanvasEqualsNative(page, runNative(['']).png, 'open_refused');
    }
    await context.close();
  }
});

test('?open= of a file that is no drawing: the program refuses it, the main menu follows, and a reload starts as usual', async () => {
  const context = await browser.newContext();
  const { page } = await openPage(context, '?open=NOTES.KVN');
  const notes = (cwd) => fs.copyFileSync(path.join(site, 'NOTES.KVN'), path.join(cwd, 'drawings', 'NOTES.KVN'));
  await expectCanvasEqualsNative(page, runNative([''], notes, 'NOTES.KVN').png, 'open_not_a_drawing');
  await typeKeys(page, '{Enter}');
  await expectCanvasEqualsNative(page, runNative(['{Enter}'], notes, 'NOTES.KVN').png, 'open_not_a_drawing_main_menu');
  assert.equal(await page.evaluate(() => korvane.page.exitCode), null, 'the program runs on');
  // Nothing of it kept, and the address no longer names it.
  assert.equal(new URL(page.url()).search, '');
  await reloadPage(page);
  await expectCanvasEqualsNative(page, runNative(['']).png, 'open_not_a_drawing_reload');
  assert.deepEqual(await page.$$eval('#drawings option', (options) => options.map((o) => o.value)), []);
  assert.equal(await page.evaluate(() => FS.analyzePath('/korvane/drawings/NOTES.KVN').exists), false);
  await context.close();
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

// The native program on a disk that holds the template, the setup and one
// small drawing and no more (a tmpfs of three pages, mounted in a namespace of
// its own): its final.png, or nothing where such a disk cannot be had.
function runNativeOnFullDisk(script) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'korvane-full-'));
  fs.mkdirSync(path.join(work, 'out'));
  fs.mkdirSync(path.join(work, 'disk'));
  const setup = path.join(work, 'KORVANE.CFG');
  fs.writeFileSync(setup, nativeSetup);
  const run = 'mount -t tmpfs -o size=12k tmpfs "$1/disk" && cd "$1/disk" && mkdir drawings && cp "$2" KORVANE.TMP && ' +
              'cp "$5" KORVANE.CFG && exec "$3" --headless --cwd . --out "$1/out" --keys "$4"';
  try {
    execFileSync('unshare', ['-rm', 'sh', '-c', run, 'sh', work, template, native, scriptFile(script), setup], { stdio: 'pipe' });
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

// -- one tab at a time, and unsaved work --

// From the main menu: 3D DRAW, F1 and a new drawing NAME, one line in LINES,
// SAVE FILE and the key after its message: back in the image menu, nothing unsaved.
const drawNamed = (name) => `{Enter}{F1}${name}{Enter}{Down}{Down}{Down}{Enter}{F9}{Right}{Right}{Enter}{Up}{Up}{Enter}` +
                            '{Esc}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}{Enter}';
const namesInB = (page) => page.evaluate(() => FS.readdir('/korvane/drawings').filter((n) => n.endsWith('.KVN')).sort());
// A tab opened while another holds the drives: offered to take them over, which it does.
async function takeOver(page, query = '') {
  await page.goto(`${origin}/index.html${query}`);
  await page.waitForSelector('#elsewhere:not([hidden])');
  assert.equal(await page.evaluate(() => korvane.page.firstFrame), null, 'the program waits in the second tab');
  await page.click('#take-over');
  await page.waitForFunction(() => korvane.page.firstFrame !== null);
  await page.evaluate(() => korvane.idle());
}

test('one tab at a time holds the drives: the second takes them over, the first then writes nothing, and no drawing is lost', async () => {
  const context = await browser.newContext();
  const { page: first } = await openPage(context);
  await first.evaluate((keys) => korvane.keys(keys), drawNamed('one'));
  const second = await context.newPage();
  await second.goto(`${origin}/index.html`);
  await second.waitForSelector('#elsewhere:not([hidden])');
  assert.match(await second.locator('#elsewhere').textContent(), /KORVANE is open in another tab/);
  await second.screenshot({ path: path.join(out, 'second_tab_offered.png') });
  await second.click('#take-over');
  await second.waitForFunction(() => korvane.page.firstFrame !== null);
  await second.evaluate(() => korvane.idle());
  assert.deepEqual(await namesInB(second), ['ONE.KVN'], 'the second tab reads B: as the first left it');

  // The first has left the program, says so, and writes nothing more: a save of its own fails.
  await first.waitForFunction(() => korvane.page.exitCode !== null);
  assert.match(await statusOf(first), /taken over in another tab: this tab has left it and wrote nothing more/);
  assert.equal(await first.evaluate(() => korvane.unsavedChanges()), false, 'the lost tab asks nothing before it goes');
  await first.screenshot({ path: path.join(out, 'first_tab_lost.png') });
  const written = await first.evaluate(async () => {
    FS.writeFile('/korvane/drawings/GHOST.KVN', new Uint8Array(10));
    return korvane.drives.sync().then(() => 'written', (e) => e.name);
  });
  assert.equal(written, 'KorvaneDrivesLost');
  assert.deepEqual(await first.$$eval('#controls button, #controls input, #controls select', (c) => c.map((e) => e.disabled)),
                   [true, true, true, true, true, true, true], 'the lost tab offers no drive control');

  // The second saves a drawing of its own; the first, reloaded, takes the drives back and saves a third.
  await second.evaluate((keys) => korvane.keys(keys), drawNamed('two'));
  await takeOver(first);
  assert.deepEqual(await namesInB(first), ['ONE.KVN', 'TWO.KVN']);
  await first.evaluate((keys) => korvane.keys(keys), drawNamed('three'));
  await second.waitForFunction(() => korvane.page.lost);
  await takeOver(second);
  assert.deepEqual(await namesInB(second), ['ONE.KVN', 'THREE.KVN', 'TWO.KVN'], 'every drawing of both tabs kept');
  const nativeRun = runNative([drawNamed('one'), drawNamed('two'), drawNamed('three')]);
  for (const name of ['ONE.KVN', 'TWO.KVN', 'THREE.KVN'])
    assertSameBytes(await fileInPage(second, name), fs.readFileSync(path.join(nativeRun.cwd, 'drawings', name)), name);
  await context.close();
});

test('the storage is written only over what this tab last read', async () => {
  // Two pages that both hold the drives (the lock left out, as where the
  // browser has no Web Locks): what one stored the other does not write over.
  const context = await browser.newContext();
  await context.addInitScript(() => Object.defineProperty(navigator, 'locks', { value: undefined }));
  const { page: first } = await openPage(context);
  const { page: second } = await openPage(context);
  await second.evaluate((keys) => korvane.keys(keys), drawNamed('same'));
  await first.evaluate((keys) => korvane.keys(keys), drawNamed('same'));
  assert.match(await statusOf(first), /B: was changed in another tab: nothing was written over it/);
  await first.locator('#screen').screenshot({ path: path.join(out, 'changed_elsewhere.png') });
  const { page: third } = await openPage(context);
  const nativeRun = runNative([drawNamed('same')]);
  assertSameBytes(await fileInPage(third, 'SAME.KVN'), fs.readFileSync(path.join(nativeRun.cwd, 'drawings/SAME.KVN')),
                  'the stored SAME.KVN, the second page\'s');
  await context.close();
});

test('leaving, or a gallery link, asks first while the drawing holds unsaved changes, and only then', async () => {
  const context = await browser.newContext();
  const { page } = await openPage(context);
  const asked = [];
  page.on('dialog', (dialog) => {
    asked.push({ type: dialog.type(), message: dialog.message() });
    return dialog.dismiss();
  });
  // Nothing drawn: a reload goes without a word.
  await reloadPage(page);
  assert.deepEqual(asked, []);
  // A new drawing and a line not saved: a reload, and a gallery link, ask; the visitor stays.
  await typeKeys(page, '{Enter}shed{Enter}{Down}{Down}{Down}{Enter}{Right}{Right}{Enter}{Esc}');
  assert.equal(await page.evaluate(() => korvane.unsavedChanges()), true);
  page.evaluate(() => location.reload()).catch(() => {});
  await page.waitForEvent('dialog');
  await page.click('#gallery a[href="?open=HOUSE.KVN"]');
  assert.deepEqual(asked.map((a) => a.type), ['beforeunload', 'confirm']);
  assert.match(asked[1].message, /^The drawing on the screen has changes that are not saved .*Open HOUSE\.KVN and lose them\?$/);
  assert.equal(new URL(page.url()).search, '', 'still on the page');
  await expectCanvasEqualsNative(page, runNative(['{Enter}shed{Enter}{Down}{Down}{Down}{Enter}{Right}{Right}{Enter}{Esc}']).png,
                                 'unsaved_kept');
  // SAVE FILE, back on the canvas: nothing unsaved, and the reload asks nothing.
  await page.focus('#screen');
  await typeKeys(page, '{Down}{Down}{Down}{Down}{Down}{Down}{Enter}{Enter}');
  assert.equal(await page.evaluate(() => korvane.unsavedChanges()), false);
  asked.length = 0;
  await reloadPage(page);
  assert.deepEqual(asked, []);
  await context.close();
});

// -- B: from the page's controls --

test('a drawing is deleted from B: only when the visitor confirms', async () => {
  const context = await browser.newContext();
  const { page } = await openPage(context);
  await page.setInputFiles('#upload', path.join(samples, 'HOUSE.KVN'));
  await page.waitForFunction(() => document.getElementById('status').textContent.includes('HOUSE.KVN is in B:'));
  let answer = 'dismiss';
  const asked = [];
  page.on('dialog', (dialog) => {
    asked.push(dialog.message());
    return dialog[answer]();
  });
  await page.selectOption('#drawings', 'HOUSE.KVN');
  await page.click('#delete');
  assert.deepEqual(asked, ['Delete HOUSE.KVN from B:? It cannot be brought back.']);
  assert.deepEqual(await namesInB(page), ['HOUSE.KVN'], 'kept when the visitor says no');
  answer = 'accept';
  await page.click('#delete');
  await page.waitForFunction(() => document.getElementById('status').textContent === 'HOUSE.KVN is deleted from B:.');
  assert.deepEqual(await page.$$eval('#drawings option', (o) => o.map((e) => e.value)), []);
  await reloadPage(page);
  assert.deepEqual(await namesInB(page), [], 'gone from the storage too');
  await typeKeys(page, '{Enter}');
  await expectCanvasEqualsNative(page, runNative(['{Enter}']).png, 'deleted_3d_draw_empty');
  await context.close();
});

test('an upload that is no drawing, or larger than any drawing, is refused with nothing stored; a drawing is offered to open', async () => {
  const context = await browser.newContext();
  const { page } = await openPage(context);
  const largest = await page.evaluate(() => Module._korvane_page_largest_drawing());
  const house = fs.readFileSync(path.join(samples, 'HOUSE.KVN'));
  const cases = [
    { name: 'NOTES.KVN', buffer: fs.readFileSync(path.join(site, 'NOTES.KVN')),
      status: 'NOTES.KVN is not a drawing KORVANE can open: nothing was put into B:.' },
    { name: 'CUT.KVN', buffer: house.subarray(0, 300), status: 'CUT.KVN is not a drawing KORVANE can open: nothing was put into B:.' },
    { name: 'HUGE.KVN', buffer: Buffer.concat([house, Buffer.alloc(largest + 1 - house.length)]),
      status: 'HUGE.KVN is larger than any drawing can be: nothing was put into B:.' },
  ];
  for (const c of cases) {
    await page.setInputFiles('#upload', { name: c.name, mimeType: 'application/octet-stream', buffer: c.buffer });
    await page.waitForFunction((s) => document.getElementById('status').textContent === s, c.status);
    assert.deepEqual(await namesInB(page), [], `${c.name}: nothing in B:`);
    assert.equal(await page.locator('#open-now').isHidden(), true);
  }
  await reloadPage(page);
  assert.deepEqual(await namesInB(page), [], 'nothing in the storage');
  // A drawing goes in, and the page offers to open it at once.
  await page.setInputFiles('#upload', path.join(samples, 'HOUSE.KVN'));
  await page.waitForSelector('#open-now:not([hidden])');
  assert.equal(await page.locator('#open-now').textContent(), 'Open HOUSE.KVN now');
  await page.screenshot({ path: path.join(out, 'upload_offers_open.png') });
  await Promise.all([page.waitForNavigation(), page.click('#open-now')]);
  await page.waitForFunction(() => window.korvane && korvane.page.firstFrame !== null);
  await page.evaluate(() => korvane.idle());
  const nativeRun = runNative([''], (cwd) => fs.copyFileSync(path.join(samples, 'HOUSE.KVN'), path.join(cwd, 'drawings/HOUSE.KVN')),
                              'HOUSE.KVN');
  await expectCanvasEqualsNative(page, nativeRun.png, 'upload_opened_at_once');
  // Opened once: a reload after it starts as usual.
  await reloadPage(page);
  await expectCanvasEqualsNative(page, runNative(['']).png, 'upload_opened_then_reload');
  await context.close();
});

test('storage is asked to persist at the first save, once', async () => {
  const context = await browser.newContext();
  await context.addInitScript(() => {
    window.persistAsked = 0;
    const persist = navigator.storage.persist.bind(navigator.storage);
    navigator.storage.persist = () => { window.persistAsked++; return persist(); };
  });
  const { page } = await openPage(context);
  assert.equal(await page.evaluate(() => window.persistAsked), 0, 'not asked before anything is saved');
  await page.evaluate((keys) => korvane.keys(keys), drawNamed('one'));
  await page.waitForFunction(() => window.persistAsked === 1);
  await page.evaluate((keys) => korvane.keys(keys), '{Down}{Down}{Down}{Down}{Down}{Down}{Enter}{Enter}');
  await page.waitForTimeout(200);
  assert.equal(await page.evaluate(() => window.persistAsked), 1, 'asked once');
  await context.close();
});

// -- shared links --

test('a shared link of every sample opens it as the native program does; a link that does not decode says so', async () => {
  const names = fs.readdirSync(samples).filter((name) => name.endsWith('.KVN')).sort();
  const context = await browser.newContext();
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin });
  const { page } = await openPage(context);
  await page.setInputFiles('#upload', names.map((name) => path.join(samples, name)));
  await page.waitForFunction((last) => document.getElementById('status').textContent.includes(`${last} is in B:`), names.at(-1));
  const shared = {};
  for (const name of names) {
    await page.selectOption('#drawings', name);
    await page.click('#copy-link');
    await page.waitForFunction((n) => document.getElementById('status').textContent.startsWith(`The link to ${n} is copied`), name);
    shared[name] = await page.evaluate(() => navigator.clipboard.readText());
    assert.equal(shared[name], await page.inputValue('#link'));
    // The fragment: the name, then the drawing in the zlib format, base64url without padding.
    const link = new URL(shared[name]);
    assert.equal(link.origin + link.pathname + link.search, `${origin}/index.html`);
    const [, data] = link.hash.match(/^#name=([^&]+)&kvn=([A-Za-z0-9_-]+)$/).slice(1);
    assert.equal(link.hash.slice(6, 6 + name.length), name);
    assertSameBytes(zlib.inflateSync(Buffer.from(data, 'base64url')), fs.readFileSync(path.join(samples, name)), `${name}'s link`);
  }
  const largest = await page.evaluate(() => Module._korvane_page_largest_drawing());
  await context.close();

  for (const name of names) {
    const visit = await browser.newContext();
    const { page } = await openPage(visit, new URL(shared[name]).hash);
    const nativeRun = runNative([''], (cwd) => fs.copyFileSync(path.join(samples, name), path.join(cwd, 'drawings', name)), name);
    await expectCanvasEqualsNative(page, nativeRun.png, `shared_${path.basename(name, '.KVN').toLowerCase()}`);
    assertSameBytes(await fileInPage(page, name), fs.readFileSync(path.join(samples, name)), `${name} in B:`);
    await visit.close();
  }

  const house = new URL(shared['HOUSE.KVN']).hash;
  const broken = [
    { hash: house.slice(0, house.length - 40), status: 'This link holds no drawing KORVANE can open: it may have been cut short.' },
    { hash: '#name=HOUSE.KVN&kvn=not*base64', status: 'This link holds no drawing KORVANE can open: it may have been cut short.' },
    { hash: '#name=HOUSE.KVN&kvn=' + Buffer.from(zlib.deflateSync(Buffer.from('no drawing'))).toString('base64url'),
      status: 'This link holds no drawing KORVANE can open: it may have been cut short.' },
    { hash: house.replace('HOUSE.KVN', '%E2%80%AEHOUSE.EXE'), status: '\u201cHOUSE.EXE\u201d is not a drawing name' },
    // A few kilobytes that unpack past the longest drawing are not unpacked further.
    { hash: '#name=HOUSE.KVN&kvn=' + zlib.deflateSync(Buffer.alloc(largest + 1)).toString('base64url'),
      status: 'This link holds more than any drawing can be: nothing was put into B:.' },
  ];
  for (const c of broken) {
    const visit = await browser.newContext();
    const { page } = await openPage(visit, c.hash);
    assert.ok((await statusOf(page)).startsWith(c.status), `${c.hash.slice(0, 40)}: "${await statusOf(page)}"`);
    await expectCanvasEqualsNative(page, runNative(['']).png, 'shared_link_broken');
    assert.deepEqual(await namesInB(page), []);
    await visit.close();
  }
});

test('a shared link to a name B: holds with other bytes replaces it only when the visitor says so', async () => {
  const context = await browser.newContext();
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin });
  const { page } = await openPage(context);
  const sample = fs.readFileSync(path.join(samples, 'HOUSE.KVN'));
  const changed = fs.readFileSync(path.join(drawings, 'house.kvn'));
  await page.setInputFiles('#upload', { name: 'HOUSE.KVN', mimeType: 'application/octet-stream', buffer: changed });
  await page.waitForFunction(() => document.getElementById('status').textContent.includes('HOUSE.KVN is in B:'));
  const link = await page.evaluate((bytes) => Module.korvaneLinks.shareLink('HOUSE.KVN', Uint8Array.from(bytes)), Array.from(sample));
  const asked = [];
  let answer = 'dismiss';
  page.on('dialog', (dialog) => {
    asked.push(dialog.message());
    return dialog[answer]();
  });
  // Pasted into the same tab: only the fragment changes, and the page starts again on it.
  await Promise.all([page.waitForNavigation(), page.evaluate((hash) => { location.hash = hash; }, new URL(link).hash)]);
  await page.waitForFunction(() => window.korvane && korvane.page.firstFrame !== null && korvane.page.running);
  await page.evaluate(() => korvane.idle());
  assert.deepEqual(asked, ['HOUSE.KVN in B: differs from the one of the link. Replace it with the one of the link?']);
  assertSameBytes(await fileInPage(page, 'HOUSE.KVN'), changed, 'the visitor\'s HOUSE.KVN kept');
  answer = 'accept';
  await reloadPage(page);
  assertSameBytes(await fileInPage(page, 'HOUSE.KVN'), sample, 'replaced when the visitor says so');
  await context.close();
});

// -- the page around the screen --

test('the page passes axe-core, names its screen, and Ctrl+] leaves the screen for the controls', async () => {
  const context = await browser.newContext();
  const { page } = await openPage(context);
  await page.waitForFunction(() => document.querySelectorAll('#gallery img').length > 0);
  const screen = page.getByRole('application', { name: 'KORVANE screen, keyboard only' });
  assert.equal(await screen.count(), 1);
  assert.equal(await page.getByRole('heading', { level: 1 }).textContent(), 'KORVANE');
  await page.addScriptTag({ path: path.join(here, 'node_modules/axe-core/axe.min.js') });
  const results = await page.evaluate(() => axe.run(document));
  assert.deepEqual(results.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(' ')}`), []);
  // The takeover offer of a second tab passes too.
  const second = await context.newPage();
  await second.goto(`${origin}/index.html`);
  await second.waitForSelector('#elsewhere:not([hidden])');
  await second.addScriptTag({ path: path.join(here, 'node_modules/axe-core/axe.min.js') });
  assert.deepEqual((await second.evaluate(() => axe.run(document))).violations.map((v) => v.id), []);
  await second.close();

  // Tab is the program's; Ctrl+] leaves the screen, and the page says so beside it.
  assert.match(await page.locator('#leave-note').textContent(), /Ctrl\+\] leaves the screen for the page.s controls/);
  assert.equal(await screen.getAttribute('aria-describedby'), 'leave-note');
  await page.keyboard.press('Tab');
  await page.evaluate(() => korvane.idle());
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen', 'Tab goes to the program');
  await expectCanvasEqualsNative(page, runNative(['{Tab}']).png, 'tab_to_the_program');
  await page.keyboard.press('Control+BracketRight');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'controls');
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'upload', 'Tab then reaches Upload');
  await expectCanvasEqualsNative(page, runNative(['{Tab}']).png, 'ctrl_bracket_not_for_the_program');
  await context.close();
});

test('while the program runs it takes only the keys it reads', async () => {
  const context = await browser.newContext();
  const { page } = await openPage(context);
  await recordKeys(page);
  const keys = ['ArrowDown', 'Tab', 'F1', 'Control+Equal', 'Control+Minus', 'Control+0', 'Control+f', 'Control+p',
                'Alt+ArrowLeft', 'Alt+x'];
  for (const key of keys) await page.keyboard.press(key);
  const modifiers = ['Control', 'Alt', 'Shift', 'Meta'];
  assert.equal((await page.evaluate(() => window.keysSeen)).filter((k) => !modifiers.includes(k.key)).length, keys.length,
               'every key reached the window');
  assert.deepEqual(await keptKeys(page), ['ArrowDown', 'Tab', 'F1'], 'zoom, find, print and back left to the browser');
  await context.close();
});

test('the key legend folds away once the visitor has drawn; a device without a keyboard is told one is needed', async () => {
  const context = await browser.newContext();
  const { page } = await openPage(context);
  assert.equal(await page.evaluate(() => document.getElementById('legend').open), true);
  assert.equal(await page.locator('#keyboard-note').isHidden(), true, 'no keyboard note with a mouse');
  await page.screenshot({ path: path.join(out, 'page_first_visit.png') });
  await typeKeys(page, '{Enter}shed{Enter}{Down}{Down}{Down}{Enter}{Right}{Enter}');
  // Asked once the program has waited a moment after the keys.
  await page.waitForTimeout(600);
  assert.equal(await page.evaluate(() => document.getElementById('legend').open), false, 'folded once drawn');
  await page.evaluate(() => { korvane.page.leaving = true; });
  await reloadPage(page);
  assert.equal(await page.evaluate(() => document.getElementById('legend').open), false, 'still folded at the next visit');
  await context.close();

  const phone = await browser.newContext({ viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true });
  const { page: small } = await openPage(phone);
  assert.equal(await small.locator('#keyboard-note').isVisible(), true);
  assert.equal(await small.locator('#keyboard-note').textContent(), 'KORVANE needs a keyboard: every screen is worked with keys.');
  await small.screenshot({ path: path.join(out, 'page_phone.png'), fullPage: true });
  await small.keyboard.press('ArrowDown');
  assert.equal(await small.locator('#keyboard-note').isHidden(), true, 'gone once a key is pressed');
  await phone.close();
});

test('full screen keeps the picture at 4:3 in CGA, EGA and VGA, the screen alone and the whole page alike', async () => {
  const ratio = (page) => page.evaluate(() => {
    const box = document.getElementById('screen').getBoundingClientRect();
    const style = getComputedStyle(document.getElementById('screen'));
    return { shown: box.width / box.height, fit: style.objectFit, inside: box.width <= innerWidth + 0.5 && box.height <= innerHeight + 0.5,
             fills: Math.abs(box.width - innerWidth) < 1 || Math.abs(box.height - innerHeight) < 1,
             size: [document.getElementById('screen').width, document.getElementById('screen').height],
             full: document.fullscreenElement && document.fullscreenElement.id };
  });
  const sizes = { 0: [640, 200], 1: [640, 350], 2: [640, 480] };
  for (const [mode, name] of [[0, 'cga'], [1, 'ega'], [2, 'vga']]) {
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
    const { page } = await openPage(context);
    await typeKeys(page, displayMode(mode) + '{Enter}shed{Enter}');
    const windowed = await ratio(page);
    assert.deepEqual(windowed.size, sizes[mode], `${name}: the drawing screen's own size`);
    assert.ok(Math.abs(windowed.shown - 4 / 3) < 0.01, `${name} in the page: shown at ${windowed.shown.toFixed(3)}`);
    await page.keyboard.press('Alt+Enter');
    await page.waitForFunction(() => document.fullscreenElement !== null);
    await page.waitForTimeout(100);
    const full = await ratio(page);
    await page.screenshot({ path: path.join(out, `full_screen_${name}.png`) });
    assert.equal(full.full, 'monitor');
    assert.equal(full.fit, 'fill');
    assert.ok(Math.abs(full.shown - 4 / 3) < 0.01 && full.inside && full.fills,
              `${name} full screen: shown at ${full.shown.toFixed(3)}, ${JSON.stringify(full)}`);
    await page.keyboard.press('Alt+Enter');
    await page.waitForFunction(() => document.fullscreenElement === null);
    // The whole page full screen, as the browser's own key does it.
    await page.evaluate(() => document.documentElement.requestFullscreen());
    await page.waitForTimeout(100);
    const whole = await ratio(page);
    assert.ok(Math.abs(whole.shown - 4 / 3) < 0.01, `${name}, the whole page full screen: shown at ${whole.shown.toFixed(3)}`);
    await page.evaluate(() => document.exitFullscreen());
    console.log(`${name}: ${full.size.join(' x ')} shown at ${full.shown.toFixed(4)} full screen, ${whole.shown.toFixed(4)} as a whole page`);
    await context.close();
  }
});

test('the site holds the page\'s files alone', () => {
  const samplesNames = fs.readdirSync(samples).filter((name) => name.endsWith('.KVN'));
  const want = ['index.html', 'gallery.js', 'gallery.json', 'korvane.js', 'korvane.wasm',
                ...samplesNames, ...samplesNames.map((name) => name.replace(/\.KVN$/, '.png'))].sort();
  assert.deepEqual(fs.readdirSync(siteFolder).sort(), want);
});
