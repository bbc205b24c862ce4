// Whole-vector operations on the model data; see problem/lp_vecops.h.
#include "problem/lp_vecops.h"

#include "runtime/ticks.h"

void lp_install_bounds(vrnlp* lp, int32_t count, const double* lower, const double* upper) {
  vrnlpdata* d = lp->data;
  const double* c = d->colscale_act;
  for (int32_t j = 0; j < count; ++j) {
    if (lower != nullptr) {
      const double v = lower[j];
      d->lb[j] = c != nullptr && v > -kLpInfBound ? v * c[j] : v;
    }
    if (upper != nullptr) {
      const double v = upper[j];
      d->ub[j] = c != nullptr && v < kLpInfBound ? v * c[j] : v;
    }
  }
  ticks_charge(lp_ticks(nullptr), static_cast<uint64_t>(count));
}

void lp_fold_range_columns(int keep_row_status, const vrnlpdata* d, int32_t* rstat,
                           const int32_t* cstat, double* x, double* slack, const int32_t* marker,
                           int32_t row_limit) {
  if (!keep_row_status) {
    for (int32_t c = d->cols; c < d->icols; ++c) {
      const int32_t r = d->matind[d->matbeg[c]];
      if (rstat[r] != 1) rstat[r] = cstat[c];
    }
  }
  const int32_t rows = d->rows < row_limit ? d->rows : row_limit;
  for (int32_t r = 0; r < rows; ++r) {
    if (d->sense[r] == 'G') slack[r] = -slack[r];
  }
  for (int32_t c = d->cols; c < d->icols; ++c) {
    if (marker[c] >= 0) continue;
    const int64_t p = d->matbeg[c];
    const int32_t r = d->matind[p];
    x[c] += slack[r] / d->matval[p];
    slack[r] = 0.0;
  }
}

namespace {

void gather(const vrngather* g, double factor, bool need_src) {
  if (g == nullptr || (need_src && g->src == nullptr)) return;
  const bool second = g->out2 != nullptr && g->src2 != nullptr;
  for (int32_t k = 0; k < g->n; ++k) {
    const int32_t m = g->map[k];
    if (g->out != nullptr && g->src != nullptr) g->out[k] = m < 0 ? 0.0 : g->src[m];
    if (second) g->out2[k] = m < 0 ? 0.0 : g->src2[m] * factor;
  }
}

}  // namespace

void lp_gather_mapped(const vrngather* first, const vrngather* second, double factor) {
  gather(first, factor, false);
  gather(second, factor, true);
}

int lp_uncrush_vector(vrnenv* env, vrnpresolveinfo* info, const double* in, double* out,
                      double factor) {
  (void)env, (void)info, (void)in, (void)out, (void)factor;
  return 1811;  // the replay belongs to presolve
}
