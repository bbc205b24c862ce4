// Reloading a problem with its rows and columns in a random order, and
// disturbing its data in the last digits, to measure how much a solver's
// behaviour depends on them. Both draw from the environment's generator with
// a seed taken from an internal parameter (1088 for the order, 1108 for the
// disturbance) and leave the generator's state as they found it.
#pragma once

#include "problem/lp.h"

// Permutes rows and columns (new position -> old index by a Fisher-Yates
// shuffle of the columns, then of the rows). Nothing happens without rows or
// columns. The permuted model is built aside and replaces the old one only
// when complete: on failure (1001, the load's status, 1811 for model parts
// that cannot be carried yet) the problem is as before.
int lp_permute_random(vrnenv* env, vrnlp* lp);

// Every right-hand side, objective coefficient and matrix value v with
// |v| >= 1e-13 becomes v + (|v| + 1) * 1e-15 * u, u uniform in [0, 1).
void lp_perturb_random(vrnenv* env, vrnlp* lp);
