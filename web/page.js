// pendu in the page, wired: xterm.js draws the terminal, which
// terminal-view.mjs fits to the screen it is on; line-discipline.mjs gives
// it the manners of a terminal in cooked mode; session.mjs runs the game,
// compiled to WebAssembly, which reads and writes through them as it would
// a real terminal; turns.mjs tells each of its turns, which account.mjs
// keeps the account of, and letter-keys.mjs draws as keys that play a
// letter at a tap. This file holds the controls, the address and what the
// page says when the game cannot load. The page plays for two, alone
// (?seul), the word of the day (?jour: days.mjs keeps the record of the
// days, day-panel.mjs shows it), or on a friend's word sent in a link
// (challenge.mjs), each the game started with the arguments a command line
// would give it, and has a service worker keep the site for offline play.
//   Sections: the games and their addresses; loading; the page's start;
//   a game played; the keys and the account; the word of the day; the
//   challenges' form and their results; offline; when the game cannot
//   load.

const element = document.getElementById('terminal');
const problem = document.getElementById('probleme');
const newGameButton = document.getElementById('nouvelle-partie');
const aloneButton = document.getElementById('jouer-seul');
const dayButton = document.getElementById('mot-du-jour');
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
// a link that cannot be played, a game for two, saying why (the game's own
// reader of lists says why it would refuse the word); null for an address
// that is no challenge's.
async function challengeIn(fragment) {
  if (fragment === '') return null;
  const { wordIn, refusal } = await challenges();
  const found = wordIn(fragment);
  if (found === null) return null;
  const fault = found.fault ?? refusal(found.word, await wordReader());
  return fault === null ? challengeOf(found.word, fragment) : cannotChallenge(fault);
}

// The word of a day: one game alone on it, the page's own date handed to
// the game, which then ends; its title beside the terminal. `lines`, those
// sent in a game of that day begun before (a reload, another game
// started), are sent again first: the game takes up where it was.
const DAY_ADDRESS = '?jour';
function dayGameOf(day, lines) {
  return { name: 'jour', args: ['--jour', day.iso], address: DAY_ADDRESS, day, lines };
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

// The game's parts, once loaded: its module, compiled, and the modules
// that run it (main).
let partsLoaded;
const gameParts = new Promise((resolve, reject) => { partsLoaded = { resolve, reject }; });
gameParts.catch(() => {}); // said where they are needed

// The game's own reader of word lists, on an instance of the game of its
// own that is never started: why the game would refuse a list of a word.
let reader = null;
function wordReader() {
  if (reader === null) {
    reader = gameParts.then((parts) => parts.wordListReader(parts));
    reader.catch(() => { reader = null; });
  }
  return reader;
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
  let parts;
  try {
    const [{ LineDiscipline }, { Session, wordListReader }, { TurnReader }, { default: createGame }] =
      await Promise.all(['line-discipline.mjs', 'session.mjs', 'turns.mjs', 'pendu.js'].map(load));
    parts = { LineDiscipline, Session, wordListReader, TurnReader, createGame, compiled };
    partsLoaded.resolve(parts);
  } catch (error) {
    partsLoaded.reject(error);
    throw error;
  }
  const start = (kind) => () => {
    if (mayDropGame()) play(parts, kind);
  };
  newGameButton.addEventListener('click', start(TWO_PLAYERS));
  againTwo.addEventListener('click', start(TWO_PLAYERS));
  aloneButton.addEventListener('click', start(ALONE));
  againAlone.addEventListener('click', start(ALONE));
  dayButton.addEventListener('click', () => playToday(parts));
  // A challenge's link followed from the page itself.
  addEventListener('hashchange', async () => {
    const kind = await challengeIn(location.hash);
    if (!kind) return;
    if (mayDropGame()) play(parts, kind); else showAddress(shownAddress, { again: true });
  });
  const kind = await challengeIn(location.hash);
  const asked = new URLSearchParams(location.search);
  if (kind === null && asked.has('jour')) {
    // Its modules before the first prompt: the day decides the game.
    await playToday(parts, { atStart: true });
  } else {
    play(parts, kind ?? (asked.has('seul') ? ALONE : TWO_PLAYERS));
  }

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
  dayShown?.panel.showTitle(kind.day ? dayShown.dayTitle(kind.day) : null);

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
      if (current.kind.day && current.prompt === 'guessPrompt' && line.endsWith('\n')) dayLineSent(current, line);
      session.send(line);
    },
    end: () => session.end(),
    schedule: (callback) => requestAnimationFrame(callback),
  });
  // The game's turns wait for its account while the keys' modules load;
  // `prompt` is the last one told, which a line sent answers; `sent`, the
  // guesses of a day's game.
  const current = { kind, session, lines, account: null, turns: [], prompt: null, sent: [...(kind.lines ?? [])] };
  playing = current;
  accountFor(current);
  if (current.sent.length > 0) session.send(current.sent.join(''));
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
  if (['wordPrompt', 'guessPrompt', 'pause'].includes(turn.kind)) current.prompt = turn.kind;
  if (current.account === null) {
    current.turns.push(turn);
  } else {
    showAccount(current.account, accountRead(current, turn));
  }
}

// The account takes in a turn, and says it; a day's game over has its
// result in the record.
function accountRead(current, turn) {
  const said = current.account.read(turn);
  if (turn.kind === 'pause' && current.kind.day) dayPlayed(current);
  return said;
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
      days().catch(() => {}); // said when the day is asked for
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
    for (const turn of current.turns.splice(0)) said = accountRead(current, turn) ?? said;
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

// --- The word of the day --------------------------------------------------

const dayElements = {
  title: document.getElementById('jour-titre'),
  record: document.getElementById('jour'),
  lines: document.getElementById('jour-record'),
  kept: document.getElementById('jour-garde'),
  share: document.getElementById('jour-partager'),
  note: document.getElementById('jour-note'),
};
const dayNotice = document.getElementById('jour-etat');

// The day's modules, loaded once the game first waits, or when the day is
// asked for, and asked for again if they could not be; `dayShown`, once
// they are there: days.mjs, the record on this device and its panel.
let dayModules = null;
let dayShown = null;
function days() {
  if (dayModules === null) {
    dayModules = Promise.all([load('days.mjs'), load('day-panel.mjs')]).then(([module, { DayPanel }]) => {
      if (dayShown !== null) return dayShown;
      const record = new module.DayRecord({ storage: () => localStorage, now: () => new Date() });
      const panel = new DayPanel(dayElements, { share: () => shareDay(), opened: () => showRecord() });
      panel.activate();
      dayShown = { ...module, record, panel };
      if (playing?.kind.day) panel.showTitle(module.dayTitle(playing.kind.day));
      showRecord();
      atNextDay(module.untilNextDay);
      return dayShown;
    });
    dayModules.catch(() => { dayModules = null; });
  }
  return dayModules;
}

// The game of the day it is now, asked for at this moment (a page left
// open since yesterday plays today's), or, once that day has been played,
// its result and the record in its place, the game being played going
// on. At the page's start the page plays for two beside them.
async function playToday(parts, { atStart = false } = {}) {
  let day;
  try {
    day = await days();
  } catch (error) {
    dayNotice.textContent = error.message;
    if (atStart) play(parts, TWO_PLAYERS);
    return;
  }
  const today = day.record.today();
  const played = day.hasWord(today) && day.record.resultOf(today.number) !== null;
  noticeDay = today.number;
  dayNotice.textContent = !day.hasWord(today) ? day.firstDayShown() : played ? day.playedSaid(today) : '';
  recordDay = null;
  if (!day.hasWord(today) || played) {
    showRecord();
    day.panel.open();
    if (atStart) play(parts, { ...TWO_PLAYERS, address: DAY_ADDRESS });
    return;
  }
  if (!atStart && playing?.kind.day?.number === today.number) {
    terminal?.focus(); // that game is the one being played
    return;
  }
  if (atStart || mayDropGame()) play(parts, dayGameOf(today, day.record.begunLines(today.number)));
}

// A guess sent in the game of a day: kept, for a reload to take the game
// up where it was.
function dayLineSent(current, line) {
  current.sent.push(line);
  dayShown?.record.begin(current.kind.day.number, current.sent);
}

// The game of a day is over: its result is that day's, and the record,
// shown, is that day's, even where it ended after midnight.
function dayPlayed(current) {
  const { found, misses, chances } = current.account.result;
  recordDay = current.kind.day;
  dayShown?.record.finish(recordDay.number, { found, misses, chances, guesses: current.account.guesses });
  showRecord();
  dayShown?.panel.open();
}

// The day the record speaks of: the one whose game was just played, or,
// when null, the day it is now; and the day that "Mot du jour" last spoke
// of.
let recordDay = null;
let noticeDay = null;
const dayOfRecord = () => recordDay ?? dayShown.record.today();

// The record as it is now on this device (another tab may have played).
function showRecord() {
  if (dayShown === null) return;
  const { record, panel } = dayShown;
  const day = dayOfRecord();
  const result = dayShown.hasWord(day) ? record.resultOf(day.number) : null;
  const lines = dayShown.hasWord(day)
    ? dayShown.recordLines({ day, result, stats: record.kept ? record.stats() : null })
    : [dayShown.firstDayShown()];
  panel.showRecord({ lines, kept: dayShown.keptSaid(record.kept), canShare: result !== null });
}

// From local midnight the record speaks of the next day, and "Mot du
// jour" plays its word: what was said of the day before goes. The timer
// is set again each time, from the clock as it is then.
function atNextDay(untilNextDay) {
  setTimeout(() => {
    const today = dayShown.record.today();
    if (noticeDay !== today.number) dayNotice.textContent = '';
    if (recordDay?.number !== today.number) recordDay = null;
    showRecord();
    atNextDay(untilNextDay);
  }, untilNextDay(new Date()));
}

// "Partager": the result of the day the record speaks of, without its
// word, to the share sheet or the clipboard.
function shareDay() {
  const day = dayOfRecord();
  const result = dayShown.record.resultOf(day.number);
  if (result === null) return;
  const text = dayShown.shareText({
    number: day.number, result, address: `${location.origin}${location.pathname}${DAY_ADDRESS}`,
  });
  share({ text }, text, dayElements.note, {
    shared: 'Resultat partage.',
    copied: 'Resultat copie : collez-le dans un message.',
    failed: "Le resultat n'a pas pu etre copie.",
  });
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
    let listRefusal;
    try {
      [module, listRefusal] = await Promise.all([challenges(), wordReader()]);
    } catch (error) {
      note.textContent = error instanceof CannotPlay ? error.message : "Le jeu n'a pas pu lire le mot.";
      return;
    }
    const word = module.trimmed(wordField.value);
    const fault = module.refusal(word, listRefusal);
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
  dayButton.disabled = true;
  const what = error instanceof CannotPlay ? error.message : "Le jeu s'est arrete sur une erreur.";
  const reload = document.createElement('a');
  reload.href = '';
  reload.textContent = 'recharger la page';
  problem.replaceChildren(`${what} Essayez de `, reload, '.');
  problem.hidden = false;
}
