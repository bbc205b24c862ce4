// The dual simplex between two returns to its driver: the iteration lines
// it prints.
#pragma once

#include <stdint.h>

struct vrnenv;
struct vrnlp;

// One short line ("Iteration: %5lld   Dual objective     = %20.6f", or the
// phase-1 infeasibility, scaled or not), after the banner at iteration 0
// or 1; one detailed line naming the variables that entered and left (the
// work record's last pivot), after its header at iterations 0 and 1.
void spx_dual_log_short(vrnenv* env, vrnlp* lp);
void spx_dual_log_detail(vrnenv* env, vrnlp* lp);
