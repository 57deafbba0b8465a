// What the page's tests share: the page of the browser build served on
// 127.0.0.1, Chromium, the page opened and waiting, keys typed as real key
// events, and the native program run headless on the same key scripts.
// Settings (environment): KORVANE_WEB_BUILD (build-web), KORVANE_NATIVE
// (build/src/korvane), KORVANE_TEMPLATE (build/share/korvane/KORVANE.TMP),
// CHROMIUM (found on PATH), KORVANE_WEB_OUT (where pictures go, build-web/web-test).
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const top = path.resolve(here, '../..');
export const webBuild = path.resolve(process.env.KORVANE_WEB_BUILD || path.join(top, 'build-web'));
export const siteFolder = path.join(webBuild, 'site');  // the page's files, as make web-serve serves them
export const native = path.resolve(process.env.KORVANE_NATIVE || path.join(top, 'build/src/korvane'));
export const template = path.resolve(process.env.KORVANE_TEMPLATE || path.join(top, 'build/share/korvane/KORVANE.TMP'));
export const samples = path.join(path.dirname(template), 'samples');
// The setup a first start gives, the desktop's data folder and the page's C: alike.
export const setup = path.join(path.dirname(template), 'KORVANE.CFG');
export const out = path.resolve(process.env.KORVANE_WEB_OUT || path.join(webBuild, 'web-test'));
fs.mkdirSync(out, { recursive: true });

export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    const candidate = path.join(dir, 'chromium');
    if (fs.existsSync(candidate)) return candidate;
  }
  throw new Error('chromium is not on PATH (set CHROMIUM)');
}

// The page's files, served from the site folder on a port of its own.
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.json': 'application/json', '.png': 'image/png' };
export async function startSite() {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.join(siteFolder, path.basename(name));
    if (!fs.existsSync(file)) {
      response.writeHead(404);
      return response.end();
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const browser = await chromium.launch({
    executablePath: findChromium(),
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
  });
  return {
    origin: `http://127.0.0.1:${server.address().port}`,
    browser,
    close: async () => {
      await browser.close();
      server.close();
    },
  };
}

// A page of the site, started and waiting for its first key.
export async function openPage(site, context) {
  const page = await context.newPage();
  page.on('pageerror', (error) => console.log('page error:', error.message));
  await page.goto(`${site.origin}/index.html`);
  await page.waitForFunction(() => window.korvane && window.korvane.page.firstFrame !== null);
  await page.evaluate(() => korvane.idle());
  return page;
}

// The native script syntax typed as real key events, each once the program
// has answered the one before.
const keyNames = {
  Enter: 'Enter', Esc: 'Escape', Bksp: 'Backspace', Tab: 'Tab', Up: 'ArrowUp', Down: 'ArrowDown',
  Left: 'ArrowLeft', Right: 'ArrowRight', Home: 'Home', End: 'End', PgUp: 'PageUp', PgDn: 'PageDown',
  Ins: 'Insert', Del: 'Delete',
};
export async function typeKeys(page, script) {
  for (const [, name, ch] of script.matchAll(/\{([^}]*)\}|([^{])/g)) {
    if (ch === '\n' || (name !== undefined && name.startsWith('#'))) continue;
    await page.keyboard.press(ch !== undefined ? ch : keyNames[name] || name);
    await page.evaluate(() => korvane.idle());
  }
}

// A program folder for the native program as a first start makes it: the
// template, the setup, and drawings/ (B:) filled by `prepare`.
export function nativeFolder(prepare = () => {}) {
  const cwd = fs.mkdtempSync(path.join(os.tmpdir(), 'korvane-native-'));
  fs.copyFileSync(template, path.join(cwd, 'KORVANE.TMP'));
  fs.copyFileSync(setup, path.join(cwd, 'KORVANE.CFG'));
  fs.mkdirSync(path.join(cwd, 'drawings'));
  prepare(cwd);
  return cwd;
}
// Runs a key script headless in `cwd`; gives the milliseconds it took.
export function runNative(cwd, script, options = []) {
  const keys = path.join(cwd, 'keys');
  fs.writeFileSync(keys, script);
  const started = process.hrtime.bigint();
  execFileSync(native, ['--headless', '--cwd', cwd, '--out', cwd, '--keys', keys, ...options]);
  return Number(process.hrtime.bigint() - started) / 1e6;
}

// What leads from a first start to the title screen: nothing, since the
// first start's setup leaves no message to answer.
export const firstStart = '';

// LINES drawing `count` lines over the whole plane: each a few steps of the
// cursor at the template's unit of 100, in one of the eight directions,
// chosen by a fixed sequence of numbers and kept off the edges of the space.
export function linesAllOver(count) {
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
