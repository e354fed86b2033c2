#!/usr/bin/env node
// A static server for the built page: node serve.js [DIR] [PORT] [--no-isolation].
// It sends the headers that let the page share memory with its solve worker; with
// --no-isolation it behaves as a plain static host. Also used by the browser tests.
// Text and the wasm go out compressed (brotli, else gzip) when the browser accepts it:
// each file is compressed once and kept until it changes on disk.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const compressible = new Set(['.html', '.js', '.css', '.wasm', '.svg', '.webmanifest', '.txt', '.json']);
const compressed = new Map(); // file -> {mtimeMs, size, br, gzip}

function encodingsOf(file, data, stat) {
  const kept = compressed.get(file);
  if (kept && kept.mtimeMs === stat.mtimeMs && kept.size === stat.size) return kept;
  const fresh = {
    mtimeMs: stat.mtimeMs,
    size: stat.size,
    br: zlib.brotliCompressSync(data, { params: {
      [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: data.length } }),
    gzip: zlib.gzipSync(data, { level: 9 }),
  };
  compressed.set(file, fresh);
  return fresh;
}

// The encoding to send: brotli before gzip, none when neither is accepted.
function chosenEncoding(accept) {
  const offered = String(accept || '').split(',').map((part) => part.trim().split(';'));
  const accepts = (name) => offered.some(([coding, q]) => coding === name && !(q && /q=0(\.0*)?$/.test(q.trim())));
  if (accepts('br')) return 'br';
  if (accepts('gzip')) return 'gzip';
  return null;
}

// Compresses every file of the site before the first visit, so no visitor waits for it.
function precompress(dir) {
  for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
    const file = path.join(dir, entry.name);
    if (entry.isDirectory()) precompress(file);
    else if (compressible.has(path.extname(file))) encodingsOf(file, fs.readFileSync(file), fs.statSync(file));
  }
}

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8', '.wasm': 'application/wasm', '.svg': 'image/svg+xml',
  '.png': 'image/png', '.webmanifest': 'application/manifest+json', '.txt': 'text/plain',
  '.json': 'application/json',
};

function startServer(root, port, options = {}) {
  const base = path.resolve(root);
  if (fs.existsSync(base)) precompress(base);
  const server = http.createServer((request, response) => {
    let name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    // A host that serves the site under a folder of its own, as a shared static host does.
    if (options.prefix) {
      if (!name.startsWith(options.prefix)) {
        response.writeHead(404, { 'Content-Type': 'text/plain' }).end('404');
        return;
      }
      name = '/' + name.slice(options.prefix.length);
    }
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(base, path.normalize(name));
    if (!file.startsWith(base + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404, { 'Content-Type': 'text/plain' }).end('404');
        return;
      }
      // An ETag lets a second fetch of an unchanged file (the service worker's caching
      // after the page's first load) come back as a bodiless 304.
      const stat = fs.statSync(file);
      const etag = `W/"${stat.size.toString(36)}-${Math.round(stat.mtimeMs).toString(36)}"`;
      const headers = {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
        ETag: etag,
      };
      if (!options.noIsolation) {
        headers['Cross-Origin-Opener-Policy'] = 'same-origin';
        headers['Cross-Origin-Embedder-Policy'] = 'require-corp';
      }
      if (request.headers['if-none-match'] === etag) {
        for (const [key, value] of Object.entries(headers)) response.setHeader(key, value);
        response.writeHead(304).end();
        if (options.onRequest) options.onRequest(request.url, response);
        return;
      }
      if (compressible.has(path.extname(file))) {
        headers.Vary = 'Accept-Encoding';
        const encoding = chosenEncoding(request.headers['accept-encoding']);
        if (encoding) {
          data = encodingsOf(file, data, stat)[encoding];
          headers['Content-Encoding'] = encoding;
        }
      }
      headers['Content-Length'] = data.length;
      // Set one by one, so a caller's onRequest can read them back.
      for (const [key, value] of Object.entries(headers)) response.setHeader(key, value);
      response.writeHead(200);
      response.end(request.method === 'HEAD' ? undefined : data);
      if (options.onRequest) options.onRequest(request.url, response);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

module.exports = { startServer, chosenEncoding };

if (require.main === module) {
  const args = process.argv.slice(2).filter((a) => !a.startsWith('--'));
  const root = args[0] || path.join(__dirname, '..', '..', 'build-web', 'site');
  const port = Number(args[1] || 8080);
  startServer(root, port, { noIsolation: process.argv.includes('--no-isolation') }).then((server) => {
    console.log(`Gradijent u pregledniku: http://127.0.0.1:${server.address().port}/  (Ctrl+C zaustavlja)`);
  }, (error) => {
    console.error(`Server nije pokrenut: ${error.message}`);
    process.exit(1);
  });
}
