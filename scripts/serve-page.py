#!/usr/bin/env python3
"""Serves the built page (a folder, build-web/web by default) on 127.0.0.1.

Each file goes out gzip-compressed to a browser that accepts it (compressed
once a build, kept by its modification time), with the page's types and a
Cache-Control that makes the browser ask again, so a new build is seen; the
ETag and Last-Modified it sends let the browser ask with them, and a file
unchanged since is answered 304, without its body.
Usage: serve-page.py [--port N] [--bind ADDRESS] [--log] [FOLDER]; port 0
picks a free one. The first line written is the address served; with --log,
a line follows for each file answered: its status, the path and the bytes
of its body.
"""
import argparse
import email.utils
import gzip
import http.server
import os
import sys
import threading

TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.webmanifest': 'application/manifest+json',
    '.svg': 'image/svg+xml',
    '.json': 'application/json',
}


def unchanged(headers, etag, mtime):
    """Whether a conditional request names the version served: If-None-Match
    when sent (any of its tags, weak ones too), else If-Modified-Since, to
    the second."""
    tags = headers.get('If-None-Match')
    if tags is not None:
        listed = [t.strip().removeprefix('W/') for t in tags.split(',')]
        return '*' in listed or etag in listed
    since = headers.get('If-Modified-Since')
    if since is None:
        return False
    try:
        asked = email.utils.parsedate_to_datetime(since)
    except (TypeError, ValueError):
        return False
    if asked is None or asked.tzinfo is None:
        return False
    return mtime // 1_000_000_000 <= int(asked.timestamp())


def make_handler(folder, log):
    compressed = {}
    lock = threading.Lock()

    def gzipped(path, body, mtime):
        with lock:
            kept = compressed.get(path)
            if kept is None or kept[0] != mtime:
                kept = (mtime, gzip.compress(body, compresslevel=9, mtime=0))
                compressed[path] = kept
            return kept[1]

    class Handler(http.server.BaseHTTPRequestHandler):
        def do_HEAD(self):
            self.answer(send_body=False)

        def do_GET(self):
            self.answer(send_body=True)

        def answer(self, send_body):
            name = self.path.split('?', 1)[0].split('#', 1)[0]
            if name.endswith('/'):
                name += 'index.html'
            parts = [p for p in name.split('/') if p]
            # Only files inside the folder: no parent steps, no hidden files.
            if any(p == '..' or p.startswith('.') or '\\' in p for p in parts):
                self.send_error(404)
                return
            path = os.path.join(folder, *parts)
            try:
                with open(path, 'rb') as file:
                    body = file.read()
                    mtime = os.fstat(file.fileno()).st_mtime_ns
            except (IsADirectoryError, FileNotFoundError, NotADirectoryError, PermissionError):
                self.send_error(404)
                return
            compress = 'gzip' in self.headers.get('Accept-Encoding', '')
            # One tag a version of the file and its encoding.
            etag = f'"{mtime:x}-{len(body):x}{"-gzip" if compress else ""}"'
            modified = email.utils.formatdate(mtime // 1_000_000_000, usegmt=True)
            if unchanged(self.headers, etag, mtime):
                self.send_response(304)
                self.send_validators(etag, modified)
                self.end_headers()
                self.logged(304, 0)
                return
            self.send_response(200)
            self.send_header('Content-Type',
                             TYPES.get(os.path.splitext(path)[1], 'application/octet-stream'))
            self.send_validators(etag, modified)
            if compress:
                body = gzipped(path, body, mtime)
                self.send_header('Content-Encoding', 'gzip')
            self.send_header('Content-Length', str(len(body)))
            self.end_headers()
            if send_body:
                self.wfile.write(body)
            self.logged(200, len(body) if send_body else 0)

        def logged(self, status, body_bytes):
            if log:
                with lock:
                    print(status, self.path, body_bytes, flush=True)

        def send_validators(self, etag, modified):
            self.send_header('Cache-Control', 'no-cache')
            self.send_header('Vary', 'Accept-Encoding')
            self.send_header('ETag', etag)
            self.send_header('Last-Modified', modified)

        def log_message(self, *args):
            pass

    return Handler


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description='Serve the built page, compressed.')
    parser.add_argument('--port', type=int, default=8000)
    parser.add_argument('--bind', default='127.0.0.1')
    parser.add_argument('--log', action='store_true', help='a line for each answer')
    parser.add_argument('folder', nargs='?', default=os.path.join(here, '..', 'build-web', 'web'))
    args = parser.parse_args()
    folder = os.path.abspath(args.folder)
    if not os.path.isfile(os.path.join(folder, 'index.html')):
        print(f'serve-page: no index.html in {folder}: build the page first '
              '(cmake --workflow --preset web)', file=sys.stderr)
        return 1
    server = http.server.ThreadingHTTPServer((args.bind, args.port), make_handler(folder, args.log))
    print(f'http://{args.bind}:{server.server_address[1]}/', flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == '__main__':
    sys.exit(main())
