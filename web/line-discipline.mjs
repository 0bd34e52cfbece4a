// A terminal's line discipline in cooked mode, as the page gives it to the
// game: what is typed is echoed and kept until Enter sends the line;
// Backspace and Ctrl-U edit it, Ctrl-D sends it as it is or, on an empty
// line, ends the input, Ctrl-C ends the input, and a paste is typed as it
// is. It knows nothing of the page: it echoes, sends and ends through the
// callbacks it is given, so that node's test runner drives it as the page
// does.

// The echo is gathered and written once a frame, handed to the widget in
// pieces it parses in a few milliseconds each, a few to a task: a pasted
// megabyte does not hold the page up.
export const ECHO_PIECE = 1 << 13;

const ENTER = '\r';
const LINE_FEED = '\n';
const DELETE = '\x7f';
const BACKSPACE = '\b';
const KILL = '\x15'; // Ctrl-U
const END = '\x04'; // Ctrl-D
const INTERRUPT = '\x03'; // Ctrl-C
const TAB = '\t';
const ESCAPE = '\x1b';

// C0, DEL and C1: what a terminal would obey rather than show.
const controlCharacters = /[\x00-\x1f\x7f-\x9f]/g;
// Text whose every character takes one column: the common case, counted
// without looking at each character.
const narrowText = /^[\x20-\x7e\xa0-\xac\xae-\u02ff]*$/;
const zeroWidth = /^[\p{Mn}\p{Me}\p{Cf}]$/u;
// The wide characters of xterm.js's Unicode 6 widths, which the widget
// draws in two columns.
const wideRanges = [
  [0x1100, 0x115f], [0x2329, 0x232a], [0x2e80, 0x303e], [0x3040, 0xa4cf], [0xac00, 0xd7a3],
  [0xf900, 0xfaff], [0xfe10, 0xfe19], [0xfe30, 0xfe6f], [0xff00, 0xff60], [0xffe0, 0xffe6],
  [0x20000, 0x2fffd], [0x30000, 0x3fffd],
];

// The columns one character takes on the widget: none for a combining
// mark, which sits on the character before it, two for a wide one.
function columns(character) {
  if (zeroWidth.test(character)) return 0;
  const code = character.codePointAt(0);
  return wideRanges.some(([first, last]) => code >= first && code <= last) ? 2 : 1;
}

function textColumns(text) {
  if (narrowText.test(text)) return text.length;
  let total = 0;
  for (const character of text) total += columns(character);
  return total;
}

// A control character is kept in the line as it is and shown as the game
// shows it back: C0 in caret notation (^V), C1 by its code point
// (<U+009B>); a tab, which the game takes as a blank between words, is
// shown as one blank.
function shown(control) {
  if (control === TAB) return ' ';
  const code = control.charCodeAt(0);
  if (code >= 0x80) return `<U+${code.toString(16).toUpperCase().padStart(4, '0')}>`;
  return '^' + String.fromCharCode(code ^ 0x40);
}

function isControl(character) {
  return character.length === 1 && /[\x00-\x1f\x7f-\x9f]/.test(character);
}

// What takes a character of `width` columns off the screen, the cursor
// going back over it: a wrapped row included, where the widget wraps
// back (reverse wraparound).
function rubOut(width) {
  return '\b \b'.repeat(width);
}

function isHighSurrogate(code) {
  return code >= 0xd800 && code <= 0xdbff;
}

export class LineDiscipline {
  #echo;
  #send;
  #end;
  #schedule;
  #pieces = []; // the line being typed, in the pieces it came in
  #columns = 0; // the columns its echo takes
  #unwritten = []; // echo not handed to the widget yet
  #scheduled = false;
  #closed = false;

  // echo(text) writes to the screen, send(text) gives a line to the game,
  // end() ends its input; schedule(callback) calls back before the next
  // frame (requestAnimationFrame in the page).
  constructor({ echo, send, end, schedule }) {
    this.#echo = echo;
    this.#send = send;
    this.#end = end;
    this.#schedule = schedule;
  }

  // What the widget says was typed: a key, or a whole paste.
  type(data) {
    // A key's escape sequence (an arrow, a function key) edits nothing here.
    if (this.#closed || data.startsWith(ESCAPE)) return;
    let from = 0;
    for (const match of data.matchAll(controlCharacters)) {
      this.#insert(data.slice(from, match.index));
      this.#control(match[0]);
      if (this.#closed) return;
      from = match.index + 1;
    }
    this.#insert(data.slice(from));
  }

  // Hands the echo gathered so far to the widget now: what the game
  // writes must come after it, so the page calls this first.
  flush() {
    if (this.#unwritten.length === 0) return;
    const text = this.#unwritten.join('');
    this.#unwritten = [];
    for (let at = 0; at < text.length;) {
      let end = Math.min(text.length, at + ECHO_PIECE);
      // A character of two code units stays in one piece.
      if (end < text.length && isHighSurrogate(text.charCodeAt(end - 1))) end -= 1;
      this.#echo(text.slice(at, end));
      at = end;
    }
  }

  // No more input: what is being typed is dropped, its echo too, and what
  // is typed from now on is ignored.
  close() {
    this.#closed = true;
    this.#clear();
    this.#unwritten = [];
  }

  #insert(text) {
    if (text.length === 0) return;
    this.#pieces.push(text);
    this.#columns += textColumns(text);
    this.#write(text);
  }

  #control(character) {
    switch (character) {
      case ENTER:
      case LINE_FEED:
        this.#write('\r\n');
        this.#sendLine('\n');
        break;
      case DELETE:
      case BACKSPACE:
        this.#erase();
        break;
      case KILL:
        this.#write(rubOut(this.#columns));
        this.#clear();
        break;
      case END:
        if (this.#pieces.length > 0) {
          this.#sendLine('');
        } else {
          this.#finish();
        }
        break;
      case INTERRUPT:
        this.#write('^C');
        this.#finish();
        break;
      default: {
        const echo = shown(character);
        this.#pieces.push(character);
        this.#columns += echo.length;
        this.#write(echo);
      }
    }
  }

  // Takes off the last character on screen, with the combining marks on
  // it.
  #erase() {
    while (this.#pieces.length > 0) {
      const piece = this.#pieces.pop();
      const cut = piece.length - (piece.length > 1 && isHighSurrogate(piece.charCodeAt(piece.length - 2)) ? 2 : 1);
      if (cut > 0) this.#pieces.push(piece.slice(0, cut));
      const character = piece.slice(cut);
      const width = isControl(character) ? shown(character).length : columns(character);
      if (width > 0) {
        this.#columns -= width;
        this.#write(rubOut(width));
        return;
      }
    }
  }

  // The line goes at once; its echo with the next frame, or before the
  // game's answer, whichever comes first.
  #sendLine(lineEnd) {
    const line = this.#pieces.join('') + lineEnd;
    this.#clear();
    this.#send(line);
  }

  #clear() {
    this.#pieces = [];
    this.#columns = 0;
  }

  #finish() {
    this.flush();
    this.close();
    this.#end();
  }

  #write(text) {
    this.#unwritten.push(text);
    if (this.#scheduled) return;
    this.#scheduled = true;
    this.#schedule(() => {
      this.#scheduled = false;
      this.flush();
    });
  }
}
