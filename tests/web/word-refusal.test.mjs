// The game's own word list reader, as the page can ask it of a challenge's
// word before making a link or playing one: the WebAssembly build's
// pendu_word_refusal, asked through the page's session.mjs in headless
// Chromium on the site's game, which says why the game would refuse a
// list of that one word, in the words of its own message, or nothing.
//   PENDU_SITE=build-web/site node tests/web/word-refusal.test.mjs
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { chromiumPath, launchBrowser, serveSite } from './browser.mjs';

if (!fs.existsSync(chromiumPath)) {
  console.log(`skipped: the web tests need Chromium (${chromiumPath}; apt-get install chromium)`);
  process.exit(77); // CTest's skip code, as set in tests/web/web.cmake
}

const untypable = "ne se tape pas d'une seule touche";
// A word as the page holds it (a JavaScript string), and what the game
// says of it.
const cases = [
  { name: 'a plain word plays', word: 'chat', refusal: '' },
  { name: 'accents fold', word: 'élève', refusal: '' },
  { name: 'decomposed accents fold', word: 'e\u0301le\u0300ve', refusal: '' },
  { name: 'letters of other Latin scripts fold', word: 'Łódź', refusal: '' },
  { name: 'the typographic apostrophe is a key', word: 'aujourd’hui', refusal: '' },
  { name: 'Cyrillic', word: 'кот', refusal: `le caractere к (U+043A) ${untypable}` },
  { name: 'an emoji', word: 'chat😀', refusal: `le caractere 😀 (U+1F600) ${untypable}` },
  { name: 'a combining accent on no letter', word: '\u0301a', refusal: `le caractere U+0301 ${untypable}` },
  { name: 'a lone surrogate, sent as U+FFFD', word: 'a\ud800', refusal: `le caractere \ufffd (U+FFFD) ${untypable}` },
  { name: 'a C0 control', word: 'ab\u001b]0;T', refusal: 'un caractere de controle (U+001B) dans un mot' },
  { name: 'a C1 control', word: 'ab\u009b31m', refusal: 'un caractere de controle (U+009B) dans un mot' },
  { name: 'a no-break space inside', word: 'pomme\u00a0de\u00a0terre',
    refusal: "une espace insecable au milieu d'un mot (un seul mot par ligne)" },
  { name: 'a blank inside', word: 'pomme de', refusal: "un blanc au milieu d'un mot (un seul mot par ligne)" },
  { name: 'a comment', word: '#chat', refusal: 'aucun mot dans la liste' },
  { name: 'nothing', word: '', refusal: 'aucun mot dans la liste' },
];

let server;
let browser;
let page;
before(async () => {
  server = await serveSite();
  browser = await launchBrowser();
  page = await browser.context.newPage();
  await page.goto(server.url);
  // The page's own reader, on a game module of its own that is never
  // started.
  await page.evaluate(async () => {
    const [{ default: createGame }, { wordListReader }] = await Promise.all([import('./pendu.js'), import('./session.mjs')]);
    window.refusalOf = await wordListReader({ createGame, compiled: WebAssembly.compileStreaming(fetch('pendu.wasm')) });
  });
});
after(async () => {
  await browser?.close();
  await server?.close();
});

for (const { name, word, refusal } of cases) {
  test(name, async () => assert.equal(await page.evaluate((typed) => window.refusalOf(typed), word), refusal));
}
