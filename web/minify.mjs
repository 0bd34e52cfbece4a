// Writes the page's own scripts into the site without their comments and
// with short local names (terser, as web/package.json pins it): the
// sources stay written for their readers, the site for its players, whose
// first visit then moves about half their bytes.
//   node web/minify.mjs NODE_MODULES SOURCE OUTPUT
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const [modules, source, output] = process.argv.slice(2);
const require = createRequire(path.resolve(modules, 'x.js'));
const { minify } = await import(pathToFileURL(require.resolve('terser')).href);

// Each is an ES module: its top-level names are its own, and those it
// exports keep theirs.
const { code } = await minify(fs.readFileSync(source, 'utf8'), {
  module: true,
  ecma: 2022,
  compress: { passes: 2 },
  mangle: true,
  format: { comments: false },
});
fs.writeFileSync(output, code);
