// Keeps the site's files of one build, so that the page plays offline
// once it has been loaded, a reload included. The cache is named after
// the build, whose name the build writes in: a new build's worker fills
// a cache of its own, takes over, and deletes the others, and the page's
// next load is the new build whole.
const CACHE = 'pendu-@BUILD@';
const FILES = [
  @FILES@,
];
// Where the page is: its address, with or without ?seul, comes from the cache.
const PAGE = new URL('./', self.location).pathname;

self.addEventListener('install', (event) => {
  // The other files are asked for under the build's name: a copy the
  // browser's cache holds of one is that build's, and is taken as it is.
  // The page's address names no build, so the server is asked again.
  const requests = FILES.map((file) => new Request(file, { cache: file === './' ? 'no-cache' : 'default' }));
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(requests))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(names
    .filter((name) => name.startsWith('pendu-') && name !== CACHE)
    .map((name) => caches.delete(name)))));
});

// What the cache holds comes from it; anything else from the network.
self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  const isPage = request.mode === 'navigate' && (url.pathname === PAGE || url.pathname === `${PAGE}index.html`);
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(isPage ? './' : request))
    .then((kept) => kept ?? fetch(request)));
});
