#!/usr/bin/env node
// A static server for the built page: node serve.js [DIR] [PORT] [--no-isolation].
// It sends the headers that let the page share memory with its solve worker; with
// --no-isolation it behaves as a plain static host. Also used by the browser tests.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8', '.wasm': 'application/wasm', '.svg': 'image/svg+xml',
  '.png': 'image/png', '.webmanifest': 'application/manifest+json', '.txt': 'text/plain',
  '.json': 'application/json',
};

function startServer(root, port, options = {}) {
  const base = path.resolve(root);
  const server = http.createServer((request, response) => {
    let name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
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
      const headers = {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Content-Length': data.length,
        'Cache-Control': 'no-cache',
      };
      if (!options.noIsolation) {
        headers['Cross-Origin-Opener-Policy'] = 'same-origin';
        headers['Cross-Origin-Embedder-Policy'] = 'require-corp';
      }
      response.writeHead(200, headers);
      response.end(request.method === 'HEAD' ? undefined : data);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

module.exports = { startServer };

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
