// Solve and query entries: each runs the routine of the record's copy.
#include <assert.h>

#include "factor/factor_engine.h"
#include "problem/lp.h"
#include "runtime/profile.h"

namespace {

const varno::FactorOps* ops_of(const vrnfactor* f) {
  const vrnfactorhead* h = factor_head(f);
  assert(h->valid != 0 && "a solve needs a valid factor");
  return varno::factor_ops(h->extended, h->narrow);
}

}  // namespace

void factor_ftran(vrnfactor* f, double* x, const double* b, detclock* clock) {
  VARNO_PROF_SCOPE(kProfFtran);
  VARNO_TALLY_FTRAN();
  ops_of(f)->ftran(f, x, b, clock);
}
int32_t factor_ftran_sparse(vrnfactor* f, vrnidxvec* out, const vrnsvec* in, detclock* clock) {
  VARNO_PROF_SCOPE(kProfFtran);
  VARNO_TALLY_FTRAN();
  return ops_of(f)->ftran_sparse(f, out, in, clock);
}
int32_t factor_ftran_spike(vrnfactor* f, vrnidxvec* out, const vrnsvec* in, detclock* clock) {
  VARNO_PROF_SCOPE(kProfFtran);
  VARNO_TALLY_FTRAN();
  return ops_of(f)->ftran_spike(f, out, in, clock);
}
int32_t factor_ftran_spike_counted(vrnfactor* f, vrnidxvec* out, const vrnsvec* in,
                                   int64_t* touched, detclock* clock) {
  VARNO_PROF_SCOPE(kProfFtran);
  VARNO_TALLY_FTRAN();
  return ops_of(f)->ftran_spike_counted(f, out, in, touched, clock);
}
void factor_column_spike(vrnfactor* f, const vrnsvec* in, detclock* clock) {
  VARNO_PROF_SCOPE(kProfFtran);
  ops_of(f)->column_spike(f, in, clock);
}
void factor_row_spike(vrnfactor* f, int32_t j, detclock* clock) {
  VARNO_PROF_SCOPE(kProfBtran);
  ops_of(f)->row_spike(f, j, clock);
}
void factor_ftran_count_paths(vrnfactor* f, double* x, const double* b, detclock* clock) {
  VARNO_PROF_SCOPE(kProfFtran);
  ops_of(f)->ftran_count_paths(f, x, b, clock);
}
void factor_btran(vrnfactor* f, double* y, const double* c, detclock* clock) {
  VARNO_PROF_SCOPE(kProfBtran);
  VARNO_TALLY_BTRAN();
  ops_of(f)->btran(f, y, c, clock);
}
void factor_btran_sparse(vrnfactor* f, vrnsvec* out, const vrnsvec* in, detclock* clock) {
  VARNO_PROF_SCOPE(kProfBtran);
  VARNO_TALLY_BTRAN();
  ops_of(f)->btran_sparse(f, out, in, clock);
}
void factor_btran_unit(vrnfactor* f, vrnsvec* out, int32_t i, detclock* clock) {
  VARNO_PROF_SCOPE(kProfBtran);
  VARNO_TALLY_BTRAN();
  ops_of(f)->btran_unit(f, out, i, clock);
}
void factor_btran_pivot_row(vrnfactor* f, vrnsvec* out, int32_t r, detclock* clock) {
  VARNO_PROF_SCOPE(kProfBtran);
  VARNO_TALLY_BTRAN();
  ops_of(f)->btran_pivot_row(f, out, r, clock, nullptr);
}
void factor_btran_pivot_row_counted(vrnfactor* f, vrnsvec* out, int32_t r, int64_t* c,
                                    detclock* clock) {
  VARNO_PROF_SCOPE(kProfBtran);
  VARNO_TALLY_BTRAN();
  ops_of(f)->btran_pivot_row(f, out, r, clock, c);
}
void factor_add_inverse_row(vrnfactor* f, double* y, int32_t r, detclock* clock, double x) {
  VARNO_PROF_SCOPE(kProfBtran);
  ops_of(f)->add_inverse_row(f, y, r, clock, x);
}
int32_t factor_ftran_spike_pair(vrnfactor* f, vrnidxvec* alpha, const vrnsvec* a, double* tau,
                                const vrnsvec* s, detclock* clock) {
  VARNO_PROF_SCOPE(kProfFtran);
  VARNO_TALLY_FTRAN();
  ops_of(f)->ftran_pair(f, alpha, a, tau, s, clock, nullptr, nullptr);
  return alpha->count;
}
int32_t factor_ftran_spike_pair_dense(vrnfactor* f, double* tau, double* s, vrnidxvec* alpha,
                                      const vrnsvec* a, detclock* clock) {
  VARNO_PROF_SCOPE(kProfFtran);
  VARNO_TALLY_FTRAN();
  ops_of(f)->ftran_pair_dense(f, tau, s, alpha, a, clock);
  return alpha->count;
}
int32_t factor_ftran_spike_pair_packed(vrnfactor* f, double* tau, double* s, vrnidxvec* alpha,
                                       const vrnsvec* a, detclock* clock) {
  VARNO_PROF_SCOPE(kProfFtran);
  VARNO_TALLY_FTRAN();
  ops_of(f)->ftran_pair_packed(f, tau, s, alpha, a, clock);
  return alpha->count;
}
void factor_ftran_pair_counted(vrnfactor* f, vrnidxvec* alpha, const vrnsvec* a, double* tau,
                               const vrnsvec* s, int64_t* c1, int64_t* c2, detclock* clock) {
  VARNO_PROF_SCOPE(kProfFtran);
  VARNO_TALLY_FTRAN();
  ops_of(f)->ftran_pair(f, alpha, a, tau, s, clock, c1, c2);
}
void factor_btran_unit_pair(vrnfactor* f, vrnsvec* out, int32_t r, double* z,
                            const vrnidxvec* x, detclock* clock) {
  VARNO_PROF_SCOPE(kProfBtran);
  VARNO_TALLY_BTRAN();
  ops_of(f)->btran_pair(f, out, r, z, x, clock, nullptr, nullptr);
}
void factor_btran_unit_pair_counted(vrnfactor* f, vrnsvec* out, int32_t r, double* z,
                                    const vrnidxvec* x, int64_t* c1, int64_t* c2,
                                    detclock* clock) {
  VARNO_PROF_SCOPE(kProfBtran);
  VARNO_TALLY_BTRAN();
  ops_of(f)->btran_pair(f, out, r, z, x, clock, c1, c2);
}

// The leading fields up to the first start-typed one are laid out alike in
// every copy, so the counts below read the same in all of them.
int32_t factor_get_triangular_count(const vrnfactor* f) { return f->tri_count; }
int32_t factor_get_update_count(const vrnfactor* f) {
  const vrnfactorhead* h = factor_head(f);
  // The count lies beyond the prefix the copies share.
  switch (varno::factor_copy_index(h->extended, h->narrow)) {
    case 0: return reinterpret_cast<const varno::FactorRec<varno::FactorCopyA>*>(f)->updates;
    case 1: return reinterpret_cast<const varno::FactorRec<varno::FactorCopyB>*>(f)->updates;
    case 2: return reinterpret_cast<const varno::FactorRec<varno::FactorCopyC>*>(f)->updates;
    default: return reinterpret_cast<const varno::FactorRec<varno::FactorCopyD>*>(f)->updates;
  }
}
namespace {
// The singleton-phase order lies beyond the shared prefix as well.
template <class Fn>
void with_single_order(const vrnfactor* f, Fn fn) {
  const vrnfactorhead* h = factor_head(f);
  auto* any = const_cast<vrnfactor*>(f);
  switch (varno::factor_copy_index(h->extended, h->narrow)) {
    case 0: fn(reinterpret_cast<varno::FactorRec<varno::FactorCopyA>*>(any)->single_order); break;
    case 1: fn(reinterpret_cast<varno::FactorRec<varno::FactorCopyB>*>(any)->single_order); break;
    case 2: fn(reinterpret_cast<varno::FactorRec<varno::FactorCopyC>*>(any)->single_order); break;
    default: fn(reinterpret_cast<varno::FactorRec<varno::FactorCopyD>*>(any)->single_order);
  }
}
}  // namespace
int32_t factor_get_triangular_mode(const vrnfactor* f) {
  int32_t mode = 1;
  with_single_order(f, [&](int32_t& v) { mode = v; });
  return mode;
}
void factor_set_triangular_mode(vrnfactor* f, int32_t mode) {
  with_single_order(f, [&](int32_t& v) { v = mode; });
}
int32_t factor_get_nucleus_size(const vrnfactor* f) {
  return f->dim > f->tri_count ? f->dim - f->tri_count : 0;
}
int64_t factor_get_basis_nnz(const vrnfactor* f) {
  const vrnfactorhead* h = factor_head(f);
  return varno::factor_ops(h->extended, h->narrow)->basis_nnz(f);
}
int64_t factor_get_factor_nnz(const vrnfactor* f) {
  const vrnfactorhead* h = factor_head(f);
  return varno::factor_ops(h->extended, h->narrow)->factor_nnz(f);
}
void factor_get_pivot_diagonal(vrnfactor* f, double* out, detclock* clock) {
  const vrnfactorhead* h = factor_head(f);
  varno::factor_ops(h->extended, h->narrow)->pivot_diagonal(f, out, clock);
}
void factor_get_permutations(const vrnfactor* f, const int32_t** rows, const int32_t** cols,
                             const int32_t** steps) {
  if (rows != nullptr) *rows = f->pos_row;
  if (cols != nullptr) *cols = f->step_col;
  if (steps != nullptr) *steps = f->col_step;
}
