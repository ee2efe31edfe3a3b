// How the page's log for a screen reader finds the rows a line feed on the
// bottom row brought above the cursor: the shift of the rows between two
// presents, in Node.
import { test } from 'node:test';
import assert from 'node:assert/strict';

import { loadParts } from './page_parts.mjs';

const { scrolledBy } = loadParts(['spoken.js'], ['scrolledBy']);

test('the shift of the rows above the cursor between two presents', () => {
  // [rows before, rows after, the cursor's row, the shift]
  for (const [before, after, end, shift] of [
    [['a', 'b', 'c', ''], ['a', 'b', 'c', 'x'], 3, 0],       // typing on the cursor's row
    [['a', 'b', 'c', 'd'], ['b', 'c', 'd', ''], 3, 1],       // one line feed
    [['a', 'b', 'c', 'd'], ['c', 'd', 'e', ''], 3, 2],       // two
    [['a', 'b', 'c', 'd'], ['x', 'y', 'z', ''], 3, 3],       // all new
    [['', '', '', ''], ['', '', '', ''], 3, 0],              // blank, unchanged
    [['a', 'a', 'a', 'a'], ['a', 'a', 'b', ''], 3, 1],       // equal rows: the least shift
    [['a', 'b', 'c', 'd'], ['a', 'x', 'c', ''], 3, 3],       // no shift explains it: all new
    [['a', 'b'], ['b', ''], 1, 1],                           // the fewest rows the page gives
  ]) {
    assert.equal(scrolledBy(before, after, end), shift, JSON.stringify({ before, after, end }));
  }
});
