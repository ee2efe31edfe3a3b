// The page's key translation in Node: keydowns as the BIOS keys the PC's
// keyboard gives, the page's own acts, and text as typed characters.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';

import { loadParts } from './page_parts.mjs';

const { biosKey, clipboardKey, composing, textKeys, pastedLines, TEXT, BREAK, BELL, ONSCREEN } =
  loadParts(['key_tables.js', 'keys.js'],
            ['biosKey', 'clipboardKey', 'composing', 'textKeys', 'pastedLines', 'TEXT', 'BREAK',
             'BELL', 'ONSCREEN']);

// A keydown as a browser gives it: a key, its code, the modifiers.
const down = (key, code, modifiers = '') => ({
  key, code, ctrlKey: modifiers.includes('C'), altKey: modifiers.includes('A'),
  shiftKey: modifiers.includes('S'), metaKey: modifiers.includes('M'),
});
const hex = (word) => (typeof word === 'number' ? word.toString(16).toUpperCase().padStart(4, '0') : word);

describe('a keydown as a BIOS key', () => {
  // [key, code, modifiers, BIOS word, or 'break', 'bell' or null]
  const CASES = [
    // Characters with their US-layout scan codes; Shift is in the key.
    ['a', 'KeyA', '', '1E61'], ['A', 'KeyA', 'S', '1E41'], ['1', 'Digit1', '', '0231'],
    ['!', 'Digit1', 'S', '0221'], [' ', 'Space', '', '3920'], ['/', 'Slash', '', '352F'],
    ['`', 'Backquote', '', '2960'], ['7', 'Numpad7', '', '4737'], ['+', 'NumpadAdd', '', '4E2B'],
    // Another layout's characters: their code page 437 code, scan code 0.
    ['é', 'Digit2', '', '0082'], ['ß', 'Minus', '', '00E1'], ['ñ', 'Semicolon', '', '00A4'],
    // AltGr is Ctrl and Alt together: its character, with the key's scan code.
    ['@', 'KeyQ', 'CA', '1040'], ['½', 'Digit5', 'CA', '00AB'],
    ['€', 'KeyE', 'CA', 'bell'], ['§', 'Backquote', '', 'bell'],
    ['Escape', 'Escape', '', '011B'], ['Backspace', 'Backspace', '', '0E08'],
    ['Enter', 'Enter', '', '1C0D'], ['Enter', 'NumpadEnter', '', '1C0D'],
    // Ctrl: the letters' control codes, and the few other keys that have one.
    ['a', 'KeyA', 'C', '1E01'], ['z', 'KeyZ', 'C', '2C1A'], ['[', 'BracketLeft', 'C', '1A1B'],
    ['Backspace', 'Backspace', 'C', '0E7F'], ['Enter', 'Enter', 'C', '1C0A'],
    ['6', 'Digit6', 'C', '071E'], ['2', 'Digit2', 'C', '0300'], ['.', 'Period', 'C', null],
    // The zoom keys are the browser's.
    ['-', 'Minus', 'C', null], ['=', 'Equal', 'C', null], ['0', 'Digit0', 'C', null],
    // Alt: character 0 with the key's scan code, the top row from 78h.
    ['x', 'KeyX', 'A', '2D00'], ['a', 'KeyA', 'A', '1E00'], ['1', 'Digit1', 'A', '7800'],
    ['=', 'Equal', 'A', '8300'], ['Enter', 'Enter', 'A', '1C00'],
    ['Backspace', 'Backspace', 'A', '0E00'], ['Escape', 'Escape', 'A', '0100'],
    [',', 'Comma', 'A', '3300'], ['[', 'BracketLeft', 'A', '1A00'], [' ', 'Space', 'A', '3900'],
    ['\\', 'IntlBackslash', 'A', null], ['7', 'Numpad7', 'A', null],
    // Ctrl with Space is the PC's 3920h; with a key of the numeric pad, nothing.
    [' ', 'Space', 'C', '3920'], ['7', 'Numpad7', 'C', null],
    // Extended keys: plain, Shift, Ctrl, Alt.
    ['ArrowUp', 'ArrowUp', '', '4800'], ['ArrowDown', 'ArrowDown', '', '5000'],
    ['ArrowLeft', 'ArrowLeft', 'C', '7300'], ['End', 'End', 'C', '7500'],
    ['Home', 'Home', 'A', null], ['Delete', 'Delete', '', '5300'], ['Insert', 'Insert', 'C', '9200'],
    ['F1', 'F1', '', '3B00'], ['F10', 'F10', '', '4400'], ['F1', 'F1', 'S', '5400'],
    ['F1', 'F1', 'C', '5E00'], ['F1', 'F1', 'A', '6800'], ['F10', 'F10', 'A', '7100'],
    ['F11', 'F11', '', '8500'], ['F12', 'F12', 'S', '8800'], ['F11', 'F11', 'C', '8900'],
    ['F12', 'F12', 'A', '8C00'], ['F10', 'F10', 'S', '5D00'], ['F10', 'F10', 'C', '6700'],
    ['F11', 'F11', 'S', '8700'], ['F12', 'F12', 'C', '8A00'], ['F11', 'F11', 'A', '8B00'],
    // Shift with Ctrl or Alt is Ctrl's or Alt's; AltGr's only Shift counts.
    ['F2', 'F2', 'SC', '5F00'], ['F3', 'F3', 'SA', '6A00'], ['F5', 'F5', 'CA', '3F00'],
    // The numeric pad without Num Lock is the cursor keys.
    ['Home', 'Numpad7', '', '4700'], ['ArrowUp', 'Numpad8', 'C', '8D00'],
    // The break key, however it comes.
    ['c', 'KeyC', 'C', 'break'], ['Pause', 'Pause', '', 'break'], ['Cancel', 'Pause', 'C', 'break'],
    // AltGr with C is a character on many layouts, no break.
    ['&', 'KeyC', 'CA', '2E26'],
    // The browser's and the system's keys.
    ['Tab', 'Tab', '', null], ['Tab', 'Tab', 'S', null], ['c', 'KeyC', 'M', null],
    ['Shift', 'ShiftLeft', 'S', null], ['CapsLock', 'CapsLock', '', null],
  ];

  test('each key, with its modifiers', () => {
    const keyOf = (k, code, modifiers) => `${modifiers}${modifiers ? '+' : ''}${k} (${code})`;
    assert.deepEqual(
      CASES.map(([k, code, modifiers]) => `${keyOf(k, code, modifiers)} ${hex(biosKey(down(k, code, modifiers), false))}`),
      CASES.map(([k, code, modifiers, word]) => `${keyOf(k, code, modifiers)} ${word}`));
  });

  test('a Mac\'s Option composes text; Alt elsewhere is the PC\'s Alt', () => {
    const option = [['@', 'KeyL'], ['{', 'Digit8'], ['|', 'Digit7'], ['~', 'KeyN'], ['é', 'KeyE']]
      .map(([k, code]) => down(k, code, 'A'));
    assert.deepEqual(option.map((e) => hex(biosKey(e, true))), ['2640', '097B', '087C', '317E', '0082']);
    assert.deepEqual(option.map((e) => hex(biosKey(e, false))), ['2600', '7F00', '7E00', '3100', '1200']);
    // Option with a key that gives no character is still Alt.
    assert.equal(hex(biosKey(down('F1', 'F1', 'A'), true)), '6800');
  });

  test('an IME\'s or an on-screen keyboard\'s keydowns are theirs', () => {
    for (const e of [{ ...down('a', 'KeyA'), isComposing: true }, { ...down('a', 'KeyA'), keyCode: 229 },
                     down('Unidentified', ''), down('Process', 'KeyA'), down('Dead', 'Quote')]) {
      assert.equal(composing(e), true, JSON.stringify(e));
    }
    assert.equal(composing({ ...down('a', 'KeyA'), keyCode: 65 }), false);
  });

  test('the on-screen keys', () => {
    assert.deepEqual(Object.fromEntries(Object.entries(ONSCREEN).map(([name, word]) => [name, hex(word)])),
                     { escape: '011B', backspace: '0E08', enter: '1C0D', break: BREAK,
                       'ctrl-d': '2004', 'ctrl-f': '2106' });
  });
});

test('the clipboard keys: copy with a selection or Shift, paste, else none', () => {
  for (const [k, code, modifiers, selected, act] of [
    ['c', 'KeyC', 'C', true, 'copy'], ['c', 'KeyC', 'C', false, null], ['C', 'KeyC', 'CS', false, 'copy'],
    ['Insert', 'Insert', 'C', false, 'copy'], ['v', 'KeyV', 'C', false, 'paste'],
    ['V', 'KeyV', 'CS', false, 'paste'], ['Insert', 'Insert', 'S', false, 'paste'],
    ['Insert', 'Insert', 'CS', false, null], ['Insert', 'Insert', '', false, null],
    ['c', 'KeyC', 'CA', true, null], ['c', 'KeyC', 'CM', true, null],
  ]) {
    assert.equal(clipboardKey(down(k, code, modifiers), selected), act, `${modifiers}+${k} selected ${selected}`);
  }
});

describe('text as typed characters', () => {
  // The keys as codes, in an array of this context (deepEqual tells the
  // parts' arrays apart).
  const typed = (text) => {
    const { keys, refused } = textKeys(text);
    return { codes: [...keys].map((k) => { assert.equal(k & ~0xff, TEXT); return k & 0xff; }), refused };
  };

  test('characters the PC shows are their codes; others and control codes type nothing', () => {
    for (const [text, codes, refused] of [
      ['', [], false],
      ['hello', [0x68, 0x65, 0x6c, 0x6c, 0x6f], false],
      ['héllo wörld', [0x68, 0x82, 0x6c, 0x6c, 0x6f, 0x20, 0x77, 0x94, 0x72, 0x6c, 0x64], false],
      ['½°■\u00a0', [0xab, 0xf8, 0xfe, 0xff], false],
      // The glyphs of 01h-1Fh and 7Fh, and characters beyond code page 437.
      ['a♪b', [0x61, 0x62], true], ['◘', [], true], ['⌂', [], true], ['€漢', [], true],
      ['a\nb\tc\r', [0x61, 0x62, 0x63], true],
      // A character outside the basic plane is one character.
      ['😀x', [0x78], true],
    ]) {
      assert.deepEqual(typed(text), { codes, refused }, JSON.stringify(text));
    }
  });

  test('every code from 20h to FFh but 7Fh is typeable, and only those', () => {
    const { GLYPHS } = loadParts(['key_tables.js'], ['GLYPHS']);
    // 00h shows as a blank, which is the space's 20h.
    const all = typed([...GLYPHS].slice(1).join(''));
    const expected = Array.from({ length: 256 }, (_, code) => code).filter((code) => code >= 0x20 && code !== 0x7f);
    assert.deepEqual(all, { codes: expected, refused: true });
  });

  test('a paste is lines at each CR LF, CR or LF', () => {
    for (const [text, lines] of [
      ['one', ['one']], ['one\r\ntwo\nthree', ['one', 'two', 'three']], ['a\rb', ['a', 'b']],
      ['a\n\nb', ['a', '', 'b']], ['a\n', ['a', '']], ['\r\n', ['', '']], ['a\n\rb', ['a', '', 'b']],
    ]) {
      assert.deepEqual([...pastedLines(text)], lines, JSON.stringify(text));
    }
  });
});

test('the bell and the break key are not BIOS words', () => {
  assert.equal(typeof BELL, 'string');
  assert.equal(typeof BREAK, 'string');
});
