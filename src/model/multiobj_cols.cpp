// The objective list following its problem: copied with a clone, renumbered
// when columns are deleted or permuted, and its names dropped. Renumbering
// works in place (entries only shrink or move), so it cannot fail; the copy
// builds everything before handing anything out.
#include "model/multiobj.h"
#include "problem/lp.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"

namespace {

// Keeps the entries whose new column new_col(old) is not negative, in their
// order, with their new columns. Returns the entries looked at.
template <class Map>
uint64_t renumber(vrnmultiobj* list, Map new_col) {
  uint64_t work = 0;
  for (int32_t k = 1; k < list->count; ++k) {
    vrnobjective& o = list->objs[k];
    int32_t kept = 0;
    for (int32_t p = 0; p < o.nz; ++p) {
      const int32_t j = new_col(o.ind[p]);
      if (j < 0) continue;
      o.ind[kept] = j;
      o.val[kept] = o.val[p];
      ++kept;
    }
    work += static_cast<uint64_t>(o.nz);
    o.nz = kept;
  }
  return work;
}

// Sorts the entries of one objective by column. Insertion sort in place: an
// objective is short next to the model, and sorting may not allocate here.
void sort_by_column(vrnobjective* o) {
  for (int32_t p = 1; p < o->nz; ++p) {
    const int32_t j = o->ind[p];
    const double v = o->val[p];
    int32_t q = p;
    for (; q > 0 && o->ind[q - 1] > j; --q) {
      o->ind[q] = o->ind[q - 1];
      o->val[q] = o->val[q - 1];
    }
    o->ind[q] = j;
    o->val[q] = v;
  }
}

}  // namespace

int multiobj_list_copy(vrnenv* env, const vrnmultiobj* src, int first_k, vrnmultiobj** out) {
  *out = nullptr;
  if (src == nullptr) return 0;
  const int32_t n = first_k < 0 || first_k > src->count ? src->count : first_k;
  vrnmultiobj* list = nullptr;
  if (int rc = multiobj_list_create(env, n, &list)) return rc;
  int rc = 0;
  // Stored attributes are never the unchanged values (NaN, priority -1), so
  // setting each objective of the new list from its source copies it whole.
  for (int32_t k = 0; k < n && rc == 0; ++k) {
    const vrnobjective& o = src->objs[k];
    rc = multiobj_list_set(env, list, k, o.nz, o.ind, o.val, o.offset, o.weight, o.priority,
                           o.abstol, o.reltol, o.name);
  }
  if (rc != 0) {
    multiobj_list_free(env, &list);
    return rc;
  }
  list->named = src->named;
  ticks_charge(lp_ticks(env), static_cast<uint64_t>(n));
  *out = list;
  return 0;
}

void multiobj_list_delete_col_range(vrnenv* env, vrnmultiobj* list, int32_t first, int32_t last) {
  if (list == nullptr || last < first) return;
  const int32_t k = last - first + 1;
  const uint64_t work = renumber(list, [&](int32_t j) {
    if (j < first) return j;
    return j > last ? j - k : -1;
  });
  ticks_charge(lp_ticks(env), work);
}

void multiobj_list_remap_cols(vrnenv* env, vrnmultiobj* list, const int32_t* map) {
  if (list == nullptr) return;
  ticks_charge(lp_ticks(env), renumber(list, [&](int32_t j) { return map[j]; }));
}

void multiobj_list_permute_cols(vrnenv* env, vrnmultiobj* list, const int32_t* map) {
  if (list == nullptr) return;
  uint64_t work = renumber(list, [&](int32_t j) { return map[j]; });
  for (int32_t k = 1; k < list->count; ++k) sort_by_column(&list->objs[k]);
  ticks_charge(lp_ticks(env), work);
}

void multiobj_list_free_names(vrnenv* env, vrnmultiobj* list) {
  if (list == nullptr) return;
  for (int32_t k = 0; k < list->count; ++k) mem_free_null(env->allocator, &list->objs[k].name);
  list->named = 0;
}
