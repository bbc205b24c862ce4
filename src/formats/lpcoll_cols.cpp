// The column table of the generated LP reader: objective, bounds and type per
// column, the column's name at the same index of its name store.
#include "formats/lpcoll.h"
#include "formats/lpcoll_internal.h"
#include "problem/names.h"

namespace {

void fill_new(vrnlpcols* cols, int32_t from, int32_t to) {
  for (int32_t j = from; j < to; ++j) {
    cols->ub[j] = 1e20;
    cols->type[j] = 'C';
  }
}

}  // namespace

vrnlpcols* lpcols_create(vrnenv* env, int capacity, int* status) {
  if (capacity < 1) capacity = 1;
  auto* cols = lpcoll_alloc<vrnlpcols>(env, 1);
  if (cols == nullptr) {
    *status = 1001;
    return nullptr;
  }
  cols->obj = lpcoll_alloc<double>(env, capacity);
  cols->lb = lpcoll_alloc<double>(env, capacity);
  cols->ub = lpcoll_alloc<double>(env, capacity);
  cols->type = lpcoll_alloc<char>(env, capacity);
  cols->capacity = capacity;
  int rc = 1001;
  if (cols->obj != nullptr && cols->lb != nullptr && cols->ub != nullptr && cols->type != nullptr) {
    cols->names = names_create(env, capacity, int64_t{19} * capacity, '?', 1, &rc);
  }
  if (cols->names == nullptr) {
    lpcols_free(env, &cols);
    *status = rc;
    return nullptr;
  }
  names_set_growth_step(cols->names, 60000);
  names_set_byte_step(cols->names, 1140000);
  names_set_growth_mode(cols->names, 0);
  fill_new(cols, 0, capacity);
  *status = 0;
  return cols;
}

int lpcols_grow(vrnenv* env, vrnlpcols* cols) {
  int32_t next = 0;
  const int32_t old = cols->capacity;
  if (const int rc = lpcoll_next_capacity(old, &next)) return rc;
  if (const int rc = lpcoll_resize(env, &cols->obj, old, next, true)) return rc;
  if (const int rc = lpcoll_resize(env, &cols->lb, old, next, true)) return rc;
  if (const int rc = lpcoll_resize(env, &cols->ub, old, next, false)) return rc;
  if (const int rc = lpcoll_resize(env, &cols->type, old, next, false)) return rc;
  fill_new(cols, old, next);
  cols->capacity = next;
  return 0;
}

void lpcols_free(vrnenv* env, vrnlpcols** cols) {
  if (cols == nullptr || *cols == nullptr) return;
  vrnlpcols* c = *cols;
  mem_free_null(env->allocator, &c->obj);
  mem_free_null(env->allocator, &c->lb);
  mem_free_null(env->allocator, &c->ub);
  mem_free_null(env->allocator, &c->type);
  names_free(env, &c->names);
  mem_free_null(env->allocator, cols);
}

void lpcols_take_arrays(vrnenv* env, vrnlpcols** cols, int* count, double** obj, double** lb,
                        double** ub, char** type, vrnnames** names, int* capacity) {
  if (cols == nullptr || *cols == nullptr) return;
  vrnlpcols* c = *cols;
  if (count != nullptr) *count = c->count;
  if (capacity != nullptr) *capacity = c->capacity;
  if (obj != nullptr) {
    *obj = c->obj;
    c->obj = nullptr;
  }
  if (lb != nullptr) {
    *lb = c->lb;
    c->lb = nullptr;
  }
  if (ub != nullptr) {
    *ub = c->ub;
    c->ub = nullptr;
  }
  if (type != nullptr) {
    *type = c->type;
    c->type = nullptr;
  }
  if (names != nullptr) {
    *names = c->names;
    c->names = nullptr;
  }
  lpcols_free(env, cols);
}
