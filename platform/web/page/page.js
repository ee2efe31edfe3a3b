// The page around the program: the screen as a grid of text cells drawn
// from the simulated video memory, keydown events as BIOS keys, and one run
// of the program after another. Loaded after the module's factory
// (createNormals), which each run calls anew.
(function () {
  'use strict';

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

  // A typed character's code page 437 code; blank is 20h, not 00h.
  const CODE_OF = new Map();
  for (let code = 0xff; code >= 1; --code) CODE_OF.set(GLYPHS[code], code);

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

  // Ctrl with a key that is no letter, by KeyboardEvent.code.
  const CTRL_CODES = {
    BracketLeft: 0x1b, Backslash: 0x1c, BracketRight: 0x1d, Digit6: 0x1e, Minus: 0x1f,
    Digit2: 0x00, Enter: 0x0a, Backspace: 0x7f,
  };

  const key = (scan, character) => (scan << 8) | character;
  const isExit = (error) => error !== null && typeof error === 'object' &&
    error.name === 'ExitStatus';
  const BREAK = 'break';

  // The BIOS key of a keydown, BREAK for the break key, or null for a key
  // the PC keyboard does not give.
  function biosKey(e) {
    // The PC has no such key: the browser's and the system's shortcuts stay theirs.
    if (e.metaKey) return null;
    const scan = SCAN[e.code] || 0;
    const ctrl = e.ctrlKey && !e.altKey;
    const alt = e.altKey && !e.ctrlKey;
    if (e.code === 'Pause' || e.key === 'Cancel' || (ctrl && e.code === 'KeyC')) return BREAK;
    const extended = EXTENDED[e.key];
    if (extended) {
      const s = extended[alt ? 3 : ctrl ? 2 : e.shiftKey ? 1 : 0];
      return s ? key(s, 0) : null;
    }
    // Alt with Enter, Backspace or Esc: character 0, which the editor ignores.
    if (alt && (e.key === 'Enter' || e.key === 'Backspace' || e.key === 'Escape')) {
      return key(scan, 0);
    }
    switch (e.key) {
      case 'Enter': return key(0x1c, ctrl ? 0x0a : 0x0d);
      case 'Backspace': return key(0x0e, ctrl ? 0x7f : 0x08);
      case 'Escape': return key(0x01, 0x1b);
      case 'Tab': return e.shiftKey ? key(0x0f, 0) : key(0x0f, 0x09);
    }
    if (alt) {
      if (ALT_DIGIT_ROW[e.code]) return key(ALT_DIGIT_ROW[e.code], 0);
      return /^Key[A-Z]$/.test(e.code) ? key(scan, 0) : null;
    }
    if (ctrl) {
      if (/^Key[A-Z]$/.test(e.code)) return key(scan, e.code.charCodeAt(3) - 0x40);
      return e.code in CTRL_CODES ? key(scan, CTRL_CODES[e.code]) : null;
    }
    // A character, AltGr's too; beyond ASCII with scan code 0, as a code
    // entered on the numeric pad comes.
    const code = [...e.key].length === 1 ? CODE_OF.get(e.key) : undefined;
    if (code === undefined) return null;
    return key(code < 0x80 ? scan : 0, code);
  }

  // A row's height in the screen's font size (as in the page's style).
  const LINE_HEIGHT = 1.15;

  // The class of a cell's attribute. Bits 0-3 foreground, 4-6 background,
  // 7 blink.
  const cellClass = (attribute) => 'f' + (attribute & 15).toString(16) + ' b' +
    ((attribute >> 4) & 7) + (attribute & 0x80 ? ' blink' : '');

  // The screen: a line of text a row, each run of cells in one attribute a
  // span of it (few elements, so the page lays it out at once), and the
  // cursor an underline placed over its cell. It starts as the machine
  // does, blank in the start attribute.
  class Screen {
    constructor(element, columns, rows, attribute) {
      this.element = element;
      this.columns = columns;
      this.rows = rows;
      const blank = `<div><span class="${cellClass(attribute)}">${' '.repeat(columns)}</span></div>`;
      element.innerHTML = blank.repeat(rows) + '<i class="cursor" hidden></i>';
      this.lines = [...element.children].slice(0, rows);
      this.cursor = element.lastChild;
      this.shown = new Uint16Array(columns * rows).fill((attribute << 8) | 0x20);
    }

    // Redraws the rows in which a cell's character or attribute changed,
    // and moves the cursor where the BIOS cursor is.
    present(memory, cursorRow, cursorColumn) {
      for (let row = 0; row < this.rows; ++row) {
        if (this.take(memory, row)) this.draw(row);
      }
      const inside = cursorRow < this.rows && cursorColumn < this.columns;
      this.cursor.hidden = !inside;
      if (!inside) return;
      const attribute = this.shown[cursorRow * this.columns + cursorColumn] >> 8;
      this.cursor.className = 'cursor f' + (attribute & 15).toString(16);
      this.cursor.style.left = cursorColumn + 'ch';
      this.cursor.style.top = cursorRow * LINE_HEIGHT + 'em';
      this.cursor.dataset.row = cursorRow;
      this.cursor.dataset.column = cursorColumn;
    }

    // Copies a row of video memory into the shown cells; true when it changed.
    take(memory, row) {
      let changed = false;
      for (let i = row * this.columns, end = i + this.columns; i < end; ++i) {
        const value = (memory[2 * i + 1] << 8) | memory[2 * i];
        if (this.shown[i] !== value) {
          this.shown[i] = value;
          changed = true;
        }
      }
      return changed;
    }

    draw(row) {
      const runs = [];
      let text = '';
      let attribute = -1;
      const close = () => {
        if (attribute < 0) return;
        const span = document.createElement('span');
        span.className = cellClass(attribute);
        span.textContent = text;
        runs.push(span);
      };
      for (let i = row * this.columns, end = i + this.columns; i < end; ++i) {
        const cell = this.shown[i];
        if (cell >> 8 !== attribute) {
          close();
          attribute = cell >> 8;
          text = '';
        }
        text += GLYPHS[cell & 0xff];
      }
      close();
      this.lines[row].replaceChildren(...runs);
    }
  }

  // One run of the program: its screen, the keys typed for it, its end.
  class Run {
    constructor(screen, onEnd) {
      this.screen = screen;
      this.onEnd = onEnd;
      this.keys = [];
      this.breakPressed = false;
      this.wakeUp = null;
      this.waits = 0;
      this.finished = false;
    }

    present(memory, cursorRow, cursorColumn) {
      this.screen.present(memory, cursorRow, cursorColumn);
    }

    waitForKey(wakeUp) {
      // The first wait follows the ten lines: the frame after it shows them.
      if (++this.waits === 1) {
        requestAnimationFrame(() => setTimeout(() => performance.mark('normals-ten-lines-drawn')));
      }
      if (this.keys.length > 0 || this.breakPressed) wakeUp();
      else this.wakeUp = wakeUp;
    }

    // A trap or an abort in the module: the run is over, without an exit.
    stopped(error) {
      this.finished = true;
      this.onEnd(null, String(error && error.message || error));
    }

    typed(biosKey) {
      if (biosKey === BREAK) {
        // The break key empties the buffer, and with it what was typed ahead.
        this.keys.length = 0;
        this.breakPressed = true;
      } else {
        this.keys.push(biosKey);
      }
      const wakeUp = this.wakeUp;
      this.wakeUp = null;
      try {
        if (wakeUp) wakeUp();
      } catch (error) {
        if (!isExit(error)) this.stopped(error);
      }
    }

    takeBreak() {
      const pressed = this.breakPressed;
      this.breakPressed = false;
      return pressed;
    }

    takeKey() { return this.keys.length > 0 ? this.keys.shift() : -1; }

    bell() { ringBell(this.screen.element); }

    ended(exitCode) {
      this.finished = true;
      this.onEnd(exitCode, null);
    }
  }

  // The PC's beep: a short square wave near 900 Hz, once the page may play
  // sound (after a key, which every bell of this program follows). Counted
  // on the screen element, for tests.
  let audio = null;
  function ringBell(element) {
    element.dataset.bells = String(Number(element.dataset.bells || 0) + 1);
    try {
      audio = audio || new AudioContext();
      const tone = audio.createOscillator();
      const volume = audio.createGain();
      tone.type = 'square';
      tone.frequency.value = 896;
      volume.gain.value = 0.05;
      tone.connect(volume).connect(audio.destination);
      tone.start();
      tone.stop(audio.currentTime + 0.15);
    } catch {
      // No sound here: the count is all.
    }
  }

  // The page's parameters: ?columns=C&rows=R, each 1..255, else 80 x 25,
  // and at least two rows, as the module's host gives (one row would read as
  // "no EGA/VGA"); &attribute=HH, the screen's colours at start in hex, else
  // 07h.
  function machineParameters() {
    const params = new URLSearchParams(location.search);
    const parameter = (name, pattern, radix, low, fallback) => {
      const text = params.get(name);
      const value = text !== null && pattern.test(text) ? parseInt(text, radix) : NaN;
      return value >= low && value <= 255 ? value : fallback;
    };
    return {
      columns: parameter('columns', /^[0-9]{1,3}$/, 10, 1, 80),
      rows: Math.max(2, parameter('rows', /^[0-9]{1,3}$/, 10, 1, 25)),
      attribute: parameter('attribute', /^[0-9a-fA-F]{1,2}$/, 16, 0, 0x07),
    };
  }

  // The module is compiled once, while the page builds its screen; each
  // run is a new instance of it.
  const wasm = fetch('normals.wasm');
  const compiled = WebAssembly.compileStreaming(wasm).catch(
    () => wasm.then((response) => response.arrayBuffer()).then((b) => WebAssembly.compile(b)));

  const screenElement = document.getElementById('screen');
  const endElement = document.getElementById('end');
  const exitElement = document.getElementById('exit-code');
  const againButton = document.getElementById('run-again');
  const machine = machineParameters();
  let run = null;

  function startRun() {
    endElement.hidden = true;
    const screen = new Screen(screenElement, machine.columns, machine.rows, machine.attribute);
    run = new Run(screen, (exitCode, stopReason) => {
      document.getElementById('ended').hidden = stopReason !== null;
      document.getElementById('stopped').hidden = stopReason === null;
      exitElement.textContent = String(exitCode);
      document.getElementById('stop-reason').textContent = stopReason;
      endElement.hidden = false;
      againButton.focus();
    });
    const thisRun = run;
    createNormals({
      arguments: [machine.columns, machine.rows, machine.attribute].map(String),
      page: run,
      // Where the module's runtime would end a process. An ExitStatus (the
      // end of a run, or main returning as the program suspends) unwinds the
      // module as it does by default; any other error stops the run.
      quit: (status, error) => {
        if (isExit(error)) throw error;
        thisRun.stopped(error);
      },
      instantiateWasm(imports, receive) {
        compiled
          .then((module) => WebAssembly.instantiate(module, imports))
          .then((instance) => receive(instance), (error) => thisRun.stopped(error));
        return {};
      },
    });
    screenElement.focus({ preventScroll: true });
  }

  window.addEventListener('keydown', (e) => {
    if (!run || run.finished || e.target === againButton) return;
    const biosKeyOf = biosKey(e);
    if (biosKeyOf === null) return;
    e.preventDefault();
    run.typed(biosKeyOf);
  });
  // The page keeps its focus on the screen while a run goes on.
  screenElement.addEventListener('blur', () => {
    if (run && !run.finished) setTimeout(() => screenElement.focus(), 0);
  });
  againButton.addEventListener('click', startRun);
  startRun();
})();
