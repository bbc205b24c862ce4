// Bulk making of default names: one pointer array and one character buffer
// holding the new names one after another, as the name store and the model
// writers keep names.
#include <stdio.h>
#include <string.h>

#include "problem/defnames.h"
#include "runtime/chan.h"
#include "runtime/env.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"

int names_default_make_numbered(vrnallocator* alloc, int64_t start, int64_t fresh,
                                int64_t per_name, char*** names, int64_t min_slots,
                                char** buffer, int64_t* buffer_size, int letter,
                                detclock* clock) {
  if (fresh < 0) fresh = 0;
  const int64_t slots = min_slots > fresh ? min_slots : fresh;
  mem_free_null(alloc, names);
  mem_free_null(alloc, buffer);
  // Sizes are checked before they are multiplied: a count near the 64-bit
  // limit must fail as an allocation, not wrap into a small block.
  uint64_t ptr_bytes = 0;
  uint64_t text_bytes = 0;
  const bool fits = mem_size_add(&ptr_bytes, 1, sizeof(char*), slots > 0 ? slots : 1) &&
                    mem_size_add(&text_bytes, 1, per_name, fresh > 0 ? fresh : 1);
  char** ptrs = fits ? static_cast<char**>(mem_malloc(alloc, ptr_bytes)) : nullptr;
  char* text = ptrs != nullptr ? static_cast<char*>(mem_malloc(alloc, text_bytes)) : nullptr;
  if (text == nullptr) {
    mem_free_null(alloc, &ptrs);
    return 1001;
  }
  char* at = text;
  for (int64_t i = 0; i < fresh; ++i) {
    ptrs[i] = at;
    at += names_default_format(at, letter, start + i + 1) + 1;
  }
  for (int64_t i = fresh; i < slots; ++i) ptrs[i] = nullptr;
  if (clock != nullptr) ticks_charge(clock, static_cast<uint64_t>(at - text));

  *names = ptrs;
  *buffer = text;
  if (buffer_size != nullptr) *buffer_size = static_cast<int64_t>(text_bytes);
  return 0;
}

int names_default_make64(vrnallocator* alloc, int64_t existing, int64_t total, char*** names,
                         int64_t min_slots, char** buffer, int64_t* buffer_size, int letter,
                         const char* const* existing_names, int64_t* cache, detclock* clock) {
  int64_t start = *cache;
  int64_t per_name = 0;
  const int status = names_default_start64(existing, total, letter, existing_names, &start,
                                           &per_name, clock);
  if (status != 0) return status;
  const int64_t fresh = total > existing ? total - existing : 0;
  if (int rc = names_default_make_numbered(alloc, start, fresh, per_name, names, min_slots, buffer,
                                           buffer_size, letter, clock)) {
    return rc;
  }
  *cache = start + fresh;
  return 0;
}

int names_default_make(vrnenv* env, int64_t existing, int64_t total, char*** names,
                       int64_t min_slots, char** buffer, int64_t* buffer_size, int letter,
                       const char* const* existing_names, int32_t* cache) {
  int64_t wide = *cache;
  const int status = names_default_make64(env->allocator, existing, total, names, min_slots,
                                          buffer, buffer_size, letter, existing_names, &wide,
                                          names_env_clock(env));
  if (status == 0 || status == 1001) *cache = wide <= INT32_MAX ? static_cast<int32_t>(wide) : -1;
  return status;
}

int names_default_for_write(vrnenv* env, char* const* names, int64_t count, int letter,
                            const char* kind, char* number_buffer, char*** names_out,
                            char** buffer_out, int64_t* longest, int* made) {
  *made = 0;
  *buffer_out = nullptr;
  if (names != nullptr || count <= 0) {
    *names_out = const_cast<char**>(names);
    if (names != nullptr) {
      for (int64_t i = 0; i < count; ++i) {
        const int64_t len = names[i] != nullptr ? static_cast<int64_t>(strlen(names[i])) : 0;
        if (len > *longest) *longest = len;
      }
    }
    return 0;
  }
  if (letter == 'o') {
    chan_printf(env, env->chan_warning, "Default %-6s names obj1, obj2 ... being created.\n", kind);
  } else {
    chan_printf(env, env->chan_warning, "Default %-6s names %c1, %c2 ... being created.\n", kind,
                letter, letter);
  }
  *names_out = nullptr;
  // Numbering starts at 1 whatever names exist elsewhere: a writer names a
  // whole kind at once.
  int64_t start = 0;
  const int status = names_default_make64(env->allocator, 0, count, names_out, count, buffer_out,
                                          nullptr, letter, nullptr, &start, names_env_clock(env));
  if (status != 0) return status;
  char prefix[4];
  const int64_t len = names_default_prefix(letter, prefix) +
                      snprintf(number_buffer, 21, "%lld", static_cast<long long>(count));
  if (len > *longest) *longest = len;
  *made = 1;
  return 0;
}
