// pendu in the page: xterm.js draws the terminal, this script gives it the
// line discipline of a terminal in cooked mode, and the game, compiled to
// WebAssembly, reads and writes through it as it would a real terminal.
import { Terminal } from './xterm.mjs';

// The game's code is fetched and compiled once, from the start, while the
// terminal is set up: a new game needs no network.
const compiled = WebAssembly.compileStreaming(fetch('pendu.wasm'))
  .catch(() => fetch('pendu.wasm').then((response) => response.arrayBuffer())
    .then((bytes) => WebAssembly.compile(bytes)));

// The Windows console's own palette: the game's colours are its bright
// ones, drawn on black.
const theme = {
  background: '#000000', foreground: '#c0c0c0', cursor: '#c0c0c0',
  black: '#000000', red: '#800000', green: '#008000', yellow: '#808000',
  blue: '#000080', magenta: '#800080', cyan: '#008080', white: '#c0c0c0',
  brightBlack: '#808080', brightRed: '#ff0000', brightGreen: '#00ff00', brightYellow: '#ffff00',
  brightBlue: '#0000ff', brightMagenta: '#ff00ff', brightCyan: '#00ffff', brightWhite: '#ffffff',
};

const terminal = new Terminal({
  cols: 80, rows: 25, scrollback: 1000, fontFamily: 'monospace', theme, cursorBlink: true,
  // A terminal's output processing: each line end returns to the first
  // column.
  convertEol: true,
});
window.penduTerminal = terminal;
const view = document.getElementById('terminal');
terminal.open(view);
terminal.focus();
// A tap on a tablet brings its keyboard up.
view.addEventListener('pointerdown', () => terminal.focus());

const screenReader = document.getElementById('lecteur-ecran');
screenReader.addEventListener('change', () => {
  terminal.options.screenReaderMode = screenReader.checked;
  terminal.focus();
});

const encoder = new TextEncoder();

// What has been typed and sent, waiting for the game to read it, as a
// terminal holds it: whole lines, or a line sent early with Ctrl-D.
class TypedInput {
  #pending = new Uint8Array(0);
  #ended = false;
  #reader = null;

  send(text) {
    const bytes = encoder.encode(text);
    const joined = new Uint8Array(this.#pending.length + bytes.length);
    joined.set(this.#pending);
    joined.set(bytes, this.#pending.length);
    this.#pending = joined;
    this.#answer();
  }

  end() {
    this.#ended = true;
    this.#answer();
  }

  get waiting() { return this.#reader !== null; }

  // The game's read: what is there, at most size bytes; waits if nothing
  // is, and gives nothing once the input has ended.
  read(size) {
    return new Promise((resolve) => {
      this.#reader = { resolve, size };
      this.#answer();
      if (this.#reader) gameWaits();
    });
  }

  #answer() {
    if (!this.#reader || (this.#pending.length === 0 && !this.#ended)) return;
    const { resolve, size } = this.#reader;
    this.#reader = null;
    const taken = this.#pending.subarray(0, size);
    this.#pending = this.#pending.slice(taken.length);
    gameWorks();
    resolve(taken);
  }
}

let input = null;
let line = []; // the characters of the line being typed, not sent yet

// The game waits for the player once the widget has drawn all it wrote.
function gameWaits() {
  terminal.write('', () => {
    if (input !== null && !input.waiting) return; // the player was quicker
    view.setAttribute('aria-busy', 'false');
    performance.mark('pendu:waiting');
  });
}

function gameWorks() {
  view.setAttribute('aria-busy', 'true');
}

// Each key as a terminal in cooked mode takes it.
function typed(data) {
  if (!input) return;
  // A key's escape sequence (an arrow, a function key) edits nothing here.
  if (data.startsWith('\x1b')) return;
  for (const character of data) {
    switch (character) {
      case '\r': // Enter
        terminal.write('\r\n');
        performance.mark('pendu:enter');
        input.send(line.join('') + '\n');
        line = [];
        break;
      case '\x7f': // Backspace
      case '\b':
        if (line.length > 0) {
          line.pop();
          terminal.write('\b \b');
        }
        break;
      case '\x15': // Ctrl-U: the whole line
        terminal.write('\b \b'.repeat(line.length));
        line = [];
        break;
      case '\x04': // Ctrl-D: sends the line as it is; on an empty line, ends the input
        if (line.length > 0) {
          input.send(line.join(''));
          line = [];
        } else {
          input.end();
        }
        break;
      case '\x03': // Ctrl-C: the game is stopped
        terminal.write('^C');
        line = [];
        input.end();
        break;
      default: {
        line.push(character);
        const code = character.codePointAt(0);
        // Other control characters are echoed as a terminal shows them.
        terminal.write(code < 0x20 && character !== '\t'
          ? '^' + String.fromCharCode(code + 0x40) : character);
      }
    }
  }
}
terminal.onData(typed);

// The game's output. A clear also empties the scrollback, so that the
// guesser cannot scroll back to the word.
const clear = encoder.encode('\x1b[2J');
function written(bytes) {
  terminal.write(bytes);
  if (includes(bytes, clear)) terminal.write('\x1b[3J');
}

function includes(bytes, sequence) {
  search: for (let at = 0; at + sequence.length <= bytes.length; ++at) {
    for (let i = 0; i < sequence.length; ++i) {
      if (bytes[at + i] !== sequence[i]) continue search;
    }
    return true;
  }
  return false;
}

const over = document.getElementById('fin');
const newGame = document.getElementById('nouvelle-partie');

async function play() {
  over.hidden = true;
  terminal.reset();
  terminal.focus();
  line = [];
  input = new TypedInput();
  const game = await createPendu({
    penduRead: (size) => input.read(size),
    penduWrite: written,
    instantiateWasm(imports, receive) {
      compiled
        .then((module) => WebAssembly.instantiate(module, imports))
        .then((instance) => receive(instance));
      return {};
    },
  });
  await game.ccall('main', 'number', ['number', 'number'], [0, 0], { async: true });
  input = null;
  gameWaits();
  over.hidden = false;
  newGame.focus();
}

newGame.addEventListener('click', play);
play();
