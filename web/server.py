#!/usr/bin/python3
"""Serves a folder made by web/publish.py on this machine, as a web host should: a file's
precompressed copy (.br, else .gz) when the browser accepts that encoding (its q-value above 0,
the higher preferred), with its Content-Encoding; the types browsers insist on (application/wasm
for streamed compiling, the manifest's); files with a hash in their names kept by browsers for
good, the others checked on every visit (the page, its service worker, the manifest).

Only what lies inside the folder is served: a link that leads out of it is as good as no file.
A connection that sends nothing for a while is closed, and at most a bounded number of them are
served at once (the others wait to be accepted), so idle or half-sent requests cannot pile up
threads.

    server.py FOLDER PORT

$QALAMORA_SERVE_TALLY names a file that gets a line for each file sent: its address, the bytes
of its body and their encoding (the tests' count of the bytes on the wire).
$QALAMORA_SERVE_IDLE sets the seconds a connection may stay silent (default 10).
"""
import http.server
import os
import re
import sys
import threading

HASHED = re.compile(r"-[0-9a-f]{10}\.")
TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".webmanifest": "application/manifest+json",
         ".pack": "application/octet-stream", ".html": "text/html; charset=utf-8", ".json": "application/json",
         ".png": "image/png", ".ogg": "audio/ogg", ".svg": "image/svg+xml"}
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))  # in this order when the browser likes them as well
MAX_CONNECTIONS = 32


def accepted_encodings(header):
    """The q-value the Accept-Encoding header gives each coding ('*' for the others); a coding
    it names with q=0 is refused."""
    weights = {}
    for part in header.split(","):
        name, *params = [p.strip() for p in part.split(";")]
        if not name:
            continue
        q = 1.0
        for param in params:
            key, _, value = param.partition("=")
            if key.strip().lower() == "q":
                try:
                    q = min(max(float(value), 0.0), 1.0)
                except ValueError:
                    q = 0.0  # a q-value that does not read: not accepted
        weights[name.lower()] = q
    return weights


def chosen_encoding(header, path):
    """The precompressed copy to send for `path`: (coding, file), or (None, path)."""
    weights = accepted_encodings(header)
    best, best_q = (None, path), 0.0
    for name, suffix in ENCODINGS:
        q = weights.get(name, weights.get("*", 0.0))
        if q > best_q and inside_site(path + suffix):
            best, best_q = (name, path + suffix), q
    return best


SITE = None  # the served folder, resolved


def inside_site(path):
    """Whether `path` is a regular file whose real place is inside the site folder."""
    real = os.path.realpath(path)
    return os.path.commonpath([real, SITE]) == SITE and os.path.isfile(real)


class Handler(http.server.SimpleHTTPRequestHandler):
    timeout = float(os.environ.get("QALAMORA_SERVE_IDLE", "10"))  # seconds a connection may stay silent

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path) and os.path.commonpath([os.path.realpath(path), SITE]) == SITE:
            if not self.path.split("?", 1)[0].endswith("/"):
                return super().send_head()  # the redirect to the folder's address
            path = os.path.join(path, "index.html")
        if not inside_site(path):
            self.send_error(404)
            return None
        encoding, sent = chosen_encoding(self.headers.get("Accept-Encoding", ""), path)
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


class Server(http.server.ThreadingHTTPServer):
    """A thread for each connection, as many at once as MAX_CONNECTIONS: the next connection is
    accepted once one of them ends (an idle one ends after the handler's timeout)."""
    request_queue_size = 128

    def __init__(self, *args, **kwargs):
        self.slots = threading.BoundedSemaphore(MAX_CONNECTIONS)
        super().__init__(*args, **kwargs)

    def process_request(self, request, client_address):
        self.slots.acquire()
        try:
            super().process_request(request, client_address)
        except Exception:
            self.slots.release()
            raise

    def process_request_thread(self, request, client_address):
        try:
            super().process_request_thread(request, client_address)
        finally:
            self.slots.release()


def main():
    global SITE
    folder, port = sys.argv[1], int(sys.argv[2])
    SITE = os.path.realpath(folder)
    handler = lambda *a, **k: Handler(*a, directory=folder, **k)
    with Server(("127.0.0.1", port), handler) as server:
        server.serve_forever()


if __name__ == "__main__":
    main()
