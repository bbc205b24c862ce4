// The single point where the solution queries hand over to the optimisers'
// own subsystems: a problem that carries a solution record or a MIP search
// is answered there. No optimiser of this library fills those records yet,
// so the hand-over answers 1811; the checks before it are final.
#include "mip/search/search.h"
#include "problem/lp.h"
#include "solution/solution.h"

int core_not_built(void) { return 1811; }

int sol_from_incumbent(const vrnlp* lp) {
  if (lp->mip == nullptr) return 1217;
  return core_not_built();
}

int sol_from_record(const vrnlp* lp) {
  if (!lp_has_solution(lp)) return 1217;
  return core_not_built();
}

// The incumbent of the search attached to the problem's MIP workspace.
bool lp_has_incumbent(const vrnlp* lp) {
  const vrnsearchcontext* s = search_context_of(lp);
  return s != nullptr && incumbent_exists(s->incumbent) != 0;
}
