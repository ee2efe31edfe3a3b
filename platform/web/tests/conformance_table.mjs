// The conformance table (tests/support/conformance.txt), which says how it
// is written: named keys, and rows of a key script with the screen, the
// transcript and the exit code it must leave. The page takes a row's keys,
// never its bytes.
import { readFileSync } from 'node:fs';

const REPEATED = /^(.+)\*(\d+)$/;
const SIZE = /^(\d+)x(\d+)$/;

const words = (text) => text.split(/\s+/).filter((w) => w !== '');
const isNamed = (word) => word.length > 2 && word.startsWith('<') && word.endsWith('>');

// WORD*N as N copies of WORD; any other word as it is.
function repeated(word) {
  const m = REPEATED.exec(word);
  return m ? m[1].repeat(Number(m[2])) : word;
}

export function readTable(path) {
  const keys = new Map();  // name: the page's key, or null where it has none
  const rows = [];
  let row = null;
  const lines = readFileSync(path, 'utf8').split('\n');
  lines.push('');
  lines.forEach((line, i) => {
    const fail = (what) => { throw new Error(`${path}:${i + 1}: ${what}`); };
    if (line.startsWith('#')) return;
    if (line.trim() === '') {
      if (row !== null) {
        if (row.exit === undefined) fail(`row "${row.name}" has no exit code`);
        if (!row.keys && !row.bytes) fail(`row "${row.name}" has no keys or bytes`);
        if (!row.screen !== !row.cursor) fail(`row "${row.name}" needs a screen and a cursor, or neither`);
        if (!row.screen && !row.transcript) fail(`row "${row.name}" checks nothing`);
        if (rows.some((other) => other.name === row.name)) fail(`two rows named "${row.name}"`);
        rows.push(row);
      }
      row = null;
    } else if (row !== null) {
      const colon = line.indexOf(':');
      if (colon < 0) fail('not "field: value"');
      const field = line.slice(0, colon);
      const value = words(line.slice(colon + 1));
      if (field === 'keys' || field === 'bytes') {
        for (const word of value) {
          const unit = REPEATED.exec(word)?.[1] ?? word;
          if (isNamed(unit) && !keys.has(unit.slice(1, -1))) fail(`no key ${unit}`);
        }
        row[field] = value;
      } else if (field === 'type') {
        const size = SIZE.exec(value[0] ?? '');
        const typed = size ? value.slice(1) : value;
        if (typed.some(isNamed)) fail('a step types text only');
        row.steps.push({ size: size ? [Number(size[1]), Number(size[2])] : null, keys: typed });
      } else if (field === 'screen' || field === 'transcript') {
        (row[field] ??= []).push(value.join(' '));
      } else if (field === 'cursor') {
        if (value.length !== 2) fail('a cursor is ROW COLUMN');
        row.cursor = { row: Number(value[0]), column: Number(value[1]) };
      } else if (field === 'words') {
        row.words = value.map((w) => w.toUpperCase());
      } else if (field === 'exit') {
        if (value.length !== 1) fail('an exit code is one number');
        row.exit = Number(value[0]);
      } else {
        fail(`no field ${field}`);
      }
    } else if (line.startsWith('row:')) {
      row = { name: line.slice(4).trim(), line: i + 1, steps: [] };
    } else if (line.startsWith('key ')) {
      const fields = words(line);
      if (fields.length !== 5) fail('a key takes a name, its terminal, pipe and page keys');
      keys.set(fields[1], fields[4] === '-' ? null : fields[4]);
    } else {
      fail('neither a key nor a row');
    }
  });
  return { keys, rows };
}

// The page's presses for `script`: a key name for each named key, the text
// of each other word; null when a key is none of the page's.
export function pagePresses(table, script) {
  const presses = [];
  for (const word of script) {
    const m = REPEATED.exec(word);
    const [unit, count] = m ? [m[1], Number(m[2])] : [word, 1];
    if (isNamed(unit)) {
      const key = table.keys.get(unit.slice(1, -1));
      if (key === null) return null;
      for (let n = 0; n < count; ++n) presses.push({ key });
    } else {
      presses.push({ text: unit.repeat(count) });
    }
  }
  return presses;
}

// The rows the page runs: a screen, keys it has, and no new screen size.
export function rowsOnPage(table) {
  return table.rows.filter((row) => row.screen && row.keys && pagePresses(table, row.keys) !== null &&
                                    row.steps.every((step) => step.size === null));
}

// The rows whose BIOS keys the page's probe shows.
export function rowsWithWords(table) {
  return table.rows.filter((row) => row.words && row.keys && pagePresses(table, row.keys) !== null);
}

// The row's screen or transcript lines, each WORD*N written out.
export const expectedText = (lines) => lines.map((line) => words(line).map(repeated).join(' '));

export const typedText = (step) => step.keys.map(repeated).join('');
