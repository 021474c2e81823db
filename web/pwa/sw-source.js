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
// the small fonts of the languages' names, and the reader of the page's words, which English
// does not need) are kept once a page has asked for them, not before: a visit costs its own
// language's words and font, not every language's. English's policy and manifest are the ones
// without a code in their names.
const perLanguage = (file) =>
  file === 'js/words.js' ||
  /^lang\/[A-Za-z-]+\.mo$/.test(file) ||
  /^privacy(-[A-Za-z-]+)?\.html$/.test(file) ||
  /^manifest(-[A-Za-z-]+)?\.webmanifest$/.test(file) ||
  /^fonts\/(names\/)?([a-z]{2,3}(-[A-Z][A-Za-z]+)?|ComicNeueUnkerned-Bold)\.(ttf|otf)$/.test(file);
// The policy and the manifest of the language whose catalogue a page read: a page opens its
// policy only when a grown-up asks, and that must work offline too.
const policyAndManifest = (catalogue) => {
  const code = /^lang\/([A-Za-z-]+)\.mo$/.exec(catalogue)?.[1];
  if (!code) return [];
  const own =
    code === 'en'
      ? ['privacy.html', 'manifest.webmanifest']
      : [`privacy-${code}.html`, `manifest-${code}.webmanifest`];
  return own.filter((f) => FILES.includes(f));
};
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

// The addresses the site's open pages were opened at (?lang=de, ?mute...): the browser keeps the
// page under the whole address it fetched.
function pageAddresses() {
  return self.clients.matchAll({ type: 'window', includeUncontrolled: true }).then((pages) =>
    pages
      .map((p) => new URL(p.url))
      .filter(
        (u) =>
          u.origin === scope.origin &&
          (u.pathname === scope.pathname || u.origin + u.pathname === home) &&
          u.search,
      )
      .map((u) => u.origin + u.pathname + u.search),
  );
}

function fetchListed(file) {
  const url = new URL(file, scope);
  const integrity = HASHES[file];
  const fromHost = () => fetch(new Request(url, { cache: 'no-cache', integrity }));
  const fromCache = (address) => fromBrowserCache(file, address);
  let answer = fromCache(url);
  if (file === 'index.html')
    answer = answer
      .catch(() => fromCache(scope))
      .catch(() =>
        pageAddresses().then((addresses) =>
          addresses.reduce(
            (tried, address) => tried.catch(() => fromCache(address)),
            Promise.reject(new Error('index.html: not kept under any page address')),
          ),
        ),
      );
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

// The site's own file an address names, or null.
function fileOf(address) {
  let url;
  try {
    url = new URL(address, scope);
  } catch (e) {
    return null;
  }
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  const file = url.pathname.slice(scope.pathname.length);
  return FILES.includes(file) ? file : null;
}

// How long an open page has to say what it fetched. A page of the site answers at once; one
// that never does (the policy page has no script, a tab in the background may be frozen) only
// holds the installation up this long.
const ANSWER_MS = 2000;

// The addresses one open page says it has fetched; none if it does not say in time.
function askPage(page) {
  return new Promise((resolve) => {
    const channel = new MessageChannel();
    const timer = setTimeout(() => resolve([]), ANSWER_MS);
    channel.port1.onmessage = (event) => {
      clearTimeout(timer);
      resolve(Array.isArray(event.data) ? event.data : []);
    };
    page.postMessage('files-fetched', [channel.port2]);
  });
}

// The language files in use: those the site's open pages, this version's or an older one's,
// have fetched, and those an older version kept (a page used them then, and the next start in
// that language must still play offline, whether or not this visit's page has asked for them
// yet).
function languageFilesInUse() {
  const fromPages = self.clients
    .matchAll({ type: 'window', includeUncontrolled: true })
    .then((pages) => Promise.all(pages.map(askPage)));
  const keptBefore = caches.keys().then((names) =>
    Promise.all(
      names
        .filter((n) => n.startsWith(PREFIX) && n !== CACHE)
        .map((n) =>
          caches
            .open(n)
            .then((c) => c.keys())
            .then((keys) => keys.map((r) => r.url)),
        ),
    ),
  );
  return Promise.all([fromPages, keptBefore]).then((lists) => {
    const files = lists
      .flat(2)
      .map((address) => (typeof address === 'string' ? fileOf(address) : null))
      .filter((f) => f !== null && perLanguage(f));
    return [...new Set(files.concat(files.flatMap(policyAndManifest)))];
  });
}

// Everything goes into the new cache before this version may take over: a half-filled cache
// would break offline play on the next visit. The open pages are asked only once the rest is
// in, so that a page of a first visit has fetched its language's files by then.
self.addEventListener('install', (event) => {
  event.waitUntil(
    Promise.all(KEPT.map(store))
      .then(languageFilesInUse)
      .then((files) => Promise.all(files.map(store)))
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
            // A page that changed its language keeps that language's policy offline too.
            event.waitUntil(Promise.allSettled(policyAndManifest(file).map(store)));
          }
          return r;
        },
      );
    }),
  );
  if (request.mode === 'navigate') event.waitUntil(refill());
});
