// The word of the day's place in the page, an add-on of it (activate,
// dispose, as the letter keys are): the day's number and date beside the
// terminal while its game is played, and the record of the days, which
// the page's HTML lays out and this fills: its lines, whether the device
// keeps it, "Partager" once the day has a result, and what is said of a
// share or of a day already played. It decides nothing: the page hands it
// the texts days.mjs makes. node's test runner drives it with a stand-in
// for the page's elements.

export class DayPanel {
  #elements;
  #actions;
  #undo = [];

  // elements: { title, record (a <details>), lines (a list), kept, share,
  // note }; share() is what "Partager" does, opened() what opening the
  // record does (the page fills it again, from the record as it is then).
  constructor(elements, { share, opened }) {
    this.#elements = elements;
    this.#actions = { share, opened };
  }

  activate() {
    this.#listen(this.#elements.share, 'click', () => this.#actions.share());
    this.#listen(this.#elements.record, 'toggle', () => {
      if (this.#elements.record.open) this.#actions.opened();
    });
  }

  dispose() {
    for (const undo of this.#undo.splice(0)) undo();
  }

  // The day's title beside the terminal, or none (a game of another kind).
  showTitle(title) {
    this.#elements.title.textContent = title ?? '';
    this.#elements.title.hidden = title === null;
  }

  // The record's lines; what is said of where it is kept; "Partager" if
  // there is a result to share.
  showRecord({ lines, kept, canShare }) {
    const { lines: list } = this.#elements;
    list.replaceChildren(...lines.map((text) => {
      const line = list.ownerDocument.createElement('li');
      line.textContent = text;
      return line;
    }));
    this.#elements.kept.textContent = kept;
    this.#elements.share.hidden = !canShare;
  }

  // Opens the record, as opening it by hand does.
  open() {
    this.#elements.record.open = true;
  }

  // What is said of a share, or of the day, next to the record.
  say(text) {
    this.#elements.note.textContent = text;
  }

  #listen(target, type, listener) {
    target.addEventListener(type, listener);
    this.#undo.push(() => target.removeEventListener(type, listener));
  }
}
