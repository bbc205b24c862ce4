// The environment's fixed list (ids the interface treats as nonexistent) and
// the listings of parameters that differ from their defaults.
#include "params/params_internal.h"
#include "runtime/env.h"
#include "runtime/mem.h"

int param_id_excluded(vrnenv* env, int id) {
  for (int32_t k = 0; k < env->excluded_count; ++k)
    if (env->excluded_ids[k] == id) return 1;
  return 0;
}

int param_exclude(vrnenv* env, int id) {
  if (env->excluded_count == env->excluded_cap) {
    const int32_t cap = env->excluded_cap == 0 ? 8 : env->excluded_cap * 2;
    if (cap < env->excluded_cap) return VRNERR_NO_MEMORY;  // the list cannot grow further
    void* grown = env->excluded_ids == nullptr
                      ? mem_malloc(env->allocator, sizeof(int32_t) * static_cast<size_t>(cap))
                      : mem_realloc(env->allocator, env->excluded_ids,
                                    sizeof(int32_t) * static_cast<size_t>(cap));
    if (grown == nullptr) return VRNERR_NO_MEMORY;
    env->excluded_ids = static_cast<int32_t*>(grown);
    env->excluded_cap = cap;
  }
  env->excluded_ids[env->excluded_count++] = id;
  return 0;
}

namespace {

// 1053 is never applied from a parameter set or file, so it is never listed.
int list_nondefault(vrnenv* env, bool public_only, int* count, int* ids, int space, int* surplus) {
  int found = 0;
  int written = 0;
  for (const vrnparamdesc& d : param_table) {
    if (d.id == 1053) continue;
    if (public_only && ((d.type & kParamInternal) != 0 || param_id_excluded(env, d.id))) continue;
    if (param_is_default(env, d.id)) continue;
    if (written < space && ids != nullptr) ids[written++] = d.id;
    ++found;
  }
  if (count != nullptr) *count = written;
  const int left = space - found;
  if (surplus != nullptr) *surplus = left;
  return left < 0 ? VRNERR_NEGATIVE_SURPLUS : 0;
}

}  // namespace

int param_list_changed(vrnenv* env, int* count, int* ids, int space, int* surplus) {
  return list_nondefault(env, true, count, ids, space, surplus);
}

int param_list_nondefault(vrnenv* env, int* count, int* ids, int space, int* surplus) {
  return list_nondefault(env, false, count, ids, space, surplus);
}
