// The site's server (tools/serve-site.mjs) on a small site of its own, as
// a browser and a static host's cache see it: the compressed form the
// request takes, the caching headers, the entity tag, the policy; and
// nothing served from outside the site, by a name that climbs out of it or
// through a symbolic link.
//   node --test tests/web/serve-site.test.mjs
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { contentSecurityPolicy, serveSite } from '../../tools/serve-site.mjs';

const POLICY = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self' 'unsafe-inline'; "
  + "img-src 'self' data:; connect-src 'self'";
const YEAR = 'public, max-age=31536000, immutable';

// The page and the worker with both forms beside them, a script with its
// gzip form only, and an icon with none.
const files = {
  'index.html': '<!DOCTYPE html><title>pendu</title>'.repeat(20),
  'service-worker.js': '// worker\n'.repeat(20),
  'page.js': 'console.log("page");\n'.repeat(20),
  'icon.png': '\x89PNG not really',
};
const SECRET = 'not the site\'s';
let folder;
let secrets; // beside the site, its name the site's and more
let server;
let port;
before(async () => {
  folder = fs.mkdtempSync(path.join(os.tmpdir(), 'pendu-site-'));
  for (const [name, text] of Object.entries(files)) {
    fs.writeFileSync(path.join(folder, name), text);
    if (name.endsWith('.png')) continue;
    fs.writeFileSync(path.join(folder, `${name}.gz`), zlib.gzipSync(text));
    if (name !== 'page.js') fs.writeFileSync(path.join(folder, `${name}.br`), zlib.brotliCompressSync(text));
  }
  secrets = `${folder}-secret`;
  fs.mkdirSync(secrets);
  fs.writeFileSync(path.join(secrets, 'x'), SECRET);
  fs.writeFileSync(path.join(secrets, 'x.br'), zlib.brotliCompressSync(SECRET));
  // Links a copied site may hold: out of it, a file or a folder, and a
  // compressed form; and one inside it.
  fs.symlinkSync(path.join(secrets, 'x'), path.join(folder, 'out.js'));
  fs.symlinkSync(secrets, path.join(folder, 'out'));
  fs.writeFileSync(path.join(folder, 'style.css'), 'body {}');
  fs.symlinkSync(path.join(secrets, 'x.br'), path.join(folder, 'style.css.br'));
  fs.symlinkSync(path.join(folder, 'page.js'), path.join(folder, 'same.js'));
  server = await serveSite(folder);
  port = server.address().port;
});
after(() => {
  server?.close();
  fs.rmSync(folder, { recursive: true, force: true });
  fs.rmSync(secrets, { recursive: true, force: true });
});

function get(target, headers = {}, method = 'GET') {
  return new Promise((resolve, reject) => {
    http.get({ host: '127.0.0.1', port, path: target, headers, method }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    }).on('error', reject);
  });
}

// The text the body stands for, in whatever coding it came.
function decoded({ headers, body }) {
  switch (headers['content-encoding']) {
    case 'br': return zlib.brotliDecompressSync(body).toString();
    case 'gzip': return zlib.gunzipSync(body).toString();
    case undefined: return body.toString();
    default: throw new Error(`coding ${headers['content-encoding']}`);
  }
}

test('the policy the page is served under is the site\'s', () => {
  assert.equal(contentSecurityPolicy, POLICY);
});

const codings = [
  { name: 'Brotli where taken', file: 'index.html', accept: 'gzip, deflate, br', coding: 'br' },
  { name: 'gzip where Brotli is not taken', file: 'index.html', accept: 'gzip, deflate', coding: 'gzip' },
  { name: 'gzip where Brotli is refused', file: 'index.html', accept: 'br;q=0, gzip;q=0.5', coding: 'gzip' },
  { name: 'as it is where nothing is taken', file: 'index.html', accept: undefined, coding: undefined },
  { name: 'as it is where both are refused', file: 'index.html', accept: 'br;q=0,gzip;q=0', coding: undefined },
  { name: 'gzip where it is the only form', file: 'page.js', accept: 'br, gzip', coding: 'gzip' },
  { name: 'as it is where it has no other form', file: 'icon.png', accept: 'br, gzip', coding: undefined },
];
for (const { name, file, accept, coding } of codings) {
  test(`a file is sent ${name}`, async () => {
    const response = await get(`/${file}?v=1`, accept === undefined ? {} : { 'accept-encoding': accept });
    assert.equal(response.status, 200);
    assert.equal(response.headers['content-encoding'], coding);
    assert.equal(Number(response.headers['content-length']), response.body.length);
    assert.equal(decoded(response), files[file]);
    assert.equal(response.headers.vary, 'Accept-Encoding');
    assert.equal(response.headers['content-security-policy'], POLICY);
  });
}

const caching = [
  { target: '/', cache: 'no-cache', type: 'text/html; charset=utf-8' },
  { target: '/index.html', cache: 'no-cache', type: 'text/html; charset=utf-8' },
  { target: '/?seul', cache: 'no-cache', type: 'text/html; charset=utf-8' },
  { target: '/service-worker.js', cache: 'no-cache', type: 'text/javascript; charset=utf-8' },
  { target: '/page.js?v=1', cache: YEAR, type: 'text/javascript; charset=utf-8' },
  { target: '/icon.png?v=1', cache: YEAR, type: 'image/png' },
];
for (const { target, cache, type } of caching) {
  test(`${target} is kept ${cache === YEAR ? 'a year' : 'only once asked again'}`, async () => {
    const { headers } = await get(target);
    assert.equal(headers['cache-control'], cache);
    assert.equal(headers['content-type'], type);
  });
}

test('each form has its entity tag, and a browser that holds it gets 304 and no body', async () => {
  const br = await get('/index.html', { 'accept-encoding': 'br' });
  const gzip = await get('/index.html', { 'accept-encoding': 'gzip' });
  assert.match(br.headers.etag, /^"[^"]+"$/);
  assert.notEqual(br.headers.etag, gzip.headers.etag);
  const held = await get('/index.html', { 'accept-encoding': 'br', 'if-none-match': `"other", ${br.headers.etag}` });
  assert.equal(held.status, 304);
  assert.equal(held.body.length, 0);
  assert.equal(held.headers.etag, br.headers.etag);
  assert.equal(held.headers['cache-control'], 'no-cache');
  // The other form's tag is not this one's.
  assert.equal((await get('/index.html', { 'accept-encoding': 'gzip', 'if-none-match': br.headers.etag })).status, 200);
});

test('a file changed gets a new tag', async () => {
  const before = await get('/icon.png');
  fs.writeFileSync(path.join(folder, 'icon.png'), `${files['icon.png']}, changed`);
  try {
    const changed = await get('/icon.png', { 'if-none-match': before.headers.etag });
    assert.equal(changed.status, 200);
    assert.notEqual(changed.headers.etag, before.headers.etag);
  } finally {
    fs.writeFileSync(path.join(folder, 'icon.png'), files['icon.png']);
  }
});

test('HEAD says what GET would send, without it', async () => {
  const head = await get('/page.js', { 'accept-encoding': 'gzip' }, 'HEAD');
  assert.equal(head.status, 200);
  assert.equal(head.body.length, 0);
  assert.equal(Number(head.headers['content-length']), zlib.gzipSync(files['page.js']).length);
});

// The URL parser takes the dots of the first two off before the server
// sees them; an encoded slash reaches the server's own check, with a
// folder beside the site whose name starts with the site's.
const notFound = () => ['/missing.js', '/../etc/passwd', '/%2e%2e/etc/passwd', '/%zz',
  `/..%2f${path.basename(secrets)}/x`, `/..%2F..%2F${path.basename(path.dirname(secrets))}/${path.basename(secrets)}/x`,
  '/out.js', '/out/x'];
test('a name outside the site, or a link out of it, is not found, under the same policy', async () => {
  for (const target of notFound()) {
    const { status, headers, body } = await get(target, { 'accept-encoding': 'br' });
    assert.equal(status, 404, target);
    assert.equal(headers['content-security-policy'], POLICY, target);
    assert.ok(!body.toString().includes(SECRET), target);
  }
});

test('a compressed form linked out of the site is not sent; a link inside it is followed', async () => {
  const style = await get('/style.css', { 'accept-encoding': 'br' });
  assert.equal(style.status, 200);
  assert.equal(style.headers['content-encoding'], undefined);
  assert.equal(decoded(style), 'body {}');
  const same = await get('/same.js');
  assert.equal(same.status, 200);
  assert.equal(decoded(same), files['page.js']);
});
