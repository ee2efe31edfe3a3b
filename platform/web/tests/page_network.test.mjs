// The page on the network, as the server counts what it sends: what a first
// visit downloads (each file once,
// the service worker keeping the page's copies), what a second visit online
// downloads (304s without bodies), one kept copy of the page for its two
// names, and the server's answers to a revalidation. The figures are
// written to NORMALS_BROWSER_OUT/network.json.
//
// NORMALS_PAGE_DIR: the built page (build-web/web); CHROMIUM: the browser.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

import { launchBrowser } from './browser.mjs';
import { startPageServer } from './page_server.mjs';
import { waitForPage, waitsAt } from './page_state.mjs';

const PAGE_DIR = process.env.NORMALS_PAGE_DIR;
const OUT_DIR = process.env.NORMALS_BROWSER_OUT;

let browser;
let server;

before(async () => {
  assert.ok(PAGE_DIR, 'NORMALS_PAGE_DIR names the built page');
  server = await startPageServer(PAGE_DIR, { log: true });
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

const bodies = (answers) => answers.reduce((sum, a) => sum + a.body, 0);
const keptFiles = (page) => page.evaluate(async () =>
  (await (await caches.open('normals-page')).keys()).map((r) => new URL(r.url).pathname).sort());
const KEPT = ['/', '/icon.svg', '/manifest.webmanifest', '/normals.js', '/normals.wasm'];

describe('one download', () => {
  test('a first visit fetches each file once; a second one online gets 304s', async () => {
    const context = await browser.newContext();
    const answers = server.answers;
    answers.length = 0;
    const page = await context.newPage();
    await page.goto(server.url);
    await waitForPage(page, waitsAt(''), 'the ten lines');
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    assert.deepEqual(await keptFiles(page), KEPT);
    const first = [...answers];
    const fetched = first.filter((a) => a.status === 200).map((a) => a.path.replace(/index\.html$/, ''));
    assert.deepEqual(fetched.filter((file, i) => fetched.indexOf(file) !== i), [],
                     `fetched twice: ${JSON.stringify(first)}`);
    answers.length = 0;
    await page.reload();
    await waitForPage(page, waitsAt(''), 'the ten lines of the second visit');
    await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 200)));
    const second = [...answers];
    const figures = { first_visit_body_bytes: bodies(first), second_visit_body_bytes: bodies(second),
                      first, second };
    console.log('network: ' + JSON.stringify(figures));
    if (OUT_DIR) {
      mkdirSync(OUT_DIR, { recursive: true });
      writeFileSync(join(OUT_DIR, 'network.json'), JSON.stringify(figures, null, 2) + '\n');
    }
    // Byte budgets, not times.
    assert.ok(figures.first_visit_body_bytes <= 50 * 1024, JSON.stringify(first));
    assert.ok(figures.second_visit_body_bytes <= 2 * 1024, JSON.stringify(second));
    assert.ok(second.some((a) => a.path === '/normals.wasm' && a.status === 304), JSON.stringify(second));
    await context.close();
  });

  test('index.html and the folder are one kept copy', async () => {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(server.url + 'index.html');
    await waitForPage(page, waitsAt(''), 'the ten lines');
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await page.goto(server.url + 'index.html?rows=30');
    await waitForPage(page, waitsAt(''), 'the ten lines again');
    assert.deepEqual(await keptFiles(page), KEPT);
    await context.setOffline(true);
    await page.goto(server.url + 'index.html');
    await waitForPage(page, waitsAt(''), 'the ten lines offline');
    await context.close();
  });
});

describe('the server\'s validators', () => {
  const get = (file, headers = {}) => fetch(server.url + file, { headers });
  for (const encoding of ['gzip', 'identity']) {
    test(`a revalidation of an unchanged file is a 304 without a body (${encoding})`, async () => {
      const first = await get('normals.wasm', { 'Accept-Encoding': encoding });
      assert.equal(first.status, 200);
      const etag = first.headers.get('etag');
      const modified = first.headers.get('last-modified');
      assert.match(etag, /^"[0-9a-f]+-[0-9a-f]+(-gzip)?"$/);
      assert.ok(!Number.isNaN(Date.parse(modified)), modified);
      for (const [headers, status] of [
        [{ 'If-None-Match': etag }, 304], [{ 'If-None-Match': `"other", W/${etag}` }, 304],
        [{ 'If-None-Match': '*' }, 304], [{ 'If-Modified-Since': modified }, 304],
        [{ 'If-None-Match': '"other"' }, 200],
        // An ETag that does not match wins over a date that would.
        [{ 'If-None-Match': '"other"', 'If-Modified-Since': modified }, 200],
        [{ 'If-Modified-Since': 'Thu, 01 Jan 1970 00:00:00 GMT' }, 200],
        [{ 'If-Modified-Since': 'not a date' }, 200],
      ]) {
        const answer = await get('normals.wasm', { 'Accept-Encoding': encoding, ...headers });
        const body = await answer.arrayBuffer();
        assert.equal(answer.status, status, JSON.stringify(headers));
        assert.equal(body.byteLength === 0, status === 304, JSON.stringify(headers));
        if (status === 304) assert.equal(answer.headers.get('etag'), etag);
      }
    });
  }

  test('each encoding of a file has its own tag', async () => {
    const [gzip, identity] = await Promise.all(['gzip', 'identity'].map((encoding) =>
      get('index.html', { 'Accept-Encoding': encoding })));
    assert.notEqual(gzip.headers.get('etag'), identity.headers.get('etag'));
    const revalidated = await get('index.html', { 'Accept-Encoding': 'identity',
                                                  'If-None-Match': gzip.headers.get('etag') });
    assert.equal(revalidated.status, 200);
  });
});
