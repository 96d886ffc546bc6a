#!/usr/bin/python3
"""web/server.py as a browser and a hostile client meet it: the encodings a request accepts
(q-values included), nothing served through a link out of the site, and idle or half-sent
connections that neither stay open for good nor take a thread each."""
import os
import socket
import subprocess
import sys
import tempfile
import time
import unittest

SERVER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "web", "server.py")
IDLE = 1  # seconds the server under test lets a connection stay silent


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class ServerTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        root = cls.tmp.name
        site, outside = os.path.join(root, "site"), os.path.join(root, "outside")
        os.makedirs(os.path.join(site, "sub"))
        os.makedirs(outside)
        for name, text in [("index.html", "page"), ("index.html.br", "br page"), ("index.html.gz", "gz page"),
                           ("app.js", "code"), ("sub/inner.json", "{}")]:
            with open(os.path.join(site, name), "w") as f:
                f.write(text)
        with open(os.path.join(outside, "secret.txt"), "w") as f:
            f.write("secret")
        os.symlink(os.path.join(outside, "secret.txt"), os.path.join(site, "leak.txt"))
        os.symlink(outside, os.path.join(site, "out"))
        os.symlink(os.path.join(outside, "secret.txt"), os.path.join(site, "app.js.br"))  # a copy that leads out
        os.symlink("sub/inner.json", os.path.join(site, "alias.json"))  # a link inside the site
        cls.port = free_port()
        env = dict(os.environ, QALAMORA_SERVE_IDLE=str(IDLE))
        cls.server = subprocess.Popen([sys.executable, SERVER, site, str(cls.port)], env=env,
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            try:
                socket.create_connection(("127.0.0.1", cls.port), timeout=1).close()
                break
            except OSError:
                time.sleep(0.05)

    @classmethod
    def tearDownClass(cls):
        cls.server.kill()
        cls.server.wait()
        cls.tmp.cleanup()

    def get(self, path, accept=None):
        """(status, Content-Encoding, body) of a GET."""
        with socket.create_connection(("127.0.0.1", self.port), timeout=30) as s:
            headers = f"GET {path} HTTP/1.0\r\nHost: x\r\n" + (f"Accept-Encoding: {accept}\r\n" if accept is not None else "")
            s.sendall((headers + "\r\n").encode())
            data = b""
            while chunk := s.recv(65536):
                data += chunk
        head, _, body = data.partition(b"\r\n\r\n")
        lines = head.decode().split("\r\n")
        fields = dict(line.split(": ", 1) for line in lines[1:] if ": " in line)
        return int(lines[0].split()[1]), fields.get("Content-Encoding"), body.decode()

    def test_the_encodings_a_request_accepts_q_values_included(self):
        cases = [
            (None, None, "page"),
            ("br", "br", "br page"),
            ("gzip, deflate, br", "br", "br page"),
            ("gzip", "gzip", "gz page"),
            ("br;q=0", None, "page"),
            ("br;q=0, gzip", "gzip", "gz page"),
            ("BR;Q=0, gzip;q=0.5", "gzip", "gz page"),
            ("br;q=0.1, gzip;q=0.9", "gzip", "gz page"),
            ("gzip;q=0, br;q=0", None, "page"),
            ("*", "br", "br page"),
            ("*;q=0", None, "page"),
            ("br;q=nonsense, gzip", "gzip", "gz page"),
        ]
        for accept, encoding, body in cases:
            with self.subTest(accept=accept):
                self.assertEqual(self.get("/", accept), (200, encoding, body))

    def test_nothing_is_served_through_a_link_out_of_the_site(self):
        self.assertEqual(self.get("/leak.txt")[0], 404)
        self.assertEqual(self.get("/out/secret.txt")[0], 404)
        self.assertEqual(self.get("/app.js", "br"), (200, None, "code"))  # its .br leads out: the plain file
        self.assertEqual(self.get("/alias.json"), (200, None, "{}"))  # a link within the site is served
        self.assertEqual(self.get("/../outside/secret.txt")[0], 404)

    def test_idle_and_half_sent_connections_are_closed_and_take_few_threads(self):
        idle = []
        for i in range(80):
            s = socket.create_connection(("127.0.0.1", self.port), timeout=30)
            if i % 2:
                s.sendall(b"GET / HTTP/1.1\r\nHost: x\r\n")  # half a request
            idle.append(s)
        time.sleep(0.5)  # let the server take in what it will
        with open(f"/proc/{self.server.pid}/status") as f:
            threads = int(next(line for line in f if line.startswith("Threads:")).split()[1])
        self.assertLessEqual(threads, 40)
        # A whole request is served meanwhile, once the silent ones have been let go.
        self.assertEqual(self.get("/", "gzip")[:2], (200, "gzip"))
        for s in idle:
            try:
                while s.recv(65536):
                    pass  # what the server says before it closes (a timeout's error page, or nothing)
            except socket.timeout:
                self.fail("an idle connection was never closed")
            finally:
                s.close()


if __name__ == "__main__":
    unittest.main(verbosity=1)
