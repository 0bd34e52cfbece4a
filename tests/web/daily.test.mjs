// The word of a day in the page's own build of the game (WebAssembly,
// libc++): the same words for the same dates as the terminal's and the
// Windows console's, and today taken from the browser's clock and time
// zone. The game is run in headless Chromium as the page runs it, through
// the page's own session (session.mjs) and reader of turns (turns.mjs), on
// a page of the site's origin that starts no game of its own; the
// browser's clock is fixed, so that "today" is known.
//   PENDU_SITE=build-web/site node --test tests/web/daily.test.mjs
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { chromiumPath, launchBrowser, serveSite } from './browser.mjs';

if (!fs.existsSync(chromiumPath)) {
  console.log(`skipped: the web tests need Chromium (${chromiumPath}; apt-get install chromium)`);
  process.exit(77); // CTest's skip code, as set in tests/web/web.cmake
}

// Eleven misses, none of them a letter, then Enter: the game shows its word.
const ELEVEN_MISSES = '0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n-\n\n';

let server;
let browser;
before(async () => {
  server = await serveSite();
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

// Plays the game once for each list of arguments, in a page whose browser
// is in the time zone given and, if given, at that fixed instant, through
// the page's own session and reader of turns: each game's status, whether
// it ended of itself, how many bytes it wrote, how many games and pauses
// it told, and the word its lost game shows.
async function played(runs, { timezoneId = 'UTC', instant } = {}) {
  const context = await browser.newContext({ timezoneId });
  try {
    const page = await context.newPage();
    if (instant !== undefined) await page.clock.setFixedTime(instant);
    const blank = `${server.url}/jour-vide.html`;
    await page.route(blank, (route) =>
      route.fulfill({ contentType: 'text/html', body: '<!doctype html><title>vide</title>' }));
    await page.goto(blank);
    return await page.evaluate(async ({ runs, input }) => {
      const [{ Session }, { TurnReader }, { default: createGame }] =
        await Promise.all(['/session.mjs', '/turns.mjs', '/pendu.js'].map((module) => import(module)));
      const compiled = WebAssembly.compileStreaming(fetch('/pendu.wasm'));
      const results = [];
      for (const args of runs) {
        const told = [];
        const turns = new TurnReader({ turn: (turn) => told.push(turn) });
        let written = 0;
        const session = new Session({
          createGame,
          compiled,
          args,
          output: (bytes) => {
            written += bytes.length;
            turns.read(bytes);
          },
          // Past what it was given, the game's input ends.
          waits: () => session.end(),
          works: () => {},
        });
        session.send(input);
        const { status, byItself } = await session.ended;
        turns.end();
        const count = (kind) => told.filter((turn) => turn.kind === kind).length;
        results.push({
          status, byItself, written, games: count('newGame'), pauses: count('pause'),
          word: told.find((turn) => turn.kind === 'lost')?.word,
        });
      }
      return results;
    }, { runs, input: ELEVEN_MISSES });
  } finally {
    await context.close();
  }
}

test('the pinned days have the words the terminal and the Windows console give them', async () => {
  const pinned = [['2026-12-01', 'banque'], ['2028-02-29', 'course'], ['2032-03-26', 'genou'],
    ['2032-03-27', 'banque']];
  const games = await played([...pinned.map(([date]) => ['--jour', date]), ['--jour', '2027-02-30']]);
  pinned.forEach(([date, word], i) => {
    assert.equal(games[i].word, word, date);
    // One game, then its pause, and the game ends of itself.
    assert.deepEqual([games[i].status, games[i].byItself, games[i].games, games[i].pauses], [0, true, 1, 1], date);
  });
  // A date that is not one plays nothing.
  assert.deepEqual([games.at(-1).status, games.at(-1).written], [2, 0]);
});

test("without a date, today is the browser's local date", async () => {
  // 06:00 UTC on 2027-03-01: still 2027-02-28 twelve hours west, already
  // the evening of 2027-03-01 fourteen hours east.
  const instant = new Date('2027-03-01T06:00:00Z');
  const [west, westDated] = await played([['--jour'], ['--jour', '2027-02-28']],
    { timezoneId: 'Etc/GMT+12', instant });
  const [east, eastDated] = await played([['--jour'], ['--jour', '2027-03-01']],
    { timezoneId: 'Etc/GMT-14', instant });
  assert.equal(west.status, 0);
  assert.equal(east.status, 0);
  assert.equal(west.word, westDated.word);
  assert.equal(east.word, eastDated.word);
  assert.notEqual(west.word, east.word);
});
