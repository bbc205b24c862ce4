// Changes of rows: right-hand sides, range values and senses. A stored
// primal start keeps its slacks consistent: an 'L' or 'E' slack is
// rhs - activity and grows with the rhs, a 'G' or 'R' slack is
// activity - rhs and shrinks with it; a row that moves between the two
// groups has its slack and dual negated.
#include "problem/argcheck.h"
#include "problem/lp_cache.h"
#include "problem/lp_chg.h"
#include "problem/lp_parts.h"
#include "problem/lp_presolved_sync.h"

namespace {

// Checks shared by the three row changes; value tests under the data check.
int check_row_args(vrnenv* env, vrnlp* lp, int32_t cnt, const int32_t* ind, const void* val) {
  if (int rc = chg_check_problem(env, lp)) return rc;
  if (cnt < 0) return 1003;
  if (cnt == 0) return 0;
  if (ind == nullptr || val == nullptr) return 1004;
  if (int rc = chg_check_index_values(env, 1203, lp_num_rows(lp), cnt, ind)) return rc;
  if (!chg_datacheck(env)) return 0;
  return api_check_duplicates(env, cnt, ind);
}

int check_row_values(vrnenv* env, vrnlp* lp, int32_t cnt, const int32_t* ind,
                     const double* val) {
  if (int rc = check_row_args(env, lp, cnt, ind, val)) return rc;
  if (cnt == 0 || !chg_datacheck(env)) return 0;
  return api_check_finite(env, cnt, val);
}

// A range column keeps a status its new bounds allow.
void fix_range_statuses(vrnlp* lp) {
  const vrnlpdata* d = lp->data;
  if (lp->sol == nullptr || lp->sol->stat == nullptr) return;
  int32_t* stat = lp->sol->stat;
  for (int32_t c = d->cols; c < d->icols; ++c) {
    if (stat[c] == 1) continue;
    if (d->lb[c] <= -kLpInfBound) {
      if (d->ub[c] >= kLpInfBound) {
        stat[c] = 3;
      } else if (stat[c] == 0) {
        stat[c] = 2;
      }
    }
    if (stat[c] == 2 && d->ub[c] >= kLpInfBound) stat[c] = 0;
  }
}

}  // namespace

int lp_chgrhs(vrnenv* env, vrnlp* lp, int32_t cnt, const int32_t* ind, const double* val) {
  if (int rc = check_row_values(env, lp, cnt, ind, val)) return rc;
  if (cnt == 0) return 0;
  solnpool_note_change(lp, 1);
  if (int rc = psync_rhs(env, lp, cnt, ind, val)) return rc;
  vrnlpdata* d = lp->data;
  const bool primal = lp_has_primal_start(lp);
  bool first = true;
  for (int32_t k = 0; k < cnt; ++k) {
    const int32_t i = ind[k];
    if (i >= d->rows) {
      (void)cache_set_rhs(env, lp, i, val[k]);
      continue;
    }
    if (first) lp_invalidate(env, lp, 9);
    first = false;
    const double now = d->rowscale_act != nullptr ? val[k] / d->rowscale_act[i] : val[k];
    if (primal) lp->start->rprim[i] += chg_slack_sign(d->sense[i]) * (now - d->rhs[i]);
    d->rhs[i] = now;
  }
  psync_settle(env, lp, 0);
  return 0;
}

int lp_chgrngval(vrnenv* env, vrnlp* lp, int32_t cnt, const int32_t* ind, const double* val) {
  if (int rc = check_row_values(env, lp, cnt, ind, val)) return rc;
  if (cnt == 0) return 0;
  solnpool_note_change(lp, 1);
  if (int rc = chg_ensure_rngval(env, lp)) return rc;
  vrnlpdata* d = lp->data;
  bool stored = false;
  for (int32_t k = 0; k < cnt; ++k) {
    if (ind[k] >= d->rows) {
      (void)cache_set_range(env, lp, ind[k], val[k]);
      continue;
    }
    if (!stored) lp_invalidate(env, lp, 60);
    stored = true;
    d->rngval[ind[k]] = val[k];
  }
  if (!stored) return 0;
  if (!lp_has_basic_sol(lp) && !lp_has_factor(lp)) {
    lp_drop_range_columns(lp, 0);
    return 0;
  }
  // The values are stored; a failed rebuild is the caller's to see.
  if (int rc = lp_build_range_columns(env, lp)) return rc;
  fix_range_statuses(lp);
  return 0;
}

int lp_chgsense(vrnenv* env, vrnlp* lp, int32_t cnt, const int32_t* ind, const char* sense) {
  if (int rc = check_row_args(env, lp, cnt, ind, sense)) return rc;
  if (cnt == 0) return 0;
  // A letter outside the four would leave a row no solver can read.
  if (int rc = api_check_senses(env, cnt, sense)) return rc;
  solnpool_note_change(lp, 1);
  for (int32_t k = 0; k < cnt; ++k) {
    if (sense[k] != 'R') continue;
    if (int rc = chg_ensure_rngval(env, lp)) return rc;
    break;
  }
  vrnlpdata* d = lp->data;
  int64_t became = 0, left = 0;
  bool stored = false;
  for (int32_t k = 0; k < cnt; ++k) {
    if (ind[k] >= d->rows) continue;
    stored = true;
    const bool was = d->sense[ind[k]] == 'R', is = sense[k] == 'R';
    became += !was && is;
    left += was && !is;
  }
  if (stored) {
    lp_invalidate(env, lp, 35);
    const int64_t need = became + d->pending_ranges - left;
    if (need >= 1) {
      if (int rc = lp_reserve_for_add(env, lp, need, 0, 0, need, nullptr, nullptr, nullptr)) {
        return rc;
      }
    }
  }
  const bool basis = lp_has_basis(lp), primal = lp_has_primal_start(lp);
  const bool dual = lp_has_dual_start(lp);
  for (int32_t k = 0; k < cnt; ++k) {
    const int32_t i = ind[k];
    if (i >= d->rows) {
      (void)cache_set_sense(env, lp, i, sense[k]);
      continue;
    }
    if (basis && lp->start->rstat[i] != 1 && d->sense[i] != 'R') lp->start->rstat[i] = 0;
    if (chg_slack_sign(d->sense[i]) != chg_slack_sign(sense[k])) {
      if (primal) lp->start->rprim[i] = -lp->start->rprim[i];
      if (dual) lp->start->rdual[i] = -lp->start->rdual[i];
    }
    d->sense[i] = sense[k];
  }
  if (!stored) return 0;
  if (became + left > 0) lp_drop_range_columns(lp, static_cast<int32_t>(became + left));
  lp_mark_slacks_stale(lp);
  return 0;
}
