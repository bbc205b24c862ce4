// Set-up of the primal pricing by code and its automatic switching (the
// switch itself is declared with the kit, simplex.h: spx_primal_pricing_switch).
//
// Codes: -1 partial; 0 automatic (partial, then devex, then steepest edge
// as the figures advise); 1 devex; 2 steepest edge; 3 steepest edge in a
// reference framework (also the code the automatic mode ends with); 4 full
// pricing. The figures of the switch: D = the working matrix's nonzeros
// less the basis's (the cost of a pivot row), G = the factor's nonzeros
// (the cost of a solve), r = iterations per variable, and the sampled solve
// and pivot-row costs of the primal state.
#pragma once

#include <stdint.h>

struct vrnenv;
struct vrnlp;

// The pricing record of code set up in the primal state (which takes the
// code): 0, 1257 for an unknown code, or the set-up's status.
int spx_primal_pricing_setup(vrnenv* env, vrnlp* lp, int32_t code);
// The factor refreshed when missing or updated after iterations, the basic
// values solved, the phase decided, then the switch. 0 (a repaired basis
// too) or the first error.
int spx_primal_pricing_check(vrnenv* env, vrnlp* lp);
