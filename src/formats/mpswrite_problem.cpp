// The MPS writer: gathers the model in the user's terms, settles the names
// and the field width, and writes the file section by section.
#include <math.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>

#include "formats/mpswrite.h"
#include "formats/mpswrite_blocks.h"
#include "formats/mpswrite_names.h"
#include "formats/mpswrite_parts.h"
#include "formats/unwritable.h"
#include "io/textstream.h"
#include "mip/cutsets.h"
#include "mip/sos.h"
#include "model/gc_store.h"
#include "model/multiobj.h"
#include "problem/lp.h"
#include "problem/lp_chg.h"
#include "problem/names.h"
#include "qp/qcset.h"
#include "runtime/chan.h"
#include "runtime/env.h"
#include "runtime/mem.h"

namespace {

// Classes of names in the order the width is settled.
enum NameClass {
  kColumns,
  kRows,
  kObjectives,
  kSets,
  kQconstrs,
  kIndicators,
  kPwls,
  kCuts,
  kLazy,
  kClasses
};

// The classes after the SOS sets: their stores, counts, default-name
// letters and the words of their default-name notices.
struct ExtraClass {
  NameClass cls;
  vrnnames* store;
  int64_t count;
  int letter;
  const char* kind;
};

int extra_classes(const vrnlp* lp, const mpsrowclass* rows, ExtraClass* out) {
  const vrnlpdata* d = lp->data;
  out[0] = {kQconstrs, lp->qconstrs != nullptr ? lp->qconstrs->names : nullptr,
            rows[kMpsQuadRows].count, 'q', "quadratic constraint"};
  out[1] = {kIndicators, gc_kind_names(lp, kGcIndicator), rows[kMpsIndicatorRows].count, 'i',
            "indicator constraint"};
  out[2] = {kPwls, gc_kind_names(lp, kGcPwl), gc_num_of_kind(lp, kGcPwl), 'p',
            "piecewise linear constraint"};
  out[3] = {kCuts, d->usercuts != nullptr ? d->usercuts->names : nullptr, rows[kMpsCutRows].count,
            'u', "user cut"};
  out[4] = {kLazy, d->lazycons != nullptr ? d->lazycons->names : nullptr,
            rows[kMpsLazyRows].count, 'l', "lazy constraints"};
  return 5;
}

struct NamesMpswriteProblem {
  vrnenv* env;
  mpsnames cls[kClasses];
  explicit NamesMpswriteProblem(vrnenv* e) : env(e) {}
  ~NamesMpswriteProblem() {
    for (mpsnames& n : cls) mpsnames_free(env, &n);
  }
};

// Model data in the user's terms (a scaled problem is read unscaled).
int gather(vrnenv* env, vrnlp* lp, mpsblocks* own, mpsmodel* m, double** lb, double** ub,
           double** rng) {
  const vrnlpdata* d = lp->data;
  const int32_t n = d->cols, rows = d->rows;
  m->rows = rows;
  m->cols = n;
  double* obj = own->take<double>(n);
  double* rhs = own->take<double>(rows);
  *lb = own->take<double>(n);
  *ub = own->take<double>(n);
  int64_t* beg = own->take<int64_t>(n + 1);
  int32_t* cnt = own->take<int32_t>(n);
  int status = 0;
  const int64_t nz = lp_get_numnz(env, lp, &status);
  if (status != 0) return status;
  int32_t* ind = own->take<int32_t>(nz);
  double* val = own->take<double>(nz);
  if (obj == nullptr || rhs == nullptr || *lb == nullptr || *ub == nullptr || beg == nullptr ||
      cnt == nullptr || ind == nullptr || val == nullptr) {
    return 1001;
  }
  *rng = nullptr;
  if (d->rngval != nullptr) {
    *rng = own->take<double>(rows);
    if (*rng == nullptr) return 1001;
  }
  if (n > 0) {
    if (int rc = lp_get_obj(env, lp, obj, 0, n - 1)) return rc;
    if (int rc = lp_get_lb(env, lp, *lb, 0, n - 1)) return rc;
    if (int rc = lp_get_ub(env, lp, *ub, 0, n - 1)) return rc;
    int64_t got = 0, surplus = 0;
    if (int rc = lp_get_cols(env, lp, &got, beg, ind, val, nz, &surplus, 0, n - 1)) return rc;
    beg[n] = got;
    for (int32_t j = 0; j < n; ++j) cnt[j] = static_cast<int32_t>(beg[j + 1] - beg[j]);
  }
  if (rows > 0) {
    if (int rc = lp_get_rhs(env, lp, rhs, 0, rows - 1)) return rc;
    if (*rng != nullptr) {
      if (int rc = lp_get_rngval(env, lp, *rng, 0, rows - 1)) return rc;
    }
  }
  m->obj = obj;
  m->rhs = rhs;
  m->beg = beg;
  m->cnt = cnt;
  m->ind = ind;
  m->val = val;
  return lp_get_objoffset(env, lp, &m->objconst);
}

// The further objectives column by column, with their constants and the
// attributes of every objective.
int gather_objectives(const vrnmultiobj* list, int32_t n, mpsblocks* own, mpsmodel* m,
                      mpsobjattrs* attrs) {
  const int k = list->count;
  int64_t total = 0;
  for (int o = 1; o < k; ++o) total += list->objs[o].nz;
  int64_t* xbeg = own->take<int64_t>(n + 1);
  int32_t* xobj = own->take<int32_t>(total);
  double* xval = own->take<double>(total);
  double* xconst = own->take<double>(k);
  int32_t* prio = own->take<int32_t>(k);
  double* weight = own->take<double>(k);
  double* abstol = own->take<double>(k);
  double* reltol = own->take<double>(k);
  if (xbeg == nullptr || xobj == nullptr || xval == nullptr || xconst == nullptr ||
      prio == nullptr || weight == nullptr || abstol == nullptr || reltol == nullptr) {
    return 1001;
  }
  for (int o = 1; o < k; ++o) {
    const vrnobjective& ob = list->objs[o];
    for (int32_t p = 0; p < ob.nz; ++p) {
      if (ob.ind[p] >= 0 && ob.ind[p] < n && ob.val[p] != 0.0) ++xbeg[ob.ind[p] + 1];
    }
  }
  for (int32_t j = 0; j < n; ++j) xbeg[j + 1] += xbeg[j];
  int64_t* fill = own->take<int64_t>(n);
  if (fill == nullptr) return 1001;
  for (int32_t j = 0; j < n; ++j) fill[j] = xbeg[j];
  for (int o = 1; o < k; ++o) {
    const vrnobjective& ob = list->objs[o];
    for (int32_t p = 0; p < ob.nz; ++p) {
      const int32_t j = ob.ind[p];
      if (j < 0 || j >= n || ob.val[p] == 0.0) continue;
      xobj[fill[j]] = o;
      xval[fill[j]++] = ob.val[p];
    }
  }
  for (int o = 0; o < k; ++o) {
    const vrnobjective& ob = list->objs[o];
    if (o > 0) xconst[o - 1] = ob.offset;
    prio[o] = ob.priority;
    weight[o] = ob.weight;
    abstol[o] = ob.abstol;
    reltol[o] = ob.reltol;
  }
  m->nobjs = k;
  m->xbeg = xbeg;
  m->xobj = xobj;
  m->xval = xval;
  m->xconst = xconst;
  *attrs = {prio, weight, abstol, reltol};
  return 0;
}

// Objective names: stored ones, "obj" and the number for unnamed ones; all
// mended when two repeat or one cannot be read back.
int objective_names(vrnenv* env, const vrnlp* lp, int k, bool generic, mpsblocks* own, mpsnames* out,
                    bool* changed) {
  const vrnmultiobj* list = lp->data->objlist;
  char** names = own->take<char*>(k);
  char* text = own->take<char>(static_cast<int64_t>(k) * 24);
  if (names == nullptr || text == nullptr) return 1001;
  bool named = false;
  for (int o = 0; o < k; ++o) {
    const char* stored = list != nullptr && !generic ? list->objs[o].name : nullptr;
    if (stored != nullptr && stored[0] != '\0') {
      names[o] = const_cast<char*>(stored);
      named = true;
    } else {
      names[o] = text + 24 * o;
      snprintf(names[o], 24, "obj%d", o + 1);
    }
  }
  if (generic || !named) {
    if (generic) {
      chan_printf(env, env->chan_warning, "Default %-6s names obj1, obj2 ... being created.\n",
                  "objective");
    }
    out->names = names;
    return 0;
  }
  return mpsnames_mend_if_needed(env, names, k, "obj", out, changed);
}

bool needs_bounds(const mpsmodel& m, const double* lb, const double* ub, const char* ctype) {
  for (int32_t j = 0; j < m.cols; ++j) {
    if (lb[j] != 0.0 || ub[j] < 1e20) return true;
    if (ctype != nullptr && (ctype[j] == 'I' || ctype[j] == 'S' || ctype[j] == 'N')) return true;
  }
  return false;
}

void write_bounds(mpswriter* w, const mpsmodel& m, const double* lb, const double* ub,
                  const char* ctype) {
  mpswriter_printf(w, "BOUNDS\n");
  for (int32_t j = 0; j < m.cols && w->status == 0; ++j) {
    const char t = ctype != nullptr ? ctype[j] : 'C';
    const char* col = m.colnames[j];
    double l = lb[j], u = ub[j];
    // BV states [0, 1]; a binary column with other bounds gets them written.
    if (t == 'B' && l == 0.0 && u == 1.0) {
      mpswriter_printf(w, " BV %.255s  %.255s\n", mpswriter_pad(w, 0, "bnd"),
                       mpswriter_pad(w, 1, col));
      continue;
    }
    if (l == 0.0 && u >= 1e20) {
      if (t == 'I' || t == 'B') {
        mpswriter_printf(w, " LI %.255s  %.255s  %s\n", mpswriter_pad(w, 0, "bnd"),
                         mpswriter_pad(w, 1, col), "0");
      }
      if (t != 'S' && t != 'N') continue;
    }
    if (t == 'S' || t == 'N') {
      char num[kMpsNumberRoom];
      if (!mpswriter_number(w, num, u >= 1e20 ? 1e20 : u)) return;
      mpswriter_printf(w, " SC %.255s  %.255s  %s\n", mpswriter_pad(w, 0, "bnd"),
                       mpswriter_pad(w, 1, col), num);
      // SC is a bound already, and the reader refuses FR after a bound: a
      // free lower bound is stated with MI.
      if (l <= -1e20) {
        mpswriter_printf(w, " MI %.255s  %.255s\n", mpswriter_pad(w, 0, "bnd"),
                         mpswriter_pad(w, 1, col));
        continue;
      }
      u = 1e20;
    }
    mpswrite_column_bounds(w, "bnd", col, l, u);
  }
}

void write_ranges(mpswriter* w, const mpsmodel& m, const char* stored_sense, const double* rng) {
  mpswriter_printf(w, "RANGES\n");
  for (int32_t i = 0; i < m.rows; ++i) {
    if (stored_sense[i] == 'R') mpswriter_entry(w, "rng", m.rownames[i], fabs(rng[i]));
  }
  mpswriter_group_end(w);
}

void write_sos(mpswriter* w, const vrnsos* sos, char* const* setnames, char* const* colnames) {
  mpswriter_printf(w, "SOS\n");
  for (int32_t s = 0; s < sos->count && w->status == 0; ++s) {
    mpswriter_printf(w, " S%c %s\n", sos->types[s], setnames[s]);
    for (int64_t p = sos->begins[s]; p < sos->begins[s + 1] && w->status == 0; ++p) {
      char num[kMpsNumberRoom];
      if (!mpswriter_number(w, num, sos->weights[p])) return;
      mpswriter_printf(w, "    %.255s  %s\n", mpswriter_pad(w, 0, colnames[sos->members[p]]), num);
    }
  }
}

int write_problem(vrnenv* env, vrnlp* lp, const char* filename, vrniodev* dev, bool generic) {
  if (!lp_is_valid(lp)) return 1009;
  if (lp_type_is_fixed(lp->type)) return 1023;
  if (int rc = lp_flush_pending(env, lp)) return rc;
  // Refused whole rather than written into a file the reader would refuse.
  if (model_parts_unwritable(lp)) return 1811;
  const vrnlpdata* d = lp->data;
  mpsblocks own(env);
  mpsmodel m;
  double *lb = nullptr, *ub = nullptr, *rng = nullptr;
  if (int rc = gather(env, lp, &own, &m, &lb, &ub, &rng)) return rc;
  const vrnmultiobj* list = d->objlist;
  const bool multi = multiobj_is_nontrivial(lp);
  mpsobjattrs attrs{};
  if (multi && list != nullptr) {
    if (int rc = gather_objectives(list, m.cols, &own, &m, &attrs)) return rc;
  }
  const vrnsos* sos = d->sos != nullptr && d->sos->count > 0 ? d->sos : nullptr;
  mpsrowclass extra[kMpsRowKinds];
  if (int rc = mpsparts_gather_rows(lp, m.cols, &own, extra)) return rc;
  ExtraClass more[5];
  const int nmore = extra_classes(lp, extra, more);

  // Stored names made fit for the file; the warning comes before the name
  // is looked at.
  NamesMpswriteProblem names(env);
  bool changed = false;
  if (!generic) {
    if (int rc = mpsnames_from_store(env, d->colnames, m.cols, &names.cls[kColumns], &changed)) return rc;
    if (int rc = mpsnames_from_store(env, d->rownames, m.rows, &names.cls[kRows], &changed)) return rc;
    if (sos != nullptr) {
      if (int rc = mpsnames_from_store(env, sos->names, sos->count, &names.cls[kSets], &changed)) {
        return rc;
      }
    }
    for (int k = 0; k < nmore; ++k) {
      const ExtraClass& c = more[k];
      if (int rc = mpsnames_from_store(env, c.store, c.count, &names.cls[c.cls], &changed)) {
        return rc;
      }
    }
  }
  if (int rc = objective_names(env, lp, m.nobjs, generic, &own, &names.cls[kObjectives], &changed)) {
    return rc;
  }
  if (changed) {
    chan_printf(env, env->chan_warning,
                "Warning:  Output names have been modified due to duplicate names.\n");
  }

  vrntextstream* s = nullptr;
  if (int rc = mpswrite_open(env, filename, dev, &s)) return rc;

  // Width: the objective term, the vector names, then every class.
  int64_t longest = 4;
  const int64_t objlong = mps_longest_name(names.cls[kObjectives].names, m.nobjs);
  const int64_t objterm = 1 + std::max<int64_t>(objlong, 3 + mps_digits(m.nobjs));
  if (objterm > longest) longest = objterm;
  int status = mpsnames_finish(env, &names.cls[kColumns], m.cols, 'x', "column", &longest);
  if (status == 0) status = mpsnames_finish(env, &names.cls[kRows], m.rows, 'c', "row", &longest);
  if (status == 0 && sos != nullptr) {
    status = mpsnames_finish(env, &names.cls[kSets], sos->count, 's', "SOS", &longest);
  }
  for (int k = 0; k < nmore && status == 0; ++k) {
    const ExtraClass& c = more[k];
    if (c.count > 0) {
      status = mpsnames_finish(env, &names.cls[c.cls], c.count, c.letter, c.kind, &longest);
    }
  }
  if (status == 0 && !generic) {
    // Every kind of row and the objectives are rows to the reader: one
    // name space for all of them.
    mpsnames* const shared[] = {&names.cls[kObjectives], &names.cls[kRows],
                                &names.cls[kQconstrs],   &names.cls[kIndicators],
                                &names.cls[kCuts],       &names.cls[kLazy]};
    const int64_t counts[] = {m.nobjs,
                              m.rows,
                              extra[kMpsQuadRows].count,
                              extra[kMpsIndicatorRows].count,
                              extra[kMpsCutRows].count,
                              extra[kMpsLazyRows].count};
    const int letters[] = {'o', 'c', 'q', 'i', 'u', 'l'};
    bool separated = false;
    status = mpsnames_separate(env, shared, counts, letters, 6, &separated, &longest);
    if (separated && !changed) {
      chan_printf(env, env->chan_warning,
                  "Warning:  Output names have been modified due to duplicate names.\n");
    }
  }
  mpswriter w{};
  if (status == 0) status = mpswriter_init(&w, env, s, static_cast<int>(longest > 8 ? longest : 8));
  char* sense = own.take<char>(m.rows);
  if (status == 0 && sense == nullptr) status = 1001;
  if (status == 0) {
    for (int32_t i = 0; i < m.rows; ++i) {
      sense[i] = d->sense[i] != 'R' ? d->sense[i] : (rng != nullptr && rng[i] < 0 ? 'L' : 'G');
    }
    m.sense = sense;
    m.colnames = names.cls[kColumns].names;
    m.rownames = names.cls[kRows].names;
    m.objnames = names.cls[kObjectives].names;
    extra[kMpsQuadRows].names = names.cls[kQconstrs].names;
    extra[kMpsIndicatorRows].names = names.cls[kIndicators].names;
    extra[kMpsCutRows].names = names.cls[kCuts].names;
    extra[kMpsLazyRows].names = names.cls[kLazy].names;
    m.extra = extra;

    const char* encoding = textstream_encoding_name(s);
    if (encoding != nullptr) mpswriter_printf(&w, "* ENCODING=%s\n", encoding);
    mpswriter_printf(&w, "NAME          %.255s\n", d->name != nullptr ? d->name : "");
    // The objectives are written as stored, with their direction.
    if (d->objsen == -1) mpswriter_printf(&w, "OBJSENSE\n    MAX\n");
    mpswrite_rows(&w, m, multi ? &attrs : nullptr);
    mpswrite_cut_rows(&w, extra[kMpsCutRows], "USERCUTS");
    mpswrite_cut_rows(&w, extra[kMpsLazyRows], "LAZYCONS");
    mpswrite_columns(&w, m, d->ctype);
    mpswrite_rhs(&w, m, "rhs");
    if (rng != nullptr) write_ranges(&w, m, d->sense, rng);
    if (needs_bounds(m, lb, ub, d->ctype)) write_bounds(&w, m, lb, ub, d->ctype);
    if (sos != nullptr) write_sos(&w, sos, names.cls[kSets].names, m.colnames);
    mpswrite_qmatrix(&w, lp, m.colnames);
    mpswrite_qcmatrix(&w, lp, names.cls[kQconstrs].names, m.colnames, &own);
    mpswrite_indicators(&w, lp, names.cls[kIndicators].names, m.colnames);
    mpswrite_pwl(&w, lp, names.cls[kPwls].names, m.colnames, &own);
    mpswriter_printf(&w, "ENDATA\n");
    status = w.status;
  }
  mpswriter_free(&w);
  return textstream_close(env->allocator, status, &s);
}

}  // namespace

int mpswrite_problem(vrnenv* env, vrnlp* lp, const char* filename, vrniodev* dev, int generic) {
  return write_problem(env, lp, filename, dev, generic != 0);
}

int mpswrite_file(vrnenv* env, vrnlp* lp, const char* filename) {
  return mpswrite_problem(env, lp, filename, nullptr, 0);
}

int mpsrewrite_file(vrnenv* env, vrnlp* lp, const char* filename) {
  return mpswrite_problem(env, lp, filename, nullptr, 1);
}

int mpswrite_dev(vrnenv* env, vrnlp* lp, const char* filename, vrniodev* dev) {
  return dev == nullptr ? 1004 : mpswrite_problem(env, lp, filename, dev, 0);
}

int mpsrewrite_dev(vrnenv* env, vrnlp* lp, const char* filename, vrniodev* dev) {
  return dev == nullptr ? 1004 : mpswrite_problem(env, lp, filename, dev, 1);
}
