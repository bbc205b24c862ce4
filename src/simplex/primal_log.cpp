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
#include "simplex/primal_log.h"
#include "simplex/simplex.h"

namespace {

constexpr int kLineBytes = 1024;
constexpr int kValueColumn = 9;
constexpr int kEnterColumn = 29;
constexpr int kLeaveColumn = 52;
constexpr int kEndColumn = 75;
constexpr int kColumnField = 23;  // a column's name, right-aligned
constexpr int kRowField = 17;     // a row's name, then its tag

long long iteration_count(const vrnlp* lp) {
  return static_cast<long long>(lp->sol->counters[VRN_SOLCNT_SIMPLEX]);
}

// The objective slot, in phase 1 never a negative one (the sum of
// infeasibilities over the basic variables instead).
double shown_value(vrnlp* lp) {
  double v = lp->sol->objective;
  if (lp->primal->phase == 1 && v < 0.0) v = spx_primal_infeas_sum(lp, 1, 1, lp_ticks(nullptr));
  return v;
}

void put(char* line, int at, const char* text) {
  snprintf(line + at, static_cast<size_t>(kLineBytes - at), "%s", text);
}

// Working variable j's name and row tag ("" for a column): a range column,
// slack or artificial is named by its row.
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

// A column's name right-aligned in 23; a row's in 17 followed by its tag. A
// longer name is cut by whatever the next field writes.
void put_variable(char* line, int at, const char* name, const char* tag) {
  const int field = tag[0] == '\0' ? kColumnField : kRowField;
  const int64_t len = str_len(name);
  const int pad = len < field ? field - static_cast<int>(len) : 0;
  str_fill_blanks(line + at, pad);
  put(line, at + pad, name);
  if (tag[0] != '\0') put(line, at + kRowField, tag);
}

void print(vrnenv* env, const char* text) {
  chan_printf(env, env->chan_results, "%s", text);
  chan_flush(env->chan_results);
}

}  // namespace

void spx_primal_log_line(vrnenv* env, vrnlp* lp) {
  ticks_suspend(env);
  const long long it = iteration_count(lp);
  if (it <= 1) spx_print_iteration_banner(env);
  const char* format = lp->primal->phase != 1 ? "Iteration: %5lld    Objective     = %20.6f\n"
                       : lp_is_scaled(lp)     ? "Iteration: %5lld    Scaled infeas = %20.6f\n"
                                              : "Iteration: %5lld    Infeasibility = %20.6f\n";
  chan_printf(env, env->chan_results, format, it, shown_value(lp));
  chan_flush(env->chan_results);
  ticks_resume(env);
}

void spx_primal_log_detail(vrnenv* env, vrnlp* lp) {
  ticks_suspend(env);
  const vrnspxwork* w = lp->work;
  const long long it = iteration_count(lp);
  if (it < 2) {
    print(env,
          "\nIteration           Objective     "
          "       In Variable           Out Variable\n");
  }
  char line[kLineBytes];
  str_fill_blanks(line, kEnterColumn);
  const int phase = lp->primal->phase;
  snprintf(line, sizeof line, phase != 1 ? "%6lld   " : lp_is_scaled(lp) ? "%6lld sI" : "%6lld  I",
           it);
  line[strlen(line)] = ' ';
  const double v = shown_value(lp);
  snprintf(line + kValueColumn, sizeof line - kValueColumn, fabs(v) >= 1e11 ? "%20.6e" : "%20.6f",
           v);
  char buffer[32];
  const char* tag = "";
  const int32_t enter = w->last_enter;
  if (enter >= 0) {
    const char* name = name_of(lp, enter, buffer, &tag);
    put_variable(line, kEnterColumn, name, tag);
  }
  if (enter >= 0 && lp->sol->stat[enter] == 1) {
    const char* name = name_of(lp, w->last_leave, buffer, &tag);
    put_variable(line, kLeaveColumn, name, tag);
    put(line, kEndColumn, "\n");
  } else {
    const int32_t st = enter >= 0 ? lp->sol->stat[enter] : -1;
    put(line, enter >= 0 ? kLeaveColumn : kEnterColumn,
        st == 2 ? "    goes to upper bound\n" : "    goes to lower bound\n");
  }
  print(env, line);
  ticks_resume(env);
}

