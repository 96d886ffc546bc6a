// Keeps the whole app for use without a network. One cache per build ("qalamora-" and the
// build's version): a new build fills its own cache completely before it takes over, and the
// old cache goes only then, so a page never mixes two builds. web/publish.py fills in the
// version and the file lists.
const VERSION = /*VERSION*/'';
const FILES = /*FILES*/[];
// Kept once a page has fetched them, never fetched for the cache: the pictures' double-size
// copies, which only a page drawn at a scale that takes them asks for.
const OPTIONAL = /*OPTIONAL*/[];
const CACHE = 'qalamora-' + VERSION;
const PREFIX = 'qalamora-';
const address = file => new URL(file, self.registration.scope).href;

// The page puts what it downloaded into this build's cache as it goes; what is still missing
// comes from an older build's cache when its name (with the content's hash) is the same, or
// else from the network. Any failure leaves the old build in charge. An optional file an older
// build's cache holds comes over too.
self.addEventListener('install', event => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    for (const file of FILES) {
      const url = address(file);
      if (await cache.match(url)) continue;
      const hashed = /-[0-9a-f]{10}\./.test(file);
      let response = hashed ? await caches.match(url) : undefined;
      if (!response) response = await fetch(url, { cache: 'no-cache' });
      if (!response.ok) throw new Error(file + ': ' + response.status);
      await cache.put(url, response);
    }
    for (const file of OPTIONAL) {
      const url = address(file);
      const earlier = (await cache.match(url)) ? undefined : await caches.match(url);
      if (earlier) await cache.put(url, earlier);
    }
  })());
});

self.addEventListener('activate', event => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
  })());
});

// The page (whatever its query), the code and the packs from this build's cache; an optional
// file the first time from the network, and kept.
self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const key = request.mode === 'navigate' ? address('./') : url.href;
    const kept = await cache.match(key, { ignoreSearch: request.mode === 'navigate' });
    if (kept) return kept;
    const response = await fetch(request);
    if (response.ok && OPTIONAL.some(file => address(file) === url.href)) {
      const copy = response.clone();
      event.waitUntil(cache.put(url.href, copy).catch(() => {}));
    }
    return response;
  })());
});
