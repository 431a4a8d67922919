// Keeps the game's files so it starts without a network after its first load. The build writes
// the version (a digest of every file) and the file list; a new build is a new version, whose
// cache replaces the old one once it is complete. Only this page's own files are served from it.
const kVersion = '@LANEBOUND_PAGE_VERSION@';
const kFiles = [@LANEBOUND_PAGE_FILES@];
const kCache = `lanebound-${kVersion}`;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('lanebound-') && k !== kCache).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page's options (?units=...) do not change its files.
  event.respondWith(caches.open(kCache)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((hit) => hit || fetch(request)));
});
