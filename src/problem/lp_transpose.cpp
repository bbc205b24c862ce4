// Building blocks for assembling matrices: a transposition that merges
// repeated entries, an in-place merge of repeated indices in one sparse
// vector, and packing strings into one buffer.
#include <string.h>

#include "problem/lp.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"

int sparse_transpose_merge(vrnenv* env, const int64_t* start, const int64_t* end,
                           const int32_t* index, const double* value, int32_t target_dim,
                           int32_t source_count, int32_t slot_count, int64_t nz_cap,
                           int64_t** t_start, int32_t** t_count, int32_t** t_index,
                           double** t_value) {
  (void)target_dim;
  vrnallocator* a = env->allocator;
  const size_t slots = static_cast<size_t>(slot_count > 0 ? slot_count : 1);
  const size_t cap = static_cast<size_t>(nz_cap > 0 ? nz_cap : 1);
  *t_start = static_cast<int64_t*>(mem_calloc(a, slots, sizeof(int64_t)));
  *t_count = static_cast<int32_t*>(mem_calloc(a, slots, sizeof(int32_t)));
  *t_index = static_cast<int32_t*>(mem_malloc(a, cap * sizeof(int32_t)));
  *t_value = static_cast<double*>(mem_malloc(a, cap * sizeof(double)));
  if (*t_start == nullptr || *t_count == nullptr || *t_index == nullptr || *t_value == nullptr) {
    return 1001;  // what was made goes back to the caller, who frees it
  }
  int64_t* ts = *t_start;
  int32_t* tc = *t_count;
  auto src_end = [&](int32_t s) { return end != nullptr ? end[s] : start[s + 1]; };
  // Count: an index repeated within one source vector counts once, the start
  // array serving as the mark.
  int64_t work = 0;
  for (int32_t s = 0; s < source_count; ++s) {
    for (int64_t p = start[s]; p < src_end(s); ++p) ts[index[p]] = 1;
    for (int64_t p = start[s]; p < src_end(s); ++p) {
      if (ts[index[p]] != 0) {
        ++tc[index[p]];
        ts[index[p]] = 0;
      }
    }
    work += src_end(s) - start[s];
  }
  int64_t run = 0;
  for (int32_t t = 0; t < slot_count; ++t) {
    ts[t] = run;
    run += tc[t];
    tc[t] = 0;
  }
  // Fill: a repeat of the last source stored in a target adds to it.
  for (int32_t s = 0; s < source_count; ++s) {
    for (int64_t p = start[s]; p < src_end(s); ++p) {
      const int32_t t = index[p];
      const int64_t last = ts[t] + tc[t] - 1;
      if (tc[t] > 0 && (*t_index)[last] == s) {
        (*t_value)[last] += value[p];
      } else {
        (*t_index)[last + 1] = s;
        (*t_value)[last + 1] = value[p];
        ++tc[t];
      }
    }
  }
  ticks_charge(lp_ticks(env), static_cast<uint64_t>(2 * work + slot_count));
  return 0;
}

int64_t svec_merge_duplicates(int32_t* index, double* value, int64_t first, int64_t end,
                              int64_t target, int64_t* map, detclock* ticks) {
  for (int64_t p = first; p < end; ++p) map[index[p]] = -1;
  bool merged = false;
  for (int64_t p = first; p < end; ++p) {
    const int32_t i = index[p];
    if (map[i] < 0) {
      map[i] = p;
    } else {
      value[map[i]] += value[p];
      index[p] = -1;
      merged = true;
    }
  }
  for (int64_t p = first; p < end; ++p) {
    if (index[p] >= 0) map[index[p]] = -1;
  }
  ticks_charge(ticks, static_cast<uint64_t>(3 * (end - first)));
  if (!merged) {
    if (target != first) {
      memmove(index + target, index + first, sizeof(int32_t) * static_cast<size_t>(end - first));
      memmove(value + target, value + first, sizeof(double) * static_cast<size_t>(end - first));
    }
    return end - first;
  }
  int64_t k = target;
  for (int64_t p = first; p < end; ++p) {
    if (index[p] < 0) continue;
    index[k] = index[p];
    value[k] = value[p];
    ++k;
  }
  return k - target;
}

int64_t str_pack_array(char* buffer, char** strings, int64_t count) {
  char* at = buffer;
  for (int64_t i = 0; i < count; ++i) {
    const size_t n = strlen(strings[i]) + 1;
    memmove(at, strings[i], n);
    strings[i] = at;
    at += n;
  }
  return count;
}
