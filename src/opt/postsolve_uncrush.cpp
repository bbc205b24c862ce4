// Uncrushing the presolved problem's solution into the original problem's
// start record. Presolve does not reduce problems yet, so the one mapping
// there is to carry is the one that keeps every row and column in place.
#include "lp/start.h"
#include "opt/opt.h"
#include "presolve/presolve.h"
#include "problem/lp.h"
#include "problem/lp_parts.h"
#include "runtime/mem.h"
#include "solution/solution.h"

namespace {

// Every row and column of lp is the presolved problem's of the same number.
bool keeps_everything_in_place(const vrnlp* lp, const vrnpresolveinfo* info) {
  const vrnlpdata* d = lp->data;
  const vrnlpdata* r = info->presolved_lp->data;
  if (r->rows != d->rows || r->cols != d->cols) return false;
  if (info->col_map == nullptr || info->n_cols != d->cols) return false;
  for (int32_t j = 0; j < d->cols; ++j)
    if (info->col_map[j] != j) return false;
  if (r->rowmap != nullptr)
    for (int32_t i = 0; i < d->rows; ++i)
      if (r->rowmap[i] != i) return false;
  return true;
}

}  // namespace

int postsolve_uncrush(vrnenv* env, vrnlp* lp, int /*flag*/) {
  if (!presolve_has_reduced(lp)) return 1103;
  vrnlp* reduced = lp->presolve->presolved_lp;
  if (!keeps_everything_in_place(lp, lp->presolve)) return core_not_built();
  const vrnlpdata* d = lp->data;
  const size_t m = static_cast<size_t>(d->rows > 0 ? d->rows : 1);
  const size_t n = static_cast<size_t>(d->cols > 0 ? d->cols : 1);
  // One block: column statuses, row statuses, x, dj, slack, pi.
  const uint64_t pairs[12] = {4, n, 4, m, 8, n, 8, n, 8, m, 8, m};
  uint64_t at[7] = {};
  for (int k = 0; k < 6; ++k) {
    at[k + 1] = at[k];
    if (!mem_size_add_array(&at[k + 1], 1, pairs + 2 * k)) return 1001;
  }
  char* block = static_cast<char*>(mem_malloc(env->allocator, at[6]));
  if (block == nullptr) return 1001;
  int32_t* cstat = reinterpret_cast<int32_t*>(block + at[0]);
  int32_t* rstat = reinterpret_cast<int32_t*>(block + at[1]);
  double* x = reinterpret_cast<double*>(block + at[2]);
  double* dj = reinterpret_cast<double*>(block + at[3]);
  double* slack = reinterpret_cast<double*>(block + at[4]);
  double* pi = reinterpret_cast<double*>(block + at[5]);
  int rc = lp_get_base(env, reduced, cstat, rstat);
  if (rc == 0) rc = sol_solution(env, reduced, nullptr, nullptr, x, pi, slack, dj);
  if (rc == 0) rc = start_install(env, lp, cstat, rstat, x, slack, dj, pi);
  mem_free(env->allocator, block);
  return rc;
}
