// Lookups in the parameter table: by number over the id-sorted descriptors,
// by name over the two name indexes, and the address of a value in an
// environment's blocks.
#include <string.h>

#include "params/params_internal.h"
#include "runtime/env.h"
#include "runtime/sort.h"

namespace {

int compare_id(const void* key, const void* elem) {
  const int id = *static_cast<const int*>(key);
  const int at = static_cast<const vrnparamdesc*>(elem)->id;
  return id < at ? -1 : id > at ? 1 : 0;
}

int compare_old_name(const void* key, const void* elem) {
  return strcmp(static_cast<const char*>(key),
                (*static_cast<const vrnparamdesc* const*>(elem))->old_name);
}

int compare_hier_name(const void* key, const void* elem) {
  return strcmp(static_cast<const char*>(key),
                (*static_cast<const vrnparamdesc* const*>(elem))->hier_name);
}

}  // namespace

const vrnparamdesc* param_find(int id) {
  return static_cast<const vrnparamdesc*>(
      sort_bsearch(&id, param_table, 0, kParamCount - 1, sizeof(vrnparamdesc), compare_id));
}

int param_find_by_name(vrnenv*, const char* name, int* id) {
  if (name == nullptr) return VRNERR_BAD_PARAM_NAME;
  const bool hier = strncmp(name, "VRNPARAM_", 9) == 0;
  const void* hit = sort_bsearch(name, hier ? param_hier_name_index : param_old_name_index, 0,
                                 kParamPublicCount - 1, sizeof(const vrnparamdesc*),
                                 hier ? compare_hier_name : compare_old_name);
  if (hit == nullptr) return VRNERR_BAD_PARAM_NAME;
  const vrnparamdesc* d = *static_cast<const vrnparamdesc* const*>(hit);
  if ((d->type & kParamInternal) != 0) return VRNERR_BAD_PARAM_NAME;
  *id = d->id;
  return 0;
}

void* param_value_ptr(const vrnparamdesc* d, vrnenv* env) {
  void* base = nullptr;
  switch (d->block) {
    case VRN_PB_MAIN:
      base = env->params;
      break;
    case VRN_PB_MIP:
      base = env->mipparams;
      break;
    case VRN_PB_BAR:
      base = env->barparams;
      break;
    case VRN_PB_QP:
      base = env->qpparams;
      break;
    case VRN_PB_NET:
      base = env->netparams;
      break;
    case VRN_PB_BENDERS:
      base = env->bendersparams;
      break;
  }
  return static_cast<char*>(base) + d->place;
}

int32_t param_resolve_sym(vrnenv*, int32_t code) {
  // Every environment may run as many threads as an int parameter can name.
  if (code >= VRN_SYM_BARRIER_THREADS && code <= VRN_SYM_THREADS) return kParamIntInf;
  return 0;
}
