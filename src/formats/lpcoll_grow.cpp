// The growth rule shared by the LP reader collections, and the small term,
// breakpoint and quadratic-term lists built on it.
#include <limits>

#include "formats/lpcoll.h"
#include "formats/lpcoll_internal.h"

int lpcoll_next_capacity(int32_t capacity, int32_t* next) {
  const double grown = static_cast<double>(capacity) * 1.2 + 100.0;
  const int32_t n = grown >= 2147483647.0 ? 2147483647 : static_cast<int32_t>(grown);
  if (n <= capacity) return 1012;
  *next = n;
  return 0;
}

int lpcoll_next_capacity64(int64_t capacity, int64_t* next) {
  const double grown = static_cast<double>(capacity) * 1.2 + 100.0;
  const int64_t n = grown >= 9223372036854775807.0 ? std::numeric_limits<int64_t>::max()
                                                   : static_cast<int64_t>(grown);
  if (n <= capacity) return 1012;
  *next = n;
  return 0;
}

// ---- Term list ----

vrnlpterms* lpterms_create(vrnenv* env, int capacity, int* status) {
  if (capacity < 1) capacity = 1;
  auto* list = lpcoll_alloc<vrnlpterms>(env, 1);
  if (list != nullptr) {
    list->col = lpcoll_alloc<int32_t>(env, capacity);
    list->coef = lpcoll_alloc<double>(env, capacity);
    list->capacity = capacity;
    if (list->col == nullptr || list->coef == nullptr) lpterms_free(env, &list);
  }
  *status = list == nullptr ? 1001 : 0;
  return list;
}

int lpterms_grow(vrnenv* env, vrnlpterms* list) {
  int32_t next = 0;
  const int32_t old = list->capacity;
  if (const int rc = lpcoll_next_capacity(old, &next)) return rc;
  if (const int rc = lpcoll_resize(env, &list->col, old, next, true)) return rc;
  if (const int rc = lpcoll_resize(env, &list->coef, old, next, true)) return rc;
  list->capacity = next;
  return 0;
}

void lpterms_clear(vrnlpterms* list) { list->count = 0; }

void lpterms_free(vrnenv* env, vrnlpterms** list) {
  if (list == nullptr || *list == nullptr) return;
  mem_free_null(env->allocator, &(*list)->col);
  mem_free_null(env->allocator, &(*list)->coef);
  mem_free_null(env->allocator, list);
}

// ---- Breakpoint list ----

vrnlppoints* lppoints_create(vrnenv* env, int capacity, int* status) {
  if (capacity < 1) capacity = 1;
  auto* list = lpcoll_alloc<vrnlppoints>(env, 1);
  if (list != nullptr) {
    list->x = lpcoll_alloc<double>(env, capacity);
    list->y = lpcoll_alloc<double>(env, capacity);
    list->capacity = capacity;
    if (list->x == nullptr || list->y == nullptr) lppoints_free(env, &list);
  }
  *status = list == nullptr ? 1001 : 0;
  return list;
}

int lppoints_grow(vrnenv* env, vrnlppoints* list) {
  int32_t next = 0;
  const int32_t old = list->capacity;
  if (const int rc = lpcoll_next_capacity(old, &next)) return rc;
  if (const int rc = lpcoll_resize(env, &list->x, old, next, true)) return rc;
  if (const int rc = lpcoll_resize(env, &list->y, old, next, true)) return rc;
  list->capacity = next;
  return 0;
}

void lppoints_clear(vrnlppoints* list) { list->count = 0; }

void lppoints_free(vrnenv* env, vrnlppoints** list) {
  if (list == nullptr || *list == nullptr) return;
  mem_free_null(env->allocator, &(*list)->x);
  mem_free_null(env->allocator, &(*list)->y);
  mem_free_null(env->allocator, list);
}

// ---- Quadratic-term list ----

vrnlpqterms* lpqterms_create(vrnenv* env, int capacity, int* status) {
  if (capacity < 1) capacity = 1;
  auto* list = lpcoll_alloc<vrnlpqterms>(env, 1);
  if (list != nullptr) {
    list->col1 = lpcoll_alloc<int32_t>(env, capacity);
    list->col2 = lpcoll_alloc<int32_t>(env, capacity);
    list->coef = lpcoll_alloc<double>(env, capacity);
    list->capacity = capacity;
    if (list->col1 == nullptr || list->col2 == nullptr || list->coef == nullptr)
      lpqterms_free(env, &list);
  }
  *status = list == nullptr ? 1001 : 0;
  return list;
}

int lpqterms_grow(vrnenv* env, vrnlpqterms* list) {
  int32_t next = 0;
  const int32_t old = list->capacity;
  if (const int rc = lpcoll_next_capacity(old, &next)) return rc;
  if (const int rc = lpcoll_resize(env, &list->col1, old, next, true)) return rc;
  if (const int rc = lpcoll_resize(env, &list->col2, old, next, true)) return rc;
  if (const int rc = lpcoll_resize(env, &list->coef, old, next, true)) return rc;
  list->capacity = next;
  return 0;
}

void lpqterms_clear(vrnlpqterms* list) { list->count = 0; }

void lpqterms_free(vrnenv* env, vrnlpqterms** list) {
  if (list == nullptr || *list == nullptr) return;
  mem_free_null(env->allocator, &(*list)->col1);
  mem_free_null(env->allocator, &(*list)->col2);
  mem_free_null(env->allocator, &(*list)->coef);
  mem_free_null(env->allocator, list);
}
