// The page's terminal as the player sees it, an xterm.js add-on
// (activate, dispose, as the fit add-on is): the widget made for its box,
// fitted to it (at least the columns and rows the game's screens take, a
// smaller font where the page's is too wide for them), the keys the
// browser keeps, the input ready for a phone's keyboard, the cursor still
// where the system asks for reduced motion, the game's output handed over
// in pieces, the screen-reader copy held while a secret word may be on
// screen (and its announcements quiet where the page says each turn
// itself), the row where the player types kept in sight on a screen too
// low for the terminal, and the game's last screen kept in sight when the
// page asks it to be. It knows nothing of the game: node's test runner
// drives it with a stand-in for the widget and its box.

// The fewest columns and rows the game's screens take: the word prompt,
// and the tallest screen (feedback, mask, gallows, revealed word, end
// prompt: 18 rows) with the row below it where the cursor waits.
export const MIN_COLUMNS = 44;
export const MIN_ROWS = 19;
// The smallest font tried for those columns, and the steps down to it.
const SMALLEST_FONT = 6;
const FONT_STEP = 0.5;
// The game's output goes to the widget in pieces it parses in a few
// milliseconds each, a few to a task: the mask of a long word is twice its
// length.
export const OUTPUT_PIECE = 1 << 13;

// The Windows console's own palette: the game's colours are its bright
// ones, drawn on black.
const theme = {
  background: '#000000', foreground: '#c0c0c0', cursor: '#c0c0c0',
  black: '#000000', red: '#800000', green: '#008000', yellow: '#808000',
  blue: '#000080', magenta: '#800080', cyan: '#008080', white: '#c0c0c0',
  brightBlack: '#808080', brightRed: '#ff0000', brightGreen: '#00ff00', brightYellow: '#ffff00',
  brightBlue: '#0000ff', brightMagenta: '#ff00ff', brightCyan: '#00ffff', brightWhite: '#ffffff',
};

const REDUCED_MOTION = '(prefers-reduced-motion: reduce)';
// The private mode of the alternate screen, which the game leaves as it
// ends.
const ALTERNATE_SCREEN = 1049;
// The erase of the whole screen, the game's clear.
const CLEAR = new TextEncoder().encode('\x1b[2J');

function indexOf(bytes, sequence) {
  for (let at = bytes.indexOf(sequence[0]); at !== -1; at = bytes.indexOf(sequence[0], at + 1)) {
    if (sequence.every((byte, i) => bytes[at + i] === byte)) return at;
  }
  return -1;
}

// The widget of xterm.js (Terminal, its class) for the page's box, at the
// font size the page's style gives the box: fitting it then changes
// nothing that was drawn.
export function terminalFor(Terminal, element) {
  const window = element.ownerDocument.defaultView;
  Terminal.strings.promptLabel = 'Saisie du jeu';
  Terminal.strings.tooMuchOutput = 'Trop de texte a lire : parcourez les lignes une a une';
  return new Terminal({
    cols: 80, rows: 25, fontFamily: 'monospace', theme,
    cursorBlink: !window.matchMedia(REDUCED_MOTION).matches,
    fontSize: Number.parseFloat(window.getComputedStyle(element).fontSize),
    // The game plays on the alternate screen, which keeps no history; the
    // main screen keeps none either, so nothing scrolls back to the word,
    // and no scroll bar takes a column.
    scrollback: 0,
    // A terminal's output processing: each line end returns to the first
    // column.
    convertEol: true,
  });
}

// Whether a key is the browser's rather than the terminal's: Tab and
// Shift+Tab move the focus on, Ctrl+V (Cmd+V) pastes, Ctrl+C (Cmd+C)
// copies what is selected; anywhere else Ctrl+C is the terminal's. A Tab
// byte can still come in a paste.
export function isLeftToTheBrowser(event, hasSelection) {
  if (event.key === 'Tab' && !event.ctrlKey && !event.altKey && !event.metaKey) return true;
  if ((event.ctrlKey || event.metaKey) && !event.altKey) {
    const key = event.key.toLowerCase();
    return key === 'v' || (key === 'c' && hasSelection);
  }
  return false;
}

// The columns, rows and font a terminal takes in its box: as many as the
// box holds at the font the page gives, and the font smaller until the
// columns the game needs fit; propose(fontSize) is the fit add-on's
// proposal at a font, null for a box of no size.
export function fittedSize(propose, fontSize) {
  let font = fontSize;
  let size = propose(font);
  while (size && size.cols < MIN_COLUMNS && font > SMALLEST_FONT) {
    font -= FONT_STEP;
    size = propose(font);
  }
  if (!size) return null;
  return { cols: Math.max(size.cols, MIN_COLUMNS), rows: Math.max(size.rows, MIN_ROWS), fontSize: font };
}

export class TerminalView {
  #element;
  #window;
  #FitAddon;
  #terminal = null;
  #fit = null;
  #undo = []; // what activate did, undone by dispose
  #screenReader = false; // the player's choice
  #held = false;
  #stays = null;
  #announces;

  // element: the page's box the terminal is opened in; FitAddon: the fit
  // add-on's class; announces: whether the widget's screen-reader support
  // says the output as it comes (its live region), or leaves that to a page
  // that says each turn itself, its copy of the screen still there to read.
  constructor(element, { FitAddon, announces = true }) {
    this.#element = element;
    this.#window = element.ownerDocument.defaultView;
    this.#FitAddon = FitAddon;
    this.#announces = announces;
  }

  // The terminal, opened in the box.
  activate(terminal) {
    this.#terminal = terminal;
    this.#fit = new this.#FitAddon();
    terminal.loadAddon(this.#fit);
    this.fit();
    const resized = new this.#window.ResizeObserver(() => this.fit());
    resized.observe(this.#element);
    this.#undo.push(() => resized.disconnect());

    const reducedMotion = this.#window.matchMedia(REDUCED_MOTION);
    this.#listen(reducedMotion, 'change', () => {
      terminal.options.cursorBlink = !reducedMotion.matches;
    });
    const input = terminal.textarea;
    // A phone's keyboard coming up makes the screen lower.
    if (this.#window.visualViewport) this.#listen(this.#window.visualViewport, 'resize', () => this.keepCursorInSight());
    this.#listen(input, 'focus', () => this.keepCursorInSight());
    input.setAttribute('enterkeyhint', 'send');
    input.setAttribute('autocomplete', 'off');
    input.setAttribute('autocorrect', 'off');
    input.setAttribute('autocapitalize', 'off');
    // A tap on a phone or a tablet brings its keyboard up.
    this.#listen(this.#element, 'click', () => terminal.focus());
    // The widget types a paste itself, as its paste event comes, which the
    // page leaves to the browser and its other listeners; the browser's own
    // copy of it in the hidden input is skipped (a megabyte there is laid
    // out in a task of a second), or, where the browser does not skip it,
    // taken out at once, so that a phone's keyboard finds no pasted text
    // in the input.
    this.#listen(input, 'beforeinput', (event) => {
      if (event.inputType === 'insertFromPaste') event.preventDefault();
    });
    this.#listen(input, 'input', (event) => {
      if (event.inputType === 'insertFromPaste') input.value = '';
    });
    terminal.attachCustomKeyEventHandler((event) => !isLeftToTheBrowser(event, terminal.hasSelection()));
    this.#undo.push(() => terminal.attachCustomKeyEventHandler(() => true));

    const leaving = terminal.parser.registerCsiHandler({ prefix: '?', final: 'l' }, (params) =>
      (params.includes(ALTERNATE_SCREEN) && this.#stays !== null ? this.#stays : false));
    this.#undo.push(() => leaving.dispose());
  }

  dispose() {
    for (const undo of this.#undo.splice(0).reverse()) undo();
    this.#fit?.dispose();
    this.#terminal = null;
  }

  // The terminal as wide and as tall as its box lets it be, at the font
  // size the page's style gives the box. The game is not told: it asks a
  // terminal's size only to clear a screen without escape sequences, and
  // this one clears with them.
  fit() {
    const terminal = this.#terminal;
    const size = fittedSize((fontSize) => {
      terminal.options.fontSize = fontSize;
      return this.#fit.proposeDimensions();
    }, Number.parseFloat(this.#window.getComputedStyle(this.#element).fontSize));
    if (size && (size.cols !== terminal.cols || size.rows !== terminal.rows)) terminal.resize(size.cols, size.rows);
  }

  // The game's output, after whatever was written before it. The copy for
  // the screen reader, if held, comes back as soon as a clear is drawn,
  // before what follows it: the screen reader is told the new screen.
  write(bytes) {
    let from = 0;
    if (this.#held) {
      const cleared = indexOf(bytes, CLEAR);
      if (cleared !== -1) {
        from = cleared + CLEAR.length;
        this.#writePieces(bytes.subarray(0, from));
        this.#terminal.write('', () => this.release());
      }
    }
    this.#writePieces(bytes.subarray(from));
  }

  #writePieces(bytes) {
    for (let at = 0; at < bytes.length; at += OUTPUT_PIECE) {
      this.#terminal.write(bytes.subarray(at, at + OUTPUT_PIECE));
    }
  }

  // The row of the cursor, where the player types, in sight while the
  // terminal has the focus: on a screen too low for the terminal (a
  // phone's keyboard up, held sideways), the page scrolls to it.
  keepCursorInSight() {
    const input = this.#terminal?.textarea;
    if (!input || this.#element.ownerDocument.activeElement !== input) return;
    const row = input.getBoundingClientRect();
    const sight = this.#window.visualViewport ?? { offsetTop: 0, height: this.#window.innerHeight };
    const below = row.bottom - (sight.offsetTop + sight.height);
    const above = row.top - sight.offsetTop;
    if (below > 0) this.#window.scrollBy(0, below);
    else if (above < 0) this.#window.scrollBy(0, above);
  }

  // The player's choice of the widget's screen-reader support, which waits
  // while the copy is held.
  set screenReader(on) {
    this.#screenReader = on;
    if (!this.#held) this.#readerMode(on);
  }

  // In screen-reader mode the widget keeps a copy of the screen, and of
  // what it is about to announce, for the screen reader. A line sent may
  // be the secret word: that copy goes at once, and comes back once the
  // game has cleared the screen, or the page says it may (release).
  hold() {
    if (!this.#terminal.options.screenReaderMode) return;
    this.#held = true;
    this.#readerMode(false);
  }

  release() {
    if (!this.#held) return;
    this.#held = false;
    this.#readerMode(this.#screenReader);
  }

  // The widget's screen-reader support, which makes its copy of the screen
  // and its live region anew each time it is turned on.
  #readerMode(on) {
    this.#terminal.options.screenReaderMode = on;
    if (on && !this.#announces) this.#terminal.element.querySelector('.live-region')?.setAttribute('aria-live', 'off');
  }

  // What becomes of the screen the game gives back as it ends: it stays in
  // sight if `stays` (a promise, which the widget waits for before it goes
  // on) comes true; the widget's own screen comes back otherwise, and
  // without it.
  keepScreenIf(stays) {
    this.#stays = stays;
  }

  // `target.addEventListener`, undone by dispose.
  #listen(target, type, listener, capture = false) {
    target.addEventListener(type, listener, capture);
    this.#undo.push(() => target.removeEventListener(type, listener, capture));
  }
}
