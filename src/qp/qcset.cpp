// Building and freeing a quadratic-constraint set.
#include <string.h>

#include "problem/names.h"
#include "qp/qcset.h"
#include "runtime/env.h"
#include "runtime/mem.h"
#include "varno.h"

namespace {

template <class T>
bool copy_array(vrnallocator* a, T** out, const T* src, int32_t n) {
  *out = static_cast<T*>(mem_malloc(a, static_cast<size_t>(n > 0 ? n : 1) * sizeof(T)));
  if (*out == nullptr) return false;
  if (n > 0) memcpy(*out, src, static_cast<size_t>(n) * sizeof(T));
  return true;
}

}  // namespace

void qcp_record_free(vrnenv* env, vrnqconstr* q) {
  vrnallocator* a = env->allocator;
  mem_free_null(a, &q->linind);
  mem_free_null(a, &q->linval);
  mem_free_null(a, &q->quadrow);
  mem_free_null(a, &q->quadcol);
  mem_free_null(a, &q->quadval);
}

int qcp_list_create(vrnenv* env, vrnqconstrset** set) {
  qcp_set_free(env, set);
  *set = static_cast<vrnqconstrset*>(mem_calloc(env->allocator, 1, sizeof(vrnqconstrset)));
  if (*set == nullptr) return VRNERR_NO_MEMORY;
  int st = 0;
  (*set)->names = names_create(env, 10, 190, 'q', 0, &st);
  if ((*set)->names == nullptr) {
    mem_free_null(env->allocator, set);
    return st;
  }
  return 0;
}

int qcp_list_add(vrnenv* env, vrnqconstrset* set, int, int32_t linnz, int32_t quadnz, char sense,
                 double rhs, const int32_t* linind, const double* linval, const int32_t* quadrow,
                 const int32_t* quadcol, const double* quadval, const char* name) {
  vrnallocator* a = env->allocator;
  if (set->count == set->cap) {
    const double next = 1.2 * (static_cast<double>(set->count) + 11.0);
    if (next > 2147483647.0) return VRNERR_LIMITS_TOO_BIG;
    const int32_t cap = static_cast<int32_t>(next);
    void* p = mem_realloc(a, set->items, static_cast<size_t>(cap) * sizeof(vrnqconstr));
    if (set->items == nullptr) p = mem_malloc(a, static_cast<size_t>(cap) * sizeof(vrnqconstr));
    if (p == nullptr) return VRNERR_NO_MEMORY;
    set->items = static_cast<vrnqconstr*>(p);
    set->cap = cap;
  }
  vrnqconstr q{};
  q.linnz = linnz;
  q.quadnz = quadnz;
  q.sense = sense;
  q.rhs = rhs;
  if (!copy_array(a, &q.linind, linind, linnz) || !copy_array(a, &q.linval, linval, linnz) ||
      !copy_array(a, &q.quadrow, quadrow, quadnz) || !copy_array(a, &q.quadcol, quadcol, quadnz) ||
      !copy_array(a, &q.quadval, quadval, quadnz)) {
    qcp_record_free(env, &q);
    return VRNERR_NO_MEMORY;
  }
  if (set->names != nullptr) {
    const char* names[1] = {name};
    if (const int rc = names_add(env, set->names, 1, names); rc != 0) {
      qcp_record_free(env, &q);
      return rc;
    }
  }
  set->items[set->count++] = q;
  return 0;
}

void qcp_set_free(vrnenv* env, vrnqconstrset** set) {
  if (set == nullptr || *set == nullptr) return;
  for (int32_t i = 0; i < (*set)->count; ++i) qcp_record_free(env, &(*set)->items[i]);
  mem_free_null(env->allocator, &(*set)->items);
  names_free(env, &(*set)->names);
  mem_free_null(env->allocator, set);
}

int qcp_num_qconstrs(const vrnqconstrset* set) { return set != nullptr ? set->count : 0; }
