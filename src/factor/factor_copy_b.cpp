// Copy B of the engine: double values, 32-bit starts (the default copy).
#include "factor/factor_impl.h"

namespace varno {

template struct FactorEngine<FactorCopyB>;
constexpr FactorOps kFactorOpsB = factor_ops_table<FactorCopyB>();

}  // namespace varno
