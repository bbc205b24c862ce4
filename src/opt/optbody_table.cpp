// The table of optimiser bodies and the one place an absent body answers.
#include <atomic>

#include "opt/optbody.h"
#include "opt/optentry.h"
#include "presolve/presolve.h"
#include "presolve/presolve_run.h"
#include "runtime/err.h"
#include "simplex/binv.h"
#include "simplex/sbranch.h"
#include "simplex/spx_driver.h"

namespace {

// A slot stays NULL until its subsystem is in the library.
vrnoptbodies builtin_bodies() {
  vrnoptbodies t = {};
  t.primal = spx_primopt_entry;
  t.dual = spx_dualopt_entry;
  t.pivotin = spx_pivotin;
  t.pivotout = spx_pivotout;
  t.strongbranch = sbranch_api;
  t.presolve = presolve_run;
  // Presolve's self-check solves through the optimiser layer without
  // depending on it.
  presolve_set_reference_solver([](vrnenv* env, vrnlp* lp) { return optentry_lpopt(env, lp, nullptr); });
  // The automatic LP method asks whether the stored basis is primal feasible.
  t.basis_test = spx_check_pfeas;
  return t;
}

}  // namespace

const vrnoptbodies kOptBodiesBuiltin = builtin_bodies();

namespace {

std::atomic<const vrnoptbodies*> active_optbody_table{&kOptBodiesBuiltin};

}  // namespace

const vrnoptbodies* optbody_table(void) {
  return active_optbody_table.load(std::memory_order_acquire);
}

const vrnoptbodies* optbody_install(const vrnoptbodies* table) {
  return active_optbody_table.exchange(table != nullptr ? table : &kOptBodiesBuiltin,
                                       std::memory_order_acq_rel);
}

int optbody_absent(vrnenv* env) {
  int status = VRNERR_UNSUPPORTED_OPERATION;
  err_report_status(env, &status);
  return -VRNERR_UNSUPPORTED_OPERATION;
}
