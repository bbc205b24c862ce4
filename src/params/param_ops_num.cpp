// Typed operations of the three numeric value types. One template carries
// the shared shape (info, get, set, reset, compare); each type supplies how
// its bounds are read and how a new value is checked.
#include <math.h>
#include <stdint.h>

#include "params/params_internal.h"

namespace {

// Integer values have no exceptions to their bounds.
template <class T>
int check_range(T value, T min, T max) {
  if (value < min) return VRNERR_PARAM_TOO_SMALL;
  if (value > max) return VRNERR_PARAM_TOO_BIG;
  return 0;
}

struct IntTraits {
  using T = int32_t;
  static const auto& v(const vrnparamdesc* d) { return d->v.i; }
  // Thread-count maxima are stored as symbolic codes and resolved per
  // environment, so a descriptor never carries a machine-dependent number.
  static T bound(const vrnparamdesc* d, vrnenv* env, T raw, int32_t flag) {
    return (d->type & flag) != 0 ? param_resolve_sym(env, raw) : raw;
  }
  static int check(const vrnparamdesc*, vrnenv*, T value, T min, T max) {
    return check_range(value, min, max);
  }
};

struct LongTraits {
  using T = int64_t;
  static const auto& v(const vrnparamdesc* d) { return d->v.l; }
  // No long descriptor is symbolic; a flag, were one set, makes the bound 0.
  static T bound(const vrnparamdesc* d, vrnenv*, T raw, int32_t flag) {
    return (d->type & flag) != 0 ? 0 : raw;
  }
  static int check(const vrnparamdesc*, vrnenv*, T value, T min, T max) {
    return check_range(value, min, max);
  }
};

struct DblTraits {
  using T = double;
  static const auto& v(const vrnparamdesc* d) { return d->v.d; }
  static T bound(const vrnparamdesc*, vrnenv*, T raw, int32_t) { return raw; }
  static int check(const vrnparamdesc* d, vrnenv* env, T value, T min, T max) {
    // A NaN passes every ordered bound test and would then poison every
    // comparison an optimiser makes with the parameter: refuse it.
    if (isnan(value)) return VRNERR_BAD_ARGUMENT;
    // Equal bounds (0 and 0) mark parameters that take any value.
    if (min != max) {
      if (int rc = check_range(value, min, max); rc != 0) return rc;
    }
    return param_check_dbl_combination(d, env, value);
  }
};

template <class Tr>
struct NumOps {
  using T = typename Tr::T;
  static T min(const vrnparamdesc* d, vrnenv* env) {
    return Tr::bound(d, env, Tr::v(d).min, kParamSymMin);
  }
  static T max(const vrnparamdesc* d, vrnenv* env) {
    return Tr::bound(d, env, Tr::v(d).max, kParamSymMax);
  }
  static T def(const vrnparamdesc* d, vrnenv* env) {
    return Tr::bound(d, env, Tr::v(d).def, kParamSymDef);
  }
  static int info(const vrnparamdesc* d, vrnenv* env, void* pdef, void* pmin, void* pmax) {
    if (pdef != nullptr) *static_cast<T*>(pdef) = def(d, env);
    if (pmin != nullptr) *static_cast<T*>(pmin) = min(d, env);
    if (pmax != nullptr) *static_cast<T*>(pmax) = max(d, env);
    return 0;
  }
  static int get(const vrnparamdesc* d, vrnenv* env, void* out) {
    *static_cast<T*>(out) = *param_slot<T>(d, env);
    return 0;
  }
  static int set(const vrnparamdesc* d, vrnenv* env, const void* in) {
    const T value = *static_cast<const T*>(in);
    if (int rc = Tr::check(d, env, value, min(d, env), max(d, env)); rc != 0) return rc;
    *param_slot<T>(d, env) = value;
    return 0;
  }
  static int set_default(const vrnparamdesc* d, vrnenv* env) {
    *param_slot<T>(d, env) = def(d, env);
    return 0;
  }
  static int set_min(const vrnparamdesc* d, vrnenv* env) {
    *param_slot<T>(d, env) = min(d, env);
    return 0;
  }
  static int set_max(const vrnparamdesc* d, vrnenv* env) {
    *param_slot<T>(d, env) = max(d, env);
    return 0;
  }
  static int is_default(const vrnparamdesc* d, vrnenv* env, const void* value) {
    return *static_cast<const T*>(value) == def(d, env) ? 1 : 0;
  }
  static int set_if_default(const vrnparamdesc* d, vrnenv* env, const void* current,
                            const void* value, int* changed) {
    if (changed != nullptr) *changed = 0;
    const T now = current != nullptr ? *static_cast<const T*>(current) : *param_slot<T>(d, env);
    // Written as a negated equality so that a NaN counts as different.
    if (!(now == def(d, env))) return 0;
    if (int rc = set(d, env, value); rc != 0) return rc;
    if (changed != nullptr) *changed = 1;
    return 0;
  }
  static constexpr vrnparamops table = {info,    get,     set,        set_default,
                                        set_min, set_max, is_default, set_if_default};
};

}  // namespace

const vrnparamops param_ops_int = NumOps<IntTraits>::table;
const vrnparamops param_ops_long = NumOps<LongTraits>::table;
const vrnparamops param_ops_dbl = NumOps<DblTraits>::table;
