// The working matrix [A | range columns | slacks | artificials]: reading a
// column of any kind as one view, the artificial columns a basis needs, and
// the column combinations and start reduced costs built from it. Every row
// has one logical column at most, so the logical arrays (sized by the row
// capacity) always have room for an artificial of a row that has none.
#include "runtime/ticks.h"
#include "simplex/simplex.h"

int32_t lp_get_work_column(const vrnlp* lp, int32_t j, vrnworkcol* col) {
  const vrnlpdata* d = lp->data;
  if (j < d->icols) {
    const int64_t begin = d->matbeg[j];
    col->count = d->matcnt[j];
    col->rows = d->matind + begin;
    col->values = d->matval + begin;
  } else {
    col->count = 1;
    col->rows = d->slack_row + (j - d->icols);
    col->values = d->slack_sign + (j - d->icols);
  }
  return col->count;
}

int32_t spx_add_artificial(vrnlp* lp, int32_t row) {
  vrnlpdata* d = lp->data;
  // The callers add one only for a row without a logical column; a full
  // list means a caller broke that rule, and is refused, not overrun.
  if (d->slack_row == nullptr || d->nvars - d->icols >= d->rows) return -1;
  const int32_t j = d->nvars++;
  d->slack_row[j - d->icols] = row;
  d->slack_sign[j - d->icols] = 1.0;
  if (lp->sol != nullptr && lp->sol->stat != nullptr) lp->sol->stat[j] = 0;
  return j;
}

int32_t spx_drop_artificials(vrnlp* lp) {
  vrnlpdata* d = lp->data;
  d->nvars = d->slack_end;
  return d->slack_end;
}

namespace {

// The range column whose entry lies in row, or -1; 2 units per column.
int32_t find_range_column(const vrnlpdata* d, int32_t row, uint64_t* units) {
  for (int32_t j = d->cols; j < d->icols; ++j) {
    *units += 2;
    if (d->matind[d->matbeg[j]] == row) return j;
  }
  return -1;
}

int32_t find_logical(const vrnlpdata* d, int32_t row, uint64_t* units) {
  if (d->sense[row] == 'R') return find_range_column(d, row, units);
  for (int32_t j = d->icols; j < d->nvars; ++j) {
    *units += 1;
    if (d->slack_row[j - d->icols] == row) return j;
  }
  return find_range_column(d, row, units);
}

}  // namespace

int32_t lp_row_logical_column(const vrnlp* lp, int32_t row, detclock* ticks) {
  const vrnlpdata* d = lp->data;
  if (row < 0 || row >= d->rows) return -1;
  uint64_t units = 0;
  const int32_t j = find_logical(d, row, &units);
  ticks_charge(ticks, units);
  return j;
}

int32_t spx_row_column_or_artificial(vrnlp* lp, int32_t row, detclock* ticks) {
  const int32_t j = lp_row_logical_column(lp, row, ticks);
  if (j >= 0 || row < 0 || row >= lp->data->rows) return j;
  return spx_add_artificial(lp, row);
}

int64_t spx_neg_column_combination(const vrnlp* lp, vrnsvec* result, const vrnsvec* x,
                                   int32_t* mark, detclock* ticks) {
  svec_clear(result);
  int64_t walked = 0;
  for (int32_t k = 0; k < x->length; ++k) {
    vrnworkcol col;
    lp_get_work_column(lp, x->indices[k], &col);
    const double xj = x->values[k];
    for (int32_t e = 0; e < col.count; ++e) {
      const int32_t i = col.rows[e];
      const double term = col.values[e] * xj;
      if (mark[i] == 0) {
        mark[i] = svec_append(result, i, -term);
      } else {
        result->values[mark[i] - 1] -= term;
      }
    }
    walked += col.count;
  }
  for (int32_t p = 0; p < result->length; ++p) mark[result->indices[p]] = 0;
  const int64_t units = 4 * walked + 4 * int64_t{x->length} + 2 * int64_t{result->length};
  ticks_charge(ticks, static_cast<uint64_t>(units));
  return units;
}

int32_t spx_start_reduced_costs(const vrnlp* lp, double* out, detclock* ticks) {
  const vrnlpdata* d = lp->data;
  const vrnstart* s = lp->start;
  const double* pi = s->rdual;
  for (int32_t j = 0; j < d->cols; ++j) out[j] = s->cdual[j];
  for (int32_t j = d->cols; j < d->icols; ++j) {
    const int64_t e = d->matbeg[j];
    out[j] = -d->matval[e] * pi[d->matind[e]];
  }
  for (int32_t j = d->icols; j < d->slack_end; ++j) {
    const int32_t k = j - d->icols;
    out[j] = -d->slack_sign[k] * pi[d->slack_row[k]];
  }
  const int32_t* head = lp->sol != nullptr ? lp->sol->head : nullptr;
  if (head != nullptr) {
    for (int32_t i = 0; i < d->rows; ++i) {
      const int32_t j = head[i];
      if (j < d->slack_end) continue;
      const int32_t k = j - d->icols;
      out[j] = -d->slack_sign[k] * pi[d->slack_row[k]];
    }
  }
  const uint64_t units = 2 * static_cast<uint64_t>(d->cols) +
                         5 * static_cast<uint64_t>(d->icols - d->cols) +
                         4 * static_cast<uint64_t>(d->slack_end - d->icols) +
                         2 * static_cast<uint64_t>(d->rows);
  ticks_charge(ticks, units);
  return d->icols - d->cols;
}
