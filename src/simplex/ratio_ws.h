// The ratio-test workspace every simplex ratio test fills, and the helpers
// the tests share. One workspace per simplex state (the dual state's tests
// collect nonbasic variables, the primal state's tests basis positions);
// the header and its arrays are one allocator block.
//
// Conventions of the dual tests: reduced costs are sign-normalised (a
// variable at its upper bound stores its reduced cost negated, so every
// dual-feasible nonbasic reduced cost is non-negative) and the pivot row is
// indexed by variable. A candidate's ratio is the dual step at which its
// reduced cost reaches zero; a ratio of 1e37 marks a candidate already
// passed. The primal tests index the transformed column by basis position;
// a candidate's ratio is the primal step at which its basic variable reaches
// the blocking bound.
#pragma once

#include <stdint.h>

#include "problem/lp.h"
#include "simplex/spx_records.h"

struct detclock;

struct vrnratiotest {
  int32_t capacity;               // entries each candidate array holds
  int32_t flip_allowed;           // bound flipping allowed (dual tests); 1 at creation
  int32_t forced;                 // accept a large enough pivot whatever the step does
  int64_t sort_below_iterations;  // sorted dual variant while the iteration count is below
  int32_t weight_columns;         // leading variables scored by column count; -1 none
  const int32_t* column_counts;   // per structural column its nonzeros (the problem's)
  double pivot_tol;               // smallest acceptable pivot, absolute and relative
  double feas_tol;                // tolerance of the Harris pass
  int32_t cand_count;             // candidates collected
  int32_t scan_count;             // leading candidates later passes visit
  int32_t* cand_index;            // variable (dual) or basis position (primal)
  double* cand_ratio;             // 1e37 once passed
  double* cand_abs;               // |pivot entry| (the sorted variant: slope weight first)
  int32_t flip_end;               // end of the flip list
  int32_t flip_start;             // committed flips
  int32_t* flip_list;             // 2 capacity entries
  int32_t* flip_pos;              // candidate position of each flip (dual test)
  int32_t* mark;                  // per candidate: 0 free, 1 placed or passed once, 2 excluded
  int32_t primal_flip_count;      // flips of the primal breakpoint test
  int32_t result_index;           // entering variable / leaving position; -1 none
  double step;                    // dual step (dual tests) or primal step (primal tests)
  double bound;                   // final Harris bound
  double obj_change;              // objective change of the step, flips included
  double max_abs;                 // largest |entry| of the row or column
  int32_t leave_status;           // primal tests: 0 lower, 2 upper, 3 free; 1 after a dual test
};

namespace varno {

constexpr double kRatioNone = 1e75;    // no step limit, no bound
constexpr double kRatioPassed = 1e37;  // a passed candidate's ratio
constexpr double kRatioZeroPivot = 1e-13;

// Tie-break weight of a candidate variable: sparse columns, continuous
// columns and logicals are preferred at equal |a| (the score is |a| / w).
// with_types applies the column-type factor when the problem has types.
double ratio_dual_weight(const vrnratiotest* ws, const vrnlp* lp, int32_t j, bool with_types);
// Primal leaving preference: dense structural columns leave first (the
// score is w |a|).
double ratio_primal_weight(const vrnratiotest* ws, int32_t j);
// Column weighting goes off after a singularity repair or under a raised
// Markowitz threshold, until the workspace is initialised again.
void ratio_weighting_check(vrnratiotest* ws, const vrnlp* lp);
// The dual test's tolerance scale: the dual tolerance in force over
// VRN_PARAM_EPOPT when it exceeds the parameter, else 1 (primal: the primal
// state's tolerance over VRN_PARAM_EPRHS).
double ratio_dual_scale(vrnenv* env, const vrnlp* lp);
double ratio_primal_scale(vrnenv* env, const vrnlp* lp);
// Boxed: a matrix-stored variable with two finite bounds.
bool ratio_is_boxed(const vrnlp* lp, int32_t j);
// Free variables or superbasic values exist: status-3 variables may then
// move either way.
bool ratio_two_sided(const vrnlp* lp);
// The pivot row from the row of the basis inverse when it is empty; an
// unknown pattern is listed.
void ratio_prepare_pivot_row(const vrnlp* lp, const vrnsvec* rho, vrnidxvec* row, int64_t* tick_acc,
                             detclock* ticks);
// Takes a candidate into the Harris bound H = min(ratio + tol / |a|) (the
// first sets it); *h_pivot is the |a| of the candidate that set it last.
inline void ratio_harris_add(double ratio, double abs_a, double feas_tol, bool first,
                             double* harris, double* h_pivot) {
  if (first) {
    *harris = feas_tol / abs_a + ratio;
    *h_pivot = abs_a;
  } else if (feas_tol < (*harris - ratio) * abs_a) {
    *harris = ratio + feas_tol / abs_a;
    *h_pivot = abs_a;
  }
}
// Resets the outputs a test leaves.
void ratio_reset_outputs(vrnratiotest* ws);

// Candidates of the primal tests, blocking at the basic variables' working
// bounds (the solution record's per-position bounds), from position 0 with
// their marks cleared; returns their number and gives the largest candidate
// and non-candidate |alpha|.
int32_t ratio_primal_collect(vrnratiotest* ws, const vrnidxvec* column, const vrnlp* lp, int dir,
                             double* max_cand, double* max_other);
// Shifts the bound position pos blocks at outward to its value (at least by
// ten times the tolerance) and gives the new ratio, the distance to that
// bound over abs_a; 0 when the shift is refused (the ratio stays).
int ratio_shift_blocking_bound(vrnperturb* rec, vrnlp* lp, int32_t pos, double abs_a,
                               double* ratio);
// Status of an entering variable that moves to its other bound: 3 for a
// structural without bounds, else 2 ('I') or 0 ('D').
int32_t ratio_flip_status(const vrnlp* lp, int32_t entering, int dir);

}  // namespace varno
