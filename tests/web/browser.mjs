// What the web tests and benchmarks share: the site served on 127.0.0.1,
// headless Chromium started without reaching for any network, and the
// page's game driven and read as a player would.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));

export const site = process.env.PENDU_SITE ?? 'build-web/site';
const nodeModules = process.env.PENDU_NODE_MODULES ?? 'build-web/web/node_modules';
export const chromiumPath = process.env.PENDU_CHROMIUM || '/usr/bin/chromium';

// Serves the site, or another folder, from a process of its own
// (tools/serve-site.mjs), ended by its id on close.
export async function serveSite(folder = site) {
  const server = spawn(process.execPath, [path.join(here, '..', '..', 'tools', 'serve-site.mjs'), folder],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  const url = await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.once('exit', (code) => reject(new Error(`the site's server ended (${code})`)));
    server.stdout.once('data', (data) => resolve(data.toString().trim()));
  });
  return {
    url,
    folder,
    close: () => new Promise((resolve) => {
      if (server.exitCode !== null) return resolve();
      server.removeAllListeners('exit');
      server.once('exit', resolve);
      process.kill(server.pid);
    }),
  };
}

// Chromium, started without anything that calls home, on a profile of
// its own, in a folder removed on close: `profile` is that profile's
// context, as a player's browser is (its pages installable, its code kept
// compiled in its cache, its service workers run unless `serviceWorkers`
// is 'block'). `context` (1024 by 768) and the others newContext gives,
// a phone's for instance, are private ones, a new cache each, which run no
// service worker unless asked to (serviceWorkers: 'allow'): each page
// loads from the server, where a test can stop a file on its way,
// whatever pages came before it.
export async function launchBrowser({ serviceWorkers = 'allow' } = {}) {
  const { chromium } = createRequire(path.resolve(nodeModules, 'x.js'))('playwright-core');
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'pendu-chromium-'));
  let profile;
  try {
    profile = await chromium.launchPersistentContext(folder, {
      executablePath: chromiumPath,
      headless: true,
      viewport: { width: 1024, height: 768 },
      serviceWorkers,
      args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
        '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    });
  } catch (error) {
    fs.rmSync(folder, { recursive: true, force: true });
    throw error;
  }
  const browser = profile.browser();
  const newContext = (options = {}) =>
    browser.newContext({ viewport: { width: 1024, height: 768 }, serviceWorkers: 'block', ...options });
  return {
    profile,
    context: await newContext(),
    newContext,
    close: async () => {
      await profile.close();
      fs.rmSync(folder, { recursive: true, force: true });
    },
  };
}

const bound = { timeout: 10_000 };

// The game in a page of its own, once it waits for the first word.
export async function openGame(context, url) {
  const page = await context.newPage();
  const requests = [];
  page.on('request', (request) => requests.push(request.url()));
  await page.goto(url);
  await waitForRead(page, 0);
  return { page, requests };
}

// How many times the game has waited for the player so far.
export function reads(page) {
  return page.evaluate(() => performance.getEntriesByName('pendu:waiting').length);
}

// Waits until the game has waited more than `after` times and waits now.
export function waitForRead(page, after) {
  return page.waitForFunction((count) =>
    performance.getEntriesByName('pendu:waiting').length > count
    && document.getElementById('terminal').getAttribute('aria-busy') === 'false', after, bound);
}

// Waits for the first prompt of a game started at the page's time `since`
// or later: the page clears its marks at each new game.
export function waitForNewGame(page, since) {
  return page.waitForFunction((time) =>
    performance.getEntriesByName('pendu:waiting').some((mark) => mark.startTime >= time)
    && document.getElementById('terminal').getAttribute('aria-busy') === 'false', since, bound);
}

// Waits until the game waits with the screen's first and last rows as
// given (either left out: any). Under playwright's clock, which stands in
// for the page's `performance` and keeps none of its marks, the tests
// wait for what the screen shows.
export function waitForScreen(page, { first, last }) {
  return page.waitForFunction(([top, bottom]) => {
    if (document.getElementById('terminal').getAttribute('aria-busy') !== 'false') return false;
    const terminal = window.penduTerminal;
    const buffer = terminal.buffer.active;
    const rows = [];
    for (let row = 0; row < terminal.rows; ++row) {
      rows.push(buffer.getLine(buffer.viewportY + row).translateToString(true).trimEnd());
    }
    while (rows.length > 0 && rows.at(-1) === '') rows.pop();
    return (top === null || rows[0] === top) && (bottom === null || rows.at(-1) === bottom);
  }, [first ?? null, last ?? null], bound);
}

// Pastes text into the terminal as the browser does for Ctrl+V.
export function paste(page, text) {
  return page.evaluate((pasted) => {
    const clipboard = new DataTransfer();
    clipboard.setData('text/plain', pasted);
    document.querySelector('#terminal textarea').dispatchEvent(
      new ClipboardEvent('paste', { clipboardData: clipboard, bubbles: true, cancelable: true }));
  }, text);
}

// Types one key as a player would: Enter for a line end, Ctrl-Space for a
// NUL, any other character as itself. A tab, which the Tab key would take
// out of the terminal, comes in a paste.
export async function typeCharacter(page, character) {
  switch (character) {
    case '\n': return page.keyboard.press('Enter');
    case '\t': return paste(page, character);
    case '\0': return page.keyboard.press('Control+Space');
    default: return page.keyboard.type(character);
  }
}

// Types a line, Enter included, and waits until the game waits again.
export async function typeLine(page, text) {
  const before = await reads(page);
  for (const character of text + '\n') await typeCharacter(page, character);
  await waitForRead(page, before);
}

// The rows of the terminal's screen, trailing blanks and empty rows off;
// with `joined`, a row the terminal wrapped joins the row it wrapped from,
// so that a screen reads the same at any width.
export function screenRows(page, { joined = false } = {}) {
  return page.evaluate((join) => {
    const buffer = window.penduTerminal.buffer.active;
    const rows = [];
    for (let row = 0; row < window.penduTerminal.rows; ++row) {
      const line = buffer.getLine(buffer.viewportY + row);
      if (join && line.isWrapped && rows.length > 0) {
        rows.push(rows.pop() + line.translateToString(false));
      } else {
        rows.push(line.translateToString(false));
      }
    }
    const trimmed = rows.map((row) => row.trimEnd());
    while (trimmed.length > 0 && trimmed.at(-1) === '') trimmed.pop();
    return trimmed;
  }, joined);
}

// Every line the widget holds, on both its screens, scrollback included.
export function everyLine(page) {
  return page.evaluate(() => {
    const lines = [];
    for (const buffer of [window.penduTerminal.buffer.normal, window.penduTerminal.buffer.alternate]) {
      for (let row = 0; row < buffer.length; ++row) {
        lines.push(buffer.getLine(row).translateToString(true));
      }
    }
    return lines;
  });
}

// The colours of a screen row's visible characters: a set of
// "foreground/background" palette numbers, or "default".
export function rowColours(page, row) {
  return page.evaluate((wanted) => {
    const buffer = window.penduTerminal.buffer.active;
    const line = buffer.getLine(buffer.viewportY + wanted);
    const colours = new Set();
    for (let column = 0; column < line.length; ++column) {
      const cell = line.getCell(column);
      if (cell.getChars().trim() === '') continue;
      const fg = cell.isFgPalette() ? cell.getFgColor() : 'default';
      const bg = cell.isBgPalette() ? cell.getBgColor() : 'default';
      colours.add(`${fg}/${bg}`);
    }
    return [...colours];
  }, row);
}
