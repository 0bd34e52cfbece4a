// A challenge: a word a player sends a friend in a link, in its fragment
// (#defi=...), which the browser never sends to a server, and the result
// the friend sends back. The word is
// scrambled so that it cannot be read at a glance, neither as it is nor as
// its plain base64: a puzzle, not a secret, since the page that plays it
// must read it back. A check byte leads, and seeds the scrambling, so that
// a link cut or mistyped is seldom taken for another word.
// The format is fixed: a link sent today opens the same game after any
// later change (its test holds links made by the first version). It knows
// nothing of the page: node's test runner drives it as the page does.

export const PREFIX = '#defi=';
// The longest word a challenge carries, in UTF-8 bytes.
export const MAX_WORD_BYTES = 1000;
// The longest code such a word makes: the check byte and the word, in
// base64url without padding. A longer fragment is refused before it is
// decoded, however long it is.
const MAX_CODE_LENGTH = Math.ceil(((1 + MAX_WORD_BYTES) * 4) / 3);
// A fragment meant as a challenge but not written as one: the prefix in
// other capitals, with another sign than =, or without the word, its é
// typed or percent-encoded.
const nearMiss = /^#d(?:e|é|%c3%a9|%c3%89)fi(?![a-z0-9])/i;

const encoder = new TextEncoder();
// A byte-order mark is the word's, as any other character.
const decoder = new TextDecoder('utf-8', { fatal: true, ignoreBOM: true });
// The game's blanks, which a word typed may have around it.
const blanksAround = /^[ \t\n\v\f\r]+|[ \t\n\v\f\r]+$/g;
const base64url = /^[A-Za-z0-9_-]*$/;
const tooLong = `le mot depasse ${MAX_WORD_BYTES} octets`;

// FNV-1a, folded to a byte.
function checkByte(bytes) {
  let hash = 0x811c9dc5;
  for (const byte of bytes) hash = Math.imul(hash ^ byte, 0x01000193) >>> 0;
  return (hash ^ (hash >>> 8) ^ (hash >>> 16) ^ (hash >>> 24)) & 0xff;
}

// Each byte mixed with a generator seeded by the check byte and fed by the
// bytes before it: the same letter twice looks different each time.
function scramble(bytes, seed, revealing) {
  const out = new Uint8Array(bytes.length);
  let state = seed;
  for (let i = 0; i < bytes.length; ++i) {
    state = (state * 101 + 59 + i) & 0xff;
    out[i] = bytes[i] ^ state;
    state ^= revealing ? out[i] : bytes[i];
  }
  return out;
}

function toBase64url(bytes) {
  return btoa(String.fromCharCode(...bytes)).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

function fromBase64url(text) {
  const binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
  return Uint8Array.from(binary, (character) => character.charCodeAt(0));
}

// The link's fragment for a word, whatever the word.
export function fragmentFor(word) {
  const bytes = encoder.encode(word);
  const check = checkByte(bytes);
  return PREFIX + toBase64url([check, ...scramble(bytes, check, false)]);
}

// The word a fragment carries: { word }, or { fault } saying why there is
// none, in French; null for a fragment that is no challenge.
export function wordIn(fragment) {
  if (!fragment.startsWith(PREFIX)) {
    return nearMiss.test(fragment) ? { fault: `il ne commence pas par ${PREFIX} tel quel` } : null;
  }
  const code = fragment.slice(PREFIX.length);
  if (code.length === 0) return { fault: 'il ne porte aucun mot' };
  if (code.length > MAX_CODE_LENGTH) return { fault: tooLong };
  let bytes;
  try {
    if (!base64url.test(code) || code.length % 4 === 1) throw new Error('not base64url');
    bytes = fromBase64url(code);
  } catch {
    return { fault: 'il ne se lit pas' };
  }
  const word = scramble(bytes.subarray(1), bytes[0], true);
  if (word.length === 0) return { fault: 'il ne porte aucun mot' };
  if (checkByte(word) !== bytes[0]) return { fault: 'il a ete abime en chemin' };
  try {
    return { word: decoder.decode(word) };
  } catch {
    return { fault: 'il a ete abime en chemin' };
  }
}

// A word as typed, the blanks around it off, as the game's list reader
// takes them off.
export function trimmed(text) {
  return text.replace(blanksAround, '');
}

// Why a challenge could not be played on a word, or null. The game plays
// it as a list of that one word, a line: listRefusal(word) is the game's
// own reader of lists, which says why it would refuse that list, in the
// game's words, or ''. What it cannot tell is the page's to say: a word
// that is no word at all, one that would make two lines of the list, one
// that its first character makes a comment of, and one longer than a link
// carries.
export function refusal(word, listRefusal) {
  if (word.length === 0) return 'le mot est vide';
  if (word.includes('\n')) return 'le mot tient sur plusieurs lignes (un seul mot, sur une ligne)';
  if (encoder.encode(word).length > MAX_WORD_BYTES) return tooLong;
  if (word.startsWith('#')) return 'le mot commence par #, que le jeu lit comme un commentaire';
  return listRefusal(word) || null;
}

// What the friend sends back once the challenge is played out: found or
// not, with how many misses, without the word, and the page's address to
// send another. result: { found, misses, chances }.
export function resultText({ found, misses, chances }, address) {
  const count = `${misses} erreur${misses > 1 ? 's' : ''} sur ${chances}`;
  const said = found ? `J'ai trouve ton mot au pendu, avec ${count}.` : `Je n'ai pas trouve ton mot au pendu (${count}).`;
  return `${said} Envoie-m'en un autre : ${address}`;
}
