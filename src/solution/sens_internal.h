// What the ranging routines share: the basic-bound table of the current
// basis (the limits each basic variable must stay within for the basis to
// remain primal feasible), the one sparse solve per ranged datum, and the
// ratio test of a direction against the table. Everything is in the
// simplex's internal units (scaled, minimisation form); the callers convert
// their results to the user's terms.
#pragma once

#include <stdint.h>

#include "problem/lp.h"
#include "sparse/sparse.h"

// Ends of a range with no limit on that side.
constexpr double kSensNoLimit = 1e20;

struct SensBasis {
  vrnenv* env = nullptr;
  vrnlp* lp = nullptr;
  int32_t m = 0;
  double* lower = nullptr;  // per basis position; <= -1e20: no lower limit
  double* upper = nullptr;  // per basis position; >= 1e20: no upper limit
  vrnsvec rhs{};            // right-hand side of a solve
  vrnidxvec y{};            // its result by basis position
  uint64_t work = 0;        // units charged once, when the record goes

  SensBasis() = default;
  SensBasis(const SensBasis&) = delete;
  SensBasis& operator=(const SensBasis&) = delete;
  ~SensBasis();
};

// The table of the stored basis and the solve vectors (rhs capacity
// rhs_capacity). 0 or 1001.
int sens_basis_open(vrnenv* env, vrnlp* lp, SensBasis* b, int32_t rhs_capacity);

// y := B^-1 e_row, y := B^-1 (working column j). 0 or the solve's status.
int sens_solve_row(SensBasis* b, int32_t row);
int sens_solve_column(SensBasis* b, int32_t j);

// Calls visit(position, value) for every entry y kept.
template <class Visit>
void sens_for_each_entry(SensBasis* b, Visit visit) {
  const vrnidxvec& y = b->y;
  if (y.count >= 0) {
    for (int32_t s = 0; s < y.count; ++s) visit(y.indices[s], y.values[y.indices[s]]);
    b->work += static_cast<uint64_t>(y.count);
  } else {
    for (int32_t p = 0; p < y.dimension; ++p) {
      if (y.values[p] != 0.0) visit(p, y.values[p]);
    }
    b->work += static_cast<uint64_t>(y.dimension);
  }
}

// The largest increase *t (1e20: none) and the largest decrease *u (-1e20:
// none) of theta for which x_B + sign * theta * y keeps every basic variable
// within its table limits. Neither is clamped to its sign: a basis outside
// its limits can give either.
void sens_ratio(SensBasis* b, double sign, double* t, double* u);

// Replaced by exactly 0 below 1e-10 in magnitude.
inline double sens_snap(double v) { return v > -1e-10 && v < 1e-10 ? 0.0 : v; }

// The workers of the ranging routines; the entry checks have passed.
int sens_rhs_worker(vrnenv* env, vrnlp* lp, int32_t begin, int32_t end, double* low, double* high);
int sens_bound_worker(vrnenv* env, vrnlp* lp, int32_t begin, int32_t end, double* lblower,
                      double* lbupper, double* ublower, double* ubupper);
int sens_row_limit_worker(vrnenv* env, vrnlp* lp, int32_t begin, int32_t end, double* lblower,
                          double* lbupper, double* ublower, double* ubupper);
// Objective ranging, one BTRAN per basic column ranged, or one FTRAN per
// nonbasic candidate serving every basic column at once. Both give the same
// output; sens_obj_ranges chooses by the number of basic columns in range.
int sens_obj_ranges_by_rows(vrnenv* env, vrnlp* lp, int32_t begin, int32_t end, double* low,
                            double* high);
int sens_obj_ranges_by_columns(vrnenv* env, vrnlp* lp, int32_t begin, int32_t end, double* low,
                               double* high);
