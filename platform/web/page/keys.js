// The key translation: a keydown as a BIOS key or an act of the page, text
// as typed characters. Pure functions of the tables in key_tables.js and of
// their arguments: nothing here reads the page or the browser.

// The code of a character typed as text: printable ASCII and 80h-FFh.
// The glyphs of 01h-1Fh and 7Fh are not typeable: a pasted note must not
// act as Enter.
const CODE_OF = new Map();
for (let code = 0xff; code >= 0x20; --code) if (code !== 0x7f) CODE_OF.set(GLYPHS[code], code);

// The places in a row of KEY_ROWS: the scan code, then the word of each form.
const SCAN = 0;
const PLAIN = 1;
const SHIFT = 2;
const CTRL = 3;
const ALT = 4;

const key = (scan, character) => (scan << 8) | character;
// A character typed as text, its code in the low byte: the module gives
// it the scan code of its key on the simulated PC's US layout (the same
// flag as WEB_TEXT_KEY in web_imports.h).
const TEXT = 0x10000;
const ENTER = KEY_ROWS.get('Enter')[PLAIN];
const BACKSPACE = KEY_ROWS.get('Backspace')[PLAIN];
const BREAK = 'break';
// A key that gives a character the PC cannot show: the page's bell.
const BELL = 'bell';
// The keys a touch keyboard lacks, as the page's own buttons give them.
const ONSCREEN = {
  escape: KEY_ROWS.get('Escape')[PLAIN], backspace: BACKSPACE, enter: ENTER, break: BREAK,
  'ctrl-d': KEY_ROWS.get('KeyD')[CTRL], 'ctrl-f': KEY_ROWS.get('KeyF')[CTRL],
};

// A character of a keydown as a key: its code with the scan code of the
// key pressed (AltGr's too); beyond ASCII with scan code 0, as a code
// entered on the numeric pad comes. A character the PC cannot show is the
// bell.
function characterKey(character, scan) {
  const code = CODE_OF.get(character);
  if (code === undefined) return BELL;
  return key(code < 0x80 ? scan : 0, code);
}

// A row's word with the modifiers a keydown holds, as every host takes
// them: Alt's or Ctrl's alone; both together are AltGr, and only Shift
// counts then. null where the PC gives nothing.
function formOf(row, e) {
  const ctrl = e.ctrlKey && !e.altKey;
  const alt = e.altKey && !e.ctrlKey;
  return row[alt ? ALT : ctrl ? CTRL : e.shiftKey ? SHIFT : PLAIN] || null;
}

// The BIOS key of a keydown, BREAK for the break key, BELL, or null for a
// key the page leaves to the browser. `optionComposes`: Alt is a Mac's
// Option key, its compose key, and what it gives is text.
function biosKey(e, optionComposes) {
  // The PC has no such key: the browser's and the system's shortcuts stay theirs.
  if (e.metaKey) return null;
  const row = KEY_ROWS.get(e.code);
  const scan = row ? row[SCAN] : 0;
  const ctrl = e.ctrlKey && !e.altKey;
  const alt = e.altKey && !e.ctrlKey;
  if (e.code === 'Pause' || e.key === 'Cancel' || (ctrl && e.code === 'KeyC')) return BREAK;
  // Tab moves the focus on, as on any page; the line editor ignores it.
  if (e.key === 'Tab') return null;
  // Keys that type nothing, and Enter, Backspace and Esc, by what they are
  // (the numeric pad's keys without Num Lock are the cursor keys).
  const named = KEY_ROWS.get(e.key);
  if (named && ((named[PLAIN] & 0xff) === 0 || e.key === 'Enter' || e.key === 'Backspace' ||
                e.key === 'Escape')) {
    return formOf(named, e);
  }
  const single = [...e.key].length === 1;
  if (alt && optionComposes && single) return characterKey(e.key, scan);
  // Ctrl with Minus is the browser's zoom key, as Ctrl with Equal and
  // Digit0 are (which the PC gives nothing for).
  if (ctrl && e.code === 'Minus') return null;
  if (alt || ctrl) return row ? formOf(row, e) : null;
  return single ? characterKey(e.key, scan) : null;
}

// A keydown that an IME or an on-screen keyboard makes while at work: its
// text comes as input events.
const composing = (e) => e.isComposing || e.keyCode === 229 || e.key === 'Unidentified' ||
  e.key === 'Process' || e.key === 'Dead';

// What a keydown does to the clipboard: 'copy', 'paste' (which the
// browser does, and its paste event brings), or null.
function clipboardKey(e, selected) {
  if (e.metaKey || e.altKey) return null;
  if (e.ctrlKey && e.code === 'KeyC' && (e.shiftKey || selected)) return 'copy';
  if (e.ctrlKey && e.code === 'KeyV') return 'paste';
  if (e.key === 'Insert' && e.ctrlKey !== e.shiftKey) return e.ctrlKey ? 'copy' : 'paste';
  return null;
}

// Text as typed characters, and whether any was refused: one that the PC
// cannot show, or a control code, types nothing.
function textKeys(text) {
  const keys = [];
  let refused = false;
  for (const character of text) {
    const code = CODE_OF.get(character);
    if (code === undefined) refused = true;
    else keys.push(TEXT | code);
  }
  return { keys, refused };
}

// Pasted text as lines: each line break (CR LF, CR or LF) is Enter.
const pastedLines = (text) => text.replace(/\r\n?/g, '\n').split('\n');
