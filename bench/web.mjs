// What the web page costs a player, in headless Chromium: the bytes it
// transfers, the time from navigation to the first prompt, and the time
// from Enter to the next prompt over a 20-guess game.
//   node bench/web.mjs     (bench/web.sh builds the site first)
import { launchBrowser, openGame, serveSite, typeLine, waitForRead } from '../tests/web/browser.mjs';

const loads = 10;
// Five letters found, five missed and ten wrong words: twenty guesses, and
// the game still on.
const guesses = ['p', 'z', 'pendule', 'e', 'x', 'pendant', 'n', 'w', 'pendus', 'd', 'v',
  'pendre', 'a', 'q', 'pente', 'pendaisons', 'pendules', 'pendue', 'pendant', 'pend'];

function summary(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (fraction) => sorted[Math.min(sorted.length - 1, Math.floor(fraction * sorted.length))];
  return `median ${at(0.5).toFixed(1)} ms, max ${sorted.at(-1).toFixed(1)} ms`;
}

const server = await serveSite();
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
} finally {
  await browser.close();
  await server.close();
}
