// Operations of the simplex iteration loops that the kit calls but that are
// not part of the library yet. Each answers as an empty slot does: 1811 for
// a status. Each definition leaves this file when its real one is written.
#include "simplex/simplex.h"
#include "solution/solution.h"

