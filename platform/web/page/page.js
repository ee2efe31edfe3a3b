// The page around the program: the screen as a grid of text cells drawn
// from the simulated video memory, one text input that owns the keyboard
// (physical keys as BIOS keys, text from on-screen keyboards, IMEs and
// paste as typed characters), and one run of the program after another.
// Loaded after the module's factory (createNormals), which each run calls
// anew.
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

  // The code of a character typed as text: printable ASCII and 80h-FFh.
  // The glyphs of 01h-1Fh and 7Fh are not typeable: a pasted note must not
  // act as Enter.
  const CODE_OF = new Map();
  for (let code = 0xff; code >= 0x20; --code) if (code !== 0x7f) CODE_OF.set(GLYPHS[code], code);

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

  const key = (scan, character) => (scan << 8) | character;
  // A character typed as text, its code in the low byte: the module gives
  // it the scan code of its key on the simulated PC's US layout (the same
  // flag as WEB_TEXT_KEY in web_imports.h).
  const TEXT = 0x10000;
  const ENTER = key(0x1c, 0x0d);
  const BACKSPACE = key(0x0e, 0x08);
  const BREAK = 'break';
  // A key that gives a character the PC cannot show: the page's bell.
  const BELL = 'bell';
  // The keys a touch keyboard lacks, as the page's own buttons give them.
  const ONSCREEN = {
    escape: key(0x01, 0x1b), backspace: BACKSPACE, enter: ENTER, break: BREAK,
    'ctrl-d': key(0x20, 0x04), 'ctrl-f': key(0x21, 0x06),
  };
  // A Mac's Option key is its compose key: what it gives is text.
  const OPTION_COMPOSES = /Mac|iPhone|iPad/.test(navigator.userAgent);

  const isExit = (error) => error !== null && typeof error === 'object' &&
    error.name === 'ExitStatus';

  // A character of a keydown as a key: its code with the scan code of the
  // key pressed (AltGr's too); beyond ASCII with scan code 0, as a code
  // entered on the numeric pad comes. A character the PC cannot show is the
  // bell.
  function characterKey(character, scan) {
    const code = CODE_OF.get(character);
    if (code === undefined) return BELL;
    return key(code < 0x80 ? scan : 0, code);
  }

  // The BIOS key of a keydown, BREAK for the break key, BELL, or null for a
  // key the page leaves to the browser.
  function biosKey(e) {
    // The PC has no such key: the browser's and the system's shortcuts stay theirs.
    if (e.metaKey) return null;
    const scan = SCAN[e.code] || 0;
    const ctrl = e.ctrlKey && !e.altKey;
    const alt = e.altKey && !e.ctrlKey;
    if (e.code === 'Pause' || e.key === 'Cancel' || (ctrl && e.code === 'KeyC')) return BREAK;
    // Tab moves the focus on, as on any page; the line editor ignores it.
    if (e.key === 'Tab') return null;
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
    }
    const single = [...e.key].length === 1;
    if (alt) {
      if (OPTION_COMPOSES && single) return characterKey(e.key, scan);
      if (ALT_DIGIT_ROW[e.code]) return key(ALT_DIGIT_ROW[e.code], 0);
      return /^Key[A-Z]$/.test(e.code) ? key(scan, 0) : null;
    }
    if (ctrl) {
      if (/^Key[A-Z]$/.test(e.code)) return key(scan, e.code.charCodeAt(3) - 0x40);
      return e.code in CTRL_CODES ? key(scan, CTRL_CODES[e.code]) : null;
    }
    return single ? characterKey(e.key, scan) : null;
  }

  // What a keydown does to the clipboard: 'copy', 'paste' (which the
  // browser does, and its paste event brings), or null.
  function clipboardKey(e, selected) {
    if (e.metaKey || e.altKey) return null;
    if (e.ctrlKey && e.code === 'KeyC' && (e.shiftKey || selected)) return 'copy';
    if (e.ctrlKey && e.code === 'KeyV') return 'paste';
    if (e.key === 'Insert' && e.ctrlKey !== e.shiftKey) return e.ctrlKey ? 'copy' : 'paste';
    return null;
  }

  // A row's height in the screen's font size (as in the page's style).
  const LINE_HEIGHT = 1.15;

  // The class of a cell's attribute. Bits 0-3 foreground, 4-6 background,
  // 7 blink.
  const cellClass = (attribute) => 'f' + (attribute & 15).toString(16) + ' b' +
    ((attribute >> 4) & 7) + (attribute & 0x80 ? ' blink' : '');

  const frameElement = document.getElementById('frame');
  const screenElement = document.getElementById('screen');
  const caretElement = document.getElementById('caret');
  const cursorElement = caretElement.querySelector('.cursor');
  const textInput = document.getElementById('type-here');
  const spokenElement = document.getElementById('spoken');

  // The screen: a line of text a row (a list item, which a screen reader
  // reads as it is), each run of cells in one attribute a span of it (few
  // elements, so the page lays it out at once), and the cursor an
  // underline placed over its cell. It starts as the machine does, blank in
  // the start attribute.
  class Screen {
    constructor(columns, rows, attribute) {
      this.columns = columns;
      this.rows = rows;
      const blank = `<div role="listitem"><span class="${cellClass(attribute)}">` +
        `${' '.repeat(columns)}</span></div>`;
      screenElement.innerHTML = blank.repeat(rows);
      this.lines = [...screenElement.children];
      this.shown = new Uint16Array(columns * rows).fill((attribute << 8) | 0x20);
      this.cursorRow = -1;
    }

    // Redraws the rows in which a cell's character or attribute changed,
    // and moves the cursor where the BIOS cursor is.
    present(memory, cursorRow, cursorColumn) {
      for (let row = 0; row < this.rows; ++row) {
        if (this.take(memory, row)) this.draw(row);
      }
      const inside = cursorRow < this.rows && cursorColumn < this.columns;
      cursorElement.hidden = !inside;
      this.cursorRow = inside ? cursorRow : -1;
      if (!inside) return;
      const attribute = this.shown[cursorRow * this.columns + cursorColumn] >> 8;
      cursorElement.className = 'cursor f' + (attribute & 15).toString(16);
      caretElement.style.left = cursorColumn + 'ch';
      caretElement.style.top = cursorRow * LINE_HEIGHT + 'em';
      caretElement.dataset.row = cursorRow;
      caretElement.dataset.column = cursorColumn;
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

    // The text of the cursor's row, trailing blanks cut.
    cursorLine() {
      return this.cursorRow < 0 ? '' : this.lines[this.cursorRow].textContent.replace(/ +$/, '');
    }
  }

  // The program is there: the loading line goes, and a failure to load it
  // that a run before met.
  function shown() {
    document.getElementById('loading').hidden = true;
    document.getElementById('load-failure')?.remove();
    document.getElementById('serve-hint')?.remove();
    const notice = document.getElementById('notice');
    notice.hidden = notice.childElementCount === 0;
  }

  // The text around the screen, held back while the page starts.
  const showPageText = () => document.documentElement.classList.remove('starting');

  // Kept for a visit without a network, and installable: registered when
  // the ten lines are drawn, so that the worker's start and its fetches wait
  // for the page's own. A second run's registering is the same worker's.
  function keepForOffline() {
    if (!('serviceWorker' in navigator) || location.protocol === 'file:') return;
    navigator.serviceWorker.register('sw.js').catch(() => {});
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
      this.typedSinceSpoken = false;
    }

    present(memory, cursorRow, cursorColumn) {
      this.screen.present(memory, cursorRow, cursorColumn);
      if (this.waits === 0) shown();
      // The line as typed, for a screen reader, once a key has changed it.
      if (this.typedSinceSpoken) {
        this.typedSinceSpoken = false;
        spokenElement.textContent = this.screen.cursorLine() || 'blank line';
      }
    }

    waitForKey(wakeUp) {
      // The first wait follows the ten lines: the frame after it shows them.
      // The text input takes the focus now (unless the user has moved it to
      // the page's text), when the layout its focus needs is the one that
      // frame needs too; keys typed before go to the run through the page.
      if (++this.waits === 1) {
        const focused = document.activeElement;
        if (!this.finished && (!focused || focused === againButton || ownsKeys(focused))) {
          textInput.focus({ preventScroll: true });
        }
        requestAnimationFrame(() => setTimeout(() => {
          performance.mark('normals-ten-lines-drawn');
          showPageText();
          keepForOffline();
        }));
      }
      if (this.keys.length > 0 || this.breakPressed) wakeUp();
      else this.wakeUp = wakeUp;
    }

    // A trap or an abort in the module, or a module that could not be had:
    // the run is over, without an exit.
    stopped(error) {
      if (this.finished) return;
      this.finished = true;
      this.onEnd(null, String(error && error.message || error));
    }

    typed(biosKey) {
      if (this.finished) return;
      if (biosKey === BREAK) {
        // The break key empties the buffer, and with it what was typed ahead.
        this.keys.length = 0;
        this.breakPressed = true;
      } else {
        this.keys.push(biosKey);
      }
      this.typedSinceSpoken = true;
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

    bell() { ringBell(); }

    ended(exitCode) {
      this.finished = true;
      this.onEnd(exitCode, null);
    }
  }

  // The PC's beep: a short square wave near 900 Hz, once the page may play
  // sound (after a key, which every bell follows), and a flash of the
  // screen's edge for whoever cannot hear it. Counted on the screen
  // element, for tests.
  let audio = null;
  function ringBell() {
    screenElement.dataset.bells = String(Number(screenElement.dataset.bells || 0) + 1);
    frameElement.animate([{ borderColor: '#aaa' }, { borderColor: '#000' }], 180);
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
      // No sound here: the flash and the count are all.
    }
  }

  // Text as typed characters. One that the PC cannot show, or a control
  // code, types nothing: the bell rings once for the text.
  function typeText(text) {
    let refused = false;
    for (const character of text) {
      const code = CODE_OF.get(character);
      if (code === undefined) refused = true;
      else run.typed(TEXT | code);
    }
    if (refused) ringBell();
  }

  // Pasted text: each line break (CR LF, CR or LF) is Enter, and what
  // follows the first line waits as keys typed ahead.
  function typePasted(text) {
    text.replace(/\r\n?/g, '\n').split('\n').forEach((line, i) => {
      if (i > 0) run.typed(ENTER);
      typeText(line);
    });
  }

  // The page's parameters: ?columns=C&rows=R, each 1..255, else 80 x 25,
  // and at least two rows, as the module's host gives (one row would read as
  // "no EGA/VGA"); &attribute=HH, the screen's colours at start in hex, else
  // 07h. A value outside these is named in the page's notice.
  function machineParameters() {
    const params = new URLSearchParams(location.search);
    const problems = [];
    const parameter = (name, pattern, radix, low, fallback, range, shows) => {
      const text = params.get(name);
      if (text === null) return fallback;
      const value = pattern.test(text) ? parseInt(text, radix) : NaN;
      if (value >= low && value <= 255) return value;
      problems.push(`${name}=${text} is not ${range}: the page uses ${shows}.`);
      return fallback;
    };
    return {
      columns: parameter('columns', /^[0-9]{1,3}$/, 10, 1, 80, 'a number of columns from 1 to 255',
                         '80 columns'),
      rows: Math.max(2, parameter('rows', /^[0-9]{1,3}$/, 10, 1, 25,
                                  'a number of rows from 1 to 255', '25 rows')),
      attribute: parameter('attribute', /^[0-9a-fA-F]{1,2}$/, 16, 0, 0x07,
                           'an attribute from 00 to ff in hex', '07, light grey on black'),
      problems,
    };
  }

  // The module is compiled once, from the fetch the page's head began (and
  // the compile it began with it); each run is a new instance of it. A
  // fetch that fails is tried again by the next run.
  let compiled = null;
  function compiledModule() {
    if (compiled) return compiled;
    const file = 'normals.wasm';
    const failed = (reason) => Object.assign(new Error(`${file}: ${reason}`), { file, reason });
    const fetched = window.normalsModuleFetch || fetch(file);
    window.normalsModuleFetch = null;
    compiled = fetched.then((response) => {
      if (!response.ok) {
        throw failed(`HTTP ${response.status}${response.statusText ? ' ' + response.statusText : ''}`);
      }
      return (response.compiling || WebAssembly.compileStreaming(response.clone())).catch(
        () => response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes)));
    }, (error) => {
      throw failed(location.protocol === 'file:' ? 'a page opened as a file cannot fetch it'
                                                 : `the fetch failed (${error.message})`);
    });
    compiled.catch((error) => {
      compiled = null;
      window.normalsPageFailed(error.file || file, error.reason || error.message);
    });
    return compiled;
  }

  // The screen's size, for the page's style, which fits the screen to the
  // window (and refits it when the window changes, a turned phone too) with
  // no script running.
  function sizeScreen() {
    frameElement.style.setProperty('--columns', machine.columns);
    frameElement.style.setProperty('--rows', machine.rows);
  }

  const endElement = document.getElementById('end');
  const exitElement = document.getElementById('exit-code');
  const againButton = document.getElementById('run-again');
  const onscreenKeys = document.getElementById('onscreen');
  const machine = machineParameters();
  let run = null;

  if (machine.problems.length > 0) {
    const notice = document.getElementById('notice');
    for (const problem of machine.problems) {
      const line = document.createElement('p');
      line.textContent = problem;
      notice.append(line);
    }
    notice.hidden = false;
  }

  function startRun() {
    endElement.hidden = true;
    onscreenKeys.hidden = false;
    const screen = new Screen(machine.columns, machine.rows, machine.attribute);
    run = new Run(screen, (exitCode, stopReason) => {
      showPageText();
      document.getElementById('ended').hidden = stopReason !== null;
      document.getElementById('stopped').hidden = stopReason === null;
      exitElement.textContent = String(exitCode);
      document.getElementById('stop-reason').textContent = stopReason;
      // After the end the cursor is gone, and with it its blink.
      cursorElement.hidden = true;
      onscreenKeys.hidden = true;
      endElement.hidden = false;
      spokenElement.textContent = stopReason === null
        ? `The program ended with exit code ${exitCode}.` : `The program stopped: ${stopReason}.`;
      againButton.focus();
    });
    const thisRun = run;
    createNormals({
      arguments: [machine.columns, machine.rows, machine.attribute].map(String),
      page: thisRun,
      // Where the module's runtime would end a process. An ExitStatus (the
      // end of a run, or main returning as the program suspends) unwinds the
      // module as it does by default; any other error stops the run.
      quit: (status, error) => {
        if (isExit(error)) throw error;
        thisRun.stopped(error);
      },
      instantiateWasm(imports, receive) {
        compiledModule()
          .then((module) => WebAssembly.instantiate(module, imports))
          .then((instance) => receive(instance), (error) => thisRun.stopped(error));
        return {};
      },
    });
  }

  // Keys come to the text input, or to the page when the focus is nowhere
  // else (after a click that selected text): not to the page's buttons.
  const ownsKeys = (target) => target === textInput || target === document.body || target === window ||
    target === document.documentElement || frameElement.contains(target);
  const screenSelected = () => {
    const selection = getSelection();
    return !selection.isCollapsed && selection.containsNode(screenElement, true);
  };

  window.addEventListener('keydown', (e) => {
    if (!run || run.finished || !ownsKeys(e.target)) return;
    // An IME or an on-screen keyboard at work: its text comes as input events.
    if (e.isComposing || e.keyCode === 229 || e.key === 'Unidentified' || e.key === 'Process' ||
        e.key === 'Dead') {
      return;
    }
    const clipboard = clipboardKey(e, screenSelected());
    if (clipboard === 'copy') {
      e.preventDefault();
      document.execCommand('copy');
      return;
    }
    if (clipboard === 'paste') return;
    const biosKeyOf = biosKey(e);
    if (biosKeyOf === null) return;
    e.preventDefault();
    if (biosKeyOf === BELL) ringBell();
    else run.typed(biosKeyOf);
  });

  // Text that no keydown brought: an on-screen keyboard's, an IME's, a
  // drop. The text input stays empty; a composition shows in it until it
  // ends, and then is typed.
  textInput.addEventListener('beforeinput', (e) => {
    if (e.isComposing || /Composition/.test(e.inputType)) return;
    e.preventDefault();
    if (!run || run.finished) return;
    switch (e.inputType) {
      case 'insertText':
      case 'insertReplacementText':
        typeText(e.data ?? e.dataTransfer?.getData('text/plain') ?? '');
        break;
      case 'insertFromDrop':
      case 'insertFromPaste':
        typePasted(e.dataTransfer?.getData('text/plain') ?? e.data ?? '');
        break;
      // An on-screen keyboard's Enter and Backspace are keys.
      case 'insertLineBreak':
      case 'insertParagraph':
        run.typed(ENTER);
        break;
      case 'deleteContentBackward':
        run.typed(BACKSPACE);
        break;
    }
  });
  textInput.addEventListener('compositionstart', () => textInput.classList.add('composing'));
  textInput.addEventListener('compositionend', (e) => {
    textInput.classList.remove('composing');
    textInput.value = '';
    if (run && !run.finished) typeText(e.data || '');
  });
  textInput.addEventListener('input', (e) => {
    if (!e.isComposing) textInput.value = '';
  });

  document.addEventListener('paste', (e) => {
    if (!run || run.finished || !ownsKeys(e.target)) return;
    e.preventDefault();
    typePasted(e.clipboardData.getData('text/plain'));
  });
  // Copied rows lose their trailing blanks.
  document.addEventListener('copy', (e) => {
    if (!screenSelected()) return;
    const text = getSelection().toString().split('\n').map((line) => line.replace(/ +$/, ''));
    e.clipboardData.setData('text/plain', text.join('\n'));
    e.preventDefault();
  });

  // A click or a tap on the screen gives the text input the focus (and a
  // phone its keyboard), unless it selected text.
  frameElement.addEventListener('click', () => {
    if (getSelection().isCollapsed) textInput.focus({ preventScroll: true });
  });
  // The context menu over the screen offers Paste: the text input is put
  // under the pointer for it, and back on the cursor after.
  frameElement.addEventListener('contextmenu', (e) => {
    if (screenSelected()) return;
    textInput.style.position = 'fixed';
    textInput.style.left = e.clientX - 2 + 'px';
    textInput.style.top = e.clientY - 2 + 'px';
    textInput.focus({ preventScroll: true });
  });
  const backOnCursor = () => textInput.removeAttribute('style');
  textInput.addEventListener('blur', backOnCursor);
  textInput.addEventListener('paste', () => setTimeout(backOnCursor));

  // The on-screen keys keep the focus where it is, so a phone's keyboard
  // stays up.
  onscreenKeys.addEventListener('mousedown', (e) => e.preventDefault());
  onscreenKeys.addEventListener('click', (e) => {
    const button = e.target.closest('button[data-key]');
    if (button && run && !run.finished) run.typed(ONSCREEN[button.dataset.key]);
  });

  againButton.addEventListener('click', startRun);
  sizeScreen();
  startRun();

})();
