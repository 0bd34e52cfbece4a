// A session of the game (web/session.mjs) without a browser: with a
// stand-in for the game, what main gets (its arguments as a C program gets
// them, its files), what it reads and when, what it writes, and how it
// ends; then with the page's own game, a session ended by its input and
// one the game ends of itself once it has played the games it was told to,
// and its reader of lists asked of words.
//   node --test tests/web/session.test.mjs
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { GAME_SLICE_MS, Session, TypedInput, wordListReader } from '../../web/session.mjs';
import { texts } from '../../web/turns.mjs';
import { play, siteGame, withoutGame } from './game.mjs';

const encoder = new TextEncoder();
const decoder = new TextDecoder();

// A stand-in for the game's module factory, as Emscripten makes it: a
// memory, malloc, the files the page hands it, and main, which runs `game` with what it
// needs: its arguments read as C reads argv, read(size) and write(text)
// as the game's platform layer reads and writes, and the files handed it.
function standIn(game) {
  const made = { options: null };
  const createGame = async (options) => {
    made.options = options;
    const memory = new ArrayBuffer(1 << 16);
    let top = 16;
    const module = {
      HEAPU8: new Uint8Array(memory),
      HEAPU32: new Uint32Array(memory),
      _malloc(size) {
        const at = top;
        top += (size + 3) & ~3;
        return at;
      },
      ccall(name, returns, types, [argc, argv], { async }) {
        assert.deepEqual([name, returns, types, async], ['main', 'number', ['number', 'number'], true]);
        const cString = (at) => decoder.decode(module.HEAPU8.subarray(at, module.HEAPU8.indexOf(0, at)));
        const pointers = [...module.HEAPU32.subarray(argv >> 2, (argv >> 2) + argc + 1)];
        assert.equal(pointers.at(-1), 0, 'a null pointer after the last argument');
        return game({
          args: pointers.slice(0, -1).map(cString),
          read: (size) => options.penduRead(size).then((bytes) => decoder.decode(bytes)),
          write: (text) => new Promise((goOn) => options.penduWrite(encoder.encode(text), goOn)),
          // The files the page hands the game before main, as it reads them.
          files: Object.fromEntries(Object.entries(module.penduFiles ?? {})
            .map(([name, bytes]) => [name, decoder.decode(bytes)])),
        });
      },
    };
    return module;
  };
  return { createGame, made };
}

// A session of the stand-in, with a record of what it said and when the
// game waited, its tasks run as the test says or at once.
function session(game, options = {}) {
  const { createGame, made } = standIn(game);
  const calls = [];
  const tasks = [];
  const running = new Session({
    createGame,
    compiled: Promise.resolve(null),
    output: (bytes) => calls.push(['output', decoder.decode(bytes)]),
    waits: () => calls.push(['waits']),
    works: () => calls.push(['works']),
    schedule: options.held ? (task) => tasks.push(task) : setImmediate,
    ...options,
  });
  return {
    session: running, made, calls,
    runTasks() {
      while (tasks.length > 0) tasks.shift()();
    },
  };
}

// A game that echoes each read back until its input ends, then returns
// the status given.
const echoGame = (status = 0) => async ({ read, write }) => {
  for (let text = await read(64); text !== ''; text = await read(64)) await write(`[${text}]`);
  return status;
};

describe('the game as a command line starts it', () => {
  test('main gets the program\'s name, then each argument, UTF-8 and blanks as they are, and the files first', async () => {
    const args = ['--mots', 'defi.txt', '--parties', '1', 'un mot', 'été'];
    const { session: running, calls } = session(async (game) => {
      await game.write(JSON.stringify({ args: game.args, files: { ...game.files } }));
      return 0;
    }, { args, files: { 'defi.txt': 'girafe\n' } });
    assert.deepEqual(await running.ended, { status: 0, byItself: true });
    assert.deepEqual(JSON.parse(calls[0][1]), { args: ['pendu', ...args], files: { 'defi.txt': 'girafe\n' } });
  });

  test('no argument: the program\'s name alone', async () => {
    const { session: running, calls } = session(async (game) => {
      await game.write(game.args.join(','));
      return 0;
    });
    await running.ended;
    assert.deepEqual(calls, [['output', 'pendu']]);
  });

  test('the game gets its compiled module, and a module it cannot be made of ends the session in failure', async () => {
    // A module that asks for a function no one gives it.
    const needsAnImport = new WebAssembly.Module(Uint8Array.of(0, 0x61, 0x73, 0x6d, 1, 0, 0, 0,
      1, 4, 1, 0x60, 0, 0, 2, 7, 1, 1, 0x61, 1, 0x62, 0, 0));
    const running = new Session({
      createGame: (options) => new Promise((resolve) => options.instantiateWasm({ a: {} }, resolve)),
      compiled: Promise.resolve(needsAnImport),
      output() {}, waits() {}, works() {},
    });
    await assert.rejects(running.ended, WebAssembly.LinkError);
  });
});

describe('what the player sends and the game reads', () => {
  test('a line sent before the game reads is read at once; the game waits for the next one, and ends with its input', async () => {
    const { session: running, calls } = session(echoGame());
    running.send('chat\n');
    await new Promise((resolve) => setImmediate(resolve));
    await new Promise((resolve) => setImmediate(resolve));
    assert.ok(running.waiting, 'the game waits');
    running.send('c\n');
    running.end();
    assert.deepEqual(await running.ended, { status: 0, byItself: false });
    assert.deepEqual(calls, [['works'], ['output', '[chat\n]'], ['waits'], ['works'], ['output', '[c\n]'], ['works']]);
  });

  test('a read is answered in a task of its own, not in the one of the key that sent the line', async () => {
    const { session: running, calls, runTasks } = session(echoGame(), { held: true });
    running.send('chat\n');
    await new Promise((resolve) => setImmediate(resolve));
    assert.deepEqual(calls, [['works']]);
    runTasks();
    await new Promise((resolve) => setImmediate(resolve));
    assert.deepEqual(calls.slice(0, 2), [['works'], ['output', '[chat\n]']]);
    running.end();
    runTasks();
    await new Promise((resolve) => setImmediate(resolve));
    runTasks();
    assert.deepEqual(await running.ended, { status: 0, byItself: false });
  });

  test('the game\'s status comes back as main returns it', async () => {
    const { session: running } = session(echoGame(2));
    running.end();
    assert.deepEqual(await running.ended, { status: 2, byItself: false });
  });

  test('a session given up says nothing more, and its game gets the end of its input', async () => {
    const { session: running, calls } = session(echoGame());
    running.close();
    running.send('chat\n');
    assert.deepEqual(await running.ended, { status: 0, byItself: false });
    assert.deepEqual(calls, []);
  });
});

describe('a read of at most so many bytes', () => {
  // The input alone, its tasks run at once.
  function input() {
    const events = [];
    const typed = new TypedInput({
      waits: () => events.push('waits'), works: () => events.push('works'), resume: (goOn) => goOn(),
    });
    const read = (size) => typed.read(size).then((bytes) => decoder.decode(bytes));
    return { typed, read, events };
  }

  test('takes whole characters only, and the rest comes with the next read', async () => {
    const { typed, read } = input();
    typed.send('é😀a');
    typed.send('b\n');
    assert.deepEqual([await read(3), await read(3), await read(4), await read(64)], ['é', '', '😀', 'ab\n']);
  });

  test('a long line comes whole over reads of any size, no character cut', async () => {
    const line = `${'é😀a€'.repeat(5_000)}\n`;
    for (const size of [4, 5, 6, 7, 9, 64, 1 << 16]) {
      const { typed, read } = input();
      typed.send(line);
      let got = '';
      while (got.length < line.length) {
        const piece = await read(size);
        assert.ok(!piece.includes('\ufffd'), `a character cut at a read of ${size} bytes`);
        got += piece;
      }
      assert.equal(got, line, `reads of ${size} bytes`);
    }
  });

  test('many lines sent come in one read, as a terminal gives what is typed ahead', async () => {
    const { typed, read } = input();
    for (const line of ['chat\n', 'c\n', '', 'h\n']) typed.send(line);
    assert.equal(await read(64), 'chat\nc\nh\n');
  });

  test('the end of input gives nothing, at once and ever after; what was sent before it comes first', async () => {
    const { typed, read, events } = input();
    typed.send('a');
    typed.end();
    assert.deepEqual([await read(64), await read(64), await read(64)], ['a', '', '']);
    assert.ok(!events.includes('waits'));
  });
});

describe('the game\'s output and its time', () => {
  test('what the game writes is handed on as it writes it; after a slice of work, it goes on in a task of its own', async () => {
    // Each write comes 4 ms of the game's work after the one before.
    let time = 0;
    const { session: running, calls } = session(async ({ write }) => {
      for (let i = 0; i < 10; ++i) {
        time += 4;
        await write(`${i},`);
      }
      return 0;
    }, {
      now: () => time,
      schedule: (task) => {
        calls.push(['task']);
        setImmediate(task);
      },
    });
    await running.ended;
    // A slice of 10 ms holds three writes; the third goes on in a task.
    assert.equal(GAME_SLICE_MS, 10);
    assert.equal(calls.map(([call, text]) => text ?? call).join(' '), '0, 1, 2, task 3, 4, 5, task 6, 7, 8, task 9,');
  });
});

describe('the page\'s own game', () => {
  const skip = withoutGame();

  test('for two, it plays on until its input ends, and then gives the terminal back', { skip }, async () => {
    const { output, status, byItself } = await play({ input: 'chat\nchat\n\nchien\n' });
    const text = output.toString();
    assert.deepEqual([status, byItself], [0, false]);
    // The pause took the line end of the winning guess and the empty line.
    assert.equal(text.split(texts.title).length - 1, 2, 'two titles');
    assert.ok(text.endsWith(`${texts.guessPrompt}\n\x1b[0m\x1b[?1049l`), JSON.stringify(text.slice(-80)));
  });

  test('told to play one game, it ends of itself after its pause, on the word of its list', { skip }, async () => {
    const { output, status, byItself } = await play({
      args: ['--mots', 'defi.txt', '--parties', '1'], files: { 'defi.txt': 'girafe\n' },
      input: 'g\ngirafe\n\n', end: false,
    });
    const text = output.toString();
    assert.deepEqual([status, byItself], [0, true]);
    assert.equal(text.split(texts.title).length - 1, 1, 'one title');
    assert.ok(text.includes(texts.won) && text.includes(texts.pause));
  });

  test('a list it refuses: status 2, nothing played', { skip }, async () => {
    const { output, status } = await play({
      args: ['--mots', 'defi.txt', '--parties', '1'], files: { 'defi.txt': 'deux mots\n' }, input: '', end: false,
    });
    assert.equal(status, 2);
    assert.equal(output.length, 0);
  });

  test('its reader of lists, on an instance never started, says why it would refuse a word, each answer its own', { skip }, async () => {
    const refusal = await wordListReader(siteGame());
    const answers = ['girafe', 'deux mots', 'кот', 'été', 'chat\u001b'].map(refusal);
    assert.deepEqual(answers, ['', "un blanc au milieu d'un mot (un seul mot par ligne)",
      "le caractere к (U+043A) ne se tape pas d'une seule touche", '', 'un caractere de controle (U+001B) dans un mot']);
    // A game played meanwhile on an instance of its own is none the worse.
    const { status } = await play({ args: ['--mots', 'defi.txt', '--parties', '1'], files: { 'defi.txt': 'girafe\n' },
      input: 'girafe\n\n', end: false });
    assert.equal(status, 0);
    assert.equal(refusal('a b'), "un blanc au milieu d'un mot (un seul mot par ligne)");
  });
});
