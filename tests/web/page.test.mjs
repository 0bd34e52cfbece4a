// pendu in a web page, played in headless Chromium as players meet it:
// every golden session typed key by key, a whole game on a phone, a zoomed
// screen and a desktop, the keyboard, the colours, the secret word kept out
// of the widget's buffer and of the accessibility tree, the controls, a
// page whose game cannot load, the end of a game and a new one, and
// challenges, their last screen kept and their address until played. A
// phone player's game: whole games and a whole challenge by the letter
// keys alone, on phones upright and sideways (the keyboard up too), a
// desktop, a large text size, forced colours and screen-reader mode, each
// turn's account in sight and said in words, the question before a game
// is dropped, a challenge's result sent back.
// Screenshots of a few screens are left as artefacts to look at. The
// page's modules have cases of their own without a browser (the other
// *.test.mjs here).
//   PENDU_SITE=build-web/site node tests/web/page.test.mjs
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { fragmentFor, wordIn } from '../../web/challenge.mjs';
import { ROWS } from '../../web/letter-keys.mjs';
import { texts } from '../../web/turns.mjs';
import {
  chromiumPath, everyLine, launchBrowser, openGame, paste, reads, rowColours, screenRows, serveSite,
  typeCharacter, typeLine, waitForNewGame, waitForRead, waitForScreen,
} from './browser.mjs';

if (!fs.existsSync(chromiumPath)) {
  console.log(`skipped: the web tests need Chromium (${chromiumPath}; apt-get install chromium)`);
  process.exit(77); // CTest's skip code, as set in tests/web/web.cmake
}

const golden = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', 'golden');
const artefacts = process.env.PENDU_ARTEFACTS ?? 'build-web/web-artefacts';
const axeScript = createRequire(path.resolve(process.env.PENDU_NODE_MODULES ?? 'build-web/web/node_modules', 'x.js'))
  .resolve('axe-core/axe.min.js');
// The game's texts, from the one file of the page that holds them.
const { title: TITLE, wordPrompt: WORD_PROMPT, guessPrompt: GUESS_PROMPT } = texts;
// Palette numbers of the game's colours: bright green, cyan, red,
// magenta and yellow, on black.
const colour = {
  LightGreen: '10/0', LightCyan: '14/0', LightRed: '9/0', LightMagenta: '13/0', Yellow: '11/0',
};

let server;
let browser;
before(async () => {
  server = await serveSite();
  browser = await launchBrowser();
  fs.mkdirSync(artefacts, { recursive: true });
});
after(async () => {
  await browser?.close();
  await server?.close();
});

// A session's transcript as a terminal shows it: the control bytes a
// player typed in caret notation (^@ for NUL), as the game writes them to
// any terminal; a pipe gets them raw.
function shownOnTerminal(transcript) {
  return transcript.replace(/[\x00-\x09\x0b-\x1f\x7f]/g,
    (control) => `^${String.fromCharCode(control.charCodeAt(0) ^ 0x40)}`);
}

// The text of each screen the game shows when it waits, from a transcript
// as a terminal shows it: it waits at the end of each prompt, and clears
// the screen once the prompt is answered (after the pause, the next game's
// title comes on a clear screen).
function screensOf(text) {
  const waits = [];
  for (const mark of [GUESS_PROMPT, WORD_PROMPT, `${texts.pausePrompt}\n`]) {
    for (let at = text.indexOf(mark); at !== -1; at = text.indexOf(mark, at + 1)) {
      if (at + mark.length < text.length) waits.push(at + mark.length);
    }
  }
  waits.sort((a, b) => a - b);
  return [0, ...waits].map((from, i) => text.slice(from, waits[i] ?? text.length));
}

function rowsOf(screen) {
  const rows = screen.split('\n').map((row) => row.trimEnd());
  while (rows.length > 0 && rows.at(-1) === '') rows.pop();
  return rows;
}

// The screens of a session played a line at a time.
function screens(transcript) {
  let text = shownOnTerminal(transcript);
  if (text.endsWith(': \n')) text = text.slice(0, -1); // the line end that closes the open prompt at the end
  return screensOf(text).map(rowsOf);
}

// The screen the game shows when it waits for its last read. Input that
// ends without a line end is being read at the last prompt, its characters
// echoed.
function lastScreen(transcript, input) {
  if (input.length === 0 || input.endsWith('\n')) return screens(transcript).at(-1);
  const echo = shownOnTerminal(input.slice(input.lastIndexOf('\n') + 1).replaceAll('\r', ''))
    .replaceAll('^I', ' ');
  const text = shownOnTerminal(transcript);
  const prompt = Math.max(text.lastIndexOf(GUESS_PROMPT), text.lastIndexOf(WORD_PROMPT));
  return rowsOf(screensOf(text.slice(0, text.indexOf(': ', prompt) + 2)).at(-1) + echo);
}

function goldenSession(name) {
  const input = fs.readFileSync(path.join(golden, `${name}.in`)).toString('utf8');
  const base = path.join(golden, name);
  const transcriptFile = fs.existsSync(`${base}.windows.out`) ? `${base}.windows.out` : `${base}.out`;
  return { input: keys(input), transcript: fs.readFileSync(transcriptFile).toString('utf8') };
}

// A line end typed at a keyboard is one Enter: CR LF comes to the game as
// one line feed, as a Windows console takes it.
function keys(input) {
  return input.replaceAll('\r\n', '\n');
}

const screen = (page) => screenRows(page, { joined: true });
const bound = { timeout: 10_000 };
// Waits for the first line of the word of the day's record to be as given.
const waitForRecord = (page, first) => page.waitForFunction((wanted) =>
  document.querySelector('#jour-record li')?.textContent === wanted, first, bound);

async function endOfInput(page, key = 'Control+d') {
  await page.keyboard.press(key);
  await page.locator('#fin').waitFor({ state: 'visible', timeout: 10_000 });
}

// Starts a new game with a click on a button, or as `how` does, and waits
// for its first prompt.
async function startNewGame(page, how) {
  const since = await page.evaluate(() => performance.now());
  await (typeof how === 'function' ? how() : page.locator(how).click());
  await waitForNewGame(page, since);
}

// What axe-core reports on the page, and what it could not decide (an
// ARIA attribute on an element whose role may not allow it, for one). The
// terminal's colours are the game's own, bright on black, 5.3:1 (red) and
// more; under the screen reader's copy of the screen axe cannot see them,
// so its contrast is checked on the rest of the page.
async function axeFindings(page) {
  // Evaluated, not added as a script, which the page's policy forbids.
  if (!(await page.evaluate(() => 'axe' in window))) await page.evaluate(fs.readFileSync(axeScript, 'utf8'));
  return page.evaluate(async () => {
    const all = await window.axe.run(document, { rules: { 'color-contrast': { enabled: false } } });
    const contrast = await window.axe.run({ exclude: [['#terminal']] }, { runOnly: ['color-contrast'] });
    return [all, contrast].flatMap(({ violations, incomplete }) => [...violations, ...incomplete])
      .map(({ id, nodes }) => `${id}: ${nodes.map((node) => node.target).join(', ')}`);
  });
}

// The page's account of the game once it shows the letters tried as
// given: its module, loaded after the first prompt, is there.
function waitForAccount(page, tried) {
  return page.waitForFunction((wanted) => document.getElementById('essayees').textContent === wanted, tried, bound);
}

// Does what brings up a dialog, answers it yes or no, and says what it
// asked; fails if no dialog comes within the bound.
async function answerDialog(page, yes, action) {
  const asked = page.waitForEvent('dialog', bound).then(async (dialog) => {
    await (yes ? dialog.accept() : dialog.dismiss());
    return dialog.message();
  });
  await action();
  return asked;
}

// Types a session into the page a line at a time. Where the game answers
// every line with a screen of its own, each screen is checked as it comes;
// in any case, the last one. beforeLastLine(), if given, is called before
// the last line is typed.
async function playSession(page, { input, transcript }, beforeLastLine = async () => {}) {
  const lines = input.split('\n');
  const tail = lines.pop(); // after the last line end
  const expected = screens(transcript);
  // A line of two words or more answers two prompts, or one and the
  // pause, with one screen: the screens no longer go a line each.
  const oneWordALine = lines.every((line) => line.trim().split(/\s+/).length <= 1);
  const screenByScreen = tail.length === 0 && oneWordALine && expected.length === lines.length + 1;
  if (screenByScreen) assert.deepEqual(await screen(page), expected[0], 'the first screen');
  for (const [i, line] of lines.entries()) {
    if (i === lines.length - 1) await beforeLastLine();
    await typeLine(page, line);
    if (screenByScreen) assert.deepEqual(await screen(page), expected[i + 1], `after ${JSON.stringify(line)}`);
  }
  if (tail.length > 0) {
    // Sent as it is, as Ctrl-D sends a line at a terminal.
    const before = await reads(page);
    for (const character of tail) await typeCharacter(page, character);
    await page.keyboard.press('Control+d');
    await waitForRead(page, before);
  }
  assert.deepEqual(await screen(page), lastScreen(transcript, input), 'the last screen');
  return screenByScreen;
}

describe('golden sessions typed into the page', () => {
  const sessions = fs.readdirSync(golden).filter((name) => name.endsWith('.in')).sort();
  for (const name of sessions) {
    test(name, async () => {
      const { page } = await openGame(browser.context, server.url);
      await playSession(page, goldenSession(name.replace(/\.in$/, '')));
      await endOfInput(page);
      await page.close();
    });
  }
});

describe('the page on every screen', () => {
  const sizes = [
    { name: 'a 360 by 640 phone', viewport: { width: 360, height: 640 }, isMobile: true, hasTouch: true },
    { name: 'a 390 by 844 phone', viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true },
    { name: 'a 1280 by 800 desktop at 200%', viewport: { width: 640, height: 400 }, deviceScaleFactor: 2 },
    { name: 'a 1280 by 800 desktop', viewport: { width: 1280, height: 800 } },
  ];
  // The whole terminal in sight, nothing to scroll across, and room for
  // every screen of the game at a readable size.
  async function assertFits(page) {
    const fit = await page.evaluate(() => {
      const rect = (selector) => document.querySelector(selector).getBoundingClientRect().toJSON();
      return {
        box: rect('#terminal'), screen: rect('#terminal .xterm-screen'),
        width: innerWidth, height: innerHeight, scrollWidth: document.documentElement.scrollWidth,
        cols: window.penduTerminal.cols, rows: window.penduTerminal.rows,
        font: window.penduTerminal.options.fontSize,
      };
    });
    const message = JSON.stringify(fit);
    for (const box of [fit.box, fit.screen]) {
      assert.ok(box.left >= 0 && box.top >= 0 && box.right <= fit.width && box.bottom <= fit.height, message);
    }
    assert.ok(fit.screen.right <= fit.box.right && fit.screen.bottom <= fit.box.bottom, message);
    assert.ok(fit.scrollWidth <= fit.width, message);
    assert.ok(fit.cols >= 44 && fit.rows >= 18 && fit.font >= 12, message);
  }

  for (const { name, ...options } of sizes) {
    test(`${name}: the terminal fits, nothing moves, and a whole game plays as the golden screens show it`, async () => {
      const context = await browser.newContext(options);
      // Whatever moves on the page that the player did not make move.
      await context.addInitScript(() => {
        window.unexpectedShift = 0;
        new PerformanceObserver((list) => {
          for (const shift of list.getEntries()) if (!shift.hadRecentInput) window.unexpectedShift += shift.value;
        }).observe({ type: 'layout-shift', buffered: true });
      });
      try {
        const { page } = await openGame(context, server.url);
        await assertFits(page);
        const lost = () => page.screenshot({ path: path.join(artefacts, `lost-game-${options.viewport.width}.png`) });
        assert.ok(await playSession(page, goldenSession('lost_by_eleven_misses'), lost), 'screen by screen');
        assert.equal(await page.evaluate(() => window.unexpectedShift), 0, 'the layout shifted');
        if (options.isMobile) {
          // Held sideways, the terminal follows, the keys beside it.
          const size = await page.evaluate(() => [window.penduTerminal.cols, window.penduTerminal.rows]);
          await page.setViewportSize({ width: options.viewport.height, height: options.viewport.width });
          await page.waitForFunction(([cols, rows]) => window.penduTerminal.cols !== cols
            || window.penduTerminal.rows !== rows, size, { timeout: 10_000 });
          await assertFits(page);
        }
      } finally {
        await context.close();
      }
    });
  }
});

describe('the keyboard stays the player\'s', () => {
  const focusIsOn = (page, selector) =>
    page.evaluate((wanted) => document.activeElement === document.querySelector(wanted), selector);

  test('Tab and Shift+Tab leave the terminal, typing nothing', async () => {
    const { page } = await openGame(browser.context, server.url);
    assert.ok(await focusIsOn(page, '#terminal textarea'));
    // The letters after the terminal, one stop of Tab, then the keys of
    // the pause and of the keyboard, then the controls.
    const order = ['[data-lettre="a"]', '[data-continuer]', '[data-clavier]', '#nouvelle-partie'];
    for (const next of order) {
      await page.keyboard.press('Tab');
      assert.ok(await focusIsOn(page, next), next);
    }
    for (const back of [...order.slice(0, -1).reverse(), '#terminal textarea']) {
      await page.keyboard.press('Shift+Tab');
      assert.ok(await focusIsOn(page, back), back);
    }
    await page.keyboard.press('Shift+Tab');
    assert.ok(!(await focusIsOn(page, '#terminal textarea')));
    await page.locator('#terminal').click();
    assert.deepEqual(await screen(page), [TITLE, WORD_PROMPT.trimEnd()]);
    await typeLine(page, 'chat');
    assert.deepEqual(await screen(page), ['_ _ _ _', GUESS_PROMPT.trimEnd()]);
    await page.close();
  });

  test('Ctrl+C copies a selection and the game waits on; with none it ends the input', async () => {
    const context = await browser.newContext({ permissions: ['clipboard-read', 'clipboard-write'] });
    try {
      const { page } = await openGame(context, server.url);
      await typeLine(page, 'chat');
      await page.evaluate(() => window.penduTerminal.selectLines(0, 0));
      await page.keyboard.press('Control+c');
      assert.equal((await page.evaluate(() => navigator.clipboard.readText())).trimEnd(), '_ _ _ _');
      assert.deepEqual(await screen(page), ['_ _ _ _', GUESS_PROMPT.trimEnd()]);
      assert.equal(await page.locator('#fin').textContent(), '');
      await page.evaluate(() => window.penduTerminal.clearSelection());
      await endOfInput(page, 'Control+c');
    } finally {
      await context.close();
    }
  });

  test('Ctrl+V pastes what the clipboard holds, the browser\'s paste not cancelled, into no field of the page', async () => {
    const context = await browser.newContext({ permissions: ['clipboard-read', 'clipboard-write'] });
    try {
      const { page } = await openGame(context, server.url);
      await page.evaluate(() => {
        window.pastes = [];
        // After the page's and the widget's own listeners.
        document.querySelector('#terminal textarea').addEventListener('paste', (event) => {
          window.pastes.push(event.defaultPrevented);
        });
      });
      await page.evaluate(() => navigator.clipboard.writeText('chat'));
      await page.keyboard.press('Control+v');
      await page.waitForFunction(() => window.penduTerminal.buffer.active.getLine(1)
        .translateToString().trimEnd().endsWith('chat'), null, { timeout: 10_000 });
      assert.deepEqual(await page.evaluate(() => window.pastes), [false]);
      assert.equal(await page.locator('#terminal textarea').inputValue(), '', 'nothing left in the input');
      // A password manager's paste, or a player's, into any field.
      const refused = await page.evaluate(() => [...document.querySelectorAll('input, textarea')]
        .filter((field) => !field.dispatchEvent(new ClipboardEvent('paste', { bubbles: true, cancelable: true })))
        .map((field) => field.id || field.className));
      assert.deepEqual(refused, []);
      await typeLine(page, '');
      assert.deepEqual(await screen(page), ['_ _ _ _', GUESS_PROMPT.trimEnd()]);
    } finally {
      await context.close();
    }
  });

  test('Backspace erases back across a wrapped row', async () => {
    const { page } = await openGame(browser.context, server.url);
    const cols = await page.evaluate(() => window.penduTerminal.cols);
    // The prompt's row filled, two letters on the next.
    const word = 'a'.repeat(cols - WORD_PROMPT.length + 2);
    await page.keyboard.type(word);
    const rowsAre = (rows) => page.waitForFunction((wanted) => wanted.every((row, i) =>
      window.penduTerminal.buffer.active.getLine(i + 1).translateToString().trimEnd() === row), rows, { timeout: 10_000 });
    await rowsAre([WORD_PROMPT + word.slice(2), 'aa']);
    for (let i = 0; i < 3; ++i) await page.keyboard.press('Backspace');
    await rowsAre([WORD_PROMPT + word.slice(3), '']);
    assert.deepEqual(await screenRows(page), [TITLE, WORD_PROMPT + word.slice(3)]);
    await typeLine(page, '');
    assert.deepEqual(await screen(page), [Array(word.length - 3).fill('_').join(' '), GUESS_PROMPT.trimEnd()]);
    await page.close();
  });

  test('Ctrl-U and Backspace edit the line on screen as in what the game gets', async () => {
    const { page } = await openGame(browser.context, server.url);
    await typeLine(page, 'chat');
    const expectLastRow = (row) => page.waitForFunction((wanted) => {
      const terminal = window.penduTerminal;
      const buffer = terminal.buffer.active;
      return buffer.getLine(buffer.viewportY + buffer.cursorY).translateToString().trimEnd() === wanted;
    }, row, { timeout: 10_000 });
    // Each edit as text typed and keys pressed, and the one letter it leaves.
    const edits = [
      { steps: [['type', 'xyz'], ['press', 'Control+u'], ['type', 'h']], letter: 'h' },
      { steps: [['type', 'xy'], ['press', 'Backspace'], ['press', 'Backspace'], ['type', 'a']], letter: 'a' },
    ];
    for (const { steps, letter } of edits) {
      for (const [action, key] of steps) await page.keyboard[action](key);
      await expectLastRow(GUESS_PROMPT + letter);
      await typeLine(page, '');
      assert.equal((await screen(page))[0], texts.letterFound.join(letter), JSON.stringify(steps));
    }
    await page.close();
  });
});

describe('a game in the page', () => {
  test('the secret word is cleared from the widget, scrollback included', async () => {
    const { page, requests } = await openGame(browser.context, server.url);
    assert.deepEqual(await screen(page), [TITLE, WORD_PROMPT.trimEnd()]);
    assert.deepEqual(await rowColours(page, 0), [colour.LightGreen]);
    await typeLine(page, 'secretmot');
    assert.deepEqual(await screen(page), ['_ _ _ _ _ _ _ _ _', GUESS_PROMPT.trimEnd()]);
    assert.ok(!(await everyLine(page)).some((line) => line.includes('secretmot')));
    await page.screenshot({ path: path.join(artefacts, 'first-guess.png') });
    // Nothing is fetched from anywhere but the page's own server.
    assert.ok(requests.every((url) => url.startsWith(server.url)), requests.join('\n'));
    await page.close();
  });

  test('each part of the screen has the game colour', async () => {
    const { page } = await openGame(browser.context, server.url);
    await typeLine(page, 'chat');
    assert.deepEqual(await rowColours(page, 1), [colour.LightMagenta], 'the guess prompt');
    await typeLine(page, 'c');
    assert.deepEqual((await screen(page))[0], texts.letterFound.join('c'));
    assert.deepEqual(await rowColours(page, 0), [colour.LightGreen], 'a found letter');
    assert.deepEqual(await rowColours(page, 1), [colour.LightCyan], 'the mask line');
    await typeLine(page, 'z');
    const rows = await screen(page);
    assert.deepEqual(rows.slice(0, 2), [texts.letterMissed.join('z'), texts.chancesLeft.join('10')]);
    assert.deepEqual(await rowColours(page, 0), [colour.LightRed], 'a missed letter');
    assert.deepEqual(await rowColours(page, 1), [colour.LightRed], 'the chances left');
    assert.deepEqual(rows[13], '   ___');
    assert.deepEqual(await rowColours(page, 13), [colour.Yellow], 'the gallows');
    await page.close();
  });

  test('a pasted line of two words leaves the second pending', async () => {
    const { page } = await openGame(browser.context, server.url);
    const before = await reads(page);
    await paste(page, 'chat c\n');
    await waitForRead(page, before);
    // The second word was the first guess, taken without waiting.
    assert.deepEqual((await screen(page))[0], texts.letterFound.join('c'));
    await page.close();
  });

  test('a pasted word far longer than the screen comes back whole, however it is cut', async () => {
    const { page } = await openGame(browser.context, server.url);
    await typeLine(page, 'chat');
    // Accents and a character of four bytes, over many pieces of echo and
    // of the game's output.
    const word = 'é😀a'.repeat(40_000);
    const before = await reads(page);
    await paste(page, `${word}\n`);
    await waitForRead(page, before);
    const rows = await screen(page);
    const [, wrong] = texts.wrongWord;
    assert.ok(rows[0].endsWith(`${'é😀a'.repeat(3)}${wrong}`), rows[0].slice(-80));
    assert.ok(word.endsWith(rows[0].slice(0, -wrong.length)), 'the word as the game wrote it');
    assert.deepEqual(rows.at(-1), GUESS_PROMPT.trimEnd());
    await page.close();
  });

  test('Nouvelle partie asks before it ends a game that has had a guess, then starts a new one', async () => {
    const { page } = await openGame(browser.context, server.url);
    await typeLine(page, 'chat');
    await typeLine(page, 'c');
    await waitForAccount(page, 'Essayees : c');
    await page.keyboard.type('ch');
    // Told no, the game goes on, what was being typed included.
    assert.match(await answerDialog(page, false, () => page.locator('#nouvelle-partie').click()), /Abandonner la partie/);
    await page.locator('#terminal').click();
    await page.keyboard.type('at');
    await typeLine(page, '');
    assert.deepEqual((await screen(page)).slice(0, 2), [texts.won, 'c _ _ _']);
    // At the pause, at the word prompt and before the first guess, it asks
    // nothing (a dialog nobody answers is dismissed, and no game starts).
    await startNewGame(page, '#nouvelle-partie');
    await startNewGame(page, '#nouvelle-partie');
    await typeLine(page, 'chat');
    await startNewGame(page, '#nouvelle-partie');
    await typeLine(page, 'chat');
    await typeLine(page, 'c');
    await waitForAccount(page, 'Essayees : c');
    await page.keyboard.type('h');
    await startNewGame(page, () => answerDialog(page, true, () => page.locator('#nouvelle-partie').click()));
    assert.deepEqual(await screen(page), [TITLE, WORD_PROMPT.trimEnd()]);
    assert.equal(await page.locator('#fin').textContent(), '');
    assert.ok(await page.evaluate(() => document.activeElement === document.querySelector('#terminal textarea')));
    // The page's marks start again with the game.
    assert.equal(await page.evaluate(() => performance.getEntriesByName('pendu:enter').length), 0);
    await typeLine(page, 'chien');
    assert.deepEqual(await screen(page), ['_ _ _ _ _', GUESS_PROMPT.trimEnd()]);
    await page.close();
  });

  test('Ctrl-D ends the game, and the page offers a new one that plays', async () => {
    const { page } = await openGame(browser.context, server.url);
    await typeLine(page, 'chat');
    await endOfInput(page);
    assert.match(await page.locator('#fin').innerText(), /La partie est terminee\./);
    assert.ok(await page.evaluate(() => document.activeElement === document.querySelector('#fin-deux')));
    assert.ok(!(await everyLine(page)).some((line) => line.includes(GUESS_PROMPT.trimEnd())),
      'the game gives the widget its own screen back');
    // Once loaded, the page needs no network for another game.
    await browser.context.setOffline(true);
    try {
      await startNewGame(page, () => page.keyboard.press('Enter'));
      assert.deepEqual(await screen(page), [TITLE, WORD_PROMPT.trimEnd()]);
      assert.ok(await page.locator('#fin').isHidden());
      assert.ok(await page.locator('#fin-choix').isHidden());
      await typeLine(page, 'chat');
      assert.deepEqual(await screen(page), ['_ _ _ _', GUESS_PROMPT.trimEnd()]);
    } finally {
      await browser.context.setOffline(false);
    }
    await page.close();
  });
});

describe('a game alone in the page', () => {
  const listWords = new Set(fs.readFileSync(path.join(golden, '..', '..', 'data', 'mots.txt'), 'utf8').split('\n'));
  const mask = (length) => Array(length).fill('_').join(' ');

  // The first turn below the title, no word asked for.
  async function assertFirstTurnAlone(page) {
    const [title, maskRow, prompt, ...rest] = await screen(page);
    assert.deepEqual([title, prompt, rest], [TITLE, GUESS_PROMPT.trimEnd(), []]);
    assert.match(maskRow, /^_( _){3,11}$/);
  }

  // That first turn, the title's colour on the mask too; eleven misses show
  // the word, one of the game's list as long as the mask. A digit is a
  // letter no word of the list holds.
  async function assertAlone(page) {
    await assertFirstTurnAlone(page);
    assert.deepEqual(await rowColours(page, 0), [colour.LightGreen], 'the title');
    assert.deepEqual(await rowColours(page, 1), [colour.LightGreen], 'the mask');
    assert.deepEqual(await rowColours(page, 2), [colour.LightMagenta], 'the prompt');
    for (const miss of '0123456789!') await typeLine(page, miss);
    const rows = await screen(page);
    const [shown] = texts.lost;
    const word = rows.find((row) => row.startsWith(shown))?.slice(shown.length);
    assert.ok(listWords.has(word), rows.join('\n'));
    assert.equal(rows[2], mask(word.length));
  }

  const ways = [
    { name: 'the address ?seul', start: (page) => page.goto(`${server.url}?seul`).then(() => waitForRead(page, 0)) },
    { name: 'Jouer seul, during a game for two', start: async (page) => {
      await page.goto(server.url);
      await waitForRead(page, 0);
      await typeLine(page, 'chat');
      await page.keyboard.type('c');
      await startNewGame(page, '#jouer-seul');
    } },
  ];
  for (const { name, start } of ways) {
    test(`${name} plays alone, on a word of the game's list`, async () => {
      const page = await browser.context.newPage();
      await start(page);
      assert.equal(new URL(page.url()).search, '?seul', 'a reload plays alone again');
      await assertAlone(page);
      await page.close();
    });
  }

  test('the end of a session offers a game for two and one alone, and Nouvelle partie plays for two', async () => {
    const { page } = await openGame(browser.context, `${server.url}?seul`);
    await endOfInput(page);
    assert.ok(await page.locator('#jouer-seul').isVisible() && await page.locator('#nouvelle-partie').isVisible());
    assert.ok(await page.evaluate(() => document.activeElement === document.querySelector('#fin-seul')),
      'the kind just played comes first');
    await startNewGame(page, () => page.keyboard.press('Enter'));
    assert.ok(await page.locator('#fin-choix').isHidden());
    await assertFirstTurnAlone(page);
    await endOfInput(page);
    await startNewGame(page, '#fin-deux');
    assert.deepEqual(await screen(page), [TITLE, WORD_PROMPT.trimEnd()]);
    await startNewGame(page, '#jouer-seul');
    await startNewGame(page, '#nouvelle-partie');
    assert.deepEqual(await screen(page), [TITLE, WORD_PROMPT.trimEnd()]);
    assert.equal(new URL(page.url()).search, '');
    await page.close();
  });
});

describe('a phone player\'s game', () => {
  const LETTERS = ROWS.join('');
  // The page as players meet it: two phones, a phone held sideways, a
  // desktop with a mouse, and one at a text size of 32 pixels; in forced
  // colours, and in screen-reader mode.
  const configurations = [
    { name: 'a 360 by 640 phone', options: { viewport: { width: 360, height: 640 }, isMobile: true, hasTouch: true } },
    { name: 'a 390 by 844 phone', options: { viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true } },
    { name: 'a 640 by 360 phone held sideways', options: { viewport: { width: 640, height: 360 }, isMobile: true, hasTouch: true } },
    { name: 'a 1280 by 800 desktop', options: { viewport: { width: 1280, height: 800 } } },
    { name: 'a desktop at a text size of 32 pixels', options: { viewport: { width: 1280, height: 800 } }, fontSize: 32 },
    { name: 'a 390 by 844 phone in forced colours', options: { viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true },
      forcedColors: true },
    { name: 'a desktop in screen-reader mode', options: { viewport: { width: 1280, height: 800 } }, screenReader: true },
  ];

  // A page of the context at the text size given, in forced colours if
  // asked, opened at the address.
  async function openPage(context, url, { fontSize, forcedColors } = {}) {
    const page = await context.newPage();
    if (fontSize) {
      const cdp = await context.newCDPSession(page);
      await cdp.send('Page.setFontSizes', { fontSizes: { standard: fontSize, fixed: fontSize } });
    }
    if (forcedColors) await page.emulateMedia({ forcedColors: 'active' });
    await page.goto(url);
    await waitForRead(page, 0);
    return page;
  }

  // The keys play once their module is there, after the first prompt.
  const waitForKeys = (page) => page.waitForFunction(() =>
    document.querySelector('[data-lettre]').getAttribute('aria-disabled') === 'false', null, bound);

  // A tap on a phone, a click elsewhere.
  const press = (page, selector, touch) => (touch ? page.tap(selector) : page.click(selector));

  // Presses a key and waits until the game waits again.
  async function play(page, selector, touch) {
    const before = await reads(page);
    await press(page, selector, touch);
    await waitForRead(page, before);
  }

  const account = (page) => page.evaluate(() => ({
    chances: document.getElementById('chances').textContent,
    tried: document.getElementById('essayees').textContent,
    said: document.getElementById('compte').textContent,
    marked: Object.fromEntries([...document.querySelectorAll('[data-lettre][data-etat]')]
      .map((key) => [key.dataset.lettre, [key.dataset.etat, document.getElementById(key.getAttribute('aria-describedby'))?.textContent]])),
    playing: [...document.querySelectorAll('[data-lettre]')].every((key) => key.getAttribute('aria-disabled') === 'false'),
    goesOn: document.querySelector('[data-continuer]').getAttribute('aria-disabled') === 'false',
  }));
  const chances = (left) => `${left} chance${left > 1 ? 's' : ''} sur 11`;
  const spoken = (mask) => mask.split(' ').map((position) => (position === '_' ? 'blanc' : position)).join(', ');

  // The whole game played with the keys alone, in AZERTY order until it is
  // over: after each key, the screen's feedback for its letter, the key's
  // mark and description, the chances left and the letters tried beside the
  // terminal, and what is said of the turn, against what the turn was.
  async function playByKeys(page, touch) {
    const marked = {};
    const tried = [];
    let misses = 0;
    for (const letter of LETTERS) {
      await play(page, `[data-lettre="${letter}"]`, touch);
      tried.push(letter);
      const rows = await screen(page);
      const found = rows[0] === texts.letterFound.join(letter);
      if (!found) {
        assert.deepEqual(rows.slice(0, 2), [texts.letterMissed.join(letter), texts.chancesLeft.join(String(10 - misses))]);
        misses += 1;
      }
      marked[letter] = found ? ['found', 'trouvee'] : ['missed', 'absente'];
      const over = rows.at(-1) === texts.pausePrompt;
      const mask = rows[found ? 1 : 2];
      const now = await account(page);
      assert.deepEqual([now.chances, now.tried, now.marked, now.playing, now.goesOn],
        [chances(11 - misses), `Essayees : ${tried.join(' ')}`, marked, !over, over], rows.join('\n'));
      const feedback = found ? `La lettre ${letter} est dans le mot.` : `La lettre ${letter} n'est pas dans le mot.`;
      const lost = rows.find((row) => row.startsWith(texts.lost[0]))?.slice(texts.lost[0].length);
      assert.equal(now.said, [feedback, lost ? `Perdu : le mot etait ${lost}.` : `Le mot, ${mask.split(' ').length} lettres : ${spoken(mask)}.`,
        `Pendu : ${misses} trait${misses > 1 ? 's' : ''} sur 11, ${11 - misses} chance${11 - misses > 1 ? 's' : ''} reste${11 - misses > 1 ? 'nt' : ''}.`,
        over ? 'Partie terminee : Continuer, ou Entree, pour la suite.' : 'Proposez une lettre ou le mot.'].join(' '));
      if (over) return;
    }
    assert.fail('a game that never ends');
  }

  // What lies outside the screen, or would need a scroll to be tapped.
  const outOfSight = (page, selector) => page.evaluate((wanted) => [...document.querySelectorAll(wanted)]
    .filter((element) => {
      const box = element.getBoundingClientRect();
      return box.top < 0 || box.left < 0 || box.bottom > innerHeight || box.right > innerWidth;
    }).map((element) => element.textContent || element.id), selector);

  // The controls around the game smaller than a finger.
  const tooSmall = (page) => page.evaluate(() => {
    for (const details of document.querySelectorAll('details')) details.open = true;
    const small = [...document.querySelectorAll('button, summary, .commandes label, #defi-mot')]
      .filter((control) => control.getClientRects().length > 0 && control.getBoundingClientRect().height < 44)
      .map((control) => `${control.textContent || control.id}: ${control.getBoundingClientRect().height}`);
    const narrow = [...document.querySelectorAll('[data-lettre]')]
      .filter((key) => key.getBoundingClientRect().width < 30).map((key) => key.textContent);
    for (const details of document.querySelectorAll('details')) details.open = false;
    return { small, narrow };
  });

  for (const { name, options, fontSize, forcedColors, screenReader } of configurations) {
    test(`${name}: the keys, the chances and the letters tried from the first turn, a whole game alone by the keys, told in words`, async () => {
      const touch = options.hasTouch === true;
      const context = await browser.newContext(options);
      try {
        const page = await openPage(context, `${server.url}?seul`, { fontSize, forcedColors });
        if (screenReader) await page.locator('#lecteur-ecran').check();
        await waitForKeys(page);
        const first = await account(page);
        assert.deepEqual([first.chances, first.tried, first.marked, first.goesOn], [chances(11), 'Essayees : aucune', {}, false]);
        const [, mask] = await screen(page);
        assert.equal(first.said, `Nouvelle partie. Le mot, ${mask.split(' ').length} lettres : ${spoken(mask)}. `
          + 'Pendu : 0 trait sur 11, 11 chances restent. Proposez une lettre ou le mot.');
        if (touch) {
          // In sight without a scroll, every target a finger hits: 44
          // pixels tall, the letters 30 wide on a phone held upright.
          assert.deepEqual(await outOfSight(page, '#terminal, #etat, [data-lettre], [data-continuer], [data-clavier]'), []);
          const { small, narrow } = await tooSmall(page);
          assert.deepEqual(small, []);
          if (options.viewport.width < options.viewport.height) assert.deepEqual(narrow, []);
        }
        if (forcedColors) {
          // Each key and button drawn with a border of the system's colours.
          const borders = await page.evaluate(() => [...document.querySelectorAll('button:not([hidden])')]
            .map((button) => getComputedStyle(button))
            .filter((style) => style.borderTopStyle === 'none' || Number.parseFloat(style.borderTopWidth) < 1
              || /rgba\(.*, 0\)|transparent/.test(style.borderTopColor)).length);
          assert.equal(borders, 0);
        }
        if (screenReader) {
          // The widget's own live region says nothing the page says.
          assert.equal(await page.locator('#terminal .live-region').getAttribute('aria-live'), 'off');
        }
        // A guess made: Jouer seul asks before it drops the game, and told
        // no, the game goes on.
        await playByKeys(page, touch);
        if (forcedColors) {
          // Found and missed told apart by more than a colour, where
          // colours are the system's.
          const marks = await page.evaluate(() => [...document.querySelectorAll('[data-lettre]')]
            .map((key) => `${key.dataset.etat ?? 'untried'} ${getComputedStyle(key).textDecorationLine}`));
          for (const mark of marks) assert.match(mark, /^(found underline|missed line-through|untried none)$/);
        }
        // The keys marked, Continuer playing: axe finds nothing to say.
        if (!forcedColors) assert.deepEqual(await axeFindings(page), []);
        // At the pause the letters play no more; Continuer starts the next
        // game, whose account starts again.
        await play(page, '[data-continuer]', touch);
        const next = await account(page);
        assert.deepEqual([next.chances, next.tried, next.marked, next.playing], [chances(11), 'Essayees : aucune', {}, true]);
        assert.match(next.said, /^Nouvelle partie\. Le mot, \d+ lettres : blanc/);
        assert.deepEqual((await screen(page)).at(-1), GUESS_PROMPT.trimEnd());
        // A guess, then Jouer seul: asked, told no, then yes.
        await play(page, '[data-lettre="a"]', touch);
        const rows = await screen(page);
        assert.match(await answerDialog(page, false, () => press(page, '#jouer-seul', touch)), /Abandonner/);
        assert.deepEqual(await screen(page), rows);
        await startNewGame(page, () => answerDialog(page, true, () => press(page, '#jouer-seul', touch)));
        assert.deepEqual((await account(page)).tried, 'Essayees : aucune');
        await page.screenshot({ path: path.join(artefacts, `keys-${name.replace(/[^a-z0-9]+/gi, '-')}.png`) });
      } finally {
        await context.close();
      }
    });
  }

  test('a whole challenge played by taps alone, and its result sent back, by the share sheet or the clipboard', async () => {
    const WORD = 'girafe';
    const ways = [
      { name: 'a 360 by 640 phone with the Web Share API', viewport: { width: 360, height: 640 },
        setUp: () => { navigator.share = async (data) => { window.shared = data.text; }; } },
      { name: 'a 390 by 844 phone without it', viewport: { width: 390, height: 844 },
        setUp: () => { delete Navigator.prototype.share; } },
    ];
    for (const { name: way, viewport, setUp } of ways) {
      const context = await browser.newContext({ viewport, isMobile: true, hasTouch: true, permissions: ['clipboard-read', 'clipboard-write'] });
      try {
        await context.addInitScript(setUp);
        const page = await openPage(context, `${server.url}${fragmentFor(WORD)}`);
        await waitForKeys(page);
        for (const letter of 'zgiraf') await play(page, `[data-lettre="${letter}"]`, true);
        assert.match((await account(page)).said, /^La lettre f est dans le mot\. Le mot, 6 lettres : g, i, r, a, f, blanc\./, way);
        // The last letter ends the game on its count of found letters.
        await play(page, '[data-lettre="e"]', true);
        assert.deepEqual((await screen(page)).slice(-2), [texts.pause, texts.pausePrompt], way);
        assert.equal((await account(page)).goesOn, true, way);
        await page.tap('[data-continuer]');
        await page.locator('#fin-resultat').waitFor({ state: 'visible', timeout: 10_000 });
        await page.tap('#fin-resultat');
        await page.waitForFunction(() => document.getElementById('fin-note').textContent !== '', null, bound);
        const sent = await page.evaluate(() => window.shared ?? navigator.clipboard.readText());
        assert.equal(sent, `J'ai trouve ton mot au pendu, avec 1 erreur sur 11. Envoie-m'en un autre : ${server.url}`, way);
        assert.ok(!sent.includes(WORD), way);
      } finally {
        await context.close();
      }
    }
  });

  test('held sideways with the keyboard up, the word\'s line and the prompt stay in sight', async () => {
    const context = await browser.newContext({ viewport: { width: 640, height: 360 }, isMobile: true, hasTouch: true });
    try {
      const page = await openPage(context, `${server.url}?seul`);
      await waitForKeys(page);
      await page.tap('[data-clavier]');
      // The keyboard up leaves a strip of the screen.
      await page.setViewportSize({ width: 640, height: 160 });
      const inSight = () => page.evaluate(() => {
        const within = (element) => {
          const box = element.getBoundingClientRect();
          return box.top >= 0 && box.bottom <= innerHeight;
        };
        return { prompt: within(document.querySelector('#terminal textarea')), mask: within(document.getElementById('mot-vu')),
          shown: document.getElementById('mot-vu').textContent };
      });
      for (const miss of '0123') {
        await typeLine(page, miss);
        const rows = await screen(page);
        assert.deepEqual(await inSight(page), { prompt: true, mask: true, shown: rows[2] }, miss);
        assert.equal(rows.at(-1), GUESS_PROMPT.trimEnd());
      }
      await page.screenshot({ path: path.join(artefacts, 'keyboard-up-sideways.png') });
    } finally {
      await context.close();
    }
  });

  test('the terminal\'s font follows the browser\'s text size and the page\'s zoom', async () => {
    // The font in the screen's own pixels, at a text size and a zoom.
    const fontAt = async ({ fontSize, zoom = 1 }) => {
      const context = await browser.newContext({
        viewport: { width: Math.round(1280 / zoom), height: Math.round(800 / zoom) }, deviceScaleFactor: zoom,
      });
      try {
        const page = await openPage(context, server.url, { fontSize });
        const { font, cols, right, width } = await page.evaluate(() => ({
          font: window.penduTerminal.options.fontSize, cols: window.penduTerminal.cols,
          right: document.getElementById('terminal').getBoundingClientRect().right, width: innerWidth,
        }));
        assert.ok(cols >= 44 && right <= width, JSON.stringify({ fontSize, zoom, cols, right, width }));
        return font * zoom;
      } finally {
        await context.close();
      }
    };
    const usual = await fontAt({});
    assert.equal(usual, 16);
    assert.ok(await fontAt({ fontSize: 32 }) >= 1.5 * usual, 'a text size of 32 pixels');
    assert.equal(await fontAt({ zoom: 1.5 }), 1.5 * usual, 'zoomed to 150%: as much larger');
    // At 200% the screen's height holds the terminal's rows at a font
    // larger again, if not twice as large.
    assert.ok(await fontAt({ zoom: 2 }) > 1.5 * usual, 'zoomed to 200%');
  });

  test('the letters by the keyboard: one stop of Tab, the arrows among them, Enter plays one', async () => {
    const { page } = await openGame(browser.context, `${server.url}?seul`);
    await waitForKeys(page);
    await page.keyboard.press('Tab');
    for (const key of ['ArrowRight', 'ArrowRight', 'ArrowDown', 'ArrowUp']) await page.keyboard.press(key);
    assert.equal(await page.evaluate(() => document.activeElement.dataset.lettre), 'e');
    const before = await reads(page);
    await page.keyboard.press('Enter');
    await waitForRead(page, before);
    assert.ok([texts.letterFound.join('e'), texts.letterMissed.join('e')].includes((await screen(page))[0]));
    // Typed on the keyboard, a capital is a guess of its own, marking no key.
    await page.locator('#terminal').click();
    await typeLine(page, 'E');
    assert.deepEqual(Object.keys((await account(page)).marked), ['e']);
    assert.equal((await account(page)).tried, 'Essayees : e E');
    // A key clicked with the mouse leaves the focus in the terminal.
    await play(page, '[data-lettre="z"]', false);
    assert.ok(await page.evaluate(() => document.activeElement === document.querySelector('#terminal textarea')));
    await page.close();
  });
});

describe('a challenge sent to a friend', () => {
  const WORD = 'girafe';
  // Where the word would show: the page (its markup, the fields, the
  // address), the widget's buffers, and the accessibility tree, the
  // terminal's rows for a screen reader included.
  async function whereShown(page, text) {
    const cdp = await page.context().newCDPSession(page);
    const { nodes } = await cdp.send('Accessibility.getFullAXTree');
    await cdp.detach();
    const tree = nodes.flatMap((node) => [node.name?.value, node.value?.value, node.description?.value])
      .filter((value) => typeof value === 'string');
    const found = await page.evaluate((wanted) => ({
      page: [document.documentElement.outerHTML, location.href, document.title,
        ...[...document.querySelectorAll('input')].map((input) => input.value)].some((value) => value.includes(wanted)),
      buffers: false,
      tree: false,
    }), text);
    found.buffers = (await everyLine(page)).some((line) => line.includes(text));
    found.tree = tree.some((value) => value.includes(text));
    return found;
  }
  const nowhere = { page: false, buffers: false, tree: false };

  async function makeLink(page, word) {
    if (!(await page.locator('#defi').evaluate((details) => details.open))) await page.locator('#defi summary').click();
    await page.locator('#defi-mot').fill(word);
    await page.locator('#defi-creer').click();
  }

  const sharings = [
    { name: 'with the Web Share API', setUp: () => {
      navigator.share = async (data) => { window.shared = data; };
    }, shared: (page) => page.evaluate(() => window.shared?.url), label: 'Partager le lien' },
    { name: 'without, to the clipboard', setUp: () => { delete Navigator.prototype.share; },
      shared: (page) => page.evaluate(() => navigator.clipboard.readText()), label: 'Copier le lien' },
  ];
  for (const { name, setUp, shared, label } of sharings) {
    test(`the form makes a link without the word in it, and shares it ${name}`, async () => {
      const context = await browser.newContext({ permissions: ['clipboard-read', 'clipboard-write'] });
      try {
        await context.addInitScript(setUp);
        const { page } = await openGame(context, server.url);
        await makeLink(page, `  ${WORD} `);
        const link = await page.locator('#defi-lien').getAttribute('href');
        assert.equal(link, await page.locator('#defi-lien').innerText());
        assert.ok(link.startsWith(`${server.url}#defi=`), link);
        for (const form of [WORD, btoa(WORD), btoa(WORD).replace(/=+$/, '')]) assert.ok(!link.includes(form), link);
        const code = link.slice(link.indexOf('#defi=') + '#defi='.length);
        assert.ok(!Buffer.from(code, 'base64url').includes(Buffer.from(WORD)), `${link}: the word in its bytes`);
        assert.equal(await page.locator('#defi-mot').inputValue(), '', 'the word leaves the form');
        assert.equal(await page.getAttribute('#defi-mot', 'type'), 'password');
        assert.equal(await page.locator('#defi-partager').innerText(), label);
        await page.locator('#defi-partager').click();
        await page.waitForFunction(() => document.getElementById('defi-note').textContent !== ''
          && !document.getElementById('defi-note').textContent.startsWith('Lien cree'), null, { timeout: 10_000 });
        assert.equal(await shared(page), link);
        // The game for two went on meanwhile.
        assert.deepEqual(await screen(page), [TITLE, WORD_PROMPT.trimEnd()]);
      } finally {
        await context.close();
      }
    });
  }

  // Each kind of word the game cannot play, as a JavaScript string holds
  // it (Latin-1 and Windows-1252 bytes cannot come through one: the page
  // sends UTF-8), and why, in the game's own words where its reader of
  // lists says why; the others are the page's. `inForm: false` for what no
  // field holds (a line end, a lone surrogate, which a field turns into
  // U+FFFD as the link's UTF-8 does).
  const untypable = "ne se tape pas d'une seule touche";
  const refusedWords = [
    { name: 'blanks alone', word: '   ', said: 'le mot est vide', inLink: false },
    { name: 'two words', word: 'deux mots', said: "un blanc au milieu d'un mot (un seul mot par ligne)" },
    { name: 'a tab inside', word: 'deux\tmots', said: "un blanc au milieu d'un mot (un seul mot par ligne)" },
    { name: 'a line end inside', word: 'deux\nmots', said: 'le mot tient sur plusieurs lignes (un seul mot, sur une ligne)',
      inForm: false },
    { name: 'a no-break space inside', word: 'pomme\u00a0de\u00a0terre',
      said: "une espace insecable au milieu d'un mot (un seul mot par ligne)" },
    { name: 'NULs between its letters, as UTF-16 has them', word: 'c\0h\0a\0t\0',
      said: "la liste est en UTF-16 : l'enregistrer en UTF-8" },
    { name: 'a NUL', word: 'ch\0at', said: 'un caractere de controle (U+0000) dans un mot' },
    { name: 'an escape sequence', word: 'ab\x1b[31m', said: 'un caractere de controle (U+001B) dans un mot' },
    { name: 'DEL', word: 'ab\x7f', said: 'un caractere de controle (U+007F) dans un mot' },
    { name: 'a C1 control', word: 'ab\u009b31m', said: 'un caractere de controle (U+009B) dans un mot' },
    { name: 'Cyrillic', word: 'кот', said: `le caractere к (U+043A) ${untypable}` },
    { name: 'Greek', word: 'λογος', said: `le caractere λ (U+03BB) ${untypable}` },
    { name: 'an emoji', word: 'chat😀', said: `le caractere 😀 (U+1F600) ${untypable}` },
    { name: 'a zero-width space', word: 'ch\u200bat', said: `le caractere U+200B ${untypable}` },
    { name: 'a lone surrogate', word: 'a\ud800', said: `le caractere \ufffd (U+FFFD) ${untypable}`, inForm: false },
    { name: 'a byte-order mark alone', word: '\ufeff', said: 'aucun mot dans la liste' },
    { name: 'a comment of the list', word: '#mot', said: 'le mot commence par #, que le jeu lit comme un commentaire' },
    { name: 'over 1,000 bytes', word: 'x'.repeat(1001), said: 'le mot depasse 1000 octets' },
  ];

  test('the form refuses each word the game could not play, saying why, and makes links of words it plays', async () => {
    const { page } = await openGame(browser.context, server.url);
    for (const { name, word, said } of refusedWords.filter(({ inForm = true }) => inForm)) {
      await makeLink(page, word);
      assert.equal(await page.locator('#defi-note').innerText(), `Pas de lien : ${said}.`, name);
      assert.ok(await page.locator('#defi-partage').isHidden(), name);
    }
    // Accents and the letters of Latin scripts the game folds, a mark
    // after its letter, a no-break space around the word.
    for (const word of ['élève', 'Łódź', 'e\u0301te\u0301', '\u00a0girafe\u00a0']) {
      await makeLink(page, word);
      assert.equal(await page.locator('#defi-note').innerText(), 'Lien cree : envoyez-le a celui qui devinera.', word);
      const link = await page.locator('#defi-lien').getAttribute('href');
      assert.deepEqual(wordIn(link.slice(link.indexOf('#'))), { word }, word);
    }
    await page.close();
  });

  test('the link plays one game alone on the word, kept from the page until the game shows it, its last screen kept', async () => {
    const page = await browser.context.newPage();
    const link = fragmentFor(WORD);
    await page.goto(`${server.url}${link}`);
    await waitForRead(page, 0);
    assert.deepEqual(await screen(page), [TITLE, '_ _ _ _ _ _', GUESS_PROMPT.trimEnd()]);
    assert.deepEqual(await rowColours(page, 0), [colour.LightGreen], 'the title');
    assert.deepEqual(await rowColours(page, 2), [colour.LightMagenta], 'the prompt');
    assert.equal(await page.evaluate(() => location.hash), link, 'the challenge stays at its address while it is played');
    assert.deepEqual(await whereShown(page, WORD), nowhere);
    await page.locator('#lecteur-ecran').check();
    await page.locator('#terminal').click();
    // What a screen reader is given is looked at: the prompt is in it.
    await page.waitForFunction((prompt) => document.querySelector('#terminal .xterm-accessibility')
      ?.textContent.includes(prompt), GUESS_PROMPT.trimEnd(), { timeout: 10_000 });
    assert.deepEqual(await whereShown(page, GUESS_PROMPT.trimEnd()), { page: true, buffers: true, tree: true });
    await typeLine(page, 'g');
    await typeLine(page, 'z');
    assert.deepEqual((await screen(page)).slice(0, 3), [texts.letterMissed.join('z'), texts.chancesLeft.join('10'), 'g _ _ _ _ _']);
    assert.deepEqual(await whereShown(page, WORD), nowhere);
    await typeLine(page, WORD);
    const won = [texts.won, 'g _ _ _ _ _'];
    assert.deepEqual((await screen(page)).slice(0, 2), won);
    assert.equal(await page.evaluate(() => location.hash), '', 'played, the link has done its work');
    // One game: the game ends of itself once its pause has had its Enter,
    // and a new game is offered under its last screen, still in sight.
    await endOfInput(page, 'Enter');
    assert.match(await page.locator('#fin').innerText(), /La partie est terminee\./);
    assert.ok(await page.locator('#fin-choix').isVisible());
    const last = await screen(page);
    assert.deepEqual([last.slice(0, 2), last.slice(-2)], [won, [texts.pause, texts.pausePrompt]], last.join('\n'));
    assert.ok(await page.evaluate(() => document.activeElement === document.getElementById('fin-seul')));
    await startNewGame(page, () => page.keyboard.press('Enter'));
    assert.match((await screen(page))[1], /^_( _)+$/, 'a game alone on the list');
    // Or a challenge in return, the form at hand.
    await endOfInput(page);
    await page.locator('#fin-defi').click();
    assert.ok(await page.evaluate(() => document.getElementById('defi').open
      && document.activeElement === document.getElementById('defi-mot')));
    await page.close();
  });

  test('a challenge\'s link followed from a game that has had a guess asks first', async () => {
    const { page } = await openGame(browser.context, server.url);
    await typeLine(page, 'chat');
    await typeLine(page, 'c');
    await waitForAccount(page, 'Essayees : c');
    const rows = await screen(page);
    const follow = () => page.evaluate((fragment) => { location.hash = fragment; }, fragmentFor(WORD));
    // Told no: the game goes on, at its own address.
    assert.match(await answerDialog(page, false, follow), /Abandonner la partie/);
    await page.waitForFunction(() => location.hash === '', null, { timeout: 10_000 });
    assert.deepEqual(await screen(page), rows);
    await typeLine(page, 'h');
    assert.deepEqual((await screen(page))[0], texts.letterFound.join('h'));
    // Told yes: the challenge.
    await startNewGame(page, () => answerDialog(page, true, follow));
    assert.deepEqual(await screen(page), [TITLE, '_ _ _ _ _ _', GUESS_PROMPT.trimEnd()]);
    await page.close();
  });

  test('a challenge reloaded, or its tab brought back, is that challenge until it has been played', async () => {
    const firstTab = await browser.context.newPage();
    await firstTab.goto(`${server.url}${fragmentFor(WORD)}`);
    await waitForRead(firstTab, 0);
    await typeLine(firstTab, 'g');
    // A phone drops the tab while the friend reads a message, and brings
    // it back at its address.
    const address = firstTab.url();
    await firstTab.close();
    const page = await browser.context.newPage();
    await page.goto(address);
    await waitForRead(page, 0);
    assert.deepEqual(await screen(page), [TITLE, '_ _ _ _ _ _', GUESS_PROMPT.trimEnd()]);
    await page.reload();
    await waitForRead(page, 0);
    assert.deepEqual(await screen(page), [TITLE, '_ _ _ _ _ _', GUESS_PROMPT.trimEnd()], 'reloaded');
    // Lost: the word shown, the challenge played, and kept in sight.
    for (const miss of 'bcdhjklmnop') await typeLine(page, miss);
    const lost = texts.lost.join(WORD);
    assert.ok((await screen(page)).includes(lost));
    await endOfInput(page, 'Enter');
    assert.ok((await screen(page)).includes(lost), 'the word still in sight');
    await page.reload();
    await waitForRead(page, 0);
    assert.deepEqual(await screen(page), [TITLE, WORD_PROMPT.trimEnd()], 'played, a reload plays for two');
    await page.close();
  });

  // The first opened in a new page, the others followed from the page:
  // links that hold no word, then links of each word refused.
  const brokenLinks = [
    { name: 'empty', fragment: '#defi=', said: 'il ne porte aucun mot' },
    { name: 'in capitals', fragment: fragmentFor(WORD).toUpperCase(), said: 'il ne commence pas par #defi= tel quel' },
    { name: 'of no base64', fragment: '#defi=!!!', said: 'il ne se lit pas' },
    { name: 'mistyped', fragment: fragmentFor(WORD).replace(/.$/, (last) => (last === 'A' ? 'B' : 'A')),
      said: 'il a ete abime en chemin' },
    // Bytes that are no UTF-8, scrambled as the page scrambles a word:
    // "ch\xe8vre", Latin-1's chèvre.
    { name: 'of Latin-1 bytes', fragment: '#defi=YHj8QZV6Bw', said: 'il a ete abime en chemin' },
    ...refusedWords.filter(({ inLink = true }) => inLink)
      .map(({ name, word, said }) => ({ name: `of a word of ${name}`, fragment: fragmentFor(word), said })),
  ];
  test('a broken link says why, and the game for two starts', async () => {
    const page = await browser.context.newPage();
    for (const { name, fragment, said } of brokenLinks) {
      await startNewGame(page, () => page.goto(`${server.url}${fragment}`));
      assert.equal(await page.locator('#defi-etat').innerText(),
        `Ce lien de defi ne se joue pas : ${said}. Une partie a deux commence a la place.`, name);
      assert.deepEqual(await screen(page), [TITLE, WORD_PROMPT.trimEnd()], name);
    }
    // The next game says no more of it.
    await startNewGame(page, '#nouvelle-partie');
    assert.equal(await page.locator('#defi-etat').textContent(), '');
    await page.close();
  });
});

describe('the word of the day in the page', () => {
  // Days and the words the game gives them (`pendu --jour AAAA-MM-JJ`), as
  // its own test pins them; the first of a year, and its eve.
  const pinned = { '2026-12-01': 'banque', '2026-12-02': 'sentier', '2026-12-31': 'espadrille', '2027-01-01': 'auteur' };
  const GUESS = GUESS_PROMPT.trimEnd();
  const PAUSE = texts.pausePrompt;
  // Paris: its midnight is 23:00 UTC in winter.
  const PARIS = 'Europe/Paris';
  const at = (local) => new Date(`${local}+01:00`);
  const mask = (word) => word.replace(/./g, '_ ').trimEnd();

  // A page under playwright's clock, from the moment given on, opened at
  // the address; `first`, its first screen's last row.
  async function openAt(context, url, time, { first = GUESS } = {}) {
    const page = await context.newPage();
    await page.clock.install({ time });
    await page.goto(url);
    await waitForScreen(page, { first: TITLE, last: first });
    return page;
  }

  // Types a guess and waits for its feedback, the first row of the next
  // screen, and the prompt under it (the pause's, once the game is over).
  async function guess(page, text, feedback, last = GUESS) {
    for (const character of `${text}\n`) await typeCharacter(page, character);
    await waitForScreen(page, { first: feedback, last });
  }

  // Eleven misses, none of them a letter: the word the game shows.
  async function lose(page) {
    const misses = '0123456789-';
    for (const [i, miss] of [...misses].entries()) {
      await guess(page, miss, texts.letterMissed.join(miss), i === misses.length - 1 ? PAUSE : GUESS);
    }
    const [shown] = texts.lost;
    return (await screen(page)).find((row) => row.startsWith(shown))?.slice(shown.length);
  }

  const day = (page) => page.evaluate(() => ({
    title: document.getElementById('jour-titre').hidden ? null : document.getElementById('jour-titre').textContent,
    notice: document.getElementById('jour-etat').textContent,
    open: document.getElementById('jour').open,
    record: [...document.querySelectorAll('#jour-record li')].map((line) => line.textContent),
    kept: document.getElementById('jour-garde').textContent,
    shares: !document.getElementById('jour-partager').hidden,
    stored: localStorage.getItem('pendu-mots-du-jour'),
  }));
  test('?jour plays the word the game gives that date, its number and date beside the terminal; played, the day shows its result and the record, and a reload does not play it again', async () => {
    const context = await browser.newContext({ timezoneId: PARIS });
    try {
      const page = await openAt(context, `${server.url}?jour`, at('2026-12-01T10:00:00'));
      assert.deepEqual(await screen(page), [TITLE, mask(pinned['2026-12-01']), GUESS]);
      assert.equal((await day(page)).title, 'Mot du jour n° 1 du 01/12/2026');
      assert.equal(await lose(page), pinned['2026-12-01']);
      // Its result at once, at the pause, and the record open.
      const lost = 'Mot du jour n° 1, mardi 1er decembre 2026 : pas trouve, 11 erreurs sur 11.';
      await waitForRecord(page, lost);
      const played = await day(page);
      assert.deepEqual([played.open, played.shares, played.record.slice(1)], [true, true, [
        'Parties du jour jouees : 1, gagnees : 0.', 'Serie en cours : 0 jour gagne de suite ; la meilleure : 0 jour.',
        'Aucune partie du jour gagnee pour le moment.']]);
      assert.equal(played.kept, "Ce record reste sur cet appareil : rien n'est envoye.");
      assert.ok(!played.stored.includes(pinned['2026-12-01']), 'the word is not kept');
      // One game: the pause's Enter ends it, its last screen in sight.
      await endOfInput(page, 'Enter');
      assert.ok((await screen(page)).includes(texts.lost.join(pinned['2026-12-01'])));
      assert.equal(new URL(page.url()).search, '?jour');

      // Reloaded, the same day: its result and the record, not a game of
      // it; a game for two meanwhile, and "Mot du jour" plays nothing more.
      await page.reload();
      await waitForScreen(page, { first: TITLE, last: WORD_PROMPT.trimEnd() });
      await waitForRecord(page, lost);
      const again = await day(page);
      assert.deepEqual([again.title, again.notice, again.open],
        [null, 'Le mot du jour n° 1 est joue : le suivant vient a minuit.', true]);
      await page.evaluate(() => { document.getElementById('jour-etat').textContent = ''; });
      await page.click('#mot-du-jour');
      await page.waitForFunction(() => document.getElementById('jour-etat').textContent !== '', null, bound);
      assert.deepEqual(await screen(page), [TITLE, WORD_PROMPT.trimEnd()]);
      // The other games stay open.
      await page.click('#jouer-seul');
      await waitForScreen(page, { first: TITLE, last: GUESS });
      assert.equal((await day(page)).title, null);
      assert.equal(new URL(page.url()).search, '?seul');
    } finally {
      await context.close();
    }
  });

  test('a page left open across midnight plays the next day\'s word from local midnight, and the record counts the streak', async () => {
    const context = await browser.newContext({ timezoneId: PARIS });
    try {
      // New Year's Eve, ten minutes to midnight in Paris; a game for two
      // first, then the word of the day, found.
      const page = await openAt(context, server.url, at('2026-12-31T23:50:00'), { first: WORD_PROMPT.trimEnd() });
      await page.click('#mot-du-jour');
      await waitForScreen(page, { first: TITLE, last: GUESS });
      assert.equal((await day(page)).title, 'Mot du jour n° 31 du 31/12/2026');
      await guess(page, 'z', texts.letterMissed.join('z'));
      await guess(page, pinned['2026-12-31'], texts.won, PAUSE);
      await waitForRecord(page, 'Mot du jour n° 31, jeudi 31 decembre 2026 : trouve avec 1 erreur sur 11.');
      assert.equal((await day(page)).record[2], 'Serie en cours : 1 jour gagne de suite ; la meilleure : 1 jour.');
      await endOfInput(page, 'Enter');
      // Still the same day: played.
      await page.click('#mot-du-jour');
      await page.waitForFunction(() => document.getElementById('jour-etat').textContent.includes('n° 31'), null, bound);

      // Midnight: what was said of the day before goes, the record speaks
      // of the new day, and "Mot du jour" plays its word.
      await page.clock.fastForward('10:05');
      await waitForRecord(page, 'Mot du jour n° 32, vendredi 1er janvier 2027 : pas encore joue.');
      assert.equal((await day(page)).notice, '');
      await page.click('#mot-du-jour');
      await waitForScreen(page, { first: TITLE, last: GUESS });
      assert.equal((await day(page)).title, 'Mot du jour n° 32 du 01/01/2027');
      await guess(page, pinned['2027-01-01'], texts.won, PAUSE);
      await waitForRecord(page, 'Mot du jour n° 32, vendredi 1er janvier 2027 : trouve avec 0 erreur sur 11.');
      assert.deepEqual((await day(page)).record.slice(1), [
        'Parties du jour jouees : 2, gagnees : 2.', 'Serie en cours : 2 jours gagnes de suite ; la meilleure : 2 jours.',
        'Erreurs de chaque partie gagnee :', '0 erreur : 1 partie', '1 erreur : 1 partie']);
      // The next midnight, nothing pressed: the record, which spoke of
      // the game just played, speaks of the new day, the streak up to
      // the day before.
      await page.clock.fastForward('24:00:00');
      await waitForRecord(page, 'Mot du jour n° 33, samedi 2 janvier 2027 : pas encore joue.');
      assert.equal((await day(page)).record[2], 'Serie en cours : 2 jours gagnes de suite ; la meilleure : 2 jours.');

      // A clock moved on without its timers (a phone asleep): the day is
      // asked of the clock when "Mot du jour" is pressed. Two days on, the
      // streak is over.
      await endOfInput(page, 'Enter');
      await page.clock.setSystemTime(at('2027-01-03T09:00:00'));
      await page.click('#mot-du-jour');
      await waitForScreen(page, { first: TITLE, last: GUESS });
      assert.equal((await day(page)).title, 'Mot du jour n° 34 du 03/01/2027');
      await page.locator('#jour summary').click();
      await page.locator('#jour summary').click();
      await waitForRecord(page, 'Mot du jour n° 34, dimanche 3 janvier 2027 : pas encore joue.');
      assert.equal((await day(page)).record[2], 'Serie en cours : 0 jour gagne de suite ; la meilleure : 2 jours.');
    } finally {
      await context.close();
    }
  });

  test('a game of the day reloaded, or dropped for another, is taken up where it was, and counts once', async () => {
    const context = await browser.newContext({ timezoneId: PARIS });
    try {
      const page = await openAt(context, `${server.url}?jour`, at('2026-12-02T08:00:00'));
      const word = pinned['2026-12-02'];
      await guess(page, 's', texts.letterFound.join('s'));
      await guess(page, 'z', texts.letterMissed.join('z'));
      const rows = await screen(page);
      await page.reload();
      await waitForScreen(page, { first: texts.letterMissed.join('z'), last: GUESS });
      assert.deepEqual(await screen(page), rows);
      await waitForAccount(page, 'Essayees : s z');
      // Dropped for a game for two, then asked for again.
      await answerDialog(page, true, () => page.click('#nouvelle-partie'));
      await waitForScreen(page, { first: TITLE, last: WORD_PROMPT.trimEnd() });
      await guess(page, 'chat', '_ _ _ _');
      await guess(page, 'c', texts.letterFound.join('c'));
      await answerDialog(page, true, () => page.click('#mot-du-jour'));
      await waitForScreen(page, { first: texts.letterMissed.join('z'), last: GUESS });
      await guess(page, 'x', texts.letterMissed.join('x'));
      await guess(page, word, texts.won, PAUSE);
      await waitForRecord(page, 'Mot du jour n° 2, mercredi 2 decembre 2026 : trouve avec 2 erreurs sur 11.');
      await page.reload();
      await waitForRecord(page, 'Mot du jour n° 2, mercredi 2 decembre 2026 : trouve avec 2 erreurs sur 11.');
      assert.equal((await day(page)).record[1], 'Parties du jour jouees : 1, gagnees : 1.');
    } finally {
      await context.close();
    }
  });

  const sharings = [
    { name: 'with the Web Share API', setUp: () => { navigator.share = async (data) => { window.shared = data; }; },
      shared: (page) => page.evaluate(() => window.shared), said: 'Resultat partage.' },
    { name: 'without, to the clipboard', setUp: () => { delete Navigator.prototype.share; },
      shared: (page) => page.evaluate(async () => ({ text: await navigator.clipboard.readText() })),
      said: 'Resultat copie : collez-le dans un message.' },
  ];
  for (const { name, setUp, shared, said } of sharings) {
    test(`on a phone, by taps alone: the day's game, then Partager ${name}, the result without the word`, async () => {
      const context = await browser.newContext({
        timezoneId: PARIS, viewport: { width: 360, height: 640 }, isMobile: true, hasTouch: true,
        permissions: ['clipboard-read', 'clipboard-write'],
      });
      try {
        await context.addInitScript(setUp);
        const page = await openAt(context, `${server.url}?jour`, at('2026-12-01T21:00:00'));
        // The day's title, the terminal and every key in sight.
        const outOfSight = await page.evaluate(() => [...document.querySelectorAll('#jour-titre, #terminal, #etat, [data-lettre], [data-continuer]')]
          .filter((element) => {
            const box = element.getBoundingClientRect();
            return box.top < 0 || box.left < 0 || box.bottom > innerHeight || box.right > innerWidth;
          }).map((element) => element.id || element.textContent));
        assert.deepEqual(outOfSight, []);
        await page.waitForFunction(() => document.querySelector('[data-lettre]').getAttribute('aria-disabled') === 'false', null, bound);
        // A miss, then each letter of the word: the game ends on its
        // count of found letters, every position shown.
        const word = pinned['2026-12-01'];
        for (const [i, letter] of [...`z${word}`].entries()) {
          await page.tap(`[data-lettre="${letter}"]`);
          await waitForScreen(page, { first: i === 0 ? texts.letterMissed.join(letter) : texts.letterFound.join(letter),
            last: i === word.length ? PAUSE : GUESS });
        }
        await waitForRecord(page, 'Mot du jour n° 1, mardi 1er decembre 2026 : trouve avec 1 erreur sur 11.');
        await page.screenshot({ path: path.join(artefacts, `day-${name.replace(/[^a-z0-9]+/gi, '-')}.png`), fullPage: true });
        await page.tap('#jour-partager');
        await page.waitForFunction(() => document.getElementById('jour-note').textContent !== '', null, bound);
        assert.equal(await page.locator('#jour-note').innerText(), said);
        const { text, url } = await shared(page);
        assert.equal(text, `Le pendu, mot du jour n° 1 : trouve avec 1 erreur sur 11.\n🟥🟩🟩🟩🟩🟩🟩\n${server.url}?jour`);
        assert.equal(url, undefined, 'the address is in the text');
        // Nothing of the word: neither it nor any of its letters but those
        // of the text's own words.
        assert.ok(!text.includes(word));
        assert.deepEqual(await axeFindings(page), []);
      } finally {
        await context.close();
      }
    });
  }

  test('a device that keeps nothing plays the day without a record, and says so', async () => {
    const context = await browser.newContext({ timezoneId: PARIS });
    try {
      await context.addInitScript(() => {
        Object.defineProperty(window, 'localStorage', { get() { throw new DOMException('refuse', 'SecurityError'); } });
      });
      const page = await openAt(context, `${server.url}?jour`, at('2026-12-01T10:00:00'));
      assert.equal(await lose(page), pinned['2026-12-01']);
      await waitForRecord(page, 'Mot du jour n° 1, mardi 1er decembre 2026 : pas trouve, 11 erreurs sur 11.');
      const shown = await page.evaluate(() => ({
        lines: document.querySelectorAll('#jour-record li').length, kept: document.getElementById('jour-garde').textContent,
      }));
      assert.deepEqual(shown, { lines: 1, kept: 'Ce navigateur ne garde rien sur cet appareil : le mot du jour se joue sans record.' });
      // The page itself remembers the day it played.
      await endOfInput(page, 'Enter');
      await page.click('#mot-du-jour');
      await page.waitForFunction(() => document.getElementById('jour-etat').textContent.includes('est joue'), null, bound);
    } finally {
      await context.close();
    }
  });

  test('the local date decides: the same moment is the first day east, the day before it west, which has no word', async () => {
    const moment = new Date('2026-11-30T12:00:00Z');
    for (const [timezoneId, word] of [['Pacific/Kiritimati', pinned['2026-12-01']], ['America/New_York', null]]) {
      const context = await browser.newContext({ timezoneId });
      try {
        const page = await openAt(context, `${server.url}?jour`, moment, { first: word ? GUESS : WORD_PROMPT.trimEnd() });
        if (word) {
          assert.equal(await lose(page), word, timezoneId);
        } else {
          await page.waitForFunction(() => document.getElementById('jour-etat').textContent !== '', null, bound);
          assert.equal((await day(page)).notice, 'Le premier mot du jour est celui du mardi 1er decembre 2026.');
        }
      } finally {
        await context.close();
      }
    }
  });
});

describe('the page for everyone', () => {
  test('French, titled, its rules at hand, the input ready for a phone\'s keyboard', async () => {
    const { page } = await openGame(browser.context, server.url);
    assert.equal(await page.title(), TITLE);
    assert.equal(await page.getAttribute('html', 'lang'), 'fr');
    assert.equal(await page.locator('h1').innerText(), TITLE);
    const style = await page.evaluate(() => {
      const body = getComputedStyle(document.body);
      return { background: body.backgroundColor, font: body.fontFamily };
    });
    assert.equal(style.background, 'rgb(0, 0, 0)');
    assert.match(style.font, /monospace/);
    const input = page.locator('#terminal textarea');
    assert.ok(await page.evaluate(() => document.activeElement === document.querySelector('#terminal textarea')));
    assert.equal(await input.getAttribute('aria-label'), 'Saisie du jeu');
    for (const [name, value] of [['enterkeyhint', 'send'], ['autocorrect', 'off'], ['autocapitalize', 'off']]) {
      assert.equal(await input.getAttribute(name), value, name);
    }
    await page.locator('#regles summary').click();
    assert.match(await page.locator('#regles').innerText(), /Comment jouer[\s\S]*sans accent[\s\S]*Ctrl-D/);
    assert.ok(await page.locator('#nouvelle-partie').isVisible(), 'a new game is offered during one');
    assert.ok(await page.locator('#jouer-seul').isVisible(), 'and one alone');
    await page.close();
  });

  test('axe-core finds nothing wrong nor anything to review, in either mode', async () => {
    const { page } = await openGame(browser.context, server.url);
    const findings = () => axeFindings(page);
    assert.deepEqual(await findings(), []);
    await page.locator('#lecteur-ecran').check();
    // The rules and the challenges' form open, a link made.
    await page.locator('#regles summary').click();
    await page.locator('#defi summary').click();
    await page.locator('#defi-mot').fill('girafe');
    await page.locator('#defi-creer').click();
    await page.locator('#defi-lien').waitFor({ state: 'visible', timeout: 10_000 });
    await page.locator('#terminal').click();
    await typeLine(page, 'chat');
    assert.deepEqual(await findings(), []);
    await page.close();
  });

  test('the cursor blinks only where motion is welcome', async () => {
    const page = await browser.context.newPage();
    await page.emulateMedia({ reducedMotion: 'reduce' });
    await page.goto(server.url);
    await waitForRead(page, 0);
    const blinks = () => page.evaluate(() => window.penduTerminal.options.cursorBlink);
    assert.equal(await blinks(), false);
    // The page follows the setting when it changes.
    await page.emulateMedia({ reducedMotion: 'no-preference' });
    await page.waitForFunction(() => window.penduTerminal.options.cursorBlink, null, { timeout: 10_000 });
    await page.close();
  });

  test('in screen-reader mode the secret word never reaches the accessibility tree', async () => {
    const { page } = await openGame(browser.context, server.url);
    await page.locator('#lecteur-ecran').check();
    // From the word's Enter on, every state of the widget's copy for the
    // screen reader is looked at, before the browser can hand it on.
    await page.evaluate(() => {
      const view = document.getElementById('terminal');
      window.forScreenReader = () => [...view.querySelectorAll('.xterm-accessibility')]
        .map((copy) => copy.textContent).join('\n');
      window.watch = { word: null, from: false, leaks: 0 };
      const look = () => {
        if (window.watch.from && window.forScreenReader().includes(window.watch.word)) window.watch.leaks += 1;
      };
      new MutationObserver(look).observe(view, { subtree: true, childList: true, characterData: true });
      addEventListener('keydown', (event) => { if (event.key === 'Enter') window.watch.from = true; }, true);
      addEventListener('keydown', look); // once the widget has taken the key
    });
    const announced = (text) => page.waitForFunction((wanted) =>
      document.querySelector('#terminal .live-region')?.textContent.includes(wanted), text, { timeout: 10_000 });

    // Typed: the copy shows the word as it is typed, as the screen does.
    await page.evaluate(() => { window.watch = { word: 'secretmot', from: false, leaks: 0 }; });
    await page.keyboard.type('secretmot');
    await page.waitForFunction(() => window.forScreenReader().includes('secretmot'), null, { timeout: 10_000 });
    await page.keyboard.press('Enter');
    await announced(GUESS_PROMPT.trimEnd());
    assert.equal(await page.evaluate(() => window.watch.leaks), 0, 'typed');

    // Pasted with its line end, in a new game.
    await startNewGame(page, '#nouvelle-partie');
    await page.evaluate(() => { window.watch = { word: 'motcolle', from: true, leaks: 0 }; });
    await paste(page, 'motcolle\n');
    await announced(GUESS_PROMPT.trimEnd());
    assert.equal(await page.evaluate(() => window.watch.leaks), 0, 'pasted');
    assert.ok(!(await page.evaluate(() => window.forScreenReader())).includes('motcolle'));
    await page.close();
  });
});

describe('the page as an app, kept and installed', () => {
  const POLICY = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self' 'unsafe-inline'; "
    + "img-src 'self' data:; connect-src 'self'";
  // The build the page is, as it names its manifest.
  const buildOf = (page) => page.evaluate(() =>
    new URL(document.querySelector('link[rel=manifest]').href).searchParams.get('v'));
  // Waits, a bounded time, for what the page's caches hold to be as wanted.
  async function waitForCaches(page, wanted) {
    for (let tries = 0; ; ++tries) {
      const names = await page.evaluate(() => caches.keys());
      if (JSON.stringify(names) === JSON.stringify(wanted)) return;
      assert.ok(tries < 100, `caches ${names.join(', ')}, not ${wanted.join(', ')}`);
      await page.waitForTimeout(100);
    }
  }

  test('installable: Chromium finds nothing missing, the manifest has both icon sizes, the tab its icon', async () => {
    const { page } = await openGame(browser.profile, server.url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const cdp = await browser.profile.newCDPSession(page);
    assert.deepEqual((await cdp.send('Page.getInstallabilityErrors')).installabilityErrors, []);
    const { errors, data } = await cdp.send('Page.getAppManifest');
    assert.deepEqual(errors, []);
    const manifest = JSON.parse(data);
    assert.deepEqual(
      [manifest.name, manifest.short_name, manifest.lang, manifest.start_url, manifest.display],
      [TITLE, 'Pendu', 'fr', './', 'standalone']);
    assert.deepEqual([manifest.background_color, manifest.theme_color], ['#000000', '#000000']);
    // Each icon is what it says it is: the PNGs at their size, and the SVG.
    const icons = await page.evaluate(async (list) => Promise.all(list.map(async ({ src, sizes, type }) => {
      const response = await fetch(new URL(src, document.querySelector('link[rel=manifest]').href));
      const served = response.headers.get('content-type');
      // An SVG is drawn at any size; a PNG has one.
      const image = served === 'image/png' ? await createImageBitmap(await response.blob()) : null;
      return { sizes, type, served, drawn: image && `${image.width}x${image.height}` };
    })), manifest.icons);
    for (const size of ['192x192', '512x512']) {
      assert.ok(icons.some((icon) => icon.sizes === size && icon.type === 'image/png'
        && icon.served === 'image/png' && icon.drawn === size), JSON.stringify(icons));
    }
    assert.ok(icons.some((icon) => icon.type === 'image/svg+xml' && icon.served === 'image/svg+xml'));
    const favicons = await page.evaluate(() => Promise.all([...document.querySelectorAll('link[rel=icon]')]
      .map((link) => fetch(link.href).then((response) => response.ok && response.headers.get('content-type')))));
    assert.deepEqual(favicons.sort(), ['image/png', 'image/svg+xml']);
    await page.close();
  });

  test('offline after one visit: a reload plays for two, the address ?seul alone', async () => {
    const context = await browser.newContext({ serviceWorkers: 'allow' });
    try {
      const { page } = await openGame(context, server.url);
      await page.evaluate(() => navigator.serviceWorker.ready);
      await waitForCaches(page, [`pendu-${await buildOf(page)}`]);
      // From what the service worker keeps alone: the browser's own cache
      // is emptied first, as a browser may.
      await (await context.newCDPSession(page)).send('Network.clearBrowserCache');
      await context.setOffline(true);
      await page.reload();
      await waitForRead(page, 0);
      assert.deepEqual(await screen(page), [TITLE, WORD_PROMPT.trimEnd()]);
      await typeLine(page, 'chat');
      assert.deepEqual(await screen(page), ['_ _ _ _', GUESS_PROMPT.trimEnd()]);
      await page.goto(`${server.url}?seul`);
      await waitForRead(page, 0);
      assert.match((await screen(page))[1], /^_( _)+$/);
    } finally {
      await context.close();
    }
  });

  // Makes the next build of the site in the folder, of a build named
  // `old`: a page script of its own, under a new name, beside a copy of the
  // old one the browser keeps for a year. Its name.
  function nextBuild(folder, old) {
    const next = old.replace(/./g, (digit) => (parseInt(digit, 16) ^ 1).toString(16));
    for (const file of ['index.html', 'service-worker.js', 'manifest.webmanifest', 'page.js']) {
      const at = path.join(folder, file);
      let text = fs.readFileSync(at, 'utf8').replaceAll(old, next);
      if (file === 'page.js') text += "\nwindow.penduBuildSeen = 'next';\n";
      fs.writeFileSync(at, text);
      for (const form of ['.gz', '.br']) fs.rmSync(at + form, { force: true });
    }
    return next;
  }

  test('a new build reaches a player who has the old one, and its cache replaces the old one', async () => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'pendu-builds-'));
    fs.cpSync(server.folder, folder, { recursive: true });
    const ownServer = await serveSite(folder);
    const context = await browser.newContext({ serviceWorkers: 'allow' });
    try {
      const { page } = await openGame(context, ownServer.url);
      const old = await buildOf(page);
      await page.evaluate(() => navigator.serviceWorker.ready);
      await waitForCaches(page, [`pendu-${old}`]);

      const next = nextBuild(folder, old);
      // Loaded from the old build's cache, while the next build's worker
      // takes over; then the next build, whole.
      await page.reload();
      await waitForRead(page, 0);
      assert.equal(await buildOf(page), old);
      await waitForCaches(page, [`pendu-${next}`]);
      await page.reload();
      await waitForRead(page, 0);
      assert.equal(await buildOf(page), next);
      assert.equal(await page.evaluate(() => window.penduBuildSeen), 'next');
      assert.deepEqual(await screen(page), [TITLE, WORD_PROMPT.trimEnd()]);
    } finally {
      await context.close();
      await ownServer.close();
      fs.rmSync(folder, { recursive: true, force: true });
    }
  });

  test('after one visit the word of the day plays offline, and a new build keeps its record', async () => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'pendu-builds-'));
    fs.cpSync(server.folder, folder, { recursive: true });
    const ownServer = await serveSite(folder);
    const context = await browser.newContext({ serviceWorkers: 'allow', timezoneId: 'Europe/Paris' });
    const GUESS = GUESS_PROMPT.trimEnd();
    const played = 'Mot du jour n° 1, mardi 1er decembre 2026 : trouve avec 0 erreur sur 11.';
    try {
      const page = await context.newPage();
      await page.clock.install({ time: new Date('2026-12-01T10:00:00+01:00') });
      // One visit, for two.
      await page.goto(ownServer.url);
      await waitForScreen(page, { first: TITLE, last: WORD_PROMPT.trimEnd() });
      const old = await buildOf(page);
      await page.evaluate(() => navigator.serviceWorker.ready);
      await waitForCaches(page, [`pendu-${old}`]);
      // Offline, the day's word (the game's own for 2026-12-01), from what
      // the service worker keeps alone: the browser's own cache, which
      // holds the day's modules too, is emptied first, as a browser may.
      await (await context.newCDPSession(page)).send('Network.clearBrowserCache');
      await context.setOffline(true);
      await page.goto(`${ownServer.url}?jour`);
      await waitForScreen(page, { first: TITLE, last: GUESS });
      await page.keyboard.type('banque');
      await page.keyboard.press('Enter');
      await waitForScreen(page, { first: texts.won, last: texts.pausePrompt });
      await waitForRecord(page, played);
      await context.setOffline(false);

      // The next build takes over, and the day is still played.
      const next = nextBuild(folder, old);
      await page.reload();
      await waitForScreen(page, { first: TITLE, last: WORD_PROMPT.trimEnd() });
      await waitForCaches(page, [`pendu-${next}`]);
      await page.reload();
      await waitForScreen(page, { first: TITLE, last: WORD_PROMPT.trimEnd() });
      assert.equal(await buildOf(page), next);
      await waitForRecord(page, played);
      assert.equal(await page.locator('#jour-etat').innerText(), 'Le mot du jour n° 1 est joue : le suivant vient a minuit.');
    } finally {
      await context.close();
      await ownServer.close();
      fs.rmSync(folder, { recursive: true, force: true });
    }
  });

  // The budget of a first visit, the letter keys, the account of the turns
  // and the word of the day included (the README's table says what each
  // file costs).
  test('a cold load moves at most 200 KB, the scripts and the wasm compressed, all under the policy', async () => {
    const context = await browser.newContext({ serviceWorkers: 'allow' });
    try {
      await context.addInitScript(() => {
        window.refused = [];
        document.addEventListener('securitypolicyviolation', (event) =>
          window.refused.push(`${event.violatedDirective} ${event.blockedURI}`));
      });
      // The page's bytes as Chromium counts them, and the service worker's:
      // what it keeps should come from the browser's cache.
      const page = await context.newPage();
      const cdp = await context.newCDPSession(page);
      await cdp.send('Network.enable');
      let pageBytes = 0;
      const responses = new Map();
      cdp.on('Network.responseReceived', ({ requestId, response }) => responses.set(requestId, response));
      cdp.on('Network.loadingFinished', ({ requestId, encodedDataLength }) => {
        pageBytes += encodedDataLength;
        responses.get(requestId).finished = true;
      });
      const workerFetches = [];
      context.on('requestfinished', (request) => {
        if (request.serviceWorker()) workerFetches.push(request.sizes().then((sizes) => ({ url: request.url(), ...sizes })));
      });
      await page.goto(server.url);
      await waitForRead(page, 0);
      await page.evaluate(() => navigator.serviceWorker.ready);
      await waitForCaches(page, [`pendu-${await buildOf(page)}`]);
      const workerBytes = (await Promise.all(workerFetches))
        .reduce((total, { responseBodySize, responseHeadersSize }) =>
          total + (responseBodySize < 0 ? 0 : responseBodySize + responseHeadersSize), 0);
      assert.ok(pageBytes + workerBytes <= 200_000, `the page ${pageBytes} bytes, its worker ${workerBytes}`);

      const served = [...responses.values()].filter((response) => response.finished);
      const document = served.find((response) => new URL(response.url).pathname === '/');
      assert.equal(document.headers['content-security-policy'], POLICY);
      for (const file of ['page.js', 'line-discipline.mjs', 'pendu.js', 'pendu.wasm', 'xterm.mjs', 'addon-fit.mjs']) {
        const response = served.find((candidate) => new URL(candidate.url).pathname === `/${file}`);
        assert.match(response?.headers['content-encoding'] ?? 'none', /^(br|gzip)$/, file);
      }
      assert.deepEqual(await page.evaluate(() => window.refused), []);
    } finally {
      await context.close();
    }
  });
});

describe('a page whose game cannot load', () => {
  // A file of the site, under whatever build's name.
  const named = (file) => (url) => url.pathname.endsWith(`/${file}`);
  const failures = [
    { name: 'pendu.wasm blocked', said: /pendu\.wasm .*telecharge/,
      set: (page) => page.route(named('pendu.wasm'), (route) => route.abort()) },
    { name: 'pendu.wasm damaged', said: /pendu\.wasm .*endommage/,
      set: (page) => page.route(named('pendu.wasm'), (route) =>
        route.fulfill({ contentType: 'application/wasm', body: Buffer.from('pas du WebAssembly') })) },
    { name: 'xterm.mjs missing', said: /xterm\.mjs .*telecharge/,
      set: (page) => page.route(named('xterm.mjs'), (route) => route.fulfill({ status: 404 })) },
    { name: 'pendu.js missing', said: /pendu\.js .*telecharge/,
      set: (page) => page.route(named('pendu.js'), (route) => route.fulfill({ status: 404 })) },
    { name: 'a browser without WebAssembly', said: /WebAssembly/,
      set: (page) => page.addInitScript(() => { delete window.WebAssembly; }) },
  ];
  for (const { name, said, set } of failures) {
    test(`${name}: says what went wrong, and typing goes nowhere`, async () => {
      const page = await browser.context.newPage();
      await set(page);
      await page.goto(server.url);
      const alert = page.getByRole('alert');
      await alert.waitFor({ state: 'visible', timeout: 5_000 });
      assert.match(await alert.innerText(), said);
      assert.match(await alert.innerText(), /recharger la page/);
      assert.equal(await page.getAttribute('#terminal', 'aria-busy'), null);
      // No control starts a game that cannot be played.
      assert.deepEqual(await page.$$eval('#nouvelle-partie, #jouer-seul, #mot-du-jour',
        (buttons) => buttons.map((button) => button.disabled)), [true, true, true]);
      await page.keyboard.type('abc');
      // Once the page has drawn what it would have echoed.
      assert.ok(await page.evaluate(() => new Promise((resolve) => {
        const terminal = window.penduTerminal;
        if (!terminal) return resolve(true);
        requestAnimationFrame(() => terminal.write('', () =>
          resolve(!terminal.buffer.active.getLine(0).translateToString(true).includes('abc'))));
      })));
      await page.close();
    });
  }
});

describe('the pause after a game', () => {
  test('waits for a line typed once the result is shown, and drops it', async () => {
    const { page } = await openGame(browser.context, server.url);
    await typeLine(page, 'chat');
    // A blank after the word, as a phone's keyboard adds one.
    await typeLine(page, 'chat ');
    const result = await screen(page);
    assert.equal(result[0], 'Bonne reponse !');
    assert.deepEqual(result.slice(-2), ['Appuiyez sur entrer pour continuer...', '>']);
    await typeLine(page, 'es');
    assert.deepEqual(await screen(page), [TITLE, WORD_PROMPT.trimEnd()]);
    await typeLine(page, 'mot');
    assert.deepEqual(await screen(page), ['_ _ _', GUESS_PROMPT.trimEnd()]);
    await page.close();
  });
});
