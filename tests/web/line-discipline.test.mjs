// The page's line discipline without a browser: key sequences as the
// widget hands them over, and what is echoed, sent to the game and ended.
//   node --test tests/web/line-discipline.test.mjs
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { ECHO_PIECE, LineDiscipline } from '../../web/line-discipline.mjs';

// A discipline whose frames run when the test says, and a record of every
// call it made, in order.
function discipline() {
  const calls = [];
  const frames = [];
  const lines = new LineDiscipline({
    echo: (text) => calls.push(['echo', text]),
    send: (line) => calls.push(['send', line]),
    end: () => calls.push(['end']),
    schedule: (callback) => frames.push(callback),
  });
  return {
    lines,
    calls,
    runFrames() {
      while (frames.length > 0) frames.shift()();
    },
  };
}

// Each key or paste typed, then the frames run: the whole echo, the lines
// sent, and whether the input ended.
function typed(...data) {
  const { lines, calls, runFrames } = discipline();
  for (const chunk of data) lines.type(chunk);
  runFrames();
  return {
    echo: calls.filter(([call]) => call === 'echo').map(([, text]) => text).join(''),
    sent: calls.filter(([call]) => call === 'send').map(([, line]) => line),
    ended: calls.some(([call]) => call === 'end'),
  };
}

const rubOut = (columns) => '\b \b'.repeat(columns);

describe('keys and what they do', () => {
  const cases = [
    { name: 'Enter sends the line', keys: ['chat', '\r'], echo: 'chat\r\n', sent: ['chat\n'] },
    { name: 'a line feed ends the line as Enter does', keys: ['chat\n'], echo: 'chat\r\n', sent: ['chat\n'] },
    { name: 'Enter on an empty line sends a line end', keys: ['\r'], echo: '\r\n', sent: ['\n'] },
    { name: 'Backspace takes the last character off', keys: ['c', 'h', 'x', '\x7f', 't', '\r'],
      echo: `chx${rubOut(1)}t\r\n`, sent: ['cht\n'] },
    { name: 'Ctrl-H is Backspace too', keys: ['ab', '\b', '\r'], echo: `ab${rubOut(1)}\r\n`, sent: ['a\n'] },
    { name: 'Backspace on an empty line does nothing', keys: ['\x7f', 'a', '\r'], echo: 'a\r\n', sent: ['a\n'] },
    { name: 'Ctrl-U erases the whole line on screen', keys: ['x', 'y', 'z', '\x15', 'h', '\r'],
      echo: `xyz${rubOut(3)}h\r\n`, sent: ['h\n'] },
    { name: 'Ctrl-U counts the columns shown, not the characters', keys: ['日a\x00', '\x15', '\r'],
      echo: `日a^@${rubOut(5)}\r\n`, sent: ['\n'] },
    { name: 'Ctrl-D sends the line as it is, without a line end', keys: ['chat', '\x04', 'c\r'],
      echo: 'chatc\r\n', sent: ['chat', 'c\n'] },
    { name: 'Ctrl-D on an empty line ends the input, and what follows is ignored', keys: ['\x04', 'abc\r'],
      echo: '', sent: [], ended: true },
    { name: 'Ctrl-C shows ^C, drops the line and ends the input', keys: ['chat', '\x03', 'c\r'],
      echo: 'chat^C', sent: [], ended: true },
    { name: 'a paste of several lines sends each, the rest waits for Enter', keys: ['chat\rc\rchi'],
      echo: 'chat\r\nc\r\nchi', sent: ['chat\n', 'c\n'] },
    { name: 'a key\'s escape sequence edits nothing', keys: ['ab', '\x1b[D', '\x1b', '\r'],
      echo: 'ab\r\n', sent: ['ab\n'] },
    { name: 'a control character is kept, shown in caret notation, erased over both columns',
      keys: ['a\x00b', '\x16', '\x7f', '\r'], echo: `a^@b^V${rubOut(2)}\r\n`, sent: ['a\x00b\n'] },
    { name: 'a C1 control is kept, shown by its code point, erased over all its columns',
      keys: ['a\x9b31m', '\x85', '\x7f', '\r'], echo: `a<U+009B>31m<U+0085>${rubOut(8)}\r\n`,
      sent: ['a\x9b31m\n'] },
    { name: 'a tab is kept and shown as one blank', keys: ['a\tb', '\x7f', '\x7f', '\r'],
      echo: `a b${rubOut(1)}${rubOut(1)}\r\n`, sent: ['a\n'] },
    { name: 'an accented letter takes one column', keys: ['pré', '\x7f', '\r'], echo: `pré${rubOut(1)}\r\n`,
      sent: ['pr\n'] },
    { name: 'a wide character takes two columns', keys: ['日本', '\x7f', '\r'], echo: `日本${rubOut(2)}\r\n`,
      sent: ['日\n'] },
    { name: 'a combining mark goes with the letter it sits on', keys: ['ae', '\u0301', '\x7f', '\r'],
      echo: `ae\u0301${rubOut(1)}\r\n`, sent: ['a\n'] },
    { name: 'a character of two code units is taken off whole', keys: ['a😀', '\x7f', '\r'],
      echo: `a😀${rubOut(1)}\r\n`, sent: ['a\n'] },
  ];
  for (const { name, keys, echo, sent, ended = false } of cases) {
    test(name, () => assert.deepEqual(typed(...keys), { echo, sent, ended }));
  }
});

describe('the echo', () => {
  test('keys typed between two frames are echoed in one write', () => {
    const { lines, calls, runFrames } = discipline();
    for (const key of 'chat') lines.type(key);
    assert.deepEqual(calls, []);
    runFrames();
    assert.deepEqual(calls, [['echo', 'chat']]);
  });

  test('Enter sends the line at once; its echo is there for the game\'s answer to follow', () => {
    const { lines, calls } = discipline();
    lines.type('c');
    lines.type('h');
    lines.type('\r');
    assert.deepEqual(calls, [['send', 'ch\n']]);
    lines.flush();
    assert.deepEqual(calls, [['send', 'ch\n'], ['echo', 'ch\r\n']]);
  });

  test('Ctrl-C and Ctrl-D write their echo before the input ends', () => {
    for (const end of ['\x03', '\x04']) {
      const { lines, calls } = discipline();
      lines.type('a');
      lines.type('\x7f');
      lines.type(end);
      assert.deepEqual(calls, [['echo', `a${rubOut(1)}${end === '\x03' ? '^C' : ''}`], ['end']]);
    }
  });

  test('a long paste is echoed in pieces, a character of two code units never cut', () => {
    const text = 'x'.repeat(ECHO_PIECE - 1) + '😀'.repeat(ECHO_PIECE) + 'y';
    const { lines, calls, runFrames } = discipline();
    lines.type(text);
    runFrames();
    const pieces = calls.map(([, piece]) => piece);
    assert.ok(pieces.length > 2, `${pieces.length} pieces`);
    assert.ok(pieces.every((piece) => piece.length <= ECHO_PIECE));
    assert.ok(pieces.every((piece) => !/[\ud800-\udbff]$/.test(piece)), 'a piece ends inside a character');
    assert.equal(pieces.join(''), text);
    lines.type('\r');
    assert.deepEqual(calls.at(-1), ['send', `${text}\n`]);
  });

  test('the game can take the echo before writing its own output', () => {
    const { lines, calls } = discipline();
    lines.type('ab');
    lines.flush();
    lines.flush();
    assert.deepEqual(calls, [['echo', 'ab']]);
  });
});

test('once closed, nothing typed is echoed or sent, not even what waited for its frame', () => {
  const { lines, calls, runFrames } = discipline();
  lines.type('ch');
  runFrames();
  lines.type('a');
  lines.close();
  lines.type('t\r\x04');
  runFrames();
  assert.deepEqual(calls, [['echo', 'ch']]);
});
