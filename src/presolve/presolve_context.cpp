// Context operations on columns: fixing at a bound or a value, the bound and
// emptiness check of a column, tightening one bound, queueing the neighbours
// of a changed line, and the row activity records. Every pass edits the record
// through these so that the activity records, live counts, objective offset
// and fate codes stay true together.
//
// Activity invariant: for a live row i with live entries (j, a),
//   min_act[i] + (n_inf_min[i] > 0 ? -inf : 0) <= sum a*(a > 0 ? l_j : u_j)
//   max_act[i] + (n_inf_max[i] > 0 ? +inf : 0) >= sum a*(a > 0 ? u_j : l_j)
// with the finite parts built from bounds widened outward by a few ulps, so
// that rounding in the sums does not make the enclosure fail.
#include <math.h>
#include <stdio.h>

#include "params/params.h"
#include "presolve/presolve_internal.h"
#include "runtime/chan.h"

namespace {

constexpr uint32_t kCtxFlagSos = 0xe00;
constexpr uint32_t kCtxFlagNoUp = 0x12492;    // the middle bits: may not move up
constexpr uint32_t kCtxFlagNoDown = 0x24924;  // the top bits: may not move down
constexpr uint32_t kCtxFlagInvolved = 0x36db6;

double ctx_widen_lower(double l) { return l > 0 ? l * 0.9999999999999997 : l * 1.0000000000000002; }
double ctx_widen_upper(double u) { return u > 0 ? u * 1.0000000000000002 : u * 0.9999999999999997; }

// Presolve lines print only when hidden switch 1043 is on and the column is
// one of the caller's own.
bool ctx_may_print(vrnenv* env, const vrnpresolveinfo* info, int32_t j) {
  if (env == nullptr || info->copy_kind != 0 || j >= info->n_cols_orig) return false;
  int32_t on = 1;
  (void)param_get_int(env, 1043, &on);
  return on == 1;
}

void ctx_col_name(const vrnpresolveinfo* info, int32_t j, char* buf, size_t size) {
  if (info->col_name != nullptr && info->col_name[j] != nullptr) {
    snprintf(buf, size, "%s", info->col_name[j]);
  } else {
    snprintf(buf, size, "x%d", j + 1);
  }
}

void ctx_print_col(vrnenv* env, const vrnpresolveinfo* info, int32_t j, const char* format,
                   const char* extra) {
  if (!ctx_may_print(env, info, j)) return;
  char name[256];
  ctx_col_name(info, j, name, sizeof name);
  if (extra != nullptr) {
    chan_printf(env, env->chan_results, format, name, extra);
  } else {
    chan_printf(env, env->chan_results, format, name);
  }
}

// Appends line k to a list when its mark is below `below`, then marks it.
void ctx_queue_one(int32_t k, char* mark, int32_t* list, int32_t* len, char below, char set) {
  if (mark == nullptr || list == nullptr) return;
  if (mark[k] < below) list[(*len)++] = k;
  mark[k] = set;
}

}  // namespace

void presolve_row_activity_bounds(vrnpresolveinfo* info, detclock* ticks) {
  for (int32_t i = 0; i < info->n_rows; ++i) info->row_act[i] = vrnrowact{};
  uint64_t nz = 0;
  for (int32_t j = 0; j < info->n_cols; ++j) {
    if (info->col_cnt[j] <= 0) continue;
    const double l = info->lb[j], u = info->ub[j];
    const bool linf = l <= -kPresolveInf, uinf = u >= kPresolveInf;
    const double lw = ctx_widen_lower(l), uw = ctx_widen_upper(u);
    for (int64_t k = info->col_beg[j]; k < info->col_end[j]; ++k) {
      ++nz;
      const int32_t i = info->col_ind[k];
      if (info->row_cnt[i] <= 0) continue;
      const double a = info->col_val[k];
      vrnrowact& r = info->row_act[i];
      const bool lo_inf = a > 0 ? linf : uinf, hi_inf = a > 0 ? uinf : linf;
      if (lo_inf) {
        ++r.n_inf_min;
      } else {
        r.min_act += a * (a > 0 ? lw : uw);
      }
      if (hi_inf) {
        ++r.n_inf_max;
      } else {
        r.max_act += a * (a > 0 ? uw : lw);
      }
    }
  }
  ticks_charge(ticks, 3 * static_cast<uint64_t>(info->n_rows) + 5 * nz +
                          4 * static_cast<uint64_t>(info->n_cols));
}

void presolve_queue_neighbours(vrnpresolveinfo* info, int32_t p, int kind, int self,
                               detclock* ticks) {
  const int mode = info->track_mode;
  if (mode != 1 && mode != 2) return;
  const bool round = mode == 1;
  const char below = round ? 1 : 2, set = round ? 2 : 3;
  char* rmark = round ? info->row_round_mark : info->row_cum_mark;
  char* cmark = round ? info->col_round_mark : info->col_cum_mark;
  int32_t* rlist = round ? info->row_round : info->row_cum;
  int32_t* clist = round ? info->col_round : info->col_cum;
  int32_t* rlen = round ? &info->row_round_len : &info->row_cum_len;
  int32_t* clen = round ? &info->col_round_len : &info->col_cum_len;
  uint64_t scanned = 0;
  if (kind == 0) {
    for (int64_t k = info->row_beg[p]; k < info->row_end[p]; ++k, ++scanned) {
      const int32_t j = info->row_ind[k];
      if (info->col_cnt[j] >= 0) ctx_queue_one(j, cmark, clist, clen, below, set);
    }
    if (self == 0) ctx_queue_one(p, rmark, rlist, rlen, below, set);
  } else {
    for (int64_t k = info->col_beg[p]; k < info->col_end[p]; ++k, ++scanned) {
      const int32_t i = info->col_ind[k];
      if (info->row_cnt[i] >= 0) ctx_queue_one(i, rmark, rlist, rlen, below, set);
    }
    if (self == 0) ctx_queue_one(p, cmark, clist, clen, below, set);
    if (info->q_beg != nullptr && info->q_cnt[p] > 0) {
      for (int64_t k = info->q_beg[p]; k < info->q_beg[p] + info->q_cnt[p]; ++k, ++scanned) {
        const int32_t j = info->q_ind[k];
        if (info->col_cnt[j] >= 0) ctx_queue_one(j, cmark, clist, clen, below, set);
      }
    }
  }
  ticks_charge(ticks, 3 * scanned);
}

int presolve_fix_column_at_bound(vrnenv* env, vrnpresolveinfo* info, int32_t j, int which) {
  detclock* ticks = presolve_ticks(env);
  const double g = which == 0 ? info->lb[j] : which == 1 ? info->ub[j] : 0.0;
  // The rows counted the column at the bounds it has now; a MIP or SOS
  // column's bounds move to g below, so these are kept for taking it out.
  const double l = info->lb[j], u = info->ub[j];
  if (info->col_flags != nullptr && (info->col_flags[j] & kCtxFlagSos) != 0) {
    info->lb[j] = info->ub[j] = fabs(g) > info->int_tol ? g : 0.0;
  } else if (info->is_mip) {
    info->lb[j] = info->ub[j] = g;
  }
  if (fabs(g) >= kPresolveInf) {
    ctx_print_col(env, info, j, "Column '%.255s' set to infinite %s bound.\n",
                  which == 1 ? "upper" : "lower");
    return 1101;
  }
  uint64_t work = 0;
  const bool live = info->col_cnt[j] > 0;
  if (live) {
    // Out with the column's contribution, at the bounds it was counted with.
    for (int64_t k = info->col_beg[j]; k < info->col_end[j]; ++k) {
      const int32_t i = info->col_ind[k];
      work += 4;
      if (info->row_cnt[i] <= 0) continue;
      const double a = info->col_val[k];
      vrnrowact& r = info->row_act[i];
      const double hi = a > 0 ? u : l, lo = a > 0 ? l : u;
      if (a > 0 ? hi >= kPresolveInf : hi <= -kPresolveInf) {
        --r.n_inf_max;
      } else {
        r.max_act -= a * hi;
      }
      if (a > 0 ? lo <= -kPresolveInf : lo >= kPresolveInf) {
        --r.n_inf_min;
      } else {
        r.min_act -= a * lo;
      }
    }
    for (int64_t k = info->col_beg[j]; k < info->col_end[j]; ++k) {
      const int32_t i = info->col_ind[k];
      work += 5;
      if (info->row_cnt[i] <= 0) continue;
      --info->row_cnt[i];
      info->rhs[i] -= info->col_val[k] * g;
      if (info->is_mip && info->ctype != nullptr && info->ctype[j] != 'C' &&
          info->row_nint != nullptr)
        --info->row_nint[i];
    }
  }
  const bool q_live = info->q_beg != nullptr && info->q_cnt[j] > 0;
  if (info->track_mode != 0 && (live || q_live)) presolve_queue_neighbours(info, j, 1, 1, ticks);
  ++info->cols_removed;
  info->col_cnt[j] = -1;
  info->obj_offset += info->obj[j] * g;
  info->obj[j] = 0.0;
  if (info->q_beg != nullptr) {
    for (int64_t k = info->q_beg[j]; k < info->q_beg[j] + info->q_cnt[j]; ++k) {
      const int32_t c = info->q_ind[k];
      const double q = info->q_val[k];
      work += 5;
      if (c == j) {
        info->obj_offset += 0.5 * g * g * q;
        continue;
      }
      info->obj[c] += g * q;
      // Out of column c's segment, the entries behind moving up in order.
      const int64_t b = info->q_beg[c], e = b + info->q_cnt[c];
      for (int64_t t = b; t < e; ++t) {
        if (info->q_ind[t] != j) continue;
        for (int64_t s = t + 1; s < e; ++s) {
          info->q_ind[s - 1] = info->q_ind[s];
          info->q_val[s - 1] = info->q_val[s];
        }
        --info->q_cnt[c];
        break;
      }
    }
    info->q_cnt[j] = 0;
  } else if (info->q_diag != nullptr) {
    info->obj_offset += 0.5 * g * g * info->q_diag[j];
  }
  ticks_charge(ticks, work);
  return 0;
}

int presolve_fix_column_at_value(vrnenv* env, vrnpresolveinfo* info, int32_t j, double x) {
  if (info->col_map[j] != kFateGroup && info->col_map[j] != kFateMipSubstituted) {
    // A value on an original bound needs no record: postsolve takes the bound.
    if (j < info->n_cols_orig && info->copy_kind == 0 && info->orig_lb != nullptr) {
      if (fabs(info->orig_lb[j] - x) <= 1e-10) {
        info->lb[j] = info->orig_lb[j];
        info->col_map[j] = kFateAtOrigLower;
        return 0;
      }
      if (fabs(info->orig_ub[j] - x) <= 1e-10) {
        info->ub[j] = info->orig_ub[j];
        info->col_map[j] = kFateAtOrigUpper;
        return 0;
      }
    }
    info->col_map[j] = kFateFromRecord;
  }
  vrnpsrecord* r = nullptr;
  if (presolve_new_col_record(env, info, 0, &r) != 0) return 1001;
  r->col = j;
  r->count = -1;
  r->value = x;
  return 0;
}

int presolve_check_column(vrnenv* env, vrnpresolveinfo* info, int32_t n, int32_t j, double l,
                          double u, double c) {
  const double d = u - l;
  const uint32_t flags = info->col_flags != nullptr ? info->col_flags[j] : 0u;
  if ((info->reduce & 1) != 0) {
    if (d < -info->feas_tol) {
      ctx_print_col(env, info, j, "Bound infeasibility column '%.255s'.\n", nullptr);
      return 1117;
    }
    if (d < 1e-10 && n >= 0) {
      double v = 0.0;
      for (int64_t k = info->col_beg[j]; k < info->col_end[j]; ++k) {
        if (info->row_cnt[info->col_ind[k]] > 0 && fabs(info->col_val[k]) > v)
          v = fabs(info->col_val[k]);
      }
      const char type = info->ctype != nullptr ? info->ctype[j] : 'C';
      // A continuous column needs both a tiny range and a tiny effect on its
      // rows; an integer one either.
      const bool fix = type == 'C' ? (d < 1e-13 && v * d < 1e-10) : (d < 1e-13 || v * d < 1e-10);
      if (!fix) return 0;
      int choice = 0;
      if (j < info->n_cols_orig && info->orig_lb != nullptr) {
        const double ou = fmin(fabs(u - info->orig_lb[j]), fabs(u - info->orig_ub[j]));
        const double ol = fmin(fabs(l - info->orig_lb[j]), fabs(l - info->orig_ub[j]));
        if (ou < ol) choice = 1;
      }
      int rc = 0;
      if (info->is_mip) {
        rc = presolve_fix_column_at_value(env, info, j, choice == 1 ? u : l);
      } else {
        rc = presolve_push_column_removal(env, info, j, 3, n, info->row_cnt, c, l, u, info->col_beg,
                                          info->col_end, info->col_ind, info->col_val, choice);
      }
      if (rc != 0) return rc;
      return presolve_fix_column_at_bound(env, info, j, 0);
    }
    if (d < 1e-10) return 0;
  }
  if ((info->reduce & 2) == 0 || n != 0) return 0;
  const double o = c * info->obj_sense;
  if ((u >= kPresolveInf && o < -info->opt_tol && (flags & kCtxFlagNoUp) == 0) ||
      (l <= -kPresolveInf && o > info->opt_tol && (flags & kCtxFlagNoDown) == 0)) {
    ctx_print_col(env, info, j, "Dual infeasible due to empty column '%.255s'.\n", nullptr);
    return 1101;
  }
  if (d < 1e-10) return 0;
  const bool lfin = l > -kPresolveInf, ufin = u < kPresolveInf;
  int kind = 0, choice = 0;
  if (lfin && ufin && (flags & kCtxFlagNoUp) == 0) {
    kind = o >= 0 ? 4 : 5;
    choice = o >= 0 ? 0 : 1;
  } else if (o >= -kPresolveTiny && lfin && (flags & kCtxFlagNoDown) == 0) {
    kind = 4;
    choice = 0;
  } else if (o <= kPresolveTiny && ufin && (flags & kCtxFlagNoUp) == 0) {
    kind = 5;
    choice = 1;
  } else if (fabs(c) <= kPresolveTiny && !lfin && !ufin && (flags & kCtxFlagInvolved) == 0) {
    kind = 12;
    choice = 2;
  } else {
    return 0;
  }
  int rc = 0;
  if (info->is_mip) {
    rc = presolve_fix_column_at_value(env, info, j, choice == 0 ? l : choice == 1 ? u : 0.0);
  } else {
    rc = presolve_push_column_removal(env, info, j, kind, 0, info->row_cnt, c, l, u, info->col_beg,
                                      info->col_end, info->col_ind, info->col_val, choice);
  }
  if (rc != 0) return rc;
  return presolve_fix_column_at_bound(env, info, j, choice);
}

void presolve_tighten_column_bound(vrnpresolveinfo* info, int32_t j, char side, detclock* ticks,
                                   double x) {
  uint64_t work = 0;
  if (side == 'U') {
    const double u0 = info->ub[j];
    const bool inf = u0 >= kPresolveInf;
    const double b = inf ? x : x - u0;
    for (int64_t k = info->col_beg[j]; k < info->col_end[j]; ++k, work += 4) {
      const int32_t i = info->col_ind[k];
      if (info->row_cnt[i] <= 0) continue;
      const double a = info->col_val[k];
      vrnrowact& r = info->row_act[i];
      if (a > 0) {
        r.max_act += a * b;
        if (inf) --r.n_inf_max;
      } else {
        r.min_act += a * b;
        if (inf) --r.n_inf_min;
      }
    }
    info->ub[j] = x;
  } else {
    const double l0 = info->lb[j];
    const bool inf = l0 <= -kPresolveInf;
    const double b = inf ? x : x - l0;
    for (int64_t k = info->col_beg[j]; k < info->col_end[j]; ++k, work += 4) {
      const int32_t i = info->col_ind[k];
      if (info->row_cnt[i] <= 0) continue;
      const double a = info->col_val[k];
      vrnrowact& r = info->row_act[i];
      if (a < 0) {
        r.max_act += a * b;
        if (inf) --r.n_inf_max;
      } else {
        r.min_act += a * b;
        if (inf) --r.n_inf_min;
      }
    }
    info->lb[j] = x;
  }
  presolve_queue_neighbours(info, j, 1, 0, ticks);
  ++info->bounds_tightened;
  ticks_charge(ticks, work);
}

void presolve_lp_row_activity(const vrnlp* lp, const double* lb, const double* ub, double* max_act,
                              double* min_act, int32_t* n_inf_max, int32_t* n_inf_min,
                              detclock* ticks) {
  const vrnlpdata* d = lp->data;
  const int32_t m = d->rows, n = d->icols > d->cols ? d->icols : d->cols;
  for (int32_t i = 0; i < m; ++i) {
    max_act[i] = min_act[i] = 0.0;
    n_inf_max[i] = n_inf_min[i] = 0;
  }
  uint64_t nz = 0;
  for (int32_t j = 0; j < n; ++j) {
    const double l = lb[j], u = ub[j];
    const bool linf = l <= -kPresolveInf, uinf = u >= kPresolveInf;
    const double lw = ctx_widen_lower(l), uw = ctx_widen_upper(u);
    const int64_t b = d->matbeg[j], e = j < d->cols ? b + d->matcnt[j] : d->matend[j];
    for (int64_t k = b; k < e; ++k, ++nz) {
      const int32_t i = d->matind[k];
      const double a = d->matval[k];
      if (a > 0 ? linf : uinf) {
        ++n_inf_min[i];
      } else {
        min_act[i] += a * (a > 0 ? lw : uw);
      }
      if (a > 0 ? uinf : linf) {
        ++n_inf_max[i];
      } else {
        max_act[i] += a * (a > 0 ? uw : lw);
      }
    }
  }
  ticks_charge(ticks, 3 * static_cast<uint64_t>(m) + 5 * nz + 4 * static_cast<uint64_t>(n));
}
