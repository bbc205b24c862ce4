// The start record a later solve resumes from: filled from the solution
// record after a solve (a basis with optional primal values and pricing
// norms, or the values of a barrier solution), stores of the current primal
// and dual solution into an existing record, and the reverse step that turns
// a start's values into a solution without a basis.
//
// Rows take the values and statuses of their logical variable; a ranged
// row those of its range column, whose upper bound makes the row status 2.
#include <math.h>

#include "factor/factor.h"
#include "params/params.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"
#include "simplex/simplex.h"
#include "simplex/spx_rows.h"

namespace {

template <class T>
bool ensure(vrnenv* env, T** array, int32_t capacity) {
  if (*array != nullptr) return true;
  *array = static_cast<T*>(
      mem_calloc(env->allocator, static_cast<size_t>(capacity > 0 ? capacity : 1), sizeof(T)));
  return *array != nullptr;
}

// Primal values of the current basic solution: nonbasic columns at their
// bound (0 when free or superbasic, whose listed values come last), basic
// variables at their value, rows at their logical variable's value.
uint64_t fill_primal(const vrnlp* lp, double* cprim, double* rprim, detclock* ticks) {
  const vrnlpdata* d = lp->data;
  const vrnspxsoln* s = lp->sol;
  for (int32_t j = 0; j < d->cols; ++j) {
    const int32_t st = s->stat[j];
    cprim[j] = st == 0 ? d->lb[j] : st == 2 ? d->ub[j] : 0.0;
  }
  for (int32_t i = 0; i < d->rows; ++i) rprim[i] = 0.0;
  for (int32_t j = d->cols; j < d->icols; ++j) {
    const int32_t st = s->stat[j];
    if (st == 1) continue;
    rprim[spx_logical_row(lp, j)] = st == 0 ? d->lb[j] : st == 2 ? d->ub[j] : 0.0;
  }
  for (int32_t i = 0; i < d->rows; ++i) {
    const int32_t j = s->head[i];
    if (j < d->cols) {
      cprim[j] = s->xb[i];
    } else {
      rprim[spx_logical_row(lp, j)] = s->xb[i];
    }
  }
  mapvec_scatter_to_solution(&s->psb, lp, cprim, rprim, ticks);
  return 3 * static_cast<uint64_t>(d->cols) + static_cast<uint64_t>(d->rows) +
         4 * static_cast<uint64_t>(d->icols - d->cols + d->rows);
}

void release_dual_norms(vrnenv* env, vrnstart* st) {
  mem_free_null(env->allocator, &st->dnorm);
  mem_free_null(env->allocator, &st->dnorm_head);
  st->ndnorm = 0;
}

void release_primal_norms(vrnenv* env, vrnstart* st) {
  mem_free_null(env->allocator, &st->cpnorm);
  mem_free_null(env->allocator, &st->rpnorm);
  st->npnorm = 0;
}

// The primal state's pricing weights as norms: structural columns by
// column, a range or slack column's weight at its row.
void save_primal_norms(vrnenv* env, vrnlp* lp) {
  vrnstart* st = lp->start;
  const vrnlpdata* d = lp->data;
  if (lp->primal == nullptr) {
    release_primal_norms(env, st);
    return;
  }
  if (!ensure(env, &st->cpnorm, d->col_cap) || !ensure(env, &st->rpnorm, d->row_cap)) {
    release_primal_norms(env, st);
    return;
  }
  const vrnpriceweights* w = &lp->primal->weights;
  const bool held = w->weights != nullptr && w->count >= d->slack_end;
  for (int32_t j = 0; j < d->cols; ++j) st->cpnorm[j] = held ? w->weights[j] : 1.0;
  for (int32_t i = 0; i < d->rows; ++i) st->rpnorm[i] = 1.0;
  if (held) {
    for (int32_t j = d->cols; j < d->slack_end; ++j) {
      st->rpnorm[spx_logical_row(lp, j)] = w->weights[j];
    }
    st->npnorm = d->cols;
  }
  ticks_charge(lp_ticks(env), static_cast<uint64_t>(d->cols + d->rows));
}

}  // namespace

int spx_save_dual_norms_in_start(vrnenv* env, vrnlp* lp, const double* dnorms) {
  vrnstart* st = lp->start;
  const vrnlpdata* d = lp->data;
  if (!ensure(env, &st->dnorm, d->row_cap) || !ensure(env, &st->dnorm_head, d->row_cap)) {
    release_dual_norms(env, st);
    return 1001;
  }
  const int32_t m = d->rows;
  st->ndnorm = m;
  for (int32_t i = 0; i < m; ++i) {
    const int32_t j = lp->sol->head[i];
    st->dnorm_head[i] = j < d->cols ? j : ~spx_logical_row(lp, j);
    st->dnorm[i] = dnorms != nullptr ? dnorms[i] : 1.0;
  }
  ticks_charge(lp_ticks(env), static_cast<uint64_t>(m) * (dnorms != nullptr ? 6 : 5));
  return 0;
}

int spx_save_unit_dual_norms_in_start(vrnenv* env, vrnlp* lp) {
  return spx_save_dual_norms_in_start(env, lp, nullptr);
}

int spx_save_basis_as_start(vrnenv* env, vrnlp* lp, const double* dnorms, int with_values) {
  if (lp->start == nullptr) {
    if (int rc = lp_start_alloc(env, lp)) return rc;
  }
  vrnstart* st = lp->start;
  const vrnlpdata* d = lp->data;
  const vrnspxsoln* s = lp->sol;
  st->npnorm = 0;
  st->ndnorm = 0;
  if (!ensure(env, &st->cstat, d->col_cap) || !ensure(env, &st->rstat, d->row_cap)) {
    lp_start_free(env, lp);
    return 1001;
  }
  for (int32_t j = 0; j < d->cols; ++j) st->cstat[j] = s->stat[j];
  for (int32_t i = 0; i < d->rows; ++i) st->rstat[i] = 0;
  for (int32_t i = 0; i < d->rows; ++i) {
    const int32_t j = s->head[i];
    if (j >= d->cols) st->rstat[spx_logical_row(lp, j)] = 1;
  }
  for (int32_t j = d->cols; j < d->icols; ++j) {
    const int32_t row = spx_logical_row(lp, j);
    if (s->stat[j] == 2 && st->rstat[row] != 1) st->rstat[row] = 2;
  }
  uint64_t units = 2 * static_cast<uint64_t>(d->cols) + 3 * static_cast<uint64_t>(d->rows);
  detclock* ticks = lp_ticks(env);
  if (with_values != 0 || lp_sol_has_psb(lp)) {
    if (ensure(env, &st->cprim, d->col_cap) && ensure(env, &st->rprim, d->row_cap)) {
      units += fill_primal(lp, st->cprim, st->rprim, ticks);
    } else {
      mem_free_null(env->allocator, &st->cprim);
      mem_free_null(env->allocator, &st->rprim);
    }
  } else {
    mem_free_null(env->allocator, &st->cprim);
    mem_free_null(env->allocator, &st->rprim);
  }
  // A basis start carries no duals.
  mem_free_null(env->allocator, &st->cdual);
  mem_free_null(env->allocator, &st->rdual);
  ticks_charge(ticks, units);
  save_primal_norms(env, lp);
  if (dnorms == nullptr || spx_save_dual_norms_in_start(env, lp, dnorms) != 0) {
    release_dual_norms(env, st);
  }
  return 0;
}

int spx_save_solution_as_start(vrnenv* env, vrnlp* lp, const double* dnorms) {
  if (lp_sol_basic_kind(lp)) {
    return spx_save_basis_as_start(env, lp, dnorms, env->params->p1085 == 2 ? 1 : 0);
  }
  if (lp->sol == nullptr || lp->sol->kind != VRN_SOL_INTERIOR) return 0;
  // A barrier solution without a basis: values only, in a fresh record.
  if (int rc = lp_start_alloc(env, lp)) return rc;
  vrnstart* st = lp->start;
  const vrnspxsoln* s = lp->sol;
  const vrnlpdata* d = lp->data;
  const bool duals = s->pi != nullptr && s->dj != nullptr;
  if (!ensure(env, &st->cprim, d->col_cap) || !ensure(env, &st->rprim, d->row_cap) ||
      (duals && (!ensure(env, &st->cdual, d->col_cap) || !ensure(env, &st->rdual, d->row_cap)))) {
    lp_start_free(env, lp);
    return 1001;
  }
  for (int32_t j = 0; j < d->cols; ++j) st->cprim[j] = s->x[j];
  for (int32_t i = 0; i < d->rows; ++i) st->rprim[i] = s->slack[i];
  for (int32_t j = d->cols; j < d->icols; ++j) st->rprim[spx_logical_row(lp, j)] = s->x[j];
  uint64_t units =
      2 * static_cast<uint64_t>(d->cols + d->rows) + 4 * static_cast<uint64_t>(d->icols - d->cols);
  if (duals) {
    for (int32_t j = 0; j < d->cols; ++j) st->cdual[j] = s->dj[j];
    for (int32_t i = 0; i < d->rows; ++i) st->rdual[i] = s->pi[i];
    units += 2 * static_cast<uint64_t>(d->cols + d->rows);
  }
  ticks_charge(lp_ticks(env), units);
  return 0;
}

int spx_install_start_values(vrnenv* env, vrnlp* lp) {
  const vrnstart* st = lp->start;
  if (st == nullptr || st->cprim == nullptr || st->rprim == nullptr || st->cdual == nullptr ||
      st->rdual == nullptr) {
    return 0;
  }
  lp_sol_free_aux(env, lp);
  factor_invalidate(lp);
  if (int rc = lp_sol_alloc(env, lp, VRN_SOL_INTERIOR)) return rc;
  vrnspxsoln* s = lp->sol;
  const vrnlpdata* d = lp->data;
  for (int32_t j = 0; j < d->cols; ++j) {
    s->x[j] = st->cprim[j];
    s->dj[j] = st->cdual[j];
  }
  for (int32_t i = 0; i < d->rows; ++i) {
    s->slack[i] = st->rprim[i];
    s->pi[i] = st->rdual[i];
  }
  for (int32_t j = d->cols; j < d->icols; ++j) s->x[j] = st->rprim[spx_logical_row(lp, j)];
  // A fixed column takes its bound exactly, whatever rounding the start
  // carried.
  for (int32_t j = 0; j < d->icols; ++j) {
    if (!(fabs(d->ub[j] - d->lb[j]) < 1e-10)) continue;
    s->x[j] = d->lb[j];
    if (j >= d->cols) s->slack[spx_logical_row(lp, j)] = d->lb[j];
  }
  double obj = d->objoffset;
  for (int32_t j = 0; j < d->cols; ++j) obj += d->obj[j] * s->x[j];
  s->objective = obj;
  lp_sol_mark_valid(lp);
  ticks_charge(lp_ticks(env), 4 * static_cast<uint64_t>(d->cols) +
                                  2 * static_cast<uint64_t>(d->rows) +
                                  2 * static_cast<uint64_t>(d->icols));
  return 0;
}

void spx_store_duals_in_start(vrnlp* lp, detclock* ticks) {
  vrnstart* st = lp->start;
  const vrnspxsoln* s = lp->sol;
  const vrnlpdata* d = lp->data;
  for (int32_t j = 0; j < d->cols; ++j) {
    const int32_t status = s->stat[j];
    st->cdual[j] = status == 0 || status == 3 ? s->dj[j] : status == 2 ? -s->dj[j] : 0.0;
  }
  for (int32_t i = 0; i < d->rows; ++i) st->rdual[i] = s->pi[i];
  const vrnmapvec* list = &s->dsb;
  for (int32_t k = 0; k < list->length; ++k) {
    const int32_t j = s->head[list->indices[k]];
    const double g = list->values[k];
    if (j < d->cols) {
      st->cdual[j] = g;
    } else {
      vrnworkcol col;
      lp_get_work_column(lp, j, &col);
      st->rdual[col.rows[0]] = -g * col.values[0];
    }
  }
  ticks_charge(ticks, 2 * static_cast<uint64_t>(d->cols + d->rows) +
                          4 * static_cast<uint64_t>(list->length));
}

void spx_store_primal_in_start(vrnlp* lp, detclock* ticks) {
  ticks_charge(ticks, fill_primal(lp, lp->start->cprim, lp->start->rprim, ticks));
}
