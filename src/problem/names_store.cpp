// Life of a name store and its plain accessors.
#include <string.h>

#include "problem/defnames.h"
#include "problem/names_internal.h"
#include "runtime/env.h"
#include "runtime/mem.h"

vrnallocator* names_alloc(vrnenv* env) {
  return env != nullptr && env->allocator != nullptr ? env->allocator : mem_default_allocator;
}

vrnnames* names_new_record(vrnenv* env, int letter, int name_step, int64_t byte_step,
                           int compact, int* status) {
  vrnallocator* alloc = names_alloc(env);
  vrnnames* s = static_cast<vrnnames*>(mem_calloc(alloc, 1, sizeof(vrnnames)));
  if (s == nullptr) {
    *status = 1001;
    return nullptr;
  }
  if (pthread_mutex_init(&s->mutex_storage, nullptr) != 0) {
    mem_free_null(alloc, &s);
    *status = 1234;
    return nullptr;
  }
  s->mutex = &s->mutex_storage;
  s->name_step = name_step;
  s->byte_step = byte_step;
  s->growth_mode = 1;
  s->compact = compact;
  s->default_start = -1;
  s->letter = letter;
  *status = 0;
  return s;
}

vrnnames* names_create(vrnenv* env, int slots, int64_t bytes, int letter, int with_hash,
                       int* status) {
  int st = 0;
  vrnnames* s = nullptr;
  vrnallocator* alloc = names_alloc(env);
  if (slots < 0 || bytes > kNamesMaxBytes) {
    st = 1012;
  } else {
    s = names_new_record(env, letter, 1000, 6000, 1, &st);
  }
  if (st == 0) {
    s->ptr_capacity = slots > 1 ? slots : 1;
    s->capacity = bytes > 6 ? bytes : 6;
  }
  if (st == 0) {
    s->names = static_cast<char**>(
        mem_malloc(alloc, sizeof(char*) * static_cast<size_t>(s->ptr_capacity)));
    s->buffer = static_cast<char*>(mem_malloc(alloc, static_cast<size_t>(s->capacity)));
    if (s->names == nullptr || s->buffer == nullptr) st = 1001;
  }
  if (st == 0 && with_hash) {
    s->hash = names_hash_new(env, s, slots, &st);
  }
  if (st != 0) names_free(env, &s);
  if (status != nullptr) *status = st;
  return s;
}

void names_free(vrnenv* env, vrnnames** store) {
  if (store == nullptr || *store == nullptr) return;
  vrnnames* s = *store;
  vrnallocator* alloc = names_alloc(env);
  hash_free(alloc, &s->hash);
  mem_free_null(alloc, &s->names);
  mem_free_null(alloc, &s->buffer);
  if (s->mutex != nullptr) pthread_mutex_destroy(s->mutex);
  mem_free_null(alloc, store);
}

void names_clear(vrnnames* store) {
  if (store == nullptr) return;
  store->count = 0;
  store->used = 0;
  store->reclaimable = 0;
  store->compact = 1;
  store->default_start = -1;
  if (store->hash != nullptr) hash_truncate(store->hash, 0);
}

void names_truncate(vrnnames* store, int n) {
  if (store == nullptr) return;
  if (n < 0) n = 0;
  if (n >= store->count) return;
  // The end of the kept text is the furthest end of a kept name, so that a
  // store whose text is out of order never writes over a name it keeps.
  int64_t end = 0;
  int64_t kept = 0;
  for (int i = 0; i < n; ++i) {
    const char* name = store->names[i];
    if (name == nullptr) continue;
    const int64_t len = static_cast<int64_t>(strlen(name)) + 1;
    kept += len;
    if (name - store->buffer + len > end) end = name - store->buffer + len;
  }
  store->used = end;
  store->reclaimable = end > kept ? end - kept : 0;
  if (store->reclaimable == 0 && names_text_in_order(store)) store->compact = 1;
  store->count = n;
  if (store->hash != nullptr) hash_truncate(store->hash, n);
}

int names_count(const vrnnames* store) { return store != nullptr ? store->count : -1; }

const char* names_get(const vrnnames* store, int64_t index) {
  if (store == nullptr || index < 0 || index >= store->count) return nullptr;
  return store->names[index];
}

const char* names_get_or_default(const vrnnames* store, int64_t index, char* buffer) {
  if (index < 0) return nullptr;
  const char* name = names_get(store, index);
  if (name != nullptr && name[0] != '\0') return name;
  char full[kDefaultNameMax];
  names_default_format(full, store != nullptr ? store->letter : 'x', index + 1);
  memcpy(buffer, full, kNamesDefaultBuffer - 1);
  buffer[kNamesDefaultBuffer - 1] = '\0';
  return buffer;
}

const char* names_default_name(vrnnames* store, int64_t index) {
  if (store == nullptr || index < 0) return nullptr;
  char full[kDefaultNameMax];
  names_default_format(full, store->letter, index + 1);
  memcpy(store->scratch, full, sizeof store->scratch - 1);
  store->scratch[sizeof store->scratch - 1] = '\0';
  return store->scratch;
}

char** names_array(const vrnnames* store) { return store != nullptr ? store->names : nullptr; }
char* names_buffer(const vrnnames* store) { return store != nullptr ? store->buffer : nullptr; }
int64_t names_buffer_size(const vrnnames* store) { return store != nullptr ? store->capacity : 0; }
int64_t names_free_bytes(const vrnnames* store) {
  return store != nullptr ? store->capacity - store->used : 0;
}

void names_set_growth_step(vrnnames* store, int value) {
  if (store != nullptr) store->name_step = value > 0 ? value : 0;
}
void names_set_byte_step(vrnnames* store, int64_t value) {
  if (store != nullptr) store->byte_step = value > 0 ? value : 0;
}
int names_growth_step(const vrnnames* store) { return store != nullptr ? store->name_step : -1; }
int64_t names_byte_step(const vrnnames* store) {
  return store != nullptr ? store->byte_step : -1;
}
void names_set_growth_mode(vrnnames* store, int mode) {
  if (store != nullptr) store->growth_mode = mode;
}
void names_set_default_start(vrnnames* store, int value) {
  if (store != nullptr) store->default_start = value;
}
int names_get_default_start(const vrnnames* store) {
  return store != nullptr ? store->default_start : -1;
}
