// One load of the page in a fresh browser context (nothing from a cache or a
// service worker), opened and watched through the browser's own protocol:
// nothing of the driver runs in the page until the page has marked its ten
// lines drawn, as the driver's script for its own waits would cost the
// page's thread some 60 ms under a four-fold throttle.
import { devices } from 'playwright-core';

// Playwright's phone, without the browser type it names: the tests' own
// Chromium runs it.
const { defaultBrowserType: _pixel, ...pixel } = devices['Pixel 7'];
export const PIXEL_7 = pixel;

// The two loads the figures are of: a desktop window, and a phone whose CPU
// runs four times slower.
export const DESKTOP_LOAD = { options: { viewport: { width: 1280, height: 720 } }, throttle: 1 };
export const PHONE_LOAD = { options: PIXEL_7, throttle: 4 };

const MARK = 'normals-ten-lines-drawn';

// Opens `url` in a new context of `browser` and waits for the mark. Gives the
// milliseconds from navigation to the mark, the page thread's busy time until
// then (its tasks in the browser's trace) when `busyTime` is asked for, and
// the context and page, which the caller closes.
export async function loadPage(browser, url, { options, throttle }, { busyTime = false } = {}) {
  const context = await browser.newContext(options);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Page.enable');
  await cdp.send('Runtime.enable');
  await cdp.send('Runtime.addBinding', { name: 'normalsTenLinesMarked' });
  await cdp.send('Page.addScriptToEvaluateOnNewDocument', {
    source: 'new PerformanceObserver((list) => {' +
      ` for (const e of list.getEntriesByName('${MARK}')) normalsTenLinesMarked(String(e.startTime));` +
      " }).observe({ type: 'mark' });",
  });
  if (throttle > 1) await cdp.send('Emulation.setCPUThrottlingRate', { rate: throttle });
  const events = [];
  if (busyTime) {
    cdp.on('Tracing.dataCollected', ({ value }) => events.push(...value));
    await cdp.send('Tracing.start', { categories: 'toplevel,blink.user_timing', transferMode: 'ReportEvents' });
  }
  const marked = new Promise((resolve) => cdp.once('Runtime.bindingCalled', ({ payload }) => resolve(Number(payload))));
  await cdp.send('Page.navigate', { url });
  const tenLinesMs = await marked;
  let mainThreadMs = null;
  if (busyTime) {
    const ended = new Promise((resolve) => cdp.once('Tracing.tracingComplete', resolve));
    await cdp.send('Tracing.end');
    await ended;
    // The page's thread is the one that made the mark; its tasks from
    // navigation to the mark, cut at both ends.
    const mark = events.find((e) => e.name === MARK);
    const start = mark.ts - tenLinesMs * 1000;
    mainThreadMs = events
      .filter((e) => e.pid === mark.pid && e.tid === mark.tid && e.ph === 'X' &&
                     e.name === 'ThreadControllerImpl::RunTask')
      .reduce((sum, e) => sum + Math.max(0, Math.min(e.ts + e.dur, mark.ts) - Math.max(e.ts, start)), 0) / 1000;
  }
  await cdp.detach();
  return { context, page, tenLinesMs, mainThreadMs };
}

export const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
