// Superbasic values: nonbasic variables held between their bounds. Adding
// them to the solution record's primal superbasic list, and writing listed
// values into the column and row arrays of a solution or start (a logical
// variable's value belongs to its row).
#include "factor/factor.h"
#include "problem/lp_parts.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"
#include "simplex/simplex.h"
#include "simplex/spx_rows.h"

void mapvec_scatter_to_solution(const vrnmapvec* list, const vrnlp* lp, double* column_values,
                                double* row_values, detclock* ticks) {
  const vrnlpdata* d = lp->data;
  for (int32_t s = 0; s < list->length; ++s) {
    const int32_t i = list->indices[s];
    const double v = list->values[s];
    if (i < d->cols) {
      column_values[i] = v;
    } else {
      row_values[spx_logical_row(lp, i)] = v;
    }
  }
  ticks_charge(ticks, 3 * static_cast<uint64_t>(list->length));
}

namespace {

// Lists variable j with value v; a variable at its upper bound has its
// row-wise entries negated, so its signs go back to those of the matrix.
int make_superbasic(vrnenv* env, vrnlp* lp, int32_t j, double v, detclock* ticks) {
  vrnspxsoln* s = lp->sol;
  if (int rc = mapvec_set(env, &s->psb, j, v)) return rc;
  if (s->stat[j] == 2) rowmat_negate_col(lp, j, ticks);
  s->stat[j] = 3;
  return 0;
}

// The logical variable of each row (its range column, slack or artificial),
// -1 for a row without one.
int32_t* row_logicals(vrnenv* env, const vrnlp* lp, detclock* ticks) {
  const vrnlpdata* d = lp->data;
  uint64_t bytes = 0;
  if (!mem_size_add(&bytes, 1, sizeof(int32_t), d->rows)) return nullptr;
  auto* table = static_cast<int32_t*>(mem_malloc(env->allocator, bytes == 0 ? 16 : bytes));
  if (table == nullptr) return nullptr;
  for (int32_t i = 0; i < d->rows; ++i) table[i] = -1;
  for (int32_t j = d->cols; j < d->nvars; ++j) table[spx_logical_row(lp, j)] = j;
  ticks_charge(ticks,
               static_cast<uint64_t>(d->rows) + 2 * static_cast<uint64_t>(d->nvars - d->cols));
  return table;
}

}  // namespace

int spx_add_superbasics(vrnenv* env, vrnlp* lp, int32_t count, const int32_t* indices,
                        const double* values) {
  detclock* ticks = lp_ticks(env);
  const vrnlpdata* d = lp->data;
  int32_t rows_given = 0;
  int status = 0;
  for (int32_t k = 0; k < count && status == 0; ++k) {
    const int32_t j = indices[k];
    if (j < 0) {
      ++rows_given;
    } else if (j < d->cols) {
      status = make_superbasic(env, lp, j, values[k], ticks);
    }
  }
  int32_t* table = nullptr;
  if (status == 0 && rows_given > 0) {
    table = row_logicals(env, lp, ticks);
    if (table == nullptr) status = 1001;
  }
  for (int32_t k = 0; k < count && status == 0 && table != nullptr; ++k) {
    const int64_t row = -static_cast<int64_t>(indices[k]) - 1;
    if (row < 0 || row >= d->rows) continue;
    int32_t j = table[row];
    if (j < 0) {
      j = spx_add_artificial(lp, static_cast<int32_t>(row));
      if (j < 0) continue;
      table[row] = j;
    }
    status = make_superbasic(env, lp, j, values[k], ticks);
  }
  mem_free_null(env->allocator, &table);
  ticks_charge(ticks, 2 * static_cast<uint64_t>(count > 0 ? count : 0));
  if (status != 0) return status;
  lp->status = 0;
  if (lp_has_basic_sol(lp) && lp_has_factor(lp) && lp->work != nullptr &&
      lp->work->vec != nullptr) {
    // The basic values take the new nonbasic values in.
    spx_compute_xb_rhs(lp, lp->work->vec, ticks);
    factor_ftran(lp->factor, lp->sol->xb, lp->work->vec, ticks);
  }
  // The dual ratio keys are no longer current.
  dual_state_clear_flag(lp);
  return 0;
}
