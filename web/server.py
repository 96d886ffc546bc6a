#!/usr/bin/python3
"""Serves a folder made by web/publish.py on this machine, as a web host should: a file's
precompressed copy (.br, else .gz) when the browser accepts that encoding, with its
Content-Encoding; the types browsers insist on (application/wasm for streamed compiling, the
manifest's); files with a hash in their names kept by browsers for good, the others checked on
every visit (the page, its service worker, the manifest).

    server.py FOLDER PORT

$QALAMORA_SERVE_TALLY names a file that gets a line for each file sent: its address, the bytes
of its body and their encoding (the tests' count of the bytes on the wire).
"""
import http.server
import os
import re
import sys

HASHED = re.compile(r"-[0-9a-f]{10}\.")
TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".webmanifest": "application/manifest+json",
         ".pack": "application/octet-stream", ".html": "text/html; charset=utf-8", ".json": "application/json",
         ".png": "image/png", ".ogg": "audio/ogg", ".svg": "image/svg+xml"}
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


class Handler(http.server.SimpleHTTPRequestHandler):
    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not self.path.split("?", 1)[0].endswith("/"):
                return super().send_head()  # the redirect to the folder's address
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            self.send_error(404)
            return None
        accepted = {e.split(";")[0].strip() for e in self.headers.get("Accept-Encoding", "").split(",")}
        encoding, sent = None, path
        for name, suffix in ENCODINGS:
            if name in accepted and os.path.isfile(path + suffix):
                encoding, sent = name, path + suffix
                break
        f = open(sent, "rb")
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
        self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        immutable = HASHED.search(os.path.basename(path))
        self.send_header("Cache-Control", "public, max-age=31536000, immutable" if immutable else "no-cache")
        self.end_headers()
        if tally := os.environ.get("QALAMORA_SERVE_TALLY"):
            with open(tally, "a") as t:
                t.write(f"{self.path}\t{os.fstat(f.fileno()).st_size}\t{encoding or 'identity'}\n")
        return f

    def log_message(self, format, *args):
        if os.environ.get("QALAMORA_SERVE_LOG"):
            super().log_message(format, *args)


def main():
    folder, port = sys.argv[1], int(sys.argv[2])
    handler = lambda *a, **k: Handler(*a, directory=folder, **k)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        server.serve_forever()


if __name__ == "__main__":
    main()
