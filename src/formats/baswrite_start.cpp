// The start writer: the basis stored in a problem's start record, with the
// start's primal values when it has them. Rows that left the basis are
// paired, in order, with the basic columns in order; a file with values
// makes every nonbasic column and row superbasic at its value when read
// back.
#include "formats/baswrite.h"
#include "formats/baswrite_internal.h"
#include "formats/fieldparse.h"
#include "problem/lp.h"
#include "problem/lp_solget.h"
#include "runtime/ticks.h"

namespace {

// A basis has one basic variable per row; a quadratic objective allows more
// (its optimum need not be at a vertex).
int check_basic_count(vrnenv* env, const vrnlp* lp) {
  const vrnlpdata* d = lp->data;
  const vrnstart* st = lp->start;
  int64_t basic = 0;
  for (int32_t j = 0; j < d->cols; ++j) basic += st->cstat[j] == 1;
  for (int32_t i = 0; i < d->rows; ++i) basic += st->rstat[i] == 1;
  ticks_charge(lp_ticks(env), static_cast<uint64_t>(d->cols) + static_cast<uint64_t>(d->rows));
  if (basic < d->rows) {
    return reader_error(env, 1555, static_cast<long long>(d->rows - basic), "too few");
  }
  if (basic > d->rows && !lp_is_qp(lp)) {
    return reader_error(env, 1555, static_cast<long long>(basic - d->rows), "extra");
  }
  return 0;
}

void write_records(BasOut* out) {
  const vrnlp* lp = out->lp;
  const vrnlpdata* d = lp->data;
  const vrnstart* st = lp->start;
  const bool values = lp_has_primal_start(lp);
  int32_t next = 0;  // basic columns before next are paired
  for (int32_t i = 0; i < d->rows; ++i) {
    if (st->rstat[i] == 1) continue;
    while (next < d->cols && st->cstat[next] != 1) ++next;
    if (next == d->cols) break;  // the basic count was checked; only a QP start is this short
    const char letter = d->sense[i] == 'G' || st->rstat[i] == 2 ? 'U' : 'L';
    const double x = values ? basout_col_unscaled(out, next, st->cprim[next]) : 0.0;
    basout_pair(out, letter, next, i, values, x);
    ++next;
  }
  for (int32_t j = next; j < d->cols; ++j) {
    if (st->cstat[j] == 1) basout_column(out, "BS", j);
  }
  for (int32_t j = 0; j < d->cols; ++j) {
    if (st->cstat[j] == 2) basout_column(out, "UL", j);
  }
  if (!values) return;
  for (int32_t i = 0; i < d->rows; ++i) {
    basout_row_value(out, st->rstat[i] == 1 ? "BR" : "SR", i,
                     basout_row_unscaled(out, i, st->rprim[i]));
  }
  for (int32_t j = 0; j < d->cols; ++j) {
    if (st->cstat[j] != 1) basout_col_value(out, j, basout_col_unscaled(out, j, st->cprim[j]));
  }
}

}  // namespace

int baswrite_start(vrnenv* env, vrnlp* lp, const char* filename, vrniodev* dev) {
  if (!lp_has_basis(lp)) return 1262;
  if (filename == nullptr || filename[0] == '\0') return 1421;
  // A refused start leaves no file behind.
  if (int rc = check_basic_count(env, lp)) return rc;
  BasOut out;
  const int rc = basout_open(env, lp, filename, dev, &out);
  if (rc == 0) {
    const bool with_counts = lp->sol != nullptr;
    basout_header(&out, with_counts, with_counts ? lp->sol->counters[VRN_SOLCNT_SIMPLEX] : 0);
    write_records(&out);
  }
  return basout_close(&out, rc);
}
