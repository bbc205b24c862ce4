// The MPS sections SOS, INDICATORS, PWLNAM and PWLCON.
#include <math.h>
#include <string.h>

#include "formats/mpsread_internal.h"
#include "mip/sos.h"
#include "problem/lp.h"
#include "problem/namelist.h"
#include "problem/names.h"
#include "runtime/chan.h"
#include "runtime/env.h"
#include "runtime/err.h"
#include "runtime/mem.h"
#include "runtime/sort.h"
#include "varno.h"

namespace varno {

namespace {

constexpr const char* kSosPlaceholder = "$$$$$$$$$$$";

// Length of the line without its line end.
size_t line_length(const char* line) { return strcspn(line, "\r\n"); }

}  // namespace

void mpsread_sos(MpsReader* r) {
  if (!mps_header_is(r, "SOS")) return;
  vrnenv* env = r->env;
  int64_t warnings = 0;
  while (mps_next(r) && mps_is_data(r)) {
    const char* line = r->line;
    const size_t len = line_length(line);
    if (len < 3) {
      mps_fail_line(r, VRNERR_MISSING_SOS_TYPE);
      return;
    }
    const char* from5 = len >= 5 ? line + 4 : line + len;
    if (reader_is_space(static_cast<unsigned char>(line[1])) &&
        reader_is_space(static_cast<unsigned char>(line[2]))) {
      const char* pos = reader_get_name(env, from5, r->fcol, r->cls, r->lineno, &warnings);
      const int32_t j = names_find(r->colnames, r->fcol);
      if (j < 0 || r->nsos == 0) {
        if (warnings++ < kReaderWarnLimit) {
          chan_printf(env, env->chan_warning, "Warning, line %lld: '%.255s' is not a variable.\n",
                      static_cast<long long>(r->lineno), r->fcol);
        }
        continue;
      }
      reader_get_number_field(env, pos, r->fnum1, r->cls, r->lineno, &warnings);
      double w = 0.0;
      if (mps_number(r, r->fnum1, &w) != 0) return;
      if (r->nmem == r->memcap && mps_grow_members(r) != 0) return;
      r->sosind[r->nmem] = j;
      r->soswt[r->nmem] = w;
      ++r->nmem;
      continue;
    }
    const char t0 = static_cast<char>(char_upper(static_cast<unsigned char>(line[1])));
    if (t0 != 'S' || (line[2] != '1' && line[2] != '2')) {
      mps_fail(r, reader_error(env, VRNERR_BAD_SOS_TYPE, static_cast<long long>(r->lineno), t0, line[2]));
      return;
    }
    reader_get_name(env, from5, r->fset, r->cls, r->lineno, &warnings);
    if (r->nsos == r->soscap && mps_grow_sos(r) != 0) return;
    const char* names[1] = {r->fset[0] != '\0' ? r->fset : kSosPlaceholder};
    if (const int rc = names_add(env, r->sosnames, 1, names); rc != 0) {
      mps_fail(r, rc);
      return;
    }
    r->sostype[r->nsos] = line[2];
    r->sosbeg[r->nsos] = r->nmem;
    ++r->nsos;
  }
  if (r->status != 0) return;
  r->sosbeg[r->nsos] = r->nmem;
  if (r->nmem == 0) r->nsos = 0;
  if (warnings > kReaderWarnLimit) {
    chan_printf(env, env->chan_warning, "%lld warnings not printed.\n",
                static_cast<long long>(warnings - kReaderWarnLimit));
  }
  if (r->nsos == 0) return;
  if (const int rc = names_rename_by_first_char(r->sosnames, '$', nullptr, env); rc != 0) {
    mps_fail(r, rc);
    return;
  }
  if (const int rc = names_warn_repeats(r->sosnames, "SOS", nullptr, env, nullptr); rc != 0) {
    mps_fail(r, rc);
    return;
  }
  sos_default_weights(env, r->nsos, r->sosbeg, r->soswt, r->sosnames);
}

void mpsread_indicators(MpsReader* r) {
  if (!mps_header_is(r, "INDICATORS")) return;
  vrnenv* env = r->env;
  const size_t n = static_cast<size_t>(r->nrows) + 1;
  r->indcol = static_cast<int32_t*>(mem_malloc(env->allocator, n * sizeof(int32_t)));
  r->indkind = static_cast<int32_t*>(mem_calloc(env->allocator, n, sizeof(int32_t)));
  if (r->indcol == nullptr || r->indkind == nullptr) {
    mps_fail(r, VRNERR_NO_MEMORY);
    return;
  }
  for (size_t i = 0; i < n; ++i) r->indcol[i] = kNoIndicator;
  char kind[kReaderShortSize];
  while (mps_next(r) && mps_is_data(r)) {
    kind[0] = kind[1] = kind[2] = '\0';
    const char* pos = reader_get_short_field(env, r->line, kind, r->cls, r->lineno, &r->truncations);
    int k = 0;
    if (strcmp(kind, "IF") == 0) k = 1;
    if (strcmp(kind, "OI") == 0) k = 2;
    if (strcmp(kind, "FF") == 0) k = 3;
    if (k == 0) {
      mps_fail_line(r, VRNERR_BAD_INDCONSTR);
      return;
    }
    pos = reader_get_name(env, pos, r->frow1, r->cls, r->lineno, &r->truncations);
    const int32_t i = names_find(r->rownames, r->frow1);
    if (i < 0) {
      if (mps_find_objective(r, r->frow1) >= 0) {
        mps_fail_line(r, VRNERR_BAD_INDCONSTR);
      } else {
        mps_fail(r, reader_report_status(env, VRNERR_ROW_UNKNOWN, r->frow1, r->lineno));
      }
      return;
    }
    for (int32_t q = 0; q < r->nqcon; ++q) {
      if (r->qcons[q].row == i) {
        mps_fail_line(r, VRNERR_QUAD_IN_ROW);
        return;
      }
    }
    if (r->sense[i] == 'R' || r->sense[i] == 'N' || i >= r->nordinary) {
      mps_fail_line(r, VRNERR_BAD_INDCONSTR);
      return;
    }
    if (r->indcol[i] != kNoIndicator) {
      mps_fail(r, reader_error(env, VRNERR_ROW_REPEATS, r->frow1));
      return;
    }
    pos = reader_get_name(env, pos, r->fcol, r->cls, r->lineno, &r->truncations);
    reader_get_number_field(env, pos, r->fnum1, r->cls, r->lineno, &r->truncations);
    if (r->fnum1[0] == '\0') {
      // A record without an indicator column has nothing to switch the row
      // on or off; it would reach the model as a constraint on column -1.
      mps_fail_line(r, VRNERR_BAD_INDCONSTR);
      return;
    }
    double v = 0.0;
    if (mps_number(r, r->fnum1, &v) != 0) return;
    int32_t signed_kind = 0;
    if (fabs(v) <= 1e-10) {
      signed_kind = -k;
    } else if (fabs(v - 1.0) <= 1e-10) {
      signed_kind = k;
    } else {
      mps_fail_line(r, VRNERR_BAD_INDCONSTR);
      return;
    }
    const int32_t j = names_find(r->colnames, r->fcol);
    if (j < 0) {
      mps_fail(r, reader_report_status(env, VRNERR_COL_UNKNOWN, r->fcol, r->lineno));
      return;
    }
    r->indcol[i] = j;
    r->indkind[i] = signed_kind;
    ++r->nind;
  }
}

namespace {

struct PwlPoint {
  char* name;        // points into the name copies of the points block
  double x, y;
  int64_t position;  // file order
};

int cmp_name(const void* a, const void* b) {
  return strcmp(static_cast<const mpsread_pwlrec*>(a)->name, static_cast<const mpsread_pwlrec*>(b)->name);
}
int cmp_key_name(const void* key, const void* elem) {
  return strcmp(static_cast<const char*>(key), static_cast<const mpsread_pwlrec*>(elem)->name);
}
int cmp_point(const void* a, const void* b) {
  const PwlPoint* p = static_cast<const PwlPoint*>(a);
  const PwlPoint* q = static_cast<const PwlPoint*>(b);
  if (const int c = strcmp(p->name, q->name); c != 0) return c;
  if (p->x != q->x) return p->x < q->x ? -1 : 1;
  return p->position < q->position ? -1 : (p->position > q->position ? 1 : 0);
}
int cmp_order(const void* a, const void* b) {
  const int64_t p = static_cast<const mpsread_pwlrec*>(a)->position;
  const int64_t q = static_cast<const mpsread_pwlrec*>(b)->position;
  return p < q ? -1 : (p > q ? 1 : 0);
}

char* copy_string(vrnenv* env, const char* s) {
  const size_t n = strlen(s) + 1;
  char* p = static_cast<char*>(mem_malloc(env->allocator, n));
  if (p != nullptr) memcpy(p, s, n);
  return p;
}

int missing_field(MpsReader* r) {
  chan_printf(r->env, r->env->chan_error,
              "Error: missing field in piecewise linear expression definition on line %lld.\n",
              static_cast<long long>(r->lineno));
  return mps_fail(r, VRNERR_BAD_PWL_FUNCTION);
}

}  // namespace

void mpsread_pwl(MpsReader* r) {
  if (!mps_header_is(r, "PWLNAM")) return;
  vrnenv* env = r->env;
  int32_t cap = 0;
  char f[5][kReaderNameSize];
  while (mps_next(r) && mps_is_data(r)) {
    const char* pos = r->line;
    for (int k = 0; k < 3; ++k) pos = reader_get_name(env, pos, f[k], r->cls, r->lineno, &r->truncations);
    for (int k = 3; k < 5; ++k) {
      pos = reader_get_number_field(env, pos, f[k], r->cls, r->lineno, &r->truncations);
    }
    for (auto& field : f) {
      if (field[0] == '\0') {
        missing_field(r);
        return;
      }
    }
    if (r->npwl == cap) {
      const int64_t n = cap == 0 ? 1024 : 2 * static_cast<int64_t>(cap);
      if (n > 2147483647 || mps_resize(env, &r->pwl, n) != 0) {
        mps_fail(r, VRNERR_NO_MEMORY);
        return;
      }
      cap = static_cast<int32_t>(n);
    }
    mpsread_pwlrec* p = &r->pwl[r->npwl];
    *p = mpsread_pwlrec{};
    ++r->npwl;
    p->position = r->npwl - 1;
    p->name = copy_string(env, f[0]);
    p->col1 = copy_string(env, f[1]);
    p->col2 = copy_string(env, f[2]);
    if (p->name == nullptr || p->col1 == nullptr || p->col2 == nullptr) {
      mps_fail(r, VRNERR_NO_MEMORY);
      return;
    }
    if (mps_number(r, f[3], &p->preslope) != 0 || mps_number(r, f[4], &p->postslope) != 0) return;
  }
  if (r->status != 0) return;
  sort_generic(r->pwl, r->npwl, sizeof(mpsread_pwlrec), cmp_name, lp_ticks(env));
  for (int32_t k = 1; k < r->npwl; ++k) {
    if (strcmp(r->pwl[k - 1].name, r->pwl[k].name) == 0) {
      chan_printf(env, env->chan_error, "Error: duplicate piecewise liner expression name %s.\n",
                  r->pwl[k].name);
      mps_fail(r, VRNERR_ROW_REPEATS);
      return;
    }
  }
  if (mps_header_is(r, "PWLCON")) {
    // Points and their names live in two growing blocks; names are kept by
    // offset so that growth of the text block cannot leave stale pointers.
    PwlPoint* pts = nullptr;
    char* text = nullptr;
    int64_t npts = 0, ptcap = 0, used = 0, textcap = 0;
    bool ok = true;
    while (ok && mps_next(r) && mps_is_data(r)) {
      const char* pos = reader_get_name(env, r->line, f[0], r->cls, r->lineno, &r->truncations);
      pos = reader_get_number_field(env, pos, f[1], r->cls, r->lineno, &r->truncations);
      reader_get_number_field(env, pos, f[2], r->cls, r->lineno, &r->truncations);
      if (f[0][0] == '\0' || f[1][0] == '\0' || f[2][0] == '\0') {
        missing_field(r);
        ok = false;
        break;
      }
      const int64_t len = static_cast<int64_t>(strlen(f[0])) + 1;
      if (npts == ptcap) {
        ptcap = ptcap == 0 ? 1024 : 2 * ptcap;
        if (mps_resize(env, &pts, ptcap) != 0) ok = false;
      }
      if (ok && used + len > textcap) {
        textcap = textcap == 0 ? 16384 : 2 * textcap;
        while (used + len > textcap) textcap *= 2;
        if (mps_resize(env, &text, textcap) != 0) ok = false;
      }
      if (!ok) {
        mps_fail(r, VRNERR_NO_MEMORY);
        break;
      }
      PwlPoint* p = &pts[npts];
      memcpy(text + used, f[0], static_cast<size_t>(len));
      p->name = reinterpret_cast<char*>(used);
      used += len;
      p->position = npts;
      if (mps_number(r, f[1], &p->x) != 0 || mps_number(r, f[2], &p->y) != 0) {
        ok = false;
        break;
      }
      ++npts;
    }
    if (ok && r->status == 0) {
      for (int64_t k = 0; k < npts; ++k) pts[k].name = text + reinterpret_cast<intptr_t>(pts[k].name);
      sort_generic(pts, npts, sizeof(PwlPoint), cmp_point, lp_ticks(env));
      for (int64_t k = 0; k < npts && r->status == 0;) {
        int64_t e = k + 1;
        while (e < npts && strcmp(pts[e].name, pts[k].name) == 0) ++e;
        auto* rec = static_cast<mpsread_pwlrec*>(
            r->npwl > 0 ? sort_bsearch(pts[k].name, r->pwl, 0, static_cast<uint32_t>(r->npwl - 1),
                                       sizeof(mpsread_pwlrec), cmp_key_name)
                        : nullptr);
        if (rec == nullptr) {
          chan_printf(env, env->chan_error,
                      "Error: piecewise linear expression name %s is not found in the PWLNAM section.\n",
                      pts[k].name);
          mps_fail(r, VRNERR_NAME_NOT_FOUND);
          break;
        }
        const int64_t m = e - k;
        mem_free_null(env->allocator, &rec->x);
        mem_free_null(env->allocator, &rec->y);
        if (m > 2147483647 || mps_resize(env, &rec->x, m) != 0 || mps_resize(env, &rec->y, m) != 0) {
          mps_fail(r, VRNERR_NO_MEMORY);
          break;
        }
        for (int64_t q = 0; q < m; ++q) {
          rec->x[q] = pts[k + q].x;
          rec->y[q] = pts[k + q].y;
        }
        rec->npoints = static_cast<int32_t>(m);
        k = e;
      }
    }
    mem_free_null(env->allocator, &pts);
    mem_free_null(env->allocator, &text);
  }
  if (r->status == 0) sort_generic(r->pwl, r->npwl, sizeof(mpsread_pwlrec), cmp_order, lp_ticks(env));
}

}  // namespace varno
