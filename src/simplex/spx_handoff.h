// Starts the simplex drivers may hand to other optimisers before they solve
// themselves: symmetry aggregation, sifting (very wide problems) and
// crossover from a primal-dual start. Each decision is a small predicate;
// the optimisers are reached through slots, and while a slot is empty the
// driver goes on with its own method: an optional accelerator that is not in
// the library never fails a solve.
#pragma once

#include <stdint.h>

struct vrnenv;
struct vrnlp;
struct vrntimer;

// Optimisers the drivers may hand a start to; NULL: not in the library.
struct vrnspxhandoffs {
  // Aggregates symmetric parts of the problem and may solve it (mode 1
  // primal, 2 dual); 0 or an error; a positive status on the problem when
  // it solved it.
  int (*symmetry)(vrnenv* env, vrnlp* lp, int mode, vrntimer* timer);
  // Crossover from the problem's primal and dual start to a basis (primal
  // and dual flavour); *finished 1 when it solved the problem.
  int (*xover_primal)(vrnenv* env, vrnlp* lp, vrntimer* timer, int* finished);
  int (*xover_dual)(vrnenv* env, vrnlp* lp, vrntimer* timer, int* finished);
};

// The table the drivers call through (empty unless installed) and its
// replacement (NULL: the empty table); returns the table it replaces. For
// tests: process-wide, not to change while a solve runs.
const vrnspxhandoffs* spx_handoffs(void);
const vrnspxhandoffs* spx_handoffs_install(const vrnspxhandoffs* table);

// Symmetry aggregation applies to a problem not solved yet and not started
// from a start the caller asked to use.
bool spx_symmetry_applies(const vrnenv* env, const vrnlp* lp);

// Sifting applies to a problem at least 61 times wider than tall (in
// (columns + 1) / (rows + 1), integer division) with SIFTSIM on, no start in
// force, no LP callback and no objective limit; the dual side also wants a
// column of more than two entries. side: 1 primal, 2 dual.
bool spx_sifting_applies(const vrnenv* env, const vrnlp* lp, int side);

// The sifting algorithm handed over: the dual side picks by the problem's
// structure class (1, 2 or 3: 1, else 2), the primal side always 1.
int spx_sifting_algorithm(const vrnlp* lp, int side);

// Sifting as a start: SIFTDISPLAY takes SIMDISPLAY, SIMDISPLAY goes to 0,
// SIFTALG to the side's algorithm, the three are restored after; its
// iteration counters are added to counters[3]. 0 while the slot is empty
// (nothing done); else the optimiser's status.
int spx_sifting_handoff(vrnenv* env, vrnlp* lp, int side, vrntimer* timer, int64_t counters[3]);

// Adds the iteration counters (simplex, phase 1, degenerate) of the
// solution an optimiser left to counters[3]; lp has a solution.
void spx_add_handoff_counters(const vrnlp* lp, int64_t counters[3]);

// Crossover applies to a problem with a primal and a dual start and no
// basis, with the start in force (VRN_PARAM_ADVIND non-zero).
bool spx_crossover_applies(const vrnenv* env, const vrnlp* lp);

// The objective-free presolve start of the primal side applies when hidden
// parameter 1097 is 2, or when it is not negative with presolve on, full
// reductions (REDUCE 3) and no basis or primal start in force.
bool spx_objfree_applies(const vrnenv* env, const vrnlp* lp);
