// The MPS sections COLUMNS (with integer and SOS markers), RHS and RANGES.
#include <math.h>
#include <string.h>

#include "formats/mpsread_internal.h"
#include "params/params.h"
#include "problem/names.h"
#include "runtime/chan.h"
#include "runtime/env.h"
#include "runtime/err.h"
#include "runtime/mem.h"
#include "runtime/text.h"
#include "varno.h"

namespace varno {

namespace {

// Starts a set of type '1' or '2' named name at the current member count.
bool start_sos(MpsReader* r, char type, const char* name) {
  if (r->nsos == r->soscap && mps_grow_sos(r) != 0) return false;
  const char* names[1] = {name};
  if (const int rc = names_add(r->env, r->sosnames, 1, names); rc != 0) {
    mps_fail(r, rc);
    return false;
  }
  r->sostype[r->nsos] = type;
  r->sosbeg[r->nsos] = r->nmem;
  ++r->nsos;
  return true;
}

bool add_member(MpsReader* r, int32_t col, double weight) {
  if (r->nmem == r->memcap && mps_grow_members(r) != 0) return false;
  r->sosind[r->nmem] = col;
  r->soswt[r->nmem] = weight;
  ++r->nmem;
  return true;
}

// Handles a marker record: keyword is the third field, type the optional
// two-byte type field ("" for none), name the marker's name.
bool handle_marker(MpsReader* r, bool* in_int, bool* in_sos, const char* type, const char* name,
                   const char* keyword) {
  if (strncmp(keyword, "'INTORG'", 8) == 0) {
    if (*in_int) return mps_fail_line(r, VRNERR_EXTRA_INTORG), false;
    *in_int = true;
  } else if (strncmp(keyword, "'INTEND'", 8) == 0) {
    if (!*in_int) return mps_fail_line(r, VRNERR_EXTRA_INTEND), false;
    *in_int = false;
  } else if (strncmp(keyword, "'SOSORG'", 8) == 0) {
    if (*in_sos) return mps_fail_line(r, VRNERR_EXTRA_SOSORG), false;
    char t = '1';
    if (type[0] != '\0') {
      if (type[0] == 'S' && (type[1] == '1' || type[1] == '2')) {
        t = type[1];
      } else {
        mps_fail(r, reader_error(r->env, VRNERR_BAD_SOS_TYPE, static_cast<long long>(r->lineno),
                                 type[0], type[1]));
        return false;
      }
    }
    if (!start_sos(r, t, name)) return false;
    *in_sos = true;
  } else if (strncmp(keyword, "'SOSEND'", 8) == 0) {
    if (!*in_sos) return mps_fail_line(r, VRNERR_EXTRA_SOSEND), false;
    *in_sos = false;
  } else {
    chan_printf(r->env, r->env->chan_warning, "Line %lld:  Unidentified MARKER found. Ignored.\n",
                static_cast<long long>(r->lineno));
  }
  return true;
}

bool start_column(MpsReader* r, const char* name, bool in_int, bool in_sos) {
  if (r->ncols >= kMaxModelRows) return mps_fail(r, VRNERR_TOO_MANY_COLS), false;
  if (r->ncols + r->colres >= r->colcap && mps_grow_cols(r) != 0) return false;
  const int32_t j = r->ncols;
  r->obj[j] = 0.0;
  r->lb[j] = 0.0;
  r->ub[j] = 1e20;
  r->ctype[j] = in_int ? 'B' : 'C';
  r->beg[j] = r->nnz;
  const char* names[1] = {name};
  if (const int rc = names_add(r->env, r->colnames, 1, names); rc != 0) return mps_fail(r, rc), false;
  ++r->ncols;
  r->beg[r->ncols] = r->nnz;
  if (in_sos && !add_member(r, j, 0.0)) return false;
  return true;
}

// One (row, value) pair of a column.
bool column_pair(MpsReader* r, const char* row, const char* value, bool in_sos) {
  double v = 0.0;
  if (mps_number(r, value, &v) != 0) return false;
  const int32_t j = r->ncols - 1;
  // The weight belongs to the current column's membership only; a column
  // begun before the set opened is no member of it.
  if (in_sos && r->has_refrow && strcmp(row, r->refrow) == 0 && r->nmem > r->sosbeg[r->nsos - 1] &&
      r->sosind[r->nmem - 1] == j) {
    r->soswt[r->nmem - 1] = v;
  }
  const int k = mps_find_objective(r, row);
  if (k == 0) {
    r->obj[j] = v;
    return true;
  }
  if (k > 0) return mps_objective_add(r, &r->objs[k], j, v) == 0;
  const int i = names_find(r->rownames, row);
  if (i < 0) return mps_fail(r, reader_report_status(r->env, VRNERR_ROW_UNKNOWN, row, r->lineno)), false;
  if (r->nnz + r->nzres >= r->nzcap && mps_grow_nz(r) != 0) return false;
  r->ind[r->nnz] = i;
  r->val[r->nnz] = v;
  ++r->nnz;
  r->beg[r->ncols] = r->nnz;
  return true;
}

}  // namespace

void mpsread_alloc_columns(MpsReader* r) {
  vrnenv* env = r->env;
  int32_t lim = 0;
  int64_t nzlim = 0;
  param_get_int(env, VRN_PARAM_COLREADLIM, &lim);
  param_get_long(env, VRN_PARAM_NZREADLIM, &nzlim);
  // Parameters give starting sizes; a modest start keeps small files cheap.
  int64_t cap = lim > r->colres ? lim : r->colres;
  if (cap > 60000) cap = 60000;
  if (cap < 1) cap = 1;
  int64_t nzcap = nzlim > r->nzres ? nzlim : r->nzres;
  if (nzcap > 250000) nzcap = 250000;
  if (nzcap < 1) nzcap = 1;
  int32_t rowlim = 0;
  param_get_int(env, VRN_PARAM_ROWREADLIM, &rowlim);
  int64_t soscap = rowlim < 1 ? 1 : (rowlim > 30000 ? 30000 : rowlim);
  if (mps_resize(env, &r->obj, cap) != 0 || mps_resize(env, &r->lb, cap) != 0 ||
      mps_resize(env, &r->ub, cap) != 0 || mps_resize(env, &r->beg, cap + 1) != 0 ||
      mps_resize(env, &r->ctype, cap) != 0 || mps_resize(env, &r->ind, nzcap) != 0 ||
      mps_resize(env, &r->val, nzcap) != 0 || mps_resize(env, &r->sostype, soscap) != 0 ||
      mps_resize(env, &r->sosbeg, soscap + 1) != 0 || mps_resize(env, &r->sosind, cap) != 0 ||
      mps_resize(env, &r->soswt, cap) != 0) {
    mps_fail(r, VRNERR_NO_MEMORY);
    return;
  }
  r->colcap = static_cast<int32_t>(cap);
  r->nzcap = nzcap;
  r->soscap = static_cast<int32_t>(soscap);
  r->memcap = cap;
  r->beg[0] = 0;
  r->sosbeg[0] = 0;
  int st = 0;
  r->colnames = names_create(env, static_cast<int>(cap), 19 * cap, 'x', 1, &st);
  if (r->colnames != nullptr) r->sosnames = names_create(env, 100, 1900, 's', 0, &st);
  if (st != 0) mps_fail(r, st);
}

void mpsread_columns(MpsReader* r) {
  if (!mps_header_is(r, "COLUMNS")) {
    mps_fail_line(r, VRNERR_NO_COLUMNS_SECTION);
    return;
  }
  bool in_int = false, in_sos = false;
  char f4[kReaderNameSize];
  while (mps_next(r) && mps_is_data(r)) {
    const char* pos = reader_get_name(r->env, r->line, r->fcol, r->cls, r->lineno, &r->truncations);
    pos = reader_get_name(r->env, pos, r->frow1, r->cls, r->lineno, &r->truncations);
    pos = reader_get_number_field(r->env, pos, r->fnum1, r->cls, r->lineno, &r->truncations);
    if (r->fcol[0] == 'S' && r->fcol[1] != '\0' && r->fcol[2] == '\0' &&
        strncmp(r->fnum1, "'MARKER'", 8) == 0) {
      reader_get_name(r->env, pos, f4, r->cls, r->lineno, &r->truncations);
      if (!handle_marker(r, &in_int, &in_sos, r->fcol, r->frow1, f4)) return;
      continue;
    }
    if (strncmp(r->frow1, "'MARKER'", 8) == 0) {
      if (!handle_marker(r, &in_int, &in_sos, "", r->fcol, r->fnum1)) return;
      continue;
    }
    const char* prev = r->ncols > 0 ? names_get(r->colnames, r->ncols - 1) : nullptr;
    if (prev == nullptr || strcmp(prev, r->fcol) != 0) {
      if (!start_column(r, r->fcol, in_int, in_sos)) return;
    }
    if (r->frow1[0] == '\0' || r->frow1[0] == '$') continue;
    if (!column_pair(r, r->frow1, r->fnum1, in_sos)) return;
    pos = reader_get_name(r->env, pos, r->frow2, r->cls, r->lineno, &r->truncations);
    reader_get_number_field(r->env, pos, r->fnum2, r->cls, r->lineno, &r->truncations);
    if (r->frow2[0] == '\0' || r->frow2[0] == '$') continue;
    if (!column_pair(r, r->frow2, r->fnum2, in_sos)) return;
  }
  if (r->status != 0) return;
  r->sosbeg[r->nsos] = r->nmem;
  if (r->nsos > 0 && !r->has_refrow) {
    for (int32_t s = 0; s < r->nsos; ++s) {
      for (int64_t k = r->sosbeg[s]; k < (s + 1 < r->nsos ? r->sosbeg[s + 1] : r->nmem); ++k) {
        r->soswt[k] = static_cast<double>(k - r->sosbeg[s] + 1);
      }
    }
  }
}

namespace {

// Reads RHS or RANGES records; first_set receives the first set's name.
// apply is called for each pair: (row index or -1, objective index or -1,
// name, value, in first set); false stops the line (true) or reading.
template <class Apply>
void read_rim(MpsReader* r, const char* section, char* first_set, Apply apply) {
  bool first_line = true;
  bool in_first = true;
  char current[kReaderNameSize] = "";
  while (mps_next(r) && mps_is_data(r)) {
    // Pairs of row and value with no set name before them: the set name
    // was left blank.
    const char* pos = r->line;
    if (mps_count_fields(r) % 2 == 0) {
      r->fset[0] = '\0';
    } else {
      pos = reader_get_name(r->env, pos, r->fset, r->cls, r->lineno, &r->truncations);
    }
    if (first_line) {
      strcpy(first_set, r->fset);
      strcpy(current, r->fset);
      mps_print_selected(r, strcmp(section, "RHS") == 0 ? "RHS" : "range", first_set);
      first_line = false;
    } else if (strcmp(current, r->fset) != 0) {
      if (strcmp(first_set, r->fset) == 0) {
        mps_fail(r, reader_error(r->env, VRNERR_RIM_REPEATS, static_cast<long long>(r->lineno),
                                 section, r->fset));
        return;
      }
      strcpy(current, r->fset);
      in_first = false;
    }
    for (int pair = 0; pair < 2; ++pair) {
      char* row = pair == 0 ? r->frow1 : r->frow2;
      char* num = pair == 0 ? r->fnum1 : r->fnum2;
      pos = reader_get_name(r->env, pos, row, r->cls, r->lineno, &r->truncations);
      pos = reader_get_number_field(r->env, pos, num, r->cls, r->lineno, &r->truncations);
      if (row[0] == '\0' || row[0] == '$') break;
      double v = 0.0;
      if (mps_number(r, num, &v) != 0) return;
      const int i = names_find(r->rownames, row);
      const int k = i < 0 ? mps_find_objective(r, row) : -1;
      if (i < 0 && k < 0) {
        mps_fail(r, reader_report_status(r->env, VRNERR_ROW_UNKNOWN, row, r->lineno));
        return;
      }
      bool stop_line = false;
      if (!apply(i, k, row, v, in_first, &stop_line)) return;
      if (stop_line) break;
    }
  }
}

}  // namespace

void mpsread_rhs(MpsReader* r) {
  if (!mps_header_is(r, "RHS")) {
    chan_printf(r->env, r->env->chan_warning, "Warning, line %lld:  %s section missing or ",
                static_cast<long long>(r->lineno), "RHS");
    chan_printf(r->env, r->env->chan_warning, "out of order.\n");
    return;
  }
  r->has_rhsname = true;
  read_rim(r, "RHS", r->rhsname, [&](int i, int k, const char*, double v, bool in_first, bool*) {
    if (i >= 0) {
      if (in_first) r->rhs[i] = v;
    } else {
      r->objs[k].constant = -v;
    }
    return true;
  });
}

void mpsread_ranges(MpsReader* r) {
  if (!mps_header_is(r, "RANGES")) {
    static const char* const kNext[] = {"BOUNDS", "QMATRIX", "QCMATRIX", "QUADOBJ", "PWLNAM",
                                        "PWLCONSTRAINTS", "SOS", "INDICATORS", "ENDATA"};
    if (!r->have_line) return;
    for (const char* k : kNext) {
      if (mps_header_is(r, k)) return;
    }
    mps_fail_line(r, VRNERR_BAD_SECTION_BOUNDS);
    return;
  }
  read_rim(r, "RANGES", r->rngname, [&](int i, int, const char* row, double v, bool in_first,
                                        bool* stop_line) {
    if (i < 0) {
      chan_printf(r->env, r->env->chan_warning, "Warning:  Objective coefficient in %s section ignored.\n",
                  "RANGES");
      return true;
    }
    if (!in_first) return true;
    const char s = r->sense[i];
    if (s == 'N') {
      chan_printf(r->env, r->env->chan_warning,
                  "Warning:  %s '%.255s' value for free/objective row '%.255s' ignored.\n", "RANGES",
                  r->rngname, row);
      *stop_line = true;
      return true;
    }
    if (s == 'R') {
      mps_fail(r, reader_error(r->env, VRNERR_RIM_ROW_REPEATS, "RANGES", r->rngname, row));
      return false;
    }
    r->range[i] = s == 'G' ? fabs(v) : (s == 'L' ? -fabs(v) : v);
    r->sense[i] = 'R';
    ++r->nranged;
    return true;
  });
}

}  // namespace varno
