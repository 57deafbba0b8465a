// The page read by assistive technology: the text of the screen in the
// accessibility tree, and what changes said through a polite live region,
// the same as the native program's --speak-log says for the same keys.
//
// usage: node screen_reader_test.mjs   (tests/web/run.sh runs it)
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { startSite, openPage, typeKeys, nativeFolder, runNative, firstStart, out } from './page_site.mjs';

let site;
before(async () => { site = await startSite(); });
after(async () => { await site?.close(); });

// What the native program says for a script, one text a line.
function nativeSays(script, prepare) {
  const cwd = nativeFolder(prepare);
  runNative(cwd, script, ['--speak-log', path.join(cwd, 'said')]);
  return fs.readFileSync(path.join(cwd, 'said'), 'utf8').split('\n').filter(Boolean);
}

// Everything the live region has been given since the page started, and the
// rows of the screen's text the page rewrote, counted by a watcher of the DOM.
async function watchSpeech(page) {
  await page.evaluate(() => {
    const said = document.getElementById('screen-said');
    const mirror = document.getElementById('screen-text');
    window.heard = Array.from(said.childNodes, (line) => line.textContent);
    window.rewrites = 0;
    new MutationObserver((changes) => changes.forEach((change) => change.addedNodes.forEach((line) => heard.push(line.textContent))))
      .observe(said, { childList: true });
    new MutationObserver((changes) => { window.rewrites += changes.length; })
      .observe(mirror, { childList: true, subtree: true, characterData: true });
  });
}
const heard = (page) => page.evaluate(() => window.heard);

// What assistive technology sees: Chromium's accessibility tree.
async function accessibilityTree(page) {
  const cdp = await page.context().newCDPSession(page);
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  await cdp.detach();
  return nodes;
}
const names = (nodes) => nodes.filter((n) => n.role?.value === 'StaticText').map((n) => n.name?.value.trim());

test('the title screen\'s text is in the accessibility tree, unseen, and a menu walk is said as the native program says it', async () => {
  const context = await site.browser.newContext();
  const page = await openPage(site, context);
  await watchSpeech(page);
  await typeKeys(page, firstStart);
  const nodes = await accessibilityTree(page);
  const texts = names(nodes);
  for (const row of ['►3D DRAW ◄', 'DIRECTORY', 'TEMPLATE', 'DISPLAY', 'SAVE SETUP', 'SHAREWARE', 'QUIT'])
    assert.ok(texts.some((t) => t.endsWith(row)), `the tree holds the main menu's row ${row}`);
  assert.ok(texts.some((t) => t.includes('Drawing Files: B:')), 'and the rest of the screen');
  const live = nodes.find((n) => n.properties?.some((p) => p.name === 'live' && p.value.value === 'polite'));
  assert.ok(live, 'a polite live region');
  // Out of sight: the screen's text takes no room beside the canvas.
  for (const id of ['screen-text', 'screen-said']) {
    const box = await page.locator(`#${id}`).boundingBox();
    assert.ok(box.width <= 1 && box.height <= 1, `#${id} is unseen (${box.width} x ${box.height})`);
  }

  // Down: the new row said, and only the two rows the markers left and reached rewritten.
  await page.evaluate(() => { window.rewrites = 0; });
  await typeKeys(page, '{Down}');
  assert.equal((await heard(page)).at(-1), 'DIRECTORY');
  assert.equal(await page.evaluate(() => window.rewrites), 2, 'two rows of the screen\'s text rewritten');
  // Up twice: the first moves, the second finds the top and changes nothing, so nothing is said or rewritten.
  await typeKeys(page, '{Up}');
  const before = (await heard(page)).length;
  await page.evaluate(() => { window.rewrites = 0; });
  await typeKeys(page, '{Up}');
  assert.equal((await heard(page)).length, before, 'nothing said where nothing changed');
  assert.equal(await page.evaluate(() => window.rewrites), 0, 'nothing rewritten where nothing changed');

  // A walk through two menus: said as the native program says it.
  const walk = '{Down}{Down}{Down}{Enter}{Down}{Down}{Up}{Down}{Down}{Down}{Enter}';
  await typeKeys(page, walk);
  assert.deepEqual(await heard(page), nativeSays(firstStart + '{Down}{Up}{Up}' + walk));
  await page.screenshot({ path: path.join(out, 'screen_reader_title.png') });
  await context.close();
});

test('on the drawing screen the cursor\'s X, Y, Z and LINE are said once it has stopped for a while', async () => {
  const context = await site.browser.newContext();
  const page = await openPage(site, context);
  await watchSpeech(page);
  // 3D DRAW, a new drawing, LINES: the place where the drawing screen came
  // is said when LINES is chosen, a key that is no cursor key.
  const toLines = firstStart + '{Enter}shed{Enter}{Down}{Down}{Down}{Enter}';
  await typeKeys(page, toLines);
  const count = (await heard(page)).length;
  const started = Date.now();
  await typeKeys(page, '{Right}{Right}{Up}');
  const typed = Date.now() - started;
  const saidAtOnce = (await heard(page)).slice(count);
  assert.ok(typed < 400, `the steps typed within the pause (${typed} ms)`);
  assert.deepEqual(saidAtOnce, [], 'nothing said at each step');
  await page.waitForFunction((n) => window.heard.length > n, count, { timeout: 2000 });
  const said = await heard(page);
  assert.equal(said.at(-1), 'X 0, Y 200, Z 100, LINE: 1');
  assert.deepEqual(said, nativeSays(toLines + '{Right}{Right}{Up}'));

  // The screen's text on a graphics screen: the prompt line, the command
  // column and the status panel, and nothing read from the drawing's pixels.
  const rows = await page.evaluate(() => Array.from(document.getElementById('screen-text').childNodes, (row) => row.textContent));
  assert.equal(rows[0].trim(), 'Draw line to desired coordinates.');
  const column = rows.slice(1).map((row) => row.slice(69).trim());
  for (const text of ['IMAGE MENU', '►LINES    ◄', 'SAVE FILE', 'X 0', 'Y 200', 'Z 100', 'LINE: 1', 'UNIT: 100', 'Left-Right'])
    assert.ok(column.includes(text), `the right-hand column holds ${text}: ${JSON.stringify(column)}`);
  for (const row of rows.slice(1)) assert.equal(row.slice(0, 69).trim(), '', `the drawing area reads as blank: "${row}"`);
  assert.ok(!rows.join('').includes('\uFFFD'), 'no cell read as no character');
  await context.close();
});
