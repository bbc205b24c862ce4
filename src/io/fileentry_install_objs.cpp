// Building the objective list of a model read from a file, apart from the
// problem, and handing it over once the model is in. A file written in the
// multi-objective form (LP "multi-objectives", MPS objective rows with
// attributes) can carry more than the default objective; any other file
// gives a list only for the name of its one objective (the MPS objective
// row, the LP objective's label).
#include "io/fileentry_install_objs.h"

#include <math.h>

#include "formats/assembly.h"
#include "formats/lpread_model.h"
#include "formats/mpsread.h"
#include "model/multiobj.h"
#include "problem/lp.h"
#include "problem/names.h"
#include "runtime/env.h"

namespace {

// A list equal to the default objective, unnamed, is dropped rather than kept.
int keep_if_needed(vrnenv* env, int rc, vrnmultiobj** list) {
  if (rc != 0 || (!multiobj_list_nontrivial(*list) && (*list)->named == 0)) {
    multiobj_list_free(env, list);
  }
  return rc;
}

// The list of one ordinary objective that has a name of its own; an empty
// name is none.
int named_single(vrnenv* env, const char* name, vrnmultiobj** out) {
  if (name == nullptr || name[0] == '\0') return 0;
  int rc = multiobj_list_create(env, 1, out);
  if (rc == 0)
    rc = multiobj_list_set(env, *out, 0, 0, nullptr, nullptr, NAN, NAN, -1, NAN, NAN, name);
  if (rc != 0) multiobj_list_free(env, out);
  return rc;
}

}  // namespace

int fileentry_objs_from_mps(vrnenv* env, const mpsread_result& r, vrnmultiobj** out) {
  *out = nullptr;
  if (r.nobjs < 1) return 0;
  if (r.nobjs == 1 && r.objs[0].has_attr == 0)
    return named_single(env, names_get(r.objnames, 0), out);
  int rc = multiobj_list_create(env, r.nobjs, out);
  for (int32_t k = 0; rc == 0 && k < r.nobjs; ++k) {
    const mpsread_objective& o = r.objs[k];
    rc = multiobj_list_set(env, *out, k, o.nnz, o.cols, o.vals, o.constant, o.weight, o.priority,
                           o.abstol, o.reltol, names_get(r.objnames, k));
  }
  return keep_if_needed(env, rc, out);
}

int fileentry_objs_from_lp(vrnenv* env, lpread_model* m, vrnmultiobj** out) {
  *out = nullptr;
  vrnreadbuf* b = m->objectives;
  if (b == nullptr || b->rows < 1) return 0;
  if (b->multiobj == 0) {
    return m->objective_labelled ? named_single(env, names_get(b->names, 0), out) : 0;
  }
  // "obj2: x + y + x" is one objective with 2 x: repeats add up before the
  // zeros they may leave are dropped.
  int rc = readbuf_merge_duplicates(env, b, names_count(m->columns));
  if (rc == 0) rc = multiobj_list_create(env, b->rows, out);
  for (int32_t k = 0; rc == 0 && k < b->rows; ++k) {
    const int64_t first = b->begin[k];
    rc = multiobj_list_set(env, *out, k, b->begin[k + 1] - first, b->indices + first,
                           b->values + first, b->offsets[k], b->weights[k], b->priorities[k],
                           b->abstols[k], b->reltols[k], names_get(b->names, k));
  }
  return keep_if_needed(env, rc, out);
}

void fileentry_objs_install(vrnenv* env, vrnlp* lp, vrnmultiobj** list) {
  vrnmultiobj* old = lp->data->objlist;
  lp->data->objlist = *list;
  *list = nullptr;
  multiobj_list_free(env, &old);
}
