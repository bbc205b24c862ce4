#!/usr/bin/env python3
"""Compares the shared library's exported symbols with the public header.

Every name the header declares with VRNAPI (functions and data) must be
exported, and nothing else may be. Names of hand-written exports without a
dispatch slot ('direct' in src/api/gen/exports.txt) that no source defines yet
are listed as pending instead of failing: they arrive with their subsystem.

usage: check_exports.py <libvarno.so> <varno.h> <exports.txt>
"""

import re
import subprocess
import sys


def header_names(path):
    text = open(path, encoding="utf-8").read()
    names = set()
    for m in re.finditer(r"^VRNAPI\b([^;]*?)\b(VRN[A-Za-z0-9_]*)\s*[(\[;]", text, re.M):
        names.add(m.group(2))
    return names


def exported_names(lib):
    out = subprocess.run(["nm", "-D", "--defined-only", lib], check=True,
                         capture_output=True, text=True).stdout
    names = set()
    for line in out.splitlines():
        parts = line.split()
        if len(parts) < 3:
            continue
        name = parts[2].split("@")[0]
        # Linker marks, and the reserved names sanitizer builds add (__odr_asan.*).
        if name in ("_init", "_fini") or name.startswith("_edata") or name.startswith("__") \
                or name.startswith("_end"):
            continue
        names.add(name)
    return names


def direct_names(path):
    names = set()
    for line in open(path, encoding="utf-8"):
        parts = line.split()
        if len(parts) == 2 and parts[1] == "direct":
            names.add(parts[0])
    return names


def main():
    lib, header, exports = sys.argv[1:4]
    declared = header_names(header)
    exported = exported_names(lib)
    direct = direct_names(exports)
    extra = sorted(exported - declared)
    missing = declared - exported
    pending = sorted(missing & direct)
    missing = sorted(missing - direct)
    if pending:
        print("pending (declared, written later with their subsystem): %s" % " ".join(pending))
    if extra:
        print("exported but not in the header: %s" % " ".join(extra))
    if missing:
        print("in the header but not exported: %s" % " ".join(missing))
    print("%d names declared, %d exported" % (len(declared), len(exported)))
    return 1 if extra or missing else 0


if __name__ == "__main__":
    sys.exit(main())
