// The service worker: every file of one build in one cache, so the game plays offline after its first
// load. package_site.mjs fills in the cache's name (a hash of the build) and the build's files.
'use strict';
const CACHE = '{{cache}}';
const ASSETS = {{assets}};  // index.html among them
// The page's own address ("./", "./?dev=1") is answered with index.html.
const PAGE = 'index.html';

self.addEventListener('install', (event) => {
  // Revalidated with the host rather than taken from the browser's HTTP cache, which may hold the previous
  // index.html; the hashed files cost a 304 at most.
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(ASSETS.map((url) => new Request(url, { cache: 'no-cache' }))))
    // A new build's worker does not wait for the old pages to close: they have loaded all their files
    // already, and their next load is the new version.
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((key) => key !== CACHE).map((key) => caches.delete(key))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  const lookup = request.mode === 'navigate' ? PAGE : request;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(lookup, { ignoreSearch: request.mode === 'navigate' }))
    .then((cached) => cached || fetch(request)));
});
