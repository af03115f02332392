#!/usr/bin/env python3
"""./dev web's server, run as ./dev runs it: each file as it is on disk, or
gzip'd when the browser asks, and nothing outside the folder it serves.

    web_serve_test.py SERVER"""

import gzip
import http.client
import os
import subprocess
import sys
import tempfile


def main():
    server_script = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as work:
        pages = os.path.join(work, "pages")
        os.mkdir(pages)
        module = bytes(range(256)) * 64
        with open(os.path.join(pages, "kirra-demo.wasm"), "wb") as f:
            f.write(module)
        with open(os.path.join(pages, "kirra-demo.html"), "w") as f:
            f.write("<!doctype html><title>demo</title>")
        with open(os.path.join(work, "secret.txt"), "w") as f:
            f.write("not to be served")
        server = subprocess.Popen([sys.executable, server_script, "--port", "0", "--directory", pages],
                                  stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        try:
            port = int(server.stdout.readline().strip().rsplit(":", 1)[1].rstrip("/"))

            def get(path, encoding=None, method="GET"):
                connection = http.client.HTTPConnection("127.0.0.1", port, timeout=10)
                connection.request(method, path, headers={"Accept-Encoding": encoding} if encoding else {})
                reply = connection.getresponse()
                body = reply.read()
                connection.close()
                return reply, body

            cases = [
                # path, Accept-Encoding, status, gzip'd, type
                ("/kirra-demo.wasm", "gzip, deflate, br", 200, True, "application/wasm"),
                ("/kirra-demo.wasm", None, 200, False, "application/wasm"),
                ("/kirra-demo.wasm", "gzip;q=0, br", 200, False, "application/wasm"),
                ("/kirra-demo.html", "gzip", 200, True, "text/html; charset=utf-8"),
                ("/nothing.js", "gzip", 404, False, None),
                ("/../secret.txt", "gzip", 404, False, None),
                ("/%2e%2e/secret.txt", None, 404, False, None),
            ]
            for path, encoding, status, packed, kind in cases:
                reply, body = get(path, encoding)
                what = "%s with %s" % (path, encoding)
                if reply.status != status:
                    failures.append("%s: status %d, not %d" % (what, reply.status, status))
                    continue
                if status != 200:
                    continue
                if (reply.getheader("Content-Encoding") == "gzip") != packed:
                    failures.append("%s: Content-Encoding %s" % (what, reply.getheader("Content-Encoding")))
                if reply.getheader("Content-Type") != kind:
                    failures.append("%s: Content-Type %s" % (what, reply.getheader("Content-Type")))
                if int(reply.getheader("Content-Length")) != len(body):
                    failures.append("%s: Content-Length %s for %d bytes" % (what, reply.getheader("Content-Length"), len(body)))
                plain = gzip.decompress(body) if packed else body
                with open(os.path.join(pages, path.lstrip("/")), "rb") as f:
                    if plain != f.read():
                        failures.append("%s: not the file's bytes" % what)
            reply, body = get("/kirra-demo.wasm", "gzip", "HEAD")
            if reply.status != 200 or body:
                failures.append("HEAD: status %d with %d bytes" % (reply.status, len(body)))
            # A rebuilt file is served anew, not the copy gzip'd before.
            with open(os.path.join(pages, "kirra-demo.wasm"), "wb") as f:
                f.write(b"rebuilt" * 100)
            os.utime(os.path.join(pages, "kirra-demo.wasm"), ns=(1, 1))
            reply, body = get("/kirra-demo.wasm", "gzip")
            if gzip.decompress(body) != b"rebuilt" * 100:
                failures.append("a rebuilt file was served as it was before")
        finally:
            server.terminate()
            server.wait(timeout=10)
        # A folder that is not there is a clear error.
        bad = subprocess.run([sys.executable, server_script, "--port", "0", "--directory", os.path.join(work, "none")],
                             capture_output=True, text=True, timeout=30)
        if bad.returncode != 2 or "none" not in bad.stderr:
            failures.append("a missing folder: exit %d, '%s'" % (bad.returncode, bad.stderr.strip()))
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
