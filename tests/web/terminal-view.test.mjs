// The terminal's view (web/terminal-view.mjs) without a browser, on a
// stand-in for the widget and its box: the size it fits, the keys the
// browser keeps, the input for a phone's keyboard, the cursor under
// reduced motion, the output in pieces, the screen reader's copy held and
// given back, its announcements quiet where the page says the turns, the
// row of the cursor kept in sight, the last screen kept or given back, and
// all of it undone.
//   node --test tests/web/terminal-view.test.mjs
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  fittedSize, isLeftToTheBrowser, MIN_COLUMNS, MIN_ROWS, OUTPUT_PIECE, TerminalView,
} from '../../web/terminal-view.mjs';
import { texts } from '../../web/turns.mjs';
import { Target } from './stand-ins.mjs';

// The page's box, `width` by `height` pixels at the font the page's style
// gives, in a window with a reduced-motion setting, resize observers, and
// the part of the page in sight (its visual viewport) that the window
// scrolls over.
function box({ width = 800, height = 600, fontSize = '16px', reducedMotion = false } = {}) {
  const motion = Object.assign(new Target(), { matches: reducedMotion });
  const observers = [];
  const element = Object.assign(new Target(), { width, height });
  const sight = Object.assign(new Target(), { offsetTop: 0, height: 600 });
  const scrolled = [];
  element.ownerDocument = {
    activeElement: null,
    defaultView: {
      visualViewport: sight,
      innerHeight: 600,
      scrollBy: (x, y) => scrolled.push([x, y]),
      getComputedStyle: () => ({ fontSize }),
      matchMedia: () => motion,
      ResizeObserver: class {
        constructor(callback) {
          this.callback = callback;
          this.observed = [];
          observers.push(this);
        }
        observe(target) { this.observed.push(target); }
        disconnect() { this.observed = []; }
      },
    },
  };
  const resize = (size) => {
    Object.assign(element, size);
    for (const observer of observers) if (observer.observed.includes(element)) observer.callback();
  };
  return { element, motion, observers, resize, sight, scrolled };
}

// The fit add-on's proposal: a cell 0.6 of the font wide and 1.2 of it
// tall.
class FitAddon {
  activate(terminal) { this.terminal = terminal; }
  dispose() { this.disposed = true; }
  proposeDimensions() {
    const { element, options: { fontSize } } = this.terminal;
    if (element.width === 0) return undefined;
    return { cols: Math.floor(element.width / (0.6 * fontSize)), rows: Math.floor(element.height / (1.2 * fontSize)) };
  }
}

// The widget as the view uses it: what it was written, in order, its
// write callbacks run once what came before is drawn, the parser's
// handlers of control sequences, its input where the cursor is, and the
// live region its screen-reader support makes anew each time it is on.
function widget(element) {
  const written = [];
  const handlers = [];
  const attributes = {};
  const reader = { on: false, liveRegion: null };
  const options = {
    fontSize: 16, cursorBlink: true,
    get screenReaderMode() { return reader.on; },
    set screenReaderMode(on) {
      reader.on = on;
      reader.liveRegion = on ? { live: 'assertive', setAttribute(name, value) { if (name === 'aria-live') this.live = value; } } : null;
    },
  };
  element.querySelector = (selector) => (selector === '.live-region' ? reader.liveRegion : null);
  const textarea = Object.assign(new Target(), {
    setAttribute: (name, value) => { attributes[name] = value; },
    row: { top: 100, bottom: 120 },
    getBoundingClientRect() { return this.row; },
  });
  const terminal = {
    element, cols: 80, rows: 25, options,
    textarea,
    selection: false,
    keyHandler: null,
    focused: 0,
    resized: [],
    loadAddon(addon) { addon.activate(this); },
    focus() { this.focused += 1; },
    hasSelection() { return this.selection; },
    attachCustomKeyEventHandler(handler) { this.keyHandler = handler; },
    resize(cols, rows) {
      Object.assign(this, { cols, rows });
      this.resized.push([cols, rows]);
    },
    write(data, callback) {
      written.push(typeof data === 'string' ? data : Buffer.from(data).toString('latin1'));
      if (callback) written.push(callback);
    },
    parser: {
      registerCsiHandler(id, handler) {
        const entry = { id, handler };
        handlers.push(entry);
        return { dispose: () => handlers.splice(handlers.indexOf(entry), 1) };
      },
    },
  };
  return {
    terminal, attributes, handlers, reader,
    // What was written, its callbacks run where they stand, as the widget
    // runs each once what came before it is drawn; with `seen`, each piece
    // beside what seen() says as it is drawn.
    drawn(seen) {
      const text = [];
      for (const entry of written.splice(0)) {
        if (typeof entry === 'function') entry();
        else if (entry !== '') text.push(seen ? [entry, seen()] : entry);
      }
      return text;
    },
    // The widget's parser meeting ESC [ (prefix) (params) (final): what the
    // view's handler answers, false where it has none.
    sequence(prefix, params, final) {
      const entry = handlers.findLast(({ id }) => id.final === final && (id.prefix ?? '') === prefix);
      return entry ? entry.handler(params) : false;
    },
  };
}

function opened({ announces, ...options } = {}) {
  const page = box(options);
  const widgetParts = widget(page.element);
  const view = new TerminalView(page.element, { FitAddon, announces });
  widgetParts.terminal.loadAddon(view);
  return { ...page, ...widgetParts, view };
}

describe('the size the terminal takes in its box', () => {
  // At 16 px a cell is 9.6 by 19.2 px.
  const cases = [
    { name: 'a desktop: all its box holds', width: 960, height: 576, cols: 100, rows: 30, font: 16 },
    { name: 'a phone: the font made smaller until the game\'s columns fit', width: 360, height: 600,
      cols: 44, rows: 37, font: 13.5 },
    { name: 'a box too low: the rows the game\'s tallest screen needs', width: 960, height: 200,
      cols: 100, rows: MIN_ROWS, font: 16 },
    { name: 'a box too narrow for the smallest font: the columns the game needs, at that font', width: 100,
      height: 600, cols: MIN_COLUMNS, rows: 83, font: 6 },
  ];
  for (const { name, width, height, cols, rows, font } of cases) {
    test(name, () => {
      const propose = (fontSize) => ({ cols: Math.floor(width / (0.6 * fontSize)), rows: Math.floor(height / (1.2 * fontSize)) });
      assert.deepEqual(fittedSize(propose, 16), { cols, rows, fontSize: font });
    });
  }

  test('a box of no size proposes nothing, and nothing changes', () => {
    assert.equal(fittedSize(() => undefined, 16), null);
    const { terminal, resize } = opened({ width: 960, height: 576 });
    resize({ width: 0 });
    assert.deepEqual([terminal.cols, terminal.rows], [100, 30]);
  });

  test('fitted as it opens and each time its box is resized, resized only when the size changes', () => {
    const { terminal, resize } = opened({ width: 960, height: 576 });
    assert.deepEqual(terminal.resized, [[100, 30]]);
    resize({ width: 965 });
    assert.deepEqual(terminal.resized, [[100, 30]]);
    resize({ width: 360, height: 600 });
    assert.deepEqual(terminal.resized.at(-1), [44, 37]);
    assert.equal(terminal.options.fontSize, 13.5);
  });
});

describe('the keys the browser keeps', () => {
  const keys = [
    { key: 'Tab', browser: true },
    { key: 'Tab', shiftKey: true, browser: true },
    { key: 'Tab', ctrlKey: true, browser: false },
    { key: 'v', ctrlKey: true, browser: true },
    { key: 'V', ctrlKey: true, shiftKey: true, browser: true },
    { key: 'v', metaKey: true, browser: true },
    { key: 'v', ctrlKey: true, altKey: true, browser: false },
    { key: 'c', ctrlKey: true, selection: true, browser: true },
    { key: 'c', metaKey: true, selection: true, browser: true },
    { key: 'c', ctrlKey: true, selection: false, browser: false },
    { key: 'd', ctrlKey: true, browser: false },
    { key: 'u', ctrlKey: true, browser: false },
    { key: 'a', browser: false },
    { key: 'Enter', browser: false },
  ];
  for (const { browser, selection = false, ...event } of keys) {
    test(`${JSON.stringify(event)}${selection ? ' with a selection' : ''}: the ${browser ? 'browser\'s' : 'terminal\'s'}`, () => {
      assert.equal(isLeftToTheBrowser(event, selection), browser);
      // The widget is told to leave the browser's keys alone.
      const { terminal } = opened();
      terminal.selection = selection;
      assert.equal(terminal.keyHandler(event), !browser);
    });
  }
});

describe('the terminal in the page', () => {
  test('its input ready for a phone\'s keyboard, a tap on it focuses it', () => {
    const { attributes, element, terminal } = opened();
    assert.deepEqual(attributes, { enterkeyhint: 'send', autocomplete: 'off', autocorrect: 'off', autocapitalize: 'off' });
    element.dispatch('click');
    assert.equal(terminal.focused, 1);
  });

  test('a paste left to the browser, its copy in the input skipped or taken out again', () => {
    const { element, terminal: { textarea } } = opened();
    const paste = { preventDefault: () => assert.fail('the browser\'s paste cancelled') };
    element.dispatch('paste', paste);
    textarea.dispatch('paste', paste);
    const skipped = (inputType) => {
      let prevented = false;
      textarea.dispatch('beforeinput', { inputType, preventDefault: () => { prevented = true; } });
      return prevented;
    };
    assert.equal(skipped('insertFromPaste'), true);
    assert.equal(skipped('insertText'), false, 'a phone\'s keyboard types in the input');
    textarea.value = 'chat';
    textarea.dispatch('input', { inputType: 'insertFromPaste' });
    assert.equal(textarea.value, '');
    // What a phone's keyboard or an IME composes stays for it.
    textarea.value = 'ch';
    textarea.dispatch('input', { inputType: 'insertCompositionText' });
    assert.equal(textarea.value, 'ch');
  });

  test('the cursor follows the system\'s reduced motion as it changes', () => {
    const { motion, terminal } = opened({ reducedMotion: true });
    motion.matches = true;
    motion.dispatch('change');
    assert.equal(terminal.options.cursorBlink, false);
    motion.matches = false;
    motion.dispatch('change');
    assert.equal(terminal.options.cursorBlink, true);
  });

  test('the game\'s output goes in pieces, in order, whole', () => {
    const { view, drawn } = opened();
    const output = Buffer.from('abc'.repeat(OUTPUT_PIECE));
    view.write(output);
    const pieces = drawn();
    assert.deepEqual(pieces.map((piece) => piece.length), [OUTPUT_PIECE, OUTPUT_PIECE, OUTPUT_PIECE]);
    assert.equal(pieces.join(''), output.toString('latin1'));
  });

  test('disposed, it leaves the box, the system\'s settings and the widget as they were', () => {
    const { view, element, motion, observers, handlers, terminal, sight } = opened();
    view.dispose();
    assert.equal(element.listening + motion.listening + sight.listening + terminal.textarea.listening, 0);
    assert.deepEqual(observers.map((observer) => observer.observed), [[]]);
    assert.deepEqual(handlers, []);
    assert.equal(terminal.keyHandler({ key: 'Tab' }), true);
  });
});

describe('the screen reader\'s copy, held while a secret word may be on screen', () => {
  const clear = '\x1b[H\x1b[2J';

  test('held once a line is sent, and back once the game\'s clear is drawn, before what follows it', () => {
    const { view, terminal, drawn } = opened();
    view.screenReader = true;
    assert.equal(terminal.options.screenReaderMode, true);
    view.hold();
    assert.equal(terminal.options.screenReaderMode, false);
    view.write(Buffer.from(`${texts.guessPrompt}${clear}_ _ _ _\n`));
    // Drawn up to the clear without the copy, then the next screen with it.
    assert.deepEqual(drawn(() => terminal.options.screenReaderMode),
      [[`${texts.guessPrompt}${clear}`, false], ['_ _ _ _\n', true]]);
  });

  test('output without a clear keeps it held, until the page says it may come back', () => {
    const { view, terminal, drawn } = opened();
    view.screenReader = true;
    view.hold();
    view.write(Buffer.from('a line\n'));
    drawn();
    assert.equal(terminal.options.screenReaderMode, false);
    view.release();
    assert.equal(terminal.options.screenReaderMode, true);
  });

  test('the player\'s choice made while it is held waits for it; nothing is held where it is off', () => {
    const { view, terminal } = opened();
    view.hold();
    view.screenReader = true;
    assert.equal(terminal.options.screenReaderMode, true, 'nothing was held');
    view.hold();
    view.screenReader = false;
    view.screenReader = true;
    assert.equal(terminal.options.screenReaderMode, false);
    view.release();
    assert.equal(terminal.options.screenReaderMode, true);
  });
});

describe('the widget\'s own announcements, where the page says each turn', () => {
  test('quiet each time its screen-reader support comes on, held and given back included', () => {
    const { view, reader } = opened({ announces: false });
    view.screenReader = true;
    assert.equal(reader.liveRegion.live, 'off');
    view.hold();
    view.release();
    assert.equal(reader.liveRegion.live, 'off', 'the live region made again');
  });

  test('left as the widget makes them otherwise', () => {
    const { view, reader } = opened();
    view.screenReader = true;
    assert.equal(reader.liveRegion.live, 'assertive');
  });
});

describe('the row where the player types, kept in sight', () => {
  // The cursor's row against the part of the page in sight (from 0 to
  // 600), and how far the window scrolls.
  const cases = [
    { name: 'in sight: nothing moves', row: { top: 100, bottom: 120 }, scrolled: [] },
    { name: 'below, the screen made lower by a keyboard', row: { top: 150, bottom: 170 }, height: 160, scrolled: [[0, 10]] },
    { name: 'above, the page scrolled past it', row: { top: -30, bottom: -10 }, scrolled: [[0, -30]] },
    { name: 'below, a page zoomed in and panned down', row: { top: 390, bottom: 410 }, offsetTop: 200, height: 200, scrolled: [[0, 10]] },
    { name: 'out of sight, the terminal without the focus: nothing moves', row: { top: 700, bottom: 720 }, focused: false, scrolled: [] },
  ];
  for (const { name, row, offsetTop = 0, height = 600, focused = true, scrolled } of cases) {
    test(name, () => {
      const { view, terminal, element, sight, scrolled: done } = opened();
      terminal.textarea.row = row;
      element.ownerDocument.activeElement = focused ? terminal.textarea : null;
      Object.assign(sight, { offsetTop, height });
      view.keepCursorInSight();
      assert.deepEqual(done, scrolled);
    });
  }

  test('as the screen is made lower, and as the terminal takes the focus', () => {
    const { terminal, element, sight, scrolled } = opened();
    terminal.textarea.row = { top: 300, bottom: 320 };
    element.ownerDocument.activeElement = terminal.textarea;
    sight.height = 200;
    sight.dispatch('resize');
    terminal.textarea.dispatch('focus');
    assert.deepEqual(scrolled, [[0, 120], [0, 120]]);
  });
});

describe('the screen the game gives back as it ends', () => {
  test('stays in sight when the page\'s promise comes true, the widget waiting for it; goes otherwise', async () => {
    const { view, sequence } = opened();
    assert.equal(sequence('?', [1049], 'l'), false, 'without a word from the page, it goes');
    view.keepScreenIf(Promise.resolve(true));
    assert.equal(await sequence('?', [1049], 'l'), true);
    view.keepScreenIf(Promise.resolve(false));
    assert.equal(await sequence('?', [1049], 'l'), false);
    // Other modes are the widget's as ever.
    view.keepScreenIf(Promise.resolve(true));
    assert.equal(sequence('?', [25], 'l'), false);
    assert.equal(sequence('?', [45], 'h'), false);
  });
});
