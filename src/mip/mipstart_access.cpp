// Reading and deleting MIP starts, their names, and following column
// deletions. A set left without starts by a deletion is removed, so the
// getters then answer that no MIP start exists.
#include <stdio.h>
#include <string.h>

#include "mip/mipstart.h"
#include "problem/lp.h"
#include "problem/names.h"
#include "runtime/check.h"
#include "runtime/env.h"
#include "runtime/mem.h"

namespace {

void drop_start(vrnenv* env, vrnmipstarts* set, int32_t s) {
  mem_free_null(env->allocator, &set->ind[s]);
  mem_free_null(env->allocator, &set->val[s]);
}

void move_start(vrnmipstarts* set, int32_t from, int32_t to) {
  set->ind[to] = set->ind[from];
  set->val[to] = set->val[from];
  set->nz[to] = set->nz[from];
  set->nz_capacity[to] = set->nz_capacity[from];
  set->effort[to] = set->effort[from];
}

// Every start compacted: entries whose column maps to -1 leave, the others
// take their new column, in their old order.
template <class Map>
void renumber(vrnmipstarts* set, Map&& map) {
  if (set == nullptr) return;
  for (int32_t s = 0; s < set->count; ++s) {
    int32_t out = 0;
    for (int32_t k = 0; k < set->nz[s]; ++k) {
      const int32_t c = map(set->ind[s][k]);
      if (c < 0) continue;
      set->ind[s][out] = c;
      set->val[s][out] = set->val[s][k];
      ++out;
    }
    set->nz[s] = out;
  }
}

}  // namespace

int mipstart_get(vrnenv* env, vrnlp* lp, int64_t* nzcnt, int64_t* beg, int32_t* varindices,
                 double* values, int32_t* effortlevel, int64_t startspace, int64_t* surplus,
                 int32_t begin, int32_t end) {
  *nzcnt = 0;
  if (surplus != nullptr) *surplus = 0;
  if (int rc = lp_flush_pending(env, lp)) return rc;
  const vrnmipstarts* set = lp->data->mipstarts;
  if (set == nullptr) return 3020;
  if (!api_check_begin_end(env, "VRNgetmipstarts", begin, end, 0, set->count)) return 1200;
  const int given = (beg != nullptr) + (varindices != nullptr) + (values != nullptr);
  if (surplus == nullptr || (given != 0 && given != 3)) return 1004;
  int64_t total = 0;
  for (int32_t s = begin; s <= end; ++s) total += set->nz[s];
  *surplus = startspace - total;
  if (*surplus < 0) return 1207;
  if (effortlevel != nullptr) {
    for (int32_t s = begin; s <= end; ++s) {
      effortlevel[s - begin] = set->effort[s] == -1 ? 0 : set->effort[s];
    }
  }
  if (given == 3 && end >= begin) {
    int64_t pos = 0;
    for (int32_t s = begin; s <= end; ++s) {
      beg[s - begin] = pos;
      memcpy(varindices + pos, set->ind[s], static_cast<size_t>(set->nz[s]) * sizeof(int32_t));
      memcpy(values + pos, set->val[s], static_cast<size_t>(set->nz[s]) * sizeof(double));
      pos += set->nz[s];
    }
  }
  *nzcnt = total;
  return 0;
}

int mipstart_delete_range(vrnenv* env, vrnlp* lp, int32_t begin, int32_t end) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  vrnmipstarts*& held = lp->data->mipstarts;
  if (held == nullptr) return 3020;
  vrnmipstarts* set = held;
  if (end < begin || begin < 0 || end >= set->count) return 1200;
  if (begin == 0 && end == set->count - 1) {
    mipstart_set_free(env, &held);
    return 0;
  }
  for (int32_t s = begin; s <= end; ++s) drop_start(env, set, s);
  const int32_t gone = end - begin + 1;
  for (int32_t s = end + 1; s < set->count; ++s) move_start(set, s, s - gone);
  set->count -= gone;
  if (set->names != nullptr) names_delete_range(env, set->names, begin, end);
  return 0;
}

int mipstart_delete_set(vrnenv* env, vrnlp* lp, int32_t* delstat) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  vrnmipstarts*& held = lp->data->mipstarts;
  if (held == nullptr) return 3020;
  vrnmipstarts* set = held;
  if (set->count == 0) return 0;
  if (delstat == nullptr) return 1004;
  int32_t kept = 0;
  for (int32_t s = 0; s < set->count; ++s) {
    if (delstat[s] == 0) {
      move_start(set, s, kept);
      delstat[s] = kept++;
    } else {
      delstat[s] = -1;
      drop_start(env, set, s);
    }
  }
  if (set->names != nullptr) names_delete_marked(env, set->names, delstat);
  set->count = kept;
  if (kept == 0) mipstart_set_free(env, &held);
  return 0;
}

int mipstart_names_state(const vrnlp* lp) {
  if (!lp_is_mip(lp)) return 3003;
  const vrnmipstarts* set = lp->data->mipstarts;
  return set != nullptr && set->names != nullptr ? 0 : 1219;
}

int mipstart_get_names(vrnenv* env, vrnlp* lp, char** pointers, char* buffer, int64_t size,
                       int64_t* surplus, int32_t begin, int32_t end, const char* api_name) {
  *surplus = 0;
  if (int rc = lp_check_mip(lp)) return rc;
  if (int rc = lp_flush_pending(env, lp)) return rc;
  const vrnmipstarts* set = lp->data->mipstarts;
  if (set == nullptr || set->names == nullptr) return 1219;
  if (!api_check_begin_end(env, api_name, begin, end, 0, set->count)) return 1200;
  if (end < begin) return 0;
  return names_get_range(set->names, pointers, buffer, size, surplus, begin, end);
}

int mipstart_get_index(vrnenv* env, vrnlp* lp, const char* name, int32_t* index) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  const vrnmipstarts* set = lp->data->mipstarts;
  if (set == nullptr || set->names == nullptr) return 1219;
  const int k = names_find(set->names, name);
  if (k < 0) return 1210;
  *index = k;
  return 0;
}

const char* mipstart_name(const vrnlp* lp, int32_t s, char* buffer) {
  const vrnmipstarts* set = lp_is_valid(lp) ? lp->data->mipstarts : nullptr;
  if (set != nullptr && set->names != nullptr) {
    if (const char* name = names_get(set->names, s)) return name;
  }
  snprintf(buffer, 16, "m%d", s + 1);
  return buffer;
}

void mipstart_drop_names(vrnenv* env, vrnlp* lp) {
  if (lp->data->mipstarts != nullptr) names_free(env, &lp->data->mipstarts->names);
}

void mipstart_delete_col_range(vrnmipstarts* set, int32_t first, int32_t last) {
  const int32_t gone = last - first + 1;
  renumber(set, [&](int32_t c) { return c < first ? c : c > last ? c - gone : -1; });
}

void mipstart_delete_col_set(vrnmipstarts* set, const int32_t* map) {
  renumber(set, [&](int32_t c) { return map[c]; });
}
