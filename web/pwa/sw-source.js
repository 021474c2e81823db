// The site's service worker. build-pwa.mjs puts the version, the file list and each file's
// SHA-256 in front of this text (behind a check that the whole script arrived, whose last line
// it adds after it); nothing here is edited per build.
/* global VERSION, FILES, HASHES */
const CACHE = 'jm-' + VERSION;
const PREFIX = 'jm-';
const scope = new URL(self.registration.scope);
const home = new URL('index.html', scope).href;
// The game's code is built twice (see index.html); the page registers the worker under the name
// of the build this browser runs, and only that one is kept: the other is never asked for here.
// A worker registered without a name (by a page of an older version, updating) keeps both, so
// that the next start, on the new page, plays offline whichever build it picks.
const codes = ['juicemaker', 'juicemaker-compat'];
const named = new URL(self.location.href).searchParams.get('code');
const code = codes.includes(named) ? named : null;
const otherCode = (file) =>
  code !== null && codes.some((c) => c !== code && (file === `${c}.js` || file === `${c}.wasm`));
// A language's own files (its catalogue, its privacy policy, its home-screen manifest, its font,
// the small fonts of the languages' names) are kept once a page has asked for them, not before:
// a visit costs its own language's words and font, not every language's.
const perLanguage = (file) =>
  /^lang\/[A-Za-z-]+\.mo$/.test(file) ||
  /^privacy-[A-Za-z-]+\.html$/.test(file) ||
  /^manifest-[A-Za-z-]+\.webmanifest$/.test(file) ||
  /^fonts\/(names\/)?([a-z]{2,3}(-[A-Z][A-Za-z]+)?|ComicNeueUnkerned-Bold)\.(ttf|otf)$/.test(file);
const KEPT = FILES.filter((f) => !otherCode(f) && !perLanguage(f));
const ownPage = (url) => {
  const file = url.pathname.slice(scope.pathname.length);
  return file !== 'index.html' && file.endsWith('.html') && FILES.includes(file);
};

// A listed file of exactly this version, or a failure. The copy the page has just downloaded
// is taken from the browser's cache when its bytes are this version's (the page itself was
// most likely opened at the site's folder, so the browser keeps it under that address);
// otherwise the host is asked, bypassing a cache that may still hold files of the previous
// version. Either way the checksum keeps files of two versions from mixing, also when the
// host is midway through an update.
function fromBrowserCache(file, address) {
  try {
    return fetch(
      new Request(address, {
        cache: 'only-if-cached',
        mode: 'same-origin',
        integrity: HASHES[file],
      }),
    ).then((r) => (r.ok ? r : Promise.reject(new Error(`${file}: not kept`))));
  } catch (e) {
    return Promise.reject(e); // a browser without the "only from the cache" mode
  }
}

function fetchListed(file) {
  const url = new URL(file, scope);
  const integrity = HASHES[file];
  const fromHost = () => fetch(new Request(url, { cache: 'no-cache', integrity }));
  const fromCache = (address) => fromBrowserCache(file, address);
  let answer = fromCache(url);
  if (file === 'index.html') answer = answer.catch(() => fromCache(scope));
  return answer.catch(fromHost).then((r) => {
    if (!r.ok) throw new Error(`${file}: HTTP ${r.status}`);
    return r;
  });
}

// Opens the cache only once the file is here, so that a refill with no network makes no
// empty cache to stand in for a full one.
function store(file) {
  return fetchListed(file).then((r) =>
    caches.open(CACHE).then((c) => c.put(new URL(file, scope).href, r)),
  );
}

// Everything goes into the new cache before this version may take over: a half-filled cache
// would break offline play on the next visit.
// A catalogue the page has downloaded already comes along from the browser's cache; the host is
// not asked for any.
function keepIfFetched(file) {
  const url = new URL(file, scope);
  let cached;
  try {
    cached = fetch(
      new Request(url, { cache: 'only-if-cached', mode: 'same-origin', integrity: HASHES[file] }),
    );
  } catch (e) {
    return Promise.resolve(); // a browser without the "only from the cache" mode
  }
  return cached.then(
    (r) => (r.ok ? caches.open(CACHE).then((c) => c.put(url.href, r)) : undefined),
    () => undefined,
  );
}

self.addEventListener('install', (event) => {
  event.waitUntil(
    Promise.all(KEPT.map(store))
      .then(() => Promise.all(FILES.filter(perLanguage).map(keepIfFetched)))
      .catch((e) =>
        caches.delete(CACHE).then(() => {
          throw e; // this version tries again whole at the next visit
        }),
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

// Files gone from this version's cache (the browser or a person cleared it while the worker
// stayed) come back on the next visit that has the network.
let refilling = null;
function refill() {
  refilling ??= caches
    .has(CACHE)
    .then((exists) => (exists ? caches.open(CACHE).then((c) => c.keys()) : []))
    .then((keys) => {
      const have = new Set(keys.map((r) => r.url));
      const missing = KEPT.filter((f) => !have.has(new URL(f, scope).href));
      return Promise.allSettled(missing.map(store));
    })
    .finally(() => {
      refilling = null;
    });
  return refilling;
}

// A page at its start asks for the waiting version. It takes over only when no other page of
// the site is open: another one may be in the middle of a round on the old files, and taking
// over would change them under it. It comes when the last such page has closed.
self.addEventListener('message', (event) => {
  if (event.data !== 'take-over') return;
  event.waitUntil(
    self.clients.matchAll({ type: 'window', includeUncontrolled: true }).then((pages) => {
      if (pages.every((p) => p.id === event.source?.id)) return self.skipWaiting();
      return undefined;
    }),
  );
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== scope.origin) return;
  // Every address of the page (?autoplay, ?scene=...) is the one index.html; a page of the site's
  // own (the privacy policy) is itself.
  const key = request.mode === 'navigate' && !ownPage(url) ? home : url.origin + url.pathname;
  const file = url.pathname.slice(scope.pathname.length);
  const keep = FILES.includes(file) && perLanguage(file);
  event.respondWith(
    caches.match(key, { cacheName: CACHE }).then((hit) => {
      if (hit || !keep) return hit || fetch(request);
      return fetch(new Request(url.origin + url.pathname, { integrity: HASHES[file] })).then(
        (r) => {
          if (r.ok) {
            const copy = r.clone();
            event.waitUntil(caches.open(CACHE).then((c) => c.put(key, copy)));
          }
          return r;
        },
      );
    }),
  );
  if (request.mode === 'navigate') event.waitUntil(refill());
});
