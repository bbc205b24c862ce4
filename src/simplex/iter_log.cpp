#include "simplex/iter_log.h"

#include <math.h>
#include <stdio.h>
#include <string.h>

#include "problem/lp_parts.h"
#include "problem/names.h"
#include "runtime/chan.h"
#include "runtime/text.h"
#include "runtime/ticks.h"

namespace {

constexpr int kValueColumn = 9;
constexpr int kColumnField = 23;
constexpr int kRowField = 17;

}  // namespace

void iter_log_begin(char* line, long long it, int phase, bool scaled, double value) {
  str_fill_blanks(line, kIterEnterColumn);
  snprintf(line, kIterLineBytes, phase != 1 ? "%6lld   " : scaled ? "%6lld sI" : "%6lld  I", it);
  line[strlen(line)] = ' ';
  snprintf(line + kValueColumn, kIterLineBytes - kValueColumn,
           fabs(value) >= 1e11 ? "%20.6e" : "%20.6f", value);
}

void iter_log_put(char* line, int at, const char* text) {
  snprintf(line + at, static_cast<size_t>(kIterLineBytes - at), "%s", text);
}

const char* iter_log_name(const vrnlp* lp, int32_t j, char* buffer, const char** tag) {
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

void iter_log_put_variable(char* line, int at, const char* name, const char* tag) {
  const int field = tag[0] == '\0' ? kColumnField : kRowField;
  const int64_t len = str_len(name);
  const int pad = len < field ? field - static_cast<int>(len) : 0;
  str_fill_blanks(line + at, pad);
  iter_log_put(line, at + pad, name);
  if (tag[0] != '\0') iter_log_put(line, at + kRowField, tag);
}

void iter_log_print(vrnenv* env, const char* text) {
  ticks_suspend(env);
  chan_printf(env, env->chan_results, "%s", text);
  chan_flush(env->chan_results);
  ticks_resume(env);
}
