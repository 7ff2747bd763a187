#!/usr/bin/env python3
"""Gives the service worker of a built web folder the version of what it serves.

    python3 web/stamp_version.py BUILD_DIR

Hashes the files the service worker stores (every file of BUILD_DIR but the
worker itself and dotfiles) and writes the first 16 hex digits into its
`const VERSION = "...";` line. Browsers install a worker again only when its
bytes change, so without this a phone keeps playing the build it stored first.
"""
import hashlib
import os
import re
import sys

WORKER = "service-worker.js"
VERSION_LINE = re.compile(r'^const VERSION = "[^"\n]*";$', re.MULTILINE)


def content_hash(root):
    digest = hashlib.sha256()
    for folder, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if not d.startswith("."))
        for name in sorted(files):
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, root).replace(os.sep, "/")
            if name.startswith(".") or rel == WORKER:
                continue
            digest.update(rel.encode() + b"\0")
            with open(path, "rb") as f:
                digest.update(hashlib.sha256(f.read()).digest())
    return digest.hexdigest()[:16]


def main(argv):
    if len(argv) != 2:
        print("usage: stamp_version.py BUILD_DIR", file=sys.stderr)
        return 2
    worker = os.path.join(argv[1], WORKER)
    try:
        with open(worker, encoding="utf-8") as f:
            text = f.read()
    except OSError as e:
        print(f"stamp_version: cannot read {worker}: {e.strerror}", file=sys.stderr)
        return 2
    if len(VERSION_LINE.findall(text)) != 1:
        print(f'stamp_version: {worker} must have one line `const VERSION = "...";`', file=sys.stderr)
        return 2
    version = content_hash(argv[1])
    stamped = VERSION_LINE.sub(f'const VERSION = "{version}";', text)
    temp = worker + ".tmp"
    with open(temp, "w", encoding="utf-8") as f:
        f.write(stamped)
    os.replace(temp, worker)
    print(f"service worker version {version}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
