// The internal column layout behind the structural columns: range columns of
// 'R' rows, column ends and the slack list of 'L' and 'G' rows.
#include "problem/lp.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"

namespace {

double clamp_bound(double v) {
  if (v < -kLpInfBound) return -kLpInfBound;
  if (v > kLpInfBound) return kLpInfBound;
  return v;
}

// Ends and clamped bounds of the internal columns first .. icols-1.
void write_ends(vrnlpdata* d, int32_t first) {
  for (int32_t j = first; j < d->icols; ++j) {
    d->matend[j] = d->matbeg[j] + d->matcnt[j];
    d->lb[j] = clamp_bound(d->lb[j]);
    d->ub[j] = clamp_bound(d->ub[j]);
  }
}

int alloc_ends(vrnenv* env, vrnlpdata* d) {
  d->matend = static_cast<int64_t*>(
      mem_malloc(env->allocator, sizeof(int64_t) * static_cast<size_t>(d->col_cap)));
  return d->matend == nullptr ? 1001 : 0;
}

}  // namespace

int lp_build_range_columns(vrnenv* env, vrnlp* lp) {
  if (!lp_is_valid(lp)) return 1009;
  vrnlpdata* d = lp->data;
  int32_t i = d->cols;
  int64_t j = d->cols > 0 ? d->matbeg[d->cols - 1] + d->matcnt[d->cols - 1] : 0;
  const int32_t first = i;
  if (d->rngval != nullptr) {
    for (int32_t r = 0; r < d->rows; ++r) {
      if (d->sense[r] != 'R') continue;
      if (i >= d->col_cap || j >= d->nz_cap) {
        mem_free_null(env->allocator, &d->matend);
        return 9023;
      }
      d->matbeg[i] = j;
      d->matcnt[i] = 1;
      d->matind[j] = r;
      d->matval[j] = -1.0;
      d->obj[i] = 0.0;
      double rv = d->rngval[r];
      if (rv >= kLpInfBound || rv <= -kLpInfBound) {
        rv = clamp_bound(rv);
      } else if (d->colscale_act != nullptr && d->rowscale_act != nullptr) {
        // A range column's factor is the reciprocal of its row's factor; it
        // is stored with the column so that unscaling restores r and -1.0.
        rv /= d->rowscale_act[r];
      }
      if (d->colscale_act != nullptr && d->rowscale_act != nullptr) {
        d->colscale_act[i] = 1.0 / d->rowscale_act[r];
      }
      d->lb[i] = rv > 0.0 ? 0.0 : rv;
      d->ub[i] = rv > 0.0 ? rv : 0.0;
      if (d->ctype != nullptr) d->ctype[i] = 'C';
      ++i;
      ++j;
    }
  }
  d->icols = i;
  d->pending_ranges = 0;
  ticks_charge(lp_ticks(env), static_cast<uint64_t>(d->rows));
  if (d->matend == nullptr) {
    if (alloc_ends(env, d) != 0) return 1001;
    write_ends(d, 0);
  } else {
    write_ends(d, first);
  }
  return 0;
}

int lp_build_slack_list(vrnenv* env, vrnlp* lp) {
  vrnlpdata* d = lp->data;
  vrnallocator* alloc = env->allocator;
  if (d->slack_row == nullptr || d->slack_sign == nullptr) {
    mem_free_null(alloc, &d->slack_row);
    mem_free_null(alloc, &d->slack_sign);
    const size_t n = static_cast<size_t>(d->row_cap);
    d->slack_row = static_cast<int32_t*>(mem_malloc(alloc, sizeof(int32_t) * n));
    d->slack_sign = static_cast<double*>(mem_malloc(alloc, sizeof(double) * n));
    if (d->slack_row == nullptr || d->slack_sign == nullptr) {
      mem_free_null(alloc, &d->slack_row);
      mem_free_null(alloc, &d->slack_sign);
      return 1001;
    }
  }
  int32_t k = 0;
  for (int32_t r = 0; r < d->rows; ++r) {
    if (d->sense[r] == 'L' || d->sense[r] == 'G') {
      d->slack_row[k] = r;
      d->slack_sign[k] = d->sense[r] == 'L' ? 1.0 : -1.0;
      ++k;
    }
  }
  ticks_charge(lp_ticks(env), static_cast<uint64_t>(d->rows));
  d->slack_end = d->nvars = d->icols + k;
  d->slacks_current = 1;
  return 0;
}

int lp_rebuild_matend(vrnenv* env, vrnlp* lp) {
  if (!lp_is_valid(lp)) return 1009;
  vrnlpdata* d = lp->data;
  if (d->matend == nullptr && alloc_ends(env, d) != 0) return 1001;
  write_ends(d, 0);
  ticks_charge(lp_ticks(env), static_cast<uint64_t>(d->icols));
  return 0;
}

void lp_drop_range_columns(vrnlp* lp, int32_t k) {
  vrnlpdata* d = lp->data;
  d->slacks_current = 0;
  d->pending_ranges += d->icols + k - d->cols;
  d->slack_end -= k;
  d->nvars = d->slack_end;
  d->icols = d->cols;
}

void lp_mark_slacks_stale(vrnlp* lp) { lp->data->slacks_current = 0; }
