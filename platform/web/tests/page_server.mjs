// A server for the page on 127.0.0.1, for the browser tests: the files of
// one folder, gzip-compressed when the browser accepts it (each file once,
// as a static server sends files compressed ahead), and the bytes it sent
// counted.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';
import { gzipSync } from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
};

export async function startPageServer(folder) {
  const served = { bytes: 0 };
  const compressed = new Map();
  const server = createServer(async (request, response) => {
    const path = new URL(request.url, 'http://127.0.0.1').pathname;
    const name = normalize(path === '/' ? '/index.html' : path);
    let body;
    try {
      if (name.includes('..')) throw new Error('outside the page');
      body = await readFile(join(folder, name));
    } catch {
      response.writeHead(404).end();
      return;
    }
    const headers = { 'Content-Type': TYPES[extname(name)] || 'application/octet-stream',
                      'Cache-Control': 'no-store' };
    if (/\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
      if (!compressed.has(name)) compressed.set(name, gzipSync(body, { level: 9 }));
      body = compressed.get(name);
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = body.length;
    served.bytes += body.length;
    response.writeHead(200, headers).end(body);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}/`,
    served,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}
