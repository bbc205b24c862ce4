// Copy C of the engine: 80-bit extended values, 64-bit starts.
#include "factor/factor_impl.h"

namespace varno {

template struct FactorEngine<FactorCopyC>;
constexpr FactorOps kFactorOpsC = factor_ops_table<FactorCopyC>();

}  // namespace varno
