// Operations shared inside the presolve folder: the postsolve record pool and
// its pushes, the context operations through which passes edit the record
// without breaking its invariants, matrix maintenance and the scratch cache.
// Statuses: 0, 1001 out of memory, 1012 size limits, 1101 infeasible or
// unbounded, 1117 infeasible. A failing operation keeps the reductions made
// before it; the record stays consistent.
#pragma once

#include <stdint.h>

#include "presolve/presolve.h"
#include "runtime/env.h"
#include "runtime/ticks.h"

// A bound at or beyond this magnitude is infinite.
constexpr double kPresolveInf = 1e20;
// Postsolve records store this where a bound is absent.
constexpr double kPresolveAbsent = 1e75;
// Entries of at most this magnitude are dropped.
constexpr double kPresolveTiny = 1e-13;

// The counter an operation charges: the environment's current one, or the
// default counter without an environment.
inline detclock* presolve_ticks(vrnenv* env) {
  return env != nullptr && env->tickctx != nullptr && env->tickctx->current != nullptr
             ? env->tickctx->current
             : default_tick_counter();
}
