#!/usr/bin/env python3
"""Serves the pages (./dev web) on 127.0.0.1, each file gzip'd where the
browser asks for it, as a web server would: the page's module is a third of
its size so.

    web_serve.py [--port PORT] [--directory FOLDER]

PORT 0 takes a free port; the address is written on the first line."""

import argparse
import gzip
import http.server
import mimetypes
import os
import sys
import threading
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".txt": "text/plain; charset=utf-8",
    ".png": "image/png",
    ".json": "application/json",
}
# Pictures are compressed already.
UNCOMPRESSED = {".png"}


class Compressed:
    """The gzip'd files, each made once for its size and time."""

    def __init__(self):
        self.lock = threading.Lock()
        self.files = {}

    def of(self, path, data, stamp):
        with self.lock:
            kept = self.files.get(path)
            if kept and kept[0] == stamp:
                return kept[1]
        packed = gzip.compress(data, compresslevel=9, mtime=0)
        with self.lock:
            self.files[path] = (stamp, packed)
        return packed


def accepts_gzip(header):
    for part in header.split(","):
        fields = [f.strip() for f in part.split(";")]
        if fields[0].lower() not in ("gzip", "*"):
            continue
        quality = 1.0
        for field in fields[1:]:
            if field.startswith("q="):
                try:
                    quality = float(field[2:])
                except ValueError:
                    quality = 0.0
        if quality > 0:
            return True
    return False


def make_handler(root, compressed):
    class Handler(http.server.BaseHTTPRequestHandler):
        server_version = "kirra-web-serve"

        def log_message(self, form, *args):
            sys.stderr.write("%s %s\n" % (self.address_string(), form % args))

        def file_for(self):
            path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
            full = os.path.realpath(os.path.join(root, path.lstrip("/")))
            if full != root and not full.startswith(root + os.sep):
                return None
            if os.path.isdir(full):
                full = os.path.join(full, "index.html")
            return full if os.path.isfile(full) else None

        def answer(self, body):
            full = self.file_for()
            if full is None:
                self.send_error(404, "not found")
                return
            with open(full, "rb") as f:
                data = f.read()
            stamp = os.stat(full).st_mtime_ns
            extension = os.path.splitext(full)[1].lower()
            kind = TYPES.get(extension) or mimetypes.guess_type(full)[0] or "application/octet-stream"
            packed = extension not in UNCOMPRESSED and accepts_gzip(self.headers.get("Accept-Encoding", ""))
            if packed:
                data = compressed.of(full, data, stamp)
            self.send_response(200)
            self.send_header("Content-Type", kind)
            self.send_header("Content-Length", str(len(data)))
            self.send_header("Vary", "Accept-Encoding")
            # Each build changes the files: the browser asks again.
            self.send_header("Cache-Control", "no-cache")
            if packed:
                self.send_header("Content-Encoding", "gzip")
            self.end_headers()
            if body:
                self.wfile.write(data)

        def do_GET(self):
            self.answer(True)

        def do_HEAD(self):
            self.answer(False)

    return Handler


def main():
    parser = argparse.ArgumentParser(description="Serve Kirra's pages on 127.0.0.1, gzip'd where asked.")
    parser.add_argument("--port", type=int, default=8000)
    parser.add_argument("--directory", default=".")
    options = parser.parse_args()
    root = os.path.realpath(options.directory)
    if not os.path.isdir(root):
        print("web_serve.py: no folder '%s'" % options.directory, file=sys.stderr)
        return 2
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", options.port), make_handler(root, Compressed()))
    except OSError as error:
        print("web_serve.py: cannot serve on port %d: %s" % (options.port, error.strerror), file=sys.stderr)
        return 2
    print("serving %s on http://127.0.0.1:%d/" % (root, server.server_address[1]), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
