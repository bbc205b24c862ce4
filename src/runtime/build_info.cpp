// Version constants shared by the environment and the interface.
#include "runtime/env.h"

namespace varno {
extern const char kVersionText[] = VRN_VERSION;
}  // namespace varno
