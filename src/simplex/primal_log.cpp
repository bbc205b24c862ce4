// Iteration lines of the primal simplex on the results channel: the summary
// line (count and objective, or the scaled or unscaled sum of
// infeasibilities in phase 1) and the detailed line naming the variables
// that entered and left. Printing is never charged to the tick counter.
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "problem/lp_parts.h"
#include "problem/lp_solget.h"
#include "problem/names.h"
#include "runtime/chan.h"
#include "runtime/text.h"
#include "runtime/ticks.h"
#include "simplex/iter_log.h"
#include "simplex/primal_log.h"
#include "simplex/simplex.h"

namespace {

long long iteration_count(const vrnlp* lp) {
  return static_cast<long long>(lp->sol->counters[VRN_SOLCNT_SIMPLEX]);
}

// The objective slot, in phase 1 never a negative one (the sum of
// infeasibilities over the basic variables instead).
double shown_value_primal_log(vrnlp* lp) {
  double v = lp->sol->objective;
  if (lp->primal->phase == 1 && v < 0.0) v = spx_primal_infeas_sum(lp, 1, 1, lp_ticks(nullptr));
  return v;
}

}  // namespace

void spx_primal_log_line(vrnenv* env, vrnlp* lp) {
  ticks_suspend(env);
  const long long it = iteration_count(lp);
  if (it <= 1) spx_print_iteration_banner(env);
  const char* format = lp->primal->phase != 1 ? "Iteration: %5lld    Objective     = %20.6f\n"
                       : lp_is_scaled(lp)     ? "Iteration: %5lld    Scaled infeas = %20.6f\n"
                                              : "Iteration: %5lld    Infeasibility = %20.6f\n";
  chan_printf(env, env->chan_results, format, it, shown_value_primal_log(lp));
  chan_flush(env->chan_results);
  ticks_resume(env);
}

void spx_primal_log_detail(vrnenv* env, vrnlp* lp) {
  ticks_suspend(env);
  const vrnspxwork* w = lp->work;
  const long long it = iteration_count(lp);
  if (it < 2) {
    iter_log_print(env,
                   "\nIteration           Objective     "
                   "       In Variable           Out Variable\n");
  }
  char line[kIterLineBytes];
  iter_log_begin(line, it, lp->primal->phase, lp_is_scaled(lp), shown_value_primal_log(lp));
  char buffer[32];
  const char* tag = "";
  const int32_t enter = w->last_enter;
  if (enter >= 0) {
    const char* name = iter_log_name(lp, enter, buffer, &tag);
    iter_log_put_variable(line, kIterEnterColumn, name, tag);
  }
  if (enter >= 0 && lp->sol->stat[enter] == 1) {
    const char* name = iter_log_name(lp, w->last_leave, buffer, &tag);
    iter_log_put_variable(line, kIterLeaveColumn, name, tag);
    iter_log_put(line, kIterEndColumn, "\n");
  } else {
    const int32_t st = enter >= 0 ? lp->sol->stat[enter] : -1;
    iter_log_put(line, enter >= 0 ? kIterLeaveColumn : kIterEnterColumn,
                 st == 2 ? "    goes to upper bound\n" : "    goes to lower bound\n");
  }
  iter_log_print(env, line);
  ticks_resume(env);
}

