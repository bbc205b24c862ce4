// Helpers every generic-callback operation shares: the column-range check,
// column-sized caches, and list maintenance.
#include "params/gcb_internal.h"
#include "runtime/env.h"
#include "runtime/mem.h"

int gcb_check_range(const vrncallbackcontext* ctx, const void* array, int begin, int end) {
  if (end < begin) return 0;
  const int64_t n = gcb_run_ncols(ctx);
  if (begin < 0 || end >= n) return kGcbIndexRange;
  return array == nullptr ? kGcbNullPointer : 0;
}

int gcb_alloc_columns(vrnenv* env, const vrncallbackcontext* ctx, double** out) {
  int64_t n = gcb_run_ncols(ctx);
  if (n < 1) n = 1;
  *out = static_cast<double*>(mem_malloc(env->allocator, static_cast<size_t>(n) * sizeof(double)));
  return *out != nullptr ? 0 : kGcbNoMemory;
}

void gcb_list_append(vrngcblist* list, vrngcbnode* node) {
  node->next = nullptr;
  node->prev = list->tail;
  if (list->tail != nullptr) {
    list->tail->next = node;
  } else {
    list->head = node;
  }
  list->tail = node;
  list->count++;
}

void gcb_list_free_all(vrnenv* env, vrngcblist* list) {
  if (list == nullptr) return;
  vrngcbnode* node = list->head;
  while (node != nullptr) {
    vrngcbnode* next = node->next;
    mem_free(env->allocator, node);
    node = next;
  }
  *list = vrngcblist{};
}

void gcb_free_held(vrnenv* env, double** slot) {
  if (*slot != nullptr) mem_free_null(env->allocator, slot);
}
