// Keeping the nonbasic form of the row-wise copy in step with the basis:
// a column enters when its variable leaves the basis, leaves when it
// enters, and changes sign when it moves to its other bound. The full form
// is never updated (its readers look at the statuses), nor is an invalid
// copy (it is rebuilt before use).
#include <limits.h>

#include "problem/lp_parts.h"
#include "runtime/ticks.h"
#include "simplex/rowmat.h"
#include "simplex/simplex.h"

namespace {

vrnrowmat* updatable(const vrnlp* lp) {
  vrnrowmat* rm = lp->rowmat;
  return rm != nullptr && rm->valid && rm->sections == 0 ? rm : nullptr;
}

bool flagged_out(const vrnlp* lp, int32_t j) {
  const vrnspxwork* w = lp->work;
  return w != nullptr && w->flags != nullptr && w->flags_in_use && w->flags[j] == 2;
}

// Position of variable j among row r's entries in use, or -1; passed
// entries are counted.
int64_t find_in_row(const vrnrowmat* rm, int32_t r, int32_t j, uint64_t* units) {
  for (int64_t p = rm->start[r]; p < rm->end[r]; ++p) {
    ++*units;
    if (rm->index[p] == j) return p;
  }
  return -1;
}

void negate_stored(vrnrowmat* rm, const vrnlpdata* d, int32_t j, uint64_t* units) {
  const int64_t beg = d->matbeg[j];
  for (int64_t e = beg; e < beg + d->matcnt[j]; ++e) {
    const int64_t p = find_in_row(rm, d->matind[e], j, units);
    if (p >= 0) rm->value[p] = -rm->value[p];
    *units += 2;
  }
}

}  // namespace

void rowmat_add_col(vrnlp* lp, int32_t j, detclock* ticks) {
  vrnrowmat* rm = updatable(lp);
  const vrnlpdata* d = lp->data;
  if (rm == nullptr || j >= d->slack_end || flagged_out(lp, j)) return;
  if (j >= d->icols) {
    const int32_t k = j - d->icols;
    const int64_t q = rm->end[d->slack_row[k]]++;
    rm->index[q] = j;
    rm->value[q] = d->slack_sign[k];
    ticks_charge(ticks, 6);
    return;
  }
  const bool negate = lp->sol->stat[j] == 2;
  const int64_t beg = d->matbeg[j];
  const int32_t c = d->matcnt[j];
  for (int64_t e = beg; e < beg + c; ++e) {
    const int64_t q = rm->end[d->matind[e]]++;
    rm->index[q] = j;
    rm->value[q] = negate ? -d->matval[e] : d->matval[e];
  }
  ticks_charge(ticks, 5 * static_cast<uint64_t>(c));
}

void rowmat_remove_col(vrnlp* lp, int32_t j, detclock* ticks) {
  vrnrowmat* rm = updatable(lp);
  const vrnlpdata* d = lp->data;
  if (rm == nullptr || j >= d->slack_end || flagged_out(lp, j)) return;
  uint64_t units = 0;
  auto remove = [&](int32_t r) {
    const int64_t p = find_in_row(rm, r, j, &units);
    if (p < 0) return;
    const int64_t last = --rm->end[r];
    rm->index[p] = rm->index[last];
    rm->value[p] = rm->value[last];
    units += 7;
  };
  if (j >= d->icols) {
    remove(d->slack_row[j - d->icols]);
  } else {
    const int64_t beg = d->matbeg[j];
    for (int64_t e = beg; e < beg + d->matcnt[j]; ++e) remove(d->matind[e]);
  }
  ticks_charge(ticks, units);
}

void rowmat_negate_col(vrnlp* lp, int32_t j, detclock* ticks) {
  vrnrowmat* rm = updatable(lp);
  const vrnlpdata* d = lp->data;
  if (rm == nullptr || j >= d->icols || flagged_out(lp, j)) return;
  uint64_t units = 0;
  negate_stored(rm, d, j, &units);
  ticks_charge(ticks, units);
}

void rowmat_negate_cols(vrnlp* lp, int32_t count, const int32_t* vars, int32_t* mark,
                        detclock* ticks) {
  vrnrowmat* rm = updatable(lp);
  if (rm == nullptr || count <= 0) return;
  const vrnlpdata* d = lp->data;
  const int32_t m = d->rows;
  // Column by column while the listed columns hold few entries against the
  // rows; otherwise one pass over the whole copy is cheaper than searching.
  const int64_t limit = m > 1431655764 ? INT_MAX : static_cast<int64_t>(1.5 * m);
  int64_t entries = 0;
  for (int32_t k = 0; k < count && entries <= limit; ++k) {
    const int32_t j = vars[k];
    entries += j < d->icols ? d->matcnt[j] : 1;
  }
  uint64_t units = 0;
  if (entries <= limit) {
    for (int32_t k = 0; k < count; ++k) {
      const int32_t j = vars[k];
      if (j < d->icols && !flagged_out(lp, j)) negate_stored(rm, d, j, &units);
    }
    ticks_charge(ticks, units + static_cast<uint64_t>(count));
    return;
  }
  for (int32_t k = 0; k < count; ++k) {
    if (vars[k] < d->icols) mark[vars[k]] = 1;
  }
  for (int32_t r = 0; r < m; ++r) {
    int32_t done = 0;
    for (int64_t p = rm->start[r]; p < rm->end[r] && done < count; ++p) {
      ++units;
      if (mark[rm->index[p]] == 0) continue;
      rm->value[p] = -rm->value[p];
      ++done;
    }
  }
  for (int32_t k = 0; k < count; ++k) mark[vars[k]] = 0;
  ticks_charge(ticks, 3 * units + 2 * static_cast<uint64_t>(m) + 4 * static_cast<uint64_t>(count));
}

void rowmat_drop_columns(vrnlp* lp, const int32_t* mark, detclock* ticks) {
  vrnrowmat* rm = updatable(lp);
  if (rm == nullptr) return;
  const vrnlpdata* d = lp->data;
  uint64_t units = 2 * static_cast<uint64_t>(d->rows);
  for (int32_t r = 0; r < d->rows; ++r) {
    int64_t out = rm->start[r];
    for (int64_t p = rm->start[r]; p < rm->end[r]; ++p) {
      const int32_t j = rm->index[p];
      if (j < d->icols && mark[j] != 0) continue;
      rm->index[out] = j;
      rm->value[out] = rm->value[p];
      ++out;
    }
    units += 3 * static_cast<uint64_t>(rm->end[r] - rm->start[r]);
    rm->end[r] = out;
  }
  ticks_charge(ticks, units);
}
