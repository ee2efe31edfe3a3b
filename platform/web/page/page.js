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
// 07h. A value outside these is named in the page's notice.
function machineParameters(search) {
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

const machine = machineParameters(location.search);
if (machine.problems.length > 0) {
  const notice = document.getElementById('notice');
  for (const problem of machine.problems) {
    const line = document.createElement('p');
    line.textContent = problem;
    notice.append(line);
  }
  notice.hidden = false;
}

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

// Keys come to the text input, or to the page when the focus is nowhere
// else (after a click that selected text): not to the page's buttons.
const ownsKeys = (target) => target === textInput || target === document.body || target === window ||
  target === document.documentElement || frameElement.contains(target);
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

againButton.addEventListener('click', () => startRun(machine));
sizeScreen(machine.columns, machine.rows);
startRun(machine);
