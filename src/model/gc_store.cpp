// The general-constraint store: filing kind objects with their names,
// deleting them, freeing and copying the store. What differs between the
// kinds (freeing, copying, renumbering columns) lives in one operation table
// per kind, so the store itself knows nothing of a kind's contents.
#include <string.h>

#include "model/annot.h"
#include "model/gc_ops.h"
#include "model/gc_store.h"
#include "problem/lp.h"
#include "problem/names.h"
#include "runtime/env.h"
#include "runtime/mem.h"

namespace {

constexpr int kGcStoreFirstCapacity = 32;

bool held_kind(int kind) { return gc_kind_ops(kind) != nullptr; }

int default_letter(int kind) { return kind == kGcIndicator ? 'i' : 'p'; }

int grow_entries(vrnenv* env, vrngckindslot* slot) {
  if (slot->count < slot->capacity) return 0;
  const int64_t want = slot->capacity < 1 ? kGcStoreFirstCapacity : int64_t{slot->capacity} * 2;
  if (want > 2147483647) return 1012;
  void* p = slot->entries == nullptr
                ? mem_malloc(env->allocator, static_cast<size_t>(want) * sizeof(void*))
                : mem_realloc(env->allocator, slot->entries,
                              static_cast<size_t>(want) * sizeof(void*));
  if (p == nullptr) return 1001;
  slot->entries = static_cast<void**>(p);
  slot->capacity = static_cast<int32_t>(want);
  return 0;
}

// The name of the entry being appended at position count: a name store made
// with empty names for the entries before it when this is the first name.
// On failure the names are as before.
int add_name(vrnenv* env, vrngckindslot* slot, int kind, const char* name) {
  const bool named = name != nullptr && name[0] != '\0';
  if (!named && slot->names == nullptr) return 0;
  const char* one[1] = {named ? name : ""};
  if (slot->names != nullptr) return names_add(env, slot->names, 1, one);
  int rc = 0;
  vrnnames* names = names_create(env, slot->capacity, 18 * int64_t{slot->capacity},
                                 default_letter(kind), 0, &rc);
  if (names == nullptr) return rc;
  for (int32_t i = 0; i < slot->count && rc == 0; ++i) {
    const char* blank[1] = {""};
    rc = names_add(env, names, 1, blank);
  }
  if (rc == 0) rc = names_add(env, names, 1, one);
  if (rc != 0) {
    names_free(env, &names);
    return rc;
  }
  slot->names = names;
  return 0;
}

void free_slot(vrnenv* env, int kind, vrngckindslot* slot) {
  for (int32_t i = 0; i < slot->count; ++i) gc_object_free(env, kind, &slot->entries[i]);
  mem_free_null(env->allocator, &slot->entries);
  names_free(env, &slot->names);
  slot->count = slot->capacity = 0;
}

template <class Renumber>
void renumber_all(vrngcstore* store, const Renumber& fn) {
  if (store == nullptr) return;
  const gc_colmap map{[](const void* ctx, int32_t c) { return (*static_cast<const Renumber*>(ctx))(c); },
                      &fn};
  for (int kind = 0; kind < kGcSlots; ++kind) {
    const vrngcops* ops = gc_kind_ops(kind);
    if (ops == nullptr) continue;
    vrngckindslot& slot = store->slots[kind];
    for (int32_t i = 0; i < slot.count; ++i) ops->renumber(slot.entries[i], map);
  }
}

}  // namespace

const vrngcops* gc_kind_ops(int kind) {
  if (kind == kGcIndicator) return &kGcIndicatorOps;
  if (kind == kGcPwl) return &kGcPwlOps;
  return nullptr;
}

int gc_store_create(vrnenv* env, vrngcstore** out) {
  *out = static_cast<vrngcstore*>(mem_calloc(env->allocator, 1, sizeof(vrngcstore)));
  return *out == nullptr ? 1001 : 0;
}

void gc_store_free(vrnenv* env, vrngcstore** store) {
  if (store == nullptr || *store == nullptr) return;
  for (int kind = 0; kind < kGcSlots; ++kind) free_slot(env, kind, &(*store)->slots[kind]);
  mem_free_null(env->allocator, store);
}

void gc_object_free(vrnenv* env, int kind, void** object) {
  const vrngcops* ops = gc_kind_ops(kind);
  if (ops != nullptr && object != nullptr && *object != nullptr) ops->release(env, object);
}

int gc_store_insert(vrnenv* env, vrngcstore* store, void* object, int kind, const char* name) {
  if (!held_kind(kind)) return 1003;
  vrngckindslot* slot = &store->slots[kind];
  if (int rc = grow_entries(env, slot)) return rc;
  if (int rc = add_name(env, slot, kind, name)) return rc;
  slot->entries[slot->count++] = object;
  ++store->total;
  return 0;
}

int gc_add(vrnenv* env, vrnlp* lp, void* object, int kind, const char* name) {
  vrnlpdata* d = lp->data;
  if (!held_kind(kind)) return 1003;
  // The type string comes first: once filed, the constraint must not be
  // held by a problem that is not mixed-integer.
  if (d->ctype == nullptr) {
    if (int rc = mip_ctype_create(env, lp)) return rc;
  }
  bool created = false;
  if (d->gcs == nullptr) {
    if (int rc = gc_store_create(env, &d->gcs)) return rc;
    created = true;
  }
  const int rc = gc_store_insert(env, d->gcs, object, kind, name);
  if (rc != 0) {
    if (created) gc_store_free(env, &d->gcs);
    return rc;
  }
  lp_set_probtype_from_data(lp);
  return 0;
}

void gc_store_attach(vrnenv* env, vrnlp* lp, vrngcstore** store) {
  gc_store_free(env, &lp->data->gcs);
  lp->data->gcs = *store;
  *store = nullptr;
  if (lp->data->gcs != nullptr && lp->data->gcs->total == 0) gc_store_free(env, &lp->data->gcs);
  lp_set_probtype_from_data(lp);
}

int32_t gc_num_of_kind(const vrnlp* lp, int kind) {
  if (lp == nullptr || lp->data == nullptr || lp->data->gcs == nullptr) return 0;
  if (kind < 0 || kind >= kGcSlots) return 0;
  return lp->data->gcs->slots[kind].count;
}

void* gc_object(const vrnlp* lp, int kind, int32_t i) {
  if (i < 0 || i >= gc_num_of_kind(lp, kind)) return nullptr;
  return lp->data->gcs->slots[kind].entries[i];
}

vrnnames* gc_kind_names(const vrnlp* lp, int kind) {
  if (gc_num_of_kind(lp, kind) == 0) return nullptr;
  return lp->data->gcs->slots[kind].names;
}

void gc_delete_kind_range(vrnenv* env, vrnlp* lp, int kind, int32_t first, int32_t last) {
  vrngcstore* store = lp->data->gcs;
  vrngckindslot* slot = &store->slots[kind];
  for (int32_t i = first; i <= last; ++i) gc_object_free(env, kind, &slot->entries[i]);
  names_delete_range(env, slot->names, first, last);
  const int32_t k = last - first + 1;
  memmove(slot->entries + first, slot->entries + last + 1,
          static_cast<size_t>(slot->count - last - 1) * sizeof(void*));
  slot->count -= k;
  store->total -= k;
  if (kind == kGcIndicator) {
    annot_delete_range(lp->annot_long, kAnnotIndicators, first, last);
    annot_delete_range(lp->annot_dbl, kAnnotIndicators, first, last);
  }
  lp_invalidate(env, lp, 12);
  if (store->total == 0) gc_store_free(env, &lp->data->gcs);
}

int gc_delete_marked(vrnenv* env, vrnlp* lp, int kind, int32_t* marks) {
  vrngcstore* store = lp->data->gcs;
  if (store == nullptr || !held_kind(kind)) return 1200;
  vrngckindslot* slot = &store->slots[kind];
  int32_t kept = 0;
  for (int32_t i = 0; i < slot->count; ++i) {
    if (marks[i] == 0) {
      slot->entries[kept] = slot->entries[i];
      marks[i] = kept++;
    } else {
      gc_object_free(env, kind, &slot->entries[i]);
      marks[i] = -1;
    }
  }
  if (slot->names != nullptr) {
    for (int32_t i = slot->count - 1; i >= 0; --i) {
      if (marks[i] < 0) names_delete_one(env, slot->names, i);
    }
  }
  store->total -= slot->count - kept;
  slot->count = kept;
  if (kind == kGcIndicator) {
    annot_delete_marked(lp->annot_long, kAnnotIndicators, marks);
    annot_delete_marked(lp->annot_dbl, kAnnotIndicators, marks);
  }
  lp_invalidate(env, lp, 12);
  if (store->total == 0) gc_store_free(env, &lp->data->gcs);
  return 0;
}

void gc_cols_deleted_range(vrngcstore* store, int32_t first, int32_t last) {
  const int32_t k = last - first + 1;
  renumber_all(store, [&](int32_t c) { return c < first ? c : (c > last ? c - k : -1); });
}

void gc_cols_deleted_marked(vrngcstore* store, const int32_t* map) {
  renumber_all(store, [&](int32_t c) { return map[c]; });
}

int gc_store_clone(vrnenv* env, const vrngcstore* source, vrngcstore** out) {
  *out = nullptr;
  if (source == nullptr) return 0;
  vrngcstore* copy = nullptr;
  if (int rc = gc_store_create(env, &copy)) return rc;
  int rc = 0;
  for (int kind = 0; kind < kGcSlots && rc == 0; ++kind) {
    const vrngcops* ops = gc_kind_ops(kind);
    const vrngckindslot& from = source->slots[kind];
    if (ops == nullptr || from.count == 0) continue;
    vrngckindslot& to = copy->slots[kind];
    to.entries = static_cast<void**>(
        mem_malloc(env->allocator, static_cast<size_t>(from.count) * sizeof(void*)));
    if (to.entries == nullptr) rc = 1001;
    if (rc == 0) to.capacity = from.count;
    for (int32_t i = 0; i < from.count && rc == 0; ++i) {
      rc = ops->copy(env, from.entries[i], &to.entries[i]);
      if (rc == 0) ++to.count;
    }
    if (rc == 0 && from.names != nullptr) to.names = names_copy(env, from.names, -1, &rc);
    copy->total += to.count;
  }
  if (rc != 0) {
    gc_store_free(env, &copy);
    return rc;
  }
  *out = copy;
  return 0;
}
