// The word of the day's place in the page (web/day-panel.mjs) without a
// browser, on stand-ins for the page's elements: the day's title shown and
// taken off, the record's lines and where it is kept, "Partager" only with
// a result, what opening the record and "Partager" do, and all of it
// undone; and the page's HTML, which holds the elements the page hands it.
//   node --test tests/web/day-panel.test.mjs
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { DayPanel } from '../../web/day-panel.mjs';
import { Target } from './stand-ins.mjs';

const html = fs.readFileSync(path.join(path.dirname(fileURLToPath(import.meta.url)), '..', '..', 'web', 'index.html'), 'utf8');

// An element of the page: its text, whether it is hidden or open, and its
// children.
class Element extends Target {
  textContent = '';
  hidden = false;
  open = false;
  children = [];
  ownerDocument = { createElement: (tag) => Object.assign(new Element(), { tag }) };
  replaceChildren(...children) { this.children = children; }
}

function panel() {
  const elements = Object.fromEntries(['title', 'record', 'lines', 'kept', 'share', 'note'].map((name) => [name, new Element()]));
  const done = [];
  const shown = new DayPanel(elements, { share: () => done.push('share'), opened: () => done.push('opened') });
  shown.activate();
  return { elements, done, shown };
}

test('the day\'s title beside the terminal, then none for another game', () => {
  const { elements, shown } = panel();
  shown.showTitle('Mot du jour n° 17 du 17/12/2026');
  assert.deepEqual([elements.title.textContent, elements.title.hidden], ['Mot du jour n° 17 du 17/12/2026', false]);
  shown.showTitle(null);
  assert.deepEqual([elements.title.textContent, elements.title.hidden], ['', true]);
});

test('the record\'s lines, one item each, where it is kept, and Partager only with a result', () => {
  const { elements, shown } = panel();
  shown.showRecord({ lines: ['un', 'deux'], kept: 'sur cet appareil', canShare: true });
  assert.deepEqual(elements.lines.children.map(({ tag, textContent }) => [tag, textContent]), [['li', 'un'], ['li', 'deux']]);
  assert.deepEqual([elements.kept.textContent, elements.share.hidden], ['sur cet appareil', false]);
  shown.showRecord({ lines: ['trois'], kept: 'nulle part', canShare: false });
  assert.deepEqual(elements.lines.children.map(({ textContent }) => textContent), ['trois']);
  assert.equal(elements.share.hidden, true);
  shown.say('Resultat copie.');
  assert.equal(elements.note.textContent, 'Resultat copie.');
});

test('opening the record asks for it as it is; closing it does not; Partager shares; disposed, neither', () => {
  const { elements, done, shown } = panel();
  shown.open();
  assert.equal(elements.record.open, true);
  elements.record.dispatch('toggle');
  elements.record.open = false;
  elements.record.dispatch('toggle');
  elements.share.dispatch('click');
  assert.deepEqual(done, ['opened', 'share']);
  shown.dispose();
  assert.equal(elements.record.listening + elements.share.listening, 0);
});

test('the page holds what the panel is handed, the record closed and Partager hidden at first', () => {
  for (const id of ['jour-titre', 'jour-record', 'jour-garde', 'jour-note', 'jour-etat', 'mot-du-jour']) {
    assert.match(html, new RegExp(`id="${id}"`), id);
  }
  assert.match(html, /<span id="jour-titre" hidden><\/span>/);
  assert.match(html, /<details id="jour">\s*<summary>Record des mots du jour<\/summary>/);
  assert.match(html, /<button id="jour-partager" type="button" hidden>Partager<\/button>/);
  assert.match(html, /<button id="jouer-seul" type="button">Jouer seul<\/button>\s*<button id="mot-du-jour" type="button">Mot du jour<\/button>/);
});
