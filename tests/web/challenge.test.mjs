// The challenges' links (web/challenge.mjs) without a browser: links
// sent before still open their word, a word there and back, never readable
// at a glance, and every link that cannot be played told apart; the words
// refused, by the page's own rules and by the game's reader of lists (the
// site's, where it is built); the result the friend sends back.
//   node --test tests/web/challenge.test.mjs
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  fragmentFor, MAX_WORD_BYTES, PREFIX, refusal, resultText, trimmed, wordIn,
} from '../../web/challenge.mjs';
import { wordListReader } from '../../web/session.mjs';
import { siteGame, withoutGame } from './game.mjs';

// Links as the first version made them, and their words: whatever changes
// in the scrambling, a link already sent must open the same game.
const sentLinks = [
  { fragment: '#defi=6U8OsXJf3g', word: 'girafe' },
  { fragment: '#defi=7d0', word: 'a' },
  { fragment: '#defi=afhRfG7w', word: 'PENDU' },
  { fragment: '#defi=ZMqLcbZoLWeApqdNwg', word: 'eeeeeeeeeeee' },
  { fragment: '#defi=4Pqw2bIa7axtMF2C5dSFreXKmxiqBIk797I', word: 'anticonstitutionnellement' },
  { fragment: '#defi=1YfW3_pI', word: 'été' },
  { fragment: '#defi=46tDM8V4-g', word: 'a😀b' },
  { fragment: '#defi=T4nyCAc', word: '\ufeffa' },
  { fragment: '#defi=5fXkKosl6KQ', word: 'a\x01\x1b[31m' },
  { fragment: '#defi=lXxQtd9CMoOJKHRxo-5WTw0USM1X2iqbAcBsiRuGTmeFrEDlz3Iis3lYZKGTHkZ__UQ4_UcKGsvx8Fy5C7Y-l3U',
    word: 'x'.repeat(64) },
];
for (const { fragment, word } of sentLinks) {
  test(`a link sent before still opens ${JSON.stringify(word.slice(0, 12))}, and the word still makes it`, () => {
    assert.deepEqual(wordIn(fragment), { word });
    assert.equal(fragmentFor(word), fragment);
  });
}

const words = [
  { name: 'a word of the list', word: 'girafe' },
  { name: 'one letter', word: 'a' },
  { name: 'a letter many times', word: 'eeeeeeeeeeee' },
  { name: 'accents', word: 'été' },
  { name: 'a character of four bytes', word: 'a😀b' },
  { name: 'control characters', word: 'a\x01\x1b[31m' },
  { name: 'a byte-order mark', word: '\ufeffa' },
  { name: 'the longest', word: 'é'.repeat(MAX_WORD_BYTES / 2) },
];

// The forms a reader might try first: the word as it is, and its base64
// (standard or for addresses, padded or not).
function plainForms(word) {
  const base64 = Buffer.from(word).toString('base64');
  return [word, base64, base64.replace(/=+$/, ''), Buffer.from(word).toString('base64url')];
}

for (const { name, word } of words) {
  test(`${name}: there and back, and not to be read in the link`, () => {
    const fragment = fragmentFor(word);
    assert.match(fragment, /^#defi=[A-Za-z0-9_-]+$/);
    assert.deepEqual(wordIn(fragment), { word });
    for (const form of plainForms(word)) assert.ok(!fragment.includes(form), `${fragment} holds ${form}`);
    // Nor is it in the link's bytes, at any place.
    if (word.length > 1) {
      assert.ok(!Buffer.from(fragment.slice('#defi='.length), 'base64url').includes(Buffer.from(word)), fragment);
    }
  });
}

test('the same word makes the same link; a letter changed, another link', () => {
  assert.equal(fragmentFor('girafe'), fragmentFor('girafe'));
  assert.notEqual(fragmentFor('girafe'), fragmentFor('girafa'));
  // A repeated letter does not show as a repeated character.
  const code = fragmentFor('aaaaaaaaaaaa').slice('#defi='.length);
  assert.ok(!/(.)\1\1/.test(code), code);
});

const girafe = fragmentFor('girafe');
const broken = [
  { name: 'nothing after the prefix', fragment: '#defi=', fault: /aucun mot/ },
  { name: 'a check byte and no word', fragment: '#defi=AA', fault: /aucun mot/ },
  { name: 'characters of no base64', fragment: '#defi=ab+c/d==', fault: /ne se lit pas/ },
  { name: 'a blank', fragment: `${girafe.slice(0, 8)} ${girafe.slice(8)}`, fault: /ne se lit pas/ },
  { name: 'a length no base64 has', fragment: '#defi=abcde', fault: /ne se lit pas/ },
  { name: 'a character changed', fragment: girafe.slice(0, -1) + (girafe.at(-1) === 'A' ? 'B' : 'A'), fault: /abime/ },
  { name: 'cut short', fragment: girafe.slice(0, -3), fault: /abime/ },
  // Made as the page makes a link, of bytes that are no UTF-8: "ch\xe8vre".
  { name: 'Latin-1 bytes', fragment: '#defi=YHj8QZV6Bw', fault: /abime/ },
];
for (const { name, fragment, fault } of broken) {
  test(`a link with ${name} says why it cannot be played`, () => {
    const found = wordIn(fragment);
    assert.equal(found?.word, undefined, JSON.stringify(found));
    assert.match(found.fault, fault);
  });
}

// A challenge's link typed or passed on not quite as it was made: told as
// a link that is no challenge, not played for two without a word.
const nearMisses = ['#DEFI=6U8OsXJf3g', '#Defi=6U8OsXJf3g', '#defi', '#defi:6U8OsXJf3g', '#defi%3D6U8OsXJf3g',
  '#défi=6U8OsXJf3g', '#d%C3%A9fi=6U8OsXJf3g', '#D%C3%89FI=6U8OsXJf3g', '#defi =6U8OsXJf3g'];
for (const fragment of nearMisses) {
  test(`${fragment} says it is not a challenge's link as it should be`, () => {
    assert.match(wordIn(fragment)?.fault ?? 'null', /ne commence pas par #defi= tel quel/);
  });
}

test('an address that is no challenge\'s is none', () => {
  for (const fragment of ['', '#', '#seul', '#defile', '#defi2=abc', '#x#defi=6U8OsXJf3g']) {
    assert.equal(wordIn(fragment), null, fragment);
  }
});

test('a fragment too long for any word is refused before it is decoded', (t) => {
  // The longest word's code is read; one character more is not decoded.
  const longest = fragmentFor('x'.repeat(MAX_WORD_BYTES));
  assert.deepEqual(wordIn(longest), { word: 'x'.repeat(MAX_WORD_BYTES) });
  const decoded = t.mock.method(globalThis, 'atob');
  for (const fragment of [fragmentFor('x'.repeat(MAX_WORD_BYTES + 1)), `${PREFIX}${'A'.repeat(2_000_000)}`]) {
    assert.deepEqual(wordIn(fragment), { fault: `le mot depasse ${MAX_WORD_BYTES} octets` });
  }
  assert.equal(decoded.mock.callCount(), 0);
});

// Each word the page refuses itself, without asking the game's reader, and
// what its link, made all the same, gives: the word back for the page to
// refuse, or why it holds none the game could play.
const refusedByThePage = [
  { name: 'empty', word: '', said: /vide/, link: { fault: 'il ne porte aucun mot' } },
  { name: 'with a line end, which would make two lines of the list', word: 'pomme\nde', said: /plusieurs lignes/ },
  { name: 'a comment of the list', word: '#pomme', said: /commence par #/ },
  { name: 'a byte too long', word: `${'é'.repeat(MAX_WORD_BYTES / 2)}a`, said: /1000 octets/,
    link: { fault: 'le mot depasse 1000 octets' } },
];
for (const { name, word, said, link = { word } } of refusedByThePage) {
  test(`a word ${name} is refused by the page, the game's reader not asked`, () => {
    assert.match(refusal(word, () => assert.fail('the reader asked')), said);
    assert.deepEqual(wordIn(fragmentFor(word)), link);
  });
}

test('any other word is the game\'s reader\'s to refuse, in its words', () => {
  const asked = [];
  const reader = (word) => {
    asked.push(word);
    return word === 'pomme de' ? 'la raison du jeu' : '';
  };
  assert.equal(refusal('pomme de', reader), 'la raison du jeu');
  assert.equal(refusal('girafe', reader), null);
  assert.equal(refusal(`${'é'.repeat(MAX_WORD_BYTES / 2)}`, reader), null, 'the longest word');
  assert.deepEqual(asked, ['pomme de', 'girafe', 'é'.repeat(MAX_WORD_BYTES / 2)]);
});

test('with the site\'s game: what its reader refuses, and what it plays', { skip: withoutGame() }, async () => {
  const reader = await wordListReader(siteGame());
  const cases = [
    { word: 'pomme de', said: /^un blanc au milieu d'un mot/ },
    { word: 'pomme\tde', said: /^un blanc au milieu d'un mot/ },
    { word: 'кот', said: /^le caractere к \(U\+043A\)/ },
    { word: 'a\x01\x1b[31m', said: /^un caractere de controle \(U\+0001\)/ },
    { word: '\ufeff', said: /^aucun mot/ },
    { word: 'girafe', said: null },
    { word: 'été', said: null },
    { word: '\ufeffa', said: null },
  ];
  for (const { word, said } of cases) {
    const fault = refusal(word, reader);
    if (said === null) assert.equal(fault, null, word); else assert.match(fault ?? 'null', said, word);
  }
});

test('the blanks around a word are taken off as the list reader does, no others', () => {
  assert.equal(trimmed(' \t girafe \r\n'), 'girafe');
  assert.equal(trimmed('\u00a0girafe'), '\u00a0girafe');
});

test('the result sent back says found or not, with the misses, and where to send another', () => {
  const address = 'https://exemple.fr/pendu/';
  const results = [
    { result: { found: true, misses: 0, chances: 11 },
      text: `J'ai trouve ton mot au pendu, avec 0 erreur sur 11. Envoie-m'en un autre : ${address}` },
    { result: { found: true, misses: 3, chances: 11 },
      text: `J'ai trouve ton mot au pendu, avec 3 erreurs sur 11. Envoie-m'en un autre : ${address}` },
    { result: { found: false, misses: 11, chances: 11 },
      text: `Je n'ai pas trouve ton mot au pendu (11 erreurs sur 11). Envoie-m'en un autre : ${address}` },
  ];
  for (const { result, text } of results) assert.equal(resultText(result, address), text);
});
