// The engine's uses of the LU beyond the simplex basis, written once as
// templates over the copy traits like the rest of the engine: the LU of a
// given column list (the first procedure's core under a row mask) with the
// dependent rows it reveals, and the second procedure, which is given more
// candidate columns than rows and chooses the basis while it factors
// (starting bases, dependent equality rows). The operations of one copy sit
// in a table of their own beside the engine's, instantiated in
// factor_cand_copy_a.cpp and factor_cand_copy_b.cpp.
#pragma once

#include <stdint.h>

#include "factor/factor_engine.h"

struct vrnenv;
struct vrnlp;

namespace varno {

// Operations of one copy. A copy that is not built has no table.
struct CandOps {
  char name;
  int (*lu_columns)(vrnenv* env, vrnlp* lp, int32_t count, const int32_t* list,
                    int32_t* colkeep, int32_t* rowcover, double u, double tol,
                    const int32_t* mask);
  int (*dependent_rows)(vrnenv* env, vrnlp* lp, int32_t* ndep, int32_t* marks, double* rhs,
                        double tol);
};

extern const CandOps kCandOpsA;
extern const CandOps kCandOpsB;

// The table of a copy named by its flags; NULL for a copy that is not built.
const CandOps* cand_ops(int extended, int narrow);

// The second-procedure engine of one copy: static operations over the
// copy's record and files.
template <class C>
struct CandEngine {
  using S = typename C::Start;
  using V = typename C::Value;
  using Rec = FactorRec<C>;
  using Core = FactorEngine<C>;

  // ---- column-list factorisation and dependent rows (factor_colist_impl.h) ----
  static int lu_columns(vrnenv* env, vrnlp* lp, int32_t count, const int32_t* list,
                        int32_t* colkeep, int32_t* rowcover, double u, double tol,
                        const int32_t* mask);
  static int dependent_rows(vrnenv* env, vrnlp* lp, int32_t* ndep, int32_t* marks, double* rhs,
                            double tol);
};

}  // namespace varno
