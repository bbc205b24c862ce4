// What the parts of the primal iteration share.
#pragma once

#include <stdint.h>

struct vrnlp;
struct detclock;

// Multipliers and reduced costs of the pricing in force, computed afresh;
// the pricing refresh mark is cleared.
void spx_primal_recompute_duals(vrnlp* lp, detclock* ticks);
