// Shared inside src/params: the name indexes, the typed value access the
// operation tables use, and the cross-parameter and side-effect hooks.
#pragma once

#include <stdint.h>

#include "params/params.h"
#include "varno.h"

constexpr int kParamPublicCount = 188;

// The public descriptors sorted by old and by hierarchical name (byte-wise
// strcmp order), kParamPublicCount entries each.
extern const vrnparamdesc* const* const param_old_name_index;
extern const vrnparamdesc* const* const param_hier_name_index;

// Typed access to a descriptor's value in env's blocks.
template <class T>
inline T* param_slot(const vrnparamdesc* d, vrnenv* env) {
  return static_cast<T*>(param_value_ptr(d, env));
}

// Double set: the exclusive combinations of polish and tuning limits that a
// new value of d would create. 1807 or 0.
int param_check_dbl_combination(const vrnparamdesc* d, vrnenv* env, double value);

// String set: the steps that precede the store for the encoding names (the
// converter switch) and the CPU mask. 0, 1003 or 1811.
int param_str_encoding_change(const vrnparamdesc* d, vrnenv* env, const char* value);
int param_str_check_cpumask(const char* value);

// Side effects after an int or long store: screen output, recording, seed.
int param_apply_side_effect(vrnenv* env, int id);
// The screen destinations follow the value of 1035.
void param_apply_screen_output(vrnenv* env);
// Both words of the random state take the value of 1124.
void param_apply_random_seed(vrnenv* env);
