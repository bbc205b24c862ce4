// The modelling-assistance warning handler: the per-environment counter block
// that limits repetitions of a code, the building of a warning's text from its
// payload, and its delivery to the problem's modelling-assistance callback or
// to the warning channel. The scans only hand over {code, payload}.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "api/datacheck.h"
#include "api/datacheck_scans.h"
#include "io/encoding.h"
#include "params/callback.h"
#include "params/callback_context.h"
#include "params/params.h"
#include "params/term.h"
#include "problem/lp.h"
#include "runtime/chan.h"
#include "runtime/env.h"
#include "runtime/mem.h"

namespace {

using handler_fn = int (*)(vrnenv*, const vrnwarning*, warning_counters*);

constexpr size_t kCallbackTextBytes = 8232;  // formatted UTF-8 text for a callback
constexpr int64_t kCallbackApiBytes = 2048;  // the same text in the interface encoding
constexpr int kWarningHandlerStatusNoMemory = 1001;
constexpr int kStatusCallbackStop = 1006;
constexpr int kStatusNoRow = 1200;

const char* const kLimitText =
    "Too many warnings of this type have been detected.  All further warnings of this type "
    "will be ignored";

const warning_row* find_row(int code) {
  const warning_row key{code, nullptr};
  return static_cast<const warning_row*>(
      bsearch(&key, warning_table, kWarningRows, sizeof(warning_row), warning_code_cmp));
}

// A problem's status after a termination request raised while its
// modelling-assistance callback ran. The incumbent store of a MIP search is
// not part of this library yet, so a MIP counts as having none.
void set_terminated_status(vrnlp* lp, int term) {
  if (!lp_is_valid(lp)) return;
  lp->status = lp_is_mip(lp) ? 114 : term;
}

// "%s %s" of a qualifier word and an object's name text.
const char* qualified(char* out, const char* word, const char* name) {
  snprintf(out, kWarningTextSize + 16, "%s %s", word, name);
  return out;
}

// Arguments of 1036: the two name texts chosen by the kind of coefficient.
int emit_single(vrnenv* env, vrnlp* lp, warning_counters* b, const char* fmt,
                const wp_single* w) {
  char n1[kWarningTextSize], n2[kWarningTextSize];
  char pair[2 * kWarningTextSize + 8], place[kWarningTextSize + 16];
  const char* first = "";
  const char* second = "";
  auto column = [&](int64_t j) { return warning_object_name(env, lp, b, 0, j, n1); };
  auto two_columns = [&]() {
    warning_object_name(env, lp, b, 0, w->column, n1);
    warning_object_name(env, lp, b, 0, w->column2, n2);
    snprintf(pair, sizeof pair, "%s and %s", n1, n2);
    return pair;
  };
  switch (w->kind) {
    case 1: {
      first = column(w->column);
      // The objective list and its names are kept by the multi-objective
      // store, which this library does not hold yet: objective 0 is unnamed.
      second = "objective";
      break;
    }
    case 2: first = column(w->column); second = "lower bound"; break;
    case 3: first = column(w->column); second = "upper bound"; break;
    case 4:
      first = column(w->column);
      second = warning_object_name(env, lp, b, 1, w->owner, n2);
      break;
    case 5:
      first = "right-hand side";
      second = warning_object_name(env, lp, b, 1, w->owner, n2);
      break;
    case 6:
      first = "right-hand side";
      second = qualified(place, "quadratic", warning_object_name(env, lp, b, 2, w->owner, n2));
      break;
    case 7:
      first = column(w->column);
      second = qualified(place, "quadratic", warning_object_name(env, lp, b, 2, w->owner, n2));
      break;
    case 8:
      first = two_columns();
      second = qualified(place, "quadratic", warning_object_name(env, lp, b, 2, w->owner, n2));
      break;
    case 9:
      first = "right-hand side";
      second = qualified(place, "indicator", warning_object_name(env, lp, b, 3, w->owner, n2));
      break;
    case 10:
      first = column(w->column);
      second = qualified(place, "indicator", warning_object_name(env, lp, b, 3, w->owner, n2));
      break;
    case 11: first = two_columns(); second = "quadratic objective"; break;
    case 12:
      first = column(w->column);
      second = warning_object_name(env, lp, b, 6, w->owner, n2);
      break;
    default: break;
  }
  return warning_emit(env, lp, 1036, env->chan_warning, fmt, first, second, w->p, w->q);
}

// Builds the text arguments of one warning and delivers it.
int emit_by_code(vrnenv* env, warning_counters* b, int code, const void* payload,
                 const char* fmt) {
  vrnlp* lp = b->problem;
  vrnchannel* ch = env->chan_warning;
  char t[5][kWarningTextSize];
  auto N = [&](int slot, int kind, int64_t i) {
    return warning_object_name(env, lp, b, kind, i, t[slot]);
  };
  if (code == 1062 || code == 1063) return warning_emit(env, lp, code, ch, fmt);
  if ((code >= 1001 && code <= 1030) || (code >= 1043 && code <= 1046) ||
      (code >= 1058 && code <= 1060)) {
    const auto* w = static_cast<const wp_value*>(payload);
    switch (code) {
      case 1001: case 1002: case 1003: case 1004: case 1005: case 1006: case 1044:
        return warning_emit(env, lp, code, ch, fmt, N(0, 0, w->second));
      case 1007: case 1008: case 1043:
        return warning_emit(env, lp, code, ch, fmt, N(0, 1, w->first));
      case 1013: case 1014: return warning_emit(env, lp, code, ch, fmt, N(0, 2, w->first));
      case 1021: case 1022: return warning_emit(env, lp, code, ch, fmt, N(0, 3, w->first));
      case 1025: case 1026: return warning_emit(env, lp, code, ch, fmt, N(0, 4, w->first));
      case 1029: case 1030: return warning_emit(env, lp, code, ch, fmt, N(0, 5, w->first));
      case 1011: case 1012: case 1046:
        return warning_emit(env, lp, code, ch, fmt, N(0, 0, w->first), N(1, 0, w->second));
      case 1017: case 1018:
        return warning_emit(env, lp, code, ch, fmt, N(0, 2, w->owner), N(1, 0, w->first),
                            N(2, 0, w->second));
      default: break;
    }
    int kind = 1;  // 1009, 1010, 1045
    if (code == 1015 || code == 1016) kind = 2;
    if (code == 1019 || code == 1020) kind = 3;
    if (code == 1023 || code == 1024) kind = 4;
    if (code == 1027 || code == 1028) kind = 5;
    if (code >= 1058) kind = 6;
    return warning_emit(env, lp, code, ch, fmt, N(0, kind, w->first), N(1, 0, w->second));
  }
  switch (code) {
    case 1033: case 1034: case 1035: {
      const auto* w = static_cast<const wp_kappa*>(payload);
      const double share = 100.0 * static_cast<double>(w->count) / static_cast<double>(w->total);
      return warning_emit(env, lp, code, ch, fmt, share, static_cast<long long>(w->count),
                          w->threshold);
    }
    case 1036: return emit_single(env, lp, b, fmt, static_cast<const wp_single*>(payload));
    case 1037: case 1038: {
      const auto* w = static_cast<const wp_gap*>(payload);
      return warning_emit(env, lp, code, ch, fmt, w->rel, code == 1037 ? w->offset : w->abs);
    }
    case 1039: {
      const auto* w = static_cast<const wp_chain*>(payload);
      return warning_emit(env, lp, code, ch, fmt, static_cast<long long>(w->length),
                          warning_column_name(env, lp, b, w->first, t[0]),
                          warning_column_name(env, lp, b, w->second, t[1]),
                          warning_column_name(env, lp, b, w->last, t[2]));
    }
    case 1040: case 1041: {
      const auto* w = static_cast<const wp_rowcol*>(payload);
      return warning_emit(env, lp, code, ch, fmt, N(0, 1, w->row), N(1, 0, w->column), w->value);
    }
    case 1042: {
      const auto* w = static_cast<const wp_link*>(payload);
      return warning_emit(env, lp, code, ch, fmt, N(0, 1, w->row), N(1, 0, w->binary),
                          N(2, 0, w->other), w->ratio);
    }
    case 1047: {
      const auto* w = static_cast<const wp_scale*>(payload);
      const int d = w->denominator > 0 ? w->denominator : 1;
      return warning_emit(env, lp, code, ch, fmt, N(0, 1, w->row), d * w->whole + w->numerator,
                          d);
    }
    case 1048: {
      const auto* w = static_cast<const wp_range*>(payload);
      return warning_emit(env, lp, code, ch, fmt, N(0, 1, w->row), w->largest / w->smallest);
    }
    case 1053: {
      const auto* w = static_cast<const wp_qpair*>(payload);
      return warning_emit(env, lp, code, ch, fmt, N(0, 2, w->owner), N(1, 0, w->a1),
                          N(2, 0, w->a2), N(3, 0, w->b1), N(4, 0, w->b2));
    }
    case 1056: case 1057: {
      const auto* w = static_cast<const wp_pair*>(payload);
      const int kind = code == 1056 ? 1 : 0;
      return warning_emit(env, lp, code, ch, fmt, N(0, kind, w->first), N(1, kind, w->second));
    }
    default: break;
  }
  // 1049-1052, 1054, 1055, 1061: an owner and two members.
  const auto* w = static_cast<const wp_pair*>(payload);
  int owner_kind = 1, member_kind = 0;
  switch (code) {
    case 1050: owner_kind = 0; member_kind = 1; break;
    case 1051: owner_kind = 3; break;
    case 1052: owner_kind = 2; break;
    case 1054: owner_kind = 4; break;
    case 1055: owner_kind = 5; break;
    case 1061: owner_kind = 6; break;
    default: break;
  }
  return warning_emit(env, lp, code, ch, fmt, N(0, owner_kind, w->owner),
                      N(1, member_kind, w->first), N(2, member_kind, w->second));
}

}  // namespace

int warning_counters_create(vrnenv* env, warning_counters** out) {
  auto* block = static_cast<warning_counters*>(mem_calloc(env->allocator, 1, sizeof(warning_counters)));
  if (block == nullptr) return kWarningHandlerStatusNoMemory;
  block->counts = static_cast<int64_t*>(mem_calloc(env->allocator, kWarningRows, sizeof(int64_t)));
  block->notices =
      static_cast<int32_t*>(mem_calloc(env->allocator, kWarningKinds, sizeof(int32_t)));
  if (block->counts == nullptr || block->notices == nullptr) {
    warning_counters_free(env, &block);
    return kWarningHandlerStatusNoMemory;
  }
  *out = block;
  return 0;
}

void warning_counters_free(vrnenv* env, warning_counters** block) {
  if (block == nullptr || *block == nullptr) return;
  mem_free_null(env->allocator, &(*block)->counts);
  mem_free_null(env->allocator, &(*block)->notices);
  mem_free_null(env->allocator, block);
}

void warning_counters_reset(warning_counters* block, vrnlp* lp) {
  memset(block->counts, 0, kWarningRows * sizeof(int64_t));
  memset(block->notices, 0, kWarningKinds * sizeof(int32_t));
  block->problem = lp;
}

int warning_handler(vrnenv* env, const vrnwarning* warning, warning_counters* block) {
  if (env != nullptr && env->magic == varno::kEnvMagic && env->magic2 == varno::kEnvMagic2 &&
      env->internal != nullptr) {
    env = env->internal;
  }
  const warning_row* row = find_row(warning->code);
  if (row == nullptr) return kStatusNoRow;
  char format[kWarningTextSize];
  snprintf(format, sizeof format, "VARNO Warning %5d: %s.\n", warning->code, row->text);
  int64_t& count = block->counts[row - warning_table];
  const int64_t limit = env->params->warnlim;
  if (count >= limit) return 0;
  if (const int rc = emit_by_code(env, block, warning->code, warning->payload, format); rc != 0) {
    return rc;
  }
  ++count;
  if (count == limit && env->chan_warning != nullptr) {
    chan_printf(env, env->chan_warning, "VARNO Warning %5d: %s.\n", warning->code, kLimitText);
  }
  return 0;
}

int warning_emit(vrnenv* env, vrnlp* lp, int code, vrnchannel* channel, const char* format,
                 ...) {
  va_list args;
  va_start(args, format);
  const auto fn =
      lp != nullptr ? reinterpret_cast<vrnmodelasstfn>(lp->modelasst_fn) : nullptr;
  if (fn == nullptr) {
    if (channel != nullptr) chan_vprintf(env, channel, format, args);
    va_end(args);
    return 0;
  }
  char* text = static_cast<char*>(mem_malloc(env->allocator, kCallbackTextBytes));
  if (text == nullptr) {
    va_end(args);
    return kWarningHandlerStatusNoMemory;
  }
  chan_vformat_utf8(text, kCallbackTextBytes, format, args);
  va_end(args);
  char api_text[kCallbackApiBytes];
  int64_t surplus = 0;
  int rc = enc_utf8_to_api_buffer(env, api_text, kCallbackApiBytes, &surplus, text,
                                  static_cast<int64_t>(kCallbackTextBytes), 0);
  if (rc == 0) {
    if (fn(code, api_text, lp->modelasst_handle) != 0) {
      rc = kStatusCallbackStop;
    } else if (const int term = term_check(env); term != 0) {
      set_terminated_status(lp, term);
      rc = kStatusTerminated;
    }
  }
  mem_free_null(env->allocator, &text);
  return rc;
}

namespace {
// The block env made itself, behind a registered handler; NULL otherwise.
warning_counters* own_block(vrnenv* env) {
  if (env == nullptr || env->params == nullptr) return nullptr;
  const vrncbslot& slot = env->params->warning_handler;
  auto* block = static_cast<warning_counters*>(slot.handle);
  return block != nullptr && block->owner == env ? block : nullptr;
}
}  // namespace

int datacheck_warn(vrnenv* env, int code, const void* payload) {
  warning_counters* block = own_block(env);
  const vrncbslot& slot = env->params->warning_handler;
  if (block == nullptr || slot.func == nullptr) return 0;
  const vrnwarning w{code, payload};
  // The slot keeps the handler type-erased (void (*)(void) is the neutral
  // function type); it is only ever filled by datacheck_env_attach.
  const auto fn = reinterpret_cast<handler_fn>(reinterpret_cast<void (*)(void)>(slot.func));
  return fn(env, &w, block);
}

warning_counters* datacheck_counters(vrnenv* env) {
  warning_counters* block = own_block(env);
  return block != nullptr && env->params->warning_handler.func != nullptr ? block : nullptr;
}

int datacheck_env_attach(vrnenv* env, const vrnenv* parent) {
  if (env == nullptr || env->params == nullptr) return 0;
  // A child works for its parent's call; the checks stay off in it, and the
  // slot copied with the parameters must not reach the parent's block.
  if (parent != nullptr) {
    cb_set_warning_handler(env, nullptr, nullptr);
    return 0;
  }
  warning_counters* block = nullptr;
  if (const int rc = warning_counters_create(env, &block); rc != 0) return rc;
  block->owner = env;
  const auto erased = reinterpret_cast<void (*)(void)>(&warning_handler);
  cb_set_warning_handler(env, reinterpret_cast<vrnlegacycb>(erased), block);
  return 0;
}

void datacheck_env_detach(vrnenv* env) {
  if (env == nullptr || env->params == nullptr) return;
  warning_counters* block = own_block(env);
  warning_counters_free(env, &block);
  cb_set_warning_handler(env, nullptr, nullptr);
}
