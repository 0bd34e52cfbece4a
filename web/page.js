// pendu in the page, wired: xterm.js draws the terminal, which
// terminal-view.mjs fits to the screen it is on; line-discipline.mjs gives
// it the manners of a terminal in cooked mode; session.mjs runs the game,
// compiled to WebAssembly, which reads and writes through them as it would
// a real terminal; turns.mjs tells each of its turns, which account.mjs
// keeps the account of, and letter-keys.mjs draws as keys that play a
// letter at a tap. This file holds the controls, the address and what the
// page says when the game cannot load. The page plays for two, alone
// (?seul), or on a friend's word sent in a link (challenge.mjs), each the
// game started with the arguments a command line would give it, and has a
// service worker keep the site for offline play.
//   Sections: the games and their addresses; loading; the page's start;
//   a game played; the keys and the account; the challenges' form and
//   their results; offline; when the game cannot load.

const element = document.getElementById('terminal');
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
const resultButton = document.getElementById('fin-resultat');
const resultNote = document.getElementById('fin-note');

// --- The games and their addresses ----------------------------------------

// The games the page plays, each the game started with its arguments, as
// on a command line, and the address that plays it again on a reload: for
// two, or alone on the game's own list; a challenge plays one game on a
// list of its word alone (challengeOf).
const TWO_PLAYERS = { name: 'deux', args: [], address: '' };
const ALONE = { name: 'seul', args: ['--seul'], address: '?seul' };
const CHALLENGE_FILE = 'defi.txt';

// A challenge's game stays at its link's address until it has been
// played, a reload or a tab a phone drops and brings back included.
function challengeOf(word, fragment) {
  return {
    name: 'defi', args: ['--mots', CHALLENGE_FILE, '--parties', '1'], address: fragment,
    files: { [CHALLENGE_FILE]: `${word}\n` },
  };
}

function cannotChallenge(fault) {
  return { ...TWO_PLAYERS, notice: `Ce lien de defi ne se joue pas : ${fault}. Une partie a deux commence a la place.` };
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
  return fault === null ? challengeOf(found.word, fragment) : cannotChallenge(fault);
}

// The address of the game being played; with `again`, put back after
// the player chose to go on with it rather than follow a link.
let shownAddress = '';
function showAddress(address, { again = false } = {}) {
  shownAddress = address;
  const shown = location.pathname + address;
  if (again || location.pathname + location.search + location.hash !== shown) history.replaceState(null, '', shown);
}

// Whether a new game may drop the one being played: one that has had a
// guess, and is not over, only if the player says so.
function mayDropGame() {
  return !playing?.account?.inProgress || confirm('Abandonner la partie en cours ?');
}

// --- Loading --------------------------------------------------------------

// The build this page is, as the page asked for this script: each file is
// asked for under the same.
const build = new URL(import.meta.url).search;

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

// --- The page's start -----------------------------------------------------

let terminal = null;
let view = null; // the terminal's view, an add-on of the widget
let terminalUsed = false;
let playing = null; // the game being played: its session and line discipline

main().catch(cannotPlay);

async function main() {
  setUpChallenges();
  const compiled = compileGame();
  compiled.catch(() => {}); // said when a game needs it
  // The first game starts while the terminal widget loads: what it writes
  // waits for the widget (onTerminal).
  const widget = Promise.all(['xterm.mjs', 'addon-fit.mjs', 'terminal-view.mjs'].map(load));
  widget.catch(() => {}); // said below
  const [{ LineDiscipline }, { Session }, { TurnReader }, { default: createGame }] = await Promise.all(
    ['line-discipline.mjs', 'session.mjs', 'turns.mjs', 'pendu.js'].map(load));
  const parts = { LineDiscipline, Session, TurnReader, createGame, compiled };
  const start = (kind) => () => {
    if (mayDropGame()) play(parts, kind);
  };
  newGameButton.addEventListener('click', start(TWO_PLAYERS));
  againTwo.addEventListener('click', start(TWO_PLAYERS));
  aloneButton.addEventListener('click', start(ALONE));
  againAlone.addEventListener('click', start(ALONE));
  // A challenge's link followed from the page itself.
  addEventListener('hashchange', async () => {
    const kind = await challengeIn(location.hash);
    if (!kind) return;
    if (mayDropGame()) play(parts, kind); else showAddress(shownAddress, { again: true });
  });
  const kind = await challengeIn(location.hash);
  play(parts, kind ?? (new URLSearchParams(location.search).has('seul') ? ALONE : TWO_PLAYERS));

  const [{ Terminal }, { FitAddon }, { TerminalView, terminalFor }] = await widget;
  terminal = terminalFor(Terminal, element);
  // For the tests and tools that read the screen as a player sees it.
  window.penduTerminal = terminal;
  terminal.open(element);
  // The page's own account says each turn to a screen reader: the
  // widget's would say the same screens again.
  view = new TerminalView(element, { FitAddon, announces: false });
  terminal.loadAddon(view);
  terminal.onData((data) => playing?.lines.type(data));
  screenReader.addEventListener('change', () => {
    view.screenReader = screenReader.checked;
    terminal.focus();
  });
  for (const action of forTerminal.splice(0)) action();
}

// What is for the terminal waits for it while the widget loads.
const forTerminal = [];
function onTerminal(action) {
  if (terminal) action(); else forTerminal.push(action);
}

// --- A game played --------------------------------------------------------

// A new game of the kind given, in a terminal as new: the one being
// played, if any, gets the end of its input and is heard of no more. The
// address says which kind is played, so that a reload plays it again.
async function play(parts, kind) {
  const { LineDiscipline, Session, TurnReader, createGame, compiled } = parts;
  playing?.lines.close();
  playing?.session.close();
  // The page's marks would pile up over the games.
  performance.clearMarks();
  performance.clearMeasures();
  over.textContent = '';
  choices.hidden = true;
  resultButton.hidden = true;
  resultNote.textContent = '';
  challengeNotice.textContent = kind.notice ?? '';
  showAddress(kind.address);
  element.setAttribute('aria-busy', 'true');

  const turns = new TurnReader({ turn: (turn) => turnTold(current, turn) });
  const session = new Session({
    createGame,
    compiled,
    args: kind.args,
    files: kind.files,
    output: (bytes) => {
      turns.read(bytes);
      // After the echo of what was typed before it.
      onTerminal(() => {
        if (playing !== current) return;
        current.lines.flush();
        view.write(bytes);
      });
    },
    waits: () => gameWaits(),
    works: () => element.setAttribute('aria-busy', 'true'),
  });
  const lines = new LineDiscipline({
    echo: (text) => terminal.write(text),
    send: (line) => {
      performance.mark('pendu:enter');
      view.hold();
      current.account?.sent();
      session.send(line);
    },
    end: () => session.end(),
    schedule: (callback) => requestAnimationFrame(callback),
  });
  // The game's turns wait for its account while the keys' modules load.
  const current = { kind, session, lines, account: null, turns: [] };
  playing = current;
  accountFor(current);
  onTerminal(() => {
    if (terminalUsed) terminal.reset();
    terminalUsed = true;
    // A Backspace at the start of a row goes back to the end of the row it
    // wrapped from.
    terminal.write('\x1b[?45h');
    view.release();
    // A game that ends of itself, its games played, leaves its last screen
    // in sight: the result and the word stay under the end panel.
    view.keepScreenIf(session.ended.then(({ byItself }) => byItself, () => false));
    terminal.focus();
  });

  let status;
  try {
    ({ status } = await session.ended);
  } catch (error) {
    if (playing === current) cannotPlay(error);
    return;
  }
  turns.end();
  if (playing !== current) return;
  playing = null;
  current.account?.end();
  showAccount(current.account, null);
  if (kind.files !== undefined && status === 2) {
    // A list the game refused: it played nothing.
    play(parts, cannotChallenge('le jeu refuse son mot'));
    return;
  }
  gameWaits();
  over.textContent = 'La partie est terminee.';
  choices.hidden = false;
  // A challenge played out: its result can go back to whoever sent it.
  challengeResult = kind.name === 'defi' ? current.account?.result ?? null : null;
  resultButton.hidden = challengeResult === null;
  (kind.name === 'deux' ? againTwo : againAlone).focus();
}

// A turn of the game being played: a challenge has been played once its
// game is over, and a reload plays for two. The account takes it in.
function turnTold(current, turn) {
  if (turn.kind === 'pause' && current.kind.name === 'defi') showAddress('');
  if (current.account === null) {
    current.turns.push(turn);
  } else {
    showAccount(current.account, current.account.read(turn));
  }
}

// The game waits for the player once the widget has drawn all it wrote,
// and the echo of what was typed.
function gameWaits() {
  onTerminal(() => {
    playing?.lines.flush();
    terminal.write('', () => {
      if (playing !== null && !playing.session.waiting) return; // the player was quicker
      view.release();
      view.keepCursorInSight();
      element.setAttribute('aria-busy', 'false');
      performance.mark('pendu:waiting');
      keepForOffline();
      setUpKeys();
    });
  });
}

// --- The keys and the account --------------------------------------------

const keysBox = document.getElementById('touches');
const shown = {
  chances: document.getElementById('chances'),
  tried: document.getElementById('essayees'),
  mask: document.getElementById('mot-vu'),
  said: document.getElementById('compte'),
};

// The account's module and the keys, loaded once the game waits for the
// first time: the page's HTML draws the keys, and the first prompt does
// not wait for what makes them play.
let keys = null;
let accountModule = null;
function setUpKeys() {
  if (accountModule !== null) return;
  accountModule = Promise.all([load('account.mjs'), load('letter-keys.mjs'), load('turns.mjs')]);
  accountModule.then(([, { LetterKeys }]) => {
    keys = new LetterKeys(keysBox, {
      play: (letter) => typed(`\x15${letter}\r`),
      goOn: () => typed('\x15\r'),
      typeWord: () => {
        terminal.focus();
        view.keepCursorInSight();
      },
    });
    keys.activate();
    if (playing) accountFor(playing);
  }, (error) => {
    accountModule = null;
    console.warn(error);
  });
}

// What a key types, as the keyboard would, where the game waits for it:
// the line typed so far off (Ctrl-U), the key's, and Enter.
function typed(text) {
  if (playing?.session.waiting) playing.lines.type(text);
}

// The account of a game, made once its module is there, with the turns
// told so far.
function accountFor(current) {
  accountModule?.then(([{ TurnAccount }, , { CHANCES, HIDDEN }]) => {
    if (current.account !== null || keys === null) return;
    current.account = new TurnAccount({ chances: CHANCES, hidden: HIDDEN });
    let said = null;
    for (const turn of current.turns.splice(0)) said = current.account.read(turn) ?? said;
    showAccount(current.account, said);
  }, () => {});
}

// The account drawn beside the terminal: the keys, the chances left and
// the letters tried, the word's line, and what is said of the last turn.
function showAccount(account, said) {
  if (account === null || keys === null) return;
  keys.show(account);
  shown.chances.textContent = account.chancesShown;
  shown.tried.textContent = account.triedShown;
  shown.mask.textContent = account.maskShown;
  if (said !== null) shown.said.textContent = said;
}

// --- The challenges' form and their results -------------------------------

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

  shareButton.addEventListener('click', () => {
    const data = { title: document.title, text: 'Devinerez-vous mon mot ?', url: link.href };
    share(data, link.href, note, {
      shared: 'Lien partage.',
      copied: 'Lien copie : collez-le dans un message a votre ami.',
      failed: "Le lien n'a pas pu etre copie : copiez-le a la main.",
    });
  });

  resultButton.addEventListener('click', async () => {
    let module;
    try {
      module = await challenges();
    } catch (error) {
      resultNote.textContent = error.message;
      return;
    }
    const text = module.resultText(challengeResult, `${location.origin}${location.pathname}`);
    share({ text }, text, resultNote, {
      shared: 'Resultat envoye.',
      copied: 'Resultat copie : collez-le dans un message a celui qui vous a defie.',
      failed: "Le resultat n'a pas pu etre copie.",
    });
  });

  challengeBack.addEventListener('click', () => {
    details.open = true;
    wordField.focus();
  });
}

// The result of the challenge last played out ({ found, misses, chances },
// the account's), or null.
let challengeResult = null;

// Hands data to the phone's share sheet (the Web Share API), or copies
// `copy` where there is none; the note says which, or that neither could.
async function share(data, copy, note, said) {
  if (navigator.share) {
    try {
      await navigator.share(data);
      note.textContent = said.shared;
      return;
    } catch (error) {
      if (error.name === 'AbortError') return; // the player changed their mind
    }
  }
  try {
    await navigator.clipboard.writeText(copy);
    note.textContent = said.copied;
  } catch {
    note.textContent = said.failed;
  }
}

// --- Offline --------------------------------------------------------------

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

// --- When the game cannot load --------------------------------------------

// Says why the game cannot be played, in place of it: what is typed goes
// nowhere, and reloading the page is the way on.
function cannotPlay(error) {
  console.error(error);
  playing?.lines.close();
  playing = null;
  if (terminal) terminal.options.disableStdin = true;
  element.removeAttribute('aria-busy');
  newGameButton.disabled = true;
  aloneButton.disabled = true;
  const what = error instanceof CannotPlay ? error.message : "Le jeu s'est arrete sur une erreur.";
  const reload = document.createElement('a');
  reload.href = '';
  reload.textContent = 'recharger la page';
  problem.replaceChildren(`${what} Essayez de `, reload, '.');
  problem.hidden = false;
}
