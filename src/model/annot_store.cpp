// The annotation lists of a problem: creation, growth, lookup by name, name
// copies and deletion of whole annotations.
#include <string.h>

#include "mip/sos.h"
#include "model/annot.h"
#include "model/gc_store.h"
#include "params/params.h"
#include "problem/lp.h"
#include "problem/lp_parts.h"
#include "qp/qcset.h"
#include "runtime/env.h"
#include "runtime/mem.h"

namespace {

// A list larger than this cannot double without overflowing its int count.
constexpr int32_t kMaxListCapacity = 1 << 30;

vrnannotlist** list_slot(vrnlp* lp, int value_type) {
  return value_type == kAnnotLong ? &lp->annot_long : &lp->annot_dbl;
}

void free_annotation(vrnenv* env, vrnannotation** a) {
  for (vrnannotslot& s : (*a)->slots) mem_free_null(env->allocator, &s.values);
  mem_free_null(env->allocator, a);
}

int grow_list(vrnenv* env, vrnannotlist* list) {
  if (list->count < list->capacity) return 0;
  if (list->capacity >= kMaxListCapacity) return 1001;
  const int32_t cap = list->capacity == 0 ? 1 : 2 * list->capacity;
  void* p = list->items == nullptr
                ? mem_malloc(env->allocator, sizeof(vrnannotation*) * size_t(cap))
                : mem_realloc(env->allocator, list->items, sizeof(vrnannotation*) * size_t(cap));
  if (p == nullptr) return 1001;
  list->items = static_cast<vrnannotation**>(p);
  list->capacity = cap;
  return 0;
}

}  // namespace

vrnannotlist* annot_list(const vrnlp* lp, int value_type) {
  return value_type == kAnnotLong ? lp->annot_long : lp->annot_dbl;
}

int32_t annot_count(const vrnlp* lp, int value_type) {
  const vrnannotlist* list = annot_list(lp, value_type);
  return list == nullptr ? 0 : list->count;
}

int32_t annot_num_objects(const vrnlp* lp, int objtype) {
  switch (objtype) {
    case 0:
      return 1;
    case 1:
      return lp_num_cols(lp);
    case 2:
      return lp_num_rows(lp);
    case kAnnotSets:
      return sos_num(lp);
    case kAnnotIndicators:
      return gc_num_of_kind(lp, kGcIndicator);
    case kAnnotQconstrs:
      return qcp_problem_count(lp);
    default:
      return 0;
  }
}

int annot_new(vrnenv* env, vrnlp* lp, int value_type, const char* name, vrnannotvalue def) {
  vrnannotlist** slot = list_slot(lp, value_type);
  if (*slot == nullptr) {
    *slot = static_cast<vrnannotlist*>(mem_calloc(env->allocator, 1, sizeof(vrnannotlist)));
    if (*slot == nullptr) return 1001;
  }
  vrnannotlist* list = *slot;
  if (name == nullptr) name = "";
  if (param_datacheck_on(env)) {
    for (int32_t k = list->count - 1; k >= 0; --k) {
      if (strcmp(list->items[k]->name, name) == 0) return 1222;
    }
  }
  if (int rc = grow_list(env, list)) return rc;
  const size_t len = strlen(name);
  auto* a = static_cast<vrnannotation*>(
      mem_calloc(env->allocator, 1, sizeof(vrnannotation) + len + 1));
  if (a == nullptr) return 1001;
  a->name = reinterpret_cast<char*>(a + 1);
  memcpy(a->name, name, len + 1);
  a->value_type = value_type;
  a->def = def;
  list->items[list->count++] = a;
  return 0;
}

int annot_new_long(vrnenv* env, vrnlp* lp, const char* name, int64_t def) {
  vrnannotvalue v;
  v.l = def;
  return annot_new(env, lp, kAnnotLong, name, v);
}

int annot_new_dbl(vrnenv* env, vrnlp* lp, const char* name, double def) {
  vrnannotvalue v;
  v.d = def;
  return annot_new(env, lp, kAnnotDbl, name, v);
}

int annot_delete_range_of(vrnenv* env, vrnlp* lp, int value_type, int first, int last) {
  vrnannotlist* list = annot_list(lp, value_type);
  if (list == nullptr || last < first) return 0;
  for (int k = first; k <= last; ++k) free_annotation(env, &list->items[k]);
  const int removed = last - first + 1;
  memmove(list->items + first, list->items + last + 1,
          sizeof(vrnannotation*) * size_t(list->count - last - 1));
  list->count -= removed;
  return 0;
}

int annot_find(const vrnlp* lp, int value_type, const char* name, int* index) {
  const vrnannotlist* list = annot_list(lp, value_type);
  if (list != nullptr) {
    // From the last to the first: among equal names the latest one answers.
    for (int32_t k = list->count - 1; k >= 0; --k) {
      if (strcmp(list->items[k]->name, name) == 0) {
        if (index != nullptr) *index = k;
        return 0;
      }
    }
  }
  if (index != nullptr) *index = -1;
  return 1210;
}

int annot_name(const vrnlp* lp, int value_type, int index, char* buf, int64_t n,
               int64_t* surplus) {
  const char* name = annot_list(lp, value_type)->items[index]->name;
  int64_t written = 0;
  bool terminated = false;
  if (buf != nullptr) {
    while (written < n) {
      buf[written] = name[written];
      ++written;
      if (name[written - 1] == '\0') {
        terminated = true;
        break;
      }
    }
  }
  if (terminated) {
    if (surplus != nullptr) *surplus = n - written;
    return 0;
  }
  if (buf != nullptr && n > 0 && written > 0) buf[written - 1] = '\0';
  // A cut name is never a success, whether or not the caller asked for the
  // surplus.
  if (surplus != nullptr) *surplus = n - (int64_t(strlen(name)) + 1);
  return 1207;
}

void annot_list_free(vrnenv* env, vrnannotlist** list) {
  if (*list == nullptr) return;
  for (int32_t k = 0; k < (*list)->count; ++k) free_annotation(env, &(*list)->items[k]);
  mem_free_null(env->allocator, &(*list)->items);
  mem_free_null(env->allocator, list);
}

void annot_lists_free(vrnenv* env, vrnlp* lp) {
  annot_list_free(env, &lp->annot_long);
  annot_list_free(env, &lp->annot_dbl);
}
