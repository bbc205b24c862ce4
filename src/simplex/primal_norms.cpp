// The steepest-edge record of the primal pricing (rules 2 and 3) and its
// initial norms w_j = 1 + ||B^-1 a_j||^2 (rule 3: measured in the reference
// framework of the variables nonbasic at set-up, w_j = ref_j + the squares
// over the framework's basis positions). The norms come from a stored
// start, from the slack-basis formula 1 + ||a_j||^2, row-wise (m backward
// solves, when there are more than twice as many variables as rows; a row
// of B^-1 that is a scaled unit row is read off the matrix) or column-wise
// (one forward solve per variable). Every norm is capped at 1e8.
#include <limits.h>

#include "factor/factor.h"
#include "params/params.h"
#include "params/term.h"
#include "problem/lp_parts.h"
#include "runtime/chan.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"
#include "simplex/primal_price.h"
#include "simplex/rowmat.h"
#include "simplex/simplex.h"
#include "simplex/spx_state.h"

namespace {

constexpr double kNormCap = 1e8;

void say_primal_norms(vrnenv* env, const char* text) {
  if (env->params->simdisplay == 0) return;
  chan_printf(env, env->chan_results, "%s", text);
  chan_flush(env->chan_results);
}

bool taken_out_primal_norms(const vrnlp* lp, int32_t j) {
  const vrnspxwork* w = lp->work;
  return j < lp->data->icols && w != nullptr && w->flags != nullptr && w->flags_in_use &&
         w->flags[j] == 2;
}

// One block for the record: the header, then the arrays in their order.
vrnsteepedge* allocate_record(vrnenv* env, vrnlp* lp) {
  const int64_t n = lp->data->slack_end, m = lp->data->rows;
  const int64_t wide = n > m ? n : m;
  const uint64_t pairs[] = {sizeof(vrnsteepedge), 1,
                            4, static_cast<uint64_t>(n + 1),
                            4, 36,
                            8, static_cast<uint64_t>(n),
                            8, static_cast<uint64_t>(n),
                            8, static_cast<uint64_t>(n),
                            1, static_cast<uint64_t>(svec_buffer_size(m)),
                            1, static_cast<uint64_t>(idxvec_buffer_size(n)),
                            4, static_cast<uint64_t>(n),
                            1, static_cast<uint64_t>(idxvec_buffer_size(wide)),
                            1, static_cast<uint64_t>(price_cand_bytes(static_cast<int32_t>(n))),
                            8, static_cast<uint64_t>(wide)};
  constexpr int kPairs = sizeof(pairs) / sizeof(pairs[0]) / 2;
  uint64_t total = 0;
  if (!mem_size_add_array(&total, kPairs, pairs)) return nullptr;
  char* b = static_cast<char*>(mem_calloc(env->allocator, 1, total));
  if (b == nullptr) return nullptr;
  char* at[kPairs];
  uint64_t off = 0;
  for (int k = 0; k < kPairs; ++k) {
    at[k] = b + off;
    mem_size_add_array(&off, 1, pairs + 2 * k);
  }
  auto* se = reinterpret_cast<vrnsteepedge*>(b);
  se->free_list = reinterpret_cast<int32_t*>(at[1]);
  se->area = reinterpret_cast<int32_t*>(at[2]);
  se->cost = reinterpret_cast<double*>(at[3]);
  se->norms = reinterpret_cast<double*>(at[4]);
  se->keys = reinterpret_cast<double*>(at[5]);
  svec_init_on_buffer(&se->row_vec, at[6], m);
  idxvec_init_on_buffer(&se->pivot_row, at[7], static_cast<int32_t>(n));
  se->marks = reinterpret_cast<int32_t*>(at[8]);
  idxvec_init_on_buffer(&se->ftran_col, at[9], static_cast<int32_t>(wide));
  price_cand_init(&se->cand, at[10], static_cast<int32_t>(n), &lp->primal->weights);
  se->tau = reinterpret_cast<double*>(at[11]);
  return se;
}

// The framework of rule 3: the variables nonbasic now, no basis position.
int reference_framework(vrnenv* env, vrnlp* lp) {
  vrnsteepedge* se = lp->primal->steep;
  const int64_t n = lp->data->slack_end, m = lp->data->rows;
  mem_free_null(env->allocator, &se->ref_flags);
  se->ref_rows = nullptr;
  if (n + m > INT_MAX) return 1001;
  se->ref_flags = static_cast<int32_t*>(spx_alloc_array(env, sizeof(int32_t), n + m, true));
  if (se->ref_flags == nullptr) return 1001;
  se->ref_rows = se->ref_flags + n;
  const int32_t* st = lp->sol->stat;
  for (int64_t j = 0; j < n; ++j) se->ref_flags[j] = st[j] != 1;
  return 0;
}

// w_j from the forward solve of column j (factor copy in force).
double column_norm(vrnlp* lp, int32_t j, detclock* ticks) {
  vrnsteepedge* se = lp->primal->steep;
  vrnworkcol col;
  lp_get_work_column(lp, j, &col);
  vrnsvec in{col.count, const_cast<int32_t*>(col.rows), const_cast<double*>(col.values)};
  factor_ftran_sparse(lp->factor, &se->ftran_col, &in, ticks);
  const vrnidxvec* x = &se->ftran_col;
  if (se->ref_flags == nullptr) return 1.0 + idxvec_sumsq(x, ticks);
  double w = se->ref_flags[j];
  for (int32_t k = 0; k < x->count; ++k) {
    const int32_t i = x->indices[k];
    if (se->ref_rows[i] != 0) w += x->values[i] * x->values[i];
  }
  ticks_charge(ticks, 2 * static_cast<uint64_t>(x->count));
  return w;
}

// Norms stored by an earlier solve: columns below the stored count, range
// columns and slacks from the norm of their row; the other columns solved.
void from_start(vrnenv* env, vrnlp* lp, detclock* ticks) {
  const vrnlpdata* d = lp->data;
  const vrnstart* st = lp->start;
  double* w = lp->primal->steep->norms;
  say_primal_norms(env, "Reinitializing primal norms . . .\n");
  const int32_t k = st->npnorm < d->cols ? st->npnorm : d->cols;
  for (int32_t j = 0; j < k; ++j) w[j] = st->cpnorm[j];
  for (int32_t j = d->cols; j < d->icols; ++j) w[j] = st->rpnorm[d->matind[d->matbeg[j]]];
  for (int32_t j = d->icols; j < d->slack_end; ++j) w[j] = st->rpnorm[d->slack_row[j - d->icols]];
  int64_t fresh = 0;
  for (int32_t j = k; j < d->cols; ++j) {
    if (taken_out_primal_norms(lp, j)) {
      w[j] = 1.0;
      continue;
    }
    w[j] = column_norm(lp, j, ticks);
    ++fresh;
  }
  if (fresh > 0 && env->params->simdisplay != 0) {
    chan_printf(env, env->chan_results, "Computed %lld new norms.\n", static_cast<long long>(fresh));
    chan_flush(env->chan_results);
  }
}

bool slack_basis(const vrnlp* lp) {
  const vrnspxsoln* s = lp->sol;
  for (int32_t i = 0; i < lp->data->rows; ++i) {
    if (s->head[i] < lp->data->icols) return false;
  }
  return true;
}

// Under a slack basis B^-1 a_j is a_j with the slacks' signs: its squares
// are the column's own.
void from_slack_basis(vrnlp* lp, detclock* ticks) {
  const vrnlpdata* d = lp->data;
  const int32_t* st = lp->sol->stat;
  double* w = lp->primal->steep->norms;
  for (int32_t j = 0; j < d->icols; ++j) {
    if (st[j] == 1 || taken_out_primal_norms(lp, j)) {
      w[j] = 1.0;
      continue;
    }
    double s = 1.0;
    const int64_t beg = d->matbeg[j];
    for (int64_t p = beg; p < beg + d->matcnt[j]; ++p) s += d->matval[p] * d->matval[p];
    w[j] = s;
  }
  for (int32_t j = d->icols; j < d->slack_end; ++j) w[j] = st[j] == 1 ? 1.0 : 2.0;
  ticks_charge(ticks, 2 * static_cast<uint64_t>(d->slack_end));
}

void column_wise(vrnenv* env, vrnlp* lp, int* aborted, detclock* ticks) {
  const int32_t* st = lp->sol->stat;
  double* w = lp->primal->steep->norms;
  say_primal_norms(env, "Initializing primal norms . . .\n");
  for (int32_t j = 0; j < lp->data->slack_end; ++j) {
    if (st[j] == 1 || taken_out_primal_norms(lp, j)) {
      w[j] = 1.0;
      continue;
    }
    w[j] = column_norm(lp, j, ticks);
    if (term_check(env) != 0) {
      if (aborted != nullptr) *aborted = 1;
      break;
    }
  }
}

}  // namespace

int price_primal_se_create(vrnenv* env, vrnlp* lp) {
  vrnprimalstate* ps = lp->primal;
  primal_price_partial_free(env, lp);
  primal_price_full_free(env, lp);
  primal_price_devex_free(env, lp);
  if (ps->steep == nullptr) {
    ps->steep = allocate_record(env, lp);
    if (ps->steep == nullptr) return 1001;
  }
  vrnsteepedge* se = ps->steep;
  if (env->params->advind == 0) price_cand_clear(&se->cand);
  ps->list_buf = se->area;
  ps->list_len = lp->work != nullptr ? lp->work->price_tries : 0;
  se->counter = 0;
  se->last = -1;
  svec_clear(&se->row_vec);
  se->rescan = 1;
  const int32_t n = lp->data->slack_end;
  const int32_t* st = lp->sol->stat;
  se->free_count = 0;
  for (int32_t j = 0; j < n; ++j) {
    if (st[j] == 3) se->free_list[se->free_count++] = j;
    se->norms[j] = 1.0;
    se->marks[j] = 0;
  }
  detclock* ticks = lp_ticks(env);
  se->pivot_row.count = -1;
  idxvec_clear(&se->pivot_row, ticks);
  ticks_charge(ticks, 3 * static_cast<uint64_t>(n));
  int rc = 0;
  if (ps->pricing == 3) rc = reference_framework(env, lp);
  if (rc == 0) rc = rowmat_build(env, lp);
  if (rc != 0) price_primal_se_free(env, lp);
  return rc;
}

int price_primal_refframe_alloc(vrnenv* env, vrnlp* lp) {
  if (lp->primal == nullptr || lp->primal->steep == nullptr) return 0;
  return reference_framework(env, lp);
}

void price_primal_norms_init(vrnenv* env, vrnlp* lp, int* aborted, int reuse) {
  vrnprimalstate* ps = lp->primal;
  if (ps == nullptr || ps->steep == nullptr) return;
  vrnsteepedge* se = ps->steep;
  detclock* ticks = lp_ticks(env);
  const vrnlpdata* d = lp->data;
  const int32_t n = d->slack_end;
  if (ps->pricing == 3 && se->ref_flags != nullptr) {
    const int32_t* st = lp->sol->stat;
    for (int32_t j = 0; j < n; ++j) {
      se->norms[j] = st[j] == 1 ? 0.0 : 1.0;
      se->ref_flags[j] = st[j] != 1;
    }
    for (int32_t i = 0; i < d->rows; ++i) se->ref_rows[i] = 0;
  } else if (lp_has_pnorms(lp) && reuse != 0) {
    from_start(env, lp, ticks);
  } else if (slack_basis(lp)) {
    from_slack_basis(lp, ticks);
  } else if (n <= 2 * int64_t{d->rows} ||
             price_primal_norms_init_rowwise(env, lp, se->norms, aborted) != 0) {
    column_wise(env, lp, aborted, ticks);
  }
  for (int32_t j = 0; j < n; ++j) {
    if (se->norms[j] > kNormCap) se->norms[j] = kNormCap;
  }
}

int price_primal_norms_init_rowwise(vrnenv* env, vrnlp* lp, double* norms, int* aborted) {
  vrnsteepedge* se = lp->primal->steep;
  const vrnlpdata* d = lp->data;
  const vrnspxsoln* s = lp->sol;
  const vrnrowmat* rm = lp->rowmat;
  const int32_t m = d->rows, n = d->slack_end;
  detclock* ticks = lp_ticks(env);
  se->ftran_col.count = -1;
  say_primal_norms(env, "Initializing primal norms rowwise . . .\n");
  auto* row_count = static_cast<int32_t*>(spx_alloc_array(env, sizeof(int32_t), m, true));
  auto* unique_row = static_cast<int32_t*>(spx_alloc_array(env, sizeof(int32_t), m, false));
  auto* scale = static_cast<double*>(spx_alloc_array(env, sizeof(double), m, false));
  if (row_count == nullptr || unique_row == nullptr || scale == nullptr || rm == nullptr) {
    mem_free_null(env->allocator, &row_count);
    mem_free_null(env->allocator, &unique_row);
    mem_free_null(env->allocator, &scale);
    return 1001;
  }
  for (int32_t i = 0; i < m; ++i) {
    vrnworkcol col;
    lp_get_work_column(lp, s->head[i], &col);
    for (int32_t e = 0; e < col.count; ++e) ++row_count[col.rows[e]];
  }
  // A row that only one basic column touches makes that position's row of
  // B^-1 the unit row e_r / a.
  for (int32_t i = 0; i < m; ++i) {
    unique_row[i] = -1;
    vrnworkcol col;
    lp_get_work_column(lp, s->head[i], &col);
    for (int32_t e = 0; e < col.count; ++e) {
      if (row_count[col.rows[e]] != 1) continue;
      unique_row[i] = col.rows[e];
      scale[i] = 1.0 / (col.values[e] * col.values[e]);
      break;
    }
  }
  for (int32_t j = 0; j < n; ++j) norms[j] = 1.0;
  uint64_t units = 3 * static_cast<uint64_t>(m) + static_cast<uint64_t>(n);
  const bool full = rm->sections > 0;
  for (int32_t i = 0; i < m; ++i) {
    const int32_t r = unique_row[i];
    if (r >= 0) {
      for (int64_t p = rm->start[r]; p < rm->end[r]; ++p) {
        const int32_t j = rm->index[p];
        if (full && s->stat[j] == 1) continue;
        norms[j] += scale[i] * rm->value[p] * rm->value[p];
      }
      units += 2 * static_cast<uint64_t>(rm->end[r] - rm->start[r]);
      continue;
    }
    factor_btran_unit(lp->factor, &se->row_vec, i, ticks);
    spx_compute_pivot_row(&se->pivot_row, &se->row_vec, rm, s->stat, nullptr, ticks);
    if (term_check(env) != 0) {
      if (aborted != nullptr) *aborted = 1;
      break;
    }
    const vrnidxvec* a = &se->pivot_row;
    for (int32_t k = 0; k < a->count; ++k) {
      const int32_t j = a->indices[k];
      norms[j] += a->values[j] * a->values[j];
    }
    units += 2 * static_cast<uint64_t>(a->count);
  }
  ticks_charge(ticks, units);
  se->pivot_row.count = -1;
  idxvec_clear(&se->pivot_row, ticks);
  mem_free_null(env->allocator, &row_count);
  mem_free_null(env->allocator, &unique_row);
  mem_free_null(env->allocator, &scale);
  return 0;
}
