// The screen: the simulated video memory drawn as rows of text, the BIOS
// cursor over its cell, and the size the page's style fits to the window.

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

// A line of text a row (a list item, which a screen reader reads as it
// is), each run of cells in one attribute a span of it (few elements, so
// the page lays it out at once), and the cursor an underline placed over
// its cell. It starts as the machine does, blank in the start attribute.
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

  // A screen larger than its frame scrolls in it: the cursor's cell is
  // brought into sight.
  follow() {
    if (this.cursorRow >= 0) caretElement.scrollIntoView({ block: 'nearest', inline: 'nearest' });
  }

  // The text of the cursor's row, trailing blanks cut.
  cursorLine() {
    return this.cursorRow < 0 ? '' : this.lines[this.cursorRow].textContent.replace(/ +$/, '');
  }
}

// The BIOS text modes the page starts the PC in: 80 (or the columns asked
// for) in colour, or 40.
const COLOUR_TEXT_MODE = 0x03;
const FORTY_COLUMN_MODE = 0x01;

// The screen's size, for the page's style, which fits the screen to the
// window (and refits it when the window changes, a turned phone too) with
// no script running.
function sizeScreen(columns, rows) {
  frameElement.style.setProperty('--columns', columns);
  frameElement.style.setProperty('--rows', rows);
}

// Browser zoom changes the device pixel ratio, and the window's size in CSS
// pixels with it: the fit alone would keep the text's size on the screen,
// and zoom would not enlarge it. So the screen's size in CSS pixels at the
// last ratio is held through a change of it (the fit still enlarges a
// zoom out), and a screen that no longer fits scrolls in its frame.
let fitRatio = devicePixelRatio;
let fitSize = null;
function holdSizeThroughZoom() {
  if (devicePixelRatio === fitRatio) {
    frameElement.style.removeProperty('--held');
    // Before the ten lines nothing is held yet, and the style is not read:
    // noteFittedSize reads it once they are drawn.
    if (fitSize !== null) fitSize = parseFloat(getComputedStyle(frameElement).fontSize);
  } else if (fitSize !== null) {
    frameElement.style.setProperty('--held', fitSize + 'px');
  }
}
// The size fitted at start, once the screen is drawn.
function noteFittedSize() {
  if (fitSize === null && devicePixelRatio === fitRatio) {
    fitSize = parseFloat(getComputedStyle(frameElement).fontSize);
  }
}
addEventListener('resize', holdSizeThroughZoom);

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
