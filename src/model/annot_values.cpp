// Values of annotations: setting them per object, reading ranges with the
// default filled in, and following the objects when model objects are
// deleted.
#include <stdint.h>
#include <string.h>

#include "model/annot.h"
#include "runtime/check.h"
#include "runtime/env.h"
#include "runtime/mem.h"

namespace {

// Grows a slot so that it holds at least `need` entries: the capacity
// doubles from max(1, capacity), so repeated single additions stay linear.
int slot_reserve(vrnenv* env, vrnannotslot* s, int32_t need) {
  if (s->capacity >= need) return 0;
  int64_t cap = s->capacity > 0 ? s->capacity : 1;
  while (cap < need) cap *= 2;
  if (cap > INT32_MAX) cap = need;
  const size_t bytes = sizeof(vrnannotvalue) * size_t(cap);
  void* p = s->values == nullptr ? mem_malloc(env->allocator, bytes)
                                 : mem_realloc(env->allocator, s->values, bytes);
  if (p == nullptr) return 1001;
  s->values = static_cast<vrnannotvalue*>(p);
  s->capacity = int32_t(cap);
  return 0;
}

}  // namespace

int annot_set_values(vrnenv* env, vrnlp* lp, int value_type, int index, int objtype, int n,
                     const int* indices, const vrnannotvalue* values) {
  const int32_t nobj = annot_num_objects(lp, objtype);
  int32_t top = -1;
  for (int k = 0; k < n; ++k) {
    if (indices[k] < 0 || indices[k] >= nobj) return 1200;
    if (indices[k] > top) top = indices[k];
  }
  vrnannotation* a = annot_list(lp, value_type)->items[index];
  vrnannotslot* s = &a->slots[objtype];
  if (int rc = slot_reserve(env, s, top + 1)) return rc;
  for (int32_t k = s->count; k <= top; ++k) s->values[k] = a->def;
  if (s->count < top + 1) s->count = top + 1;
  for (int k = 0; k < n; ++k) s->values[indices[k]] = values[k];
  return 0;
}

int annot_get_values(vrnenv* env, const vrnlp* lp, int value_type, int index, int objtype,
                     vrnannotvalue* values, int begin, int end, const char* api_name) {
  if (!api_check_begin_end(env, api_name, begin, end, 0, annot_num_objects(lp, objtype))) {
    return 1200;
  }
  const vrnannotation* a = annot_list(lp, value_type)->items[index];
  const vrnannotslot& s = a->slots[objtype];
  for (int k = begin; k <= end; ++k) values[k - begin] = k < s.count ? s.values[k] : a->def;
  return 0;
}

void annot_delete_range(vrnannotlist* list, int objtype, int first, int last) {
  if (list == nullptr || last < first) return;
  for (int32_t i = 0; i < list->count; ++i) {
    vrnannotslot& s = list->items[i]->slots[objtype];
    if (s.count <= first) continue;  // those objects had the default anyway
    const int32_t after = s.count > last + 1 ? s.count - last - 1 : 0;
    if (after > 0) {
      memmove(s.values + first, s.values + last + 1, sizeof(vrnannotvalue) * size_t(after));
    }
    s.count = first + after;
  }
}

void annot_delete_marked(vrnannotlist* list, int objtype, const int* map) {
  if (list == nullptr) return;
  for (int32_t i = 0; i < list->count; ++i) {
    vrnannotslot& s = list->items[i]->slots[objtype];
    int32_t kept = 0;
    for (int32_t k = 0; k < s.count; ++k) {
      if (map[k] >= 0) s.values[kept++] = s.values[k];
    }
    s.count = kept;
  }
}
