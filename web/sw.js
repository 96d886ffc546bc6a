// Keeps the whole app for use without a network. One cache per build ("qalamora-" and the
// build's version): a new build fills its own cache completely before it takes over, and the
// old cache goes only then, so a page never mixes two builds. web/publish.py fills in the
// version and the file list.
const VERSION = /*VERSION*/'';
const FILES = /*FILES*/[];
const CACHE = 'qalamora-' + VERSION;
const PREFIX = 'qalamora-';

// The page puts what it downloaded into this build's cache as it goes; what is still missing
// comes from an older build's cache when its name (with the content's hash) is the same, or
// else from the network. Any failure leaves the old build in charge.
self.addEventListener('install', event => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    for (const file of FILES) {
      const url = new URL(file, self.registration.scope).href;
      if (await cache.match(url)) continue;
      const hashed = /-[0-9a-f]{10}\./.test(file);
      let response = hashed ? await caches.match(url) : undefined;
      if (!response) response = await fetch(url, { cache: 'no-cache' });
      if (!response.ok) throw new Error(file + ': ' + response.status);
      await cache.put(url, response);
    }
  })());
});

self.addEventListener('activate', event => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
  })());
});

// The page (whatever its query), the code and the packs from this build's cache.
self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const key = request.mode === 'navigate' ? new URL('./', self.registration.scope).href : url.href;
    const kept = await cache.match(key, { ignoreSearch: request.mode === 'navigate' });
    return kept || fetch(request);
  })());
});
