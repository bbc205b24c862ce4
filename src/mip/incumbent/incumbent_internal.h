// Helpers shared by the incumbent store's files: the fields that hot readers
// read without the lock, the install step and the steps after a new
// incumbent.
#pragma once

#include <atomic>

#include "mip/incumbent/incumbent.h"

// cutoff, param_cutoff, the incumbent's objective, values_missing and
// thread_nodes are written under the write lock but read without it (the
// early rejection of incumbent_update and the unlocked accessors); relaxed
// atomic access keeps those reads well defined, and a value one update old
// is acceptable to their callers.
template <class T>
inline T inc_load(const T& field) {
  return std::atomic_ref<T>(const_cast<T&>(field)).load(std::memory_order_relaxed);
}
template <class T>
inline void inc_store(T& field, T value) {
  std::atomic_ref<T>(field).store(value, std::memory_order_relaxed);
}

// The lattice rounding of a value t below which cutoffs are taken: the
// largest lattice value below t plus the integrality allowance, or t.
double incumbent_round_to_lattice(const vrnincumbent* s, double t);
// t plus the parameter slack (1e-10 + |1e-10 t|), rounded when nonbasic_tol
// is 0; 1e75 stays.
double incumbent_param_slack(const vrnincumbent* s, double t);

// Installs candidate into rec with cutoff c (copy or move). Copy mode may
// need room: 1001 then, with rec unchanged. Move mode cannot fail.
int incumbent_install(vrnenv* env, vrnincumbentrecord* rec, vrnmipsol* candidate, int copy,
                      double c);
// Steps after a new incumbent that run under the write lock: count (when
// count is set), search-context note and re-key, prune.
void incumbent_after_locked(vrnenv* env, vrnincumbent* s, int count);
// Reduced-cost fixing, outside the lock.
void incumbent_after_unlocked(vrnenv* env, vrnincumbent* s);
// Moves the incumbent to the front of the recent list when it qualifies.
void incumbent_maybe_push(vrnenv* env, vrnincumbentrecord* rec);
