// The site's service worker. build-pwa.mjs puts the version and the file list in front of
// this text; nothing here is edited per build.
/* global VERSION, FILES */
const CACHE = 'jm-' + VERSION;
const PREFIX = 'jm-';
const scope = new URL(self.registration.scope);
const home = new URL('index.html', scope).href;
const ownPage = (url) => {
  const file = url.pathname.slice(scope.pathname.length);
  return file !== 'index.html' && file.endsWith('.html') && FILES.includes(file);
};

// Everything goes into the new cache before this version may take over: a half-filled cache
// would break offline play on the next visit. `reload` skips the HTTP cache, which may still
// hold files of the previous version.
self.addEventListener('install', (event) => {
  event.waitUntil(
    caches.open(CACHE).then((cache) =>
      cache.addAll(FILES.map((f) => new Request(new URL(f, scope), { cache: 'reload' }))),
    ),
  );
});

// Only now is no page using the old files, so they can go.
self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) =>
        Promise.all(
          names.filter((n) => n.startsWith(PREFIX) && n !== CACHE).map((n) => caches.delete(n)),
        ),
      )
      .then(() => self.clients.claim()),
  );
});

// A page that started on the old version asks for the waiting one when it opens.
self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== scope.origin) return;
  // Every address of the page (?autoplay, ?scene=...) is the one index.html; a page of the site's
  // own (the privacy policy) is itself.
  const key = request.mode === 'navigate' && !ownPage(url) ? home : url.origin + url.pathname;
  event.respondWith(
    caches
      .open(CACHE)
      .then((cache) => cache.match(key))
      .then((hit) => hit || fetch(request)),
  );
});
