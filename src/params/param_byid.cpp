// Operations on one parameter given by number: find the descriptor, check
// that its value type is the one the caller deals in, and run the typed
// operation. The setters add the side effects of the few parameters that
// reach beyond their block.
#include <string.h>

#include "params/params_internal.h"
#include "runtime/check.h"

namespace {

const vrnparamdesc* find_typed(int id, int32_t type) {
  const vrnparamdesc* d = param_find(id);
  return d != nullptr && (d->type & kParamTypeMask) == type ? d : nullptr;
}

template <class T>
int info_typed(vrnenv* env, int id, int32_t type, T* def, T* min, T* max) {
  const vrnparamdesc* d = find_typed(id, type);
  return d == nullptr ? VRNERR_BAD_PARAM_NUM : d->ops->info(d, env, def, min, max);
}

template <class T>
int get_typed(vrnenv* env, int id, int32_t type, T* out) {
  const vrnparamdesc* d = find_typed(id, type);
  return d == nullptr ? VRNERR_BAD_PARAM_NUM : d->ops->get(d, env, out);
}

template <class T>
int set_typed(vrnenv* env, int id, int32_t type, T value) {
  const vrnparamdesc* d = find_typed(id, type);
  if (d == nullptr) return VRNERR_BAD_PARAM_NUM;
  if (int rc = d->ops->set(d, env, &value); rc != 0) return rc;
  return param_apply_side_effect(env, id);
}

template <class T>
int set_if_default_typed(vrnenv* env, int id, int32_t type, const T* current, T value,
                         int* changed) {
  const vrnparamdesc* d = find_typed(id, type);
  if (d == nullptr) {
    if (changed != nullptr) *changed = 0;
    return 0;
  }
  return d->ops->set_if_default(d, env, current, &value, changed);
}

}  // namespace

int param_info_int(vrnenv* env, int id, int32_t* def, int32_t* min, int32_t* max) {
  return info_typed(env, id, kParamTypeInt, def, min, max);
}
int param_info_long(vrnenv* env, int id, int64_t* def, int64_t* min, int64_t* max) {
  return info_typed(env, id, kParamTypeLong, def, min, max);
}
int param_info_dbl(vrnenv* env, int id, double* def, double* min, double* max) {
  return info_typed(env, id, kParamTypeDbl, def, min, max);
}
int param_info_str(vrnenv* env, int id, char* def) {
  return info_typed<char>(env, id, kParamTypeStr, def, nullptr, nullptr);
}

int param_get_int(vrnenv* env, int id, int32_t* out) {
  return get_typed(env, id, kParamTypeInt, out);
}
int param_get_long(vrnenv* env, int id, int64_t* out) {
  return get_typed(env, id, kParamTypeLong, out);
}
int param_get_dbl(vrnenv* env, int id, double* out) {
  return get_typed(env, id, kParamTypeDbl, out);
}
int param_get_str(vrnenv* env, int id, char* out) { return get_typed(env, id, kParamTypeStr, out); }

bool param_datacheck_on(vrnenv* env) {
  int32_t v = 0;
  param_get_int(env, VRN_PARAM_DATACHECK, &v);
  return v != 0;
}

int param_set_int(vrnenv* env, int id, int32_t value) {
  return set_typed(env, id, kParamTypeInt, value);
}
int param_set_long(vrnenv* env, int id, int64_t value) {
  return set_typed(env, id, kParamTypeLong, value);
}
int param_set_dbl(vrnenv* env, int id, double value) {
  const vrnparamdesc* d = find_typed(id, kParamTypeDbl);
  return d == nullptr ? VRNERR_BAD_PARAM_NUM : d->ops->set(d, env, &value);
}
int param_set_str(vrnenv* env, int id, const char* value) {
  // The CPU mask is tested for control characters before anything else, so
  // that a mask with a stray byte is named as such.
  if (param_is_encoded(id)) {
    if (int rc = str_check_ctrl(value); rc != 0) return rc;
  }
  const vrnparamdesc* d = find_typed(id, kParamTypeStr);
  return d == nullptr ? VRNERR_BAD_PARAM_NUM : d->ops->set(d, env, value);
}

int param_set_int_if_default(vrnenv* env, int id, const int32_t* current, int32_t value,
                             int* changed) {
  return set_if_default_typed(env, id, kParamTypeInt, current, value, changed);
}
int param_set_long_if_default(vrnenv* env, int id, const int64_t* current, int64_t value,
                              int* changed) {
  return set_if_default_typed(env, id, kParamTypeLong, current, value, changed);
}
int param_set_dbl_if_default(vrnenv* env, int id, const double* current, double value,
                             int* changed) {
  return set_if_default_typed(env, id, kParamTypeDbl, current, value, changed);
}

int param_set_max(vrnenv* env, int id) {
  const vrnparamdesc* d = param_find(id);
  if (d == nullptr || d->ops->set_max == nullptr) return VRNERR_BAD_PARAM_NUM;
  return d->ops->set_max(d, env);
}

int param_is_default(vrnenv* env, int id) {
  const vrnparamdesc* d = param_find(id);
  if (d == nullptr) return 0;
  union {
    int32_t i;
    int64_t l;
    double x;
    char s[kParamStrSize];
  } value;
  if (d->ops->get(d, env, &value) != 0) return 0;
  return d->ops->is_default(d, env, &value);
}

int param_is_default_dbl(vrnenv* env, int id, double value) {
  const vrnparamdesc* d = find_typed(id, kParamTypeDbl);
  return d != nullptr && d->ops->is_default(d, env, &value) ? 1 : 0;
}

int param_get_type(vrnenv*, int id, int* type) {
  const vrnparamdesc* d = param_find(id);
  if (d == nullptr) return VRNERR_BAD_PARAM_NUM;
  *type = d->type & kParamTypeMask;
  return 0;
}

int param_is_internal(int id, int* flag) {
  const vrnparamdesc* d = param_find(id);
  if (d == nullptr) return VRNERR_BAD_PARAM_NUM;
  *flag = (d->type & kParamInternal) != 0 ? 1 : 0;
  return 0;
}

namespace {
int copy_name(int id, bool hier, char* out) {
  const vrnparamdesc* d = param_find(id);
  if (d == nullptr) return VRNERR_BAD_PARAM_NUM;
  const char* name = hier ? d->hier_name : d->old_name;
  const char* text = name != nullptr ? name : "";
  memcpy(out, text, strlen(text) + 1);
  return 0;
}
}  // namespace

int param_get_name(vrnenv*, int id, char* out) { return copy_name(id, false, out); }
int param_get_hiername(vrnenv*, int id, char* out) { return copy_name(id, true, out); }

int param_is_encoded(int id) { return id == VRN_PARAM_CPUMASK ? 1 : 0; }
