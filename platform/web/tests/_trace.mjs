import { chromium, devices } from 'playwright-core';
import { readFileSync } from 'node:fs';
import { startPageServer } from './page_server.mjs';
const { defaultBrowserType, ...pixel } = devices['Pixel 7'];
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--disable-gpu'] });
for (const dir of process.env.DIRS.split(',')) {
  const server = await startPageServer(dir);
  const context = await browser.newContext(pixel);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  await browser.startTracing(page, { path: '/tmp/s18-trace.json', categories: ['devtools.timeline', 'v8', 'blink.user_timing', 'loading'] });
  await page.goto(server.url);
  await page.waitForFunction(() => performance.getEntriesByName('normals-ten-lines-drawn').length > 0);
  const ten = await page.evaluate(() => performance.getEntriesByName('normals-ten-lines-drawn')[0].startTime);
  await browser.stopTracing();
  const events = JSON.parse(readFileSync('/tmp/s18-trace.json')).traceEvents;
  const mark = events.find((e) => e.name === 'normals-ten-lines-drawn');
  const main = { pid: mark.pid, tid: mark.tid };
  const tEnd = mark.ts;
  const nav = events.find((e) => e.name === 'navigationStart' && e.pid === mark.pid);
  const t0 = nav ? nav.ts : tEnd - ten * 1000;
  const sums = {};
  for (const e of events) {
    if (e.ph !== 'X' || e.pid !== main.pid || e.tid !== main.tid || !e.dur) continue;
    if (e.ts > tEnd || e.ts < t0) continue;
    sums[e.name] = (sums[e.name] || 0) + e.dur / 1000;
  }
  const top = Object.entries(sums).sort((a, b) => b[1] - a[1]).slice(0, 22).map(([k, v]) => `${k}=${v.toFixed(1)}`);
  console.log(dir.split('/').pop(), 'ten', ten.toFixed(0));
  if (process.env.SEQ) for (const e of events) {
    if (e.ph !== 'X' || e.pid !== main.pid || e.tid !== main.tid || !e.dur || e.ts > tEnd || e.ts < t0) continue;
    if (e.name !== 'ThreadControllerImpl::RunTask' && e.name !== 'RunTask') continue;
    if (e.dur < 4000) continue;
    const inner = events.filter((c) => c.ph === 'X' && c.pid === main.pid && c.tid === main.tid && c.ts >= e.ts && c.ts + (c.dur || 0) <= e.ts + e.dur && c.dur > 2000 && c !== e && !/RunTask|ThreadController|DocumentLoader|NavigationBody|Decoded|HTMLDocumentParser::|LocalWindow/.test(c.name)).map((c) => c.name + ':' + (c.dur / 1000).toFixed(0)).slice(0, 8);
    console.log('   ', ((e.ts - t0) / 1000).toFixed(0), (e.dur / 1000).toFixed(0), inner.join(' '));
  }
  await context.close(); await server.close();
}
await browser.close();
