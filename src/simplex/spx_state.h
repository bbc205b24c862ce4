// The working records of the primal and the dual simplex on one problem
// (simplex/spx_records.h): creation, reset in place and release. A state is
// created by the driver that needs it (and by crossover and the pivoting
// interface); a second creation on a problem that has one resets it and
// keeps its arrays. Freeing is declared for the problem object in
// problem/lp_parts.h (spx_free_primal_state, spx_free_dual_state).
#pragma once

#include <stddef.h>
#include <stdint.h>

struct vrnenv;
struct vrnlp;

// The value a freshly decided phase or perturbation change leaves in a
// state's mark: the loop recomputes before its next step and clears it.
constexpr int32_t kSpxRefreshMark = 2100000000;
// "No limit" of the sorted ratio test.
constexpr int64_t kSpxNoSortLimit = INT64_C(9223372036800000000);

// An array of count elements of elem bytes through env's allocator, one byte
// for an empty one; NULL when the allocation fails or the byte size does
// not fit (a negative count included). Zeroed when zero is set.
void* spx_alloc_array(vrnenv* env, size_t elem, int64_t count, bool zero);

// Creates the dual state (lp->dual) or resets the existing one in place: its
// arrays and keep-costs flag survive, scalars and records restart, the
// position flags are cleared when any was rejected, and the working costs
// are reloaded from the objective unless keep-costs is set. 0, or 1001 with
// no state attached (a reset cannot fail).
int spx_init_dual_state(vrnenv* env, vrnlp* lp);
// Change kind 58: the working costs are reloaded at the next reset.
void spx_dual_clear_keep_costs(vrnlp* lp);
// The iteration count below which the dual phase-2 ratio test sorts its
// breakpoints: unlimited under internal parameter 1051 = 2; under the
// automatic setting -1 (without an advanced start), the row count when more
// than half the variables are boxed and more than one objective coefficient
// is non-zero with the largest below 1e9; 0 otherwise. Charges 2 units per
// column counted and 1 per cost scanned.
int64_t spx_dual_sort_limit(vrnenv* env, const vrnlp* lp);

// Creates the primal state (lp->primal) with working bounds and right-hand
// sides copied from the problem, or resets the existing one: its arrays stay
// (the caller refills them), its pricing records are freed, phase,
// tolerances and samples restart. 0, or 1001 with no state attached.
int spx_init_primal_state(vrnenv* env, vrnlp* lp);
