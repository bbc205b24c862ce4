// Entry points of the engine: each reads the copy flags of the problem's
// record (or, without one, the hidden parameters) and runs the copy they
// name through its table of operations.
#include "factor/factor_engine.h"
#include "problem/lp.h"
#include "runtime/mem.h"
#include "runtime/profile.h"
#include "simplex/rowmat.h"

using varno::FactorOps;

namespace varno {

const FactorOps* factor_ops(int extended, int narrow) {
  switch (factor_copy_index(extended, narrow)) {
    case 0: return &kFactorOpsA;
    case 1: return &kFactorOpsB;
    case 2: return &kFactorOpsC;
    default: return &kFactorOpsD;
  }
}

namespace {
FactorTables kTables = {&kFactorOpsA, &kFactorOpsB, &kFactorOpsC, &kFactorOpsD};

// Frees the problem's record in the copy its flags name.
void free_in_own_copy(FactorTables& tables, vrnenv* env, vrnlp* lp, int ext, int nar) {
  const FactorOps* own = tables[factor_copy_index(ext, nar)];
  if (own != nullptr) {
    own->free_rec(env, lp);
  } else {
    factor_free(env, lp);
  }
}

}  // namespace

int factor_switch_wide_starts_with(FactorTables& tables, vrnenv* env, vrnlp* lp) {
  int ext = 0, nar = 1;
  factor_variant_flags(env, lp, &ext, &nar);
  if (lp->factor != nullptr && nar == 0) return 1001;
  if (lp->factor != nullptr) free_in_own_copy(tables, env, lp, ext, nar);
  const FactorOps* wide = tables[factor_copy_index(ext, 0)];
  if (wide == nullptr) return 1811;
  return wide->create(env, lp);
}

int factor_switch_extended_with(FactorTables& tables, vrnenv* env, vrnlp* lp) {
  int ext = 0, nar = 1;
  factor_variant_flags(env, lp, &ext, &nar);
  if (lp->factor != nullptr && ext != 0) return 0;
  if (lp->factor != nullptr) free_in_own_copy(tables, env, lp, ext, nar);
  const FactorOps* extended = tables[factor_copy_index(1, nar)];
  if (extended == nullptr) return 1811;
  const int rc = extended->create(env, lp);
  if (rc != 0) return rc;
  // The pivot row's extended partial sums live with the row-wise copy while
  // the factor is extended.
  return rowmat_realloc_accumulator(env, lp);
}

int factor_lu_with(FactorTables& tables, vrnenv* env, vrnlp* lp, double* thr, int repair,
                   double* ratio, double tol) {
  if (!lp_is_valid(lp)) return 1009;
  for (;;) {
    int ext = 0, nar = 1;
    factor_variant_flags(env, lp, &ext, &nar);
    const FactorOps* ops = tables[factor_copy_index(ext, nar)];
    if (ops == nullptr) return 1811;
    const int rc = ops->lu(env, lp, thr, repair, ratio, tol);
    if (rc != 9023) return rc;
    // The files do not fit 32-bit starts: factor again with 64-bit ones.
    if (nar == 0) return 1001;
    const int sw = factor_switch_wide_starts_with(tables, env, lp);
    if (sw != 0) return sw;
  }
}

const FactorOps* factor_ops_of(const vrnlp* lp) {
  if (lp == nullptr || lp->factor == nullptr) return nullptr;
  const vrnfactorhead* h = reinterpret_cast<const vrnfactorhead*>(lp->factor);
  return factor_ops(h->extended, h->narrow);
}

}  // namespace varno

void factor_variant_flags(vrnenv* env, const vrnlp* lp, int* extended, int* narrow) {
  int ext = 0, nar = 1;
  if (lp != nullptr && lp->factor != nullptr) {
    const vrnfactorhead* h = reinterpret_cast<const vrnfactorhead*>(lp->factor);
    ext = h->extended;
    nar = h->narrow;
  } else {
    ext = varno::factor_param_int(env, 1093, 0) > 0 ? 1 : 0;
    nar = varno::factor_param_int(env, 1133, 0) > 0 ? 0 : 1;
  }
  if (extended != nullptr) *extended = ext;
  if (narrow != nullptr) *narrow = nar;
}

int factor_select_create(vrnenv* env, vrnlp* lp) {
  int ext = 0, nar = 1;
  factor_variant_flags(env, lp, &ext, &nar);
  const FactorOps* ops = varno::factor_ops(ext, nar);
  if (ops == nullptr) return 1811;
  return ops->create(env, lp);
}

int factor_create(vrnenv* env, vrnlp* lp) { return varno::kFactorOpsA.create(env, lp); }
int factor_create_b(vrnenv* env, vrnlp* lp) { return varno::kFactorOpsB.create(env, lp); }

void factor_free(vrnenv* env, vrnlp* lp) {
  if (lp->factor == nullptr) return;
  const FactorOps* ops = varno::factor_ops_of(lp);
  if (ops != nullptr) {
    ops->free_rec(env, lp);
  } else {
    // No copy of these flags is built, so nothing beyond the record exists.
    mem_free_null(env->allocator, &lp->factor);
  }
}

void factor_invalidate(vrnlp* lp) {
  if (lp->factor == nullptr) return;
  const FactorOps* ops = varno::factor_ops_of(lp);
  if (ops != nullptr) {
    ops->invalidate(lp);
  } else {
    vrnfactorhead* h = reinterpret_cast<vrnfactorhead*>(lp->factor);
    h->valid = h->valid_b = 0;
  }
}

void factor_mark_second_valid(vrnlp* lp) {
  if (lp == nullptr || lp->factor == nullptr) return;
  vrnfactorhead* h = reinterpret_cast<vrnfactorhead*>(lp->factor);
  h->valid_b = h->valid;
}

int factor_lu_core(vrnenv* env, vrnlp* lp, const int32_t* list, int32_t count, void** work,
                   int32_t** rowcover, double u, double tol, double growth, int32_t** colkeep,
                   int analysis, const int32_t* mask, double* ratio, double* fill_col,
                   double* fill_row) {
  if (!lp_is_valid(lp) || lp->factor == nullptr) return 1258;
  const FactorOps* ops = varno::factor_ops_of(lp);
  if (ops == nullptr || ops->lu_core == nullptr) return 1811;
  return ops->lu_core(env, lp, list, count, work, rowcover, u, tol, growth, colkeep, analysis,
                      mask, ratio, fill_col, fill_row);
}

int factor_lu(vrnenv* env, vrnlp* lp, double* thr, int repair, double* ratio, double tol) {
  VARNO_PROF_SCOPE(kProfFactor);
  ++varno::prof_counters.refactorisations;
  return varno::factor_lu_with(varno::kTables, env, lp, thr, repair, ratio, tol);
}

int factor_switch_wide_starts(vrnenv* env, vrnlp* lp) {
  return varno::factor_switch_wide_starts_with(varno::kTables, env, lp);
}

int factor_switch_extended(vrnenv* env, vrnlp* lp) {
  return varno::factor_switch_extended_with(varno::kTables, env, lp);
}

int factor_debug_check(const vrnlp* lp, const int32_t* head, int product, char* msg, int size) {
  if (lp == nullptr || lp->factor == nullptr) return 0;
  const FactorOps* ops = varno::factor_ops_of(lp);
  if (ops == nullptr) return 0;
  return ops->debug_check(lp, head, product, msg, size);
}
