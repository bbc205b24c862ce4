// Copy A of the engine: double values, 64-bit starts.
#include "factor/factor_impl.h"

namespace varno {

template struct FactorEngine<FactorCopyA>;
constexpr FactorOps kFactorOpsA = factor_ops_table<FactorCopyA>();

}  // namespace varno
