import { chromium, devices } from 'playwright-core';
import { startPageServer } from './page_server.mjs';
const dirs = Object.fromEntries((process.env.DIRS).split(',').map((d) => [d.split('/').pop(), d]));
const servers = {}; for (const k in dirs) servers[k] = await startPageServer(dirs[k]);
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--disable-gpu'] });
const { defaultBrowserType, ...pixel } = devices['Pixel 7'];
const N = Number(process.env.N || 9);
const med = (v) => [...v].sort((a, b) => a - b)[(v.length - 1) >> 1];
for (const [name, opts, rate] of [['desktop', { viewport: { width: 1280, height: 720 } }, 1], ['pixel4x', pixel, 4]].slice(0, process.env.DESKTOP_ONLY ? 1 : 2)) {
  const cpu = {};
  const times = Object.fromEntries(Object.keys(dirs).map((k) => [k, []]));
  for (let i = 0; i < N; ++i) for (const which of Object.keys(dirs)) {
    const context = await browser.newContext(opts);
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page); await cdp.send('Performance.enable');
    if (rate > 1) { await cdp.send('Emulation.setCPUThrottlingRate', { rate }); }
    await page.goto(servers[which].url);
    await page.waitForFunction(() => performance.getEntriesByName('normals-ten-lines-drawn').length > 0);
    const m = Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((x) => [x.name, x.value]));
    (cpu[which] ||= []).push([m.TaskDuration, m.ScriptDuration, m.RecalcStyleDuration, m.LayoutDuration, m.RecalcStyleCount / 1000, m.LayoutCount / 1000].map((x) => x * 1000));
    times[which].push(await page.evaluate(() => performance.getEntriesByName('normals-ten-lines-drawn')[0].startTime));
    await context.close();
  }
  for (const k in cpu) console.log('  cpu', k, [0, 1, 2, 3, 4, 5].map((i) => med(cpu[k].map((r) => r[i])).toFixed(1)).join(' '));
  console.log(name, Object.entries(times).map(([k, v]) => k + ' ' + med(v).toFixed(1)).join('  '));
}
await browser.close(); for (const k in servers) await servers[k].close();
