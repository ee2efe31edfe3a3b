// The page legible on every screen: 40 columns where 80 would be too small
// to read, the switch between the two and the choice kept, browser zoom
// that enlarges the text (a zoomed desktop is a window of fewer CSS pixels
// at a higher device pixel ratio), and a screen larger than its frame that
// follows the cursor. Screenshots of each device go to NORMALS_BROWSER_OUT.
//
// NORMALS_PAGE_DIR: the built page (build-web/web); CHROMIUM: the browser.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { devices } from 'playwright-core';

import { launchBrowser } from './browser.mjs';
import { PIXEL_7 } from './page_load.mjs';
import { startPageServer } from './page_server.mjs';
import { waitForPage, waitsAt } from './page_state.mjs';

const PAGE_DIR = process.env.NORMALS_PAGE_DIR;
const PROBE_DIR = process.env.NORMALS_PROBE_DIR;
const OUT_DIR = process.env.NORMALS_BROWSER_OUT;

const device = (name) => {
  const { defaultBrowserType: _browser, ...options } = devices[name];
  return options;
};
const PHONE_375 = { viewport: { width: 375, height: 667 }, deviceScaleFactor: 2, isMobile: true,
                    hasTouch: true };
const desktopAt = (zoom) => ({ viewport: { width: 1280 / zoom, height: 800 / zoom },
                               deviceScaleFactor: zoom });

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

async function openOn(options, query = '', from = server) {
  const context = await browser.newContext(options);
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  await page.goto(from.url + query);
  page.done = async () => {
    assert.deepEqual(page.errors, []);
    await context.close();
  };
  return page;
}

// The screen's text size in CSS and device pixels, and what of it shows.
const measure = (page) => page.evaluate(() => {
  const frame = document.getElementById('frame');
  const box = frame.getBoundingClientRect();
  const caret = document.getElementById('caret').getBoundingClientRect();
  const size = parseFloat(getComputedStyle(frame).fontSize);
  return {
    size, devicePx: size * devicePixelRatio,
    // Sideways scrolling of the page itself.
    pageWidth: document.scrollingElement.scrollWidth, width: innerWidth,
    frameInside: box.left >= 0 && box.right <= innerWidth,
    // The cursor's cell within the frame's sight.
    cursorSeen: caret.top >= box.top && caret.bottom <= box.bottom &&
      caret.left >= box.left && caret.right <= box.right,
    switchText: document.getElementById('columns-switch').checkVisibility()
      ? document.getElementById('columns-switch').innerText : null,
  };
});

const shot = async (page, name) => {
  if (!OUT_DIR) return;
  mkdirSync(OUT_DIR, { recursive: true });
  await page.screenshot({ path: join(OUT_DIR, `legible-${name}.png`) });
};

describe('the screen\'s columns', () => {
  for (const { name, options, columns, least } of [
    { name: 'a 375 px phone', options: PHONE_375, columns: 40, least: 14 },
    { name: 'iPhone SE', options: device('iPhone SE'), columns: 40, least: 12 },
    { name: 'iPhone 13', options: device('iPhone 13'), columns: 40, least: 14 },
    { name: 'Pixel 7', options: PIXEL_7, columns: 40, least: 14 },
    // Held sideways: 80 columns fit its width at 14.8 px, and its height
    // would make them 13.6; at 40 they are 20.2.
    { name: 'iPhone 13 landscape', options: device('iPhone 13 landscape'), columns: 40, least: 14 },
    { name: 'Pixel 7 landscape', options: device('Pixel 7 landscape'), columns: 80, least: 14 },
    { name: 'iPad', options: device('iPad Mini'), columns: 80, least: 14 },
    { name: 'desktop', options: desktopAt(1), columns: 80, least: 20 },
  ]) {
    test(`${name}: ${columns} columns, text of ${least} px or more, no sideways scrolling`, async () => {
      const page = await openOn(options);
      const state = await waitForPage(page, waitsAt(''), 'the ten lines');
      assert.equal(state.columns, columns);
      const seen = await measure(page);
      assert.ok(seen.size >= least, JSON.stringify(seen));
      assert.ok(seen.pageWidth <= seen.width && seen.frameInside, JSON.stringify(seen));
      assert.equal(seen.switchText, columns === 40 ? 'Show 80 columns' : 'Show 40 columns');
      await shot(page, name.replace(/ /g, '-'));
      // A line typed with corrections ends the run with exit 0.
      await page.keyboard.type('hellp');
      await page.keyboard.press('Backspace');
      await page.keyboard.type('o');
      await waitForPage(page, waitsAt('hello'), 'the corrected line');
      await page.keyboard.press('Enter');
      assert.equal((await waitForPage(page, (s) => s.exitCode !== null, 'the end')).exitCode, 0);
      await page.done();
    });
  }

  test('the switch starts a run in the other mode, and the choice is kept', async () => {
    const page = await openOn(PHONE_375);
    await waitForPage(page, (s) => waitsAt('')(s) && s.columns === 40, '40 columns');
    await page.keyboard.type('abc');
    await page.tap('#columns-switch');
    const wide = await waitForPage(page, (s) => waitsAt('')(s) && s.columns === 80, 'a new run in 80 columns');
    assert.equal(wide.rows.length, 25);
    assert.equal((await measure(page)).switchText, 'Show 40 columns');
    await page.reload();
    await waitForPage(page, (s) => waitsAt('')(s) && s.columns === 80, '80 columns kept');
    await page.tap('#columns-switch');
    await waitForPage(page, (s) => waitsAt('')(s) && s.columns === 40, '40 columns again');
    await page.keyboard.type('ok');
    await page.keyboard.press('Enter');
    assert.equal((await waitForPage(page, (s) => s.exitCode !== null, 'the end')).exitCode, 0);
    await page.reload();
    await waitForPage(page, (s) => waitsAt('')(s) && s.columns === 40, '40 columns kept');
    await page.done();
  });

  // The probe program's page: the mode and columns the BIOS reports (10h/0Fh).
  for (const { name, options, query, reported } of [
    { name: 'a 375 px phone', options: PHONE_375, query: '', reported: '0128' },
    { name: 'the desktop', options: desktopAt(1), query: '', reported: '0350' },
    { name: 'a 375 px phone with ?columns=80', options: PHONE_375, query: '?columns=80', reported: '0350' },
    { name: 'the desktop with ?columns=40', options: desktopAt(1), query: '?columns=40', reported: '0328' },
  ]) {
    test(`${name}: the program finds mode and columns ${reported}`, async () => {
      const page = await openOn(options, query, probeServer);
      await waitForPage(page, (s) => s.rows[0] === 'k u g b d s v t m?', 'the prompt');
      await page.keyboard.press('m');
      const state = await waitForPage(page, (s) => s.exitCode !== null, 'the end');
      assert.equal(state.rows[1], reported);
      await page.done();
    });
  }

  test('?columns=80 keeps 80 columns on a phone, with no switch', async () => {
    const page = await openOn(PHONE_375, '?columns=80');
    const state = await waitForPage(page, waitsAt(''), 'the ten lines');
    assert.equal(state.columns, 80);
    assert.equal((await measure(page)).switchText, null);
    await page.done();
  });

  test('the page\'s text says why a phone shows 40 columns', async () => {
    const page = await openOn(PHONE_375);
    await waitForPage(page, waitsAt(''), 'the ten lines');
    assert.match(await page.innerText('#columns-rule'),
                 /too narrow for 80 columns.*40-column text mode.*keeps the choice.*\?columns=80/s);
    await page.done();
  });
});

describe('browser zoom', () => {
  test('200 % and 400 % enlarge the text; the frame follows the cursor', async () => {
    const sizes = {};
    for (const zoom of [1, 2, 4]) {
      const page = await openOn(desktopAt(zoom));
      await waitForPage(page, waitsAt(''), 'the ten lines');
      const seen = await measure(page);
      sizes[zoom] = seen.devicePx;
      assert.ok(seen.pageWidth <= seen.width && seen.frameInside, `${zoom}: ${JSON.stringify(seen)}`);
      await page.keyboard.type('zoomed');
      await waitForPage(page, waitsAt('zoomed'), 'the typed line');
      assert.ok((await measure(page)).cursorSeen, `${zoom}: the cursor is out of sight`);
      await shot(page, `desktop-${zoom * 100}`);
      await page.done();
    }
    assert.ok(sizes[2] >= 1.8 * sizes[1] && sizes[4] >= 1.8 * sizes[1], JSON.stringify(sizes));
  });

  // A zoom while a run waits: the window's CSS size halves and its device
  // pixel ratio doubles, as the browser's zoom does.
  test('a zoom to 200 % during a run enlarges its 80 columns, and back at 100 % they fit again', async () => {
    const page = await openOn(desktopAt(1));
    await waitForPage(page, waitsAt(''), 'the ten lines');
    await page.waitForFunction(() => !document.documentElement.classList.contains('starting'));
    const before = await measure(page);
    const cdp = await page.context().newCDPSession(page);
    const zoom = async (factor) => {
      await cdp.send('Emulation.setDeviceMetricsOverride', { width: 1280 / factor, height: 800 / factor,
                                                             deviceScaleFactor: factor, mobile: false });
      await page.waitForFunction((f) => devicePixelRatio === f, factor);
    };
    await zoom(2);
    await page.keyboard.type('zoomed in');
    const state = await waitForPage(page, waitsAt('zoomed in'), 'the typed line');
    assert.equal(state.columns, 80);
    const zoomed = await measure(page);
    assert.ok(zoomed.devicePx >= 1.8 * before.devicePx, JSON.stringify({ before, zoomed }));
    assert.ok(zoomed.pageWidth <= zoomed.width && zoomed.frameInside && zoomed.cursorSeen,
              JSON.stringify(zoomed));
    // Through the protocol: the driver's own screenshot would set the
    // window's metrics back.
    if (OUT_DIR) {
      const { data } = await cdp.send('Page.captureScreenshot', { format: 'png' });
      writeFileSync(join(OUT_DIR, 'legible-desktop-zoomed-during-a-run.png'), Buffer.from(data, 'base64'));
    }
    await zoom(1);
    await page.waitForFunction((size) => parseFloat(getComputedStyle(document.getElementById('frame')).fontSize) === size,
                               before.size);
    await page.done();
  });
});

describe('the smaller things, on the devices they were found on', () => {
  test('iPhone SE: the six on-screen keys fit, 44 px or more, each name on one line', async () => {
    const page = await openOn(device('iPhone SE'));
    await waitForPage(page, waitsAt(''), 'the ten lines');
    const keys = await page.$$eval('#onscreen button', (buttons) => buttons.map((b) => {
      const text = document.createRange();
      text.selectNodeContents(b);
      const box = b.getBoundingClientRect();
      const lines = new Set([...text.getClientRects()].map((r) => Math.round(r.top))).size;
      return { key: b.dataset.key, width: box.width, height: box.height, lines,
               inside: b.scrollWidth <= b.clientWidth, right: box.right };
    }));
    const width = await page.evaluate(() => innerWidth);
    assert.ok(keys.every((k) => k.width >= 44 && k.height >= 44 && k.lines === 1 && k.inside &&
                                k.right <= width), JSON.stringify(keys));
    await shot(page, 'keys-iPhone-SE');
    await page.done();
  });

  test('iPhone 13: a composition near the end of a row keeps the page its width', async () => {
    const page = await openOn(device('iPhone 13'));
    await waitForPage(page, waitsAt(''), 'the ten lines');
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Input.insertText', { text: 'x'.repeat(37) });
    await waitForPage(page, waitsAt('x'.repeat(37)), 'a row nearly full');
    await cdp.send('Input.imeSetComposition', { text: 'composing a long word', selectionStart: 21,
                                                selectionEnd: 21 });
    const seen = await measure(page);
    assert.ok(seen.pageWidth <= seen.width, JSON.stringify(seen));
    // Inside the screen, too: the frame keeps its rows in sight.
    assert.equal(await page.$eval('#frame', (frame) => frame.scrollLeft), 0);
    await shot(page, 'composition-iPhone-13');
    await cdp.send('Input.insertText', { text: 'é' });
    await waitForPage(page, waitsAt('x'.repeat(37) + 'é'), 'the composed text');
    await page.done();
  });

  for (const { name, options, touch } of [
    { name: 'iPhone 13', options: device('iPhone 13'), touch: true },
    { name: 'Pixel 7', options: PIXEL_7, touch: true },
    { name: 'desktop', options: desktopAt(1), touch: false },
  ]) {
    test(`${name}: the heading whole, the text under the screen ${touch ? 'names' : 'without'} the on-screen keys`, async () => {
      const page = await openOn(options);
      await waitForPage(page, waitsAt(''), 'the ten lines');
      const heading = await page.$eval('h1', (h) => ({ cut: h.scrollWidth > h.clientWidth,
                                                        overflow: getComputedStyle(h).textOverflow }));
      assert.deepEqual(heading, { cut: false, overflow: 'clip' });
      assert.equal(await page.isVisible('#touch-keys'), touch);
      if (touch) assert.match(await page.innerText('#touch-keys'), /Esc.*Ctrl-D.*Ctrl-F.*Break.*Enter/s);
      await page.done();
    });
  }

  test('desktop: a selection over the rows stays inside the screen', async () => {
    const page = await openOn(desktopAt(1));
    await waitForPage(page, waitsAt(''), 'the ten lines');
    const box = await page.locator('#frame').boundingBox();
    await page.mouse.move(box.x + 10, box.y + 10);
    await page.mouse.down();
    await page.mouse.move(box.x + box.width - 6, box.y + 300, { steps: 5 });
    await page.mouse.up();
    const seen = await page.evaluate(() => {
      const frame = document.getElementById('frame');
      const inner = frame.getBoundingClientRect().left + frame.clientLeft + frame.clientWidth;
      const rights = [...getSelection().getRangeAt(0).getClientRects()].map((r) => r.right);
      // What the highlight would paint past the rows, the frame clips.
      return { inner, right: Math.max(...rights), clips: getComputedStyle(frame).overflowX !== 'visible' };
    });
    assert.ok(seen.right <= seen.inner + 0.5 && seen.clips, JSON.stringify(seen));
    await shot(page, 'desktop-selection');
    await page.done();
  });

  test('desktop: ?columns=255&rows=255 takes the window\'s width, and scrolls in its frame', async () => {
    const page = await openOn(desktopAt(1), '?columns=255&rows=255');
    const state = await waitForPage(page, waitsAt(''), 'the ten lines');
    assert.equal(state.columns, 255);
    const seen = await page.evaluate(() => {
      const frame = document.getElementById('frame');
      return { width: frame.getBoundingClientRect().width, window: innerWidth,
               size: parseFloat(getComputedStyle(frame).fontSize),
               scrolls: frame.scrollHeight > frame.clientHeight };
    });
    assert.ok(seen.width >= 0.8 * seen.window && seen.size > 6 && seen.scrolls, JSON.stringify(seen));
    await shot(page, 'desktop-255x255');
    await page.done();
  });
});
