// Branches a generic callback creates at a node. Every argument is checked
// before a child is taken, so a refused call leaves the node as it was; the
// children themselves are records of the node code, which builds them from
// the bound changes and rows checked here.
#include <ctype.h>
#include <math.h>

#include "params/gcb_internal.h"
#include "problem/argcheck.h"
#include "runtime/chan.h"
#include "runtime/env.h"
#include "runtime/err.h"

namespace {

constexpr int kBadSense = 1215;
constexpr int kBadBoundSense = 1622;
constexpr int kMaxChildren = 2;

// A sense letter as the branching rows take it: lower case accepted.
char row_sense(char s) {
  const unsigned char u = static_cast<unsigned char>(s);
  return u < 128 ? static_cast<char>(toupper(u)) : s;
}

}  // namespace

// Rounds a bound change on an integer or binary column to the integral
// value it implies; a binary column pushed outside [0, 1] becomes 'B' at
// 0.5, which makes the child infeasible.
void gcb_branch_bound(char coltype, char* lu, double* bd) {
  const double v = *bd;
  if (coltype == 'B' && *lu == 'L') {
    *bd = ceil(v - 1e-5);
    if (*bd > 1) *lu = 'B', *bd = 0.5;
  } else if (coltype == 'B' && *lu == 'U') {
    *bd = floor(v + 1e-5);
    if (*bd < 0) *lu = 'B', *bd = 0.5;
  } else if (coltype == 'I' && *lu == 'L') {
    *bd = ceil(v - 1e-5);
  } else if (coltype == 'I' && *lu == 'U') {
    *bd = floor(v + 1e-5);
  }
}

int gcb_makebranch(vrnenv* env, vrncallbackcontext* ctx, int varcnt, const int* varind,
                   const char* varlu, const double* varbd, int rcnt, int64_t nzcnt,
                   const double* rhs, const char* sense, const int64_t* rmatbeg,
                   const int* rmatind, const double* rmatval, double nodeest, int64_t* seq) {
  (void)nodeest;
  if (seq != nullptr) *seq = -1;
  if (ctx->context_id != kGcbBranching || ctx->record == nullptr) return kGcbUnsupported;
  if (varcnt > 0 && (varind == nullptr || varlu == nullptr || varbd == nullptr))
    return kGcbNullPointer;
  if (rcnt > 0 && (rhs == nullptr || sense == nullptr || rmatbeg == nullptr ||
                   rmatind == nullptr || rmatval == nullptr))
    return kGcbNullPointer;
  if (varcnt < 0 || rcnt < 0 || nzcnt < 0) return kGcbBadArgument;
  auto* rec = static_cast<vrngcbbranching*>(ctx->record);
  if (rec->created != nullptr && *rec->created >= kMaxChildren) return kGcbCallbackError;

  const int64_t n = gcb_run_ncols(ctx);
  for (int k = 0; k < varcnt; ++k) {
    if (varind[k] < 0 || varind[k] >= n) return kGcbIndexRange;
    if (varlu[k] != 'L' && varlu[k] != 'U' && varlu[k] != 'B') {
      chan_printf(env, env->chan_error, err_message_text(env, kBadBoundSense),
                  static_cast<long long>(k));
      return -kBadBoundSense;
    }
  }
  for (int i = 0; i < rcnt; ++i) {
    const char s = row_sense(sense[i]);
    if (s != 'E' && s != 'G' && s != 'L') {
      chan_printf(env, env->chan_error, err_message_text(env, kBadSense),
                  static_cast<long long>(i));
      return -kBadSense;
    }
  }
  if (int status = api_check_sparse_shape(env, 'c', static_cast<int>(n), rcnt, nzcnt, rmatbeg,
                                          rmatind)) {
    return status;
  }
  // Children are node records of the search's node code; no search here
  // can take one.
  return kGcbUnsupported;
}
