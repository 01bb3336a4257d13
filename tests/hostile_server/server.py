#!/usr/bin/env python3
"""A promotion server that misbehaves in one chosen way, for one run of the game.

    server.py CASE PORT_FILE REQUEST_LOG

Listens on 127.0.0.1 and a free port (written to PORT_FILE), serves /settings.txt, /list.txt and
/games/<entry> the way CASE says, and writes every path asked for to REQUEST_LOG, one a line; a
path that no well-behaved client could have made of the list is written as "UNEXPECTED <path>".
"""
import http.server
import re
import socketserver
import struct
import sys
import threading
import time
import zlib

CASE, PORT_FILE, LOG = sys.argv[1], sys.argv[2], sys.argv[3]
log_lock = threading.Lock()


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def png(width, height, colour=(200, 40, 90, 255)):
    """An RGBA PNG of one colour, compressed row by row (a 4096 x 4096 one is about 60 KB)."""
    row = b"\0" + bytes(colour) * width
    z = zlib.compressobj(9)
    data = b"".join(z.compress(row) for _ in range(height)) + z.flush()
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", data) + chunk(b"IEND", b"")


def jpeg_claiming(width, height):
    """The headers of a baseline JPEG that claims width x height, and a few bytes of scan."""
    dqt = b"\xff\xdb" + struct.pack(">H", 67) + b"\0" + bytes([1] * 64)
    sof = b"\xff\xc0" + struct.pack(">HBHHB", 11, 8, height, width, 1) + b"\x01\x11\x00"
    sos = b"\xff\xda" + struct.pack(">HB", 8, 1) + b"\x01\x00" + b"\x00\x3f\x00"
    return b"\xff\xd8" + dqt + sof + sos + b"\x00" * 64 + b"\xff\xd9"


SAFE_ENTRY = re.compile(r"^/games/[A-Za-z0-9.]+_[0-9]$")
HUGE = png(4096, 4096)
BIG = png(2048, 2048)
SMALL = png(64, 64)


def entries(n, prefix="com.hostile.g"):
    return [f"{prefix}{k}_1" for k in range(n)]


# Each case: settings, list (bodies or callables), and the picture of each entry.
cases = {
    "huge": dict(settings=b"1", list=entries(30), picture=lambda k: HUGE if k % 3 else BIG),
    "many": dict(settings=b"1", list=[f"{k + 1}_1" for k in range(6500)], picture=lambda k: BIG),  # app ids
    "odd": dict(settings=b"1", list=entries(10), picture=lambda k: [
        jpeg_claiming(65000, 65000), jpeg_claiming(2048, 2048), b"P6\n2 2\n510\n" + b"\x10" * 12,
        b"GIF89a\x01\x00\x01\x00\x00\x00\x00;", b"BM" + b"\0" * 64, b"<html>not found</html>",
        bytes(range(256)) * 8192, png(65535, 1), png(1, 4096), HUGE[: len(HUGE) // 2]][k]),
    "inject": dict(settings=b"1", list=[
        "com.ok_1", "com bad_1", 'com."quoted"_1', "../../etc/passwd_1", "..%2f..%2fsecret_1",
        "http://127.0.0.1:1/x_1", "@127.0.0.1:1_1", "com.c?x=1_1", "com.d#frag_1", "com.e\r_1",
        "NeverRate_1", "GameToShow_1", "javascript:alert(1)_1", "com.f/../../g_1", "\u00e9t\u00e9_1",
        "com.g%00_1", "com.h\t_1", "_1", "com.i_", "com.j_12", "com.ok2_1"], picture=lambda k: SMALL),
    "drip": dict(settings=b"1", list=entries(12), picture="drip"),
    "drip_settings": dict(settings="drip", list=entries(3), picture=lambda k: SMALL),
    "redirect": dict(settings="redirect", list="redirect", list_entries=entries(8), picture="redirect"),
    "cut": dict(settings=b"1", list=entries(8), picture="cut"),
    "status_500": dict(settings=500, list=entries(3), picture=lambda k: SMALL),
    "pictures_500": dict(settings=b"1", list=entries(8), picture=500),
    "big_text": dict(settings=b"1" + b" " * (10 << 20), list=entries(3), picture=lambda k: SMALL),
}
served = cases[CASE]
listed = served.get("list_entries", served["list"])
list_body = "\n".join(listed).encode("utf-8", "surrogateescape")
index = {("/games/" + e): k for k, e in enumerate(listed)}
redirects = {  # where the k-th picture's redirect goes
    0: "/games/redirected/loop", 1: "file:///etc/passwd", 2: "ftp://127.0.0.1/x.png",
    3: "http://127.0.0.1:1/x.png", 4: "/huge.png", 5: "//[::1/x", 6: "gopher://127.0.0.1/x", 7: "/small.png",
}


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def record(self, expected):
        with log_lock, open(LOG, "a", encoding="utf-8", errors="replace") as f:
            f.write(("" if expected else "UNEXPECTED ") + self.path + "\n")

    def send(self, body, status=200, length=None, headers=()):
        self.send_response(status)
        self.send_header("Content-Length", str(len(body) if length is None else length))
        for k, v in headers:
            self.send_header(k, v)
        self.end_headers()
        self.wfile.write(body)

    def redirect(self, to):
        self.send(b"", 302, headers=[("Location", to)])

    def drip(self):
        self.send_response(200)
        self.send_header("Content-Length", str(1 << 20))
        self.end_headers()
        try:
            for _ in range(600):  # a byte every 100 ms for a minute, or until the game hangs up
                self.wfile.write(b"\x89")
                self.wfile.flush()
                time.sleep(0.1)
        except OSError:
            pass

    def answer(self, what, body_of):
        if what == "drip":
            return self.drip()
        if isinstance(what, int):
            return self.send(b"<html>" + b"server error " * 4096 + b"</html>", what)
        return self.send(body_of(what))

    def do_GET(self):
        path = self.path
        fixed = {"/settings.txt", "/list.txt", "/real-settings.txt", "/real-list.txt", "/huge.png", "/small.png",
                 "/games/redirected/loop"}
        self.record(path in fixed or (path in index and SAFE_ENTRY.match(path)))
        if path == "/settings.txt":
            if served["settings"] == "redirect":
                return self.redirect("/real-settings.txt")
            return self.answer(served["settings"], lambda b: b)
        if path == "/real-settings.txt":
            return self.send(b"1")
        if path == "/list.txt":
            if served["list"] == "redirect":
                return self.redirect("http://127.0.0.1:%d/real-list.txt" % self.server.server_address[1])
            return self.send(list_body)
        if path == "/real-list.txt":
            return self.send(list_body)
        if path == "/games/redirected/loop":
            return self.redirect("/games/redirected/loop")
        if path == "/huge.png":
            return self.send(HUGE)
        if path == "/small.png":
            return self.send(SMALL)
        if path in index:
            k = index[path]
            pic = served["picture"]
            if pic == "redirect":
                return self.redirect(redirects[k % len(redirects)])
            if pic == "cut":  # promise the whole picture, send half, hang up
                body = BIG if k % 2 else SMALL
                self.send(body[: len(body) // 2], length=len(body))
                self.close_connection = True
                return
            return self.answer(pic, lambda p: p(k))
        self.send(b"no such page", 404)


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def handle_error(self, request, client_address):
        pass  # the game hangs up on purpose (caps, timeouts, the end of the run)


server = Server(("127.0.0.1", 0), Handler)
open(LOG, "w").close()
with open(PORT_FILE + ".part", "w") as f:
    f.write(str(server.server_address[1]))
import os  # noqa: E402

os.replace(PORT_FILE + ".part", PORT_FILE)
server.serve_forever()
