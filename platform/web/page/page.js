// The page around the program: its parameters, and one text input that owns
// the keyboard (physical keys as BIOS keys, text from on-screen keyboards,
// IMEs and paste as typed characters) for the run now. The last of the
// page's parts (page_script.cmake joins them into one script, after the
// module's factory).

// A Mac's Option key is its compose key: what it gives is text.
const OPTION_COMPOSES = /Mac|iPhone|iPad/.test(navigator.userAgent);

// The page's parameters: ?columns=C&rows=R, each 1..255, else 80 x 25,
// and at least two rows, as the module's host gives (one row would read as
// "no EGA/VGA"); &attribute=HH, the screen's colours at start in hex, else
// 07h. A value outside these is named in the page's notice. Without
// columns in the address the PC starts in its 40-column text mode where
// `forty` says so (a choice kept, or a window too narrow for 80).
function machineParameters(search, forty) {
  const params = new URLSearchParams(search);
  const problems = [];
  const parameter = (name, pattern, radix, low, fallback, range, shows) => {
    const text = params.get(name);
    if (text === null) return fallback;
    const value = pattern.test(text) ? parseInt(text, radix) : NaN;
    if (value >= low && value <= 255) return value;
    problems.push(`${name}=${text} is not ${range}: the page uses ${shows}.`);
    return fallback;
  };
  const asked = params.has('columns');
  const columns = parameter('columns', /^[0-9]{1,3}$/, 10, 1, 80, 'a number of columns from 1 to 255',
                            '80 columns');
  return {
    columns: !asked && forty ? 40 : columns,
    mode: !asked && forty ? FORTY_COLUMN_MODE : COLOUR_TEXT_MODE,
    // Whether the columns are the page's to choose.
    switchable: !asked,
    rows: Math.max(2, parameter('rows', /^[0-9]{1,3}$/, 10, 1, 25,
                                'a number of rows from 1 to 255', '25 rows')),
    attribute: parameter('attribute', /^[0-9a-fA-F]{1,2}$/, 16, 0, 0x07,
                         'an attribute from 00 to ff in hex', '07, light grey on black'),
    problems,
  };
}

// The columns chosen with the page's switch, kept for the next visit (the
// page's head reads the choice, to start with it).
function keepColumns(columns) {
  try {
    localStorage.setItem('normals-columns', String(columns));
  } catch {
    // No storage here: the choice lasts the visit.
  }
}
let machine = machineParameters(location.search, window.normalsStartsForty === true);
if (machine.problems.length > 0) {
  const notice = document.getElementById('notice');
  for (const problem of machine.problems) {
    const line = document.createElement('p');
    line.textContent = problem;
    notice.append(line);
  }
  notice.hidden = false;
}

// The switch between 40 and 80 columns: a new run in the other mode.
const columnsSwitch = document.getElementById('columns-switch');
function showColumnsSwitch() {
  document.documentElement.classList.toggle('switchable', machine.switchable);
  document.documentElement.classList.toggle('forty', machine.columns === 40 && machine.switchable);
}
columnsSwitch.addEventListener('click', () => {
  const forty = machine.columns !== 40;
  keepColumns(forty ? 40 : 80);
  machine = machineParameters(location.search, forty);
  showColumnsSwitch();
  if (run) run.abandon();
  sizeScreen(machine.columns, machine.rows);
  startRun(machine);
  // Keys go to the new run.
  textInput.focus({ preventScroll: true });
});

// Text as typed characters; the bell rings once for any the PC refused.
function typeText(text) {
  const { keys, refused } = textKeys(text);
  for (const typed of keys) run.typed(typed);
  if (refused) ringBell();
}

// Pasted text: what follows the first line waits as keys typed ahead.
function typePasted(text) {
  pastedLines(text).forEach((line, i) => {
    if (i > 0) run.typed(ENTER);
    typeText(line);
  });
}

// Keys come to the text input, or to the screen (focused by a click that
// selected text on it), where the focus shows; before the run's first wait
// also to the page itself, which has the focus while the page loads. Once
// the focus has left the screen, keys are the page's.
const pageItself = (target) => !target || target === document.body || target === window ||
  target === document.documentElement;
const ownsKeys = (target) => target === textInput || frameElement.contains(target) ||
  (run !== null && run.waits === 0 && pageItself(target));
const screenSelected = () => {
  const selection = getSelection();
  return !selection.isCollapsed && selection.containsNode(screenElement, true);
};

window.addEventListener('keydown', (e) => {
  if (!run || run.finished || !ownsKeys(e.target) || composing(e)) return;
  const clipboard = clipboardKey(e, screenSelected());
  if (clipboard === 'copy') {
    e.preventDefault();
    document.execCommand('copy');
    return;
  }
  if (clipboard === 'paste') return;
  const biosKeyOf = biosKey(e, OPTION_COMPOSES);
  if (biosKeyOf === null) return;
  e.preventDefault();
  if (biosKeyOf === BELL) ringBell();
  else run.typed(biosKeyOf);
});

// Text that no keydown brought: an on-screen keyboard's, an IME's. The
// text input stays empty; a composition shows in it until it ends, and
// then is typed.
textInput.addEventListener('beforeinput', (e) => {
  if (e.isComposing || /Composition/.test(e.inputType)) return;
  e.preventDefault();
  if (!run || run.finished) return;
  switch (e.inputType) {
    case 'insertText':
    case 'insertReplacementText':
      typeText(e.data ?? e.dataTransfer?.getData('text/plain') ?? '');
      break;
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
textInput.addEventListener('compositionstart', () => {
  textInput.classList.toggle('leftward', Number(caretElement.dataset.column) >= machine.columns / 2);
  textInput.classList.add('composing');
});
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
// Text dropped anywhere on the screen, not only on the one cell the text
// input covers, is typed as a paste is. The page's own text dragged (a
// selection caught by the pointer again) is not: its line breaks would
// end the line.
let draggedHere = false;
document.addEventListener('dragstart', () => { draggedHere = true; });
document.addEventListener('dragend', () => { draggedHere = false; });
const takesDrop = (e) => run && !run.finished && !draggedHere && e.dataTransfer.types.includes('text/plain');
frameElement.addEventListener('dragover', (e) => {
  if (takesDrop(e)) e.preventDefault();
});
frameElement.addEventListener('drop', (e) => {
  if (!takesDrop(e)) return;
  e.preventDefault();
  typePasted(e.dataTransfer.getData('text/plain'));
  textInput.focus({ preventScroll: true });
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

againButton.addEventListener('click', () => startRun(machine));
showColumnsSwitch();
sizeScreen(machine.columns, machine.rows);
startRun(machine);
