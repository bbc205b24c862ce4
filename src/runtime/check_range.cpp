// The begin/end range check of functions that take an index range. Its
// messages name the caller's function, so it prints them itself.
#include "runtime/chan.h"
#include "runtime/check.h"
#include "runtime/env.h"
#include "runtime/err.h"

namespace {
constexpr int kBeginTooSmall = 1205;
constexpr int kEndTooLarge = 1206;
}  // namespace

int api_check_begin_end(vrnenv* env, const char* api_name, int64_t begin, int64_t end,
                        int64_t lo, int64_t hi) {
  if (end < begin) return 1;  // an empty range is always acceptable
  int valid = 1;
  // Both bounds are reported when both are wrong, so one call shows the
  // client every fault of the range.
  if (begin < lo) {
    chan_printf(env, env->chan_error, err_message_text(env, kBeginTooSmall), api_name,
                static_cast<long long>(begin), static_cast<long long>(lo));
    valid = 0;
  }
  if (end >= hi) {
    chan_printf(env, env->chan_error, err_message_text(env, kEndTooLarge), api_name,
                static_cast<long long>(end), static_cast<long long>(hi - 1));
    valid = 0;
  }
  return valid;
}
