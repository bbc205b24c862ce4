// Applying a parameter set to an environment and copying one set into
// another through the interface functions.
#include <string.h>

#include "params/paramset.h"

namespace {

// Never applied from a set or a file.
constexpr int kNeverApplied = 1053;

// Room for the numbers of the source set; a set never holds more entries than
// there are parameters.
constexpr int kCopyRoom = 10000;

}  // namespace

int paramset_apply(vrnenv* env, const vrnparamset* set) {
  if (set == nullptr) return 0;
  for (int32_t k = 0; k < set->ints.count; ++k) {
    if (set->ints.ids[k] == kNeverApplied) continue;
    if (int rc = param_set_int(env, set->ints.ids[k], set->ints.values[k])) return rc;
  }
  for (int32_t k = 0; k < set->longs.count; ++k) {
    if (set->longs.ids[k] == kNeverApplied) continue;
    if (int rc = param_set_long(env, set->longs.ids[k], set->longs.values[k])) return rc;
  }
  for (int32_t k = 0; k < set->dbls.count; ++k) {
    if (int rc = param_set_dbl(env, set->dbls.ids[k], set->dbls.values[k])) return rc;
  }
  for (int32_t k = 0; k < set->strs.count; ++k) {
    if (int rc = param_set_str(env, set->strs.ids[k], paramset_str_at(set, k))) return rc;
  }
  return 0;
}

int paramset_copy(VRNENV handle, vrnparamset* dst, vrnparamset* src) {
  if (src == nullptr) return 0;
  if (dst == nullptr) return VRNERR_BAD_ARGUMENT;
  // A freed or forged source has no owner to read it through.
  if (src->self != src) return VRNERR_NO_ENVIRONMENT;
  vrnenv* from = src->owner;
  int ids[kCopyRoom];
  int count = 0;
  int surplus = 0;
  if (int rc = VRNparamsetgetids(from, src, &count, ids, kCopyRoom, &surplus)) return rc;
  for (int k = 0; k < count; ++k) {
    const int id = ids[k];
    int type = 0;
    if (int rc = param_get_type(from, id, &type)) return rc;
    int rc = 0;
    switch (type) {
      case kParamTypeInt: {
        VRNINT v = 0;
        rc = VRNparamsetgetint(from, src, id, &v);
        if (rc == 0) rc = VRNparamsetaddint(handle, dst, id, v);
        break;
      }
      case kParamTypeLong: {
        VRNLONG v = 0;
        rc = VRNparamsetgetlong(from, src, id, &v);
        if (rc == 0) rc = VRNparamsetaddlong(handle, dst, id, v);
        break;
      }
      case kParamTypeDbl: {
        double v = 0.0;
        rc = VRNparamsetgetdbl(from, src, id, &v);
        if (rc == 0) rc = VRNparamsetadddbl(handle, dst, id, v);
        break;
      }
      default: {
        // Room for the longest text and its terminator.
        char text[kParamStrSize];
        text[0] = '\0';
        rc = VRNparamsetgetstr(from, src, id, text);
        if (rc == 0) rc = VRNparamsetaddstr(handle, dst, id, text);
        break;
      }
    }
    if (rc != 0) return rc;
  }
  return 0;
}
