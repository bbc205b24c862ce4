// The error handler and the builders of message lines from the table.
#include <stdio.h>

#include "params/params.h"
#include "runtime/chan.h"
#include "runtime/env.h"
#include "runtime/err.h"
#include "runtime/ticks.h"

namespace {

constexpr int kHiddenPrintPresolveErrors = 1043;  // int: print the quiet codes when non-zero

// Outcomes of presolve that callers normally handle themselves: they are
// errors of the call but not worth a line unless asked for.
bool is_quiet_code(int code) {
  switch (code) {
    case VRNERR_PRESLV_INF_OR_UNBD:
    case VRNERR_PRESLV_ABORT:
    case VRNERR_PRESLV_INF:
    case VRNERR_PRESLV_UNBD:
    case VRNERR_PRESLV_TIME_LIM:
    case VRNERR_PRESLV_DETTIME_LIM:
      return true;
    default:
      return false;
  }
}

bool quiet_codes_wanted(vrnenv* env) {
  int32_t value = 0;
  return param_get_int(env, kHiddenPrintPresolveErrors, &value) == 0 && value != 0;
}

// "VARNO Error %5d: <text>.\n" into buf; the unknown-code form carries two
// blanks after the colon, as the handler has always printed it.
void format_status_line(int code, char* buf, size_t size) {
  const char* text = err_table_text(code);
  if (text != nullptr) {
    snprintf(buf, size, "VARNO Error %5d: %s.\n", code, text);
  } else {
    snprintf(buf, size, "VARNO Error %5d:  Unknown error code.\n", code);
  }
}

}  // namespace

void err_print_status_line(vrnenv* env, int code) {
  if (!env_is_valid(env)) return;
  // Error output is bookkeeping, not work: it must not move the deterministic clock.
  ticks_suspend(env);
  char line[1024];
  format_status_line(code, line, sizeof line);
  // "%s": placeholders of the row text are printed as they stand.
  chan_printf(env, env->chan_error, "%s", line);
  ticks_resume(env);
}

void err_report_status(vrnenv* env, int* status) {
  if (status == nullptr) return;
  if (*status <= 0) {
    *status = -*status;
    return;
  }
  const int code = *status;
  if (!env_is_valid(env)) return;
  if (code == kStatusTeamAbort) return;
  if (is_quiet_code(code) && !quiet_codes_wanted(env)) return;
  err_print_status_line(env, code);
}

const char* err_message_text(vrnenv* env, int code) {
  if (env == nullptr) return "";
  const char* text = err_table_text(code);
  if (text != nullptr) {
    snprintf(env->message_buffer, sizeof env->message_buffer, "VARNO Error %5d: %s.\n", code, text);
  } else {
    snprintf(env->message_buffer, sizeof env->message_buffer, "Unknown error code %d.\n", code);
  }
  return env->message_buffer;
}

char* err_message_into(int code, char* buf) {
  if (buf == nullptr) return nullptr;
  const char* text = err_table_text(code);
  snprintf(buf, VRN_ERRORSTRING_SIZE, "VARNO Error %5d: %s.\n", code,
           text != nullptr ? text : "Unknown error code");
  return text != nullptr ? buf : nullptr;
}
