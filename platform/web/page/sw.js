// The page's files kept for a visit without a network. Each request goes to
// the network first, so a new build is seen at once, and falls back to the
// copy kept from the last answer.
const CACHE = 'normals-page';
const FILES = ['./', 'index.html', 'normals.js', 'normals.wasm', 'manifest.webmanifest', 'icon.svg'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith(fetch(request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      event.waitUntil(caches.open(CACHE).then((cache) => cache.put(request, copy)));
    }
    return response;
  }, (error) => caches.match(request, { ignoreSearch: true })
    .then((kept) => kept || Promise.reject(error))));
});
