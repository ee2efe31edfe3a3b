// The runs: the module compiled once, each run a new instance of it with its
// own screen and keys, and what the page shows at a run's end.

const isExit = (error) => error !== null && typeof error === 'object' &&
  error.name === 'ExitStatus';

const textInput = document.getElementById('type-here');
const spokenElement = document.getElementById('spoken');
const endElement = document.getElementById('end');
const exitElement = document.getElementById('exit-code');
const againButton = document.getElementById('run-again');
const onscreenKeys = document.getElementById('onscreen');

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
    this.abandoned = false;
    this.spoken = new Spoken(spokenElement);
  }

  // A run left for another (in the other mode): it draws nothing more, and
  // is never woken.
  abandon() {
    this.finished = true;
    this.abandoned = true;
    this.spoken.stop();
  }

  present(memory, cursorRow, cursorColumn) {
    if (this.abandoned) return;
    this.screen.present(memory, cursorRow, cursorColumn);
    // Before the first wait the screen is drawn in one go; after it, each
    // present follows a key.
    if (this.waits === 0) shown();
    else this.screen.follow();
    this.spoken.rowsLeft(this.screen.lines, cursorRow);
  }

  waitForKey(wakeUp) {
    if (this.abandoned) return;
    // The first wait follows the ten lines: the frame after it shows them.
    // The text input takes the focus now (unless the user has moved it to
    // the page's text), when the layout its focus needs is the one that
    // frame needs too; keys typed before go to the run through the page.
    if (++this.waits === 1) {
      const focused = document.activeElement;
      if (!this.finished && (focused === againButton || pageItself(focused) || ownsKeys(focused))) {
        textInput.focus({ preventScroll: true });
      }
      requestAnimationFrame(() => setTimeout(() => {
        performance.mark('normals-ten-lines-drawn');
        showPageText();
        this.screen.follow();
        noteFittedSize();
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
    this.spoken.stop();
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
    this.spoken.typing(() => (this.finished ? null : this.screen.cursorLine()));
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
    this.spoken.stop();
    this.onEnd(exitCode, null);
  }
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
    // A browser without compileStreaming, or a compile from the stream that
    // failed (a server's wrong type): the bytes whole, then compiled.
    const streamed = response.compiling || (WebAssembly.compileStreaming
      ? WebAssembly.compileStreaming(response.clone()) : Promise.reject(new Error('no streaming')));
    return streamed.catch(() => response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes)));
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

// The run now, the one keys go to.
let run = null;

// A browser without WebAssembly cannot run the program: said in the
// screen's place, with the page's text shown.
function withoutWebAssembly() {
  document.getElementById('loading').textContent =
    'This browser cannot run WebAssembly, which the program is built as: ' +
    'open the page in a browser that can, or turn WebAssembly on.';
  onscreenKeys.hidden = true;
  showPageText();
}

// A new run on a new screen of the machine's size and colours.
function startRun(machine) {
  if (typeof WebAssembly !== 'object') {
    withoutWebAssembly();
    return;
  }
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
    thisRun.spoken.say(stopReason === null
      ? `The program ended with exit code ${exitCode}.` : `The program stopped: ${stopReason}.`);
    againButton.focus();
  });
  const thisRun = run;
  createNormals({
    arguments: [machine.columns, machine.rows, machine.attribute, machine.mode].map(String),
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
