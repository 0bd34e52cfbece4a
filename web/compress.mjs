// Writes each file of the site beside its gzip (.gz) and Brotli (.br)
// forms, at the highest levels, for a server to send whichever a browser
// takes: tools/serve-site.mjs does, and so do nginx's gzip_static and
// brotli_static. The same file always makes the same bytes.
//   node web/compress.mjs SITE FILE...
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const [site, ...files] = process.argv.slice(2);
for (const file of files) {
  const bytes = fs.readFileSync(path.join(site, file));
  const text = !file.endsWith('.wasm');
  fs.writeFileSync(path.join(site, `${file}.gz`), zlib.gzipSync(bytes, { level: zlib.constants.Z_BEST_COMPRESSION }));
  fs.writeFileSync(path.join(site, `${file}.br`), zlib.brotliCompressSync(bytes, {
    params: {
      [zlib.constants.BROTLI_PARAM_QUALITY]: zlib.constants.BROTLI_MAX_QUALITY,
      [zlib.constants.BROTLI_PARAM_MODE]: text ? zlib.constants.BROTLI_MODE_TEXT : zlib.constants.BROTLI_MODE_GENERIC,
      [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
    },
  }));
}
