// The letter keys (web/letter-keys.mjs) without a browser, on a stand-in
// for the page's keys and the account of turns (web/account.mjs) they
// show: what a tap does while the game waits for each thing, each key's
// mark and description as its letter is tried, the focus a mouse leaves where it
// was, the arrows among the letters, and all of it undone; and the page's
// HTML, which draws the keys, in the order the module knows.
//   node --test tests/web/letter-keys.test.mjs
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { TurnAccount } from '../../web/account.mjs';
import { LetterKeys, ROWS } from '../../web/letter-keys.mjs';
import { CHANCES, HIDDEN } from '../../web/turns.mjs';
import { Target } from './stand-ins.mjs';

const page = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', '..', 'web', 'index.html');

// A button of the page: its attributes, and whether it has the focus.
class Button {
  constructor(data = {}) {
    this.dataset = data;
    this.attributes = new Map();
    this.focused = false;
  }
  setAttribute(name, value) { this.attributes.set(name, value); }
  removeAttribute(name) { this.attributes.delete(name); }
  getAttribute(name) { return this.attributes.get(name) ?? null; }
  closest(selector) { return selector === 'button' ? this : null; }
  focus() { this.focused = true; }
}

// The keys' box as the page draws it, the keys activated on it, and what
// they did.
function keysBox() {
  const letters = ROWS.join('').split('').map((letter) => new Button({ lettre: letter }));
  const goOn = new Button();
  const keyboard = new Button();
  const element = Object.assign(new Target(), {
    querySelectorAll: (selector) => (selector === '[data-lettre]' ? letters : []),
    querySelector: (selector) => ({ '[data-continuer]': goOn, '[data-clavier]': keyboard })[selector] ?? null,
  });
  const done = [];
  const keys = new LetterKeys(element, {
    play: (letter) => done.push(['play', letter]),
    goOn: () => done.push(['goOn']),
    typeWord: () => done.push(['typeWord']),
  });
  keys.activate();
  const key = (letter) => letters.find((button) => button.dataset.lettre === letter);
  const account = new TurnAccount({ chances: CHANCES, hidden: HIDDEN });
  // The account takes in turns, and the keys show it.
  const told = (...turns) => {
    for (const turn of turns) account.read(turn);
    keys.show(account);
  };
  const tap = (button) => element.dispatch('click', { target: button });
  return { element, letters, goOn, keyboard, keys, key, done, account, told, tap };
}

const guessPrompt = (mask, chancesLeft = CHANCES) => ({ kind: 'guessPrompt', mask, chancesLeft });

describe('what a tap does, by what the game waits for', () => {
  const cases = [
    { name: 'the word prompt', turns: [{ kind: 'newGame' }, { kind: 'wordPrompt' }], letter: [], goOn: [], active: [false, false] },
    { name: 'a guess prompt', turns: [{ kind: 'newGame' }, guessPrompt('_ _')], letter: [['play', 'e']], goOn: [], active: [true, false] },
    { name: 'the pause', turns: [{ kind: 'newGame' }, guessPrompt('_'), { kind: 'won' }, { kind: 'pause', mask: '_', chancesLeft: CHANCES }],
      letter: [], goOn: [['goOn']], active: [false, true] },
    { name: 'nothing, the game working on a guess', turns: [{ kind: 'newGame' }, guessPrompt('_ _')], sent: true,
      letter: [['play', 'e']], goOn: [], active: [true, false] },
    { name: 'nothing, the game over', turns: [{ kind: 'newGame' }, guessPrompt('_ _')], ended: true, letter: [], goOn: [], active: [false, false] },
  ];
  for (const { name, turns, sent = false, ended = false, letter, goOn: goneOn, active } of cases) {
    test(name, () => {
      const { account, keys, key, goOn, keyboard, done, told, tap } = keysBox();
      told(...turns);
      // A line sent keeps the keys as they are drawn, to be drawn again at
      // the next prompt: the page does not send a tap where the game
      // does not wait.
      if (sent) account.sent();
      if (ended) {
        account.end();
        keys.show(account);
      }
      tap(key('e'));
      assert.deepEqual(done.splice(0), letter, 'a letter');
      tap(goOn);
      assert.deepEqual(done.splice(0), goneOn, 'Continuer');
      tap(keyboard);
      assert.deepEqual(done.splice(0), [['typeWord']], 'the keyboard, at any time');
      assert.deepEqual([key('e').getAttribute('aria-disabled'), goOn.getAttribute('aria-disabled')],
        active.map((on) => String(!on)));
    });
  }

  test('a click on no button, or on a button that is no key of its own, does nothing', () => {
    const { element, done, told, tap } = keysBox();
    told({ kind: 'newGame' }, guessPrompt('_'));
    element.dispatch('click', { target: { closest: () => null } });
    tap(new Button({ lettre: 'e' }));
    assert.deepEqual(done, []);
  });
});

describe('each key shows its letter tried, found or missed', () => {
  test('by a mark of its style and in its description; a capital marks no key; a new game clears them', () => {
    const { letters, key, told } = keysBox();
    told({ kind: 'newGame' }, guessPrompt('_ _ _'), { kind: 'letterFound', letter: 'e' }, guessPrompt('_ e _'),
      { kind: 'letterMissed', letter: 'z', chancesLeft: 10 }, guessPrompt('_ e _', 10),
      { kind: 'letterMissed', letter: 'A', chancesLeft: 9 }, guessPrompt('_ e _', 9),
      { kind: 'letterMissed', letter: 'z', chancesLeft: 8 }, guessPrompt('_ e _', 8));
    const drawn = (button) => [button.getAttribute('data-etat'), button.getAttribute('aria-describedby')];
    assert.deepEqual(drawn(key('e')), ['found', 'lettre-trouvee']);
    assert.deepEqual(drawn(key('z')), ['missed', 'lettre-absente']);
    assert.deepEqual(letters.filter((button) => button.getAttribute('data-etat') !== null).map((button) => button.dataset.lettre),
      ['z', 'e'], 'the others untried, a among them');
    assert.deepEqual(drawn(key('a')), [null, null]);
    told({ kind: 'newGame' }, guessPrompt('_ _'));
    assert.ok(letters.every((button) => drawn(button).every((value) => value === null)));
  });
});

describe('the keys and the focus', () => {
  test('a mouse leaves the focus where it was, a finger does not', () => {
    const { element, key } = keysBox();
    for (const [pointerType, kept] of [['mouse', true], ['touch', false], ['pen', false]]) {
      let prevented = false;
      element.dispatch('pointerdown', { pointerType });
      element.dispatch('mousedown', { target: key('e'), preventDefault: () => { prevented = true; } });
      assert.equal(prevented, kept, pointerType);
    }
  });

  const moves = [
    { from: 'a', key: 'ArrowRight', to: 'z' },
    { from: 'z', key: 'ArrowLeft', to: 'a' },
    { from: 'p', key: 'ArrowRight', to: 'q', name: 'to the next row' },
    { from: 'p', key: 'ArrowDown', to: 'm' },
    { from: 'm', key: 'ArrowDown', to: 'n', name: 'the shorter row\'s last' },
    { from: 'w', key: 'ArrowUp', to: 'q' },
    { from: 'e', key: 'End', to: 'n' },
    { from: 'n', key: 'Home', to: 'a' },
    { from: 'a', key: 'ArrowLeft', to: null, name: 'nowhere before the first' },
    { from: 'a', key: 'ArrowUp', to: null },
    { from: 'n', key: 'ArrowDown', to: null },
    { from: 'e', key: 'Enter', to: null, name: 'a key that moves nothing' },
  ];
  for (const { from, key: pressed, to, name } of moves) {
    test(`${pressed} from ${from}: ${to ?? 'stays'}${name ? ` (${name})` : ''}`, () => {
      const { element, letters, key } = keysBox();
      let prevented = false;
      element.dispatch('keydown', { key: pressed, target: key(from), preventDefault: () => { prevented = true; } });
      assert.equal(prevented, to !== null);
      assert.deepEqual(letters.filter((button) => button.focused).map((button) => button.dataset.lettre), to ? [to] : []);
      if (to) {
        assert.deepEqual(letters.filter((button) => button.getAttribute('tabindex') === '0').map((button) => button.dataset.lettre), [to]);
      }
    });
  }

  test('disposed, nothing listens to the keys any more', () => {
    const { element, keys } = keysBox();
    keys.dispose();
    assert.equal(element.listening, 0);
  });
});

test('the page draws every letter once, in the rows the keys know, the first the letters\' stop of Tab, and what describes them', () => {
  const html = fs.readFileSync(page, 'utf8');
  for (const id of ['lettre-trouvee', 'lettre-absente']) assert.match(html, new RegExp(`<span id="${id}" hidden>`));
  const rows = [...html.matchAll(/<div class="rangee">(.*?)<\/div>/g)].map(([, row]) =>
    [...row.matchAll(/data-lettre="(.)" tabindex="(-?\d)"/g)].map(([, letter, stop]) => ({ letter, stop })))
    .filter((row) => row.length > 0);
  assert.deepEqual(rows.map((row) => row.map(({ letter }) => letter).join('')), ROWS);
  assert.deepEqual(rows.flat().filter(({ stop }) => stop === '0').map(({ letter }) => letter), ['a']);
  assert.equal(new Set(ROWS.join('')).size, 26);
});
