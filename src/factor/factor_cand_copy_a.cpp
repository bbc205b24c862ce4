// Copy A of the column-list LU and the second procedure.
#include "factor/factor_cand_impl.h"

namespace varno {

template struct CandEngine<FactorCopyA>;
constexpr CandOps kCandOpsA = cand_ops_table<FactorCopyA>();

}  // namespace varno
