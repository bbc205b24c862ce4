#!/usr/bin/env python3
"""Writes the error-code constants of include/varno.h from src/runtime/err_table.def.

The table file is the one source of the codes: the library compiles its rows into
the message table and this script turns the same rows into `#define VRNERR_<NAME> code`
lines between the GENERATED ERROR CODES markers of the public header.

  gen_errors.py            rewrite the section in place
  gen_errors.py --check    exit 1 (and say why) when the section is stale
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
TABLE = ROOT / "src" / "runtime" / "err_table.def"
HEADER = ROOT / "include" / "varno.h"
BEGIN = "/* BEGIN GENERATED ERROR CODES */"
END = "/* END GENERATED ERROR CODES */"
ROW = re.compile(r'^VRN_ERROR_ROW\((\d+), ([A-Z0-9_]+), "(.*)"\)$')

# Size of the buffer VRNgeterrorstring writes into: the longest message line is
# about 105 bytes; the margin keeps room for longer codes and future texts.
ERRORSTRING_SIZE = 512


def read_rows():
    rows = []
    for n, line in enumerate(TABLE.read_text().splitlines(), 1):
        if not line.startswith("VRN_ERROR_ROW"):
            continue
        m = ROW.match(line)
        if not m:
            sys.exit(f"{TABLE}:{n}: malformed row")
        rows.append((int(m.group(1)), m.group(2), m.group(3)))
    codes = [r[0] for r in rows]
    if codes != sorted(set(codes)):
        sys.exit(f"{TABLE}: codes must be unique and increasing")
    names = [r[1] for r in rows]
    if len(set(names)) != len(names):
        sys.exit(f"{TABLE}: names must be unique")
    return rows


def section(rows):
    width = max(len(name) for _, name, _ in rows) + len("VRNERR_")
    lines = [BEGIN,
             "/* Error codes: every non-zero status a function returns is one of these. */"]
    lines += [f"#define {('VRNERR_' + name).ljust(width)} {code}" for code, name, _ in rows]
    lines.append("")
    lines.append("/* Bytes of the buffer given to VRNgeterrorstring. */")
    lines.append(f"#define VRN_ERRORSTRING_SIZE {ERRORSTRING_SIZE}")
    lines.append(END)
    return "\n".join(lines)


def main():
    check = "--check" in sys.argv[1:]
    text = HEADER.read_text()
    start, stop = text.find(BEGIN), text.find(END)
    if start < 0 or stop < start:
        sys.exit(f"{HEADER}: generated error-code markers missing")
    new = text[:start] + section(read_rows()) + text[stop + len(END):]
    if new == text:
        return 0
    if check:
        print(f"{HEADER} is stale: run scripts/gen_errors.py")
        return 1
    HEADER.write_text(new)
    return 0


if __name__ == "__main__":
    sys.exit(main())
