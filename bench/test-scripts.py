#!/usr/bin/env python3
"""Writes every string literal of the given C++ test files (adjacent
literals joined, as the compiler joins them) to a file of its own in the
output folder, in code page 932, so that two builds of the compiler can be
compared on the scripts the tests compile. Texts that are no script only
add files that compile to the same problems in both builds."""
import hashlib
import os
import re
import sys

ESCAPES = {'n': b'\n', 't': b'\t', 'r': b'\r', '0': b'\0', '\\': b'\\', '"': b'"', "'": b"'", 'a': b'\a', 'b': b'\b',
           'f': b'\f', 'v': b'\v', '?': b'?'}


def cp932(text):
    return text.encode('cp932', errors='replace')


def plain_literal(body):
    out, n = b'', 0
    while n < len(body):
        c = body[n]
        if c != '\\':
            m = body.find('\\', n)
            m = len(body) if m < 0 else m
            out += cp932(body[n:m])
            n = m
            continue
        e = body[n + 1]
        if e == 'x':
            digits = re.match(r'[0-9a-fA-F]+', body[n + 2:]).group(0)
            out += bytes([int(digits, 16) & 0xff])
            n += 2 + len(digits)
        elif e in '01234567':
            digits = re.match(r'[0-7]{1,3}', body[n + 1:]).group(0)
            out += bytes([int(digits, 8) & 0xff])
            n += 1 + len(digits)
        else:
            out += ESCAPES.get(e, e.encode())
            n += 2
    return out


TOKEN = re.compile(r'''//[^\n]*|/\*.*?\*/|(?:u8)?R"([^(]*)\((.*?)\)\1"|(?:u8)?"((?:[^"\\\n]|\\.)*)"|'(?:[^'\\\n]|\\.)*'|\s+|.''',
                   re.S)


def literals(code):
    joined = None
    for m in TOKEN.finditer(code):
        text = m.group(0)
        if m.group(2) is not None:
            piece = cp932(m.group(2))
        elif m.group(3) is not None:
            piece = plain_literal(m.group(3))
        elif text.isspace() or text.startswith('//') or text.startswith('/*'):
            continue
        else:
            if joined is not None:
                yield joined
            joined = None
            continue
        joined = piece if joined is None else joined + piece
    if joined is not None:
        yield joined


def main():
    out_folder, sources = sys.argv[1], sys.argv[2:]
    os.makedirs(out_folder, exist_ok=True)
    seen = set()
    for source in sources:
        with open(source, encoding='utf-8') as f:
            for script in literals(f.read()):
                digest = hashlib.sha1(script).hexdigest()[:16]
                if len(script) < 2 or digest in seen:
                    continue
                seen.add(digest)
                with open(os.path.join(out_folder, digest + '.hsp'), 'wb') as f2:
                    f2.write(script)
    print(len(seen))


main()
