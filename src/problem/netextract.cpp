// Making, setting and freeing the network-extraction record.
#include "problem/netextract.h"

#include "params/params.h"
#include "runtime/env.h"
#include "runtime/mem.h"

namespace {

constexpr int kNetextractNoMemory = 1001;
constexpr int kNetextractNoEnvironment = 1002;

int32_t netfind(vrnenv* env) {
  int32_t value = 0;
  return param_get_int(env, VRN_PARAM_NETFIND, &value) == 0 ? value : 0;
}

}  // namespace

vrnnetxmap* netx_record_create(vrnenv* env, int* status) {
  int dummy = 0;
  if (status == nullptr) status = &dummy;
  if (!env_is_valid(env)) {
    *status = kNetextractNoEnvironment;
    return nullptr;
  }
  auto* rec = static_cast<vrnnetxmap*>(mem_calloc(env->allocator, 1, sizeof(vrnnetxmap)));
  if (rec == nullptr) {
    *status = kNetextractNoMemory;
    return nullptr;
  }
  const bool pure = netfind(env) == 1;
  rec->pure = pure ? 1 : 0;
  rec->level = pure ? 0 : 2;
  *status = 0;
  return rec;
}

void netx_record_start(vrnenv* env, vrnnetxmap* rec) {
  if (rec == nullptr || !env_is_valid(env)) return;
  const int32_t mode = netfind(env);
  rec->pure = mode == 1 ? 1 : 0;
  rec->level = mode == 1 ? 0 : mode == 2 ? 1 : 2;
}

void netx_record_free(vrnenv* env, vrnnetxmap** rec) {
  if (rec == nullptr || *rec == nullptr || env == nullptr) return;
  vrnallocator* alloc = env->allocator;
  mem_free_null(alloc, &(*rec)->rowmap);
  mem_free_null(alloc, &(*rec)->second);
  mem_free_null(alloc, rec);
}
