// Building the cut sets and general constraints of a model read from a
// file, apart from the problem, and handing them over once the model is in.
// Order of the steps: user cuts, lazy constraints, indicator constraints,
// piecewise-linear constraints; the first failure ends the build.
#include "io/fileentry_install_gc.h"

#include <stdlib.h>

#include "formats/assembly.h"
#include "formats/lpcoll.h"
#include "formats/lpread_model.h"
#include "formats/mpsread.h"
#include "mip/cutsets.h"
#include "model/gc_store.h"
#include "problem/lp.h"
#include "problem/names.h"
#include "runtime/chan.h"
#include "runtime/env.h"

namespace {

// One piecewise-linear record as either reader hands it on.
struct PwlView {
  const char* name;
  const char* resname;
  const char* argname;
  double preslope, postslope;
  int32_t npoints;
  const double* x;
  const double* y;
};

int add_rowset(vrnenv* env, const vrnreadbuf* b, int32_t ncols, int letter, vrnrowset** slot) {
  if (b == nullptr || b->rows < 1) return 0;
  return rowset_append(env, slot, ncols, b->rows, b->begin[b->rows], b->rhs, b->senses, b->begin,
                       b->indices, b->values, names_array(b->names), letter);
}

int add_indicators(vrnenv* env, const vrnreadbuf* b, int32_t ncols, vrngcstore* store) {
  for (int32_t r = 0; b != nullptr && r < b->rows; ++r) {
    const int64_t first = b->begin[r];
    const int32_t nz = static_cast<int32_t>(b->begin[r + 1] - first);
    const int32_t type = b->indtypes[r];
    vrnindconstr* o = nullptr;
    int rc = gc_build_indicator(env, ncols, b->indcols[r], type < 1, nz, b->senses[r], b->rhs[r],
                                b->second != nullptr ? b->second[r] : 0.0, b->indices + first,
                                b->values + first, abs(type), &o);
    if (rc == 0) rc = gc_store_insert(env, store, o, kGcIndicator, names_get(b->names, r));
    if (rc != 0) {
      void* p = o;
      gc_object_free(env, kGcIndicator, &p);
      return rc;
    }
  }
  return 0;
}

int add_pwl(vrnenv* env, const PwlView& v, const vrnnames* columns, int32_t ncols,
            vrngcstore* store) {
  const int32_t arg = names_find(columns, v.argname);
  if (arg < 0) {
    chan_printf(env, env->chan_error,
                "Error: variable name %s in piecewise liner expression %s is not found.\n",
                v.argname, v.name);
    return 1210;
  }
  const int32_t res = names_find(columns, v.resname);
  if (res < 0) {
    chan_printf(env, env->chan_error,
                "Error: variable name %s in piecewise linear expression %s is not found.\n",
                v.resname, v.name);
    return 1210;
  }
  vrnpwl* o = nullptr;
  int rc = gc_build_pwl(env, ncols, res, arg, v.preslope, v.postslope, v.npoints, v.x, v.y, &o);
  if (rc == 0) rc = gc_store_insert(env, store, o, kGcPwl, v.name);
  if (rc != 0) {
    void* p = o;
    gc_object_free(env, kGcPwl, &p);
  }
  return rc;
}

// The steps shared by both readers; pwl(i) gives record i of npwl.
template <class Pwl>
int build(vrnenv* env, int32_t ncols, const vrnreadbuf* cuts, const vrnreadbuf* lazy,
          const vrnreadbuf* ind, int32_t npwl, const vrnnames* columns, Pwl&& pwl,
          gc_file_parts* out) {
  gc_file_parts p;
  int rc = add_rowset(env, cuts, ncols, 'u', &p.usercuts);
  if (rc == 0) rc = add_rowset(env, lazy, ncols, 'l', &p.lazycons);
  if (rc == 0 && ((ind != nullptr && ind->rows > 0) || npwl > 0)) {
    rc = gc_store_create(env, &p.gcs);
  }
  if (rc == 0) rc = add_indicators(env, ind, ncols, p.gcs);
  for (int32_t i = 0; i < npwl && rc == 0; ++i) rc = add_pwl(env, pwl(i), columns, ncols, p.gcs);
  if (rc != 0) {
    gc_file_parts_free(env, &p);
    return rc;
  }
  *out = p;
  return 0;
}

}  // namespace

bool gc_file_parts_any(const gc_file_parts& parts) {
  return parts.usercuts != nullptr || parts.lazycons != nullptr ||
         (parts.gcs != nullptr && parts.gcs->total > 0);
}

int gc_file_parts_from_mps(vrnenv* env, const mpsread_result& r, gc_file_parts* out) {
  vrnnames* columns = nullptr;
  int rc = 0;
  if (r.npwl > 0) {
    // The records name their columns: look them up by name, as in the
    // problem the model becomes.
    columns = names_create(env, r.cols, 0, 'x', 1, &rc);
    if (columns != nullptr) rc = names_add(env, columns, r.cols, r.colnames);
  }
  if (rc == 0) {
    rc = build(env, r.cols, r.usercuts, r.lazycons, r.indicators, r.npwl, columns,
               [&](int32_t i) {
                 const mpsread_pwlrec& q = r.pwl[i];
                 return PwlView{q.name,      q.col1,    q.col2, q.preslope,
                                q.postslope, q.npoints, q.x,    q.y};
               },
               out);
  }
  names_free(env, &columns);
  return rc;
}

int gc_file_parts_from_lp(vrnenv* env, const lpread_model& m, gc_file_parts* out) {
  const int32_t ncols = names_count(m.columns) < 0 ? 0 : names_count(m.columns);
  int npwl = 0;
  vrnpwlrecord* recs = nullptr;
  int rc = pwlbuf_to_records(env, m.pwl, m.columns, &npwl, &recs);
  if (rc == 0) {
    rc = build(env, ncols, m.usercuts, m.lazy, m.indicators, npwl, m.columns,
               [&](int32_t i) {
                 const vrnpwlrecord& q = recs[i];
                 return PwlView{q.name,      q.yname,   q.xname, q.preslope,
                                q.postslope, q.npoints, q.x,     q.y};
               },
               out);
  }
  pwlrecords_free(env, &recs, npwl);
  return rc;
}

void gc_file_parts_install(vrnenv* env, vrnlp* lp, gc_file_parts* parts) {
  vrnlpdata* d = lp->data;
  rowset_free(env, &d->usercuts);
  rowset_free(env, &d->lazycons);
  d->usercuts = parts->usercuts;
  d->lazycons = parts->lazycons;
  parts->usercuts = parts->lazycons = nullptr;
  if (d->lazycons != nullptr) lp_invalidate(env, lp, 19);
  if (parts->gcs != nullptr) {
    lp_invalidate(env, lp, 12);
    gc_store_attach(env, lp, &parts->gcs);
  }
}

void gc_file_parts_free(vrnenv* env, gc_file_parts* parts) {
  rowset_free(env, &parts->usercuts);
  rowset_free(env, &parts->lazycons);
  gc_store_free(env, &parts->gcs);
}
