// The page in a real headless Chromium, read back from its cells: the ten
// lines, the line editor's keys, the end of a run and a new one, the break
// key, the colours and the screen size. Also measures, in the same run, the
// time from navigation to the ten lines and the bytes the page transfers.
//
// NORMALS_PAGE_DIR: the built page (build-web/web); NORMALS_BROWSER_OUT:
// where the screenshot and the figures go; CHROMIUM: the browser, else the
// first of chromium, chromium-browser, google-chrome on PATH.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

import { launchBrowser } from './browser.mjs';
import { startPageServer } from './page_server.mjs';

const PAGE_DIR = process.env.NORMALS_PAGE_DIR;
const PROBE_DIR = process.env.NORMALS_PROBE_DIR;
const OUT_DIR = process.env.NORMALS_BROWSER_OUT;

const TEN_LINES = [' 78.75', '102.19', ' 98.51', ' 90.63', '113.30',
                   '109.97', '107.17', ' 89.48', ' 88.43', ' 88.17'];

// What the page shows: each row's text with trailing blanks cut, the cursor
// cell, and the exit code below the screen once the run has ended.
function readPage(page) {
  return page.evaluate(() => {
    const rows = [...document.querySelectorAll('#screen > div')].map((row) => row.textContent);
    const cursor = document.querySelector('#screen > .cursor');
    const end = document.getElementById('end');
    return {
      rows: rows.map((row) => row.replace(/ +$/, '')),
      columns: rows.length > 0 ? [...rows[0]].length : 0,
      cursor: cursor.hidden ? null
                            : { row: Number(cursor.dataset.row), column: Number(cursor.dataset.column) },
      exitCode: end.hidden || document.getElementById('ended').hidden ? null
        : Number(document.getElementById('exit-code').textContent),
      stopped: end.hidden || document.getElementById('stopped').hidden ? null
        : document.getElementById('stop-reason').textContent,
    };
  });
}

// Polls the page until `holds(state)`, failing with the last state seen.
async function waitForPage(page, holds, what) {
  const deadline = Date.now() + 10000;
  let state;
  for (;;) {
    state = await readPage(page);
    if (holds(state)) return state;
    if (Date.now() > deadline) {
      assert.fail(`waited for ${what}; the page shows ${JSON.stringify(state, null, 1)}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 10));
  }
}

const showsTenLines = (s) => TEN_LINES.every((line, r) => s.rows[r] === line);
const waitsAt = (typed) => (s) =>
  showsTenLines(s) && s.rows[10] === typed && s.cursor !== null &&
  s.cursor.row === 10 && s.cursor.column === [...typed].length && s.exitCode === null;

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
    window.dispatchEvent(new KeyboardEvent('keydown', { bubbles: true, ...init }));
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
    // The underline stands over the cell at row 10, column 0, in its colour.
    const placed = await page.evaluate(() => {
      const row = document.querySelectorAll('#screen > div')[10].getBoundingClientRect();
      const cursor = document.querySelector('#screen > .cursor');
      const box = cursor.getBoundingClientRect();
      return { dx: box.left - row.left, dy: box.top - row.top, width: box.width,
               cell: row.width / 80, color: getComputedStyle(cursor, '::after').backgroundColor,
               blink: getComputedStyle(cursor).animationName,
               blinks: getComputedStyle(cursor).animationIterationCount };
    });
    assert.ok(Math.abs(placed.dx) < 0.5 && Math.abs(placed.dy) < 0.5, JSON.stringify(placed));
    assert.ok(Math.abs(placed.width - placed.cell) < 0.5, JSON.stringify(placed));
    assert.equal(placed.color, 'rgb(170, 170, 170)');
    assert.deepEqual([placed.blink, placed.blinks], ['blink', 'infinite']);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  // Each load in a fresh context, so nothing comes from a cache: the time
  // from navigation to the frame after the ten lines, and the bytes moved.
  test('figures: time to the ten lines and bytes transferred', async () => {
    const LOADS = 9;
    const loads = [];
    for (let i = 0; i < LOADS; ++i) {
      const context = await browser.newContext();
      const page = await context.newPage();
      server.served.bytes = 0;
      await page.goto(server.url);
      await page.waitForFunction(
        () => performance.getEntriesByName('normals-ten-lines-drawn').length > 0);
      const load = await page.evaluate(() => {
        const entries = [...performance.getEntriesByType('navigation'),
                         ...performance.getEntriesByType('resource')];
        return {
          ten_lines_ms: performance.getEntriesByName('normals-ten-lines-drawn')[0].startTime,
          transfer_bytes: entries.reduce((sum, e) => sum + e.transferSize, 0),
          body_bytes: entries.reduce((sum, e) => sum + e.encodedBodySize, 0),
          files: entries.map((e) => e.name.replace(/^.*\//, '') || 'index.html'),
        };
      });
      load.served_gzip_bytes = server.served.bytes;
      assert.ok(waitsAt('')(await readPage(page)), 'the ten lines are there when marked');
      loads.push(load);
      await context.close();
    }
    const times = loads.map((l) => l.ten_lines_ms).sort((a, b) => a - b);
    const figures = {
      loads: LOADS,
      ten_lines_ms_median: times[(LOADS - 1) / 2],
      ten_lines_ms_min: times[0],
      ten_lines_ms_max: times[LOADS - 1],
      transfer_bytes: loads[0].transfer_bytes,
      body_bytes: loads[0].body_bytes,
      served_gzip_bytes: loads[0].served_gzip_bytes,
      files: loads[0].files,
    };
    console.log('figures: ' + JSON.stringify(figures));
    assert.deepEqual(figures.files, ['index.html', 'normals.wasm', 'normals.js']);
    if (OUT_DIR) {
      mkdirSync(OUT_DIR, { recursive: true });
      writeFileSync(join(OUT_DIR, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
    }
  });

  // Keys as the page gets them, and what the editor makes of them at row 10.
  const EDITING = [
    { name: 'plain text', keys: ['t', 'y', 'p', 'e', 'd'], shows: 'typed' },
    { name: 'shifted characters', keys: ['Shift+A', '!', 'Shift+Digit2'], shows: 'A!@' },
    // Keys of another layout, as its keydown events come.
    { name: 'code page 437 characters', keys: [{ key: 'é', code: 'Digit2' },
      { key: 'ñ', code: 'Semicolon' }, { key: '£', code: 'Digit3' }], shows: 'éñ£' },
    { name: 'AltGr characters', keys: [{ key: '@', code: 'KeyQ', ctrlKey: true, altKey: true },
      { key: '½', code: 'Digit5', ctrlKey: true, altKey: true }], shows: '@½' },
    { name: 'Backspace', keys: ['a', 'b', 'c', 'Backspace'], shows: 'ab' },
    { name: 'Ctrl-S', keys: ['a', 'b', 'c', 'Control+s'], shows: 'ab' },
    { name: 'Esc', keys: ['a', 'b', 'c', 'Escape'], shows: '' },
    { name: 'Ctrl-A', keys: ['a', 'b', 'c', 'Control+a', 'x'], shows: 'x' },
    { name: 'Ctrl-D', keys: ['a', 'b', 'c', 'Escape', 'Control+d', 'Control+d'], shows: 'ab' },
    { name: 'Ctrl-F', keys: ['a', 'b', 'c', 'd', 'Escape', 'x', 'Control+f'], shows: 'xbcd' },
    { name: 'Backspace on an empty line', keys: ['Backspace', 'q'], shows: 'q' },
    {
      name: 'extended, Alt and other Ctrl keys are ignored',
      keys: ['a', 'ArrowLeft', 'Home', 'F1', 'Delete', 'Alt+x', 'Control+b', 'Tab', 'Meta+c',
             'b'],
      shows: 'ab',
    },
    { name: 'typed ahead past the 15 keys of the buffer',
      keys: [...'abcdefghijklmnopqrstuvwxyz'], shows: 'abcdefghijklmnopqrstuvwxyz' },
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
    assert.deepEqual(state.cursor, { row: 11, column: 0 });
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
      document.getElementById('screen').dispatchEvent(e);
      return e.defaultPrevented;
    });
    assert.equal(taken, false, 'a key after the end was taken');
    await page.close();
  });

  for (const { name, key } of [{ name: 'Ctrl-C', key: 'Control+c' },
                               { name: 'Pause', key: 'Pause' }]) {
    test(`${name} is the break key: "^C" and exit code 255`, async () => {
      const page = await openPage();
      await waitForPage(page, waitsAt(''), 'the ten lines');
      await page.keyboard.type('abc');
      await page.keyboard.press(key);
      const state = await waitForPage(page, (s) => s.exitCode !== null, 'the end of the run');
      assert.equal(state.exitCode, 255);
      assert.equal(state.rows[10], 'abc^C');
      await page.close();
    });
  }

  test('a new run after the end starts the program again', async () => {
    const page = await openPage();
    await waitForPage(page, waitsAt(''), 'the ten lines');
    await page.keyboard.press('Control+c');
    await waitForPage(page, (s) => s.exitCode === 255, 'exit code 255');
    await page.click('#run-again');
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

  test('a module that cannot be had stops the run, and the page says so', async () => {
    const page = await browser.newPage();
    await page.route('**/normals.wasm', (route) => route.fulfill({ status: 404, body: '' }));
    await page.goto(server.url);
    const state = await waitForPage(page, (s) => s.stopped !== null, 'the run to stop');
    assert.equal(state.exitCode, null);
    await page.close();
  });

  test('the page keeps the focus on the screen', async () => {
    const page = await openPage();
    await waitForPage(page, waitsAt(''), 'the ten lines');
    await page.evaluate(() => document.getElementById('screen').blur());
    await page.waitForFunction(() => document.activeElement?.id === 'screen');
    await page.close();
  });
});

const PROMPT = 'k b d s v t?';

// The probe program's page: the BIOS key of each keydown.
describe('the page\'s keyboard', () => {
  // Keys by Playwright's name (US layout), and the BIOS keys they give.
  const KEYS = [
    ['a', '1E61'], ['Shift+A', '1E41'], ['1', '0231'], ['Shift+Digit1', '0221'],
    ['Space', '3920'], ['/', '352F'], ['Backquote', '2960'],
    ['Escape', '011B'], ['Backspace', '0E08'], ['Tab', '0F09'], ['Shift+Tab', '0F00'],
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
