// What the web page costs a player, in headless Chromium: the bytes it
// transfers, the time from navigation to the first prompt, the time from
// Enter to the next prompt over a 20-guess game, and a word of a megabyte
// pasted at the word prompt.
//   node bench/web.mjs     (bench/web.sh builds the site first)
import { launchBrowser, openGame, reads, serveSite, typeLine, waitForRead } from '../tests/web/browser.mjs';

const loads = 10;
// Five letters found, five missed and ten wrong words: twenty guesses, and
// the game still on.
const guesses = ['p', 'z', 'pendule', 'e', 'x', 'pendant', 'n', 'w', 'pendus', 'd', 'v',
  'pendre', 'a', 'q', 'pente', 'pendaisons', 'pendules', 'pendue', 'pendant', 'pend'];

const longWord = 'x'.repeat(1_000_000);
const longWordRuns = 3;

function summary(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (fraction) => sorted[Math.min(sorted.length - 1, Math.floor(fraction * sorted.length))];
  return `median ${at(0.5).toFixed(1)} ms, max ${sorted.at(-1).toFixed(1)} ms`;
}

const server = await serveSite();
const serverUrl = server.url;
const browser = await launchBrowser();
try {
  const firstPrompt = [];
  let transferred = [];
  for (let load = 0; load < loads; ++load) {
    const { page } = await openGame(browser.context, server.url);
    // Every file the page took, by its size as served.
    [firstPrompt[load], transferred] = await page.evaluate(() => [
      performance.getEntriesByName('pendu:waiting')[0].startTime,
      [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')]
        .map((entry) => ({ name: new URL(entry.name).pathname, size: entry.decodedBodySize })),
    ]);
    await page.close();
  }
  const bytes = transferred.reduce((total, file) => total + file.size, 0);
  console.log(`transferred: ${bytes} bytes (${(bytes / 1024).toFixed(0)} KiB; goal: under 1 MB)`);
  for (const file of transferred) console.log(`  ${file.name}: ${file.size} bytes`);
  console.log(`navigation to the first prompt, ${loads} new tabs: ${summary(firstPrompt)} (goal: 300 ms)`);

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

  const { page } = await openGame(browser.context, server.url);
  await typeLine(page, 'pendaison');
  for (const guess of guesses) await typeLine(page, guess);
  const answers = await page.evaluate(() => {
    const enters = performance.getEntriesByName('pendu:enter').map((mark) => mark.startTime);
    const waits = performance.getEntriesByName('pendu:waiting').map((mark) => mark.startTime);
    return enters.slice(1).map((enter) => waits.find((wait) => wait > enter) - enter);
  });
  console.log(`Enter to the next prompt, ${answers.length} guesses: ${summary(answers)} (goal: 20 ms)`);
  await page.close();

  await measureLongWord(browser);
} finally {
  await browser.close();
  await server.close();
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
