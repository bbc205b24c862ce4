// Lookups in the parameter table: by number over the id-sorted descriptors,
// by name over the two name indexes, and the address of a value in an
// environment's blocks.
#include <string.h>

#include "params/params_internal.h"
#include "runtime/env.h"

const vrnparamdesc* param_find(int id) {
  int lo = 0;
  int hi = kParamCount - 1;
  while (lo <= hi) {
    const int mid = lo + (hi - lo) / 2;
    const int at = param_table[mid].id;
    if (at == id) return &param_table[mid];
    if (at < id)
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  return nullptr;
}

int param_find_by_name(vrnenv*, const char* name, int* id) {
  if (name == nullptr) return 1028;
  const bool hier = strncmp(name, "VRNPARAM_", 9) == 0;
  const vrnparamdesc* const* index = hier ? param_hier_name_index : param_old_name_index;
  int lo = 0;
  int hi = kParamPublicCount - 1;
  while (lo <= hi) {
    const int mid = lo + (hi - lo) / 2;
    const vrnparamdesc* d = index[mid];
    const int c = strcmp(name, hier ? d->hier_name : d->old_name);
    if (c == 0) {
      if ((d->type & kParamInternal) != 0) return 1028;
      *id = d->id;
      return 0;
    }
    if (c > 0)
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  return 1028;
}

void* param_value_ptr(const vrnparamdesc* d, vrnenv* env) {
  void* base = nullptr;
  switch (d->block) {
    case VRN_PB_MAIN: base = env->params; break;
    case VRN_PB_MIP: base = env->mipparams; break;
    case VRN_PB_BAR: base = env->barparams; break;
    case VRN_PB_QP: base = env->qpparams; break;
    case VRN_PB_NET: base = env->netparams; break;
    case VRN_PB_BENDERS: base = env->bendersparams; break;
  }
  return static_cast<char*>(base) + d->place;
}

int32_t param_resolve_sym(vrnenv*, int32_t code) {
  // Every environment may run as many threads as an int parameter can name.
  if (code >= VRN_SYM_BARRIER_THREADS && code <= VRN_SYM_THREADS) return kParamIntInf;
  return 0;
}
