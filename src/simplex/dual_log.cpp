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
#include "simplex/simplex.h"

namespace {

constexpr int kLineBytes = 1024;
constexpr int kValueColumn = 9;
constexpr int kEnterColumn = 29;
constexpr int kLeaveColumn = 52;
constexpr int kEndColumn = 75;
constexpr int kColumnField = 23;  // a column's name, right-aligned
constexpr int kRowField = 17;     // a row's name, then its tag

// The value a line shows: the phase's objective slot, in phase 1 never a
// negative one (the infeasibility sum instead).
double shown_value(vrnlp* lp) {
  double v = lp->sol->objective;
  if (lp->dual->phase == 1 && v < 0.0) v = spx_dual_infeas_sum(lp, 1, 1, lp_ticks(nullptr));
  return v;
}

// Writes text at column at of the line, never past its end.
void put(char* line, int at, const char* text) {
  snprintf(line + at, static_cast<size_t>(kLineBytes - at), "%s", text);
}

// The name of working variable j and its row tag ("" for a column): a
// column by its own name, a range column, slack or artificial by its row.
const char* name_of(const vrnlp* lp, int32_t j, char* buffer, const char** tag) {
  const vrnlpdata* d = lp->data;
  if (j < d->cols) {
    *tag = "";
    return names_col_or_default(names_array(d->colnames), d->cols, j, buffer);
  }
  int32_t row;
  if (j < d->icols) {
    row = d->matind[d->matbeg[j]];
    *tag = " range";
  } else {
    row = d->slack_row[j - d->icols];
    *tag = j < d->slack_end ? " slack" : " artif";
  }
  return names_row_or_default(names_array(d->rownames), d->rows, row, buffer);
}

// A variable's field at column at: a column right-aligned in 23, a row
// name right-aligned in 17 followed by its tag.
void put_variable(char* line, int at, const char* name, const char* tag) {
  const int field = tag[0] == '\0' ? kColumnField : kRowField;
  const int64_t len = str_len(name);
  const int pad = len < field ? field - static_cast<int>(len) : 0;
  str_fill_blanks(line + at, pad);
  put(line, at + pad, name);
  if (tag[0] != '\0') put(line, at + kRowField, tag);
}

void print_line(vrnenv* env, const char* text) {
  ticks_suspend(env);
  chan_printf(env, env->chan_results, "%s", text);
  chan_flush(env->chan_results);
  ticks_resume(env);
}

}  // namespace

void spx_print_iteration_banner(vrnenv* env) { print_line(env, "\nIteration log . . .\n"); }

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
    print_line(env,
               "\nIteration      Dual Objective     "
               "       In Variable           Out Variable\n");
  }
  char line[kLineBytes];
  str_fill_blanks(line, kEnterColumn);
  const int phase = lp->dual->phase;
  snprintf(line, sizeof line, phase != 1 ? "%6lld   " : lp_is_scaled(lp) ? "%6lld sI" : "%6lld  I",
           it);
  line[strlen(line)] = ' ';
  const double v = shown_value(lp);
  snprintf(line + kValueColumn, sizeof line - kValueColumn, fabs(v) < 1e11 ? "%20.6f" : "%20.6e",
           v);
  char buffer[32];
  const char* tag = "";
  const int32_t enter = w->last_enter;
  const int32_t leave_pos = w->last_pos;
  if (enter >= 0) {
    const char* name = name_of(lp, enter, buffer, &tag);
    if (leave_pos >= 0 && tag[0] != '\0') tag = enter < lp->data->icols ? " range" : " slack";
    put_variable(line, kEnterColumn, name, tag);
  }
  if (enter >= 0 && leave_pos >= 0) {
    const char* name = name_of(lp, w->last_leave, buffer, &tag);
    put_variable(line, kLeaveColumn, name, tag);
    put(line, kEndColumn, "\n");
  } else {
    const int32_t st = enter >= 0 ? lp->sol->stat[enter] : -1;
    const char* tail = st == 2   ? "    goes to upper bound\n"
                       : st == 0 ? "    goes to lower bound\n"
                       : st == 1 ? "      leaves superbasis\n"
                                 : "\n";
    put(line, enter >= 0 ? kLeaveColumn : kEnterColumn, tail);
  }
  chan_printf(env, env->chan_results, "%s", line);
  chan_flush(env->chan_results);
  ticks_resume(env);
}
