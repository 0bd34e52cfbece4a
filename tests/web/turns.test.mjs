// The game's turns as the page reads them (web/turns.mjs), from every
// golden transcript (tests/golden/, tests/golden/solo/, whatever they are
// now) as a pipe gets it, and from the same sessions played through the
// page's own game in node, as the page's terminal gets them (escape
// sequences, control characters in caret notation): every line read as
// one of the game's texts, each session's turns as the rules have them,
// the same turns from both, in any pieces. A change to any of the game's
// texts fails here.
//   node --test tests/web/turns.test.mjs
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { CHANCES, maskPositions, texts, TurnReader } from '../../web/turns.mjs';
import { play, withoutGame } from './game.mjs';

const golden = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', 'golden');
const alone = path.join(golden, 'solo');
const ALONE_LIST = 'un_mot.txt';

// Each session of the golden folders: its input, its transcripts (one of
// the Windows console's among them, for some), and the arguments it is
// played with.
const sessions = [golden, alone].flatMap((folder) => fs.readdirSync(folder)
  .filter((file) => file.endsWith('.in')).sort().map((file) => {
    const name = file.slice(0, -'.in'.length);
    const transcripts = fs.readdirSync(folder).filter((other) => other.startsWith(`${name}.`) && other.endsWith('.out'));
    return {
      name: path.relative(golden, path.join(folder, name)),
      input: fs.readFileSync(path.join(folder, file)),
      transcripts: transcripts.sort().map((transcript) => ({
        name: transcript, bytes: fs.readFileSync(path.join(folder, transcript)),
      })),
      args: folder === alone ? ['--mots', ALONE_LIST] : [],
      files: folder === alone ? { [ALONE_LIST]: fs.readFileSync(path.join(alone, ALONE_LIST)) } : {},
    };
  }));

// The turns of output given in pieces of `piece` bytes (all at once by
// default).
function turnsOf(bytes, { terminal, piece = bytes.length || 1 }) {
  const turns = [];
  const reader = new TurnReader({ turn: (turn) => turns.push(turn), terminal });
  for (let at = 0; at < bytes.length; at += piece) reader.read(bytes.subarray(at, at + piece));
  reader.end();
  return turns;
}

// A turn read from a pipe as a terminal would show it: control
// characters in caret notation (^@ for NUL), as the game writes them there.
function shownOnTerminal(turn) {
  const caret = (text) => text.replace(/[\x00-\x1f\x7f]/g,
    (control) => `^${String.fromCharCode(control.charCodeAt(0) ^ 0x40)}`);
  return Object.fromEntries(Object.entries(turn).map(([key, value]) =>
    [key, typeof value === 'string' && key !== 'kind' ? caret(value) : value]));
}

// What every session's turns must be, whatever its transcript: each game
// opens with its title, then the word prompt or, alone, the first guess
// prompt; every mask of a game is as long as its first; a letter found
// shows in the next mask; each miss costs one chance of eleven, and the
// word is shown only when none is left; a game pauses only once won, lost
// or ended by its found letters.
function assertFollowsTheRules(turns, where) {
  let game = null;
  for (const [i, turn] of turns.entries()) {
    const at = `${where}, turn ${i}: ${JSON.stringify(turn).slice(0, 200)}`;
    assert.notEqual(turn.kind, 'other', `${at}: a line that is none of the game's texts`);
    if (turn.kind === 'newGame') {
      game = { chances: CHANCES, length: null, found: null, last: 'newGame' };
      continue;
    }
    assert.ok(game !== null, `${at}: before any title`);
    switch (turn.kind) {
      case 'wordPrompt':
        assert.equal(game.last, 'newGame', at);
        break;
      case 'guessPrompt':
      case 'pause': {
        const positions = maskPositions(turn.mask);
        game.length ??= positions.length;
        assert.equal(positions.length, game.length, at);
        assert.equal(turn.chancesLeft, game.chances, at);
        if (game.found !== null) assert.ok(positions.includes(game.found), `${at}: ${game.found} found`);
        game.found = null;
        if (turn.kind === 'pause') assert.ok(['won', 'lost', 'letterFound'].includes(game.last), at);
        break;
      }
      case 'letterFound':
        game.found = turn.letter;
        break;
      case 'letterMissed':
        assert.equal(turn.chancesLeft, game.chances - 1, at);
        game.chances = turn.chancesLeft;
        break;
      case 'lost':
        assert.deepEqual([game.last, game.chances], ['letterMissed', 0], at);
        break;
      case 'won':
      case 'wrongWord':
        break;
      default:
        assert.fail(`${at}: a turn of no kind known`);
    }
    game.last = turn.kind;
  }
}

describe('the turns of each golden transcript, as a pipe gets it', () => {
  for (const { name, transcripts } of sessions) {
    for (const transcript of transcripts) {
      test(`${path.dirname(name) === '.' ? '' : `${path.dirname(name)}/`}${transcript.name}`, () => {
        const turns = turnsOf(transcript.bytes, { terminal: false });
        assertFollowsTheRules(turns, transcript.name);
        assert.ok(turns.some((turn) => turn.kind === 'newGame'), 'a game at least');
        // A piece at a time, down to a byte, the same turns.
        for (const piece of [1, 7, 64]) assert.deepEqual(turnsOf(transcript.bytes, { terminal: false, piece }), turns);
      });
    }
  }
});

describe('the same sessions played by the page\'s game, as its terminal gets them', () => {
  for (const { name, input, transcripts, args, files } of sessions) {
    test(name, { skip: withoutGame() }, async () => {
      const { output, status } = await play({ args, files, input: input.toString('utf8') });
      assert.equal(status, 0);
      const turns = turnsOf(output, { terminal: true });
      assertFollowsTheRules(turns, name);
      const piped = transcripts.find((transcript) => !transcript.name.includes('.windows.'));
      assert.deepEqual(turns, turnsOf(piped.bytes, { terminal: false }).map(shownOnTerminal));
      // Cut anywhere, an escape sequence or a character included.
      for (const piece of [1, 5, 4096]) assert.deepEqual(turnsOf(output, { terminal: true, piece }), turns);
    });
  }
});

describe('what each turn holds', () => {
  const sessionsToRead = [
    {
      name: 'won_by_word', turns: [
        { kind: 'newGame' },
        { kind: 'wordPrompt' },
        { kind: 'guessPrompt', mask: '_ _ _ _', chancesLeft: 11 },
        { kind: 'letterFound', letter: 'c' },
        { kind: 'guessPrompt', mask: 'c _ _ _', chancesLeft: 11 },
        { kind: 'letterMissed', letter: 'z', chancesLeft: 10 },
        { kind: 'guessPrompt', mask: 'c _ _ _', chancesLeft: 10 },
        { kind: 'wrongWord', word: 'chien' },
        { kind: 'guessPrompt', mask: 'c _ _ _', chancesLeft: 10 },
        { kind: 'letterFound', letter: 't' },
        { kind: 'guessPrompt', mask: 'c _ _ t', chancesLeft: 10 },
        { kind: 'won' },
        { kind: 'pause', mask: 'c _ _ t', chancesLeft: 10 },
        { kind: 'newGame' },
        { kind: 'wordPrompt' },
      ],
    },
    {
      // Alone: no word prompt; eleven misses, the word shown.
      name: 'solo/lost_by_eleven_misses', turns: [
        { kind: 'newGame' },
        { kind: 'guessPrompt', mask: '_ _ _ _ _ _ _ _', chancesLeft: 11 },
        ...[...'abdfghjkmno'].flatMap((letter, miss) => [
          { kind: 'letterMissed', letter, chancesLeft: 10 - miss },
          ...(miss < 10 ? [{ kind: 'guessPrompt', mask: '_ _ _ _ _ _ _ _', chancesLeft: 10 - miss }] : []),
        ]),
        { kind: 'lost', word: 'ecureuil' },
        { kind: 'pause', mask: '_ _ _ _ _ _ _ _', chancesLeft: 0 },
        { kind: 'newGame' },
        { kind: 'guessPrompt', mask: '_ _ _ _ _ _ _ _', chancesLeft: 11 },
      ],
    },
  ];
  for (const { name, turns } of sessionsToRead) {
    test(name, () => {
      assert.deepEqual(turnsOf(fs.readFileSync(path.join(golden, `${name}.out`)), { terminal: false }), turns);
    });
  }

  test('control characters and bytes of no character, as a terminal and as a pipe show them', () => {
    const [found, missed] = [texts.letterFound.join('^A'), texts.letterMissed.join('\x01')];
    const screen = (feedback, mask) => `\x1b[H\x1b[2J\x1b[0;92;40m${feedback}\n\x1b[0;96;40m${mask}\n\x1b[0;93;40m${'\n'.repeat(12)}`;
    const terminal = Buffer.from(`${texts.title}\n^A _ \xff \n${texts.guessPrompt}${screen(found, '^A _ \xff ')}`, 'latin1');
    assert.deepEqual(turnsOf(terminal, { terminal: true }).slice(1), [
      { kind: 'guessPrompt', mask: '^A _ \ufffd', chancesLeft: 11 },
      { kind: 'letterFound', letter: '^A' },
    ]);
    // Through a pipe the control character is the game's as it is, an
    // escape among them.
    const piped = Buffer.from(`${texts.title}\n\x1b _ \n${texts.guessPrompt}${missed}\n${texts.chancesLeft.join('10')}\n`);
    assert.deepEqual(turnsOf(piped, { terminal: false }).slice(1), [
      { kind: 'guessPrompt', mask: '\x1b _', chancesLeft: 11 },
      { kind: 'letterMissed', letter: '\x01', chancesLeft: 10 },
    ]);
  });

  test('a prompt is told as soon as it is written whole, before the game reads', () => {
    const turns = [];
    const reader = new TurnReader({ turn: (turn) => turns.push(turn) });
    const [first, second] = [texts.wordPrompt.slice(0, 9), texts.wordPrompt.slice(9)];
    reader.read(Buffer.from(`\x1b[0;92;40m${texts.title}\n${first}`));
    assert.deepEqual(turns, [{ kind: 'newGame' }]);
    reader.read(Buffer.from(second));
    assert.deepEqual(turns, [{ kind: 'newGame' }, { kind: 'wordPrompt' }]);
  });
});

// Each of the game's texts changed by a letter, in a transcript that holds
// it: what reads it no longer reads it the same, so a change to the game's
// texts that the golden transcripts take in fails the tests above.
describe('a text of the game changed is seen', () => {
  const transcript = fs.readFileSync(path.join(golden, 'won_by_word.out'), 'latin1')
    + fs.readFileSync(path.join(golden, 'lost_by_eleven_misses.out'), 'latin1');
  const pieces = Object.entries(texts).flatMap(([name, text]) =>
    (Array.isArray(text) ? text.map((piece, i) => [`${name}[${i}]`, piece]) : [[name, text]])
      .filter(([, piece]) => piece.trim() !== ''));
  const read = (text) => turnsOf(Buffer.from(text, 'latin1'), { terminal: false });
  const unchanged = read(transcript);
  for (const [name, piece] of pieces) {
    test(name, () => {
      assert.ok(transcript.includes(piece), `no transcript here holds ${JSON.stringify(piece)}`);
      const letter = piece.search(/[a-z.>!:]/i);
      const changed = piece.slice(0, letter) + (piece[letter] === 'x' ? 'y' : 'x') + piece.slice(letter + 1);
      assert.notDeepEqual(read(transcript.replaceAll(piece, changed)), unchanged);
    });
  }
});
