// The page in a real headless Chromium, read back from its cells: the ten
// lines, the line editor's keys, the end of a run and a new one, the break
// key, the colours and the screen size; on a desktop and on two emulated
// phones, text from on-screen keyboards and IMEs, paste and copy, the
// on-screen keys, the fit to the window, the focus, what the page says when
// something fails, the idle page, its accessibility tree and a visit
// offline. Also measures, in the same run, the time from navigation to the
// ten lines and the bytes the page transfers.
//
// NORMALS_PAGE_DIR: the built page (build-web/web); NORMALS_BROWSER_OUT:
// where the screenshot and the figures go; CHROMIUM: the browser, else the
// first of chromium, chromium-browser, google-chrome on PATH.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { devices } from 'playwright-core';

import { launchBrowser } from './browser.mjs';
import { expectedText, pagePresses, readTable, rowsOnPage, rowsWithWords, typedText } from './conformance_table.mjs';
import { DESKTOP_LOAD, PHONE_LOAD, PIXEL_7, loadPage, median } from './page_load.mjs';
import { startPageServer } from './page_server.mjs';
import { TEN_LINES, readPage, showsTenLines, waitForPage, waitsAt } from './page_state.mjs';

const PAGE_DIR = process.env.NORMALS_PAGE_DIR;
const PROBE_DIR = process.env.NORMALS_PROBE_DIR;
const OUT_DIR = process.env.NORMALS_BROWSER_OUT;

// The rows every host runs, from their one source.
const TABLE = readTable(fileURLToPath(new URL('../../../tests/support/conformance.txt', import.meta.url)));

let browser;
let server;
let probeServer;

before(async () => {
  assert.ok(PAGE_DIR, 'NORMALS_PAGE_DIR names the built page');
  assert.ok(PROBE_DIR, 'NORMALS_PROBE_DIR names the page of the probe program');
  server = await startPageServer(PAGE_DIR);
  probeServer = await startPageServer(PROBE_DIR);
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  await server?.close();
  await probeServer?.close();
});

async function openPage(query = '', from = server) {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.errors = errors;
  await page.goto(from.url + query);
  return page;
}

// A key by Playwright's name, or a keydown event as another layout gives it.
async function pressKey(page, key) {
  if (typeof key === 'string') return page.keyboard.press(key);
  return page.evaluate((init) => {
    // At the focused element, as a key pressed comes.
    (document.activeElement ?? document.body).dispatchEvent(
      new KeyboardEvent('keydown', { bubbles: true, cancelable: true, ...init }));
  }, key);
}

describe('the page', () => {
  test('shows the ten lines and waits at row 10, the cursor under row 10', async () => {
    const page = await openPage();
    const state = await waitForPage(page, waitsAt(''), 'the ten lines');
    assert.deepEqual(state.rows.slice(0, 10), TEN_LINES);
    assert.equal(state.rows.length, 25);
    assert.equal(state.columns, 80);
    assert.ok(state.rows.slice(10).every((row) => row === ''), 'nothing below the ten lines');
    // The underline stands over the cell at row 10, column 0, in its colour,
    // and blinks through its mask.
    const placed = await page.evaluate(() => {
      const row = document.querySelectorAll('#screen > div')[10].getBoundingClientRect();
      const cursor = document.querySelector('#caret > .cursor');
      const box = cursor.getBoundingClientRect();
      const mark = getComputedStyle(cursor, '::after');
      return { dx: box.left - row.left, dy: box.top - row.top, width: box.width,
               cell: row.width / 80, color: mark.backgroundColor,
               blinks: mark.maskImage.startsWith('url(') };
    });
    assert.ok(Math.abs(placed.dx) < 0.5 && Math.abs(placed.dy) < 0.5, JSON.stringify(placed));
    assert.ok(Math.abs(placed.width - placed.cell) < 0.5, JSON.stringify(placed));
    assert.equal(placed.color, 'rgb(170, 170, 170)');
    assert.ok(placed.blinks, 'the cursor blinks');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  // Keys as the page gets them, and what the editor makes of them at row 10,
  // beyond the conformance table's rows: characters as other layouts and
  // AltGr give them, and keys the page leaves to the browser.
  const EDITING = [
    { name: 'shifted characters', keys: ['Shift+A', '!', 'Shift+Digit2'], shows: 'A!@' },
    // Keys of another layout, as its keydown events come.
    { name: 'code page 437 characters', keys: [{ key: 'é', code: 'Digit2' },
      { key: 'ñ', code: 'Semicolon' }, { key: '£', code: 'Digit3' }], shows: 'éñ£' },
    { name: 'AltGr characters', keys: [{ key: '@', code: 'KeyQ', ctrlKey: true, altKey: true },
      { key: '½', code: 'Digit5', ctrlKey: true, altKey: true }], shows: '@½' },
    // Ctrl with Enter is the PC's 1C0Ah, which ends no line.
    { name: 'Ctrl+Enter does not end the line', keys: ['a', 'Control+Enter', 'b'], shows: 'ab' },
    {
      name: 'extended, Alt and other Ctrl keys are ignored',
      // Tab last: it moves the focus from the screen, and keys with it.
      keys: ['a', 'ArrowLeft', 'Home', 'F1', 'Delete', 'Alt+x', 'Control+b', 'Meta+c', 'b',
             'Tab'],
      shows: 'ab',
    },
  ];

  for (const { name, keys, shows } of EDITING) {
    test(`editing: ${name}`, async () => {
      const page = await openPage();
      await waitForPage(page, waitsAt(''), 'the ten lines');
      for (const key of keys) await pressKey(page, key);
      await waitForPage(page, waitsAt(shows), `row 10 to show "${shows}"`);
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }

  test('Enter ends the run with exit code 0 below the screen', async () => {
    const page = await openPage();
    await waitForPage(page, waitsAt(''), 'the ten lines');
    await page.keyboard.type('hello');
    await page.keyboard.press('Backspace');
    await page.keyboard.press('Enter');
    const state = await waitForPage(page, (s) => s.exitCode !== null, 'the end of the run');
    assert.equal(state.exitCode, 0);
    assert.equal(state.rows[10], 'hell');
    // The cursor ends at row 11, hidden: the run is over.
    assert.deepEqual([state.caret, state.cursor], [{ row: 11, column: 0 }, null]);
    assert.ok(await page.isVisible('#run-again'));
    if (OUT_DIR) {
      mkdirSync(OUT_DIR, { recursive: true });
      await page.screenshot({ path: join(OUT_DIR, 'finished.png') });
    }
    // Keys after the end go nowhere: the page leaves them to the browser.
    await page.keyboard.press('x');
    assert.equal((await readPage(page)).rows[11], '');
    const taken = await page.evaluate(() => {
      const e = new KeyboardEvent('keydown', { key: 'x', code: 'KeyX', bubbles: true, cancelable: true });
      document.getElementById('type-here').dispatchEvent(e);
      return e.defaultPrevented;
    });
    assert.equal(taken, false, 'a key after the end was taken');
    await page.close();
  });

  // The page's own break key beside Ctrl-C, which is the table's.
  test('Pause is the break key: "^C" and exit code 255', async () => {
    const page = await openPage();
    await waitForPage(page, waitsAt(''), 'the ten lines');
    await page.keyboard.type('abc');
    await page.keyboard.press('Pause');
    const state = await waitForPage(page, (s) => s.exitCode !== null, 'the end of the run');
    assert.equal(state.exitCode, 255);
    assert.equal(state.rows[10], 'abc^C');
    await page.close();
  });

  test('a new run after the end starts the program again', async () => {
    const page = await openPage();
    await waitForPage(page, waitsAt(''), 'the ten lines');
    await page.keyboard.press('Control+c');
    await waitForPage(page, (s) => s.exitCode === 255, 'exit code 255');
    // Run again has the focus: Enter is the new run.
    await page.keyboard.press('Enter');
    await waitForPage(page, waitsAt(''), 'the ten lines of the new run');
    await page.keyboard.type('again');
    await page.keyboard.press('Enter');
    const state = await waitForPage(page, (s) => s.exitCode !== null, 'the end of the new run');
    assert.equal(state.exitCode, 0);
    assert.equal(state.rows[10], 'again');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  // The colours of the cell at row, column: of the span of its row that
  // holds that column.
  const colours = (page, row, column) => page.evaluate(([r, c]) => {
    let left = c;
    for (const span of document.querySelectorAll('#screen > div')[r].children) {
      const length = [...span.textContent].length;
      if (left < length) {
        const style = getComputedStyle(span);
        return { color: style.color, background: style.backgroundColor };
      }
      left -= length;
    }
    return null;
  }, [row, column]);

  for (const { name, query, color, background } of [
    { name: '07h, light grey on black', query: '', color: 'rgb(170, 170, 170)',
      background: 'rgb(0, 0, 0)' },
    { name: '1Eh, yellow on blue', query: '?attribute=1e', color: 'rgb(255, 255, 85)',
      background: 'rgb(0, 0, 170)' },
    { name: '4Fh, white on red', query: '?attribute=4F', color: 'rgb(255, 255, 255)',
      background: 'rgb(170, 0, 0)' },
  ]) {
    test(`colours of the attribute at start: ${name}`, async () => {
      const page = await openPage(query);
      await waitForPage(page, waitsAt(''), 'the ten lines');
      // A digit of the first line, and a blank cell far from the text.
      assert.deepEqual(await colours(page, 0, 1), { color, background });
      assert.deepEqual(await colours(page, 20, 70), { color, background });
      await page.close();
    });
  }

  for (const { query, columns, rows } of [
    { query: '?columns=40&rows=12', columns: 40, rows: 12 },
    { query: '?columns=255&rows=255', columns: 255, rows: 255 },
    { query: '?columns=0&rows=256', columns: 80, rows: 25 },
    { query: '?columns=x&rows=-3', columns: 80, rows: 25 },
  ]) {
    test(`screen size from ${query}: ${columns} x ${rows}`, async () => {
      const page = await openPage(query);
      const state = await waitForPage(page, waitsAt(''), 'the ten lines');
      assert.equal(state.columns, columns);
      assert.equal(state.rows.length, rows);
      await page.close();
    });
  }

  // One row would read as "no EGA/VGA" and 25 rows: the page gives two.
  test('a screen of one row is given two, the cursor on the second', async () => {
    const page = await openPage('?columns=40&rows=1');
    const state = await waitForPage(page, (s) => s.cursor?.row === 1, 'the cursor on row 1');
    assert.deepEqual(state.rows, [TEN_LINES[9], '']);
    await page.close();
  });

  test('a screen of fewer than 11 rows scrolls the lines up', async () => {
    const page = await openPage('?columns=10&rows=5');
    const state = await waitForPage(page, (s) => s.cursor?.row === 4, 'the cursor on row 4');
    assert.deepEqual(state.rows, [...TEN_LINES.slice(6), '']);
    await page.close();
  });

  // A busy wait would keep the page's main thread running the whole second.
  test('a wait for a key keeps the page idle', async () => {
    const page = await openPage();
    await waitForPage(page, waitsAt(''), 'the ten lines');
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Performance.enable');
    const busy = async () => (await cdp.send('Performance.getMetrics')).metrics
      .find((m) => m.name === 'TaskDuration').value;
    const before = await busy();
    await new Promise((resolve) => setTimeout(resolve, 1000));
    const seconds = (await busy()) - before;
    assert.ok(seconds < 0.2, `the main thread ran ${seconds} s of the second waited`);
    await page.keyboard.type('z');
    await waitForPage(page, waitsAt('z'), 'the key after the wait');
    await page.close();
  });

  // Tab is the browser's: the focus moves on from the screen, and stays.
  test('Tab moves the focus from the screen to the page, and back', async () => {
    const page = await openPage();
    await waitForPage(page, waitsAt(''), 'the ten lines');
    await page.keyboard.type('ab');
    await page.keyboard.press('Tab');
    await new Promise((resolve) => setTimeout(resolve, 100));
    assert.notEqual(await page.evaluate(() => document.activeElement?.id), 'type-here');
    // With the focus gone from the screen, its outline goes, and keys are
    // the page's.
    assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('frame'))
      .outlineStyle), 'none');
    const taken = await page.evaluate(() => {
      const e = new KeyboardEvent('keydown', { key: 'x', code: 'KeyX', bubbles: true, cancelable: true });
      (document.activeElement ?? document.body).dispatchEvent(e);
      return e.defaultPrevented;
    });
    assert.equal(taken, false, 'a key after Tab reached the program');
    await page.keyboard.press('Shift+Tab');
    assert.equal(await page.evaluate(() => document.activeElement?.id), 'type-here');
    // The focus shows, and the keys typed after it go on the line.
    assert.notEqual(await page.evaluate(() => getComputedStyle(document.getElementById('frame'))
      .outlineStyle), 'none');
    await page.keyboard.type('c');
    await waitForPage(page, waitsAt('abc'), 'row 10 to show "abc"');
    // A click that selects text on the screen focuses it: its outline
    // shows, and keys typed then reach the program.
    const row = await page.locator('#screen > div').first().boundingBox();
    await page.mouse.move(row.x + 2, row.y + row.height / 2);
    await page.mouse.down();
    await page.mouse.move(row.x + 60, row.y + row.height / 2);
    await page.mouse.up();
    assert.equal(await page.evaluate(() => getSelection().isCollapsed), false, 'text selected');
    assert.notEqual(await page.evaluate(() => getComputedStyle(document.getElementById('frame'))
      .outlineStyle), 'none');
    await page.keyboard.type('d');
    await waitForPage(page, waitsAt('abcd'), 'row 10 to show "abcd"');
    await page.close();
  });
});

// A row's presses: key names pressed, text typed.
async function press(page, presses) {
  for (const { key, text } of presses) {
    if (key !== undefined) await page.keyboard.press(key);
    else await page.keyboard.type(text);
  }
}

// The cursor's row shows the end of what was typed, the cursor just after it.
const showsTyped = (typed) => (s) => {
  const row = s.cursor === null ? '' : s.rows[s.cursor.row];
  return row !== '' && typed.endsWith(row) && s.cursor.column === [...row].length;
};

describe('the conformance table', () => {
  for (const row of rowsOnPage(TABLE)) {
    test(`${row.name} (conformance.txt:${row.line})`, async () => {
      const page = await openPage();
      await waitForPage(page, waitsAt(''), 'the ten lines');
      let typed = '';
      for (const step of row.steps) {
        typed += typedText(step);
        await press(page, pagePresses(TABLE, step.keys));
        await waitForPage(page, showsTyped(typed), `"${typed}" in view`);
      }
      await press(page, pagePresses(TABLE, row.keys));
      const state = await waitForPage(page, (s) => s.exitCode !== null, 'the end of the run');
      const screen = expectedText(row.screen);
      assert.deepEqual({ tenLines: state.rows.slice(0, 10), rows: state.rows.slice(10),
                         cursor: state.caret, exitCode: state.exitCode },
                       { tenLines: TEN_LINES,
                         rows: [...screen, ...Array(state.rows.length - 10 - screen.length).fill('')],
                         cursor: row.cursor, exitCode: row.exit });
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }
});

const PROMPT = 'k u g b d s v t m?';

// The probe program's page: the BIOS key of each keydown.
describe('the page\'s keyboard', () => {
  // Keys by Playwright's name (US layout), and the BIOS keys they give.
  const KEYS = [
    ['a', '1E61'], ['Shift+A', '1E41'], ['1', '0231'], ['Shift+Digit1', '0221'],
    ['Space', '3920'], ['/', '352F'], ['Backquote', '2960'],
    ['Escape', '011B'], ['Backspace', '0E08'],
    ['Control+a', '1E01'], ['Control+z', '2C1A'], ['Control+BracketLeft', '1A1B'],
    ['Control+Backspace', '0E7F'],
    ['Alt+x', '2D00'], ['Alt+a', '1E00'], ['Alt+1', '7800'], ['Alt+Equal', '8300'],
    ['Alt+Enter', '1C00'], ['Alt+Backspace', '0E00'], ['Alt+Escape', '0100'],
    ['ArrowUp', '4800'], ['ArrowDown', '5000'], ['ArrowLeft', '4B00'], ['ArrowRight', '4D00'],
    ['Home', '4700'], ['End', '4F00'], ['PageUp', '4900'], ['PageDown', '5100'],
    ['Insert', '5200'], ['Delete', '5300'], ['Control+ArrowLeft', '7300'],
    ['Control+End', '7500'],
    ['F1', '3B00'], ['F10', '4400'], ['F11', '8500'], ['F12', '8600'],
    ['Shift+F1', '5400'], ['Control+F1', '5E00'], ['Alt+F1', '6800'],
    // The numeric pad: Playwright's is without NumLock, the other with it.
    ['Numpad7', '4700'], [{ key: '7', code: 'Numpad7' }, '4737'], ['NumpadAdd', '4E2B'],
    [{ key: 'é', code: 'Digit2' }, '0082'], [{ key: 'ß', code: 'Minus' }, '00E1'],
  ];

  test('each key as its BIOS key, character and US-layout scan code', async () => {
    // Room for a line a key.
    const page = await openPage('?rows=60', probeServer);
    await waitForPage(page, (s) => s.rows[0] === PROMPT, 'the prompt');
    await page.keyboard.press('k');
    for (const [key] of KEYS) await pressKey(page, key);
    await page.keyboard.press('Enter');
    const state = await waitForPage(page, (s) => s.exitCode !== null, 'the end of the run');
    const shown = state.rows.slice(1, 1 + KEYS.length);
    const named = (key) => (typeof key === 'string' ? key : key.key);
    assert.deepEqual(KEYS.map(([key], i) => `${named(key)} ${shown[i]}`),
                     KEYS.map(([key, code]) => `${named(key)} ${code}`));
    assert.equal(state.rows[1 + KEYS.length], '1C0D');
    await page.close();
  });

  for (const row of rowsWithWords(TABLE)) {
    test(`the BIOS keys of the conformance table's row "${row.name}"`, async () => {
      const page = await openPage('?rows=60', probeServer);
      await waitForPage(page, (s) => s.rows[0] === PROMPT, 'the prompt');
      await page.keyboard.press('k');
      await press(page, pagePresses(TABLE, row.keys));
      const state = await waitForPage(page, (s) => s.exitCode !== null, 'the end of the run');
      assert.deepEqual(state.rows.slice(1, 1 + row.words.length), row.words);
      await page.close();
    });
  }
});

test('the bell rings once for a BEL written', async () => {
  const page = await openPage('', probeServer);
  await waitForPage(page, (s) => s.rows[0] === PROMPT, 'the prompt');
  await page.keyboard.press('b');
  await waitForPage(page, (s) => s.exitCode === 0, 'the end of the run');
  assert.equal(await page.evaluate(() => document.getElementById('screen').dataset.bells), '1');
  assert.deepEqual(page.errors, []);
  await page.close();
});

// The probe program's page: run-time errors reported on the screen as on
// the PC, and what a trap in the module does.
describe('the page at a fault', () => {
  const REPORT = /^Runtime error (\d{3}) at ([0-9A-F]{4}):([0-9A-F]{4})\.$/;
  for (const { name, key, code } of [
    { name: 'a real division by zero', key: 'd', code: 200 },
    { name: 'the stack run down', key: 's', code: 202 },
    { name: 'interrupt 00h through the vector table', key: 'v', code: 200 },
  ]) {
    test(`${name}: run-time error ${code} on the screen`, async () => {
      const page = await openPage('', probeServer);
      await waitForPage(page, (s) => s.rows[0] === PROMPT, 'the prompt');
      await page.keyboard.press(key);
      const state = await waitForPage(page, (s) => s.exitCode !== null, 'the end of the run');
      assert.equal(state.exitCode, code);
      const report = state.rows[1].match(REPORT);
      assert.ok(report, `row 1 holds the report: "${state.rows[1]}"`);
      assert.equal(Number(report[1]), code);
      assert.notEqual(report[2] + report[3], '00000000', 'the report names a location');
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }

  test('the same fault is reported at the same location each run', async () => {
    const locations = [];
    for (let i = 0; i < 2; ++i) {
      const page = await openPage('', probeServer);
      await waitForPage(page, (s) => s.rows[0] === PROMPT, 'the prompt');
      await page.keyboard.press('d');
      locations.push((await waitForPage(page, (s) => s.exitCode !== null, 'the end')).rows[1]);
      await page.close();
    }
    assert.equal(locations[0], locations[1]);
  });

  test('a trap stops the run: the page says so and offers a new run', async () => {
    const page = await openPage('', probeServer);
    await waitForPage(page, (s) => s.rows[0] === PROMPT, 'the prompt');
    await page.keyboard.press('t');
    const state = await waitForPage(page, (s) => s.stopped !== null, 'the run to stop');
    assert.match(state.stopped, /divide by zero/i);
    assert.equal(state.exitCode, null);
    await page.click('#run-again');
    await waitForPage(page, (s) => s.rows[0] === PROMPT && s.stopped === null, 'a new run');
    await page.keyboard.press('x');
    assert.equal((await waitForPage(page, (s) => s.exitCode !== null, 'the end')).exitCode, 0);
    await page.close();
  });
});

// The page's code page 437 glyphs as it draws them against the table they
// are made from, and its scan codes against the simulated PC's US layout.
describe('the page\'s tables', () => {
  const PUBLISHED = fileURLToPath(new URL('../../keys/glyphs.txt', import.meta.url));

  test('each of the 256 codes shows the published glyph', async () => {
    const glyphs = new Map();
    for (const line of readFileSync(PUBLISHED, 'utf8').split('\n')) {
      const fields = /^0x([0-9A-F]{2})\t0x([0-9A-F]{4})/i.exec(line);
      if (fields) glyphs.set(parseInt(fields[1], 16), String.fromCodePoint(parseInt(fields[2], 16)));
    }
    assert.equal(glyphs.size, 256, `read from ${PUBLISHED}`);
    const page = await openPage('', probeServer);
    await waitForPage(page, (s) => s.rows[0] === PROMPT, 'the prompt');
    await page.keyboard.press('g');
    // Rows 1 to 4, 64 codes each, with their trailing blanks.
    await page.waitForFunction(() => document.querySelectorAll('#screen > div')[4]
      .textContent.trim() !== '');
    const shown = await page.evaluate(() => [...document.querySelectorAll('#screen > div')]
      .slice(1, 5).map((row) => [...row.textContent].slice(0, 64)).flat());
    const wrong = [...glyphs].filter(([code, glyph]) => shown[code] !== glyph)
      .map(([code, glyph]) => `${code.toString(16)}: ${shown[code]} for ${glyph}`);
    assert.deepEqual(wrong, []);
    await page.close();
  });

  // The probe shows each key and the US layout's key for its character.
  const PRINTABLE = Array.from({ length: 0x7f - 0x20 }, (_, i) => String.fromCharCode(0x20 + i));
  const typedAs = async (page, type) => {
    await waitForPage(page, (s) => s.rows[0] === PROMPT, 'the prompt');
    await page.keyboard.press('u');
    await type(page);
    await page.keyboard.press('Enter');
    return (await waitForPage(page, (s) => s.exitCode !== null, 'the end of the run')).rows;
  };
  for (const { name, type, count } of [
    // Ctrl with C breaks and with V pastes; Ctrl with H, I and M give the
    // codes of Backspace, Tab and Enter, which the layout gives those keys.
    { name: 'keys of the US layout', count: PRINTABLE.length + 21,
      type: async (page) => {
        for (const character of PRINTABLE) await page.keyboard.type(character);
        for (const letter of 'abdefgjklnopqrstuwxyz') await page.keyboard.press(`Control+${letter}`);
      } },
    { name: 'text typed on an on-screen keyboard', count: PRINTABLE.length,
      type: async (page) => {
        const cdp = await page.context().newCDPSession(page);
        for (const character of PRINTABLE) await cdp.send('Input.insertText', { text: character });
      } },
  ]) {
    test(`${name}: the scan codes of the simulated PC's US layout`, async () => {
      const page = await openPage('?rows=130', probeServer);
      const rows = await typedAs(page, type);
      const lines = rows.slice(1, 1 + count);
      assert.equal(lines.length, count);
      const differ = lines.filter((line) => line.slice(0, 4) !== line.slice(5, 9));
      assert.deepEqual(differ, [], 'page key, then the US layout\'s key');
      await page.close();
    });
  }
});

const { defaultBrowserType: _iphone, ...IPHONE_13 } = devices['iPhone 13'];
const DEVICES = [
  { name: 'desktop', options: { viewport: { width: 1280, height: 720 } }, touch: false },
  { name: 'iPhone 13', options: IPHONE_13, touch: true },
  { name: 'Pixel 7', options: PIXEL_7, touch: true },
];
const MAC = 'Mozilla/5.0 (Macintosh; Intel Mac OS X 14_4) AppleWebKit/537.36 (KHTML, like Gecko) ' +
  'Chrome/124.0 Safari/537.36';

async function openOn(options, query = '') {
  const context = await browser.newContext(options);
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  page.cdp = await context.newCDPSession(page);
  await page.goto(server.url + query);
  page.done = async () => {
    assert.deepEqual(page.errors, []);
    await context.close();
  };
  return page;
}

const bells = (page) => page.evaluate(() => Number(document.getElementById('screen').dataset.bells || 0));
const insertText = (page, text) => page.cdp.send('Input.insertText', { text });
// `moved`: the text of its dataTransfer, as a replacement brings its text.
const inputEvent = (page, inputType, data = null, moved = null) => page.evaluate(([type, text, moving]) => {
  let dataTransfer = null;
  if (moving !== null) {
    dataTransfer = new DataTransfer();
    dataTransfer.setData('text/plain', moving);
  }
  const e = new InputEvent('beforeinput', { inputType: type, data: text, dataTransfer, bubbles: true,
                                            cancelable: true });
  document.getElementById('type-here').dispatchEvent(e);
}, [inputType, data, moved]);
const paste = (page, text) => page.evaluate((pasted) => {
  const data = new DataTransfer();
  data.setData('text/plain', pasted);
  document.getElementById('type-here').dispatchEvent(
    new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
}, text);
const tapKey = (page, name, touch) =>
  (touch ? page.tap : page.click).call(page, `#onscreen button[data-key="${name}"]`);

// Text as an on-screen keyboard, an IME and a paste give it, the page's
// own keys, and its fit to the screen, on a desktop and two phones.
for (const device of DEVICES) {
  describe(`the page on ${device.name}`, () => {
    test('the whole screen fits the window, 80 columns visible; a screenshot', async () => {
      const page = await openOn(device.options);
      await waitForPage(page, waitsAt(''), 'the ten lines');
      const fit = await page.evaluate(() => {
        const frame = document.getElementById('frame').getBoundingClientRect();
        const row = document.querySelector('#screen > div').getBoundingClientRect();
        return { left: frame.left, right: frame.right, top: frame.top, bottom: frame.bottom,
                 width: innerWidth, height: innerHeight, rowWidth: row.width,
                 centre: (frame.left + frame.right) / 2 };
      });
      assert.ok(fit.left >= 0 && fit.right <= fit.width, JSON.stringify(fit));
      assert.ok(fit.bottom <= fit.height, JSON.stringify(fit));
      assert.ok(Math.abs(fit.centre - fit.width / 2) < 2, `centred: ${JSON.stringify(fit)}`);
      if (OUT_DIR) {
        mkdirSync(OUT_DIR, { recursive: true });
        await page.screenshot({ path: join(OUT_DIR, `page-${device.name.replace(/ /g, '-')}.png`) });
      }
      await page.done();
    });

    test('on-screen keyboard text, a composition, and its Backspace and Enter', async () => {
      const page = await openOn(device.options);
      await waitForPage(page, waitsAt(''), 'the ten lines');
      await insertText(page, 'héllo');
      await waitForPage(page, waitsAt('héllo'), 'the inserted text');
      // A composition types nothing until it ends; then its text.
      await page.cdp.send('Input.imeSetComposition', { text: 'wo', selectionStart: 2, selectionEnd: 2 });
      assert.equal((await readPage(page)).rows[10], 'héllo');
      await page.cdp.send('Input.insertText', { text: ' wörld' });
      await waitForPage(page, waitsAt('héllo wörld'), 'the composed text');
      // Nothing of the composition stays in the text input, to be typed again.
      assert.equal(await page.inputValue('#type-here'), '');
      await inputEvent(page, 'deleteContentBackward');
      await waitForPage(page, waitsAt('héllo wörl'), 'a Backspace');
      // A spelling suggestion or an autocorrection types its text.
      await inputEvent(page, 'insertReplacementText', null, 'd');
      await waitForPage(page, waitsAt('héllo wörld'), 'the replacement');
      await inputEvent(page, 'insertLineBreak');
      assert.equal((await waitForPage(page, (s) => s.exitCode !== null, 'the end')).exitCode, 0);
      await page.done();
    });

    test('a paste of three lines: the first is the line, the rest typed ahead', async () => {
      const page = await openOn(device.options);
      await waitForPage(page, waitsAt(''), 'the ten lines');
      await paste(page, 'first\r\nsecond\nthird');
      const state = await waitForPage(page, (s) => s.exitCode !== null, 'the end');
      assert.equal(state.exitCode, 0);
      assert.deepEqual(state.rows.slice(10, 12), ['first', '']);
      await page.done();
    });

    // Control codes' glyphs and characters the PC cannot show ring the
    // bell and type nothing, however they come.
    test('♪, ◘, § and € as text: the bell, no key', async () => {
      const page = await openOn(device.options);
      await waitForPage(page, waitsAt(''), 'the ten lines');
      await insertText(page, 'a');
      let rung = await bells(page);
      for (const give of [
        () => insertText(page, '♪'), () => insertText(page, '◘'), () => insertText(page, '€'),
        () => insertText(page, '漢'), () => insertText(page, '⌂'), () => paste(page, '§'),
        // Several in one input: the bell once.
        () => insertText(page, '♪⌂€'),
        () => pressKey(page, { key: '€', code: 'KeyE', ctrlKey: true, altKey: true }),
        () => pressKey(page, { key: '§', code: 'Backquote' }),
      ]) {
        await give();
        assert.equal(await bells(page), ++rung);
      }
      await insertText(page, 'b');
      await waitForPage(page, waitsAt('ab'), 'row 10 to show "ab"');
      await page.done();
    });

    if (device.touch) {
      test('the on-screen keys: each one, at least 44 px', async () => {
        const page = await openOn(device.options);
        await waitForPage(page, waitsAt(''), 'the ten lines');
        const sizes = await page.$$eval('#onscreen button', (buttons) =>
          buttons.map((b) => [b.dataset.key, b.offsetWidth, b.offsetHeight]));
        assert.deepEqual(sizes.map(([name]) => name).sort(),
                         ['backspace', 'break', 'ctrl-d', 'ctrl-f', 'enter', 'escape']);
        assert.ok(sizes.every(([, w, h]) => w >= 44 && h >= 44), JSON.stringify(sizes));
        await page.tap('#frame');
        assert.equal(await page.evaluate(() => document.activeElement.id), 'type-here');
        await insertText(page, 'abcd');
        // The line editor recalls what Backspace erased, too.
        for (const [name, shows] of [['backspace', 'abc'], ['escape', ''], ['ctrl-d', 'a'],
                                     ['ctrl-f', 'abcd']]) {
          await tapKey(page, name, true);
          await waitForPage(page, waitsAt(shows), `row 10 to show "${shows}" after ${name}`);
        }
        // The keys leave the focus, and a phone's keyboard, where they were.
        assert.equal(await page.evaluate(() => document.activeElement.id), 'type-here');
        await tapKey(page, 'enter', true);
        assert.equal((await waitForPage(page, (s) => s.exitCode !== null, 'the end')).exitCode, 0);
        assert.ok(await page.isHidden('#onscreen'), 'no keys after the end');
        const again = await page.$eval('#run-again', (b) => [b.offsetWidth, b.offsetHeight]);
        assert.ok(again.every((size) => size >= 44), JSON.stringify(again));
        await page.tap('#run-again');
        await waitForPage(page, waitsAt(''), 'the ten lines of the new run');
        await insertText(page, 'x');
        await tapKey(page, 'break', true);
        const state = await waitForPage(page, (s) => s.exitCode !== null, 'the end');
        assert.deepEqual([state.exitCode, state.rows[10]], [255, 'x^C']);
        await page.done();
      });
    } else {
      test('no on-screen keys where the pointer is fine', async () => {
        const page = await openOn(device.options);
        await waitForPage(page, waitsAt(''), 'the ten lines');
        assert.ok(await page.isHidden('#onscreen'));
        await page.done();
      });
    }
  });
}

describe('the page on a desktop', () => {
  const DESKTOP = DEVICES[0].options;
  // What the page put on the clipboard at the last copy.
  const copied = (page) => page.evaluate(() => window.copiedText ?? null);
  const watchCopies = (page) => page.evaluate(() => {
    window.addEventListener('copy', (e) => { window.copiedText = e.clipboardData.getData('text/plain'); });
  });
  const selectRows = (page, first, last) => page.evaluate(([a, b]) => {
    const rows = document.querySelectorAll('#screen > div');
    const range = document.createRange();
    range.setStart(rows[a], 0);
    range.setEnd(rows[b], rows[b].childNodes.length);
    getSelection().removeAllRanges();
    getSelection().addRange(range);
  }, [first, last]);

  test('Ctrl-C copies a selection, rows without their trailing blanks, and breaks without one', async () => {
    const page = await openOn(DESKTOP);
    await page.context().grantPermissions(['clipboard-read', 'clipboard-write'], { origin: server.url });
    await waitForPage(page, waitsAt(''), 'the ten lines');
    await watchCopies(page);
    await page.keyboard.type('ab');
    for (const key of ['Control+c', 'Control+Shift+C', 'Control+Insert']) {
      await page.evaluate(() => { window.copiedText = null; });
      await selectRows(page, 0, 1);
      await page.keyboard.press(key);
      assert.equal(await copied(page), ' 78.75\n102.19', key);
    }
    // Selected with the mouse: the click that ends the drag leaves the
    // focus and the selection where they are.
    await page.evaluate(() => {
      window.copiedText = null;
      getSelection().removeAllRanges();
    });
    const row = await page.locator('#screen > div').nth(1).boundingBox();
    await page.mouse.move(row.x + 1, row.y + row.height / 2);
    await page.mouse.down();
    await page.mouse.move(row.x + row.width / 2, row.y + row.height / 2);
    await page.mouse.up();
    await page.keyboard.press('Control+c');
    assert.equal(await copied(page), '102.19', 'copied after a drag');
    assert.equal((await readPage(page)).exitCode, null, 'a copy is no break');
    await page.evaluate(() => getSelection().removeAllRanges());
    // Ctrl-Shift-C with nothing selected: the clipboard keeps what it had,
    // and the line goes on.
    await page.evaluate(() => navigator.clipboard.writeText('kept'));
    await page.keyboard.press('Control+Shift+C');
    await page.keyboard.type('c');
    await waitForPage(page, waitsAt('abc'), 'the line after Ctrl-Shift-C');
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), 'kept');
    await page.keyboard.press('Backspace');
    await waitForPage(page, waitsAt('ab'), 'the c erased');
    await page.keyboard.press('Control+c');
    const state = await waitForPage(page, (s) => s.exitCode !== null, 'the end');
    assert.deepEqual([state.exitCode, state.rows[10]], [255, 'ab^C']);
    await page.done();
  });

  test('text dropped on the screen: an Enter at each line break; the screen\'s own rows, nothing', async () => {
    const page = await openOn(DESKTOP);
    await waitForPage(page, waitsAt(''), 'the ten lines');
    await page.keyboard.type('>');
    // Far from the cursor's cell, where the text input is.
    const screen = await page.locator('#screen').boundingBox();
    const at = { x: screen.x + screen.width / 2, y: screen.y + screen.height * 0.8 };
    // A selection of two rows dragged by the pointer onto the screen.
    await selectRows(page, 0, 1);
    const first = await page.locator('#screen > div').first().boundingBox();
    await page.mouse.move(first.x + 20, first.y + first.height / 2);
    await page.mouse.down();
    await page.mouse.move(at.x, at.y, { steps: 5 });
    await page.mouse.up();
    await page.keyboard.type('>');
    await waitForPage(page, waitsAt('>>'), 'the line as it was');
    const data = { items: [{ mimeType: 'text/plain', data: 'one\r\ntwo' }], dragOperationsMask: 1 };
    for (const type of ['dragEnter', 'dragOver', 'drop']) {
      await page.cdp.send('Input.dispatchDragEvent', { type, ...at, data });
    }
    const state = await waitForPage(page, (s) => s.exitCode !== null, 'the end');
    assert.deepEqual([state.exitCode, state.rows[10], state.rows[11]], [0, '>>one', '']);
    await page.done();
  });

  // The browser pastes, and its paste event types the text.
  test('the paste keys, the zoom keys and Tab are the browser\'s', async () => {
    const page = await openOn(DESKTOP);
    await waitForPage(page, waitsAt(''), 'the ten lines');
    const taken = await page.evaluate(() => [
      { key: 'v', code: 'KeyV', ctrlKey: true }, { key: 'V', code: 'KeyV', ctrlKey: true, shiftKey: true },
      { key: 'Insert', code: 'Insert', shiftKey: true }, { key: '-', code: 'Minus', ctrlKey: true },
      { key: '=', code: 'Equal', ctrlKey: true }, { key: '0', code: 'Digit0', ctrlKey: true },
      { key: 'Tab', code: 'Tab' }, { key: 'Tab', code: 'Tab', shiftKey: true },
    ].filter((init) => {
      const e = new KeyboardEvent('keydown', { bubbles: true, cancelable: true, ...init });
      document.getElementById('type-here').dispatchEvent(e);
      return e.defaultPrevented;
    }));
    assert.deepEqual(taken, []);
    await page.keyboard.type('x');
    await waitForPage(page, waitsAt('x'), 'only the x');
    await page.done();
  });

  // The browser's own paste, from its clipboard, as each paste key runs it.
  for (const { name, modifiers, key, code, keyCode } of [
    { name: 'Ctrl-V', modifiers: 2, key: 'v', code: 'KeyV', keyCode: 86 },
    { name: 'Ctrl-Shift-V', modifiers: 2 | 8, key: 'V', code: 'KeyV', keyCode: 86 },
    { name: 'Shift-Insert', modifiers: 8, key: 'Insert', code: 'Insert', keyCode: 45 },
  ]) {
    test(`${name} pastes three lines: the first is the line, the rest typed ahead`, async () => {
      const page = await openOn(DESKTOP);
      await page.context().grantPermissions(['clipboard-read', 'clipboard-write'], { origin: server.url });
      await waitForPage(page, waitsAt(''), 'the ten lines');
      await page.keyboard.type('>');
      await page.evaluate(() => navigator.clipboard.writeText('one\r\ntwo\nthree'));
      const event = { modifiers, key, code, windowsVirtualKeyCode: keyCode };
      await page.cdp.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', ...event, commands: ['paste'] });
      await page.cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...event });
      const state = await waitForPage(page, (s) => s.exitCode !== null, 'the end');
      assert.deepEqual([state.exitCode, state.rows[10], state.rows[11]], [0, '>one', '']);
      await page.done();
    });
  }

  test('the context menu over the screen has the text input under it, for Paste', async () => {
    const page = await openOn(DESKTOP);
    await waitForPage(page, waitsAt(''), 'the ten lines');
    await page.mouse.click(600, 400, { button: 'right' });
    assert.equal(await page.evaluate(() => document.elementFromPoint(600, 400)?.id), 'type-here');
    await page.keyboard.press('Escape');
    await page.done();
  });

  test('Option-composed text on a Mac is text; Alt elsewhere is the PC\'s Alt', async () => {
    const mac = await openOn({ ...DESKTOP, userAgent: MAC });
    await waitForPage(mac, waitsAt(''), 'the ten lines');
    for (const key of [{ key: '@', code: 'KeyL', altKey: true }, { key: '{', code: 'Digit8', altKey: true },
                       { key: '|', code: 'Digit7', altKey: true }, { key: '~', code: 'KeyN', altKey: true }]) {
      await pressKey(mac, key);
    }
    await waitForPage(mac, waitsAt('@{|~'), 'the composed characters');
    await mac.done();
    const pc = await openOn(DESKTOP);
    await waitForPage(pc, waitsAt(''), 'the ten lines');
    await pressKey(pc, { key: '@', code: 'KeyL', altKey: true });
    await pc.keyboard.type('z');
    await waitForPage(pc, waitsAt('z'), 'Alt-L ignored');
    await pc.done();
  });

  test('the screen refits when the window changes, a phone turned too', async () => {
    const page = await openOn(DESKTOP);
    await waitForPage(page, waitsAt(''), 'the ten lines');
    const fits = () => page.evaluate(() => {
      const frame = document.getElementById('frame').getBoundingClientRect();
      return { size: parseFloat(getComputedStyle(document.getElementById('frame')).fontSize),
               inside: frame.left >= 0 && frame.right <= innerWidth && frame.bottom <= innerHeight };
    });
    const wide = await fits();
    for (const [width, height] of [[600, 400], [844, 390], [390, 844]]) {
      await page.setViewportSize({ width, height });
      await page.waitForFunction((size) => parseFloat(getComputedStyle(document.getElementById('frame')).fontSize) !== size, wide.size);
      const now = await fits();
      assert.ok(now.inside && now.size < wide.size, `${width} x ${height}: ${JSON.stringify(now)}`);
    }
    await page.setViewportSize({ width: 1280, height: 720 });
    await page.waitForFunction((size) => parseFloat(getComputedStyle(document.getElementById('frame')).fontSize) === size, wide.size);
    await page.done();
  });

  test('the cursor: steady under reduced motion, seen in forced colours, gone after the end', async () => {
    const page = await openOn({ ...DESKTOP, reducedMotion: 'reduce' });
    await waitForPage(page, waitsAt(''), 'the ten lines');
    const mark = () => page.evaluate(() => {
      const style = getComputedStyle(document.querySelector('#caret > .cursor'), '::after');
      return { mask: style.maskImage, background: style.backgroundColor, height: style.height };
    });
    assert.equal((await mark()).mask, 'none');
    await page.emulateMedia({ forcedColors: 'active' });
    const forced = await mark();
    assert.notEqual(forced.background, 'rgba(0, 0, 0, 0)');
    assert.notEqual(forced.background, 'rgb(0, 0, 0)');
    await page.done();
  });

  // The page around the screen follows the system's scheme; the screen
  // keeps the PC's colours.
  for (const { scheme, page: expected } of [{ scheme: 'light', page: 'rgb(244, 244, 241)' },
                                            { scheme: 'dark', page: 'rgb(29, 31, 33)' }]) {
    test(`the ${scheme} colour scheme`, async () => {
      const page = await openOn({ ...DESKTOP, colorScheme: scheme });
      await waitForPage(page, waitsAt(''), 'the ten lines');
      assert.deepEqual(await page.evaluate(() => [getComputedStyle(document.body).backgroundColor,
        getComputedStyle(document.getElementById('frame')).backgroundColor]), [expected, 'rgb(0, 0, 0)']);
      await page.done();
    });
  }

  test('the accessibility tree: the screen\'s rows as text, the typed line spoken, the end described', async () => {
    const page = await openOn(DESKTOP);
    await waitForPage(page, waitsAt(''), 'the ten lines');
    await page.keyboard.type('hi');
    await waitForPage(page, waitsAt('hi'), 'the typed line');
    const tree = await page.locator('body').ariaSnapshot();
    if (OUT_DIR) writeFileSync(join(OUT_DIR, 'accessibility.yaml'), tree + '\n');
    assert.match(tree, /- region "The program's screen":\n\s+- list "Screen rows":\n\s+- listitem: "78\.75"\n\s+- listitem: "102\.19"/);
    assert.match(tree, /- listitem: hi\n/);
    // The ten numbers once, on the screen: what the log said of them went
    // at the first key.
    for (const line of TEN_LINES) {
      assert.equal(tree.split(`"${line.trim()}"`).length - 1, 1, `${line.trim()} in ${tree}`);
    }
    await page.keyboard.press('Enter');
    await waitForPage(page, (s) => s.exitCode === 0, 'the end');
    const { nodes } = await page.cdp.send('Accessibility.getFullAXTree');
    const button = nodes.find((node) => node.name?.value === 'Run again');
    assert.equal(button.description?.value, 'The program ended with exit code 0.');
    assert.match(await page.locator('body').ariaSnapshot(),
                 /- paragraph: hi\n\s+- paragraph: The program ended with exit code 0\./);
    await page.done();
  });

  // What the live region adds, as a screen reader is told of it: each
  // paragraph added to the log, in order.
  // A desktop page whose log's additions, each paragraph from the start,
  // are kept in window.announced.
  const openAnnouncing = async (query = '') => {
    const context = await browser.newContext(DESKTOP);
    await context.addInitScript(() => {
      window.announced = [];
      new MutationObserver((changes) => {
        for (const change of changes) {
          if (change.target.id !== 'spoken') continue;
          for (const node of change.addedNodes) window.announced.push(node.textContent);
        }
      }).observe(document, { childList: true, subtree: true });
    });
    const page = await context.newPage();
    await page.goto(server.url + query);
    const announcedAre = async (expected, what) => {
      await page.waitForFunction((n) => window.announced.length >= n, expected.length,
                                 { timeout: 5000 }).catch(() => {});
      assert.deepEqual(await page.evaluate(() => window.announced), expected, what);
    };
    return { context, page, announcedAre };
  };

  test('the announcements on a screen of 5 rows, which scrolls: the ten numbers once, in order', async () => {
    const { context, page, announcedAre } = await openAnnouncing('?columns=10&rows=5');
    await waitForPage(page, (s) => s.cursor?.row === 4 && s.rows[3] === TEN_LINES[9], 'the ten lines');
    await announcedAre(TEN_LINES.map((line) => line.trim()), 'the ten numbers');
    await page.keyboard.type('ok');
    await page.keyboard.press('Enter');
    await waitForPage(page, (s) => s.exitCode === 0, 'the end');
    await announcedAre([...TEN_LINES.map((line) => line.trim()), 'ok', 'The program ended with exit code 0.'],
                       'the entered line');
    await context.close();
  });

  test('the announcements: the ten numbers once, the typed line after a pause or when entered', async () => {
    const { context, page, announcedAre } = await openAnnouncing();
    const numbers = TEN_LINES.map((line) => line.trim());
    await waitForPage(page, waitsAt(''), 'the ten lines');
    await announcedAre(numbers, 'the ten numbers');
    await page.keyboard.type('hellp');
    await page.keyboard.press('Backspace');
    await page.keyboard.type('o');
    await waitForPage(page, waitsAt('hello'), 'the corrected line');
    assert.deepEqual(await page.evaluate(() => window.announced), numbers, 'said at a key');
    // After the pause, the line once; Enter then says it no more.
    await announcedAre([...numbers, 'hello'], 'the line after a pause');
    await page.keyboard.press('Enter');
    await waitForPage(page, (s) => s.exitCode === 0, 'the end');
    const ended = [...numbers, 'hello', 'The program ended with exit code 0.'];
    await announcedAre(ended, 'the end');
    // A new run clears the region; its ten numbers are said anew, and a line
    // entered before any pause once, when entered.
    await page.click('#run-again');
    await waitForPage(page, waitsAt(''), 'the ten lines of the new run');
    assert.deepEqual(await page.$$eval('#spoken > p', (lines) => lines.map((p) => p.textContent)),
                     numbers, 'the region after Run again');
    await page.keyboard.type('quick');
    await page.keyboard.press('Enter');
    await waitForPage(page, (s) => s.exitCode === 0, 'the end of the new run');
    await announcedAre([...ended, ...numbers, 'quick', 'The program ended with exit code 0.'],
                       'the new run');
    assert.deepEqual(page.errors ?? [], []);
    await context.close();
  });
});

// What the page says when it cannot do what was asked.
describe('the page explains a failure', () => {
  const notice = (page) => page.evaluate(() => {
    const element = document.getElementById('notice');
    return element.hidden ? null : element.textContent;
  });
  // Whether the text under the screen (its keys and exit codes) is drawn:
  // the page holds it back until the ten lines are on the screen.
  const pageTextShown = (page) => page.evaluate(() => document.querySelector('main h2').checkVisibility());

  // Each way a file can fail to come, and the reason the page gives for it.
  const missing = (route) => route.fulfill({ status: 404, body: 'not here' });
  const unreachable = (route) => route.abort('connectionrefused');
  for (const { name, file, answer, says } of [
    { name: 'a missing normals.wasm: the file and its HTTP status', file: 'normals.wasm', answer: missing,
      says: /could not load normals\.wasm: HTTP 404/ },
    { name: 'a missing normals.js: the file and its HTTP status', file: 'normals.js', answer: missing,
      says: /could not load normals\.js: HTTP 404/ },
    { name: 'normals.wasm out of reach: the fetch failed', file: 'normals.wasm', answer: unreachable,
      says: /could not load normals\.wasm: the fetch failed/ },
    { name: 'normals.js out of reach: it could not be fetched', file: 'normals.js', answer: unreachable,
      says: /could not load normals\.js: it could not be fetched/ },
    { name: 'normals.wasm that is not a module: the compiler\'s reason', file: 'normals.wasm',
      answer: (route) => route.fulfill({ status: 200, contentType: 'application/wasm', body: 'not a module' }),
      says: /could not load normals\.wasm: WebAssembly\.compile\(\): expected magic word/ },
  ]) {
    test(name, async () => {
      const page = await browser.newPage();
      await page.route(`**/${file}`, answer);
      await page.goto(server.url);
      await page.waitForFunction(() => !document.getElementById('notice').hidden);
      assert.match(await notice(page), says);
      assert.match(await page.textContent('#loading'), /could not be loaded/);
      assert.ok(await pageTextShown(page), 'the keys and exit codes are drawn after a failure');
      if (answer === missing && file === 'normals.wasm') {
        // A new run fetches again, and this time finds it.
        assert.match((await waitForPage(page, (s) => s.stopped !== null, 'the run to stop')).stopped,
                     /normals\.wasm: HTTP 404/);
        await page.unroute(`**/${file}`);
        await page.click('#run-again');
        await waitForPage(page, waitsAt(''), 'the ten lines of the new run');
        assert.equal(await notice(page), null);
      }
      await page.close();
    });
  }

  test('while the module loads, a line says so', async () => {
    const page = await browser.newPage();
    let release;
    const held = new Promise((resolve) => { release = resolve; });
    await page.route('**/normals.wasm', async (route) => { await held; await route.continue(); });
    await page.goto(server.url);
    assert.match(await page.innerText('#loading'), /Loading the program/);
    assert.equal(await pageTextShown(page), false, 'the text under the screen waits for the ten lines');
    release();
    await waitForPage(page, waitsAt(''), 'the ten lines');
    assert.ok(await page.isHidden('#loading'));
    await page.waitForFunction(() => document.querySelector('main h2').checkVisibility());
    await page.close();
  });

  // The loading line in the screen's place, of the screen's size and
  // colours, over nothing else; on the phone it was found on, a screenshot.
  test('while the module loads on a phone, the screen\'s place is the screen\'s size', async () => {
    const context = await browser.newContext(PIXEL_7);
    const page = await context.newPage();
    let release;
    const held = new Promise((resolve) => { release = resolve; });
    await page.route('**/normals.wasm', async (route) => { await held; await route.continue(); });
    await page.goto(server.url);
    await page.waitForFunction(() => document.querySelectorAll('#screen > div').length > 0);
    const loading = await page.evaluate(() => {
      const box = (id) => document.getElementById(id).getBoundingClientRect();
      const line = box('loading');
      const style = getComputedStyle(document.getElementById('loading'));
      return { frame: box('frame').height, line: line.height, lineBottom: line.bottom,
               keysTop: box('onscreen').top, colour: style.color,
               background: getComputedStyle(document.getElementById('frame')).backgroundColor };
    });
    assert.ok(loading.frame > 200, `the screen's place: ${JSON.stringify(loading)}`);
    assert.ok(loading.lineBottom <= loading.keysTop, `over the keys: ${JSON.stringify(loading)}`);
    assert.deepEqual([loading.colour, loading.background], ['rgb(170, 170, 170)', 'rgb(0, 0, 0)']);
    if (OUT_DIR) await page.screenshot({ path: join(OUT_DIR, 'loading-Pixel-7.png') });
    release();
    await waitForPage(page, waitsAt(''), 'the ten lines');
    await context.close();
  });

  // 2 s of latency and 50 KB/s, as the page was tried on.
  test('on a slow link the loading line is legible from the page\'s first frames', async () => {
    const context = await browser.newContext(PIXEL_7);
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 2000,
      downloadThroughput: 50 * 1024, uploadThroughput: 50 * 1024 });
    await page.goto(server.url, { waitUntil: 'commit' });
    await page.waitForSelector('#loading', { state: 'visible' });
    const seen = await page.evaluate(() => {
      const loading = document.getElementById('loading');
      return { text: loading.innerText, size: parseFloat(getComputedStyle(loading).fontSize),
               lines: Math.round(loading.getBoundingClientRect().height /
                                 parseFloat(getComputedStyle(loading).lineHeight)),
               frame: document.getElementById('frame').getBoundingClientRect().height };
    });
    assert.match(seen.text, /Loading the program/);
    assert.ok(seen.size >= 12 && seen.lines === 1 && seen.frame > 200, JSON.stringify(seen));
    if (OUT_DIR) await page.screenshot({ path: join(OUT_DIR, 'loading-slow-link-Pixel-7.png') });
    await context.close();
  });

  test('without compileStreaming the module is compiled from its bytes, and runs', async () => {
    const page = await browser.newPage();
    await page.addInitScript(() => { delete WebAssembly.compileStreaming; });
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.goto(server.url);
    await waitForPage(page, waitsAt(''), 'the ten lines');
    await page.keyboard.type('old');
    await page.keyboard.press('Enter');
    assert.equal((await waitForPage(page, (s) => s.exitCode !== null, 'the end')).exitCode, 0);
    assert.deepEqual(errors, []);
    await page.close();
  });

  test('without WebAssembly the page says so in the screen\'s place', async () => {
    const page = await browser.newPage();
    await page.addInitScript(() => { delete window.WebAssembly; });
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.goto(server.url);
    await page.waitForFunction(() => /WebAssembly/.test(document.getElementById('loading').textContent));
    assert.match(await page.innerText('#frame'), /cannot run WebAssembly/);
    assert.ok(await pageTextShown(page), 'the keys and exit codes are drawn');
    assert.deepEqual(errors, []);
    await page.close();
  });

  test('a page opened as a file says how to serve it', async () => {
    const page = await browser.newPage();
    await page.goto('file://' + join(PAGE_DIR, 'index.html'));
    await page.waitForFunction(() => !document.getElementById('notice').hidden);
    assert.match(await notice(page), /normals\.wasm.*serve-page\.py/s);
    await page.close();
  });

  test('without JavaScript the page says it needs it', async () => {
    const context = await browser.newContext({ javaScriptEnabled: false });
    const page = await context.newPage();
    await page.goto(server.url);
    assert.match(await page.innerText('body'), /needs\s+JavaScript/);
    assert.ok(await pageTextShown(page), 'the keys and exit codes are drawn');
    // The line stands alone: no screen, no loading line, no keys.
    assert.ok(await page.isHidden('#frame') && await page.isHidden('#loading'));
    await context.close();
  });

  for (const { query, says } of [
    { query: '?columns=300', says: /columns=300 is not a number of columns from 1 to 255/ },
    { query: '?columns=0', says: /columns=0 is not a number of columns from 1 to 255/ },
    { query: '?rows=-3', says: /rows=-3 is not a number of rows from 1 to 255/ },
    { query: '?rows=0', says: /rows=0 is not a number of rows from 1 to 255/ },
    { query: '?attribute=zz', says: /attribute=zz is not an attribute from 00 to ff/ },
  ]) {
    test(`an invalid parameter is named with its range: ${query}`, async () => {
      const page = await openPage(query);
      await waitForPage(page, waitsAt(''), 'the ten lines');
      assert.match(await notice(page), says);
      await page.close();
    });
  }
});

test('the second visit works offline, however its address is written', async () => {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(server.url);
  await waitForPage(page, waitsAt(''), 'the ten lines');
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  await context.setOffline(true);
  await page.reload();
  await waitForPage(page, waitsAt(''), 'the ten lines offline');
  await page.keyboard.type('off');
  await page.keyboard.press('Enter');
  assert.equal((await waitForPage(page, (s) => s.exitCode !== null, 'the end')).exitCode, 0);
  // The one copy of the page, whatever its name, query or fragment.
  for (const address of ['index.html', '?columns=40', 'index.html?rows=12#end']) {
    await page.goto(server.url + address);
    await waitForPage(page, waitsAt(''), `the ten lines offline at ${address}`);
  }
  await context.close();
});

// An answer that is an error (the file gone from the server) is passed on,
// and the copy of the file kept from before serves the next visit offline.
test('the offline copy is never an error answer', async () => {
  const folder = mkdtempSync(join(tmpdir(), 'normals-page-'));
  cpSync(PAGE_DIR, folder, { recursive: true });
  const changing = await startPageServer(folder);
  const context = await browser.newContext();
  try {
    const page = await context.newPage();
    await page.goto(changing.url);
    await waitForPage(page, waitsAt(''), 'the ten lines');
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    rmSync(join(folder, 'normals.wasm'));
    await page.reload();
    await page.waitForFunction(() => /HTTP 404/.test(document.getElementById('notice').textContent));
    await context.setOffline(true);
    await page.reload();
    await waitForPage(page, waitsAt(''), 'the ten lines from the copy kept');
  } finally {
    await context.close();
    await changing.close();
    rmSync(folder, { recursive: true, force: true });
  }
});

// The idle page counted, not timed: style recalculations and layouts in 5 s
// of waiting for a key and in 5 s after the end, on each device at once.
test('an idle page does no work: 0 style recalculations and 0 layouts', async () => {
  const metrics = async (page) => Object.fromEntries(
    (await page.cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  // The count starts once the page has settled: the frames of what was
  // drawn last are done and the counts stay put for a second, however slow
  // the machine. A page that never settles is counted all the same.
  const settle = async (page) => {
    const deadline = Date.now() + 20000;
    let last = await metrics(page);
    while (Date.now() < deadline) {
      await page.evaluate(() => new Promise((resolve) => {
        requestAnimationFrame(() => requestAnimationFrame(resolve));
        setTimeout(resolve, 1000);
      }));
      await new Promise((resolve) => setTimeout(resolve, 1000));
      const now = await metrics(page);
      if (now.RecalcStyleCount === last.RecalcStyleCount && now.LayoutCount === last.LayoutCount) {
        return;
      }
      last = now;
    }
  };
  const quiet = async (page) => {
    await settle(page);
    const before = await metrics(page);
    await new Promise((resolve) => setTimeout(resolve, 5000));
    const after = await metrics(page);
    return { recalcs: after.RecalcStyleCount - before.RecalcStyleCount,
             layouts: after.LayoutCount - before.LayoutCount };
  };
  const counted = await Promise.all(DEVICES.map(async (device) => {
    const page = await openOn(device.options);
    await page.cdp.send('Performance.enable');
    await waitForPage(page, waitsAt(''), 'the ten lines');
    const waiting = await quiet(page);
    await page.keyboard.press('Enter');
    await waitForPage(page, (s) => s.exitCode === 0, 'the end');
    const ended = await quiet(page);
    await page.done();
    return { device: device.name, waiting, ended };
  }));
  const figures = counted.map(({ device, waiting, ended }) => ({ device, waiting, ended }));
  console.log('idle: ' + JSON.stringify(figures));
  if (OUT_DIR) writeFileSync(join(OUT_DIR, 'idle.json'), JSON.stringify(figures, null, 2) + '\n');
  assert.deepEqual(counted.map(({ waiting, ended }) => [waiting, ended]),
                   counted.map(() => [{ recalcs: 0, layouts: 0 }, { recalcs: 0, layouts: 0 }]));
});

// The time from navigation to the frame after the ten lines, on a desktop
// and on a phone whose CPU runs 4 times slower, each load in a fresh context
// (page_load.mjs), and the bytes the project's server sends.
test('figures: time to the ten lines and bytes transferred', async () => {
  const LOADS = 9;
  const measure = async (how) => {
    const loads = [];
    for (let i = 0; i < LOADS; ++i) {
      const { context, page } = await loadPage(browser, server.url, how);
      await page.waitForLoadState('load');
      const load = await page.evaluate(() => {
        const entries = [...performance.getEntriesByType('navigation'),
                         ...performance.getEntriesByType('resource')];
        return {
          ten_lines_ms: performance.getEntriesByName('normals-ten-lines-drawn')[0].startTime,
          transfer_bytes: entries.reduce((sum, e) => sum + e.transferSize, 0),
          body_bytes: entries.reduce((sum, e) => sum + e.encodedBodySize, 0),
          files: entries.map((e) => e.name.replace(/^.*\//, '') || 'index.html').sort(),
        };
      });
      assert.ok(waitsAt('')(await readPage(page)), 'the ten lines are there when marked');
      loads.push(load);
      await context.close();
    }
    const times = loads.map((l) => l.ten_lines_ms);
    return { ten_lines_ms_median: median(times), ten_lines_ms_min: Math.min(...times),
             ten_lines_ms_max: Math.max(...times), transfer_bytes: loads[0].transfer_bytes,
             body_bytes: loads[0].body_bytes, files: loads[0].files };
  };
  const desktop = await measure(DESKTOP_LOAD);
  const phone = await measure(PHONE_LOAD);
  // Every file the page needs, gzip-compressed, whether or not the first
  // visit fetched it yet.
  const gzipBytes = (await Promise.all(['index.html', 'normals.js', 'normals.wasm', 'sw.js',
                                        'manifest.webmanifest', 'icon.svg'].map(async (file) => {
    const response = await fetch(server.url + file, { headers: { 'Accept-Encoding': 'gzip' } });
    assert.equal(response.headers.get('content-encoding'), 'gzip', file);
    return Number(response.headers.get('content-length'));
  }))).reduce((a, b) => a + b, 0);
  const figures = { loads: LOADS, desktop, phone_4x_throttled: phone, all_files_gzip_bytes: gzipBytes };
  console.log('figures: ' + JSON.stringify(figures));
  if (OUT_DIR) {
    mkdirSync(OUT_DIR, { recursive: true });
    writeFileSync(join(OUT_DIR, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
  }
  for (const file of ['index.html', 'normals.js', 'normals.wasm']) assert.ok(desktop.files.includes(file), file);
  // A size budget, not a time: the whole page within 60 KB compressed.
  assert.ok(gzipBytes <= 60 * 1024, `${gzipBytes} bytes compressed`);
});
