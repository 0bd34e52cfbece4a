// The word of the day's decisions (web/days.mjs) without a browser, in a
// time zone with summer time and on a clock of the test's own: the day of
// a moment and its number, against the schedule's lines the game gives
// its pinned days; local midnight; the record on a storage of the test's
// (a day played once, a game begun taken up, the streaks, the misses of
// the wins, kept over a new page, a device without storage or whose
// storage fails, values no record wrote); the texts shown and shared,
// never the word.
//   node --test tests/web/days.test.mjs
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

// Paris: midnight there is 23:00 or 22:00 UTC, and its days of summer
// time's changes last 23 and 25 hours.
process.env.TZ = 'Europe/Paris';
const {
  DayRecord, MARKS, dateShown, dayOf, dayTitle, firstDayShown, hasWord, keptSaid, playedSaid, recordLines, shareText,
  untilNextDay,
} = await import('../../web/days.mjs');

const schedule = fs.readFileSync(path.join(path.dirname(fileURLToPath(import.meta.url)), '..', '..', 'data',
  'mots-du-jour.txt'), 'utf8').split('\n');
const HOUR = 3_600_000;

describe('the day of a moment', () => {
  // Moments in UTC, and the day they fall on in Paris.
  const moments = [
    { at: '2026-11-30T22:59:59.999Z', iso: '2026-11-30', number: 0 },
    { at: '2026-11-30T23:00:00Z', iso: '2026-12-01', number: 1 },
    { at: '2026-12-01T22:59:59.999Z', iso: '2026-12-01', number: 1 },
    { at: '2026-12-01T23:00:00Z', iso: '2026-12-02', number: 2 },
    { at: '2027-03-28T12:00:00Z', iso: '2027-03-28', number: 118 },
    { at: '2027-10-31T12:00:00Z', iso: '2027-10-31', number: 335 },
    { at: '2028-02-28T23:30:00Z', iso: '2028-02-29', number: 456 },
    { at: '2032-03-26T12:00:00Z', iso: '2032-03-26', number: 1943 },
  ];
  for (const { at, iso, number } of moments) {
    test(`${at} is ${iso} in Paris, day ${number}`, () => {
      const day = dayOf(new Date(at));
      assert.deepEqual([day.iso, day.number, hasWord(day)], [iso, number, number >= 1]);
    });
  }

  test('the days the game pins have the numbers of their lines in the schedule', () => {
    // The words the game's own test pins, on the lines the page's numbers
    // name: the page's day is the game's.
    const pinned = [['2026-12-01', 'banque'], ['2026-12-02', 'sentier'], ['2026-12-31', 'espadrille'],
      ['2027-01-01', 'auteur'], ['2028-02-29', 'course'], ['2029-07-14', 'clown'], ['2032-03-26', 'genou']];
    for (const [iso, word] of pinned) {
      const [year, month, day] = iso.split('-').map(Number);
      assert.equal(schedule[dayOf(new Date(year, month - 1, day, 12)).number - 1], word, iso);
    }
  });

  test('the next day comes at local midnight, after 23 or 25 hours where summer time changes', () => {
    const cases = [
      { from: '2026-12-01T22:59:59.500Z', wait: 500 },
      { from: '2026-12-01T10:00:00Z', wait: 13 * HOUR },
      // Midnight of the day summer time starts, then of the day it ends.
      { from: '2027-03-27T23:00:00Z', wait: 23 * HOUR },
      { from: '2027-10-30T22:00:00Z', wait: 25 * HOUR },
    ];
    for (const { from, wait } of cases) {
      const moment = new Date(from);
      assert.equal(untilNextDay(moment), wait, from);
      const next = new Date(moment.getTime() + wait);
      assert.equal(dayOf(next).number, dayOf(moment).number + 1, from);
      assert.equal(dayOf(new Date(next.getTime() - 1)).number, dayOf(moment).number, from);
    }
  });
});

// A storage as localStorage is, that can be told to fail.
class Storage {
  items = new Map();
  failing = false;
  getItem(key) { return this.items.get(key) ?? null; }
  setItem(key, value) {
    if (this.failing) throw new DOMException('full', 'QuotaExceededError');
    this.items.set(key, String(value));
  }
  removeItem(key) { this.items.delete(key); }
}

// A record on a storage, at a moment the test moves: noon of a day given
// by its number.
function recordOn(storage, { today = 10 } = {}) {
  const clock = { day: today };
  const noonOf = (number) => new Date(2026, 11, number, 12);
  const record = new DayRecord({ storage: () => storage, now: () => noonOf(clock.day) });
  return { record, clock };
}

const won = (misses, guesses = ['found', 'won']) => ({ found: true, misses, chances: 11, guesses });
const lost = { found: false, misses: 11, chances: 11, guesses: Array(11).fill('missed') };

describe('the record of the days', () => {
  test('a day is played once: its first result stays, and a new page reads it', () => {
    const storage = new Storage();
    const { record } = recordOn(storage);
    assert.equal(record.kept, true);
    assert.equal(record.today().number, 10);
    assert.equal(record.resultOf(10), null);
    record.finish(10, won(3));
    record.finish(10, lost);
    assert.deepEqual(record.resultOf(10), won(3));
    const { record: again } = recordOn(storage);
    assert.deepEqual(again.resultOf(10), won(3));
    assert.deepEqual(again.stats(), { played: 1, won: 1, streak: 1, bestStreak: 1, missesOfWins: [0, 0, 0, 1] });
  });

  test('a game begun is taken up on that day only, until it is over', () => {
    const storage = new Storage();
    const { record } = recordOn(storage);
    record.begin(10, ['a\n']);
    record.begin(10, ['a\n', 'b\n']);
    assert.deepEqual(recordOn(storage).record.begunLines(10), ['a\n', 'b\n'], 'over a reload');
    assert.deepEqual(record.begunLines(11), [], 'another day');
    record.finish(10, won(1));
    assert.deepEqual(record.begunLines(10), []);
    // A day played is begun no more.
    record.begin(10, ['c\n']);
    assert.deepEqual(record.begunLines(10), []);
    assert.equal(record.stats().played, 1, 'a game begun is no game played');
  });

  // Days won (W) and lost (L) from day 1, and today's number: the streak up
  // to today, or up to yesterday while today is not played, and the best.
  const streaks = [
    { days: '', today: 1, streak: 0, best: 0 },
    { days: 'WWW', today: 3, streak: 3, best: 3 },
    { days: 'WWW', today: 4, streak: 3, best: 3, why: 'today not played yet: up to yesterday' },
    { days: 'WWW', today: 5, streak: 0, best: 3, why: 'a day missed' },
    { days: 'WWWL', today: 4, streak: 0, best: 3, why: 'lost today' },
    { days: 'WWLWW', today: 5, streak: 2, best: 2 },
    { days: 'WLWWW.WW', today: 8, streak: 2, best: 3, why: 'a day not played between' },
  ];
  for (const { days, today, streak, best, why = '' } of streaks) {
    test(`streaks of ${days || 'no day'} on day ${today} ${why}`, () => {
      const { record } = recordOn(new Storage(), { today });
      [...days].forEach((day, i) => {
        if (day !== '.') record.finish(i + 1, day === 'W' ? won(i % 3) : lost);
      });
      const stats = record.stats();
      assert.deepEqual([stats.streak, stats.bestStreak], [streak, best]);
      assert.equal(stats.played, days.replaceAll('.', '').length);
      assert.equal(stats.won, days.split('W').length - 1);
    });
  }

  test('the streak follows the clock: a day passes, and a day unplayed ends it', () => {
    const { record, clock } = recordOn(new Storage(), { today: 1 });
    record.finish(1, won(0));
    clock.day = 2;
    assert.equal(record.stats().streak, 1);
    record.finish(2, won(5));
    clock.day = 4;
    assert.deepEqual(record.stats(), { played: 2, won: 2, streak: 0, bestStreak: 2, missesOfWins: [1, 0, 0, 0, 0, 1] });
  });

  const unkept = [
    { name: 'no storage at all', storage: () => { throw new DOMException('denied', 'SecurityError'); } },
    { name: 'a storage that refuses every write', storage: () => Object.assign(new Storage(), { failing: true }) },
    { name: 'no localStorage', storage: () => null },
  ];
  for (const { name, storage } of unkept) {
    test(`${name}: the record lives as long as the page, and says it is not kept`, () => {
      const record = new DayRecord({ storage, now: () => new Date(2026, 11, 10, 12) });
      assert.equal(record.kept, false);
      record.begin(10, ['a\n']);
      assert.deepEqual(record.begunLines(10), ['a\n']);
      record.finish(10, won(2));
      assert.deepEqual([record.resultOf(10), record.stats().won], [won(2), 1]);
    });
  }

  test('a storage that fails later: the record goes on in memory, no longer kept', () => {
    const storage = new Storage();
    const { record } = recordOn(storage);
    record.finish(9, won(1));
    storage.failing = true;
    record.finish(10, won(2));
    assert.equal(record.kept, false);
    assert.deepEqual([record.resultOf(9), record.resultOf(10)], [won(1), won(2)]);
  });

  test('what no record wrote is left out, and the rest read', () => {
    const storage = new Storage();
    const values = {
      days: {
        3: won(2), 4: { found: 'yes', misses: 1, chances: 11, guesses: [] }, 5: { ...won(1), guesses: ['b'] },
        6: { ...won(12) }, '-1': won(0), x: won(0), 7: null,
      },
      begun: { number: 8, lines: ['a\n', 5] },
    };
    for (const text of ['{', 'null', '[]', '"jour"', JSON.stringify(values)]) {
      storage.items.set('pendu-mots-du-jour', text);
      const { record } = recordOn(storage, { today: 8 });
      const days = text === JSON.stringify(values) ? 1 : 0;
      assert.equal(record.stats().played, days, text);
      assert.deepEqual(record.begunLines(8), [], text);
      if (days) assert.deepEqual(record.resultOf(3), won(2));
    }
  });
});

describe('what is said of the days', () => {
  test('dates as the page writes them', () => {
    const day = (year, month, date) => dayOf(new Date(year, month - 1, date, 12));
    assert.equal(dateShown(day(2026, 12, 1)), 'mardi 1er decembre 2026');
    assert.equal(dateShown(day(2027, 8, 15)), 'dimanche 15 aout 2027');
    assert.equal(dayTitle(day(2026, 12, 17)), 'Mot du jour n° 17 du 17/12/2026');
    assert.equal(dayTitle(day(2032, 3, 26)), 'Mot du jour n° 1943 du 26/03/2032');
    assert.equal(firstDayShown(), 'Le premier mot du jour est celui du mardi 1er decembre 2026.');
    assert.equal(playedSaid(day(2026, 12, 17)), 'Le mot du jour n° 17 est joue : le suivant vient a minuit.');
    assert.match(keptSaid(true), /reste sur cet appareil : rien n'est envoye/);
    assert.match(keptSaid(false), /ne garde rien .* sans record/);
  });

  test('the record in lines: the day, the games, the streaks, the misses of each win', () => {
    const day = dayOf(new Date(2026, 11, 17, 12));
    const stats = { played: 5, won: 3, streak: 2, bestStreak: 3, missesOfWins: [1, 0, 2] };
    assert.deepEqual(recordLines({ day, result: won(2), stats }), [
      'Mot du jour n° 17, jeudi 17 decembre 2026 : trouve avec 2 erreurs sur 11.',
      'Parties du jour jouees : 5, gagnees : 3.',
      'Serie en cours : 2 jours gagnes de suite ; la meilleure : 3 jours.',
      'Erreurs de chaque partie gagnee :',
      '0 erreur : 1 partie',
      '1 erreur : 0 partie',
      '2 erreurs : 2 parties',
    ]);
    assert.deepEqual(recordLines({ day, result: null, stats: { played: 1, won: 0, streak: 0, bestStreak: 0, missesOfWins: [] } }), [
      'Mot du jour n° 17, jeudi 17 decembre 2026 : pas encore joue.',
      'Parties du jour jouees : 1, gagnees : 0.',
      'Serie en cours : 0 jour gagne de suite ; la meilleure : 0 jour.',
      'Aucune partie du jour gagnee pour le moment.',
    ]);
    // A device that keeps no record: the day alone.
    assert.deepEqual(recordLines({ day, result: lost, stats: null }),
      ['Mot du jour n° 17, jeudi 17 decembre 2026 : pas trouve, 11 erreurs sur 11.']);
  });

  test('the shared text: the number, found or not, the misses, a mark a guess, the address', () => {
    const address = 'https://exemple.fr/pendu/?jour';
    const cases = [
      { result: won(1, ['found', 'missed', 'wrongWord', 'found', 'won']),
        text: `Le pendu, mot du jour n° 17 : trouve avec 1 erreur sur 11.\n🟩🟥⬜🟩✅\n${address}` },
      { result: { found: true, misses: 0, chances: 11, guesses: ['won'] },
        text: `Le pendu, mot du jour n° 17 : trouve avec 0 erreur sur 11.\n✅\n${address}` },
      { result: lost, text: `Le pendu, mot du jour n° 17 : pas trouve, 11 erreurs sur 11.\n${'🟥'.repeat(11)}\n${address}` },
      { result: { found: false, misses: 0, chances: 11, guesses: [] },
        text: `Le pendu, mot du jour n° 17 : pas trouve, 0 erreur sur 11.\n${address}` },
    ];
    for (const { result, text } of cases) assert.equal(shareText({ number: 17, result, address }), text);
    // Marks, and no letter: nothing in them tells which letters were tried.
    for (const mark of Object.values(MARKS)) assert.doesNotMatch(mark, /\p{L}/u);
  });
});
