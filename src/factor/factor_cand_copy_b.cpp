// Copy B of the column-list LU and the second procedure.
#include "factor/factor_cand_impl.h"

namespace varno {

template struct CandEngine<FactorCopyB>;
constexpr CandOps kCandOpsB = cand_ops_table<FactorCopyB>();

}  // namespace varno
