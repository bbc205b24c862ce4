// Typed operations of string parameters: texts of at most 512 characters
// held inline in their block. Strings have no minimum or maximum.
#include <string.h>

#include "params/params_internal.h"

namespace {

// Copies a text known to fit (at most kParamStrMax characters) with its NUL.
void copy_text(char* dst, const char* src) {
  const size_t n = strnlen(src, kParamStrMax);
  memcpy(dst, src, n);
  dst[n] = '\0';
}

int info(const vrnparamdesc* d, vrnenv*, void* def, void* min, void* max) {
  if (min != nullptr || max != nullptr) return VRNERR_BAD_ARGUMENT;
  if (def != nullptr) copy_text(static_cast<char*>(def), d->v.s);
  return 0;
}

int get(const vrnparamdesc* d, vrnenv* env, void* out) {
  copy_text(static_cast<char*>(out), param_slot<char>(d, env));
  return 0;
}

int set(const vrnparamdesc* d, vrnenv* env, const void* in) {
  const char* text = in != nullptr ? static_cast<const char*>(in) : "";
  if (strnlen(text, kParamStrMax + 1) > static_cast<size_t>(kParamStrMax))
    return VRNERR_STR_PARAM_TOO_LONG;
  if (param_is_encoded(d->id)) {
    if (int rc = param_str_check_cpumask(text); rc != 0) return rc;
  }
  // The converter switches last, once every test has passed, so the stored
  // name and the converter in use never disagree.
  if (int rc = param_str_encoding_change(d, env, text); rc != 0) return rc;
  copy_text(param_slot<char>(d, env), text);
  return 0;
}

int set_default(const vrnparamdesc* d, vrnenv* env) {
  copy_text(param_slot<char>(d, env), d->v.s);
  return 0;
}

int is_default(const vrnparamdesc* d, vrnenv*, const void* value) {
  return value != nullptr && strcmp(static_cast<const char*>(value), d->v.s) == 0 ? 1 : 0;
}

int set_if_default(const vrnparamdesc* d, vrnenv* env, const void* current, const void* value,
                   int* changed) {
  if (changed != nullptr) *changed = 0;
  const void* now = current != nullptr ? current : param_slot<char>(d, env);
  if (!is_default(d, env, now)) return 0;
  if (int rc = set(d, env, value); rc != 0) return rc;
  if (changed != nullptr) *changed = 1;
  return 0;
}

}  // namespace

const vrnparamops param_ops_str = {info,    get,     set,        set_default,
                                   nullptr, nullptr, is_default, set_if_default};
