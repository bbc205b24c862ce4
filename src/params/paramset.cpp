// The parameter-set record: creation, release, the typed entry lists with
// their growth, and the string pool. Applying and copying a set are in
// paramset_apply.cpp.
#include "params/paramset.h"

#include <limits.h>
#include <string.h>

#include <utility>

#include "params/params_internal.h"
#include "runtime/mem.h"

namespace {

constexpr int32_t kDefaultEntries = 16;
constexpr int64_t kDefaultPool = 1024;

vrnallocator* set_alloc(const vrnparamset* set) { return set->owner->allocator; }

// Lists grow to 2 x capacity + 10; 1001 when that would overflow or memory
// runs out. Both arrays are replaced before the capacity changes, so a
// failure leaves the set as it was (an array that did grow is only larger).
template <class V>
int grow_pair(vrnallocator* alloc, int32_t* capacity, int32_t** ids, V** values) {
  if (*capacity > (INT32_MAX - 10) / 2) return VRNERR_NO_MEMORY;
  const int32_t cap = 2 * *capacity + 10;
  void* new_ids = mem_realloc(alloc, *ids, sizeof(int32_t) * static_cast<size_t>(cap));
  if (new_ids == nullptr) return VRNERR_NO_MEMORY;
  *ids = static_cast<int32_t*>(new_ids);
  void* new_values = mem_realloc(alloc, *values, sizeof(V) * static_cast<size_t>(cap));
  if (new_values == nullptr) return VRNERR_NO_MEMORY;
  *values = static_cast<V*>(new_values);
  *capacity = cap;
  return 0;
}

int32_t find_entry(const int32_t* ids, int32_t count, int id) {
  for (int32_t k = 0; k < count; ++k)
    if (ids[k] == id) return k;
  return -1;
}

template <class T>
int add_entry(vrnparamset* set, vrnparamentries<T>* list, int id, T value) {
  const int32_t k = find_entry(list->ids, list->count, id);
  if (k >= 0) {
    list->values[k] = value;
    return 0;
  }
  if (list->count == list->capacity) {
    if (int rc = grow_pair(set_alloc(set), &list->capacity, &list->ids, &list->values))
      return rc;
  }
  list->ids[list->count] = id;
  list->values[list->count] = value;
  ++list->count;
  return 0;
}

template <class T>
int get_entry(const vrnparamentries<T>* list, int id, T* out) {
  const int32_t k = find_entry(list->ids, list->count, id);
  if (k < 0) return VRNERR_BAD_PARAM_NUM;
  *out = list->values[k];
  return 0;
}

template <class V>
void remove_at(int32_t* ids, V* values, int32_t* count, int32_t k) {
  const size_t later = static_cast<size_t>(*count - k - 1);
  memmove(ids + k, ids + k + 1, later * sizeof(int32_t));
  memmove(values + k, values + k + 1, later * sizeof(V));
  --*count;
}

template <class T>
void remove_entry(vrnparamentries<T>* list, int id) {
  const int32_t k = find_entry(list->ids, list->count, id);
  if (k >= 0) remove_at(list->ids, list->values, &list->count, k);
}

template <class V>
int alloc_pair(vrnallocator* alloc, int32_t capacity, int32_t** ids, V** values) {
  // A request of 0 entries still yields valid blocks.
  const size_t n = capacity > 0 ? static_cast<size_t>(capacity) : 1;
  *ids = static_cast<int32_t*>(mem_malloc(alloc, n * sizeof(int32_t)));
  *values = static_cast<V*>(mem_malloc(alloc, n * sizeof(V)));
  return *ids != nullptr && *values != nullptr ? 0 : VRNERR_NO_MEMORY;
}

void free_blocks(vrnallocator* alloc, vrnparamset* set) {
  mem_free_null(alloc, &set->ints.ids);
  mem_free_null(alloc, &set->ints.values);
  mem_free_null(alloc, &set->longs.ids);
  mem_free_null(alloc, &set->longs.values);
  mem_free_null(alloc, &set->dbls.ids);
  mem_free_null(alloc, &set->dbls.values);
  mem_free_null(alloc, &set->strs.ids);
  mem_free_null(alloc, &set->strs.offsets);
  mem_free_null(alloc, &set->pool);
}

int param_type_of(int id) {
  const vrnparamdesc* d = param_find(id);
  return d == nullptr ? 0 : d->type & kParamTypeMask;
}

}  // namespace

int paramset_create_sized(vrnenv* env, int32_t ints, int32_t longs, int32_t dbls, int32_t strs,
                          int64_t pool, vrnparamset** set) {
  *set = nullptr;
  vrnenv* owner = env_root(env, nullptr);
  vrnallocator* alloc = owner->allocator;
  auto* s = static_cast<vrnparamset*>(mem_calloc(alloc, 1, sizeof(vrnparamset)));
  if (s == nullptr) return VRNERR_NO_MEMORY;
  s->owner = owner;
  int rc = alloc_pair(alloc, ints, &s->ints.ids, &s->ints.values);
  if (rc == 0) rc = alloc_pair(alloc, longs, &s->longs.ids, &s->longs.values);
  if (rc == 0) rc = alloc_pair(alloc, dbls, &s->dbls.ids, &s->dbls.values);
  if (rc == 0) rc = alloc_pair(alloc, strs, &s->strs.ids, &s->strs.offsets);
  if (rc == 0) {
    s->pool_size = pool > 0 ? pool : 1;
    s->pool = static_cast<char*>(mem_malloc(alloc, static_cast<size_t>(s->pool_size)));
    if (s->pool == nullptr) rc = VRNERR_NO_MEMORY;
  }
  if (rc != 0) {
    free_blocks(alloc, s);
    mem_free(alloc, s);
    return rc;
  }
  s->ints.capacity = ints;
  s->longs.capacity = longs;
  s->dbls.capacity = dbls;
  s->strs.capacity = strs;
  s->self = s;
  s->link.object = s;
  s->link.kind = VRN_OBJ_PARAMSET;
  env_list_attach(owner, &s->link);
  *set = s;
  return 0;
}

int paramset_create(vrnenv* env, vrnparamset** set) {
  return paramset_create_sized(env, kDefaultEntries, kDefaultEntries, kDefaultEntries,
                               kDefaultEntries, kDefaultPool, set);
}

int paramset_owned_by(vrnenv* env, const vrnparamset* set) {
  return set != nullptr && set->self == set && set->owner == env_root(env, nullptr) ? 1 : 0;
}

void paramset_destroy(vrnparamset** set) {
  if (set == nullptr || *set == nullptr) return;
  vrnparamset* s = *set;
  vrnallocator* alloc = set_alloc(s);
  env_list_detach(s->owner, &s->link);
  free_blocks(alloc, s);
  s->self = nullptr;
  mem_free(alloc, s);
  *set = nullptr;
}

int paramset_free(vrnenv* env, vrnparamset** set) {
  if (set == nullptr || *set == nullptr) return 0;
  if (!paramset_owned_by(env, *set)) return VRNERR_NO_ENVIRONMENT;
  paramset_destroy(set);
  return 0;
}

int paramset_add_int(vrnenv*, vrnparamset* set, int id, int32_t value) {
  if (param_type_of(id) != kParamTypeInt) return VRNERR_BAD_PARAM_NUM;
  return add_entry(set, &set->ints, id, value);
}

int paramset_add_long(vrnenv*, vrnparamset* set, int id, int64_t value) {
  if (param_type_of(id) != kParamTypeLong) return VRNERR_BAD_PARAM_NUM;
  return add_entry(set, &set->longs, id, value);
}

int paramset_add_dbl(vrnenv*, vrnparamset* set, int id, double value) {
  if (param_type_of(id) != kParamTypeDbl) return VRNERR_BAD_PARAM_NUM;
  return add_entry(set, &set->dbls, id, value);
}

int paramset_add_str(vrnenv*, vrnparamset* set, int id, const char* text) {
  if (param_type_of(id) != kParamTypeStr) return VRNERR_BAD_PARAM_NUM;
  if (text == nullptr) text = "";
  const size_t len = strlen(text);
  if (len > static_cast<size_t>(kParamStrMax)) return VRNERR_STR_PARAM_TOO_LONG;
  const int64_t need = static_cast<int64_t>(len) + 1;
  vrnparamstrentries* list = &set->strs;
  int32_t k = find_entry(list->ids, list->count, id);
  if (k >= 0) {
    char* old = set->pool + list->offsets[k];
    // The old place is reused when the new text fits into it.
    if (strlen(old) >= len) {
      memcpy(old, text, static_cast<size_t>(need));
      return 0;
    }
  } else if (list->count == list->capacity) {
    if (int rc = grow_pair(set_alloc(set), &list->capacity, &list->ids, &list->offsets)) return rc;
  }
  if (set->pool_used + need > set->pool_size) {
    const int64_t size = need + 2 * set->pool_size;
    void* grown = mem_realloc(set_alloc(set), set->pool, static_cast<size_t>(size));
    if (grown == nullptr) return VRNERR_NO_MEMORY;
    set->pool = static_cast<char*>(grown);
    set->pool_size = size;
  }
  memcpy(set->pool + set->pool_used, text, static_cast<size_t>(need));
  if (k < 0) {
    k = list->count++;
    list->ids[k] = id;
  }
  list->offsets[k] = set->pool_used;
  set->pool_used += need;
  return 0;
}

int paramset_get_int(vrnenv*, const vrnparamset* set, int id, int32_t* out) {
  return get_entry(&set->ints, id, out);
}

int paramset_get_long(vrnenv*, const vrnparamset* set, int id, int64_t* out) {
  return get_entry(&set->longs, id, out);
}

int paramset_get_dbl(vrnenv*, const vrnparamset* set, int id, double* out) {
  return get_entry(&set->dbls, id, out);
}

const char* paramset_str_at(const vrnparamset* set, int32_t k) {
  return set->pool + set->strs.offsets[k];
}

int paramset_get_str(vrnenv*, const vrnparamset* set, int id, char* out) {
  const int32_t k = find_entry(set->strs.ids, set->strs.count, id);
  if (k < 0) return VRNERR_BAD_PARAM_NUM;
  const char* text = paramset_str_at(set, k);
  // Texts are at most kParamStrMax long (the adder refuses longer ones);
  // the bound keeps the caller's buffer safe all the same.
  const size_t len = strnlen(text, static_cast<size_t>(kParamStrMax));
  memcpy(out, text, len);
  out[len] = '\0';
  return 0;
}

int paramset_get_ids(vrnenv*, const vrnparamset* set, int* count, int* ids, int space,
                     int* surplus) {
  const int total = set->ints.count + set->longs.count + set->dbls.count + set->strs.count;
  const bool fits = space >= total;
  if (fits && ids != nullptr) {
    int* p = ids;
    for (const auto& [n, src] : {std::pair{set->ints.count, set->ints.ids},
                                 std::pair{set->longs.count, set->longs.ids},
                                 std::pair{set->dbls.count, set->dbls.ids},
                                 std::pair{set->strs.count, set->strs.ids}}) {
      memcpy(p, src, sizeof(int) * static_cast<size_t>(n));
      p += n;
    }
  }
  if (count != nullptr) *count = fits ? total : 0;
  if (surplus != nullptr) *surplus = space - total;
  return fits ? 0 : VRNERR_NEGATIVE_SURPLUS;
}

void paramset_del(vrnenv*, vrnparamset* set, int id) {
  switch (param_type_of(id)) {
    case kParamTypeInt:
      remove_entry(&set->ints, id);
      break;
    case kParamTypeLong:
      remove_entry(&set->longs, id);
      break;
    case kParamTypeDbl:
      remove_entry(&set->dbls, id);
      break;
    case kParamTypeStr: {
      const int32_t k = find_entry(set->strs.ids, set->strs.count, id);
      if (k >= 0) remove_at(set->strs.ids, set->strs.offsets, &set->strs.count, k);
      break;
    }
    default:
      break;
  }
}

void paramset_clear(vrnparamset* set) {
  if (set == nullptr) return;
  set->ints.count = set->longs.count = set->dbls.count = set->strs.count = 0;
}

int paramset_has(const vrnparamset* set, int id) {
  if (set == nullptr) return 0;
  return find_entry(set->ints.ids, set->ints.count, id) >= 0 ||
                 find_entry(set->longs.ids, set->longs.count, id) >= 0 ||
                 find_entry(set->dbls.ids, set->dbls.count, id) >= 0 ||
                 find_entry(set->strs.ids, set->strs.count, id) >= 0
             ? 1
             : 0;
}
