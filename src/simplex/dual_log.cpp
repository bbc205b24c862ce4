// Iteration lines of the dual simplex on the results channel: the short
// line (count and objective, or the scaled or unscaled sum of dual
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
#include "simplex/dual_loop.h"
#include "simplex/iter_log.h"
#include "simplex/simplex.h"

namespace {

// The value a line shows: the phase's objective slot, in phase 1 never a
// negative one (the infeasibility sum instead).
double shown_value(vrnlp* lp) {
  double v = lp->sol->objective;
  if (lp->dual->phase == 1 && v < 0.0) v = spx_dual_infeas_sum(lp, 1, 1, lp_ticks(nullptr));
  return v;
}

}  // namespace

void spx_print_iteration_banner(vrnenv* env) { iter_log_print(env, "\nIteration log . . .\n"); }

void spx_dual_log_short(vrnenv* env, vrnlp* lp) {
  ticks_suspend(env);
  const long long it = static_cast<long long>(lp->sol->counters[VRN_SOLCNT_SIMPLEX]);
  if (it <= 1) spx_print_iteration_banner(env);
  const double v = shown_value(lp);
  const char* format = lp->dual->phase != 1 ? "Iteration: %5lld   Dual objective     = %20.6f\n"
                       : lp_is_scaled(lp)   ? "Iteration: %5lld   Scaled dual infeas = %20.6f\n"
                                            : "Iteration: %5lld   Dual infeasibility = %20.6f\n";
  chan_printf(env, env->chan_results, format, it, v);
  chan_flush(env->chan_results);
  ticks_resume(env);
}

void spx_dual_log_detail(vrnenv* env, vrnlp* lp) {
  ticks_suspend(env);
  const vrnspxwork* w = lp->work;
  const long long it = static_cast<long long>(lp->sol->counters[VRN_SOLCNT_SIMPLEX]);
  if (it < 2) {
    iter_log_print(env,
                   "\nIteration      Dual Objective     "
                   "       In Variable           Out Variable\n");
  }
  char line[kIterLineBytes];
  iter_log_begin(line, it, lp->dual->phase, lp_is_scaled(lp), shown_value(lp));
  char buffer[32];
  const char* tag = "";
  const int32_t enter = w->last_enter;
  const int32_t leave_pos = w->last_pos;
  if (enter >= 0) {
    const char* name = iter_log_name(lp, enter, buffer, &tag);
    if (leave_pos >= 0 && tag[0] != '\0') tag = enter < lp->data->icols ? " range" : " slack";
    iter_log_put_variable(line, kIterEnterColumn, name, tag);
  }
  if (enter >= 0 && leave_pos >= 0) {
    const char* name = iter_log_name(lp, w->last_leave, buffer, &tag);
    iter_log_put_variable(line, kIterLeaveColumn, name, tag);
    iter_log_put(line, kIterEndColumn, "\n");
  } else {
    const int32_t st = enter >= 0 ? lp->sol->stat[enter] : -1;
    const char* tail = st == 2   ? "    goes to upper bound\n"
                       : st == 0 ? "    goes to lower bound\n"
                       : st == 1 ? "      leaves superbasis\n"
                                 : "\n";
    iter_log_put(line, enter >= 0 ? kIterLeaveColumn : kIterEnterColumn, tail);
  }
  iter_log_print(env, line);
  ticks_resume(env);
}
