// Change-tracking rounds: the lists of rows and columns touched by the
// reductions are closed at the end of each round (round mode) or pass
// (cumulative mode), so that the next round looks only near the changes;
// the column sweep checks the columns so listed.
#include "presolve/presolve_driver.h"
#include "presolve/presolve_internal.h"
#include "runtime/mem.h"

namespace {

// The reference solution, when kept, must satisfy every changed line.
int track_reference_check(const vrnpresolveinfo* info, bool round, detclock* ticks) {
  if (info->ref_x == nullptr) return 0;
  const char changed = round ? 2 : 3;
  const int32_t* clist = round ? info->col_round : info->col_cum;
  const char* cmark = round ? info->col_round_mark : info->col_cum_mark;
  const int32_t clen = round ? info->col_round_len : info->col_cum_len;
  const int32_t* rlist = round ? info->row_round : info->row_cum;
  const char* rmark = round ? info->row_round_mark : info->row_cum_mark;
  const int32_t rlen = round ? info->row_round_len : info->row_cum_len;
  double v = 0.0;
  uint64_t work = 0;
  for (int32_t k = 0; k < clen; ++k) {
    const int32_t j = clist[k];
    if (cmark[j] != changed || info->col_cnt[j] < 0) continue;
    const double x = info->ref_x[j];
    if (info->lb[j] - x > v) v = info->lb[j] - x;
    if (x - info->ub[j] > v) v = x - info->ub[j];
  }
  for (int32_t k = 0; k < rlen; ++k) {
    const int32_t i = rlist[k];
    if (rmark[i] != changed || info->row_cnt[i] < 0) continue;
    double act = 0.0;
    for (int64_t p = info->row_beg[i]; p < info->row_end[i]; ++p) {
      const int32_t j = info->row_ind[p];
      if (info->col_cnt[j] >= 0) act += info->row_val[p] * info->ref_x[j];
      ++work;
    }
    const char s = info->sense[i];
    if ((s == 'L' || s == 'E') && act - info->rhs[i] > v) v = act - info->rhs[i];
    if ((s == 'G' || s == 'E') && info->rhs[i] - act > v) v = info->rhs[i] - act;
  }
  ticks_charge(ticks, work + static_cast<uint64_t>(clen + rlen));
  return v > info->feas_tol ? 1117 : 0;
}

// One more round; at the limit tracking stops (-1).
int track_count_round(vrnenv* env, vrnpresolveinfo* info) {
  ++info->rounds_done;
  if (info->rounds_done < info->round_limit) return 0;
  presolve_track_stop(env, info);
  return -1;
}

// Round mode close of one kind of line: changed live entries stay with
// mark 1 and join the cumulative list; the others leave.
int32_t track_close_round_list(int32_t* list, int32_t len, char* mark, const int32_t* cnt,
                               int32_t* cum, int32_t* cum_len, char* cum_mark, int32_t n,
                               uint64_t* work) {
  int32_t kept = 0;
  for (int32_t k = 0; k < len; ++k) {
    const int32_t p = list[k];
    if (mark[p] == 2 && cnt[p] >= 0) {
      list[kept++] = p;
      mark[p] = 1;
      if (*cum_len < n && cum_mark[p] < 2) {
        cum[(*cum_len)++] = p;
        cum_mark[p] = 2;
      }
    } else {
      mark[p] = 0;
    }
  }
  *work += static_cast<uint64_t>(len);
  return kept;
}

// Cumulative mode close: changed live entries start both lists again.
int32_t track_merge_list(int32_t* cum, int32_t cum_len, char* cum_mark, int32_t* round,
                         char* round_mark, const int32_t* cnt, uint64_t* work) {
  int32_t kept = 0;
  for (int32_t k = 0; k < cum_len; ++k) {
    const int32_t p = cum[k];
    if (cum_mark[p] == 3 && cnt[p] >= 0) {
      round_mark[p] = 1;
      cum_mark[p] = 2;
      round[kept] = p;
      cum[kept++] = p;
    } else {
      round_mark[p] = 0;
      cum_mark[p] = cum_mark[p] != 0 ? 1 : 0;
    }
  }
  *work += static_cast<uint64_t>(cum_len);
  return kept;
}

int32_t track_requeue_list(int32_t n, char* cum_mark, char* round_mark, int32_t* cum,
                           int32_t* round, const int32_t* cnt) {
  int32_t kept = 0;
  for (int32_t p = 0; p < n; ++p) {
    if (cum_mark[p] >= 2 && cnt[p] >= 0) {
      round_mark[p] = 1;
      cum_mark[p] = 2;
      round[kept] = p;
      cum[kept++] = p;
    } else {
      round_mark[p] = 0;
      cum_mark[p] = 0;
    }
  }
  return kept;
}

}  // namespace

int presolve_track_start(vrnenv* env, vrnpresolveinfo* info) {
  vrnallocator* a = env->allocator;
  const size_t cc = static_cast<size_t>(info->col_cap), rc = static_cast<size_t>(info->row_cap);
  info->col_round_mark = static_cast<char*>(mem_calloc(a, cc, 1));
  info->col_cum_mark = static_cast<char*>(mem_calloc(a, cc, 1));
  info->row_round_mark = static_cast<char*>(mem_calloc(a, rc, 1));
  info->row_cum_mark = static_cast<char*>(mem_calloc(a, rc, 1));
  info->col_round = static_cast<int32_t*>(mem_malloc(a, cc * sizeof(int32_t)));
  info->col_cum = static_cast<int32_t*>(mem_malloc(a, cc * sizeof(int32_t)));
  info->row_round = static_cast<int32_t*>(mem_malloc(a, rc * sizeof(int32_t)));
  info->row_cum = static_cast<int32_t*>(mem_malloc(a, rc * sizeof(int32_t)));
  if (info->col_round_mark == nullptr || info->col_cum_mark == nullptr ||
      info->row_round_mark == nullptr || info->row_cum_mark == nullptr ||
      info->col_round == nullptr || info->col_cum == nullptr || info->row_round == nullptr ||
      info->row_cum == nullptr) {
    presolve_track_stop(env, info);
    return 1001;
  }
  if (int rc2 = presolve_alloc_scratch(env, info)) {
    presolve_track_stop(env, info);
    return rc2;
  }
  for (int32_t j = 0; j < info->n_cols; ++j) {
    info->col_round[j] = info->col_cum[j] = j;
    info->col_round_mark[j] = 1;
    info->col_cum_mark[j] = 2;
  }
  for (int32_t i = 0; i < info->n_rows; ++i) {
    info->row_round[i] = info->row_cum[i] = i;
    info->row_round_mark[i] = 1;
    info->row_cum_mark[i] = 2;
  }
  info->col_round_start = info->col_round_len = info->col_cum_start = info->col_cum_len =
      info->n_cols;
  info->row_round_start = info->row_round_len = info->row_cum_start = info->row_cum_len =
      info->n_rows;
  info->track_mode = 1;
  ticks_charge(presolve_ticks(env), 4 * static_cast<uint64_t>(info->n_cols + info->n_rows));
  return 0;
}

void presolve_track_stop(vrnenv* env, vrnpresolveinfo* info) {
  vrnallocator* a = env->allocator;
  info->track_mode = 0;
  mem_free_null(a, &info->col_round_mark);
  mem_free_null(a, &info->col_cum_mark);
  mem_free_null(a, &info->row_round_mark);
  mem_free_null(a, &info->row_cum_mark);
  mem_free_null(a, &info->col_round);
  mem_free_null(a, &info->col_cum);
  mem_free_null(a, &info->row_round);
  mem_free_null(a, &info->row_cum);
  info->col_round_start = info->col_round_len = info->col_cum_start = info->col_cum_len = 0;
  info->row_round_start = info->row_round_len = info->row_cum_start = info->row_cum_len = 0;
  presolve_free_scratch(env, info);
}

int presolve_track_next_round(vrnenv* env, vrnpresolveinfo* info) {
  if (info->track_mode == 0) return 0;
  detclock* ticks = presolve_ticks(env);
  if (int rc = track_reference_check(info, true, ticks)) return rc;
  if (int rc = track_count_round(env, info)) return rc;
  uint64_t work = 0;
  const int32_t kc =
      track_close_round_list(info->col_round, info->col_round_len, info->col_round_mark,
                             info->col_cnt, info->col_cum, &info->col_cum_len, info->col_cum_mark,
                             info->n_cols, &work);
  info->col_cum_start = info->col_cum_len;
  const int32_t kr =
      track_close_round_list(info->row_round, info->row_round_len, info->row_round_mark,
                             info->row_cnt, info->row_cum, &info->row_cum_len, info->row_cum_mark,
                             info->n_rows, &work);
  info->row_cum_start = info->row_cum_len;
  info->col_round_start = info->col_round_len = kc;
  info->row_round_start = info->row_round_len = kr;
  ticks_charge(ticks, work);
  return 0;
}

int presolve_track_merge_round(vrnenv* env, vrnpresolveinfo* info) {
  if (info->track_mode == 0) return 0;
  detclock* ticks = presolve_ticks(env);
  if (int rc = track_reference_check(info, false, ticks)) return rc;
  if (int rc = track_count_round(env, info)) return rc;
  uint64_t work = 0;
  const int32_t kc = track_merge_list(info->col_cum, info->col_cum_len, info->col_cum_mark,
                                      info->col_round, info->col_round_mark, info->col_cnt, &work);
  const int32_t kr = track_merge_list(info->row_cum, info->row_cum_len, info->row_cum_mark,
                                      info->row_round, info->row_round_mark, info->row_cnt, &work);
  info->col_round_start = info->col_round_len = info->col_cum_start = info->col_cum_len = kc;
  info->row_round_start = info->row_round_len = info->row_cum_start = info->row_cum_len = kr;
  ticks_charge(ticks, work);
  return 0;
}

int presolve_track_requeue_all(vrnenv* env, vrnpresolveinfo* info) {
  if (info->track_mode == 0) return 0;
  if (int rc = track_count_round(env, info)) return rc;
  const int32_t kc = track_requeue_list(info->n_cols, info->col_cum_mark, info->col_round_mark,
                                        info->col_cum, info->col_round, info->col_cnt);
  const int32_t kr = track_requeue_list(info->n_rows, info->row_cum_mark, info->row_round_mark,
                                        info->row_cum, info->row_round, info->row_cnt);
  info->col_round_start = info->col_round_len = info->col_cum_start = info->col_cum_len = kc;
  info->row_round_start = info->row_round_len = info->row_cum_start = info->row_cum_len = kr;
  ticks_charge(presolve_ticks(env), static_cast<uint64_t>(info->n_cols + info->n_rows));
  return 0;
}

int presolve_sweep_columns(vrnenv* env, vrnpresolveinfo* info) {
  const bool round = info->track_mode == 1;
  const int32_t* list = round ? info->col_round : info->col_cum;
  const int32_t start = round ? info->col_round_start : info->col_cum_start;
  const bool listed = info->track_mode != 0 && list != nullptr && info->col_round_start != info->n_cols;
  const int32_t count = listed ? start : info->n_cols;
  uint64_t work = 0;
  for (int32_t k = 0; k < count; ++k) {
    const int32_t j = listed ? list[k] : k;
    ++work;
    if (int rc = presolve_check_column(env, info, info->col_cnt[j], j, info->lb[j], info->ub[j],
                                       info->obj[j])) {
      ticks_charge(presolve_ticks(env), work);
      return rc;
    }
  }
  ticks_charge(presolve_ticks(env), work);
  return 0;
}
