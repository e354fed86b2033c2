// Keeps the page working offline: every file comes from the network when it can and
// from the cache otherwise. Responses get the headers that let the page share memory
// with its solve worker, so "Prekini" is heard at once even on a plain static host.
'use strict';
// The build names the cache by the version and commit (see cmake/write_version.cmake), so
// an update replaces the old cache whole.
const cacheName = '@GRADIJENT_CACHE@';
const files = [
  './', 'index.html', 'style.css', 'print.css', 'app.js', 'api.js', 'dialogs.js', 'download.js',
  'fields.js', 'history_table.js', 'menu.js', 'results.js', 'scripts.js', 'solve.js', 'stored_tasks.js',
  'procedure.js', 'live.js', 'study_paths.js', 'terms.js', 'confirm.js',
  'plot.js', 'plot_view.js', 'storage.js', 'solve_worker.js', 'ending.js', 'working.js', 'share.js',
  'toast.js', 'field_memory.js', 'vendor/qrcode.js', 'gradijent.js', 'gradijent.wasm',
  'manifest.webmanifest', 'icon.svg', 'icon-192.png', 'icon-512.png',
  'study.js', 'exercises.js', 'exercise_sheets.js', 'exercise_worker.js', 'jspdf.umd.min.js',
  'fflate.js', 'check.js', 'practice.js', 'version.js', 'set_files.js', 'set_import.js', 'grade.js',
  'marked_working.js',
];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const key of await caches.keys()) {
      if (key !== cacheName) await caches.delete(key);
    }
    await self.clients.claim();
  })());
});

function isolated(response) {
  if (!response || response.status === 0 || response.type === 'opaque') return response;
  const headers = new Headers(response.headers);
  headers.set('Cross-Origin-Opener-Policy', 'same-origin');
  headers.set('Cross-Origin-Embedder-Policy', 'require-corp');
  return new Response(response.body, { status: response.status, statusText: response.statusText, headers });
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    try {
      const response = await fetch(request);
      if (response.ok) await cache.put(request, response.clone());
      return isolated(response);
    } catch (error) {
      const cached = await cache.match(request, { ignoreSearch: true });
      if (cached) return isolated(cached);
      throw error;
    }
  })());
});
