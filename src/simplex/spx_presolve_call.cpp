// The presolve call of the simplex optimisers. Presolve does not exist yet:
// nothing is attached, the callers solve the original problem.
#include "simplex/spx_driver.h"

int presolve_lp(vrnenv*, vrnlp*, int) { return 0; }
