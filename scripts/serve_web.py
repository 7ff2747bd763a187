#!/usr/bin/env python3
"""A small static server for the browser build (standard library only).

    python3 scripts/serve_web.py [--lan] [DIR] [PORT]

Serves DIR (default: build-web/ of this repository) on 127.0.0.1:PORT
(default 8080). PORT 0 takes a free port; the first line printed gives the
address either way. Only regular files under DIR are served: a path with
"..", an absolute or drive path, a backslash or a name starting with "." is
refused, and so is a link that leads out of DIR. Nothing is listed.

Every answer says "Cache-Control: no-cache": the browser asks again each
time (a 304 when unchanged), so a rebuild shows on the next reload.

A file with a precompressed copy beside it (NAME.br, NAME.gz, as web.sh
writes them) is sent compressed, with Content-Encoding, to a browser whose
Accept-Encoding takes it; brotli is preferred. A copy older than its file
is stale and never sent.
"""
import email.utils
import http.server
import os
import socket
import sys
import urllib.parse

HELP = """\
usage: serve-web.sh [--lan] [DIR] [PORT]

Serves the browser build (DIR, default build-web/) on http://127.0.0.1:PORT/
(PORT default 8080; 0 picks a free one). Open that address in a browser here.

  --lan     serve the local network too (all interfaces; the same as
            HOST=0.0.0.0) and print the address a phone on the same Wi-Fi
            opens. HOST=ADDRESS picks one interface.

Browsers run service workers and install web apps only on https or on
localhost. A phone that opens http://<this machine's address>:PORT/ plays
the game, but cannot install it or play it offline. To install it, make the
phone see it on its own localhost: plug it in over USB and forward its port
PORT to this machine's port PORT with the desktop browser's remote-debugging
port forwarding (Chromium: chrome://inspect, "Port forwarding"), then open
http://localhost:PORT/ on the phone. Or put the folder behind an https
server with a certificate the phone trusts.
"""

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
    ".data": "application/octet-stream",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".ico": "image/x-icon",
    ".css": "text/css; charset=utf-8",
    ".txt": "text/plain; charset=utf-8",
}


def content_type(path):
    return TYPES.get(os.path.splitext(path)[1].lower(), "application/octet-stream")


def resolve(root, url_path):
    """The file under `root` (a real path) that a request path names, a
    ("redirect", location) pair for a folder asked without its slash, or None
    when the path is refused or names nothing."""
    path = urllib.parse.unquote(url_path.split("?", 1)[0].split("#", 1)[0], errors="strict")
    if not path.startswith("/") or "\0" in path or "\\" in path:
        return None
    parts = path[1:].split("/")
    if parts[:-1] and "" in parts[:-1]:
        return None  # "//x" or "a//b": an absolute path in disguise
    for part in parts:
        if part.startswith(".") or ":" in part:
            return None  # "..", dotfiles and folders, drive letters
    target = os.path.join(root, *parts)
    real = os.path.realpath(target)
    if os.path.commonpath([root, real]) != root:
        return None  # a link that leads out of the folder
    if os.path.isdir(real):
        if parts[-1] != "":
            return ("redirect", path + "/")
        real = os.path.join(real, "index.html")
    elif parts[-1] == "":
        return None  # "file.html/" is no folder
    return real if os.path.isfile(real) else None


# Precompressed copies, best first: (encoding, suffix of the copy).
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted_encodings(header):
    """The content codings an Accept-Encoding header takes (q=0 refuses one)."""
    taken = set()
    for item in (header or "").split(","):
        name, _, params = item.strip().partition(";")
        q = 1.0
        for param in params.split(";"):
            key, _, value = param.strip().partition("=")
            if key == "q":
                try:
                    q = float(value)
                except ValueError:
                    q = 0.0
        if name and q > 0:
            taken.add(name.strip().lower())
    return taken


def compressed_copy(found, accept_header):
    """(path of the copy, its encoding) to send instead of `found`, or None."""
    taken = accepted_encodings(accept_header)
    try:
        original = os.stat(found).st_mtime_ns
    except OSError:
        return None
    for encoding, suffix in ENCODINGS:
        if encoding not in taken and "*" not in taken:
            continue
        copy = found + suffix
        try:
            if os.path.isfile(copy) and os.stat(copy).st_mtime_ns >= original:
                return copy, encoding
        except OSError:
            pass
    return None


class Handler(http.server.BaseHTTPRequestHandler):
    root = ""

    def version_string(self):
        return "fusebox-serve"

    def do_GET(self):
        self.answer(send_body=True)

    def do_HEAD(self):
        self.answer(send_body=False)

    def answer(self, send_body):
        try:
            found = resolve(self.root, self.path)
        except (UnicodeDecodeError, ValueError):
            found = None
        if isinstance(found, tuple):
            self.send_response(301)
            self.send_header("Location", found[1])
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        if found is None:
            self.send_error(404, "Not found")
            return
        encoding = None
        sent = found
        copy = compressed_copy(found, self.headers.get("Accept-Encoding"))
        if copy:
            sent, encoding = copy
        try:
            with open(sent, "rb") as f:
                stat = os.fstat(f.fileno())
                tag = f'"{stat.st_size:x}-{stat.st_mtime_ns:x}{"-" + encoding if encoding else ""}"'
                if self.headers.get("If-None-Match") == tag:
                    self.send_response(304)
                    self.send_header("ETag", tag)
                    self.send_header("Cache-Control", "no-cache")
                    self.end_headers()
                    return
                self.send_response(200)
                self.send_header("Content-Type", content_type(found))
                if encoding:
                    self.send_header("Content-Encoding", encoding)
                self.send_header("Vary", "Accept-Encoding")
                self.send_header("Content-Length", str(stat.st_size))
                self.send_header("Last-Modified", email.utils.formatdate(stat.st_mtime, usegmt=True))
                self.send_header("ETag", tag)
                self.send_header("Cache-Control", "no-cache")
                self.send_header("X-Content-Type-Options", "nosniff")
                self.end_headers()
                if send_body:
                    while chunk := f.read(1 << 16):
                        self.wfile.write(chunk)
        except OSError:
            if not self.wfile.closed:
                try:
                    self.send_error(404, "Not found")
                except OSError:
                    pass

    def log_message(self, format, *args):
        sys.stderr.write("serve: %s %s\n" % (self.address_string(), format % args))


def lan_address():
    """This machine's address on the local network (no packet is sent)."""
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
        try:
            s.connect(("192.0.2.1", 9))
            return s.getsockname()[0]
        except OSError:
            return socket.gethostbyname(socket.gethostname())


def parse(argv):
    lan = False
    rest = []
    for arg in argv:
        if arg in ("-h", "--help"):
            print(HELP, end="")
            sys.exit(0)
        elif arg == "--lan":
            lan = True
        elif arg.startswith("-") and arg != "-":
            sys.exit(f"serve-web: unknown option {arg}\n\n{HELP}")
        else:
            rest.append(arg)
    if len(rest) > 2:
        sys.exit(f"serve-web: too many arguments\n\n{HELP}")
    repo = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = rest[0] if rest else os.path.join(repo, "build-web")
    port_text = rest[1] if len(rest) > 1 else "8080"
    if not port_text.isdigit() or int(port_text) > 65535:
        sys.exit(f"serve-web: the port must be a number from 0 to 65535, not {port_text!r}")
    host = os.environ.get("HOST") or ("0.0.0.0" if lan else "127.0.0.1")
    return folder, int(port_text), host


def main(argv):
    folder, port, host = parse(argv)
    if not os.path.isdir(folder):
        sys.exit(f"serve-web: {folder} is not a folder; build it first with: bash scripts/web.sh")
    root = os.path.realpath(folder)
    if not os.path.isfile(os.path.join(root, "index.html")):
        print(f"serve-web: warning: {folder} has no index.html (is the build finished?)", file=sys.stderr)
    Handler.root = root
    try:
        server = http.server.ThreadingHTTPServer((host, port), Handler)
    except OSError as e:
        sys.exit(f"serve-web: cannot listen on {host}:{port}: {e.strerror}")
    port = server.server_address[1]
    shown = "127.0.0.1" if host in ("0.0.0.0", "127.0.0.1") else host
    print(f"serving {root} at http://{shown}:{port}/", flush=True)
    if host == "0.0.0.0":
        print(f"on a phone on the same network open http://{lan_address()}:{port}/", flush=True)
        print("(plain http: it plays, but installs only from localhost or https; see --help)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
