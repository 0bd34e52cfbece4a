// The word of the day in the page: which day it is where the player is
// (its number, "n° N", and its date as the page writes it), the record
// the device keeps of the days played (games played and won, the current
// and the best streak of days won, the misses each win took, and the
// guesses of a day's game begun and not finished, for a reload to take it
// up again), and the text a player shares of a day's game, which never
// holds the word nor any of its letters. It decides and draws nothing:
// the page asks it with the browser's clock and storage, node's test
// runner with a clock and storages of its own.
//   Sections: the days; the record; what is said of them.

// --- The days -------------------------------------------------------------

// The day of number 1, the first that has a word (the game's firstDay).
export const FIRST_DAY = Object.freeze({ year: 2026, month: 12, day: 1 });

const DAY_MS = 86_400_000;
const pad = (number, digits) => String(number).padStart(digits, '0');

// The day a moment falls on in the browser's time zone: its date, as the
// game takes it (`--jour AAAA-MM-JJ`), and its number, 1 on the first day
// (0 or less before it, which has no word). Date.UTC counts days of
// exactly DAY_MS, so the count of days between two dates is exact,
// whatever summer time did between them.
export function dayOf(moment) {
  const [year, month, day] = [moment.getFullYear(), moment.getMonth() + 1, moment.getDate()];
  const number = (Date.UTC(year, month - 1, day) - Date.UTC(FIRST_DAY.year, FIRST_DAY.month - 1, FIRST_DAY.day)) / DAY_MS + 1;
  return Object.freeze({ year, month, day, number, iso: `${pad(year, 4)}-${pad(month, 2)}-${pad(day, 2)}` });
}

// Whether a day has a word.
export const hasWord = (day) => day.number >= 1;

// How long from a moment to the next local midnight, in milliseconds: the
// day after's first moment as the browser's time zone has it (a day of 23
// or 25 hours where summer time starts or ends).
export function untilNextDay(moment) {
  const next = new Date(moment.getFullYear(), moment.getMonth(), moment.getDate() + 1);
  return next.getTime() - moment.getTime();
}

// --- The record -----------------------------------------------------------

// What a game of the day came to: found or not, its misses out of its
// chances, and each guess in order ('found', 'missed', 'wrongWord', 'won',
// as the account of the turns names them).
const OUTCOMES = new Set(['found', 'missed', 'wrongWord', 'won']);

const KEY = 'pendu-mots-du-jour';

const isDayNumber = (text) => /^[1-9]\d{0,6}$/.test(text);
const isResult = (result) => typeof result === 'object' && result !== null && typeof result.found === 'boolean'
  && Number.isInteger(result.chances) && Number.isInteger(result.misses) && result.misses >= 0
  && result.misses <= result.chances
  && Array.isArray(result.guesses) && result.guesses.every((guess) => OUTCOMES.has(guess));

// The record as kept, what of it reads as a record: a value written by
// another version, or edited by hand, loses what is not.
function readRecord(text) {
  const record = { days: {}, begun: null };
  let kept;
  try {
    kept = JSON.parse(text ?? 'null');
  } catch {
    return record;
  }
  for (const [number, result] of Object.entries(kept?.days ?? {})) {
    if (isDayNumber(number) && isResult(result)) {
      const { found, misses, chances, guesses } = result;
      record.days[number] = { found, misses, chances, guesses: [...guesses] };
    }
  }
  const begun = kept?.begun;
  if (Number.isInteger(begun?.number) && Array.isArray(begun.lines) && begun.lines.every((line) => typeof line === 'string')) {
    record.begun = { number: begun.number, lines: [...begun.lines] };
  }
  return record;
}

// The record of the days played, in the device's storage (localStorage:
// nothing is sent anywhere), read again at each question so that a game
// played in another tab counts. Where the browser keeps nothing (no
// storage, storage refused, or full), the record lives as long as the
// page, and `kept` says so.
//   storage(): the browser's storage (it may throw, as localStorage does
//   where the player has blocked it); now(): the moment it is.
export class DayRecord {
  #storage;
  #now;
  #inMemory = null; // the record, where the device keeps none

  constructor({ storage, now }) {
    this.#now = now;
    try {
      const store = storage();
      // Some browsers give a storage that refuses every write.
      store.setItem(`${KEY}-essai`, '1');
      store.removeItem(`${KEY}-essai`);
      this.#storage = store;
    } catch {
      this.#storage = null;
      this.#inMemory = readRecord(null);
    }
  }

  // Whether the record is kept on the device, past this page.
  get kept() { return this.#storage !== null; }

  // The day it is now.
  today() { return dayOf(this.#now()); }

  // What the game of that day came to, or null if it has not been played.
  resultOf(number) {
    return this.#read().days[number] ?? null;
  }

  // The lines sent in the game of that day begun and not finished, to be
  // sent again to a new game of it; none for a day played or not begun.
  begunLines(number) {
    const record = this.#read();
    return record.begun?.number === number && !(number in record.days) ? record.begun.lines : [];
  }

  // The lines sent so far in the game of that day.
  begin(number, lines) {
    const record = this.#read();
    if (number in record.days) return;
    record.begun = { number, lines: [...lines] };
    this.#write(record);
  }

  // The game of that day is over: its result is the day's, once and for
  // all (a second game of a day never counts).
  finish(number, { found, misses, chances, guesses }) {
    const record = this.#read();
    if (!(number in record.days)) record.days[number] = { found, misses, chances, guesses: [...guesses] };
    if (record.begun?.number === number) record.begun = null;
    this.#write(record);
  }

  // The record as the page shows it, on the day it is now: the games of the
  // day played and won; the streak of days won up to today (or up to
  // yesterday, today's not played yet); the longest such streak; and how
  // many wins took each number of misses (missesOfWins[m]: wins with m
  // misses).
  stats() {
    const { days } = this.#read();
    const today = this.today().number;
    const numbers = Object.keys(days).map(Number).sort((a, b) => a - b);
    const won = (number) => days[number]?.found === true;
    let streak = 0;
    // Up to today once it is played, else up to yesterday.
    const last = Object.hasOwn(days, today) ? today : today - 1;
    for (let number = last; won(number); --number) ++streak;
    let bestStreak = 0;
    let run = 0;
    for (const number of numbers) {
      // The day before, if won, was the number before in the list.
      run = won(number) ? (won(number - 1) ? run + 1 : 1) : 0;
      bestStreak = Math.max(bestStreak, run);
    }
    const missesOfWins = [];
    for (const number of numbers.filter(won)) {
      const { misses } = days[number];
      while (missesOfWins.length <= misses) missesOfWins.push(0);
      missesOfWins[misses] += 1;
    }
    return { played: numbers.length, won: numbers.filter(won).length, streak, bestStreak, missesOfWins };
  }

  #read() {
    if (this.#storage === null) return this.#inMemory;
    try {
      return readRecord(this.#storage.getItem(KEY));
    } catch {
      return this.#lost(readRecord(null));
    }
  }

  #write(record) {
    if (this.#storage === null) {
      this.#inMemory = record;
      return;
    }
    try {
      this.#storage.setItem(KEY, JSON.stringify(record));
    } catch {
      this.#lost(record);
    }
  }

  // The storage failed (full, or taken away): the page goes on with the
  // record in memory, no longer kept.
  #lost(record) {
    this.#storage = null;
    this.#inMemory = record;
    return record;
  }
}

// --- What is said of them -------------------------------------------------

const MONTHS = ['janvier', 'fevrier', 'mars', 'avril', 'mai', 'juin', 'juillet', 'aout', 'septembre', 'octobre',
  'novembre', 'decembre'];
const WEEKDAYS = ['dimanche', 'lundi', 'mardi', 'mercredi', 'jeudi', 'vendredi', 'samedi'];

const plural = (count, one, many = `${one}s`) => `${count} ${count > 1 ? many : one}`;

// A day's date as the page writes it: "jeudi 17 decembre 2026", the first
// of a month "1er".
export function dateShown({ year, month, day }) {
  const weekday = WEEKDAYS[new Date(Date.UTC(year, month - 1, day)).getUTCDay()];
  return `${weekday} ${day === 1 ? '1er' : day} ${MONTHS[month - 1]} ${year}`;
}

// What the page shows beside the terminal while the day's game is played,
// short enough for a line of a phone: "Mot du jour n° 17 du 17/12/2026".
export const dayTitle = ({ number, year, month, day }) =>
  `Mot du jour n° ${number} du ${pad(day, 2)}/${pad(month, 2)}/${pad(year, 4)}`;

// The day the first word comes, for a page whose date is before it.
export const firstDayShown = () => `Le premier mot du jour est celui du ${dateShown(FIRST_DAY)}.`;

// What "Mot du jour" says once the day's game has been played.
export const playedSaid = (day) => `Le mot du jour n° ${day.number} est joue : le suivant vient a minuit.`;

// A day's result in words, for the record and the shared text.
function outcomeSaid({ found, misses, chances }) {
  const count = `${plural(misses, 'erreur')} sur ${chances}`;
  return found ? `trouve avec ${count}` : `pas trouve, ${count}`;
}

// The record in lines, for the page to show: the day's result, or that it
// waits; the games and the streaks; the misses of the wins. Without stats
// (a device that keeps no record), the day's result alone.
export function recordLines({ day, result, stats }) {
  const named = `Mot du jour n° ${day.number}, ${dateShown(day)}`;
  const today = `${named} : ${result === null ? 'pas encore joue' : outcomeSaid(result)}.`;
  if (stats === null) return [today];
  const { played, won, streak, bestStreak, missesOfWins } = stats;
  const lines = [
    today,
    `Parties du jour jouees : ${played}, gagnees : ${won}.`,
    `Serie en cours : ${plural(streak, 'jour')} gagne${streak > 1 ? 's' : ''} de suite ; la meilleure : ${plural(bestStreak, 'jour')}.`,
  ];
  if (won === 0) return [...lines, 'Aucune partie du jour gagnee pour le moment.'];
  return [...lines, 'Erreurs de chaque partie gagnee :',
    ...missesOfWins.map((count, misses) => `${plural(misses, 'erreur')} : ${plural(count, 'partie')}`)];
}

// Where the record is, said under it.
export const keptSaid = (kept) => (kept ? "Ce record reste sur cet appareil : rien n'est envoye."
  : 'Ce navigateur ne garde rien sur cet appareil : le mot du jour se joue sans record.');

// A mark for each guess, in order, which shows how the game went and
// nothing of the word: a letter found, a letter missed, a wrong word, the
// word found.
export const MARKS = Object.freeze({ found: '🟩', missed: '🟥', wrongWord: '⬜', won: '✅' });

// The text a player shares of a day's game: the day's number, found or
// not, the misses out of the chances and the marks of the guesses, and the
// page's address. It is made of these alone: it cannot hold the word.
export function shareText({ number, result, address }) {
  const marks = result.guesses.map((guess) => MARKS[guess]).join('');
  return [`Le pendu, mot du jour n° ${number} : ${outcomeSaid(result)}.`, ...(marks ? [marks] : []), address].join('\n');
}
