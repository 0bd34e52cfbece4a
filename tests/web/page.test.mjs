// pendu in a web page, played in headless Chromium as a player meets it:
// every golden session typed key by key, the colours, the secret word kept
// out of the widget's buffer, the line discipline, the end of a game and a
// new one. Screenshots of two screens are left as artefacts to look at.
//   PENDU_SITE=build-web/site node tests/web/page.test.mjs
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import {
  chromiumPath, everyLine, launchBrowser, openGame, reads, rowColours, screenRows, serveSite,
  typeCharacter, typeLine, waitForRead,
} from './browser.mjs';

if (!fs.existsSync(chromiumPath)) {
  console.log(`skipped: the web tests need Chromium (${chromiumPath}; apt-get install chromium)`);
  process.exit(77); // CTest's skip code, as set in tests/web/web.cmake
}

const golden = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', 'golden');
const artefacts = process.env.PENDU_ARTEFACTS ?? 'build-web/web-artefacts';
const TITLE = 'Le jeu du pendue';
const WORD_PROMPT = "Demander a un autre jouer d'entrer le mot : ";
const GUESS_PROMPT = 'Votre reponse ou une lettre : ';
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

// The screen the game shows when it waits for its last read, from the
// session's transcript: what it wrote since the screen was last cleared
// (after a prompt's answer, and after the pause). Input that ends without
// a line end is being read at the last prompt, its characters echoed.
function lastScreen(transcript, input) {
  let text = transcript.replaceAll('\0', '');
  let echo = '';
  if (input.length > 0 && !input.endsWith('\n')) {
    echo = input.slice(input.lastIndexOf('\n') + 1).replaceAll('\r', '');
    const prompt = Math.max(text.lastIndexOf(GUESS_PROMPT), text.lastIndexOf(WORD_PROMPT));
    text = text.slice(0, text.indexOf(': ', prompt) + 2);
  } else if (text.endsWith(': \n')) {
    text = text.slice(0, -1); // the line end that closes the open prompt at the end
  }
  let cleared = 0;
  for (const mark of [GUESS_PROMPT, WORD_PROMPT, '>\n']) {
    for (let at = text.indexOf(mark); at !== -1; at = text.indexOf(mark, at + 1)) {
      if (at + mark.length < text.length) cleared = Math.max(cleared, at + mark.length);
    }
  }
  const rows = (text.slice(cleared) + echo).split('\n').map((row) => row.trimEnd());
  while (rows.length > 0 && rows.at(-1) === '') rows.pop();
  return rows;
}

// A line end typed at a keyboard is one Enter: CR LF comes to the game as
// one line feed, as a Windows console takes it.
function keys(input) {
  return input.replaceAll('\r\n', '\n');
}

async function endOfInput(page) {
  await page.keyboard.press('Control+d');
  await page.locator('#fin').waitFor({ state: 'visible', timeout: 10_000 });
}

describe('golden sessions typed into the page', () => {
  const sessions = fs.readdirSync(golden).filter((name) => name.endsWith('.in')).sort();
  for (const name of sessions) {
    test(name, async () => {
      const input = fs.readFileSync(path.join(golden, name)).toString('utf8');
      const base = path.join(golden, name.replace(/\.in$/, ''));
      const transcriptFile = fs.existsSync(`${base}.windows.out`) ? `${base}.windows.out` : `${base}.out`;
      const transcript = fs.readFileSync(transcriptFile).toString('utf8');
      const { page } = await openGame(browser.context, server.url);
      const typed = keys(input);
      const lines = typed.split('\n');
      const tail = lines.pop(); // after the last line end
      for (const line of lines) await typeLine(page, line);
      if (tail.length > 0) {
        // Sent as it is, as Ctrl-D sends a line at a terminal.
        const before = await reads(page);
        for (const character of tail) await typeCharacter(page, character);
        await page.keyboard.press('Control+d');
        await waitForRead(page, before);
      }
      assert.deepEqual(await screenRows(page), lastScreen(transcript, typed));
      await endOfInput(page);
      await page.close();
    });
  }
});

describe('a game in the page', () => {
  test('the secret word is cleared from the widget, scrollback included', async () => {
    const { page, requests } = await openGame(browser.context, server.url);
    assert.deepEqual(await screenRows(page), [TITLE, WORD_PROMPT.trimEnd()]);
    assert.deepEqual(await rowColours(page, 0), [colour.LightGreen]);
    await typeLine(page, 'secretmot');
    assert.deepEqual(await screenRows(page), ['_ _ _ _ _ _ _ _ _', GUESS_PROMPT.trimEnd()]);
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
    assert.deepEqual((await screenRows(page))[0], 'La lettre c est correct');
    assert.deepEqual(await rowColours(page, 0), [colour.LightGreen], 'a found letter');
    assert.deepEqual(await rowColours(page, 1), [colour.LightCyan], 'the mask line');
    await typeLine(page, 'z');
    const rows = await screenRows(page);
    assert.deepEqual(rows.slice(0, 2), ['La lettre z ne fait pas partir du mot', 'Plus que 10 chance !']);
    assert.deepEqual(await rowColours(page, 0), [colour.LightRed], 'a missed letter');
    assert.deepEqual(await rowColours(page, 1), [colour.LightRed], 'the chances left');
    assert.deepEqual(rows[13], '   ___');
    assert.deepEqual(await rowColours(page, 13), [colour.Yellow], 'the gallows');
    await page.close();
  });

  test('a lost game shows the whole figure and the word', async () => {
    const { page } = await openGame(browser.context, server.url);
    await typeLine(page, 'ab');
    for (const letter of 'cdefghijklm') await typeLine(page, letter);
    const rows = await screenRows(page);
    assert.deepEqual(rows.slice(-3), ['Le mot etait : ab', 'Appuiyez sur entrer pour continuer...', '>']);
    assert.deepEqual(rows[4], '     ____________');
    await page.screenshot({ path: path.join(artefacts, 'lost-game.png') });
    await page.close();
  });

  test('Backspace edits a guess before Enter', async () => {
    const { page } = await openGame(browser.context, server.url);
    await typeLine(page, 'chat');
    const before = await reads(page);
    await page.keyboard.type('xy');
    await page.keyboard.press('Backspace');
    await page.keyboard.press('Backspace');
    await page.keyboard.type('h');
    await page.keyboard.press('Enter');
    await waitForRead(page, before);
    assert.deepEqual((await screenRows(page))[0], 'La lettre h est correct');
    await page.close();
  });

  test('a pasted line of two words leaves the second pending', async () => {
    const { page } = await openGame(browser.context, server.url);
    const before = await reads(page);
    await page.evaluate(() => {
      const clipboard = new DataTransfer();
      clipboard.setData('text/plain', 'chat c\n');
      document.querySelector('#terminal textarea').dispatchEvent(
        new ClipboardEvent('paste', { clipboardData: clipboard, bubbles: true, cancelable: true }));
    });
    await waitForRead(page, before);
    // The second word was the first guess, taken without waiting.
    assert.deepEqual((await screenRows(page))[0], 'La lettre c est correct');
    await page.close();
  });

  test('Ctrl-D ends the game, and the page offers a new one that plays', async () => {
    const { page } = await openGame(browser.context, server.url);
    await typeLine(page, 'chat');
    await endOfInput(page);
    assert.match(await page.locator('#fin').innerText(), /La partie est terminee\./);
    assert.ok(!(await everyLine(page)).some((line) => line.includes('Votre reponse')),
      'the game gives the widget its own screen back');
    // Once loaded, the page needs no network for another game.
    await browser.context.setOffline(true);
    try {
      const before = await reads(page);
      await page.locator('#nouvelle-partie').click();
      await waitForRead(page, before);
      assert.deepEqual(await screenRows(page), [TITLE, WORD_PROMPT.trimEnd()]);
      assert.ok(await page.locator('#fin').isHidden());
      await typeLine(page, 'chat');
      assert.deepEqual(await screenRows(page), ['_ _ _ _', GUESS_PROMPT.trimEnd()]);
    } finally {
      await browser.context.setOffline(false);
    }
    await page.close();
  });

  test('the page: French, titled, black, monospace, focused, 80 by 25 at least', async () => {
    const { page } = await openGame(browser.context, server.url);
    assert.equal(await page.title(), 'Le jeu du pendue');
    assert.equal(await page.getAttribute('html', 'lang'), 'fr');
    const style = await page.evaluate(() => {
      const body = getComputedStyle(document.body);
      return { background: body.backgroundColor, font: body.fontFamily };
    });
    assert.equal(style.background, 'rgb(0, 0, 0)');
    assert.match(style.font, /monospace/);
    const size = await page.evaluate(() => [window.penduTerminal.cols, window.penduTerminal.rows]);
    assert.ok(size[0] >= 80 && size[1] >= 25, `${size}`);
    assert.ok(await page.evaluate(() =>
      document.activeElement === document.querySelector('#terminal textarea')));
    await page.locator('#lecteur-ecran').check();
    assert.equal(await page.evaluate(() => window.penduTerminal.options.screenReaderMode), true);
    await page.close();
  });
});
