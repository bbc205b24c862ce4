// The dual of a linear program, written as an MPS file (always a
// minimisation).
//
// With f = -1 for a minimisation and +1 for a maximisation, every column j
// that is not fixed gives a dual row: sense G when l_j = 0, else E, right-hand
// side f c_j. The dual variables, in this order:
//   y_i    one per row: objective b_i less the fixed columns' part of the
//          row, entries a_ij; negated for a G row; free for an E row;
//   l_j    one per column with a finite lower bound other than 0:
//          objective -l_j, entry -1;
//   u_j    one per column with a finite upper bound: objective u_j, entry +1;
//   rng_i  one per ranged row: a ranged row lo <= a_i x <= hi is the pair
//          a_i x >= lo (y_i, taken as a G row on lo) and a_i x <= hi (rng_i,
//          objective hi less the fixed part, entries a_ij).
// Fixed columns leave the dual; their cost f sum c_k l_k is the objective
// shift the caller receives.
#include <math.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>

#include "formats/mpswrite.h"
#include "formats/mpswrite_blocks.h"
#include "formats/mpswrite_names.h"
#include "io/textstream.h"
#include "model/multiobj.h"
#include "problem/lp.h"
#include "problem/names.h"
#include "runtime/chan.h"
#include "runtime/env.h"
#include "runtime/mem.h"

namespace {

bool is_fixed(double l, double u) { return l > -1e20 && u < 1e20 && l == u; }

// Generated names letter + number into one text block.
struct NameText {
  char* text = nullptr;
  int64_t at = 0;
  int64_t size = 0;
  char* add(const char* prefix, int64_t number) {
    char* p = text + at;
    at += snprintf(p, static_cast<size_t>(size - at), "%s%lld", prefix,
                   static_cast<long long>(number)) + 1;
    return p;
  }
};

int refuse(vrnenv* env, vrnlp* lp) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  if (lp_is_mip(lp)) return 1017;
  if (lp_is_qp(lp)) return 1018;
  if (lp_is_qcp(lp)) return 1031;
  if (multiobj_is_nontrivial(lp)) return 1070;
  return 0;
}

}  // namespace

int dualwrite_problem(vrnenv* env, vrnlp* lp, vrntextstream* stream, double* objshift) {
  if (int rc = refuse(env, lp)) return rc;
  const vrnlpdata* d = lp->data;
  const int32_t n = d->cols, m = d->rows;
  const double f = d->objsen == 1 ? -1.0 : 1.0;
  mpsblocks a(env);
  double* c = a.take<double>(n);
  double* lb = a.take<double>(n);
  double* ub = a.take<double>(n);
  double* b = a.take<double>(m);
  double* rng = a.take<double>(m);
  int64_t* beg = a.take<int64_t>(n + 1);
  int status = 0;
  const int64_t nz = lp_get_numnz(env, lp, &status);
  if (status != 0) return status;
  int32_t* ind = a.take<int32_t>(nz);
  double* val = a.take<double>(nz);
  if (c == nullptr || lb == nullptr || ub == nullptr || b == nullptr || rng == nullptr ||
      beg == nullptr || ind == nullptr || val == nullptr) {
    return 1001;
  }
  // The user's values: a scaled problem is read unscaled.
  if (n > 0) {
    if (int rc = lp_get_obj(env, lp, c, 0, n - 1)) return rc;
    if (int rc = lp_get_lb(env, lp, lb, 0, n - 1)) return rc;
    if (int rc = lp_get_ub(env, lp, ub, 0, n - 1)) return rc;
    int64_t got = 0, surplus = 0;
    if (int rc = lp_get_cols(env, lp, &got, beg, ind, val, nz, &surplus, 0, n - 1)) return rc;
    beg[n] = got;
  }
  if (m > 0) {
    if (int rc = lp_get_rhs(env, lp, b, 0, m - 1)) return rc;
    if (d->rngval != nullptr) {
      if (int rc = lp_get_rngval(env, lp, rng, 0, m - 1)) return rc;
    }
  }
  const char* sense = d->sense;

  // Fixed columns: their part of every row and of the objective.
  double* fixed_part = a.take<double>(m);
  int32_t* drow = a.take<int32_t>(n);
  if (fixed_part == nullptr || drow == nullptr) return 1001;
  double shift = 0.0;
  int32_t nrows = 0, nl = 0, nu = 0, nr = 0;
  int64_t ynz = 0;
  for (int32_t j = 0; j < n; ++j) {
    if (is_fixed(lb[j], ub[j])) {
      drow[j] = -1;
      shift += c[j] * lb[j];
      for (int64_t p = beg[j]; p < beg[j + 1]; ++p) fixed_part[ind[p]] += val[p] * lb[j];
      continue;
    }
    drow[j] = nrows++;
    ynz += beg[j + 1] - beg[j];
    nl += lb[j] > -1e20 && lb[j] != 0.0;
    nu += ub[j] < 1e20;
  }
  shift *= f;
  int64_t rnz = 0;
  for (int32_t i = 0; i < m; ++i) nr += sense[i] == 'R';
  if (nr > 0) {
    for (int32_t j = 0; j < n; ++j) {
      if (drow[j] < 0) continue;
      for (int64_t p = beg[j]; p < beg[j + 1]; ++p) rnz += sense[ind[p]] == 'R';
    }
  }
  const int64_t nvars = static_cast<int64_t>(m) + nl + nu + nr;
  if (nvars > INT32_MAX) return 1012;
  const int64_t dnz = ynz + nl + nu + rnz;

  // Dual rows.
  char* rsense = a.take<char>(nrows);
  double* rrhs = a.take<double>(nrows);
  // Dual variables, column-wise.
  double* vobj = a.take<double>(nvars);
  int64_t* vbeg = a.take<int64_t>(nvars + 1);
  int32_t* vcnt = a.take<int32_t>(nvars);
  int32_t* vind = a.take<int32_t>(dnz);
  double* vval = a.take<double>(dnz);
  bool* vfree = a.take<bool>(nvars);
  int32_t* rvar = a.take<int32_t>(m);  // variable rng_i of a ranged row
  if (rsense == nullptr || rrhs == nullptr || vobj == nullptr || vbeg == nullptr ||
      vcnt == nullptr || vind == nullptr || vval == nullptr || vfree == nullptr ||
      rvar == nullptr) {
    return 1001;
  }
  for (int32_t j = 0; j < n; ++j) {
    if (drow[j] < 0) continue;
    rsense[drow[j]] = lb[j] == 0.0 ? 'G' : 'E';
    rrhs[drow[j]] = f * c[j];
  }
  // Counts: y_i and rng_i from the non-fixed columns, one each for l_j, u_j.
  int32_t next = m + nl + nu;
  for (int32_t i = 0; i < m; ++i) rvar[i] = sense[i] == 'R' ? next++ : -1;
  for (int32_t j = 0; j < n; ++j) {
    if (drow[j] < 0) continue;
    for (int64_t p = beg[j]; p < beg[j + 1]; ++p) {
      ++vcnt[ind[p]];
      if (rvar[ind[p]] >= 0) ++vcnt[rvar[ind[p]]];
    }
  }
  for (int64_t v = m; v < m + nl + nu; ++v) vcnt[v] = 1;
  for (int64_t v = 0; v < nvars; ++v) vbeg[v + 1] = vbeg[v] + vcnt[v];
  int64_t* fill = a.take<int64_t>(nvars);
  if (fill == nullptr) return 1001;
  for (int64_t v = 0; v < nvars; ++v) fill[v] = vbeg[v];
  for (int32_t j = 0; j < n; ++j) {
    if (drow[j] < 0) continue;
    for (int64_t p = beg[j]; p < beg[j + 1]; ++p) {
      const int32_t i = ind[p];
      // A G row's variable, and the lower side of a ranged row, are negated.
      const double y = sense[i] == 'G' || sense[i] == 'R' ? -val[p] : val[p];
      vind[fill[i]] = drow[j];
      vval[fill[i]++] = y;
      if (rvar[i] >= 0) {
        vind[fill[rvar[i]]] = drow[j];
        vval[fill[rvar[i]]++] = val[p];
      }
    }
  }
  for (int32_t i = 0; i < m; ++i) {
    double lo = b[i], hi = b[i];
    if (sense[i] == 'R') {
      if (rng[i] >= 0) hi = b[i] + rng[i];
      else lo = b[i] + rng[i];
    }
    vobj[i] = sense[i] == 'G' || sense[i] == 'R' ? -(lo - fixed_part[i]) : lo - fixed_part[i];
    vfree[i] = sense[i] == 'E';
    if (rvar[i] >= 0) vobj[rvar[i]] = hi - fixed_part[i];
  }

  // Names and the field width.
  const int64_t text_bytes = 24 * (static_cast<int64_t>(n) + m + nl + nu + nr) + 1;
  NameText gen;
  gen.text = a.take<char>(text_bytes);
  gen.size = text_bytes;
  char** rnames = a.take<char*>(nrows);
  char** vnames = a.take<char*>(nvars);
  if (gen.text == nullptr || rnames == nullptr || vnames == nullptr) return 1001;
  char** colnames = names_count(d->colnames) >= n ? names_array(d->colnames) : nullptr;
  char** rownames = names_count(d->rownames) >= m ? names_array(d->rownames) : nullptr;
  int64_t width = 8;
  const vrnmultiobj* list = d->objlist;
  const char* objname = list != nullptr && list->objs[0].name != nullptr && list->objs[0].name[0]
                            ? list->objs[0].name
                            : "obj";
  if (static_cast<int64_t>(strlen(objname)) > width) width = static_cast<int64_t>(strlen(objname));
  if (colnames == nullptr && n > 0) {
    chan_printf(env, env->chan_warning, "Default row names x1, x2 ... being created.\n");
  }
  if (rownames == nullptr && m > 0) {
    chan_printf(env, env->chan_warning, "Default variable names c1, c2 ... being created.\n");
  }
  const int64_t colw = colnames != nullptr ? mps_longest_name(colnames, n) : mps_digits(n) + 1;
  const int64_t roww = rownames != nullptr ? mps_longest_name(rownames, m) : mps_digits(m + 1) + 1;
  if (colw > width) width = colw;
  if (roww > width) width = roww;
  if (nl + nu > 0 && mps_digits(n) + 1 > width) width = mps_digits(n) + 1;
  if (nr > 0 && mps_digits(m) + 3 > width) width = mps_digits(m) + 3;
  for (int32_t j = 0; j < n; ++j) {
    if (drow[j] >= 0) rnames[drow[j]] = colnames != nullptr ? colnames[j] : gen.add("x", j + 1);
  }
  for (int32_t i = 0; i < m; ++i) {
    vnames[i] = rownames != nullptr ? rownames[i] : gen.add("c", i + 1);
    if (rvar[i] >= 0) vnames[rvar[i]] = gen.add("rng", i + 1);
  }
  int32_t v = m;
  for (int32_t j = 0; j < n; ++j) {
    if (drow[j] >= 0 && lb[j] > -1e20 && lb[j] != 0.0) {
      vobj[v] = -lb[j];
      vind[vbeg[v]] = drow[j];
      vval[vbeg[v]] = -1.0;
      vnames[v++] = gen.add("l", j + 1);
    }
  }
  for (int32_t j = 0; j < n; ++j) {
    if (drow[j] >= 0 && ub[j] < 1e20) {
      vobj[v] = ub[j];
      vind[vbeg[v]] = drow[j];
      vval[vbeg[v]] = 1.0;
      vnames[v++] = gen.add("u", j + 1);
    }
  }
  // Names the reader could not take back, and repeats (a row named like a
  // generated variable), are mended as the MPS writer mends them.
  struct Mended {
    vrnenv* env;
    mpsnames rows, vars;
    ~Mended() {
      mpsnames_free(env, &rows);
      mpsnames_free(env, &vars);
    }
  } mended{env, {}, {}};
  bool changed = false;
  if (int rc = mpsnames_mend_if_needed(env, rnames, nrows, "x", &mended.rows, &changed)) return rc;
  if (int rc = mpsnames_mend_if_needed(env, vnames, nvars, "c", &mended.vars, &changed)) return rc;
  if (changed) {
    chan_printf(env, env->chan_warning,
                "Warning:  Output names have been modified due to duplicate names.\n");
    width = std::max({width, mps_longest_name(mended.rows.names, nrows),
                      mps_longest_name(mended.vars.names, nvars)});
  }
  *objshift = shift;

  mpsmodel dual;
  const char* const objnames[1] = {"rhs"};
  dual.rows = nrows;
  dual.cols = static_cast<int32_t>(nvars);
  dual.sense = rsense;
  dual.rhs = rrhs;
  dual.obj = vobj;
  dual.beg = vbeg;
  dual.cnt = vcnt;
  dual.ind = vind;
  dual.val = vval;
  dual.rownames = mended.rows.names;
  dual.colnames = mended.vars.names;
  dual.objnames = objnames;

  mpswriter w{};
  if (int rc = mpswriter_init(&w, env, stream, static_cast<int>(width))) {
    mpswriter_free(&w);
    return rc;
  }
  const char* pname = d->name != nullptr ? d->name : "";
  if (shift != 0.0) {
    mpswriter_printf(&w, "NAME          %s.dual (objshift = ", pname);
    if (w.status == 0) w.status = textstream_write_double(env, stream, "18.10e", shift);
    mpswriter_printf(&w, ")\n");
  } else {
    mpswriter_printf(&w, "NAME          %s.dual\n", pname);
  }
  mpswrite_rows(&w, dual, nullptr);
  mpswrite_columns(&w, dual, nullptr);
  mpswrite_rhs(&w, dual, objname);
  bool any_free = false;
  for (int32_t i = 0; i < m; ++i) any_free = any_free || vfree[i];
  if (any_free) {
    mpswriter_printf(&w, "BOUNDS\n");
    for (int32_t i = 0; i < m; ++i) {
      if (vfree[i] && (vobj[i] != 0.0 || vcnt[i] > 0)) {
        mpswrite_column_bounds(&w, "BOUND", dual.colnames[i], -1e20, 1e20);
      }
    }
  }
  mpswriter_printf(&w, "ENDATA\n");
  const int rc = w.status;
  mpswriter_free(&w);
  return rc;
}

int dualwrite_file(vrnenv* env, vrnlp* lp, const char* filename, double* objshift) {
  if (filename == nullptr || filename[0] == '\0') return 1421;
  if (objshift == nullptr) return 1004;
  // Refused before the file is opened, so that an existing file survives.
  if (int rc = refuse(env, lp)) return rc;
  vrntextstream* s = nullptr;
  if (int rc = mpswrite_open(env, filename, nullptr, &s)) return rc;
  const int rc = dualwrite_problem(env, lp, s, objshift);
  return textstream_close(env->allocator, rc, &s);
}

int dualwrite_dev(vrnenv* env, vrnlp* lp, const char* filename, vrniodev* dev,
                  double* objshift) {
  if (filename == nullptr || filename[0] == '\0') return 1421;
  if (objshift == nullptr) return 1004;
  if (int rc = refuse(env, lp)) return rc;
  vrntextstream* s = nullptr;
  if (int rc = mpswrite_open(env, filename, dev, &s)) return rc;
  const int rc = dualwrite_problem(env, lp, s, objshift);
  return textstream_close(env->allocator, rc, &s);
}
