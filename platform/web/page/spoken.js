// What a screen reader hears of a run: a log, a live region whose additions
// it reads in order. Each row is added as the cursor leaves it downward,
// and the line being typed after a pause in typing, never at every key.
// What was said goes at the next key, so that the page's text holds the
// rows once, on the screen.

// A pause in typing after which the line as typed is said.
const TYPING_PAUSE_MS = 1500;

// How many rows the rows above `end` moved up from `before` to `after`: 0
// when none changed, and `end` when no smaller shift explains the change
// (all of them new, as after a screen cleared and drawn again).
function scrolledBy(before, after, end) {
  let changed = false;
  for (let i = 0; i < end && !changed; ++i) changed = before[i] !== after[i];
  if (!changed) return 0;
  for (let shift = 1; shift <= end; ++shift) {
    let moved = true;
    for (let i = 0; i + shift < end && moved; ++i) moved = after[i] === before[i + shift];
    if (moved) return shift;
  }
  return 0;
}

// A row or a line as said: without its blanks at either end, which a screen
// reader would name.
const spokenText = (text) => text.trim() || 'blank line';

// The log of one run; a new run's starts empty.
class Spoken {
  constructor(element) {
    this.element = element;
    this.forget();
    // The rows above it have been said; the line as typed, when last said;
    // the rows' text at the last present.
    this.saidRows = 0;
    this.saidLine = null;
    this.texts = null;
    this.pause = null;
  }

  say(text) {
    const line = document.createElement('p');
    line.textContent = text;
    this.element.append(line);
  }

  forget() {
    if (this.element.firstChild) this.element.replaceChildren();
  }

  // The rows the cursor has left downward, each once: the ten numbers as
  // they appear, a line as it is entered (unless the pause said it as it
  // is). On the bottom row a line feed scrolls the screen: the rows it
  // moved up were said, those it brought above the cursor were not.
  rowsLeft(lines, cursorRow) {
    const texts = lines.map((line) => line.textContent);
    const before = this.texts;
    this.texts = texts;
    const end = Math.min(cursorRow, texts.length);
    let row = this.saidRows;
    if (row >= end && cursorRow === texts.length - 1 && before) {
      row = end - scrolledBy(before, texts, end);
    }
    for (; row < end; ++row) {
      const text = spokenText(texts[row]);
      if (text !== this.saidLine) this.say(text);
      this.saidLine = null;
      this.stop();
    }
    this.saidRows = Math.max(this.saidRows, end);
  }

  // A key was typed: the line as it then is, `lineNow()` (null once the
  // run is over), is said after a pause.
  typing(lineNow) {
    this.forget();
    this.stop();
    this.pause = setTimeout(() => {
      const line = lineNow();
      if (line === null || spokenText(line) === this.saidLine) return;
      this.saidLine = spokenText(line);
      this.say(this.saidLine);
    }, TYPING_PAUSE_MS);
  }

  stop() {
    clearTimeout(this.pause);
  }
}
