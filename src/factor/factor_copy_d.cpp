// Copy D of the engine: 80-bit extended values, 32-bit starts.
#include "factor/factor_impl.h"

namespace varno {

template struct FactorEngine<FactorCopyD>;
constexpr FactorOps kFactorOpsD = factor_ops_table<FactorCopyD>();

}  // namespace varno
