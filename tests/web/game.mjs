// The page's game as the site holds it (pendu.js and pendu.wasm), played
// in node through the page's own session, for the tests that need the
// game's real output as the page's terminal gets it; null where the site
// has not been built (emcmake cmake -S . -B build-web && cmake --build
// build-web).
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { Session } from '../../web/session.mjs';
import { site } from './browser.mjs';

let game;
export function siteGame() {
  if (game === undefined) {
    const script = path.resolve(site, 'pendu.js');
    game = fs.existsSync(script) ? {
      createGame: (options) => import(pathToFileURL(script).href).then(({ default: create }) => create(options)),
      compiled: WebAssembly.compile(fs.readFileSync(path.resolve(site, 'pendu.wasm'))),
    } : null;
  }
  return game;
}

// Why a test of the real game is skipped, or false where it can run.
export const withoutGame = () => (siteGame() === null ? `the site is not built (${site})` : false);

// Plays input through the game started with args: its whole output, and
// how it ended. The input ends once the game has read all of it, unless
// `end` is false, where the game is left to end of itself.
export async function play({ args = [], files = {}, input = '', end = true }) {
  const pieces = [];
  let session;
  session = new Session({
    ...siteGame(),
    args,
    files,
    output: (bytes) => pieces.push(bytes),
    waits: () => {
      if (end) session.end();
    },
    works: () => {},
    schedule: setImmediate,
  });
  session.send(input);
  const { status, byItself } = await session.ended;
  return { output: Buffer.concat(pieces), status, byItself };
}
