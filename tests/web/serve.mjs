// Serves a folder on 127.0.0.1, on a port of the system's choice, which it
// prints on its first line; the web tests and benchmarks run it as a
// process of its own, so that serving does not wait on the browser's
// driver.
//   node tests/web/serve.mjs FOLDER
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const root = path.resolve(process.argv[2]);
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.css': 'text/css', '.wasm': 'application/wasm', '.png': 'image/png',
};

const server = http.createServer((request, response) => {
  const name = new URL(request.url, 'http://localhost').pathname.replace(/\/$/, '/index.html');
  const file = path.join(root, path.normalize(name));
  if (!file.startsWith(root + path.sep) || !fs.statSync(file, { throwIfNoEntry: false })?.isFile()) {
    response.writeHead(404).end();
    return;
  }
  const bytes = fs.readFileSync(file);
  response.writeHead(200, {
    'content-type': types[path.extname(file)] ?? 'application/octet-stream',
    'content-length': bytes.length,
    // Every load is a first visit.
    'cache-control': 'no-store',
  }).end(bytes);
});
// Small responses go out at once, not held back for an acknowledgement.
server.on('connection', (socket) => socket.setNoDelay(true));
server.listen(0, '127.0.0.1', () => console.log(server.address().port));
