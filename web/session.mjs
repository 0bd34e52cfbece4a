// A session of the game in the page: the game, compiled to WebAssembly,
// started as a command line starts it (its arguments, and the files it
// asks the page for by name), fed the lines the player sends,
// its output handed on as it writes it, and its end, when its main
// returns; and the game's own reader of word lists, asked of a word
// without a game. It knows nothing of the page: node's test runner drives
// it with a stand-in for the game, and with the game itself.

// The longest the game runs in one task before a write lets the page
// draw.
export const GAME_SLICE_MS = 10;

const encoder = new TextEncoder();

// Calls back in a task of its own, at once: no timer's delay. The
// channel is made at the first call.
let channel = null;
const callbacks = [];
function nextTask(callback) {
  if (channel === null) {
    channel = new MessageChannel();
    channel.port1.onmessage = () => callbacks.shift()();
  }
  callbacks.push(callback);
  channel.port2.postMessage(null);
}

// What has been typed and sent, waiting for the game to read it, as a
// terminal holds it: whole lines, or a line sent early with Ctrl-D. The
// text is encoded a read at a time, and each read is answered in a task of
// its own: a long line is taken in many short tasks rather than in the one
// of the key that sent it.
export class TypedInput {
  #pending = []; // the text sent, the first from #offset
  #offset = 0;
  #ended = false;
  #reader = null;
  #waits;
  #works;
  #resume;

  // waits() is called when the game waits for the player, works() when it
  // has something to read; resume(goOn) has the game go on in a task of
  // its own.
  constructor({ waits, works, resume }) {
    this.#waits = waits;
    this.#works = works;
    this.#resume = resume;
  }

  send(text) {
    if (text.length === 0) return;
    this.#pending.push(text);
    this.#answer();
  }

  end() {
    this.#ended = true;
    this.#answer();
  }

  get ended() { return this.#ended; }

  get waiting() { return this.#reader !== null; }

  // The game's read: what is there, at most size bytes; waits if nothing
  // is, and gives nothing once the input has ended.
  read(size) {
    return new Promise((resolve) => {
      this.#reader = { resolve, size };
      this.#answer();
      if (this.#reader) this.#waits();
    });
  }

  #answer() {
    if (!this.#reader || (this.#pending.length === 0 && !this.#ended)) return;
    const { resolve, size } = this.#reader;
    this.#reader = null;
    this.#works();
    this.#resume(() => resolve(this.#take(size)));
  }

  // At most size bytes of what was sent, no character cut. Each read
  // encodes no more of a text than the room left holds, a code unit taking
  // a byte at least: the rest of a pasted megabyte, encoded again at every
  // read, was copied whole each time. A character of two code units cut at
  // the end of that part never fits, its first half alone taking three
  // bytes where the units before it leave one at most.
  #take(size) {
    const bytes = new Uint8Array(size);
    let filled = 0;
    while (this.#pending.length > 0 && filled < size) {
      const text = this.#pending[0];
      const part = text.slice(this.#offset, this.#offset + size - filled);
      const { read, written } = encoder.encodeInto(part, bytes.subarray(filled));
      filled += written;
      this.#offset += read;
      if (this.#offset === text.length) {
        this.#pending.shift();
        this.#offset = 0;
      } else if (read < part.length) {
        break; // full: the next character does not fit
      }
    }
    return bytes.subarray(0, filled);
  }
}

// The arguments of the game's main as a C program gets them: the
// program's name, then each argument, in the game's memory, and a null
// pointer after the last.
function argumentVector(game, args) {
  const strings = ['pendu', ...args].map((arg) => encoder.encode(`${arg}\0`));
  const argv = game._malloc(4 * (strings.length + 1));
  strings.forEach((bytes, i) => {
    const at = game._malloc(bytes.length);
    game.HEAPU8.set(bytes, at);
    game.HEAPU32[(argv >> 2) + i] = at;
  });
  game.HEAPU32[(argv >> 2) + strings.length] = 0;
  return argv;
}

// An instance of the game, made from its compiled module: reads and
// writes go to the functions given (the game's penduRead and penduWrite).
function instanceOf(createGame, compiled, { read, write }) {
  return compiled.then((module) => new Promise((resolve, reject) => {
    createGame({
      penduRead: read,
      penduWrite: write,
      instantiateWasm(imports, receive) {
        WebAssembly.instantiate(module, imports).then(receive, reject);
        return {};
      },
    }).then(resolve, reject);
  }));
}

// The game's own reader of word lists, on an instance of its own that is
// never started: the function that says why the game would refuse a list
// of that one word, in its own words ("le caractere ... ne se tape pas
// d'une seule touche"), or '' for a word it plays.
export async function wordListReader({ createGame, compiled }) {
  const game = await instanceOf(createGame, compiled, { read: () => new Promise(() => {}), write: (bytes, goOn) => goOn() });
  return (word) => {
    const bytes = encoder.encode(word);
    return game.ccall('pendu_word_refusal', 'string', ['array', 'number'], [bytes, bytes.length]);
  };
}

// One run of the game, from its start to the return of its main.
//   createGame: the game's module factory (pendu.js's default export);
//   compiled: a promise of its compiled WebAssembly module;
//   args: its arguments after the program's name;
//   files: { name: text or bytes } the game may read, handed it before it
//   starts;
//   output(bytes): what the game writes, as it writes it;
//   waits(), works(): the game waits for the player, or has input to read;
//   schedule(callback): a new task at once (the page's default: a
//   message channel, no timer's delay); now(): the time in milliseconds
//   (the page's clock by default).
// `ended` is the promise of { status, byItself }: main's status, and
// whether the game ended of itself (the games it was told to play played)
// rather than because its input was ended. It fails if the game cannot be
// made.
export class Session {
  #input;
  #output;
  #schedule;
  #now;
  #closed = false;
  #sliceStart = 0;

  constructor({
    createGame, compiled, args = [], files = {}, output, waits, works, schedule = nextTask, now = () => performance.now(),
  }) {
    this.#output = output;
    this.#schedule = schedule;
    this.#now = now;
    this.#input = new TypedInput({
      waits: () => {
        if (!this.#closed) waits();
      },
      works: () => {
        if (!this.#closed) works();
      },
      resume: (goOn) => this.#resume(goOn),
    });
    this.ended = this.#run(createGame, compiled, args, files);
  }

  // A line typed for the game (with its line end, or none: Ctrl-D).
  send(line) {
    this.#input.send(line);
  }

  // No more input: the game's reads give nothing from now on.
  end() {
    this.#input.end();
  }

  // Whether the game waits for the player.
  get waiting() { return this.#input.waiting; }

  // The session is given up: its input ends, and nothing more of it is
  // heard, its output included.
  close() {
    this.#closed = true;
    this.#input.end();
  }

  // The game goes on in a task of its own, and its time in it starts.
  #resume(goOn) {
    this.#schedule(() => {
      this.#sliceStart = this.#now();
      goOn();
    });
  }

  async #run(createGame, compiled, args, files) {
    const game = await instanceOf(createGame, compiled, {
      read: (size) => this.#input.read(size),
      write: (bytes, goOn) => {
        if (!this.#closed) this.#output(bytes);
        if (this.#now() - this.#sliceStart < GAME_SLICE_MS) goOn(); else this.#resume(goOn);
      },
    });
    // The game asks the page for its files by name (it has no file system).
    game.penduFiles = Object.fromEntries(Object.entries(files).map(([name, contents]) =>
      [name, typeof contents === 'string' ? encoder.encode(contents) : new Uint8Array(contents)]));
    const argv = argumentVector(game, args);
    this.#sliceStart = this.#now();
    const status = await game.ccall('main', 'number', ['number', 'number'], [args.length + 1, argv], { async: true });
    return { status, byItself: !this.#input.ended };
  }
}
