import { launchBrowser } from './browser.mjs';
import { startPageServer } from './page_server.mjs';
import { devices } from 'playwright-core';
const strip = (d) => { const { defaultBrowserType, ...o } = devices[d]; return o; };
const server = await startPageServer(process.argv[2]);
const browser = await launchBrowser();
const cases = [
  ['iphone-se', strip('iPhone SE')], ['iphone-13', strip('iPhone 13')], ['pixel-7', strip('Pixel 7')],
  ['ipad', strip('iPad Mini')],
  ['desktop-100', { viewport: { width: 1280, height: 800 } }],
  ['desktop-200', { viewport: { width: 640, height: 400 }, deviceScaleFactor: 2 }],
  ['desktop-400', { viewport: { width: 320, height: 200 }, deviceScaleFactor: 4 }],
];
const only = process.argv[3];
for (const [name, options] of cases) {
  if (only && !name.includes(only)) continue;
  const context = await browser.newContext(options);
  const page = await context.newPage();
  page.on('pageerror', (e) => console.log(name, 'error', e.message));
  await page.goto(server.url + (process.argv[4] || ''));
  await page.waitForFunction(() => document.querySelectorAll('#screen > div')[9]?.textContent.trim() !== '' && !document.documentElement.classList.contains('starting'), null, { timeout: 10000 }).catch(() => console.log(name, 'no ten lines'));
  const m = await page.evaluate(() => {
    const f = document.getElementById('frame');
    const r = f.getBoundingClientRect();
    return { font: parseFloat(getComputedStyle(f).fontSize), dpr: devicePixelRatio, cols: [...document.querySelector('#screen > div').textContent].length,
      frame: [Math.round(r.left), Math.round(r.right), Math.round(r.top), Math.round(r.bottom)], inner: [innerWidth, innerHeight],
      scrollW: document.scrollingElement.scrollWidth, frameScroll: [f.scrollWidth, f.clientWidth, f.scrollHeight, f.clientHeight] };
  });
  console.log(name, JSON.stringify(m), 'device px', (m.font * m.dpr).toFixed(1));
  await page.screenshot({ path: `/tmp/pg/shots/${name}.png` });
  await context.close();
}
await browser.close();
await server.close();
