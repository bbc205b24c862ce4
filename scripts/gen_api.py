#!/usr/bin/env python3
"""Generates the exported interface from the descriptor tables.

Reads src/api/functions/*.def (one file per dispatch sub-table, plus
unslotted.def for exports that have no slot) and writes:

  include/varno.h           section "GENERATED PROTOTYPES": callback types and
                            the prototypes of the three families
  src/api/gen/stubs_vrn.cpp   exported stubs of the int family
  src/api/gen/stubs_vrns.cpp  exported stubs of the S family
  src/api/gen/stubs_vrnl.cpp  exported stubs of the L family
  src/api/gen/wrappers.h      declarations of the implementation wrappers vrnw_*
  src/api/gen/dispatch_local.cpp  the local dispatch record
  src/api/gen/slots.h         slot and position numbers
  src/api/gen/exports.txt     every exported function name generated here
  tests/api/stub_calls.gen.h  every dispatched stub with its kind, group and
                              slot, and a call of it, for the table test of
                              the stubs

With --check nothing is written: the exit status is 1 when any output differs
from what the tables give (a stale generated file).
"""

import argparse
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEF_DIR = os.path.join(ROOT, "src", "api", "functions")
GEN_DIR = os.path.join(ROOT, "src", "api", "gen")
HEADER = os.path.join(ROOT, "include", "varno.h")
STUB_CALLS = os.path.join(ROOT, "tests", "api", "stub_calls.gen.h")

# Sub-table files in position order; an absent file is an all-NULL sub-table.
TABLE_FILES = [
    ("internal.def", 0, "internal"),
    ("barrier.def", 1, "barrier"),
    ("core.def", 2, "core"),
    ("handles.def", 3, "handles"),
    ("indicator.def", 4, "indicator"),
    ("mip.def", 5, "mip"),
    ("network.def", 6, "network"),
    ("qp.def", 7, "qp"),
    ("qcp.def", 8, "qcp"),
    ("vmconfig.def", 9, "vmconfig"),
    ("vmconfigenc.def", 10, "vmconfigenc"),
]
UNSLOTTED_FILE = "unslotted.def"
FLAG_POSITIONS = (9, 10)
NUM_GROUPS = 9
NUM_POSITIONS = 12

FAMILIES = ["VRN", "VRNS", "VRNL"]  # group 0, 1, 2

# Family-neutral integer types: C type in the VRN, VRNS and VRNL families.
WIDTHS = {
    "VRNDIM": ("int", "int", "int"),
    "VRNNNZ": ("int", "int", "long long"),
    "VRNCNT": ("int", "long long", "long long"),
    "VRNSIZE": ("int", "long long", "long long"),
}
FIXED_TYPES = {"VRNINT", "VRNLONG", "VRNBYTE"}
HANDLE_TYPES = {
    "VRNENV", "CVRNENVptr", "VRNLP", "CVRNLPptr", "VRNNET", "CVRNNETptr",
    "VRNCHNL", "VRNPARAMSET", "VRNCALLBACKCONTEXTptr", "VRNSERIALIZERptr",
    "VRNDESERIALIZERptr", "VRNMSGFUNC",
}

KINDS = {
    "status", "value", "double", "creator", "clear", "clearvalue", "closeenv",
    "channel", "channelva", "problemfirst", "problemfirstvalue",
    "problemfirstdouble", "errorstring", "flagged", "direct",
}


class DefError(Exception):
    pass


class Param:
    def __init__(self, ctype, name):
        self.ctype = ctype  # family-neutral C type text
        self.name = name


class Func:
    def __init__(self, path, lineno):
        self.path = path
        self.lineno = lineno
        self.position = None
        self.prefix = ""
        self.slot = None
        self.name = None
        self.kind = None
        self.kind_args = []
        self.ret = None
        self.params = []
        self.variadic = False
        self.families = list(FAMILIES)
        self.noexport = set()

    def where(self):
        return "%s:%d" % (os.path.relpath(self.path, ROOT), self.lineno)

    def exported(self, fam):
        return fam + self.prefix + self.name


class Table:
    def __init__(self, fname, position, label):
        self.fname = fname
        self.position = position
        self.label = label
        self.prefix = ""
        self.slots = 0
        self.funcs = []
        self.typedefs = []
        self.present = False


# ---------------------------------------------------------------- parsing

def split_params(text):
    """Splits a C parameter list at top-level commas."""
    parts, depth, cur = [], 0, ""
    for ch in text:
        if ch == "(":
            depth += 1
        elif ch == ")":
            depth -= 1
        if ch == "," and depth == 0:
            parts.append(cur.strip())
            cur = ""
        else:
            cur += ch
    if cur.strip():
        parts.append(cur.strip())
    return parts


def parse_param(text, func):
    m = re.match(r"^(.*?)([A-Za-z_][A-Za-z0-9_]*)$", text.strip())
    if not m or not m.group(1).strip():
        raise DefError("%s: parameter '%s' needs a type and a name" % (func.where(), text))
    return Param(m.group(1).strip(), m.group(2))


def parse_kind(text, func):
    name, _, args = text.partition(":")
    name = name.strip()
    if name not in KINDS:
        raise DefError("%s: unknown stub kind '%s'" % (func.where(), name))
    func.kind = name
    if args:
        try:
            func.kind_args = [int(a) for a in args.split(",")]
        except ValueError:
            raise DefError("%s: bad stub kind arguments '%s'" % (func.where(), args))
    if name == "creator" and len(func.kind_args) != 1:
        raise DefError("%s: creator needs one status argument" % func.where())
    if name in ("clear", "clearvalue") and not func.kind_args:
        raise DefError("%s: %s needs output arguments" % (func.where(), name))


def parse_def(path, table):
    with open(path, encoding="utf-8") as f:
        lines = f.readlines()
    for lineno, raw in enumerate(lines, 1):
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        if line.startswith("@"):
            key, _, value = line[1:].partition(" ")
            value = value.strip()
            if key == "position":
                if table.position is not None and int(value) != table.position:
                    raise DefError("%s:%d: position %s, expected %d" % (path, lineno, value, table.position))
            elif key == "prefix":
                table.prefix = value
            elif key == "slots":
                table.slots = int(value)
            elif key == "typedef":
                table.typedefs.append((value, path, lineno))
            else:
                raise DefError("%s:%d: unknown directive @%s" % (path, lineno, key))
            continue
        func = Func(path, lineno)
        func.position = table.position
        func.prefix = table.prefix
        head, sep, rest = line.partition("|")
        hw = head.split()
        if len(hw) == 2 and hw[1] == "-" and not sep:
            if hw[0] == "-":
                raise DefError("%s:%d: empty slot without a number" % (path, lineno))
            continue  # an empty slot
        if len(hw) != 2:
            raise DefError("%s:%d: expected '<slot> <name> | ...'" % (path, lineno))
        func.slot = None if hw[0] == "-" else int(hw[0])
        func.name = hw[1]
        fields = [p.strip() for p in rest.split("|")]
        if len(fields) < 3:
            raise DefError("%s:%d: expected kind, return type and arguments" % (path, lineno))
        parse_kind(fields[0], func)
        func.ret = fields[1]
        params = split_params(fields[2]) if fields[2] not in ("", "void") else []
        if params and params[-1] == "...":
            func.variadic = True
            params = params[:-1]
        func.params = [parse_param(p, func) for p in params]
        if len(fields) > 3:
            last = None
            for opt in fields[3].split(","):
                opt = opt.strip()
                if opt in FAMILIES and last == "families":
                    func.families.append(opt)
                    continue
                if opt in FAMILIES and last == "noexport":
                    func.noexport.add(opt)
                    continue
                last = opt.partition("=")[0]
                if opt.startswith("families="):
                    func.families = [fam.strip() for fam in opt[len("families="):].split(",")]
                    for fam in func.families:
                        if fam not in FAMILIES:
                            raise DefError("%s:%d: unknown family %s" % (path, lineno, fam))
                elif opt == "noexport":
                    func.noexport = set(FAMILIES)
                elif opt.startswith("noexport="):
                    func.noexport = {opt[len("noexport="):].strip()}
                elif opt:
                    raise DefError("%s:%d: unknown option '%s'" % (path, lineno, opt))
        table.funcs.append(func)


def load_tables():
    tables = []
    for fname, position, label in TABLE_FILES:
        t = Table(fname, position, label)
        path = os.path.join(DEF_DIR, fname)
        if os.path.exists(path):
            t.present = True
            parse_def(path, t)
        tables.append(t)
    unslotted = Table(UNSLOTTED_FILE, None, "unslotted")
    path = os.path.join(DEF_DIR, UNSLOTTED_FILE)
    if os.path.exists(path):
        unslotted.present = True
        parse_def(path, unslotted)
    validate(tables, unslotted)
    return tables, unslotted


def validate(tables, unslotted):
    names = {}
    for t in tables:
        if t.present and t.position in FLAG_POSITIONS and t.slots != flag_slots(t.position):
            raise DefError("%s: position %d holds %d slots" % (t.fname, t.position, flag_slots(t.position)))
        seen = {}
        for f in t.funcs:
            if f.slot is None:
                raise DefError("%s: a sub-table row needs a slot number" % f.where())
            if not 0 <= f.slot < t.slots:
                raise DefError("%s: slot %d outside 0..%d" % (f.where(), f.slot, t.slots - 1))
            if f.slot in seen:
                raise DefError("%s: slot %d already holds %s" % (f.where(), f.slot, seen[f.slot].name))
            seen[f.slot] = f
            if t.position in FLAG_POSITIONS and f.kind != "flagged":
                raise DefError("%s: positions 9 and 10 take the flagged kind" % f.where())
            if f.kind == "flagged" and t.position not in FLAG_POSITIONS:
                raise DefError("%s: flagged outside positions 9 and 10" % f.where())
            if f.kind == "direct":
                raise DefError("%s: direct is for exports without a slot" % f.where())
            check_kind_shape(f)
    for f in unslotted.funcs:
        if f.slot is not None or f.kind != "direct":
            raise DefError("%s: rows without a slot take '-' and the direct kind" % f.where())
    for t in tables + [unslotted]:
        for f in t.funcs:
            for fam in f.families:
                n = f.exported(fam)
                if n in names:
                    raise DefError("%s: %s also defined at %s" % (f.where(), n, names[n].where()))
                names[n] = f


def check_kind_shape(f):
    k = f.kind
    first = f.params[0].ctype if f.params else ""
    if k in ("status", "value", "double", "creator", "clear", "clearvalue", "errorstring", "flagged"):
        if first not in ("VRNENV", "CVRNENVptr"):
            raise DefError("%s: kind %s needs the environment first" % (f.where(), k))
    if k == "closeenv" and first != "VRNENV *":
        raise DefError("%s: closeenv takes a pointer to VRNENV" % f.where())
    if k in ("channel", "channelva") and first != "VRNCHNL":
        raise DefError("%s: %s takes the channel first" % (f.where(), k))
    if k == "channelva" and not f.variadic:
        raise DefError("%s: channelva needs a variadic list" % f.where())
    if f.variadic and k != "channelva":
        raise DefError("%s: only channelva stubs may be variadic" % f.where())
    if k.startswith("problemfirst") and first not in ("VRNLP", "CVRNLPptr"):
        raise DefError("%s: %s takes the problem first" % (f.where(), k))
    for i in f.kind_args:
        if not 1 <= i <= len(f.params):
            raise DefError("%s: argument %d does not exist" % (f.where(), i))


# ---------------------------------------------------------------- types

def family_index(fam):
    return FAMILIES.index(fam)


def collect_typedefs(tables, unslotted):
    """Returns [(name, text, family_dependent)] in first-seen order."""
    out, seen = [], {}
    for t in tables + [unslotted]:
        for text, path, lineno in t.typedefs:
            m = re.search(r"\(\s*\*\s*([A-Za-z_][A-Za-z0-9_]*)\s*\)", text) or \
                re.search(r"([A-Za-z_][A-Za-z0-9_]*)\s*;\s*$", text)
            if not m:
                raise DefError("%s:%d: cannot find the typedef name" % (path, lineno))
            name = m.group(1)
            if name in seen:
                if seen[name] != text:
                    raise DefError("%s:%d: %s defined differently elsewhere" % (path, lineno, name))
                continue
            seen[name] = text
            dependent = any(re.search(r"\b%s\b" % w, text) for w in WIDTHS)
            out.append((name, text, dependent))
    return out


def family_typedef_name(name, fam):
    if fam == "VRN":
        return name
    if name.startswith("VRN"):
        return fam + name[3:]
    return fam + "_" + name


def concrete(text, fam, dependent_typedefs):
    """Family-neutral type text -> the family's C type text."""
    fi = family_index(fam)

    def sub(m):
        w = m.group(0)
        if w in WIDTHS:
            return WIDTHS[w][fi]
        if w in dependent_typedefs:
            return family_typedef_name(w, fam)
        return w

    return re.sub(r"\b[A-Za-z_][A-Za-z0-9_]*\b", sub, text)


def decl(ctype, name):
    if ctype.endswith("*"):
        return ctype + name
    return ctype + " " + name


def param_list(func, fam, deps, env_first=False):
    ps = []
    if env_first:
        ps.append("VRNENV env")
    for p in func.params:
        ps.append(decl(concrete(p.ctype, fam, deps), p.name))
    return ps


def ret_decl(ret, fam, deps, name):
    r = concrete(ret, fam, deps)
    return r + ("" if r.endswith("*") else " ") + name


def wrapper_takes_env(func):
    return func.kind in ("channel", "channelva", "problemfirst",
                         "problemfirstvalue", "problemfirstdouble")


def wrapper_params(func, fam, deps):
    ps = param_list(func, fam, deps, env_first=wrapper_takes_env(func))
    if func.kind == "channelva":
        ps.append("va_list args")
    return ps


def exported_params(func, fam, deps):
    ps = param_list(func, fam, deps)
    if func.variadic:
        ps.append("...")
    return ps


def is_exported(func, fam):
    return fam in func.families and fam not in func.noexport


# ---------------------------------------------------------------- output

BANNER = "// Generated by scripts/gen_api.py from src/api/functions/*.def. Do not edit.\n"


def gen_header_section(tables, unslotted, typedefs):
    deps = {n for n, _, d in typedefs if d}
    out = []
    out.append("/* Callback function types. */")
    for name, text, dependent in typedefs:
        if not dependent:
            out.append(text)
    for fam in FAMILIES:
        for name, text, dependent in typedefs:
            if dependent:
                out.append(concrete(text, fam, deps))
    for t in tables + [unslotted]:
        if not t.funcs:
            continue
        out.append("")
        out.append("/* %s */" % describe(t))
        for f in sorted(t.funcs, key=lambda f: (f.slot if f.slot is not None else 0, f.name.lower())):
            for fam in FAMILIES:
                if not is_exported(f, fam):
                    continue
                ps = exported_params(f, fam, deps) or ["void"]
                out.append("VRNAPI %s(%s);" % (ret_decl(f.ret, fam, deps, f.exported(fam)), ", ".join(ps)))
    return "\n".join(out) + "\n"


def describe(t):
    if t.position is None:
        return "Exports without a dispatch slot."
    return "Sub-table %d: %s functions." % (t.position, t.label)


def all_funcs(tables):
    for t in tables:
        for f in t.funcs:
            yield t, f


def arg_names(func):
    return [p.name for p in func.params]


def zero_of(ret):
    if ret == "void":
        return None
    return "ret_t{}"


def gen_stub(t, f, fam, deps):
    """One exported stub."""
    gi = family_index(fam)
    name = f.exported(fam)
    ret = concrete(f.ret, fam, deps)
    wps = wrapper_params(f, fam, deps)
    types_only = [strip_name(p) for p in wps]
    L = []
    L.append("extern \"C\" VRNAPI %s(%s) {" % (ret_decl(f.ret, fam, deps, name),
                                              ", ".join(exported_params(f, fam, deps))))
    L.append("  using ret_t = %s;" % ret)
    L.append("  using fn_t = ret_t (*)(%s);" % ", ".join(types_only))
    names = arg_names(f)
    k = f.kind
    pos, slot = t.position, f.slot

    def lookup(env_expr):
        if k == "flagged":
            return "  auto fn = reinterpret_cast<fn_t>(api_flagged_slot(%s, %d, %d, %d, %d));" % (
                env_expr, gi, pos, flag_slots(pos), slot)
        return "  auto fn = reinterpret_cast<fn_t>(api_slot(%s, %d, %d, %d));" % (env_expr, gi, pos, slot)

    if k in ("status", "value", "double", "creator", "clear", "clearvalue", "errorstring", "flagged"):
        env = names[0]
        if k in ("clear", "clearvalue"):
            for i in f.kind_args:
                L.append("  if (%s != nullptr) *%s = nullptr;" % (names[i - 1], names[i - 1]))
        if k == "creator":
            st = names[f.kind_args[0] - 1]
            L.append("  if (%s == nullptr) {" % env)
            L.append("    if (%s != nullptr) *%s = 1002;" % (st, st))
            L.append("    return nullptr;")
            L.append("  }")
        elif k == "errorstring":
            L.append("  if (%s == nullptr) {" % env)
            L.append("    if (%s >= 1 && %s <= 99999) return err_message_into(%s, %s);" % (
                names[1], names[1], names[1], names[2]))
            L.append("    return nullptr;")
            L.append("  }")
        elif k in ("status", "clear", "flagged"):
            L.append("  if (%s == nullptr) return 1002;" % env)
        else:
            L.append("  if (%s == nullptr) return ret_t{};" % env)
        L.append(lookup(env))
        L.append("  if (fn == nullptr) {")
        L.append("    api_report_unsupported(const_cast<vrnenv*>(%s), 1811);" % env)
        if k == "creator":
            st = names[f.kind_args[0] - 1]
            L.append("    if (%s != nullptr) *%s = 1811;" % (st, st))
            L.append("    return nullptr;")
        elif k in ("status", "clear", "flagged"):
            L.append("    return 1811;")
        else:
            L.append("    return ret_t{};")
        L.append("  }")
        L.append("  return fn(%s);" % ", ".join(names))
    elif k == "closeenv":
        p = names[0]
        L.append("  if (%s == nullptr || *%s == nullptr) return 0;" % (p, p))
        L.append(lookup("*" + p))
        L.append("  if (fn == nullptr) {")
        L.append("    api_report_unsupported(*%s, 1811);" % p)
        L.append("    return 1811;")
        L.append("  }")
        L.append("  return fn(%s);" % ", ".join(names))
    elif k in ("channel", "channelva"):
        ch = names[0]
        L.append("  VRNENV env = api_channel_env(%s);" % ch)
        L.append("  if (env == nullptr) return ret_t{};")
        L.append(lookup("env"))
        L.append("  if (fn == nullptr) {")
        L.append("    api_report_unsupported(env, 1811);")
        L.append("    return ret_t{};")
        L.append("  }")
        if k == "channel":
            L.append("  return fn(env, %s);" % ", ".join(names))
        else:
            L.append("  va_list args;")
            L.append("  va_start(args, %s);" % names[-1])
            L.append("  ret_t result = fn(env, %s, args);" % ", ".join(names))
            L.append("  va_end(args);")
            L.append("  return result;")
    elif k.startswith("problemfirst"):
        lp = names[0]
        fail = "1002" if k == "problemfirst" else "ret_t{}"
        L.append("  VRNENV env = api_problem_env(%s);" % lp)
        L.append("  if (env == nullptr) return %s;" % fail)
        L.append(lookup("env"))
        L.append("  if (fn == nullptr) {")
        L.append("    api_report_unsupported(env, 1811);")
        L.append("    return %s;" % ("1811" if k == "problemfirst" else "ret_t{}"))
        L.append("  }")
        L.append("  return fn(env, %s);" % ", ".join(names))
    else:
        raise DefError("%s: kind %s has no stub" % (f.where(), k))
    L.append("}")
    return "\n".join(L)


def strip_name(pdecl):
    if pdecl == "...":
        return pdecl
    m = re.match(r"^(.*?)([A-Za-z_][A-Za-z0-9_]*)$", pdecl)
    return m.group(1).strip()


def gen_stubs(tables, unslotted, typedefs, fam):
    deps = {n for n, _, d in typedefs if d}
    out = [BANNER]
    out.append("// Exported stubs of the %s family: each finds the environment, takes the" % fam)
    out.append("// implementation from the environment's dispatch record and calls it.")
    out.append("#include <stdarg.h>\n")
    out.append('#define VRNW_ATTR __attribute__((weak, visibility("hidden")))')
    out.append('#include "api/gen/wrappers.h"')
    out.append('#include "api/dispatch.h"')
    out.append('#include "runtime/env.h"')
    out.append('#include "runtime/err.h"')
    out.append('#include "varno.h"\n')
    for t, f in all_funcs(tables):
        if is_exported(f, fam):
            out.append(gen_stub(t, f, fam, deps))
            out.append("")
    return "\n".join(out)


def wrapper_funcs(tables, unslotted):
    """(func, family) pairs that have a wrapper symbol."""
    for t, f in all_funcs(tables):
        for fam in f.families:
            yield f, fam


def gen_wrappers_h(tables, unslotted, typedefs):
    deps = {n for n, _, d in typedefs if d}
    out = [BANNER]
    out.append("// Implementation wrappers: vrnw_<exported name> fills the dispatch slot of")
    out.append("// that function. A wrapper that is not defined anywhere leaves its slot")
    out.append("// empty. The stub files and the dispatch record see these declarations as")
    out.append("// weak (VRNW_ATTR); a file that defines a wrapper includes them plainly.")
    out.append("#pragma once\n")
    out.append("#include <stdarg.h>\n")
    out.append('#include "varno.h"\n')
    out.append("#ifndef VRNW_ATTR")
    out.append('#define VRNW_ATTR __attribute__((visibility("hidden")))')
    out.append("#endif\n")
    out.append('extern "C" {')
    for f, fam in wrapper_funcs(tables, unslotted):
        ps = wrapper_params(f, fam, deps) or ["void"]
        out.append("VRNW_ATTR %s(%s);" % (ret_decl(f.ret, fam, deps, "vrnw_" + f.exported(fam)), ", ".join(ps)))
    out.append("}")
    return "\n".join(out) + "\n"


def flag_slots(position):
    return 4 if position == 9 else 1


def table_symbol(fam, pos):
    return "vrntable_%s_%d" % (fam.lower(), pos)


def gen_dispatch_local(tables):
    out = [BANNER]
    out.append("// The local dispatch record: every slot names its implementation wrapper")
    out.append("// through a weak reference, so a wrapper that is not linked in leaves its")
    out.append("// slot NULL (an empty slot, answered with 1811 by the stub).")
    out.append('#define VRNW_ATTR __attribute__((weak, visibility("hidden")))')
    out.append('#include "api/gen/wrappers.h"')
    out.append('#include "api/dispatch.h"\n')
    out.append("namespace {\n")
    defined = {}

    def slot_table(sym, n, by_slot, fam):
        out.append("const vrnslotfn %s[%d] = {" % (sym, n))
        for s in range(n):
            if s in by_slot:
                out.append("    reinterpret_cast<vrnslotfn>(&vrnw_%s),  // %d" % (by_slot[s].exported(fam), s))
            else:
                out.append("    nullptr,  // %d" % s)
        out.append("};\n")

    for t in tables:
        if t.position in FLAG_POSITIONS or not t.present or t.slots == 0:
            continue
        for gi, fam in enumerate(FAMILIES):
            sym = table_symbol(fam, t.position)
            defined[(gi, t.position)] = sym
            slot_table(sym, t.slots, {f.slot: f for f in t.funcs if fam in f.families}, fam)
    builtin = []
    for t in tables:
        if t.position not in FLAG_POSITIONS:
            continue
        n = flag_slots(t.position)
        rec = "flags_%d" % t.position
        out.append("// Every slot empty and bit 0 set: the stubs use the built-in tables below.")
        out.append("const vrndispatchflags<%d> %s = {{}, 1};\n" % (n, rec))
        for gi, fam in enumerate(FAMILIES):
            defined[(gi, t.position)] = "&" + rec
            sym = "builtin_%s_%d" % (fam.lower(), t.position)
            slot_table(sym, n, {f.slot: f for f in t.funcs if fam in f.families}, fam)
            builtin.append((gi, t.position, sym))
    out.append("const vrndispatch local_record = {{")
    for g in range(NUM_GROUPS):
        entries = [defined.get((g, p), "nullptr") for p in range(NUM_POSITIONS)]
        out.append("    {{%s}}," % ", ".join(entries))
    out.append("}};\n")
    out.append("}  // namespace\n")
    out.append("const vrnslotfn* api_builtin_table(int group, int position) {")
    for gi, pos, sym in builtin:
        out.append("  if (group == %d && position == %d) return %s;" % (gi, pos, sym))
    out.append("  return nullptr;")
    out.append("}\n")
    out.append("const vrndispatch* api_local_dispatch() { return &local_record; }")
    return "\n".join(out) + "\n"


def gen_slots_h(tables):
    out = [BANNER]
    out.append("// Positions of the sub-tables in a dispatch group and the slot of every")
    out.append("// dispatched function (the same slot in the three families).")
    out.append("#pragma once\n")
    out.append("namespace vrnslot {\n")
    out.append("enum Position : int {")
    for fname, pos, label in TABLE_FILES:
        out.append("  kPos_%s = %d," % (label, pos))
    out.append("};\n")
    for t in tables:
        if not t.funcs:
            continue
        out.append("enum %s : int {" % camel(t.label))
        for f in sorted(t.funcs, key=lambda f: f.slot):
            out.append("  %s_%s = %d," % (t.label, f.name, f.slot))
        out.append("  %s_count = %d," % (t.label, t.slots))
        out.append("};\n")
    out.append("}  // namespace vrnslot")
    return "\n".join(out) + "\n"


def camel(label):
    return label[0].upper() + label[1:]


def gen_exports(tables, unslotted):
    """Every generated export: 'stub' names are defined by the generated
    stubs; 'direct' names are implemented by hand under the exported name."""
    names = []
    for t in tables + [unslotted]:
        for f in t.funcs:
            for fam in FAMILIES:
                if is_exported(f, fam):
                    names.append("%s %s" % (f.exported(fam), "direct" if f.kind == "direct" else "stub"))
    return "\n".join(sorted(names)) + "\n"


STUB_CALLS_PREAMBLE = """// Every dispatched stub of the three families: its kind, family group,
// dispatch position and slot, the outputs a clearing stub empties, and a call
// of the stub. The call takes its handles from a StubTarget (environment,
// channel, problem, the address of a handle for closing) and passes zero for
// every other argument, the target's status for a creator's status pointer
// and the target's outputs for the outputs a stub clears.
#pragma once

#include <type_traits>

#include "varno.h"

enum class StubKind {
  kStatus, kValue, kDouble, kCreator, kClear, kClearValue, kCloseEnv, kChannel,
  kChannelVa, kProblemFirst, kProblemFirstValue, kProblemFirstDouble,
  kErrorString, kFlagged,
};

struct StubTarget {
  VRNENV env = nullptr;
  VRNENV* close = nullptr;
  VRNCHNL channel = nullptr;
  VRNLP lp = nullptr;
  int status = -1;
  void* out[2] = {nullptr, nullptr};
  char text[1024] = {};
};

struct StubResult {
  long long value = 0;
  double dbl = 0.0;
  const void* ptr = nullptr;
};

template <class T>
StubResult stub_result(T v) {
  StubResult r;
  if constexpr (std::is_pointer_v<T>) {
    r.ptr = reinterpret_cast<const void*>(v);
  } else if constexpr (std::is_floating_point_v<T>) {
    r.dbl = v;
  } else {
    r.value = static_cast<long long>(v);
  }
  return r;
}

struct StubCall {
  const char* name;
  StubKind kind;
  int group;
  int position;
  int slot;
  int cleared;  // outputs the stub empties before anything else
  StubResult (*call)(StubTarget& t);
};

"""

KIND_ENUM = {
    "status": "kStatus", "value": "kValue", "double": "kDouble", "creator": "kCreator",
    "clear": "kClear", "clearvalue": "kClearValue", "closeenv": "kCloseEnv",
    "channel": "kChannel", "channelva": "kChannelVa", "problemfirst": "kProblemFirst",
    "problemfirstvalue": "kProblemFirstValue", "problemfirstdouble": "kProblemFirstDouble",
    "errorstring": "kErrorString", "flagged": "kFlagged",
}


def stub_call_args(f, fam, deps):
    """The arguments a generated call passes, in order."""
    args = []
    clear = [i - 1 for i in f.kind_args] if f.kind in ("clear", "clearvalue") else []
    for i, p in enumerate(f.params):
        ctype = concrete(p.ctype, fam, deps)
        if i == 0 and f.kind == "closeenv":
            args.append("t.close")
        elif i == 0 and f.kind in ("channel", "channelva"):
            args.append("t.channel")
        elif i == 0 and f.kind.startswith("problemfirst"):
            args.append("t.lp")
        elif i == 0:
            args.append("t.env")
        elif f.kind == "creator" and i == f.kind_args[0] - 1:
            args.append("&t.status")
        elif i in clear:
            args.append("reinterpret_cast<%s>(&t.out[%d])" % (ctype, clear.index(i)))
        elif f.kind == "errorstring" and i == 2:
            args.append("t.text")
        elif f.kind == "channelva" and i == len(f.params) - 1:
            args.append('""')
        else:
            args.append("{}")
    return args


def gen_stub_calls(tables, typedefs):
    deps = {n for n, _, d in typedefs if d}
    out = [BANNER, STUB_CALLS_PREAMBLE]
    out.append("inline const StubCall kStubCalls[] = {")
    for t, f in all_funcs(tables):
        for fam in FAMILIES:
            if not is_exported(f, fam):
                continue
            name = f.exported(fam)
            call = "%s(%s)" % (name, ", ".join(stub_call_args(f, fam, deps)))
            if concrete(f.ret, fam, deps) == "void":
                body = "%s; return StubResult{};" % call
            else:
                body = "return stub_result(%s);" % call
            cleared = len(f.kind_args) if f.kind in ("clear", "clearvalue") else 0
            out.append("    {\"%s\", StubKind::%s, %d, %d, %d, %d,\n     [](StubTarget& t) { %s }},"
                       % (name, KIND_ENUM[f.kind], family_index(fam), t.position, f.slot,
                          cleared, body))
    out.append("};")
    return "\n".join(out) + "\n"


BEGIN = "/* BEGIN GENERATED PROTOTYPES */\n"
END = "/* END GENERATED PROTOTYPES */\n"


def replace_section(text, body):
    a = text.find(BEGIN)
    b = text.find(END)
    if a < 0 or b < a:
        raise DefError("include/varno.h lacks the GENERATED PROTOTYPES markers")
    return text[:a + len(BEGIN)] + body + text[b:]


def outputs():
    tables, unslotted = load_tables()
    typedefs = collect_typedefs(tables, unslotted)
    res = {}
    with open(HEADER, encoding="utf-8") as f:
        res[HEADER] = replace_section(f.read(), gen_header_section(tables, unslotted, typedefs))
    for fam in FAMILIES:
        res[os.path.join(GEN_DIR, "stubs_%s.cpp" % fam.lower())] = gen_stubs(tables, unslotted, typedefs, fam)
    res[os.path.join(GEN_DIR, "wrappers.h")] = gen_wrappers_h(tables, unslotted, typedefs)
    res[os.path.join(GEN_DIR, "dispatch_local.cpp")] = gen_dispatch_local(tables)
    res[os.path.join(GEN_DIR, "slots.h")] = gen_slots_h(tables)
    res[os.path.join(GEN_DIR, "exports.txt")] = gen_exports(tables, unslotted)
    res[STUB_CALLS] = gen_stub_calls(tables, typedefs)
    return res


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true", help="fail when a generated file is stale")
    args = ap.parse_args()
    try:
        res = outputs()
    except DefError as e:
        print("gen_api: %s" % e, file=sys.stderr)
        return 2
    stale = []
    for path, text in res.items():
        old = None
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                old = f.read()
        if old == text:
            continue
        if args.check:
            stale.append(os.path.relpath(path, ROOT))
        else:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
    if stale:
        print("gen_api: stale generated files (run scripts/gen_api.py): %s" % ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
