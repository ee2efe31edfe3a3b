// What the page shows, read back from its cells, and waits on it: for the
// tests of the page in a browser.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';

// The ten lines every run prints, one a line in the project's one copy.
export const TEN_LINES = readFileSync(new URL('../../../tests/support/ten_lines.txt', import.meta.url), 'utf8')
  .split('\n').slice(0, -1);

// What the page shows: each row's text with trailing blanks cut, the cursor
// cell, and the exit code below the screen once the run has ended.
export function readPage(page) {
  return page.evaluate(() => {
    const rows = [...document.querySelectorAll('#screen > div')].map((row) => row.textContent);
    const caret = document.getElementById('caret');
    const end = document.getElementById('end');
    return {
      rows: rows.map((row) => row.replace(/ +$/, '')),
      columns: rows.length > 0 ? [...rows[0]].length : 0,
      cursor: caret.querySelector('.cursor').hidden ? null
        : { row: Number(caret.dataset.row), column: Number(caret.dataset.column) },
      caret: caret.dataset.row === undefined ? null
        : { row: Number(caret.dataset.row), column: Number(caret.dataset.column) },
      exitCode: end.hidden || document.getElementById('ended').hidden ? null
        : Number(document.getElementById('exit-code').textContent),
      stopped: end.hidden || document.getElementById('stopped').hidden ? null
        : document.getElementById('stop-reason').textContent,
    };
  });
}

// Polls the page until `holds(state)`, failing with the last state seen.
export async function waitForPage(page, holds, what) {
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

export const showsTenLines = (s) => TEN_LINES.every((line, r) => s.rows[r] === line);
export const waitsAt = (typed) => (s) =>
  showsTenLines(s) && s.rows[10] === typed && s.cursor !== null &&
  s.cursor.row === 10 && s.cursor.column === [...typed].length && s.exitCode === null;

