// Cores of the public parameter functions. The interface deals in int,
// long long, double and text whatever the parameter's own type, so these
// cores translate between an int value and a long parameter (and back) with
// the interface's infinities and saturation.
#include "params/params_internal.h"
#include "runtime/mem.h"

namespace {

bool in_interface_range(int id) { return id >= 1001 && id <= 5999; }

bool is_type(int id, int32_t type) {
  const vrnparamdesc* d = param_find(id);
  return d != nullptr && (d->type & kParamTypeMask) == type;
}

// An int at or beyond the int infinity stands for the long infinity.
int64_t widen_int_value(int32_t v) {
  if (v >= kParamIntInf) return kParamLongInf;
  if (v < -(kParamIntInf - 1)) return -kParamLongInf;
  return v;
}

int32_t narrow_saturated(int64_t v) {
  int out = 0;
  (void)api_narrow_checked(v, &out);  // 1810 only says it saturated
  return out;
}

}  // namespace

int param_api_set_int(vrnenv* env, int id, int32_t value) {
  if (!in_interface_range(id)) return VRNERR_BAD_PARAM_NUM;
  const int rc = param_set_int(env, id, value);
  if (rc != VRNERR_BAD_PARAM_NUM) return rc;
  return param_set_long(env, id, widen_int_value(value));
}

int param_api_set_long(vrnenv* env, int id, int64_t value) {
  if (!in_interface_range(id)) return VRNERR_BAD_PARAM_NUM;
  if (is_type(id, kParamTypeInt)) {
    if (value < INT32_MIN) return VRNERR_PARAM_TOO_SMALL;
    if (value > INT32_MAX) return VRNERR_PARAM_TOO_BIG;
    return param_set_int(env, id, static_cast<int32_t>(value));
  }
  return param_set_long(env, id, value);
}

int param_api_set_dbl(vrnenv* env, int id, double value) {
  return in_interface_range(id) ? param_set_dbl(env, id, value) : VRNERR_BAD_PARAM_NUM;
}

int param_api_set_str(vrnenv* env, int id, const char* value) {
  return in_interface_range(id) ? param_set_str(env, id, value) : VRNERR_BAD_PARAM_NUM;
}

int param_api_get_int(vrnenv* env, int id, int32_t* out) {
  if (!in_interface_range(id)) return VRNERR_BAD_PARAM_NUM;
  const int rc = param_get_int(env, id, out);
  if (rc != VRNERR_BAD_PARAM_NUM) return rc;
  int64_t v = 0;
  if (int lrc = param_get_long(env, id, &v); lrc != 0) return lrc;
  *out = narrow_saturated(v);
  return 0;
}

int param_api_get_long(vrnenv* env, int id, int64_t* out) {
  if (!in_interface_range(id)) return VRNERR_BAD_PARAM_NUM;
  if (is_type(id, kParamTypeInt)) {
    int32_t v = 0;
    const int rc = param_get_int(env, id, &v);
    if (rc == 0) *out = v;
    return rc;
  }
  return param_get_long(env, id, out);
}

int param_api_get_dbl(vrnenv* env, int id, double* out) {
  return in_interface_range(id) ? param_get_dbl(env, id, out) : VRNERR_BAD_PARAM_NUM;
}

int param_api_get_str(vrnenv* env, int id, char* out) {
  return in_interface_range(id) ? param_get_str(env, id, out) : VRNERR_BAD_PARAM_NUM;
}

int param_api_info_int(vrnenv* env, int id, int32_t* def, int32_t* min, int32_t* max) {
  if (!in_interface_range(id)) return VRNERR_BAD_PARAM_NUM;
  const int rc = param_info_int(env, id, def, min, max);
  if (rc != VRNERR_BAD_PARAM_NUM) return rc;
  int64_t ldef = 0, lmin = 0, lmax = 0;
  if (int lrc = param_info_long(env, id, &ldef, &lmin, &lmax); lrc != 0) return lrc;
  if (def != nullptr) *def = narrow_saturated(ldef);
  if (min != nullptr) *min = narrow_saturated(lmin);
  if (max != nullptr) *max = narrow_saturated(lmax);
  return 0;
}

int param_api_info_long(vrnenv* env, int id, int64_t* def, int64_t* min, int64_t* max) {
  if (!in_interface_range(id)) return VRNERR_BAD_PARAM_NUM;
  if (is_type(id, kParamTypeInt)) {
    int32_t idef = 0, imin = 0, imax = 0;
    const int rc = param_info_int(env, id, &idef, &imin, &imax);
    if (rc != 0) return rc;
    if (def != nullptr) *def = idef;
    if (min != nullptr) *min = imin;
    if (max != nullptr) *max = imax;
    return 0;
  }
  return param_info_long(env, id, def, min, max);
}

int param_api_info_dbl(vrnenv* env, int id, double* def, double* min, double* max) {
  return in_interface_range(id) ? param_info_dbl(env, id, def, min, max) : VRNERR_BAD_PARAM_NUM;
}

int param_api_info_str(vrnenv* env, int id, char* def) {
  return in_interface_range(id) ? param_info_str(env, id, def) : VRNERR_BAD_PARAM_NUM;
}

int param_api_get_name(vrnenv* env, int id, char* out) {
  if (!in_interface_range(id)) {
    out[0] = '\0';
    return VRNERR_BAD_PARAM_NUM;
  }
  return param_get_name(env, id, out);
}

int param_api_get_num(vrnenv* env, const char* name, int* id) {
  return param_find_by_name(env, name, id);
}

int param_api_get_type(vrnenv* env, int id, int* type) { return param_get_type(env, id, type); }

int param_api_encoded(vrnenv*, int id, int* flag) {
  *flag = param_is_encoded(id);
  return 0;
}

int param_api_setdefaults(vrnenv* env) {
  (void)param_set_defaults(env, 1);
  return 0;
}
