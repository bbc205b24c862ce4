// Progress values a running legacy callback asks for. The where-from code
// names the optimiser and so the kind of callback data; the information code
// names the value. Values of the optimisers' own records are answered only
// where those records exist: a callback data without the record gives 1006.
#include <string.h>

#include "params/callback.h"
#include "params/limit.h"
#include "presolve/presolve.h"
#include "problem/lp.h"
#include "runtime/check.h"
#include "runtime/env.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"

namespace {

constexpr int kCallbackInfoBadArgument = 1003;
constexpr int kMissingData = 1006;
constexpr int kInInfoCallback = 1804;
constexpr int kCallbackInfoIntOverflow = 1810;
constexpr int kUnsupported = 1811;

enum Family { kNone, kPrimal, kDual, kNetwork, kCrossover, kBarrier, kPresolve, kQpSimplex,
              kTuning, kMip };

Family family_of(int wherefrom) {
  switch (wherefrom) {
    case 1: return kPrimal;
    case 2: return kDual;
    case 3: return kNetwork;
    case 4: case 5: return kCrossover;
    case 6: case 8: return kBarrier;
    case 7: return kPresolve;
    case 9: return kQpSimplex;
    case 10: return kTuning;
    default: break;
  }
  if (wherefrom == 101 || (wherefrom >= 102 && wherefrom <= 111) ||
      (wherefrom >= 113 && wherefrom <= 119)) {
    return kMip;
  }
  return kNone;
}

bool in(int which, std::initializer_list<int> codes) {
  for (int c : codes) {
    if (c == which) return true;
  }
  return false;
}

// Codes each family answers from its own record.
bool family_answers(Family f, int which) {
  switch (f) {
    case kPrimal: return in(which, {1, 3, 4, 5, 7, 20});
    case kDual: return in(which, {2, 3, 4, 6, 7, 20});
    case kNetwork: return in(which, {1, 3, 5, 7, 20});
    case kCrossover: return in(which, {8, 9, 10, 11, 12, 21, 22, 23, 24});
    case kBarrier: return in(which, {1, 2, 3, 4, 5, 6, 7, 20});
    case kPresolve: return in(which, {13, 14, 15, 16, 25, 26});
    case kQpSimplex: return in(which, {1, 2, 3, 4, 5, 6, 7, 20});
    case kMip:
      return (which >= 101 && which <= 137) || (which >= 140 && which <= 142);
    default: return false;
  }
}

// An informational MIP callback may still ask for the search's values and
// the limits, although the environment refuses changes meanwhile.
bool info_callback_may_ask(int wherefrom, int which) {
  const bool from = wherefrom == 101 || (wherefrom >= 107 && wherefrom <= 111) ||
                    (wherefrom >= 117 && wherefrom <= 119);
  const bool what = which == 19 || (which >= 27 && which <= 29) ||
                    (which >= 101 && which <= 137) || (which >= 140 && which <= 142);
  return from && what;
}

void put_double(void* result, double v) { memcpy(result, &v, sizeof v); }
void put_long(void* result, int64_t v) { memcpy(result, &v, sizeof v); }

// Codes every family but the tuning tool answers from the current limit.
int answer_limits(vrnenv* env, int which, void* result) {
  const vrnlimit* lim = env->limit_top;
  if (lim == nullptr) return kMissingData;
  const double offset = ticks_of_count(env->tick_offset);
  switch (which) {
    case 19: put_double(result, lim->deadline); return 0;
    case 27: put_double(result, ticks_of_count(lim->tick_limit) + offset); return 0;
    case 28: put_double(result, lim->start_time); return 0;
    case 29: put_double(result, ticks_of_count(lim->start_ticks) + offset); return 0;
    default:
      return kCallbackInfoBadArgument;
  }
}

int answer_tuning(const tuning_cb_record* rec, int which, void* result) {
  if (rec == nullptr) return kMissingData;
  switch (which) {
    case 18: put_double(result, rec->progress); return 0;
    case 19: put_double(result, rec->time); return 0;
    case 27: put_double(result, rec->dettime); return 0;
    case 28: put_long(result, rec->word4); return 0;
    case 29: put_long(result, rec->word5); return 0;
    default:
      return kCallbackInfoBadArgument;
  }
}

// Crossover counters of the solution record: int codes 8 to 11 are narrowed,
// 21 to 24 the whole words.
int answer_crossover(const vrnlp* lp, int which, void* result) {
  if (lp == nullptr || lp->sol == nullptr) return kMissingData;
  const int64_t* cross = lp->sol->cross;
  if (which >= 21 && which <= 24) {
    put_long(result, cross[which - 21]);
    return 0;
  }
  if (which >= 8 && which <= 11) {
    int narrowed = 0;
    const int status = api_narrow_checked(cross[which - 8], &narrowed);
    memcpy(result, &narrowed, sizeof narrowed);
    return status != 0 ? kCallbackInfoIntOverflow : 0;
  }
  // The change lists are the crossover's own records.
  return kUnsupported;
}

// Presolve's counters, read from the record of the problem it presolves.
int answer_presolve(const vrnlp* lp, int which, void* result) {
  if (lp == nullptr || lp->presolve == nullptr) return kMissingData;
  const vrnpresolveinfo* p = lp->presolve;
  if (which == 25 || which == 26) {
    put_long(result, which == 25 ? p->agg_substitutions : p->coefs_modified);
    return 0;
  }
  int64_t v = 0;
  switch (which) {
    case 13: v = p->rows_removed; break;
    case 14: v = p->cols_removed; break;
    case 15: v = p->agg_substitutions; break;
    default: v = p->coefs_modified; break;
  }
  int narrowed = 0;
  const int status = api_narrow_checked(v, &narrowed);
  memcpy(result, &narrowed, sizeof narrowed);
  return status != 0 ? kCallbackInfoIntOverflow : 0;
}

}  // namespace

int cb_getcallbackinfo(vrnenv* env, void* cbdata, int wherefrom, int which, void* result) {
  const Family f = family_of(wherefrom);
  // The callback data is the problem for the optimisers of a problem; the
  // network and the tuning tool have none to check.
  vrnlp* lp = nullptr;
  if (f != kNetwork && f != kTuning && f != kMip) lp = static_cast<vrnlp*>(cbdata);
  int status = api_check_env(env, lp);
  if (status == kInInfoCallback && f == kMip && info_callback_may_ask(wherefrom, which)) {
    status = 0;
  }
  if (status != 0) return status;
  if (f == kNone) return kCallbackInfoBadArgument;
  if (result == nullptr) return 1004;
  if (f == kTuning) return answer_tuning(static_cast<const tuning_cb_record*>(cbdata), which,
                                         result);
  if (which == 17 && f != kNetwork) {
    if (f == kMip) return kUnsupported;
    void* user = cbdata;
    memcpy(result, &user, sizeof user);
    return 0;
  }
  if (which == 19 || (which >= 27 && which <= 29)) return answer_limits(env, which, result);
  if (!family_answers(f, which)) return kCallbackInfoBadArgument;
  // The search hands its callback an information block of its own; without
  // a MIP search there is no such block to read.
  if (f == kMip) return kUnsupported;
  if (f == kCrossover) return answer_crossover(lp, which, result);
  if (f == kPresolve) return answer_presolve(lp, which, result);
  return kMissingData;
}
