// The page's files kept for a visit without a network. Installed after the
// page has fetched its files, it keeps the browser's copies of them, and
// fetches only what the page has not. Each request then goes to the network
// first, so a new build is seen at once (an unchanged file is a 304 without
// its body), and falls back to the copy kept from the last answer.
const CACHE = 'normals-page';
const FILES = ['./', 'normals.js', 'normals.wasm', 'manifest.webmanifest', 'icon.svg'];

// The page is one file under two names: one copy, kept as the folder's.
const PAGE = new URL('./', location).href;
const keyOf = (request) => {
  const url = new URL(request.url);
  url.search = '';
  url.hash = '';
  return url.href === PAGE || url.href === PAGE + 'index.html' ? PAGE : url.href;
};

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: 'force-cache' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  const key = keyOf(request);
  event.respondWith(fetch(request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      event.waitUntil(caches.open(CACHE).then((cache) => cache.put(key, copy)));
    }
    return response;
  }, (error) => caches.match(key).then((kept) => kept || Promise.reject(error))));
});
