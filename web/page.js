// pendu in the page: xterm.js draws the terminal, fitted to the screen it
// is on; line-discipline.mjs gives it the manners of a terminal in cooked
// mode; and the game, compiled to WebAssembly, reads and writes through it
// as it would a real terminal. It plays for two, alone (?seul), or on a
// friend's word sent in a link (challenge.mjs), each the game started with
// the arguments a command line would give it, and has a service worker
// keep the site for offline play. Whatever the game needs and cannot get
// (a file that does not load, a browser without WebAssembly) is said on
// the page, in French, in place of the game.

const view = document.getElementById('terminal');
const problem = document.getElementById('probleme');
const newGameButton = document.getElementById('nouvelle-partie');
const aloneButton = document.getElementById('jouer-seul');
const screenReader = document.getElementById('lecteur-ecran');
const over = document.getElementById('fin');
const choices = document.getElementById('fin-choix');
const againTwo = document.getElementById('fin-deux');
const againAlone = document.getElementById('fin-seul');
const challengeBack = document.getElementById('fin-defi');
const challengeNotice = document.getElementById('defi-etat');

// The fewest columns and rows the game's screens take: the word prompt,
// and the tallest screen (feedback, mask, gallows, revealed word, end
// prompt: 18 rows) with the row below it where the cursor waits.
const MIN_COLUMNS = 44;
const MIN_ROWS = 19;
// The game's output goes to the widget in pieces it parses in a few
// milliseconds each, a few to a task: the mask of a long word is twice its
// length.
const OUTPUT_PIECE = 1 << 13;
// The longest the game runs in one task before a write lets the page
// draw.
const GAME_SLICE_MS = 10;

// The Windows console's own palette: the game's colours are its bright
// ones, drawn on black.
const theme = {
  background: '#000000', foreground: '#c0c0c0', cursor: '#c0c0c0',
  black: '#000000', red: '#800000', green: '#008000', yellow: '#808000',
  blue: '#000080', magenta: '#800080', cyan: '#008080', white: '#c0c0c0',
  brightBlack: '#808080', brightRed: '#ff0000', brightGreen: '#00ff00', brightYellow: '#ffff00',
  brightBlue: '#0000ff', brightMagenta: '#ff00ff', brightCyan: '#00ffff', brightWhite: '#ffffff',
};

// The games the page plays, each the game started with its arguments, as
// on a command line: for two, or alone on the game's own list; a
// challenge's word comes in a list of its own (challengeOf).
const TWO_PLAYERS = { name: 'deux', args: [], address: '' };
const ALONE = { name: 'seul', args: ['--seul'], address: '?seul' };
const CHALLENGE_FILE = 'defi.txt';

// The build this page is, as the page asked for this script: each file is
// asked for under the same.
const build = new URL(import.meta.url).search;

const encoder = new TextEncoder();
// What the game writes once a game is over, before its pause.
const GAME_OVER = encoder.encode('Appuiyez sur entrer pour continuer...');
const clearSequence = encoder.encode('\x1b[2J');

// Why the game cannot be played, as the page says it.
class CannotPlay extends Error {}

function notDownloaded(file) {
  return new CannotPlay(`Le fichier ${file} du jeu n'a pas pu etre telecharge.`);
}

// The game's code is fetched and compiled once, from the start, while the
// terminal is set up: a new game needs no network. A server that does not
// say the file is WebAssembly gets it compiled from its bytes.
function compileGame() {
  if (typeof WebAssembly !== 'object') {
    return Promise.reject(new CannotPlay("Ce navigateur n'execute pas WebAssembly, dont le jeu a besoin."));
  }
  const download = () => fetch(`pendu.wasm${build}`).then((response) => {
    if (!response.ok) throw notDownloaded('pendu.wasm');
    return response;
  });
  const compiled = WebAssembly.compileStreaming(download())
    .catch((error) => error instanceof CannotPlay ? Promise.reject(error)
      : download().then((response) => response.arrayBuffer()).then((bytes) => WebAssembly.compile(bytes)));
  return compiled.catch((error) => {
    if (error instanceof WebAssembly.CompileError) {
      throw new CannotPlay('Le fichier pendu.wasm du jeu est endommage.');
    }
    throw error instanceof CannotPlay ? error : notDownloaded('pendu.wasm');
  });
}

function load(module) {
  return import(`./${module}${build}`).catch(() => { throw notDownloaded(module); });
}

// The challenges' module, loaded the first time it is needed, and asked
// for again if it could not be.
let challengeModule = null;
function challenges() {
  if (challengeModule === null) {
    challengeModule = load('challenge.mjs');
    challengeModule.catch(() => { challengeModule = null; });
  }
  return challengeModule;
}

// Calls back in a task of its own, at once: no timer's delay.
const nextTask = (() => {
  const channel = new MessageChannel();
  const callbacks = [];
  channel.port1.onmessage = () => callbacks.shift()();
  return (callback) => {
    callbacks.push(callback);
    channel.port2.postMessage(null);
  };
})();

// The game goes on in a task of its own, and its time in it starts.
let sliceStart = 0;
function resumeGame(goOn) {
  nextTask(() => {
    sliceStart = performance.now();
    goOn();
  });
}

// What has been typed and sent, waiting for the game to read it, as a
// terminal holds it: whole lines, or a line sent early with Ctrl-D. The
// text is encoded a read at a time, and each read is answered in a task of
// its own: a long line is taken in many short tasks rather than in the one
// of the key that sent it.
class TypedInput {
  #pending = []; // the text sent, the first from #offset
  #offset = 0;
  #ended = false;
  #reader = null;
  #waits;
  #works;

  // waits() is called when the game waits for the player, works() when it
  // has something to read.
  constructor({ waits, works }) {
    this.#waits = waits;
    this.#works = works;
  }

  send(text) {
    if (text.length === 0) return;
    this.#pending.push(text);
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
      if (this.#reader) this.#waits();
    });
  }

  #answer() {
    if (!this.#reader || (this.#pending.length === 0 && !this.#ended)) return;
    const { resolve, size } = this.#reader;
    this.#reader = null;
    this.#works();
    resumeGame(() => resolve(this.#take(size)));
  }

  // At most size bytes of what was sent, no character cut.
  #take(size) {
    const bytes = new Uint8Array(size);
    let filled = 0;
    while (this.#pending.length > 0) {
      const text = this.#offset === 0 ? this.#pending[0] : this.#pending[0].slice(this.#offset);
      const { read, written } = encoder.encodeInto(text, bytes.subarray(filled));
      filled += written;
      if (read < text.length) {
        this.#offset += read;
        break;
      }
      this.#pending.shift();
      this.#offset = 0;
    }
    return bytes.subarray(0, filled);
  }
}

let terminal = null;
let penduFactory = null;
let terminalUsed = false;
let session = null; // the game being played: its input and its line discipline
// In screen-reader mode the widget keeps a copy of the screen, and of what
// it is about to announce, for the screen reader. A line sent may be the
// secret word: that copy goes at once, and comes back once the game has
// cleared the screen.
let screenReaderHeld = false;

main().catch(cannotPlay);

async function main() {
  setUpChallenges();
  const compiled = compileGame();
  compiled.catch(() => {}); // said when a game needs it
  // The first game starts while the terminal widget loads: what it writes
  // waits for the widget (onTerminal).
  const widget = Promise.all(['xterm.mjs', 'addon-fit.mjs'].map(load));
  widget.catch(() => {}); // said below
  const [{ LineDiscipline }, { default: createPendu }] = await Promise.all(
    ['line-discipline.mjs', 'pendu.js'].map(load));
  penduFactory = createPendu;
  const start = (kind) => () => play(compiled, LineDiscipline, kind);
  newGameButton.addEventListener('click', start(TWO_PLAYERS));
  againTwo.addEventListener('click', start(TWO_PLAYERS));
  aloneButton.addEventListener('click', start(ALONE));
  againAlone.addEventListener('click', start(ALONE));
  // A challenge's link followed from the page itself.
  addEventListener('hashchange', async () => {
    const kind = await challengeIn(location.hash);
    if (kind) play(compiled, LineDiscipline, kind);
  });
  const kind = await challengeIn(location.hash);
  play(compiled, LineDiscipline, kind ?? (new URLSearchParams(location.search).has('seul') ? ALONE : TWO_PLAYERS));

  const [{ Terminal }, { FitAddon }] = await widget;
  openTerminal(Terminal, FitAddon);
  for (const action of forTerminal.splice(0)) action();
}

// What is for the terminal waits for it while the widget loads.
const forTerminal = [];
function onTerminal(action) {
  if (terminal) action(); else forTerminal.push(action);
}

function openTerminal(Terminal, FitAddon) {
  Terminal.strings.promptLabel = 'Saisie du jeu';
  Terminal.strings.tooMuchOutput = 'Trop de texte a lire : parcourez les lignes une a une';
  const reducedMotion = matchMedia('(prefers-reduced-motion: reduce)');
  terminal = new Terminal({
    cols: 80, rows: 25, fontFamily: 'monospace', theme, cursorBlink: !reducedMotion.matches,
    // The size the page's style gives, from the start: fitting the
    // terminal then changes nothing that was drawn.
    fontSize: Number.parseFloat(getComputedStyle(view).fontSize),
    // The game plays on the alternate screen, which keeps no history; the
    // main screen keeps none either, so nothing scrolls back to the word,
    // and no scroll bar takes a column.
    scrollback: 0,
    // A terminal's output processing: each line end returns to the first
    // column.
    convertEol: true,
  });
  reducedMotion.addEventListener('change', () => {
    terminal.options.cursorBlink = !reducedMotion.matches;
  });
  // For the tests and tools that read the screen as a player sees it.
  window.penduTerminal = terminal;

  const fit = new FitAddon();
  terminal.loadAddon(fit);
  terminal.open(view);
  fitTerminal(fit);
  new ResizeObserver(() => fitTerminal(fit)).observe(view);
  const input = terminal.textarea;
  input.setAttribute('enterkeyhint', 'send');
  input.setAttribute('autocomplete', 'off');
  input.setAttribute('autocorrect', 'off');
  input.setAttribute('autocapitalize', 'off');
  // A tap on a phone or a tablet brings its keyboard up.
  view.addEventListener('click', () => terminal.focus());
  // The widget types a paste itself: the browser's own pasting of it into
  // the hidden input would only lay out a long paste again and again.
  view.addEventListener('paste', (event) => event.preventDefault(), true);
  terminal.attachCustomKeyEventHandler(leftToTheBrowser);
  terminal.onData((data) => session?.lines.type(data));

  screenReader.addEventListener('change', () => {
    if (!screenReaderHeld) terminal.options.screenReaderMode = screenReader.checked;
    terminal.focus();
  });
}

// The game a challenge's link plays: one game alone on its word, or, for
// a link that cannot be played, a game for two, saying why; null for an
// address that is no challenge's.
async function challengeIn(fragment) {
  if (fragment === '') return null;
  const { wordIn, refusal } = await challenges();
  const found = wordIn(fragment);
  if (found === null) return null;
  const fault = found.fault ?? refusal(found.word);
  return fault === null ? challengeOf(found.word) : cannotChallenge(fault);
}

function challengeOf(word) {
  return { name: 'defi', args: ['--mots', CHALLENGE_FILE], address: '', words: `${word}\n`, oneGame: true };
}

function cannotChallenge(fault) {
  return { ...TWO_PLAYERS, notice: `Ce lien de defi ne se joue pas : ${fault}. Une partie a deux commence a la place.` };
}

// The form that makes a challenge's link, and shares it.
function setUpChallenges() {
  const form = document.getElementById('defi-form');
  const wordField = document.getElementById('defi-mot');
  const sharing = document.getElementById('defi-partage');
  const link = document.getElementById('defi-lien');
  const shareButton = document.getElementById('defi-partager');
  const note = document.getElementById('defi-note');
  const details = document.getElementById('defi');
  if (navigator.share) shareButton.textContent = 'Partager le lien';

  form.addEventListener('submit', async (event) => {
    event.preventDefault();
    let module;
    try {
      module = await challenges();
    } catch (error) {
      note.textContent = error.message;
      return;
    }
    const word = module.trimmed(wordField.value);
    const fault = module.refusal(word);
    if (fault !== null) {
      sharing.hidden = true;
      note.textContent = `Pas de lien : ${fault}.`;
      wordField.focus();
      return;
    }
    const address = `${location.origin}${location.pathname}${module.fragmentFor(word)}`;
    link.href = address;
    link.textContent = address;
    sharing.hidden = false;
    // The word is in the link now, and no longer on this page.
    wordField.value = '';
    note.textContent = 'Lien cree : envoyez-le a celui qui devinera.';
    shareButton.focus();
  });

  shareButton.addEventListener('click', async () => {
    if (navigator.share) {
      try {
        await navigator.share({ title: document.title, text: 'Devinerez-vous mon mot ?', url: link.href });
        note.textContent = 'Lien partage.';
        return;
      } catch (error) {
        if (error.name === 'AbortError') return; // the player changed their mind
      }
    }
    try {
      await navigator.clipboard.writeText(link.href);
      note.textContent = 'Lien copie : collez-le dans un message a votre ami.';
    } catch {
      note.textContent = "Le lien n'a pas pu etre copie : copiez-le a la main.";
    }
  });

  challengeBack.addEventListener('click', () => {
    details.open = true;
    wordField.focus();
  });
}

// The keys the browser keeps: Tab and Shift+Tab move the focus on, Ctrl+V
// (Cmd+V) pastes, Ctrl+C (Cmd+C) copies what is selected; anywhere else
// Ctrl+C is the terminal's. A Tab byte can still come in a paste.
function leftToTheBrowser(event) {
  if (event.key === 'Tab' && !event.ctrlKey && !event.altKey && !event.metaKey) return false;
  if ((event.ctrlKey || event.metaKey) && !event.altKey) {
    const key = event.key.toLowerCase();
    if (key === 'v' || (key === 'c' && terminal.hasSelection())) return false;
  }
  return true;
}

// The terminal as wide and as tall as its box lets it be, at the font
// size the page's style gives the box. The game is not told: it asks a
// terminal's size only to clear a screen without escape sequences, and
// this one clears with them.
function fitTerminal(fit) {
  let fontSize = Number.parseFloat(getComputedStyle(view).fontSize);
  terminal.options.fontSize = fontSize;
  let size = fit.proposeDimensions();
  // A font wider than the style expects gets smaller until the columns fit.
  while (size && size.cols < MIN_COLUMNS && fontSize > 6) {
    fontSize -= 0.5;
    terminal.options.fontSize = fontSize;
    size = fit.proposeDimensions();
  }
  if (!size) return;
  const cols = Math.max(size.cols, MIN_COLUMNS);
  const rows = Math.max(size.rows, MIN_ROWS);
  if (cols !== terminal.cols || rows !== terminal.rows) terminal.resize(cols, rows);
}

// A new game of the kind given, in a terminal as new: the one being
// played, if any, gets the end of its input and is heard of no more. The
// address says which kind is played, so that a reload plays it again.
async function play(compiled, LineDiscipline, kind) {
  session?.lines.close();
  session?.input.end();
  const current = {};
  session = current;
  const isCurrent = () => session === current;
  // The page's marks would pile up over the games.
  performance.clearMarks();
  performance.clearMeasures();
  over.textContent = '';
  choices.hidden = true;
  challengeNotice.textContent = kind.notice ?? '';
  // A challenge's link has done its work once followed.
  const address = location.pathname + kind.address;
  if (location.pathname + location.search + location.hash !== address) history.replaceState(null, '', address);
  releaseScreenReader();
  onTerminal(() => {
    if (terminalUsed) terminal.reset();
    terminalUsed = true;
    // A Backspace at the start of a row goes back to the end of the row it
    // wrapped from.
    terminal.write('\x1b[?45h');
    terminal.focus();
  });
  view.setAttribute('aria-busy', 'true');

  current.oneGame = kind.oneGame ?? false;
  current.gameOver = false;
  current.input = new TypedInput({
    waits: () => isCurrent() && gameWaits(),
    works: () => isCurrent() && view.setAttribute('aria-busy', 'true'),
  });
  current.lines = new LineDiscipline({
    echo: (text) => terminal.write(text),
    send: (line) => {
      performance.mark('pendu:enter');
      // A challenge is one game: the Enter of its pause ends it.
      if (current.gameOver) {
        current.input.end();
        return;
      }
      holdScreenReader();
      current.input.send(line);
    },
    end: () => current.input.end(),
    schedule: (callback) => requestAnimationFrame(callback),
  });

  let game;
  let status;
  try {
    const module = await compiled;
    game = await penduFactory({
      penduRead: (size) => current.input.read(size),
      penduWrite: (bytes, goOn) => {
        if (isCurrent()) written(current, bytes);
        if (performance.now() - sliceStart < GAME_SLICE_MS) goOn(); else resumeGame(goOn);
      },
      instantiateWasm(imports, receive) {
        WebAssembly.instantiate(module, imports).then(receive, cannotPlay);
        return {};
      },
    });
    if (kind.words !== undefined) game.FS.writeFile(CHALLENGE_FILE, kind.words);
    const argv = argumentVector(game, kind.args);
    sliceStart = performance.now();
    status = await game.ccall('main', 'number', ['number', 'number'], [kind.args.length + 1, argv], { async: true });
  } catch (error) {
    if (isCurrent()) cannotPlay(error);
    return;
  }
  if (!isCurrent()) return;
  session = null;
  if (kind.words !== undefined && status === 2) {
    // A list the game refused: it played nothing.
    play(compiled, LineDiscipline, cannotChallenge('le jeu refuse son mot'));
    return;
  }
  gameWaits();
  over.textContent = 'La partie est terminee.';
  choices.hidden = false;
  (kind.name === 'deux' ? againTwo : againAlone).focus();
}

// The arguments of the game's main as a C program gets them: the
// program's name, then each argument, in the game's memory, and a null
// pointer after the last.
function argumentVector(game, args) {
  const strings = ['pendu', ...args].map((arg) => encoder.encode(`${arg}\0`));
  const argv = game._malloc(4 * (strings.length + 1));
  strings.forEach((bytes, i) => {
    const at = game._malloc(bytes.length);
    game.HEAPU8.set(bytes, at);
    game.HEAPU32[(argv >> 2) + i] = at;
  });
  game.HEAPU32[(argv >> 2) + strings.length] = 0;
  return argv;
}

// The game's output, after the echo of what was typed before it.
function written(current, bytes) {
  if (current.oneGame && indexOf(bytes, GAME_OVER) !== -1) current.gameOver = true;
  onTerminal(() => {
    if (session === current) writtenNow(current, bytes);
  });
}

function writtenNow(current, bytes) {
  current.lines.flush();
  let from = 0;
  if (screenReaderHeld) {
    const cleared = indexOf(bytes, clearSequence);
    if (cleared !== -1) {
      from = cleared + clearSequence.length;
      writePieces(bytes.subarray(0, from));
      terminal.write('', releaseScreenReader);
    }
  }
  writePieces(bytes.subarray(from));
}

function writePieces(bytes) {
  for (let at = 0; at < bytes.length; at += OUTPUT_PIECE) {
    terminal.write(bytes.subarray(at, at + OUTPUT_PIECE));
  }
}

function indexOf(bytes, sequence) {
  for (let at = bytes.indexOf(sequence[0]); at !== -1; at = bytes.indexOf(sequence[0], at + 1)) {
    if (sequence.every((byte, i) => bytes[at + i] === byte)) return at;
  }
  return -1;
}

// The game waits for the player once the widget has drawn all it wrote,
// and the echo of what was typed.
function gameWaits() {
  onTerminal(() => gameWaitsNow());
}

function gameWaitsNow() {
  session?.lines.flush();
  terminal.write('', () => {
    if (session !== null && !session.input.waiting) return; // the player was quicker
    releaseScreenReader();
    view.setAttribute('aria-busy', 'false');
    performance.mark('pendu:waiting');
    keepForOffline();
  });
}

// The service worker keeps the site for offline play and for the next
// loads. It is asked for once the game waits: what it keeps is then in the
// browser's cache already, and the first prompt did not wait for it.
let keptForOffline = false;
function keepForOffline() {
  if (keptForOffline) return;
  keptForOffline = true;
  // The challenges' form too works offline.
  challenges().catch(() => {});
  navigator.serviceWorker?.register('service-worker.js').catch((error) => console.warn(error));
}

function holdScreenReader() {
  if (!terminal.options.screenReaderMode) return;
  screenReaderHeld = true;
  terminal.options.screenReaderMode = false;
}

function releaseScreenReader() {
  if (!screenReaderHeld) return;
  screenReaderHeld = false;
  terminal.options.screenReaderMode = screenReader.checked;
}

// Says why the game cannot be played, in place of it: what is typed goes
// nowhere, and reloading the page is the way on.
function cannotPlay(error) {
  console.error(error);
  session?.lines.close();
  session = null;
  if (terminal) terminal.options.disableStdin = true;
  view.removeAttribute('aria-busy');
  newGameButton.disabled = true;
  aloneButton.disabled = true;
  const what = error instanceof CannotPlay ? error.message : "Le jeu s'est arrete sur une erreur.";
  const reload = document.createElement('a');
  reload.href = '';
  reload.textContent = 'recharger la page';
  problem.replaceChildren(`${what} Essayez de `, reload, '.');
  problem.hidden = false;
}
