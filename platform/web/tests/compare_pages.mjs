// Built pages side by side in one browser run, for a before and after: each
// folder served by the project's server, its loads interleaved with the
// others' (so that a busy moment of the machine falls on all alike), on the
// desktop and on the throttled phone of the figures. Prints, a folder a line,
// the medians of the time to the ten lines and of the page thread's busy
// time until then.
//   node compare_pages.mjs [--loads N] FOLDER...
// CHROMIUM: the browser, as for the tests.
import { launchBrowser } from './browser.mjs';
import { DESKTOP_LOAD, PHONE_LOAD, loadPage, median } from './page_load.mjs';
import { startPageServer } from './page_server.mjs';

const args = process.argv.slice(2);
let loads = 11;
if (args[0] === '--loads') {
  loads = Number(args[1]);
  args.splice(0, 2);
}
if (args.length === 0 || !(loads > 0)) {
  console.error('usage: node compare_pages.mjs [--loads N] FOLDER...');
  process.exit(2);
}

const servers = [];
for (const folder of args) servers.push(await startPageServer(folder));
const browser = await launchBrowser();
try {
  for (const [name, how] of [['desktop', DESKTOP_LOAD], ['phone, CPU / 4', PHONE_LOAD]]) {
    const times = args.map(() => ({ ten: [], busy: [] }));
    for (let i = 0; i < loads; ++i) {
      for (let f = 0; f < args.length; ++f) {
        const load = await loadPage(browser, servers[f].url, how, { busyTime: true });
        await load.context.close();
        times[f].ten.push(load.tenLinesMs);
        times[f].busy.push(load.mainThreadMs);
      }
    }
    console.log(`${name}, ${loads} loads each: median ms to the ten lines / of the page thread busy`);
    args.forEach((folder, f) => console.log(
      `  ${median(times[f].ten).toFixed(0).padStart(5)} / ${median(times[f].busy).toFixed(0).padStart(4)}` +
      `  (min ${Math.min(...times[f].ten).toFixed(0)})  ${folder}`));
  }
} finally {
  await browser.close();
  for (const server of servers) await server.close();
}
