// Names for the LP writer. Stored names are written as they are unless the
// LP reader could not read them back as the same name: a byte the format
// treats as an operator, a first byte that starts a number, a character the
// file encoding cannot hold, a name too long for the reader's 254-byte limit
// or one that reads as a section keyword, a missing name, or a repeat. Then
// the whole list is rebuilt, each name followed by "#" and its index, which
// keeps them distinct and tells the reader where each came from.
#include <stdio.h>
#include <string.h>
#include <strings.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "formats/lpwrite.h"
#include "formats/lpwrite_sections.h"
#include "io/encoding.h"
#include "mip/cutsets.h"
#include "mip/sos.h"
#include "model/gc_store.h"
#include "model/multiobj.h"
#include "params/params.h"
#include "problem/lp.h"
#include "problem/names.h"
#include "qp/qcset.h"
#include "runtime/chan.h"
#include "runtime/env.h"
#include "runtime/numconv.h"
#include "varno.h"

namespace {

constexpr int kParamMendNames = 1105;
// The reader keeps at most 254 bytes of a name in an expression.
constexpr size_t kReadableName = 254;

// Bytes the LP format gives another meaning; a name holding one is mended.
bool invalid_byte(unsigned char c) {
  return c < 0x20 || c == 0x7F || strchr(" *+-/:<=>[\\]^|", c) != nullptr;
}

// Bytes below 0x80 that may not begin a name (besides the invalid ones).
bool bad_first(unsigned char c) {
  return c < 0x80 && (invalid_byte(c) || (c >= '0' && c <= '9') || c == '.' || c == 'e' ||
                      c == 'E');
}

char translate(unsigned char c) {
  if (c < 0x20 || c == 0x7F || c == ' ' || c == '\\') return '_';
  switch (c) {
    case '[': return '(';
    case ']': return ')';
    case '|': return 'b';
    case '*': return 'a';
    case '/': return 'd';
    case '^': return 'c';
    case ':': return '.';
    case '<': return 'l';
    case '>': return 'g';
    case '=': return 'e';
    case '+': return 'p';
    case '-': return 'm';
    default: return static_cast<char>(c);
  }
}

// A name alone on a line that the reader would take for a section keyword
// (in a type section a line may hold a single name), or for infinity in
// Bounds.
bool reads_as_keyword(const char* s) {
  static const char* const kWords[] = {
      "st", "st.", "s.t", "s.t.", "subject", "such", "user", "lazy", "int", "ints",
      "integer", "integers", "gen", "gens", "general", "generals", "bin", "bins", "binary",
      "binaries", "semi", "semis", "sos", "pwl", "end", "inf", "infinity", "free"};
  for (const char* w : kWords) {
    if (strcasecmp(s, w) == 0) return true;
  }
  const size_t n = strlen(s);
  auto prefix_of = [&](const char* word, size_t least) {
    return n >= least && n <= strlen(word) && strncasecmp(s, word, n) == 0;
  };
  return prefix_of("minimize", 3) || prefix_of("maximize", 3) || prefix_of("bounds", 4);
}

struct Mender {
  vrnenv* env;
  UConverter* conv;  // file encoding; NULL when names are not mended
  std::pmr::memory_resource* arena;
  bool any = false;  // a list was replaced

  char* copy(std::string_view text) {
    auto* p = static_cast<char*>(arena->allocate(text.size() + 1, 1));
    memcpy(p, text.data(), text.size());
    p[text.size()] = '\0';
    return p;
  }

  // 0 with *ok false when a character >= 0x80 cannot be written in the file
  // encoding; 1235 for bytes that are not UTF-8.
  int check_high(const char* s, size_t len, size_t at, int* clen, bool* ok) {
    char scratch[32];
    int unrep = 0;
    if (int rc = enc_utf8_char_check(conv, s + at, static_cast<int64_t>(len - at), scratch, clen,
                                     &unrep)) {
      return rc;
    }
    *ok = unrep == 0;
    return 0;
  }

  int needs_fix(const std::pmr::vector<const char*>& list, bool* fix) {
    *fix = false;
    for (const char* s : list) {
      if (s == nullptr || s[0] == '\0') {
        *fix = true;
        return 0;
      }
      const size_t len = strlen(s);
      if (len > kReadableName || reads_as_keyword(s) ||
          bad_first(static_cast<unsigned char>(s[0]))) {
        *fix = true;
      }
      for (size_t i = 0; i < len;) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
          if (invalid_byte(c)) *fix = true;
          ++i;
          continue;
        }
        int clen = 1;
        bool ok = true;
        if (int rc = check_high(s, len, i, &clen, &ok)) return rc;
        if (!ok) *fix = true;
        i += static_cast<size_t>(clen);
      }
    }
    return 0;
  }

  // base + "#index", the base cut at a character boundary so that the whole
  // stays readable.
  const char* with_index(std::string_view base, size_t index) {
    char tail[24];
    const int tn = snprintf(tail, sizeof tail, "#%zu", index);
    size_t keep = base.size();
    if (keep + static_cast<size_t>(tn) > kReadableName) {
      keep = kReadableName - static_cast<size_t>(tn);
      while (keep > 0 && (static_cast<unsigned char>(base[keep]) & 0xC0) == 0x80) --keep;
    }
    std::pmr::string out(base.substr(0, keep), arena);
    out.append(tail, static_cast<size_t>(tn));
    return copy(out);
  }

  int rebuild(std::pmr::vector<const char*>* list) {
    for (size_t k = 0; k < list->size(); ++k) {
      const char* s = (*list)[k];
      std::pmr::string base(arena);
      if (s != nullptr && s[0] != '\0') {
        const size_t len = strlen(s);
        if (bad_first(static_cast<unsigned char>(s[0]))) base.push_back('_');
        for (size_t i = 0; i < len;) {
          const auto c = static_cast<unsigned char>(s[i]);
          if (c < 0x80) {
            base.push_back(translate(c));
            ++i;
            continue;
          }
          int clen = 1;
          bool ok = true;
          if (int rc = check_high(s, len, i, &clen, &ok)) return rc;
          if (ok) {
            base.append(s + i, static_cast<size_t>(clen));
          } else {
            base.push_back('_');
          }
          i += static_cast<size_t>(clen);
        }
      }
      (*list)[k] = with_index(base, k);
    }
    return 0;
  }

  bool has_repeats(const std::pmr::vector<const char*>& list) {
    std::pmr::vector<std::string_view> sorted(arena);
    sorted.reserve(list.size());
    for (const char* s : list) sorted.emplace_back(s != nullptr ? s : "");
    std::sort(sorted.begin(), sorted.end());
    return std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end();
  }

  int mend(std::pmr::vector<const char*>* list) {
    bool fix = false;
    if (int rc = needs_fix(*list, &fix)) return rc;
    if (fix) {
      any = true;
      return rebuild(list);
    }
    if (has_repeats(*list)) {
      any = true;
      for (size_t k = 0; k < list->size(); ++k) (*list)[k] = with_index((*list)[k], k);
    }
    return 0;
  }
};

// Generated names prefix1 .. prefixN, with the notice when kind is given.
void generate(vrnenv* env, std::pmr::vector<const char*>* list, int64_t count, const char* prefix,
              const char* kind, std::pmr::memory_resource* arena) {
  if (kind != nullptr) {
    chan_printf(env, env->chan_warning, "Default %s names %s1, %s2 ... being created.\n", kind,
                prefix, prefix);
  }
  list->resize(static_cast<size_t>(count));
  for (int64_t k = 0; k < count; ++k) {
    char text[32];
    const int n = snprintf(text, sizeof text, "%s%lld", prefix, static_cast<long long>(k + 1));
    auto* p = static_cast<char*>(arena->allocate(static_cast<size_t>(n) + 1, 1));
    memcpy(p, text, static_cast<size_t>(n) + 1);
    (*list)[k] = p;
  }
}

// The stored names of a store's first count entries; false without a store.
bool stored(const vrnnames* store, int64_t count, std::pmr::vector<const char*>* list) {
  if (store == nullptr) return false;
  list->assign(static_cast<size_t>(count), nullptr);
  for (int64_t k = 0; k < count; ++k) (*list)[k] = names_get(store, k);
  return true;
}

// Entries a store lacks get their default names when names are not mended.
void fill_missing(std::pmr::vector<const char*>* list, const char* prefix,
                  std::pmr::memory_resource* arena) {
  for (size_t k = 0; k < list->size(); ++k) {
    if ((*list)[k] != nullptr && (*list)[k][0] != '\0') continue;
    char text[32];
    const int n = snprintf(text, sizeof text, "%s%zu", prefix, k + 1);
    auto* p = static_cast<char*>(arena->allocate(static_cast<size_t>(n) + 1, 1));
    memcpy(p, text, static_cast<size_t>(n) + 1);
    (*list)[k] = p;
  }
}

// Bound text of an annotated column name: "~Inf", "Inf", or six significant
// digits with "-" as "~", no "+", at most 13 characters.
void bound_text(vrnenv* env, double v, char* out) {
  if (v <= -kLpInfBound) {
    strcpy(out, "~Inf");
    return;
  }
  if (v >= kLpInfBound) {
    strcpy(out, "Inf");
    return;
  }
  char raw[64];
  int len = 0;
  if (num_format_by_spec(env->allocator, raw, ".6g", 0, &len, v) != 0) len = 0;
  int n = 0;
  for (int i = 0; i < len && n < 13; ++i) {
    if (raw[i] == '+') continue;
    out[n++] = raw[i] == '-' ? '~' : raw[i];
  }
  out[n] = '\0';
}

void annotate_columns(vrnenv* env, const vrnlp* lp, lpwrite_names* names) {
  const vrnlpdata* d = lp->data;
  const bool scaled = d->colscale_act != nullptr && d->rowscale_act != nullptr;
  names->cols.resize(static_cast<size_t>(d->cols));
  for (int32_t j = 0; j < d->cols; ++j) {
    const double c = scaled ? d->colscale_act[j] : 1.0;
    const double l = d->lb[j] <= -kLpInfBound ? d->lb[j] : d->lb[j] / c;
    const double u = d->ub[j] >= kLpInfBound ? d->ub[j] : d->ub[j] / c;
    char lt[16], ut[16], text[64];
    bound_text(env, l, lt);
    bound_text(env, u, ut);
    const int n = snprintf(text, sizeof text, "%c%lld(%s,%s)",
                           d->ctype != nullptr ? d->ctype[j] : 'C', static_cast<long long>(j) + 1,
                           lt, ut);
    auto* p = static_cast<char*>(names->arena.allocate(static_cast<size_t>(n) + 1, 1));
    memcpy(p, text, static_cast<size_t>(n) + 1);
    names->cols[j] = p;
  }
}

// Objective names of a list that has them; false otherwise.
bool stored_objectives(const vrnlp* lp, std::pmr::vector<const char*>* list) {
  const vrnmultiobj* o = lp->data->objlist;
  if (o == nullptr || !o->named) return false;
  list->resize(static_cast<size_t>(o->count));
  for (int32_t i = 0; i < o->count; ++i) (*list)[i] = o->objs[i].name;
  return true;
}

}  // namespace

int lpwrite_prepare_names(vrnenv* env, vrnlp* lp, int mode, lpwrite_names* names) {
  const vrnlpdata* d = lp->data;
  const int nobj = d->objlist != nullptr ? d->objlist->count : 1;
  const int32_t nsos = sos_num(lp);
  const int32_t nqc = qcp_num_qconstrs(lp->qconstrs);
  const int32_t nind = gc_num_of_kind(lp, kGcIndicator);
  const int32_t npwl = gc_num_of_kind(lp, kGcPwl);
  const int32_t ncut = d->usercuts != nullptr ? d->usercuts->count : 0;
  const int32_t nlazy = d->lazycons != nullptr ? d->lazycons->count : 0;
  std::pmr::memory_resource* arena = &names->arena;

  int32_t mend_on = 0;
  param_get_int(env, kParamMendNames, &mend_on);
  const bool own = mode == VRN_LPNAMES_STORED;
  Mender mender{env, nullptr, arena};
  if (own && mend_on == 1) {
    char encoding[kParamStrSize] = {};
    param_get_str(env, VRN_PARAM_FILEENCODING, encoding);
    UErrorCode err = U_ZERO_ERROR;
    mender.conv = enc_open_converter(encoding, &err);
    if (mender.conv == nullptr) return 1235;
    // Characters the encoding lacks must be reported, not substituted.
    ucnv_setFromUCallBack(mender.conv, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                          &err);
  }
  struct Close {
    UConverter* c;
    ~Close() { enc_close_converter(c); }
  } close{mender.conv};

  struct Kind {
    std::pmr::vector<const char*>* list;
    const vrnnames* store;
    int64_t count;
    const char* prefix;
    const char* kind;  // notice word; NULL: no notice
    bool listed;       // the kind has items (the notice needs them)
  };
  // Mending order: columns, rows, objectives, sets, then the constraint
  // kinds in the order their sections are written.
  const Kind kinds[] = {
      {&names->cols, d->colnames, d->cols, "x", "variable", true},
      {&names->rows, d->rownames, d->rows, "c", "row", true},
      {&names->objs, nullptr, nobj, "obj", nullptr, false},
      {&names->sos, nsos > 0 ? d->sos->names : nullptr, nsos, "s", "sos", nsos > 0},
      {&names->qcs, nqc > 0 ? lp->qconstrs->names : nullptr, nqc, "q", "quadratic constraint",
       nqc > 0},
      {&names->inds, gc_kind_names(lp, kGcIndicator), nind, "i", "indicator", nind > 0},
      {&names->pwls, gc_kind_names(lp, kGcPwl), npwl, "p", "piecewise linear", npwl > 0},
      {&names->cuts, ncut > 0 ? d->usercuts->names : nullptr, ncut, "u", "user cut", ncut > 0},
      {&names->lazys, nlazy > 0 ? d->lazycons->names : nullptr, nlazy, "l", "lazy constraint",
       nlazy > 0},
  };
  for (const Kind& k : kinds) {
    // Annotated column names are made below; they are the columns' names.
    if (mode == VRN_LPNAMES_ANNOTATED && k.list == &names->cols) continue;
    const bool have = own && (k.list == &names->objs ? stored_objectives(lp, k.list)
                                                     : stored(k.store, k.count, k.list));
    if (have) {
      if (mender.conv != nullptr) {
        if (int rc = mender.mend(k.list)) return rc;
      } else {
        fill_missing(k.list, k.prefix, arena);
      }
    } else {
      generate(env, k.list, k.count, k.prefix, k.listed ? k.kind : nullptr, arena);
    }
  }
  if (mode == VRN_LPNAMES_ANNOTATED) annotate_columns(env, lp, names);
  if (mender.any) {
    chan_printf(env, env->chan_warning,
                "Warning:  Output names have been modified due to duplicate names or characters "
                "invalid in LP format.\n");
  }
  return 0;
}
