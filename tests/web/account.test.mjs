// The account the page keeps of a game (web/account.mjs), from the turns
// turns.mjs reads in every golden transcript (as a pipe gets it, and as
// the page's terminal gets the same sessions from the site's game): what
// each turn says to a screen reader against what the turn was, never an
// underscore, never the word before the game shows it; the keys' states;
// a game in progress; the result of a game played out. Then sessions read
// sentence by sentence, and what a long word is cut to.
//   node --test tests/web/account.test.mjs
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { MOST_SAID, TurnAccount, Waiting } from '../../web/account.mjs';
import { CHANCES, HIDDEN, TurnReader } from '../../web/turns.mjs';
import { play, withoutGame } from './game.mjs';

const golden = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', 'golden');
const alone = path.join(golden, 'solo');
const ALONE_LIST = 'un_mot.txt';
const ALONE_WORD = 'ecureuil';

const sessions = [golden, alone].flatMap((folder) => fs.readdirSync(folder)
  .filter((file) => file.endsWith('.in')).sort().map((file) => {
    const name = file.slice(0, -'.in'.length);
    return {
      name: path.relative(golden, path.join(folder, name)),
      input: fs.readFileSync(path.join(folder, file)).toString('utf8'),
      transcript: fs.readFileSync(path.join(folder, `${name}.out`)),
      args: folder === alone ? ['--mots', ALONE_LIST] : [],
      files: folder === alone ? { [ALONE_LIST]: fs.readFileSync(path.join(alone, ALONE_LIST)) } : {},
      alone: folder === alone,
    };
  }));

const newAccount = () => new TurnAccount({ chances: CHANCES, hidden: HIDDEN });

function turnsOf(bytes, terminal) {
  const turns = [];
  const reader = new TurnReader({ turn: (turn) => turns.push(turn), terminal });
  reader.read(bytes);
  reader.end();
  return turns;
}

// Each turn with the account as it is once the turn is taken in, and what
// was said.
function account(turns) {
  const taken = newAccount();
  return turns.map((turn) => {
    const said = taken.read(turn);
    return {
      turn, said, waitingFor: taken.waitingFor, inProgress: taken.inProgress, result: taken.result,
      guesses: [...taken.guesses],
      states: Object.fromEntries([...taken.tried.keys()].map((letter) => [letter, taken.stateOf(letter)])),
    };
  });
}

// A word said in a sentence, between other words.
const says = (sentence, word) => new RegExp(`(^|[ ,:.])${word.replace(/[^a-z0-9]/gi, '\\$&')}([ ,:.]|$)`).test(sentence);

// What every session's account must be, whatever the session: one
// sentence at each prompt and pause, none at other turns; at a guess
// prompt or a pause, the word's length, each position as its letter or
// "blanc", the figure as its strokes and the chances left; never an
// underscore, never a word shown only at the loss before it; each letter
// tried with its state; a game in progress from its first guess to its
// end; a result at the pause, found when the word was typed or every
// position shown; each guess's outcome, in order.
function assertTellsTheTurns(taken, { where, secret }) {
  let guessed = new Map();
  let lastOutcome = null;
  let outcomes = [];
  const outcomeOf = { letterFound: 'found', letterMissed: 'missed', wrongWord: 'wrongWord', won: 'won' };
  const lostWords = taken.filter(({ turn }) => turn.kind === 'lost').map(({ turn }) => turn.word);
  const notYetShown = new Set([...lostWords, ...(secret ? [secret] : [])]);
  for (const [i, { turn, said, waitingFor, inProgress, result, states, guesses }] of taken.entries()) {
    const at = `${where}, turn ${i} ${JSON.stringify(turn).slice(0, 120)}: ${said}`;
    if (turn.kind === 'newGame') outcomes = [];
    if (turn.kind in outcomeOf) outcomes.push(outcomeOf[turn.kind]);
    assert.deepEqual(guesses, outcomes, at);
    const prompt = ['wordPrompt', 'guessPrompt', 'pause'].includes(turn.kind);
    assert.equal(said !== null, prompt, at);
    if (turn.kind === 'lost') notYetShown.delete(turn.word);
    if (said !== null) {
      assert.ok(!said.includes(HIDDEN), `${at}: an underscore`);
      for (const word of notYetShown) assert.ok(!says(said, word), `${at}: ${word} before the game shows it`);
    }
    switch (turn.kind) {
      case 'newGame':
        guessed = new Map();
        lastOutcome = null;
        assert.equal(inProgress, false, at);
        break;
      case 'wordPrompt':
        assert.deepEqual([waitingFor, inProgress], [Waiting.word, false], at);
        break;
      case 'guessPrompt':
      case 'pause': {
        const positions = turn.mask.split(' ');
        const misses = CHANCES - turn.chancesLeft;
        assert.ok(said.includes(`${misses} trait${misses > 1 ? 's' : ''} sur ${CHANCES}`), at);
        assert.ok(said.includes(`${turn.chancesLeft} chance${turn.chancesLeft > 1 ? 's' : ''}`), at);
        if (turn.kind === 'guessPrompt' || lastOutcome !== 'lost') {
          assert.ok(said.includes(`${positions.length} lettre${positions.length > 1 ? 's' : ''} : `), at);
          const spoken = said.match(/Le mot, \d+ lettres? : (.*?)\. Pendu/s)[1].split(', ');
          assert.deepEqual(spoken, positions.map((position) => (position === HIDDEN ? 'blanc' : position)), at);
        }
        if (turn.kind === 'guessPrompt') {
          assert.equal(waitingFor, Waiting.guess, at);
          assert.equal(inProgress, lastOutcome !== null, at);
        } else {
          assert.deepEqual([waitingFor, inProgress], [Waiting.pause, false], at);
          const found = lastOutcome === 'won' || (lastOutcome !== 'lost' && !positions.includes(HIDDEN));
          assert.deepEqual(result, { found, misses, chances: CHANCES }, at);
        }
        break;
      }
      case 'letterFound':
      case 'letterMissed':
        if (!guessed.has(turn.letter)) guessed.set(turn.letter, turn.kind === 'letterFound' ? 'found' : 'missed');
        assert.deepEqual(states, Object.fromEntries(guessed), at);
        lastOutcome = turn.kind;
        break;
      case 'wrongWord':
      case 'won':
      case 'lost':
        lastOutcome = turn.kind;
        break;
      default:
        break;
    }
  }
}

describe('each golden session told, as a pipe gets it and as the page\'s terminal does', () => {
  for (const { name, input, transcript, args, files, alone: isAlone } of sessions) {
    const secret = isAlone ? ALONE_WORD : null;
    test(`${name}, through a pipe`, () => {
      assertTellsTheTurns(account(turnsOf(transcript, false)), { where: name, secret });
    });
    test(`${name}, on the page's terminal`, { skip: withoutGame() }, async () => {
      const { output } = await play({ args, files, input });
      assertTellsTheTurns(account(turnsOf(output, true)), { where: name, secret });
    });
  }
});

describe('what is said, sentence by sentence', () => {
  const cases = [
    {
      name: 'won_by_word', said: [
        'Nouvelle partie. Le premier joueur tape le mot a faire deviner, puis Entree.',
        'Le mot, 4 lettres : blanc, blanc, blanc, blanc. Pendu : 0 trait sur 11, 11 chances restent. Proposez une lettre ou le mot.',
        'La lettre c est dans le mot. Le mot, 4 lettres : c, blanc, blanc, blanc. Pendu : 0 trait sur 11, 11 chances restent. Proposez une lettre ou le mot.',
        "La lettre z n'est pas dans le mot. Le mot, 4 lettres : c, blanc, blanc, blanc. Pendu : 1 trait sur 11, 10 chances restent. Proposez une lettre ou le mot.",
        "chien n'est pas le mot. Le mot, 4 lettres : c, blanc, blanc, blanc. Pendu : 1 trait sur 11, 10 chances restent. Proposez une lettre ou le mot.",
        'La lettre t est dans le mot. Le mot, 4 lettres : c, blanc, blanc, t. Pendu : 1 trait sur 11, 10 chances restent. Proposez une lettre ou le mot.',
        'Bonne reponse : le mot est trouve, gagne ! Le mot, 4 lettres : c, blanc, blanc, t. Pendu : 1 trait sur 11, 10 chances restent. Partie terminee : Continuer, ou Entree, pour la suite.',
        'Nouvelle partie. Le premier joueur tape le mot a faire deviner, puis Entree.',
      ],
    },
    {
      // Lost: the word, and no more of its blanks.
      name: 'lost_by_eleven_misses', last: [
        "La lettre m n'est pas dans le mot. Perdu : le mot etait ab. Pendu : 11 traits sur 11, 0 chance reste. Partie terminee : Continuer, ou Entree, pour la suite.",
      ],
    },
    {
      // Ended on its count of found letters, a position still hidden: not found.
      name: 'ended_by_found_count', result: { found: false, misses: 0, chances: CHANCES },
    },
  ];
  for (const { name, said, last, result } of cases) {
    test(name, () => {
      const taken = account(turnsOf(fs.readFileSync(path.join(golden, `${name}.out`)), false));
      const sentences = taken.map(({ said: sentence }) => sentence).filter((sentence) => sentence !== null);
      if (said) assert.deepEqual(sentences, said);
      if (last) {
        const lost = sentences.findIndex((sentence) => sentence.includes('Perdu'));
        assert.deepEqual(sentences.slice(lost, lost + last.length), last);
      }
      if (result) assert.deepEqual(taken.find(({ turn }) => turn.kind === 'pause').result, result);
    });
  }

  test('a long word: its length, its first positions and how many more; its line cut', () => {
    const taken = newAccount();
    taken.read({ kind: 'newGame' });
    const mask = ['e', ...Array(999).fill(HIDDEN)].join(' ');
    const said = taken.read({ kind: 'guessPrompt', mask, chancesLeft: CHANCES });
    assert.match(said, new RegExp(`^Nouvelle partie\\. Le mot, 1000 lettres : e(, blanc){${MOST_SAID - 1}}, et ${1000 - MOST_SAID} de plus\\.`));
    assert.equal(taken.maskShown, `${mask.slice(0, MOST_SAID)}...`);
    taken.read({ kind: 'wrongWord', word: 'x'.repeat(1_000_000) });
    assert.match(taken.read({ kind: 'guessPrompt', mask, chancesLeft: CHANCES }), new RegExp(`^x{${MOST_SAID}}\\.\\.\\. n'est pas le mot\\.`));
  });

  // A game that ends on its count of found letters is found only if no
  // position is hidden, wherever one would be.
  for (const [mask, found] of [['a b', true], ['_', false], ['_ b', false], ['a _ b', false], ['a _', false], ['a __ b', true]]) {
    test(`a game ended on a found letter, its line "${mask}": found ${found}`, () => {
      const taken = newAccount();
      for (const turn of [{ kind: 'newGame' }, { kind: 'guessPrompt', mask, chancesLeft: CHANCES },
        { kind: 'letterFound', letter: 'a' }, { kind: 'pause', mask, chancesLeft: CHANCES }]) taken.read(turn);
      assert.equal(taken.result.found, found);
    });
  }

  test('an underscore the player typed is named, as a letter and in a word', () => {
    const taken = newAccount();
    taken.read({ kind: 'newGame' });
    taken.read({ kind: 'letterFound', letter: '_' });
    assert.match(taken.read({ kind: 'guessPrompt', mask: 'a _', chancesLeft: CHANCES }),
      /^Nouvelle partie\. La lettre souligne est dans le mot\. Le mot, 2 lettres : a, blanc\./);
    taken.read({ kind: 'wrongWord', word: 'a__b' });
    assert.match(taken.read({ kind: 'guessPrompt', mask: 'a _', chancesLeft: CHANCES }), /^a souligne souligne b n'est pas le mot\./);
  });
});

describe('the account between the turns', () => {
  test('a line sent: the game waits for nothing until its next prompt, the game still in progress', () => {
    const taken = newAccount();
    for (const turn of [{ kind: 'newGame' }, { kind: 'guessPrompt', mask: '_ _', chancesLeft: CHANCES }]) taken.read(turn);
    assert.equal(taken.inProgress, false, 'no guess yet');
    taken.read({ kind: 'letterMissed', letter: 'z', chancesLeft: 10 });
    taken.read({ kind: 'guessPrompt', mask: '_ _', chancesLeft: 10 });
    taken.sent();
    assert.deepEqual([taken.waitingFor, taken.inProgress], [Waiting.nothing, true]);
    assert.deepEqual([taken.chancesShown, taken.triedShown, taken.maskShown], ['10 chances sur 11', 'Essayees : z', '_ _']);
    // Ended in the middle (Ctrl-D): over, with no result.
    taken.end();
    assert.deepEqual([taken.waitingFor, taken.inProgress, taken.result], [Waiting.nothing, false, null]);
  });

  test('a new game starts the account again', () => {
    const taken = newAccount();
    for (const turn of [{ kind: 'newGame' }, { kind: 'guessPrompt', mask: '_', chancesLeft: CHANCES },
      { kind: 'letterMissed', letter: 'z', chancesLeft: 10 }, { kind: 'lost', word: 'a' },
      { kind: 'pause', mask: '_', chancesLeft: 10 }, { kind: 'newGame' }]) taken.read(turn);
    assert.deepEqual([taken.chancesLeft, taken.tried.size, taken.positions, taken.result, taken.inProgress],
      [CHANCES, 0, null, null, false]);
    assert.deepEqual([taken.chancesShown, taken.triedShown, taken.maskShown], ['11 chances sur 11', 'Essayees : aucune', '']);
  });
});
