// Progress of a MIP search read from another thread (VRNEgetasyncmipprogress).
// The caller names the problem it optimises; the search is the one of the
// presolved problem when presolve made one, else the problem's own. Without a
// search the record holds the values of a search that has not started. The
// count of incumbent values is what was written into the caller's array,
// never the length the caller offered.
#include <stddef.h>

#include "api/api_frame.h"
#include "mip/search/search.h"
#include "presolve/presolve.h"
#include "problem/lp.h"
#include "problem/lp_parts.h"
#include "varno.h"

namespace {

constexpr int kNoEnvironment = 1002;
constexpr int kNullPointer = 1004;
constexpr int kNoProblem = 1009;
constexpr int kNotSupported = 1811;

// Field offsets are part of the interface: bindings address them directly.
static_assert(offsetof(VRNASYNCMIPPROGRESS, restarts) == 8);
static_assert(offsetof(VRNASYNCMIPPROGRESS, seconds) == 16);
static_assert(offsetof(VRNASYNCMIPPROGRESS, nodesleft) == 24);
static_assert(offsetof(VRNASYNCMIPPROGRESS, incumbent) == 32);
static_assert(offsetof(VRNASYNCMIPPROGRESS, bestbound) == 40);
static_assert(offsetof(VRNASYNCMIPPROGRESS, nvalues) == 56);
static_assert(offsetof(VRNASYNCMIPPROGRESS, x) == 64);

struct Progress {
  long long nodes = 0;
  int restarts = 0;
  double seconds = 0.0;
  long long nodes_left = 0;
  double incumbent = 1e75;
  double bound = -1e75;
  long long written = 0;  // incumbent values stored in the caller's array
};

void progress_store(const Progress& p, VRNASYNCMIPPROGRESS* out) {
  out->nodes = p.nodes;
  out->restarts = p.restarts;
  out->seconds = p.seconds;
  out->nodesleft = p.nodes_left;
  out->incumbent = p.incumbent;
  out->bestbound = p.bound;
  out->nvalues = p.written;
}

// The search whose progress is asked for: the presolved problem's, else the
// problem's own; NULL when neither runs one.
const void* search_of(const vrnlp* lp) {
  const vrnlp* presolved = lp->presolve != nullptr ? lp->presolve->presolved_lp : nullptr;
  if (const vrnsearchcontext* s = search_context_of(presolved)) return s;
  return search_context_of(lp);
}

int async_mip_progress(vrnenv* env, vrnlp* lp, VRNASYNCMIPPROGRESS* out) {
  (void)env;
  Progress p;
  // A NULL problem runs no search; any other handle is read only when valid.
  if (lp != nullptr) {
    if (!lp_is_valid(lp)) return kNoProblem;
    // Reading a running search needs its context record and locks, which
    // come with the MIP search; until then a problem naming a search gets no
    // made-up progress.
    if (search_of(lp) != nullptr) return kNotSupported;
  }
  progress_store(p, out);
  return 0;
}

}  // namespace

extern "C" int VRNEgetasyncmipprogress(CVRNENVptr handle, VRNLP* lp_p, int length,
                                       VRNASYNCMIPPROGRESS* progress, double threshold) {
  (void)length;
  (void)threshold;
  if (handle == nullptr) return kNoEnvironment;
  if (lp_p == nullptr || progress == nullptr) return kNullPointer;
  return api_call(handle, [&](vrnenv* env) {
    if (env == nullptr) return kNoEnvironment;
    return async_mip_progress(env, *lp_p, progress);
  });
}
