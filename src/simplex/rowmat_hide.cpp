// Rows of the row-wise copy hidden and shown during an open hiding period.
// A hidden row's room is split at its row end: the view (what the simplex
// sees) and, up to its full row end, every structural entry of the row,
// basic or not, so that showing it needs no column scan. While an operation
// runs, a listed row's full row end holds the complement of its fill
// position (negative), which marks it.
#include "problem/lp_parts.h"
#include "runtime/sort.h"
#include "runtime/ticks.h"
#include "simplex/hidden_rows.h"
#include "simplex/rowmat.h"
#include "simplex/simplex.h"

namespace {

int32_t status_of_rowmat_hide(const vrnlp* lp, int32_t j) { return lp->sol->stat[j]; }

bool fixed_out(const vrnlp* lp, const double* lb, const double* ub, int32_t j) {
  return rowmat_taken_out(lp, j) && lb[j] >= ub[j];
}

void bounds_in_force(const vrnlp* lp, const double** lb, const double** ub) {
  const vrnlinkrec* link = lp->linkrec;
  const bool pair = link != nullptr && link->pair_lb != nullptr && link->pair_ub != nullptr;
  *lb = pair ? link->pair_lb : lp->data->lb;
  *ub = pair ? link->pair_ub : lp->data->ub;
}

void swap_entries(vrnrowmat* rm, int64_t a, int64_t b) {
  const int32_t j = rm->index[a];
  rm->index[a] = rm->index[b];
  rm->index[b] = j;
  const double v = rm->value[a];
  rm->value[a] = rm->value[b];
  rm->value[b] = v;
}

// Counts a structural column met in a row coming back.
void count_column(int32_t j, int32_t* cols, int32_t* counts, int32_t* listed) {
  if (counts[j]++ == 0) cols[(*listed)++] = j;
}

// A nonbasic logical that is not stored, of a marked row, joins the view
// unless it is there already.
uint64_t append_logicals(const vrnlp* lp, vrnrowmat* rm, int64_t* full_end, bool hiding) {
  const vrnlpdata* d = lp->data;
  uint64_t units = 0;
  for (int32_t j = d->icols; j < d->slack_end; ++j) {
    units += 3;
    const int32_t r = d->slack_row[j - d->icols];
    if (full_end[r] >= 0 || status_of_rowmat_hide(lp, j) == 1) continue;
    bool present = false;
    for (int64_t p = rm->start[r]; p < rm->end[r] && !hiding; ++p) present |= rm->index[p] == j;
    if (present) continue;
    const int64_t q = rm->end[r]++;
    rm->index[q] = j;
    rm->value[q] = d->slack_sign[j - d->icols];
    if (hiding) full_end[r] = ~(q + 1);
  }
  return units;
}

void show_full(vrnenv* env, vrnlp* lp, vrnrowmat* rm, int64_t* full_end, int32_t count,
               const int32_t* rows, int32_t* cols, int32_t* counts, int32_t* listed) {
  const vrnlpdata* d = lp->data;
  const int64_t m = rm->rows, s = rm->sections, w = d->slack_end / s;
  uint64_t units = 3 * static_cast<uint64_t>(count);
  for (int32_t k = 0; k < count; ++k) {
    const int32_t r = rows[k];
    rm->end[r] = full_end[r];
    const int64_t beg = rm->start[r], len = rm->end[r] - beg;
    sort_int_asc_with_dbl(len, rm->index + beg, rm->value + beg, lp_ticks(env));
    int64_t p = beg;
    for (int64_t sec = 0; sec < s; ++sec) {
      while (p < rm->end[r] && rm->index[p] < sec * w) ++p;
      rm->section[sec * m + r] = p;
    }
    rm->section[s * m + r] = rm->end[r];
    for (int64_t q = beg; q < rm->end[r]; ++q) {
      if (rm->index[q] < d->icols) count_column(rm->index[q], cols, counts, listed);
    }
    units += static_cast<uint64_t>(len) + static_cast<uint64_t>(s);
  }
  ticks_charge(lp_ticks(env), units);
}

}  // namespace

int rowmat_hide_rows(vrnenv* env, vrnlp* lp, int32_t count, const int32_t* rows) {
  vrnrowmat* rm = lp->rowmat;
  if (rm == nullptr || !rm->valid) return 0;
  if (hidden_rows_alloc_row_ends(env, lp) != 0) return 1001;
  int64_t* full_end = lp->data->hidden->full_end;
  const vrnlpdata* d = lp->data;
  const double *lb, *ub;
  bounds_in_force(lp, &lb, &ub);
  uint64_t units = 2 * static_cast<uint64_t>(count);
  if (rm->sections > 0) {
    const int64_t m = rm->rows;
    for (int32_t k = 0; k < count; ++k) {
      const int32_t r = rows[k];
      for (int64_t sec = 1; sec <= rm->sections; ++sec) rm->section[sec * m + r] = rm->section[r];
      full_end[r] = rm->end[r];
      if (rm->end[r] <= rm->start[r]) continue;
      rm->end[r] = rm->start[r] + 1;
      if (rm->index[rm->start[r]] < d->icols) swap_entries(rm, rm->start[r], full_end[r] - 1);
    }
    ticks_charge(lp_ticks(env), units);
    return 0;
  }
  for (int32_t k = 0; k < count; ++k) {
    const int32_t r = rows[k];
    rm->end[r] = rm->start[r];
    full_end[r] = ~rm->start[r];
  }
  units += 9 * static_cast<uint64_t>(count);
  units += append_logicals(lp, rm, full_end, true);
  const int32_t* own = hidden_rows_own_counts(lp);
  for (int32_t j = 0; j < d->icols; ++j) {
    if (rowmat_taken_out(lp, j) && lb[j] >= ub[j]) continue;
    const int64_t beg = d->matbeg[j];
    for (int64_t e = beg; e < beg + own[j]; ++e) {
      const int32_t r = d->matind[e];
      if (full_end[r] >= 0) continue;
      const int64_t q = ~full_end[r];
      rm->index[q] = j;
      rm->value[q] = d->matval[e];
      full_end[r] = ~(q + 1);
    }
    units += 3 * static_cast<uint64_t>(own[j]);
  }
  for (int32_t k = 0; k < count; ++k) full_end[rows[k]] = ~full_end[rows[k]];
  ticks_charge(lp_ticks(env), units);
  return 0;
}

int32_t rowmat_show_rows(vrnenv* env, vrnlp* lp, int32_t count, const int32_t* rows,
                         int32_t* cols, int32_t* counts) {
  vrnrowmat* rm = lp->rowmat;
  const vrnhiddenrows* h = lp->data->hidden;
  if (rm == nullptr || !rm->valid || h == nullptr || h->full_end == nullptr) return 0;
  int64_t* full_end = h->full_end;
  const vrnlpdata* d = lp->data;
  int32_t listed = 0;
  if (rm->sections > 0) {
    show_full(env, lp, rm, full_end, count, rows, cols, counts, &listed);
    return listed;
  }
  const double *lb, *ub;
  bounds_in_force(lp, &lb, &ub);
  uint64_t units = 8 * static_cast<uint64_t>(count);
  for (int32_t k = 0; k < count; ++k) {
    const int32_t r = rows[k];
    int64_t fe = full_end[r];
    units += 8 * static_cast<uint64_t>(fe - rm->start[r]);
    int64_t p = rm->end[r];
    while (p < fe) {
      const int32_t j = rm->index[p];
      if (j < d->icols && fixed_out(lp, lb, ub, j)) {
        ++p;
        continue;
      }
      if (j < d->icols) count_column(j, cols, counts, &listed);
      if (status_of_rowmat_hide(lp, j) == 1) {
        swap_entries(rm, p, --fe);
        continue;
      }
      const int64_t q = rm->end[r]++;
      swap_entries(rm, p, q);
      if (j < d->icols && status_of_rowmat_hide(lp, j) == 2) rm->value[q] = -rm->value[q];
      ++p;
    }
    full_end[r] = ~full_end[r];
  }
  units += append_logicals(lp, rm, full_end, false);
  for (int32_t k = 0; k < count; ++k) full_end[rows[k]] = rm->end[rows[k]];
  ticks_charge(lp_ticks(env), units);
  return listed;
}
