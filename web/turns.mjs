// The game's turns, read from what it writes, for whatever in the page
// follows the game: the title of a new game, the word prompt, each guess
// prompt with the mask, a letter found, a letter missed with the chances
// left, a wrong word, a win, a loss with the word, and the pause at the end
// of a game. It is the one file of the page that holds the game's texts,
// and it reads them as a terminal gets them (escape sequences, typed
// control characters in caret notation) or as a pipe does. It knows
// nothing of the page: node's test runner drives it with the game's golden
// transcripts, so that a change to any of the game's texts fails there.

// The game's texts, character for character; a text around a part of its
// own (a letter, a word, a number) is the two pieces on either side of it,
// so that `texts.letterFound.join('e')` is the line a found e gets.
export const texts = Object.freeze({
  title: 'Le jeu du pendue',
  wordPrompt: "Demander a un autre jouer d'entrer le mot : ",
  guessPrompt: 'Votre reponse ou une lettre : ',
  won: 'Bonne reponse !',
  wrongWord: Object.freeze(['Non ', " n'est pas la bonne reponse"]),
  letterFound: Object.freeze(['La lettre ', ' est correct']),
  letterMissed: Object.freeze(['La lettre ', ' ne fait pas partir du mot']),
  chancesLeft: Object.freeze(['Plus que ', ' chance !']),
  lost: Object.freeze(['Le mot etait : ', '']),
  pause: 'Appuiyez sur entrer pour continuer...',
  pausePrompt: '>',
});

// The chances a game starts with: the eleventh miss loses it.
export const CHANCES = 11;

// How a mask shows a position of the word not found yet.
export const HIDDEN = '_';

// The rows of the status block under its mask: an empty row, the ten rows
// of the gallows, and an empty row; the figure drawn in these characters.
const FIGURE_ROWS = 12;
const figureRow = /^[ _|/\\()]*$/;

const LINE_FEED = 0x0a;
const ESCAPE = 0x1b;
const CSI = 0x5b; // the [ after an escape

// What the reader expects next, beside any of the game's texts: the chances
// line under a missed letter, the mask of the status block under each
// feedback, the figure under that mask, or the pause's prompt.
const Expecting = Object.freeze({
  text: 'text', chances: 'chances', statusMask: 'status mask', figure: 'figure', pausePrompt: 'pause prompt',
});

// Where an escape sequence stands: none, its escape read, or inside a
// control sequence (ESC [ ... up to its final byte).
const Escape = Object.freeze({ none: 0, started: 1, control: 2 });

const decoder = new TextDecoder('utf-8', { ignoreBOM: true });
const encoder = new TextEncoder();
const prompts = [
  { bytes: encoder.encode(texts.wordPrompt), kind: 'wordPrompt' },
  { bytes: encoder.encode(texts.guessPrompt), kind: 'guessPrompt' },
];
const longestPrompt = Math.max(...prompts.map(({ bytes }) => bytes.length));

// The part of a line between the two pieces of a text, or null when the
// line is not that text.
function between(line, [before, after]) {
  if (line.length < before.length + after.length || !line.startsWith(before) || !line.endsWith(after)) return null;
  return line.slice(before.length, line.length - after.length);
}

// A mask line: each position of the word, shown as one character or in
// caret notation, never a blank, followed by one blank.
function isMaskLine(line) {
  return line.endsWith(' ') && !line.startsWith(' ') && !line.includes('  ');
}

// The positions of a mask as the game shows them, hidden ones as "_".
export function maskPositions(mask) {
  return mask.split(' ');
}

// The game's output as a terminal shows it, a line at a time: escape
// sequences left out (on a terminal only: through a pipe an escape is the
// game's text), each line as it ends, and the start of the line still
// open, where a prompt waits for the player.
class ShownLines {
  #terminal;
  #escape = Escape.none;
  #pieces = []; // the open line
  #length = 0;

  constructor(terminal) {
    this.#terminal = terminal;
  }

  // Calls ended(line) with the bytes of each line these bytes end.
  read(bytes, ended) {
    let from = 0;
    let escape = this.#terminal ? bytes.indexOf(ESCAPE) : -1;
    while (from < bytes.length) {
      if (this.#escape !== Escape.none) {
        from = this.#skipEscape(bytes, from);
        continue;
      }
      if (escape !== -1 && escape < from) escape = bytes.indexOf(ESCAPE, from);
      const lineEnd = bytes.indexOf(LINE_FEED, from);
      const stop = Math.min(lineEnd === -1 ? bytes.length : lineEnd, escape === -1 ? bytes.length : escape);
      this.#append(bytes.subarray(from, stop));
      if (stop === bytes.length) break;
      from = stop + 1;
      if (stop === lineEnd) {
        ended(this.take());
      } else {
        this.#escape = Escape.started;
      }
    }
  }

  // The first bytes of the open line, at most count of them.
  head(count) {
    if (this.#pieces.length > 1 && this.#pieces[0].length < count) this.#append(this.take());
    return this.#pieces[0] ?? new Uint8Array();
  }

  // The open line, which is then empty.
  take() {
    const line = this.#pieces.length === 1 ? this.#pieces[0] : new Uint8Array(this.#length);
    if (this.#pieces.length > 1) {
      let at = 0;
      for (const piece of this.#pieces) {
        line.set(piece, at);
        at += piece.length;
      }
    }
    this.#pieces = [];
    this.#length = 0;
    return line;
  }

  // Takes count bytes off the start of the open line.
  skip(count) {
    this.#append(this.take().subarray(count));
  }

  // Past the escape sequence being read, as far as these bytes go.
  #skipEscape(bytes, from) {
    let at = from;
    if (this.#escape === Escape.started) {
      this.#escape = bytes[at] === CSI ? Escape.control : Escape.none;
      at += 1;
    }
    while (this.#escape === Escape.control && at < bytes.length) {
      // Parameters and intermediates, then the final byte.
      if (bytes[at] >= 0x40 && bytes[at] <= 0x7e) this.#escape = Escape.none;
      at += 1;
    }
    return at;
  }

  #append(bytes) {
    if (bytes.length === 0) return;
    this.#pieces.push(bytes);
    this.#length += bytes.length;
  }
}

// The prompt at the start of these bytes, or undefined.
function promptAt(bytes) {
  return prompts.find((prompt) => bytes.length >= prompt.bytes.length
    && prompt.bytes.every((byte, i) => bytes[i] === byte));
}

// Reads the game's output in whatever pieces it comes, and calls turn()
// with each turn as it is told:
//   { kind: 'newGame' }                           the title
//   { kind: 'wordPrompt' }                        the game waits for the secret word
//   { kind: 'guessPrompt', mask, chancesLeft }    the game waits for a guess
//   { kind: 'letterFound', letter }
//   { kind: 'letterMissed', letter, chancesLeft }
//   { kind: 'wrongWord', word }
//   { kind: 'won' }
//   { kind: 'lost', word }                        eleven misses, the word shown
//   { kind: 'pause', mask, chancesLeft }          the game is over and waits for Enter
//   { kind: 'other', text }                       a line that is none of the game's
// A mask is its line as the game shows it without its last blank
// ("c _ _ t"); letters and words are as the game shows them (a control
// character typed, on a terminal, in caret notation). A prompt is told as
// soon as it is written whole, before the game reads.
export class TurnReader {
  #turn;
  #lines;
  #expecting = Expecting.text;
  #figureRowsLeft = 0;
  #missedLetter = null;
  #mask = null;
  #chancesLeft = CHANCES;

  // terminal: the output as a terminal gets it, with escape sequences
  // (the page's), rather than as a pipe does.
  constructor({ turn, terminal = true }) {
    this.#turn = turn;
    this.#lines = new ShownLines(terminal);
  }

  read(bytes) {
    this.#lines.read(bytes, (line) => this.#readLine(decoder.decode(line.subarray(this.#promptsIn(line)))));
    // A prompt is written at the start of a line and left open.
    for (let prompt; (prompt = promptAt(this.#lines.head(longestPrompt))) !== undefined;) {
      this.#lines.skip(prompt.bytes.length);
      this.#tell(prompt);
    }
  }

  // The game has ended: what is left of its last line is read.
  end() {
    const line = this.#lines.take();
    if (line.length > 0) this.#readLine(decoder.decode(line.subarray(this.#promptsIn(line))));
  }

  // Tells the prompts at the start of a line, where the game goes on after
  // what the player typed (through a pipe, on the same line): where the
  // rest of the line starts.
  #promptsIn(line) {
    let at = 0;
    for (let prompt; (prompt = promptAt(line.subarray(at))) !== undefined; at += prompt.bytes.length) this.#tell(prompt);
    return at;
  }

  #tell(prompt) {
    this.#expecting = Expecting.text;
    if (prompt.kind === 'wordPrompt') {
      this.#turn({ kind: 'wordPrompt' });
    } else {
      this.#turn({ kind: 'guessPrompt', mask: this.#mask, chancesLeft: this.#chancesLeft });
    }
  }

  #readLine(line) {
    switch (this.#expecting) {
      case Expecting.chances: {
        const chances = between(line, texts.chancesLeft);
        this.#expecting = Expecting.text;
        if (chances !== null && /^\d+$/.test(chances)) {
          this.#chancesLeft = Number(chances);
          this.#turn({ kind: 'letterMissed', letter: this.#missedLetter, chancesLeft: this.#chancesLeft });
          this.#expecting = Expecting.statusMask;
          return;
        }
        break;
      }
      case Expecting.statusMask:
        this.#expecting = Expecting.text;
        if (isMaskLine(line)) {
          this.#mask = line.slice(0, -1);
          this.#expecting = Expecting.figure;
          this.#figureRowsLeft = FIGURE_ROWS;
          return;
        }
        break;
      case Expecting.figure:
        if (figureRow.test(line)) {
          this.#figureRowsLeft -= 1;
          if (this.#figureRowsLeft === 0) this.#expecting = Expecting.text;
          return;
        }
        this.#expecting = Expecting.text;
        break;
      case Expecting.pausePrompt:
        this.#expecting = Expecting.text;
        if (line === texts.pausePrompt) {
          this.#turn({ kind: 'pause', mask: this.#mask, chancesLeft: this.#chancesLeft });
          return;
        }
        break;
      case Expecting.text:
        break;
    }
    this.#readText(line);
  }

  // A line that may be any of the game's texts, or the mask above a prompt.
  #readText(line) {
    if (line === '') return;
    if (line === texts.title) {
      this.#mask = null;
      this.#chancesLeft = CHANCES;
      this.#turn({ kind: 'newGame' });
      return;
    }
    if (line === texts.pause) {
      this.#expecting = Expecting.pausePrompt;
      return;
    }
    if (line === texts.won) {
      this.#feedback({ kind: 'won' });
      return;
    }
    const wrong = between(line, texts.wrongWord);
    if (wrong !== null) {
      this.#feedback({ kind: 'wrongWord', word: wrong });
      return;
    }
    const found = between(line, texts.letterFound);
    if (found !== null) {
      this.#feedback({ kind: 'letterFound', letter: found });
      return;
    }
    const missed = between(line, texts.letterMissed);
    if (missed !== null) {
      this.#missedLetter = missed;
      this.#expecting = Expecting.chances;
      return;
    }
    const word = between(line, texts.lost);
    if (word !== null) {
      this.#turn({ kind: 'lost', word });
      return;
    }
    if (isMaskLine(line)) {
      this.#mask = line.slice(0, -1);
      return;
    }
    this.#turn({ kind: 'other', text: line });
  }

  // A feedback line, which the status block follows.
  #feedback(turn) {
    this.#turn(turn);
    this.#expecting = Expecting.statusMask;
  }
}
