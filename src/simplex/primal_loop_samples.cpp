// Sampled solve and pivot-row costs of the primal iteration, read by the
// automatic pricing switch.
#include "problem/lp_parts.h"
#include "problem/lp_solget.h"
#include "simplex/primal_loop.h"
#include "simplex/simplex.h"

int spx_primal_sample_due(const vrnlp* lp) {
  const vrnprimalstate* ps = lp->primal;
  if (ps == nullptr || ps->auto_pricing != 0) return 0;
  const int64_t it = lp->sol->counters[VRN_SOLCNT_SIMPLEX];
  if (ps->steep != nullptr) return it % 23 == 0;
  if (ps->devex != nullptr) return it % 101 == 0;
  return 0;
}

void spx_primal_sample_ftran(vrnlp* lp, double work) {
  vrnprimalstate* ps = lp->primal;
  ++ps->ftran_samples;
  ps->ftran_work += work;
}

void spx_primal_sample_row(vrnlp* lp, double work, double row_nonzeros) {
  vrnprimalstate* ps = lp->primal;
  ++ps->row_samples;
  ps->row_work += work;
  ps->row_nnz += row_nonzeros;
}

void spx_primal_sample_btran(vrnlp* lp, double work_a, double work_b) {
  vrnprimalstate* ps = lp->primal;
  ++ps->btran_samples;
  ps->btran_work_a += work_a;
  ps->btran_work_b += work_b;
}
