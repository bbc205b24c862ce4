// Coefficients of appended columns: written behind the last structural
// column, the single coefficients of built range columns moved up to make
// room; and the start corrections that new coefficients call for.
#include "problem/lp_add.h"
#include "runtime/ticks.h"

int lp_place_new_col_nonzeros(vrnenv* env, vrnlp* lp, int32_t first_col, int32_t ccnt,
                              int64_t nzcnt, const int64_t* cmatbeg, const int32_t* cmatind,
                              const double* cmatval) {
  if (nzcnt <= 0 || ccnt <= 0 || cmatbeg == nullptr) return 0;
  const int64_t news = nzcnt - cmatbeg[0];
  if (int rc = lp_reserve_for_add(env, lp, 0, 0, 0, news, nullptr, nullptr, nullptr)) return rc;
  vrnlpdata* d = lp->data;
  for (int32_t r = d->icols - 1; r >= d->cols; --r) {
    const int64_t b = d->matbeg[r];
    d->matind[b + news] = d->matind[b];
    d->matval[b + news] = d->matval[b];
    d->matbeg[r] = b + news;
    d->matcnt[r] = 1;
    if (d->matend != nullptr) d->matend[r] = b + news + 1;
  }
  const bool scaled = d->rowscale_act != nullptr && d->colscale_act != nullptr;
  int64_t c = first_col > 0 ? d->matbeg[first_col - 1] + d->matcnt[first_col - 1] : 0;
  for (int32_t k = 0; k < ccnt; ++k) {
    const int32_t j = first_col + k;
    const int64_t end = k + 1 < ccnt ? cmatbeg[k + 1] : nzcnt;
    d->matbeg[j] = c;
    for (int64_t p = cmatbeg[k]; p < end; ++p) {
      const int32_t i = cmatind[p];
      // A new column's own factor is 1: only the row factor applies.
      const double v = scaled ? cmatval[p] / d->rowscale_act[i] : cmatval[p];
      if (v == 0.0) continue;
      d->matind[c] = i;
      d->matval[c] = v;
      ++c;
    }
    d->matcnt[j] = static_cast<int32_t>(c - d->matbeg[j]);
    if (d->matend != nullptr) d->matend[j] = c;
  }
  for (int32_t j = first_col + ccnt; j < d->cols; ++j) {
    d->matbeg[j] = c;
    d->matcnt[j] = 0;
    if (d->matend != nullptr) d->matend[j] = c;
  }
  ticks_charge(lp_ticks(env), static_cast<uint64_t>(news + ccnt));
  return 0;
}

void lp_update_dj_new_cols(vrnenv* env, vrnlp* lp, int32_t first_col) {
  if (!lp_has_dual_start(lp)) return;
  vrnlpdata* d = lp->data;
  vrnstart* s = lp->start;
  int64_t work = 0;
  for (int32_t j = first_col; j < d->cols; ++j) {
    double dj = s->cdual[j];
    for (int64_t p = d->matbeg[j]; p < d->matbeg[j] + d->matcnt[j]; ++p) {
      dj -= s->rdual[d->matind[p]] * d->matval[p];
    }
    s->cdual[j] = dj;
    work += d->matcnt[j];
  }
  ticks_charge(lp_ticks(env), static_cast<uint64_t>(work));
}

void lp_update_slacks_new_rows(vrnenv* env, vrnlp* lp, int32_t first_row) {
  if (!lp_has_primal_start(lp)) return;
  vrnlpdata* d = lp->data;
  vrnstart* s = lp->start;
  int64_t work = 0;
  for (int32_t j = 0; j < d->cols; ++j) {
    const double x = s->cprim[j];
    if (x == 0.0) continue;
    for (int64_t p = d->matbeg[j]; p < d->matbeg[j] + d->matcnt[j]; ++p) {
      const int32_t i = d->matind[p];
      if (i < first_row) continue;
      if (d->sense[i] == 'G') {
        s->rprim[i] += d->matval[p] * x;
      } else {
        s->rprim[i] -= d->matval[p] * x;
      }
    }
    work += d->matcnt[j];
  }
  ticks_charge(lp_ticks(env), static_cast<uint64_t>(work));
}
