// The page's edges at start, as a user meets them: the colours asked for in
// the address taken as given, black on black too, and keys typed while the
// page is still loading, more than the BIOS buffer holds, all reaching the
// line in order.
//
// NORMALS_PAGE_DIR: the built page (build-web/web); CHROMIUM: the browser.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';

import { launchBrowser } from './browser.mjs';
import { startPageServer } from './page_server.mjs';

const PAGE_DIR = process.env.NORMALS_PAGE_DIR;
// The tenth of the lines every run prints: the program has drawn them all.
const LAST_LINE = readFileSync(new URL('../../../tests/support/ten_lines.txt', import.meta.url),
                               'utf8').split('\n')[9];

let browser;
let server;

before(async () => {
  assert.ok(PAGE_DIR, 'NORMALS_PAGE_DIR names the built page');
  server = await startPageServer(PAGE_DIR);
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

// Waits until row `row` of the screen shows `text` (trailing blanks cut).
async function waitForRow(page, row, text) {
  try {
    await page.waitForFunction(([r, t]) => {
      const line = document.querySelectorAll('#screen > div')[r];
      return line !== undefined && line.textContent.replace(/ +$/, '') === t;
    }, [row, text], { timeout: 10000 });
  } catch {
    const rows = await page.evaluate(() =>
      [...document.querySelectorAll('#screen > div')].map((d) => d.textContent.replace(/ +$/, '')));
    assert.fail(`row ${row} never showed "${text}"; the screen shows ${JSON.stringify(rows)}`);
  }
}

// The computed colours of the cell at row, column, and whether it blinks.
const cellLook = (page, row, column) => page.evaluate(([r, c]) => {
  let left = c;
  for (const span of document.querySelectorAll('#screen > div')[r].children) {
    const length = [...span.textContent].length;
    if (left < length) {
      const style = getComputedStyle(span);
      return { color: style.color, background: style.backgroundColor,
               blinks: style.animationName !== 'none' };
    }
    left -= length;
  }
  return null;
}, [row, column]);

describe('the attribute at start', () => {
  const BLACK = 'rgb(0, 0, 0)';
  for (const { query, look } of [
    // Black on black, as asked: never the default's light grey instead.
    { query: '?attribute=00', look: { color: BLACK, background: BLACK, blinks: false } },
    { query: '?attribute=0', look: { color: BLACK, background: BLACK, blinks: false } },
    // The blink bit goes: the program clears the screen without it.
    { query: '?attribute=80', look: { color: BLACK, background: BLACK, blinks: false } },
  ]) {
    test(`${query} is taken as given`, async () => {
      const page = await browser.newPage();
      await page.goto(server.url + query);
      await waitForRow(page, 9, LAST_LINE);
      // A digit the program wrote, and a blank cell far from the text.
      assert.deepEqual(await cellLook(page, 0, 1), look, 'a digit of the first line');
      assert.deepEqual(await cellLook(page, 20, 70), look, 'a blank cell');
      await page.close();
    });
  }
});

describe('keys typed while the page loads', () => {
  const LETTERS = [...'abcdefghijklmnopqrstuvwxyz'];
  for (const { name, keys, shows, exits } of [
    { name: 'more than the 15 of the BIOS buffer', keys: LETTERS, shows: LETTERS.join('') },
    { name: 'editing keys among them, in order',
      keys: [...LETTERS.slice(0, 16), 'Backspace', 'Backspace', ...'XYZ', 'Control+a', ...'end'],
      shows: 'end' },
    { name: 'Enter after them ends the run with the line',
      keys: [...LETTERS.slice(0, 20), 'Enter', ...'after'], shows: LETTERS.slice(0, 20).join(''),
      exits: true },
  ]) {
    test(name, async () => {
      const page = await browser.newPage();
      // The module arrives only once every key is typed.
      const held = [];
      let arrived;
      const requested = new Promise((resolve) => { arrived = resolve; });
      await page.route('**/normals.wasm', (route) => { held.push(route); arrived(); });
      await page.goto(server.url, { waitUntil: 'domcontentloaded' });
      await requested;
      await page.waitForFunction(() => document.querySelectorAll('#screen > div').length > 0);
      for (const key of keys) await page.keyboard.press(key);
      assert.equal(await page.evaluate(() => document.getElementById('screen').textContent.trim()),
                   '', 'the program ran before its module came');
      for (const route of held) await route.continue();
      await page.unroute('**/normals.wasm');
      await waitForRow(page, 9, LAST_LINE);
      await waitForRow(page, 10, shows);
      if (exits) {
        await page.waitForFunction(() => !document.getElementById('end').hidden);
        assert.equal(await page.textContent('#exit-code'), '0');
      }
      await page.close();
    });
  }
});
