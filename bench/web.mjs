// What the web page costs a player, in headless Chromium: the bytes a
// first visit transfers; the time from navigation to the first prompt in
// a new tab, side by side with a floor page that only draws the same
// screen with the same widget (bench/floor.mjs), and in a tab already
// open; the time from Enter to the next prompt over a 20-guess game; and a
// word of a megabyte pasted at the word prompt. Given another build of the
// site (PENDU_BENCH_BEFORE, a folder: a build before a change), its first
// visit and its first prompt are measured too, in turn with the others.
//   node bench/web.mjs     (bench/web.sh builds the site first)
//   PENDU_BENCH_BEFORE=/tmp/site-before node bench/web.mjs
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchBrowser, openGame, reads, serveSite, site, typeLine, waitForRead } from '../tests/web/browser.mjs';

const loads = 10;
// New tabs of each, the page's and the floor's taking turns.
const tabs = Number(process.env.PENDU_BENCH_TABS ?? 15);
// Five letters found, five missed and ten wrong words: twenty guesses, and
// the game still on.
const guesses = ['p', 'z', 'pendule', 'e', 'x', 'pendant', 'n', 'w', 'pendus', 'd', 'v',
  'pendre', 'a', 'q', 'pente', 'pendaisons', 'pendules', 'pendue', 'pendant', 'pend'];

const longWord = 'x'.repeat(1_000_000);
const longWordRuns = 3;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

function summary(values) {
  return `median ${median(values).toFixed(1)} ms, max ${Math.max(...values).toFixed(1)} ms`;
}

// The floor's site: the page's document with floor.mjs for its scripts,
// beside the site's other files.
function floorSite() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'pendu-floor-'));
  const page = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
  const floor = page
    .replace(/<link rel="(modulepreload|preload)" href="(?!xterm)[^"]*"[^>]*>\n/g, '')
    .replace(/<script src="pendu\.js[^"]*" defer><\/script>\n/, '')
    .replace(/page\.js\?v=/, 'floor.mjs?v=');
  if (/"(page\.js|pendu\.js|pendu\.wasm|(?!xterm|floor)[a-z-]+\.mjs)[?"]/.test(floor)) {
    throw new Error('the floor page still asks for the game');
  }
  fs.writeFileSync(path.join(folder, 'index.html'), floor);
  fs.copyFileSync(path.join(path.dirname(fileURLToPath(import.meta.url)), 'floor.mjs'), path.join(folder, 'floor.mjs'));
  // The widget, the manifest, the icons, as the site has them.
  for (const file of fs.readdirSync(site).filter((name) => !name.startsWith('index.html'))) {
    fs.copyFileSync(path.join(site, file), path.join(folder, file));
  }
  return { folder };
}

// A first visit: every byte the page's load moves, as Chromium counts
// them (encodedDataLength, headers included), by file; and what its
// service worker moves to keep the site, which should come from the
// browser's cache.
async function firstVisit(browser, url) {
  const context = await browser.newContext({ serviceWorkers: 'allow' });
  try {
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    const files = new Map();
    cdp.on('Network.responseReceived', ({ requestId, response }) => files.set(requestId, {
      name: new URL(response.url).pathname, encoding: response.headers['content-encoding'] ?? 'none',
    }));
    cdp.on('Network.loadingFinished', ({ requestId, encodedDataLength }) => {
      files.get(requestId).bytes = encodedDataLength;
    });
    const worker = [];
    context.on('requestfinished', (request) => {
      if (request.serviceWorker()) worker.push(request.sizes());
    });
    await page.goto(url);
    await waitForRead(page, 0);
    const sizes = await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      return Object.fromEntries([...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')]
        .map((entry) => [new URL(entry.name).pathname, entry.decodedBodySize]));
    });
    // The worker's last file kept, or a bounded wait.
    for (let tries = 0; tries < 50 && (await page.evaluate(() => caches.keys())).length === 0; ++tries) {
      await page.waitForTimeout(100);
    }
    const workerBytes = (await Promise.all(worker)).reduce((total, { responseBodySize, responseHeadersSize }) =>
      total + (responseBodySize < 0 ? 0 : responseBodySize + responseHeadersSize), 0);
    return { files: [...files.values()].filter((file) => file.bytes !== undefined), sizes, workerBytes };
  } finally {
    await context.close();
  }
}

// Navigation to the first prompt in a new tab of the context.
async function firstPromptInNewTab(context, url) {
  const page = await context.newPage();
  await page.goto(url);
  await waitForRead(page, 0);
  const time = await page.evaluate(() => performance.getEntriesByName('pendu:waiting')[0].startTime);
  await page.close();
  return time;
}

const floor = floorSite();
const server = await serveSite();
const floorServer = await serveSite(floor.folder);
const beforeFolder = process.env.PENDU_BENCH_BEFORE;
const beforeServer = beforeFolder ? await serveSite(beforeFolder) : null;
const serverUrl = server.url;
// The page and the floor compared in a player's profile, where the
// browser keeps compiled code, neither with a service worker.
const browser = await launchBrowser({ serviceWorkers: 'block' });
try {
  const sites = [['the page', server], ...(beforeServer ? [[`the build in ${beforeFolder}`, beforeServer]] : [])];
  for (const [name, { url }] of sites) {
    const visit = await firstVisit(browser, url);
    const moved = visit.files.reduce((total, file) => total + file.bytes, 0);
    const decoded = Object.values(visit.sizes).reduce((total, size) => total + size, 0);
    console.log(`${name}: a first visit moves ${moved} bytes, headers included (goal: at most 200 KB), `
      + `${decoded} bytes once decoded; its service worker ${visit.workerBytes} more`);
    for (const file of visit.files) {
      console.log(`  ${file.name}: ${file.bytes} bytes (${file.encoding}; ${visit.sizes[file.name] ?? '?'} decoded)`);
    }
  }

  // Returning players' tabs, the files in the browser's cache, the page
  // and the floor (and the build before) taking turns, each first in
  // turn.
  const rounds = [server, floorServer, ...(beforeServer ? [beforeServer] : [])].map(({ url }) => ({ url, times: [] }));
  const [page, bare, before] = rounds.map(({ times }) => times);
  for (const { url } of rounds) await firstPromptInNewTab(browser.profile, url);
  for (let tab = 0; tab < tabs; ++tab) {
    for (let turn = 0; turn < rounds.length; ++turn) {
      const { url, times } = rounds[(tab + turn) % rounds.length];
      times.push(await firstPromptInNewTab(browser.profile, url));
    }
  }
  console.log(`navigation to the first prompt, ${tabs} new tabs each: the page ${summary(page)}; `
    + `the floor ${summary(bare)}; the page's median ${(median(page) / median(bare)).toFixed(2)} times the floor's (goal: 1.1)`);
  if (before) {
    console.log(`  the build before: ${summary(before)}; ${(median(before) / median(bare)).toFixed(2)} times the floor's`);
  }

  // The same in a private window, which keeps no compiled code, and with
  // the page's service worker.
  const kept = await browser.newContext({ serviceWorkers: 'allow' });
  const withWorker = [];
  try {
    const { page: first } = await openGame(kept, server.url);
    await first.evaluate(() => navigator.serviceWorker.ready);
    await first.close();
    for (let tab = 0; tab < tabs; ++tab) withWorker.push(await firstPromptInNewTab(kept, server.url));
  } finally {
    await kept.close();
  }
  console.log(`the page in a private window, from its service worker's cache, ${tabs} new tabs: ${summary(withWorker)}`);

  // The same, navigating a tab that is open already: no new renderer.
  const tab = await openGame(browser.context, server.url);
  const again = [];
  for (let load = 0; load < loads; ++load) {
    await tab.page.goto(`${server.url}?load=${load}`);
    await waitForRead(tab.page, 0);
    again.push(await tab.page.evaluate(() =>
      performance.getEntriesByName('pendu:waiting')[0].startTime));
  }
  await tab.page.close();
  console.log(`navigation to the first prompt, ${loads} loads in one tab: ${summary(again)}`);

  const { page: game } = await openGame(browser.context, server.url);
  await typeLine(game, 'pendaison');
  for (const guess of guesses) await typeLine(game, guess);
  const answers = await game.evaluate(() => {
    const enters = performance.getEntriesByName('pendu:enter').map((mark) => mark.startTime);
    const waits = performance.getEntriesByName('pendu:waiting').map((mark) => mark.startTime);
    return enters.slice(1).map((enter) => waits.find((wait) => wait > enter) - enter);
  });
  console.log(`Enter to the next prompt, ${answers.length} guesses: ${summary(answers)} (goal: 20 ms)`);
  await game.close();

  await measureLongWord(browser);
} finally {
  await browser.close();
  await server.close();
  await floorServer.close();
  await beforeServer?.close();
  fs.rmSync(floor.folder, { recursive: true, force: true });
}

// The tasks over 50 ms the page has run since it was opened, and the time
// of the last key pressed, as the page saw them.
function watchTasks(page) {
  return page.evaluate(() => {
    window.longTasks = [];
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) window.longTasks.push(entry.duration);
    }).observe({ type: 'longtask' });
    addEventListener('keydown', () => { window.lastKey = performance.now(); }, true);
  });
}

// From the last key to the game's next prompt, and the longest task over
// 50 ms in that time (0 for none), once the page has drawn it all.
async function sinceKey(page, before) {
  await waitForRead(page, before);
  return page.evaluate(() => new Promise((resolve) => {
    requestAnimationFrame(() => window.penduTerminal.write('', () => {
      const prompt = performance.getEntriesByName('pendu:waiting').at(-1).startTime;
      resolve([prompt - window.lastKey, Math.max(0, ...window.longTasks)]);
      window.longTasks = [];
    }));
  }));
}

// The word pasted as a player pastes it, from the clipboard with Ctrl+V:
// with its line end, and without it, Enter pressed once its echo is drawn.
async function measureLongWord(browser) {
  const context = await browser.newContext({ permissions: ['clipboard-read', 'clipboard-write'] });
  const pasted = [];
  const echoed = [];
  const entered = [];
  try {
    for (let run = 0; run < longWordRuns; ++run) {
      for (const lineEnd of ['\n', '']) {
        const { page } = await openGame(context, serverUrl);
        await page.evaluate((text) => navigator.clipboard.writeText(text), longWord + lineEnd);
        await watchTasks(page);
        const before = await reads(page);
        await page.keyboard.press('Control+v');
        if (lineEnd) {
          pasted.push(await sinceKey(page, before));
        } else {
          echoed.push(await page.evaluate(() => new Promise((resolve) => {
            requestAnimationFrame(() => window.penduTerminal.write('', () => {
              resolve([performance.now() - window.lastKey, Math.max(0, ...window.longTasks)]);
              window.longTasks = [];
            }));
          })));
          await page.keyboard.press('Enter');
          entered.push(await sinceKey(page, before));
        }
        await page.close();
      }
    }
  } finally {
    await context.close();
  }
  const report = (what, figures, goal) => console.log(`${what}, ${figures.length} runs: ${summary(figures.map(([time]) => time))};`
    + ` longest task over 50 ms: ${Math.max(...figures.map(([, task]) => task)).toFixed(0)} ms (0: none)${goal}`);
  report('a 1 MB word pasted with its line end, Ctrl+V to the next prompt', pasted, ' (goal: 1.5 s, no task over 50 ms)');
  report('the same word pasted alone, Ctrl+V to its echo drawn', echoed, '');
  report('then Enter to the next prompt', entered, '');
}
