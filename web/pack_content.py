#!/usr/bin/env python3
"""Copies the content folder for the browser's package, its JSON without layout.

    python3 web/pack_content.py SOURCE_DIR TARGET_DIR

The phone downloads the content: the indentation and line breaks of the JSON
files are a third of their compressed size and mean nothing to the game.
Whitespace outside strings is dropped, and nothing else changes: strings,
numbers, key order and duplicate keys stay byte for byte, and two words that
whitespace kept apart (a damaged file's `1 2`) keep one space, so a file the
game refuses is still refused. Other files are copied as they are. Files in
TARGET_DIR that SOURCE_DIR no longer has are removed.
"""
import os
import sys

WHITESPACE = b" \t\r\n"
STRUCTURE = b"{}[],:\""


def strip_layout(text):
    """`text` (JSON bytes) without whitespace outside strings."""
    out = bytearray()
    in_string = False
    escaped = False
    gap = False  # whitespace skipped since the last byte kept
    for byte in text:
        if in_string:
            out.append(byte)
            if escaped:
                escaped = False
            elif byte == 0x5C:  # backslash
                escaped = True
            elif byte == 0x22:  # closing quote
                in_string = False
            continue
        if byte in WHITESPACE:
            gap = True
            continue
        if gap and out and out[-1] not in STRUCTURE and byte not in STRUCTURE:
            out.append(0x20)
        gap = False
        out.append(byte)
        if byte == 0x22:
            in_string = True
    return bytes(out)


def pack(source, target):
    kept = set()
    for folder, _, names in os.walk(source):
        for name in sorted(names):
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, source)
            kept.add(relative)
            destination = os.path.join(target, relative)
            os.makedirs(os.path.dirname(destination), exist_ok=True)
            with open(path, "rb") as f:
                data = f.read()
            if name.endswith(".json"):
                data = strip_layout(data)
            old = None
            if os.path.isfile(destination):
                with open(destination, "rb") as f:
                    old = f.read()
            if old != data:
                with open(destination, "wb") as f:
                    f.write(data)
    for folder, _, names in os.walk(target):
        for name in names:
            path = os.path.join(folder, name)
            if os.path.relpath(path, target) not in kept:
                os.remove(path)


def main(argv):
    if len(argv) != 2:
        sys.exit("usage: pack_content.py SOURCE_DIR TARGET_DIR")
    source, target = argv
    if not os.path.isdir(source):
        sys.exit(f"pack_content: {source} is not a folder")
    if os.path.isdir(target) and os.path.samefile(source, target):
        sys.exit("pack_content: the target must not be the source")
    pack(source, target)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
