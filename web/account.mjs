// The account of a game that the page keeps beside its terminal, from the
// game's turns as turns.mjs tells them: what the game waits for, the
// chances left, the word's positions, the letters tried and whether each
// was found, whether a game in progress has had a guess, the result of a
// game played out, and each turn said in words for a screen reader (never
// the figure, never an underscore, never the word before the game shows
// it). It draws nothing and knows nothing of the page: node's test runner
// drives it with the golden transcripts read by turns.mjs.

// What the game waits for: nothing (it works, or has ended), the secret
// word, a guess, or the Enter of the pause at the end of a game.
export const Waiting = Object.freeze({ nothing: 'nothing', word: 'word', guess: 'guess', pause: 'pause' });

// The most positions of a word, and characters of a word, said aloud: a
// word can be a megabyte long.
export const MOST_SAID = 40;

const plural = (count, one, many = `${one}s`) => `${count} ${count > 1 ? many : one}`;
const cut = (text) => (text.length > MOST_SAID ? `${text.slice(0, MOST_SAID)}...` : text);
// The sign of a hidden position, which a screen reader would not say, is
// named where a player typed it.
const SAID_HIDDEN = ' souligne ';

export class TurnAccount {
  #chances;
  #hidden;
  #said = []; // what the next prompt says first: the feedback
  #outcome = null; // the last guess's: 'found', 'missed', 'wrongWord', 'won', 'lost'
  #ended = false;

  #mask = null; // the word's line as the game shows it, its positions between blanks

  waitingFor = Waiting.nothing;
  chancesLeft;
  // The word's positions as the game shows them, hidden ones included; null
  // until the first guess prompt. The page shows and says the first ones
  // only, of a word that can be a megabyte long: the line is split when
  // all of them are asked for, never at a turn.
  get positions() { return this.#mask === null ? null : this.#mask.split(' '); }
  // Each letter guessed, in the order first tried: true if it was found.
  tried = new Map();
  // Each guess's outcome, in order: 'found', 'missed', 'wrongWord', 'won'.
  guesses = [];
  hadGuess = false;
  // Once a game is over: { found, misses, chances }.
  result = null;

  // chances: those a game starts with; hidden: how the game shows a
  // position not yet found (both from turns.mjs).
  constructor({ chances, hidden }) {
    this.#chances = chances;
    this.#hidden = hidden;
    this.chancesLeft = chances;
  }

  get misses() { return this.#chances - this.chancesLeft; }

  // A game that a new one would drop: one that has had a guess and is not
  // over.
  get inProgress() { return this.hadGuess && this.result === null && !this.#ended; }

  // The game has ended; what it waited for, it waits for no more.
  end() {
    this.#ended = true;
    this.waitingFor = Waiting.nothing;
  }

  // A line was sent: the game works on it until its next prompt.
  sent() {
    this.waitingFor = Waiting.nothing;
  }

  // Takes in a turn; says it in words when it ends with the game waiting
  // for the player (a prompt, the pause), else returns null.
  read(turn) {
    switch (turn.kind) {
      case 'newGame':
        Object.assign(this, { waitingFor: Waiting.nothing, chancesLeft: this.#chances,
          tried: new Map(), guesses: [], hadGuess: false, result: null });
        this.#mask = null;
        this.#said = ['Nouvelle partie.'];
        this.#outcome = null;
        return null;
      case 'wordPrompt':
        this.waitingFor = Waiting.word;
        return this.#say('Le premier joueur tape le mot a faire deviner, puis Entree.');
      case 'guessPrompt':
        this.waitingFor = Waiting.guess;
        this.#mask = turn.mask;
        this.chancesLeft = turn.chancesLeft;
        return this.#say(this.#wordSaid(), this.#countSaid(), 'Proposez une lettre ou le mot.');
      case 'pause': {
        this.waitingFor = Waiting.pause;
        this.#mask = turn.mask;
        this.chancesLeft = turn.chancesLeft;
        // Found: the word typed, or every position shown (a game can also end
        // on its count of found letters with positions still hidden).
        const found = this.#outcome === 'won' || (this.#outcome !== 'lost' && !this.#anyHidden());
        this.result = { found, misses: this.misses, chances: this.#chances };
        return this.#say(this.#outcome === 'lost' ? '' : this.#wordSaid(), this.#countSaid(),
          'Partie terminee : Continuer, ou Entree, pour la suite.');
      }
      case 'letterFound':
        this.#guessed(turn.letter, true);
        return this.#feedback('found', `La lettre ${this.#spoken(turn.letter)} est dans le mot.`);
      case 'letterMissed':
        this.#guessed(turn.letter, false);
        this.chancesLeft = turn.chancesLeft;
        return this.#feedback('missed', `La lettre ${this.#spoken(turn.letter)} n'est pas dans le mot.`);
      case 'wrongWord':
        return this.#feedback('wrongWord', `${this.#spoken(cut(turn.word))} n'est pas le mot.`);
      case 'won':
        return this.#feedback('won', 'Bonne reponse : le mot est trouve, gagne !');
      case 'lost':
        return this.#feedback('lost', `Perdu : le mot etait ${this.#spoken(cut(turn.word))}.`);
      default:
        return null;
    }
  }

  // The state of a letter's key: 'found', 'missed', or null if untried.
  stateOf(letter) {
    const found = this.tried.get(letter);
    return found === undefined ? null : found ? 'found' : 'missed';
  }

  // What the page shows beside the terminal.
  get chancesShown() { return `${plural(this.chancesLeft, 'chance')} sur ${this.#chances}`; }

  get triedShown() { return `Essayees : ${this.tried.size === 0 ? 'aucune' : [...this.tried.keys()].join(' ')}`; }

  // The word's line as the game shows it, cut where it is long.
  get maskShown() { return this.#mask === null ? '' : cut(this.#mask); }

  // Whether a position of the word is still hidden: one between two blanks
  // of the line, or at either end of it.
  #anyHidden() {
    const hidden = this.#hidden;
    return this.#mask === hidden || this.#mask.startsWith(`${hidden} `) || this.#mask.endsWith(` ${hidden}`)
      || this.#mask.includes(` ${hidden} `);
  }

  // How many positions the word has: one more than the blanks between them.
  #positionCount() {
    let count = 1;
    for (let at = this.#mask.indexOf(' '); at !== -1; at = this.#mask.indexOf(' ', at + 1)) ++count;
    return count;
  }

  #spoken(text) {
    return text.includes(this.#hidden) ? text.replaceAll(this.#hidden, SAID_HIDDEN).replace(/ +/g, ' ').trim() : text;
  }

  #guessed(letter, found) {
    if (!this.tried.has(letter)) this.tried.set(letter, found);
  }

  #feedback(outcome, text) {
    this.hadGuess = true;
    if (outcome !== 'lost') this.guesses.push(outcome);
    this.#outcome = outcome;
    this.#said.push(text);
    return null;
  }

  #say(...texts) {
    const said = [...this.#said, ...texts].filter((text) => text !== '').join(' ');
    this.#said = [];
    return said;
  }

  // The word as letters and blanks, with its length.
  #wordSaid() {
    const count = this.#positionCount();
    const positions = this.#mask.split(' ', MOST_SAID)
      .map((position) => (position === this.#hidden ? 'blanc' : position));
    const rest = count - positions.length;
    const more = rest > 0 ? `, et ${rest} de plus` : '';
    return `Le mot, ${plural(count, 'lettre')} : ${positions.join(', ')}${more}.`;
  }

  // The figure as its strokes, and the chances left.
  #countSaid() {
    const left = `${plural(this.chancesLeft, 'chance')} ${this.chancesLeft > 1 ? 'restent' : 'reste'}`;
    return `Pendu : ${plural(this.misses, 'trait')} sur ${this.#chances}, ${left}.`;
  }
}
