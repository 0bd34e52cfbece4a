// The letter keys beside the terminal, an add-on of the page (activate,
// dispose, as the terminal's view is): the keys a to z that the page's
// HTML draws in AZERTY order, "Continuer" for the pause, and the button
// that brings up a phone's keyboard for a whole word. Each key shows
// whether its letter was tried, and found or missed, by a mark of its
// style and in its description; letters play only at a guess prompt, Continuer
// only at the pause. A key clicked with a mouse leaves the focus where it
// was (in the terminal, where typing goes on); the letters are one stop
// of Tab, the arrow keys move among them. It decides nothing: the account
// (account.mjs) says what the game waits for and what was tried. node's
// test runner drives it with a stand-in for the page's elements.

export const ROWS = Object.freeze(['azertyuiop', 'qsdfghjklm', 'wxcvbn']);
const LETTERS = ROWS.join('');

// What a key's description says of its letter, for assistive technology:
// the page's element that says the state.
const described = { found: 'lettre-trouvee', missed: 'lettre-absente' };

export class LetterKeys {
  #element;
  #actions;
  #keys = new Map(); // letter: its button
  #goOn = null;
  #keyboard = null;
  #waiting = null;
  #byMouse = false;
  #undo = [];

  // element: the box of the keys; play(letter), goOn() and typeWord() are
  // what a letter, Continuer and the keyboard's button do.
  constructor(element, { play, goOn, typeWord }) {
    this.#element = element;
    this.#actions = { play, goOn, typeWord };
  }

  activate() {
    for (const key of this.#element.querySelectorAll('[data-lettre]')) this.#keys.set(key.dataset.lettre, key);
    this.#goOn = this.#element.querySelector('[data-continuer]');
    this.#keyboard = this.#element.querySelector('[data-clavier]');
    this.#listen('pointerdown', (event) => { this.#byMouse = event.pointerType === 'mouse'; });
    this.#listen('mousedown', (event) => {
      if (this.#byMouse && event.target.closest('button')) event.preventDefault();
    });
    this.#listen('click', (event) => this.#pressed(event.target.closest('button')));
    this.#listen('keydown', (event) => this.#moved(event));
  }

  dispose() {
    for (const undo of this.#undo.splice(0)) undo();
    this.#keys.clear();
  }

  // The account's state drawn: each key's mark and name, and which keys
  // play now.
  show(account) {
    this.#waiting = account.waitingFor;
    for (const [letter, key] of this.#keys) {
      const state = account.stateOf(letter);
      if (state === null) {
        key.removeAttribute('data-etat');
        key.removeAttribute('aria-describedby');
      } else {
        key.setAttribute('data-etat', state);
        key.setAttribute('aria-describedby', described[state]);
      }
      key.setAttribute('aria-disabled', String(this.#waiting !== 'guess'));
    }
    this.#goOn?.setAttribute('aria-disabled', String(this.#waiting !== 'pause'));
  }

  #pressed(button) {
    if (button === null) return;
    if (button === this.#keyboard) {
      this.#actions.typeWord();
    } else if (button === this.#goOn) {
      if (this.#waiting === 'pause') this.#actions.goOn();
    } else if (this.#waiting === 'guess' && this.#keys.get(button.dataset.lettre) === button) {
      this.#actions.play(button.dataset.lettre);
    }
  }

  // The arrows, Home and End from a letter to another, the one that has
  // the focus the letters' stop of Tab.
  #moved(event) {
    const at = LETTERS.indexOf(event.target.dataset?.lettre);
    if (at === -1 || !this.#keys.has(LETTERS[at])) return;
    const row = ROWS.findIndex((letters) => letters.includes(LETTERS[at]));
    const column = ROWS[row].indexOf(LETTERS[at]);
    const inRow = (other) => ROWS[other][Math.min(column, ROWS[other].length - 1)];
    const next = {
      ArrowLeft: LETTERS[at - 1], ArrowRight: LETTERS[at + 1],
      ArrowUp: row > 0 ? inRow(row - 1) : undefined, ArrowDown: row < ROWS.length - 1 ? inRow(row + 1) : undefined,
      Home: LETTERS[0], End: LETTERS.at(-1),
    }[event.key];
    if (next === undefined || !this.#keys.has(next)) return;
    event.preventDefault();
    for (const [letter, key] of this.#keys) key.setAttribute('tabindex', letter === next ? '0' : '-1');
    this.#keys.get(next).focus();
  }

  #listen(type, listener) {
    this.#element.addEventListener(type, listener);
    this.#undo.push(() => this.#element.removeEventListener(type, listener));
  }
}
