// The page's tables of the PC's characters and keys: data only, read by
// keys.js and screen.js. Nothing else belongs in this file, so that it can
// be written by a generator from the tables the other hosts share.

// Code page 437, all 256 codes; 00h shows blank, FFh is the no-break space.
const GLYPHS =
  ' ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼' +
  ' !"#$%&\'()*+,-./0123456789:;<=>?' +
  '@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_' +
  '`abcdefghijklmnopqrstuvwxyz{|}~⌂' +
  'ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒ' +
  'áíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐' +
  '└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀' +
  'αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0';

// Scan codes of the US layout by KeyboardEvent.code.
const SCAN = {};
const scanRow = (codes, first) => codes.forEach((c, i) => { SCAN[c] = first + i; });
scanRow(['Escape', 'Digit1', 'Digit2', 'Digit3', 'Digit4', 'Digit5', 'Digit6', 'Digit7',
         'Digit8', 'Digit9', 'Digit0', 'Minus', 'Equal', 'Backspace', 'Tab'], 0x01);
scanRow(['KeyQ', 'KeyW', 'KeyE', 'KeyR', 'KeyT', 'KeyY', 'KeyU', 'KeyI', 'KeyO', 'KeyP',
         'BracketLeft', 'BracketRight', 'Enter'], 0x10);
scanRow(['KeyA', 'KeyS', 'KeyD', 'KeyF', 'KeyG', 'KeyH', 'KeyJ', 'KeyK', 'KeyL',
         'Semicolon', 'Quote', 'Backquote'], 0x1e);
scanRow(['Backslash', 'KeyZ', 'KeyX', 'KeyC', 'KeyV', 'KeyB', 'KeyN', 'KeyM', 'Comma',
         'Period', 'Slash'], 0x2b);
scanRow(['Numpad7', 'Numpad8', 'Numpad9', 'NumpadSubtract', 'Numpad4', 'Numpad5',
         'Numpad6', 'NumpadAdd', 'Numpad1', 'Numpad2', 'Numpad3', 'Numpad0',
         'NumpadDecimal'], 0x47);
SCAN.NumpadMultiply = 0x37;
SCAN.Space = 0x39;
SCAN.NumpadDivide = 0x35;
SCAN.NumpadEnter = 0x1c;
SCAN.IntlBackslash = 0x56;

// Keys with character 0, by KeyboardEvent.key: the scan code plain, with
// Shift, with Ctrl and with Alt (0 where the BIOS has none).
const EXTENDED = {
  Home: [0x47, 0x47, 0x77, 0], ArrowUp: [0x48, 0x48, 0x8d, 0], PageUp: [0x49, 0x49, 0x84, 0],
  ArrowLeft: [0x4b, 0x4b, 0x73, 0], ArrowRight: [0x4d, 0x4d, 0x74, 0],
  End: [0x4f, 0x4f, 0x75, 0], ArrowDown: [0x50, 0x50, 0x91, 0], PageDown: [0x51, 0x51, 0x76, 0],
  Insert: [0x52, 0x52, 0x92, 0], Delete: [0x53, 0x53, 0x93, 0],
  F11: [0x85, 0x87, 0x89, 0x8b], F12: [0x86, 0x88, 0x8a, 0x8c],
};
for (let n = 1; n <= 10; ++n) {
  EXTENDED['F' + n] = [0x3a + n, 0x53 + n, 0x5d + n, 0x67 + n];
}

// Alt with a digit row key has scan codes of its own.
const ALT_DIGIT_ROW = {
  Digit1: 0x78, Digit2: 0x79, Digit3: 0x7a, Digit4: 0x7b, Digit5: 0x7c, Digit6: 0x7d,
  Digit7: 0x7e, Digit8: 0x7f, Digit9: 0x80, Digit0: 0x81, Minus: 0x82, Equal: 0x83,
};

// Ctrl with a key that is no letter, by KeyboardEvent.code. Ctrl with
// Minus is not here: it is the browser's zoom key, as Ctrl with Equal and
// Digit0 are.
const CTRL_CODES = {
  BracketLeft: 0x1b, Backslash: 0x1c, BracketRight: 0x1d, Digit6: 0x1e,
  Digit2: 0x00, Enter: 0x0a, Backspace: 0x7f,
};
