// Serves the web page's site, a folder of static files, on 127.0.0.1: for
// a player's browser on this machine (tools/serve-web.sh) and for the web
// tests and benchmarks, which run it as a process of their own so that
// serving never waits on the browser's driver. Its first line of output is
// the address it serves at; port 0, the default, lets the system choose.
//   node tools/serve-site.mjs FOLDER [PORT]
import fs from 'node:fs/promises';
import http from 'node:http';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

// The type of each kind of file the site holds.
const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
};

// The file a request names, or null when it names none inside the root.
async function fileFor(root, request) {
  let name;
  try {
    name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
  } catch {
    return null;
  }
  if (name.endsWith('/')) name += 'index.html';
  const file = path.join(root, path.normalize(name));
  if (!file.startsWith(root + path.sep)) return null;
  const stats = await fs.stat(file).catch(() => null);
  return stats?.isFile() ? file : null;
}

// The headers of a file as it is served.
function headersFor(file, bytes) {
  return {
    'content-type': types[path.extname(file)] ?? 'application/octet-stream',
    'content-length': bytes.length,
    // Every load is a first visit.
    'cache-control': 'no-store',
  };
}

async function respond(root, request, response) {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405, { allow: 'GET, HEAD' }).end();
    return;
  }
  const file = await fileFor(root, request);
  if (file === null) {
    response.writeHead(404).end();
    return;
  }
  const bytes = await fs.readFile(file);
  response.writeHead(200, headersFor(file, bytes));
  response.end(request.method === 'HEAD' ? undefined : bytes);
}

export function serveSite(folder, port = 0) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    respond(root, request, response).catch(() => {
      if (!response.headersSent) response.writeHead(500);
      response.end();
    });
  });
  // Small responses go out at once, not held back for an acknowledgement.
  server.on('connection', (socket) => socket.setNoDelay(true));
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [folder, port = '0'] = process.argv.slice(2);
  if (!folder || !/^\d+$/.test(port)) {
    console.error('usage: node tools/serve-site.mjs FOLDER [PORT]');
    process.exit(2);
  }
  try {
    if (!(await fs.stat(folder).catch(() => null))?.isDirectory()) throw new Error(`${folder}: no such folder`);
    const server = await serveSite(folder, Number(port));
    console.log(`http://127.0.0.1:${server.address().port}/`);
  } catch (error) {
    console.error(`serve-site: ${error.message}`);
    process.exit(1);
  }
}
