// The column-list factorisation belongs to the second factorisation
// procedure, which the engine does not have yet: the LU core does not take
// lists shorter than the row count safely. Until it does the entry answers
// as an empty slot, and its callers (the crashes, the advanced start) take
// their own ways around it.
#include "factor/factor.h"
#include "problem/lp.h"

int factor_lu_columns(vrnenv*, vrnlp* lp, int32_t, const int32_t*, int32_t*, int32_t*, double,
                      double, const int32_t*) {
  if (!lp_is_valid(lp)) return 1009;
  return 1811;
}
