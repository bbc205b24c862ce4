// Sparse-mode passes: right after a refactorisation, on problems whose
// matrix is very sparse for their size, price every candidate once, sort
// them, and pivot through the list without updating the factor, taking only
// candidates that do not touch what earlier pivots of the pass changed, so
// that every solve with the pass-start factor stays exact. A pass ends with
// one refactorisation. The work record's marker keeps the passes to one try
// per phase of a solve.
#pragma once

#include <stdint.h>

struct vrnenv;
struct vrnlp;
struct vrntimer;

// Marks the solve as having run no pass yet (when the problem has a work
// record); the drivers call it when they start.
void spx_sparse_marker_reset(vrnenv* env, vrnlp* lp);

// 1 to stop the pass: the LP callback (code 1, called only when the
// iteration count moved past `last_polled`) asked for it, the iteration
// limit of the work record is reached, or the termination check reports
// anything. Else 0.
int spx_sparse_poll(vrnenv* env, vrnlp* lp, int64_t last_polled);

// Primal form: chooses entering columns. 0 when sparse mode did not apply
// or ran to its end, else an error or limit code.
int spx_primal_sparse_mode(vrnenv* env, vrnlp* lp, vrntimer* timer);
int spx_primal_sparse_pass(vrnenv* env, vrnlp* lp, vrntimer* timer, int* again);
// The primal loops' try before an iteration: right after a refactorisation,
// once per phase, with internal parameter 1054 at 2 or more; the primal
// norms start afresh after it. When the passes advanced the work record's
// log mark, *log_mark and *log_phase take the mark and the phase. 0 or the
// mode's code.
int spx_primal_sparse_try(vrnenv* env, vrnlp* lp, vrntimer* timer, int64_t* log_mark,
                          int* log_phase);

// Dual form: chooses leaving rows.
int spx_dual_sparse_mode(vrnenv* env, vrnlp* lp, vrntimer* timer);
int spx_dual_sparse_pass(vrnenv* env, vrnlp* lp, vrntimer* timer, int* again);
