// Copy C of the column-list LU and the second procedure: extended values,
// 64-bit starts.
#include "factor/factor_cand_impl.h"

namespace varno {

template struct CandEngine<FactorCopyC>;
constexpr CandOps kCandOpsC = cand_ops_table<FactorCopyC>();

}  // namespace varno
