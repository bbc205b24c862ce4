// Copy D of the column-list LU and the second procedure: extended values,
// 32-bit starts.
#include "factor/factor_cand_impl.h"

namespace varno {

template struct CandEngine<FactorCopyD>;
constexpr CandOps kCandOpsD = cand_ops_table<FactorCopyD>();

}  // namespace varno
