#!/usr/bin/env python3
"""Writes the parameter numbers into include/varno.h.

Reads the catalogue src/params/param_catalogue.def (the single source of the
parameter table) and replaces the section between the GENERATED PARAMETERS
markers of the public header with one pair of defines per public parameter:
its old name and its hierarchical name, both standing for its number.

    scripts/gen_params.py           rewrite the section
    scripts/gen_params.py --check   exit 1 when the section is stale
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CATALOGUE = os.path.join(ROOT, "src", "params", "param_catalogue.def")
HEADER = os.path.join(ROOT, "include", "varno.h")
BEGIN = "/* BEGIN GENERATED PARAMETERS */\n"
END = "/* END GENERATED PARAMETERS */\n"
ROW = re.compile(r'^VRN_\w+\((\d+), \w+, \w+, "(VRN_PARAM_\w+)", "(VRNPARAM_\w+)",')


def section():
    lines = [BEGIN,
             "/* Parameter numbers, by old name and by hierarchical name. */\n"]
    with open(CATALOGUE) as f:
        for row in f:
            m = ROW.match(row)
            if m:
                number, old, hier = m.groups()
                lines.append("#define %s %s\n" % (old, number))
                lines.append("#define %s %s\n" % (hier, number))
    lines.append(END)
    return "".join(lines)


def main():
    with open(HEADER) as f:
        text = f.read()
    start = text.index(BEGIN)
    stop = text.index(END, start) + len(END)
    new = text[:start] + section() + text[stop:]
    if "--check" in sys.argv[1:]:
        if new != text:
            print("include/varno.h: parameter section is stale; run scripts/gen_params.py")
            return 1
        return 0
    if new != text:
        with open(HEADER, "w") as f:
            f.write(new)
    return 0


if __name__ == "__main__":
    sys.exit(main())
