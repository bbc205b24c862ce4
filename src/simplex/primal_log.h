// Iteration lines of the primal simplex (results channel, flushed at once,
// never charged to the tick counter). The callers choose the cadence.
#pragma once

struct vrnenv;
struct vrnlp;

// "Iteration: %5lld    Objective     = %20.6f" in phase 2, "Scaled
// infeas" or "Infeasibility" in phase 1; the banner before the line of
// iteration 0 or 1.
void spx_primal_log_line(vrnenv* env, vrnlp* lp);
// One line per iteration at fixed columns: count (phase-1 mark " sI" or
// "  I"), objective, entering and leaving variable or the bound a flip
// went to; the column header before iteration 0 or 1's line.
void spx_primal_log_detail(vrnenv* env, vrnlp* lp);
// "\nIteration log . . .\n".
void spx_print_iteration_banner(vrnenv* env);
