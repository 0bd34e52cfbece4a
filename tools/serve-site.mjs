// Serves the web page's site, a folder of static files, on 127.0.0.1: for
// a player's browser on this machine (tools/serve-web.sh) and for the web
// tests and benchmarks, which run it as a process of their own so that
// serving never waits on the browser's driver. Its first line of output is
// the address it serves at; port 0, the default, lets the system choose.
// It serves the site as any static host should (README, "In a web page"):
// the gzip or Brotli form the build wrote beside a file, where the browser
// takes it; the page and the service worker to be asked for again at each
// load, every other file, asked for under its build's name, kept a year;
// an entity tag; and the page's Content-Security-Policy.
//   node tools/serve-site.mjs FOLDER [PORT]
import { createHash } from 'node:crypto';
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

// Scripts from the site alone, no eval but WebAssembly's compilation, and
// no request to anywhere else.
export const contentSecurityPolicy = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; "
  + "style-src 'self' 'unsafe-inline'; img-src 'self' data:; connect-src 'self'";

// The files whose address names no build: asked for again at each load,
// so that a new build reaches the players.
const alwaysAskedFor = new Set(['index.html', 'service-worker.js']);

// The forms the build writes beside a file, the smaller first.
const encodings = [{ name: 'br', suffix: '.br' }, { name: 'gzip', suffix: '.gz' }];

// The codings a request's Accept-Encoding takes (those of a q above 0).
function accepted(request) {
  const codings = new Set();
  for (const part of (request.headers['accept-encoding'] ?? '').split(',')) {
    const [coding, ...parameters] = part.trim().toLowerCase().split(';');
    const q = parameters.map((parameter) => parameter.trim()).find((parameter) => parameter.startsWith('q='));
    if (coding && (q === undefined || Number(q.slice(2)) > 0)) codings.add(coding);
  }
  return codings;
}

// Whether a path names a file that lies inside the site once every
// symbolic link on its way is resolved: a host that copies a site may
// copy a link to anywhere.
async function isFileInside(root, file) {
  const real = await fs.realpath(file).catch(() => null);
  if (real === null || !real.startsWith(root + path.sep)) return false;
  return (await fs.stat(real).catch(() => null))?.isFile() ?? false;
}

// The file a request names, or null when it names none inside the root.
// The name is decoded before it is resolved: an encoded slash (%2f) then
// counts as one, and "..%2f" climbs out of the site, which the check of
// where the file lies refuses.
async function fileFor(root, request) {
  let name;
  try {
    name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
  } catch {
    return null;
  }
  if (name.endsWith('/')) name += 'index.html';
  const file = path.resolve(root, `.${name}`);
  return await isFileInside(root, file) ? file : null;
}

// What is sent for a file: its bytes, or those of the form the browser
// takes, and the coding they are in.
async function representationOf(root, file, request) {
  const codings = accepted(request);
  for (const { name, suffix } of encodings) {
    if (codings.has(name) && await isFileInside(root, file + suffix)) {
      return { bytes: await fs.readFile(file + suffix), encoding: name };
    }
  }
  return { bytes: await fs.readFile(file), encoding: null };
}

// The headers of a file as it is served.
function headersFor(root, file, { bytes, encoding }) {
  const headers = {
    'content-type': types[path.extname(file)] ?? 'application/octet-stream',
    'cache-control': alwaysAskedFor.has(path.relative(root, file))
      ? 'no-cache' : 'public, max-age=31536000, immutable',
    // Each form has a tag of its own, since its bytes differ.
    etag: `"${createHash('sha256').update(bytes).digest('base64url').slice(0, 27)}"`,
    'content-security-policy': contentSecurityPolicy,
    'x-content-type-options': 'nosniff',
    vary: 'Accept-Encoding',
  };
  if (encoding) headers['content-encoding'] = encoding;
  return headers;
}

// Whether the browser holds these bytes already, by its If-None-Match.
function isHeld(request, etag) {
  const held = request.headers['if-none-match'];
  return held !== undefined && (held.trim() === '*'
    || held.split(',').some((tag) => tag.trim().replace(/^W\//, '') === etag));
}

async function respond(root, request, response) {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405, { allow: 'GET, HEAD' }).end();
    return;
  }
  const file = await fileFor(root, request);
  if (file === null) {
    response.writeHead(404, { 'content-security-policy': contentSecurityPolicy }).end();
    return;
  }
  const representation = await representationOf(root, file, request);
  const headers = headersFor(root, file, representation);
  if (isHeld(request, headers.etag)) {
    delete headers['content-type'];
    response.writeHead(304, headers).end();
    return;
  }
  headers['content-length'] = representation.bytes.length;
  response.writeHead(200, headers);
  response.end(request.method === 'HEAD' ? undefined : representation.bytes);
}

export async function serveSite(folder, port = 0) {
  // The site's own place, its links resolved, as every file is checked
  // against it.
  const root = await fs.realpath(path.resolve(folder));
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
