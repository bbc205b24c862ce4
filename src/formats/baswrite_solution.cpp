// The basic-solution writer: the basis head of the problem's simplex
// solution. Each basic structural column is paired with a row whose slack
// left the basis; the row's letter tells the bound its slack sits at.
//
// Variables: 0 .. cols-1 structural columns, cols .. icols-1 the range
// columns of 'R' rows (one nonzero, in their row), icols .. slack_end-1 the
// slacks of 'L' and 'G' rows (slack list). Artificial variables behind the
// slacks and the superbasic list belong to the simplex, whose layout of
// them this writer does not know; such a basis is not written.
#include <stdlib.h>

#include "formats/baswrite.h"
#include "formats/baswrite_internal.h"
#include "problem/lp.h"
#include "problem/lp_solget.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"
#include "solution/solution.h"

namespace {

// Row of a non-structural variable, or -1 when it is none this writer knows.
int32_t row_of(const vrnlpdata* d, int32_t var) {
  if (var >= d->cols && var < d->icols) return d->matind[d->matbeg[var]];
  if (var >= d->icols && var < d->slack_end && d->slacks_current) {
    return d->slack_row[var - d->icols];
  }
  return -1;
}

bool writable(const vrnlp* lp) {
  const vrnlpdata* d = lp->data;
  const vrnspxsoln* s = lp->sol;
  if (s->psb.length > 0 || s->head == nullptr || s->stat == nullptr) return false;
  for (int32_t k = 0; k < d->rows; ++k) {
    const int32_t v = s->head[k];
    if (v < 0 || (v >= d->cols && row_of(d, v) < 0)) return false;
  }
  return true;
}

// mark[i]: 1 when row i's slack is basic, else the status (0 or 2) of the
// bound its slack sits at.
void mark_rows(const vrnlp* lp, int32_t* mark) {
  const vrnlpdata* d = lp->data;
  const vrnspxsoln* s = lp->sol;
  for (int32_t k = 0; k < d->rows; ++k) {
    if (s->head[k] >= d->cols) mark[row_of(d, s->head[k])] = 1;
  }
  for (int32_t v = d->cols; v < d->slack_end; ++v) {
    const int32_t i = row_of(d, v);
    if (i >= 0 && mark[i] == 0 && s->stat[v] == 2) mark[i] = 2;
  }
}

void write_records(BasOut* out, const int32_t* mark) {
  const vrnlpdata* d = out->lp->data;
  const vrnspxsoln* s = out->lp->sol;
  int32_t next = 0;  // rows before next are taken
  for (int32_t k = 0; k < d->rows; ++k) {
    const int32_t j = s->head[k];
    if (j >= d->cols) continue;
    while (next < d->rows && mark[next] == 1) ++next;
    if (next == d->rows) break;
    basout_pair(out, d->sense[next] == 'G' || mark[next] == 2 ? 'U' : 'L', j, next, false, 0.0);
    ++next;
  }
  for (int32_t j = 0; j < d->cols; ++j) {
    if (s->stat[j] == 2) basout_column(out, "UL", j);
  }
}

}  // namespace

namespace {

int write_basis_file(vrnenv* env, vrnlp* lp, const char* filename, vrniodev* dev) {
  const int32_t rows = lp->data->rows;
  int32_t* mark = static_cast<int32_t*>(
      mem_calloc(env->allocator, rows > 0 ? static_cast<size_t>(rows) : 1, sizeof(int32_t)));
  if (mark == nullptr) return 1001;
  BasOut out;
  const int rc = basout_open(env, lp, filename, dev, &out);
  if (rc == 0) {
    mark_rows(lp, mark);
    ticks_charge(lp_ticks(env), 2 * static_cast<uint64_t>(rows) + static_cast<uint64_t>(lp->data->cols));
    basout_header(&out, true, lp->sol->counters[VRN_SOLCNT_SIMPLEX]);
    write_records(&out, mark);
  }
  mem_free_null(env->allocator, &mark);
  return basout_close(&out, rc);
}

}  // namespace

int baswrite_basic_solution(vrnenv* env, vrnlp* lp, const char* filename, vrniodev* dev) {
  if (!lp_has_basic_sol(lp)) return 1217;
  if (!writable(lp)) return core_not_built();
  return write_basis_file(env, lp, filename, dev);
}

int baswrite_current_basis(vrnenv* env, vrnlp* lp, const char* filename) {
  if (!lp_sol_basic_kind(lp) || !writable(lp)) return 1217;
  return write_basis_file(env, lp, filename, nullptr);
}
