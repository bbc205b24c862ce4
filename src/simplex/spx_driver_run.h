// The state machine both simplex drivers run, and what differs between
// them (the side). One call goes through the stages
//
//   set-up -> outer -> finish -> final -> done
//
// where finish may send the call back to outer (tolerances reopened,
// perturbation removed) and final back to set-up (unscaled restart, return
// to scaled). Every way back counts against a bound held in the run, so a
// call ends after at most three set-ups and a bounded number of outer passes.
#pragma once

#include <stdint.h>

#include "simplex/spx_records.h"

struct vrnenv;
struct vrnlp;
struct vrntimer;

enum class DriverStage { kSetUp, kOuter, kFinish, kFinal, kDone };

// Restart state of one call: first solve, unscaled restart, scaled again.
enum class RestartState { kFirst, kUnscaled, kScaledAgain };

struct DriverRun;

struct DriverSide {
  int solution_kind;    // 1 primal, 2 dual
  int invalidate_kind;  // change kind of a (re)start
  int (*create_state)(vrnenv* env, vrnlp* lp);
  void (*free_state)(vrnenv* env, vrnlp* lp);
  void (*set_limits)(DriverRun& run);
  // Working copies of bounds and right-hand sides once the fixed columns
  // are out (NULL: the side works on the problem's own).
  void (*load_bounds)(vrnenv* env, vrnlp* lp);
  // Pricing records and the start-up perturbation, on the installed basis.
  int (*prepare)(DriverRun& run);
  // Fresh basic data before a pass of the outer loop.
  int (*recompute)(DriverRun& run);
  int (*iterate)(vrnenv* env, vrnlp* lp);
  // Before an iteration: the sparse-mode try of the side (NULL: none); 0 or
  // an error or limit code, which ends the outer loop.
  int (*sparse_try)(DriverRun& run);
  // After a pivot: the objective limit, phase 2 only; sets status 12 when
  // the objective of the phase has passed the work record's limit.
  int (*objective_limit)(DriverRun& run);
  // Between iterations: pricing switches.
  int (*between)(DriverRun& run);
  void (*log_short)(vrnenv* env, vrnlp* lp);
  void (*log_detail)(vrnenv* env, vrnlp* lp);
  int (*status_from_limit)(vrnenv* env, vrnlp* lp, int code);
  int (*reopen)(vrnenv* env, vrnlp* lp, int* count, int error);
  // After the perturbation came off an optimal end: the side's degeneracy
  // rule for one pass of the other method (false with an error in *rc),
  // and that pass (NULL: none); 0 or an error.
  bool (*other_pass_pays)(DriverRun& run, int* rc);
  int (*other_pass)(DriverRun& run);
  // Variables the repairs kept out: back in and checked (1: iterate again).
  int (*check_repairs)(vrnenv* env, vrnlp* lp, int* attempts);
  vrnperturb* (*perturb)(vrnlp* lp);
  vrnprogress* (*progress)(vrnlp* lp);
  // Values, reduced costs and objective of the final basis.
  int (*final_values)(DriverRun& run);
  // The four tolerances a restart keeps: read and write back.
  void (*save_tolerances)(const vrnlp* lp, double out[4]);
  void (*load_tolerances)(vrnlp* lp, const double in[4]);
  int lp_callback_code;  // 1 primal loops, 2 dual loops
  // Before the first set-up: a start of the side's own search (NULL: none);
  // 0 or an error.
  int (*start_search)(DriverRun& run);
};

struct DriverRun {
  vrnenv* env;
  vrnlp* lp;
  const DriverSide* side;
  vrntimer* timer;
  int pricing;
  double* markowitz;
  int aborted;
  int* unscaled_ok;
  int extended;
  int64_t carried[3];  // simplex, phase-1 and degenerate counts carried in
  int64_t cross[4];    // crossover counters carried across restarts

  // Parameters the call changes, and the generator state, as found.
  int32_t saved_advind;
  int32_t saved_1017;
  int32_t saved_1137;
  uint64_t saved_random;
  int rows_hidden;  // this call opened a hiding period

  int scale_mode;
  RestartState restart = RestartState::kFirst;
  int reopen_count = 0;
  int repair_attempts = 0;
  // Decisions to go on with the same method after the perturbation came
  // off; -1 once the pass of the other method was chosen (it runs once).
  int decisions = 0;  // solves sent back by the repairs' check (at most one)
  // Perturbation removals that sent the call back to iterating; the loops
  // may perturb again, so the way back is bounded.
  int resumes = 0;
  int iterated = 0;
  int callback_stop = 0;
  int start_installed = 0;
  int norms_pending = 0;  // the dual norms are initialised at the next pass
  int dynrows_pending = 0;  // dynamic rows started, their first rows not hidden yet
  int dynrows_active = 0;   // dynamic rows run: ended at the final stage
  double obj_limit;   // of the call (minimisation form)
  double pass_limit;  // work limit when the outer loop was last entered
  int outer_passes = 0;  // entries into the outer loop
  int64_t itlim;      // work iteration limit
  int64_t first_end;  // iteration count at the first end (tolerance adaptation)
  int64_t last_logged = -1;  // refactorisation count at the last short line
  int last_phase = -1;
  int code = 0;

  // Kept at the restart decision for the return to scaled.
  double restart_markowitz = 0.0;
  double restart_tols[4] = {0, 0, 0, 0};
  int restart_reopen = 0;
  int restart_attempts = 0;
  int64_t restart_itlim = 0;

  // Superbasic pushes at the end of a solve: the tolerance a push may leave
  // values off their bounds by (grows tenfold up to the optimality
  // tolerance while superbasics remain), and the pushes made, bounded.
  double superbasic_tol = 1e-10;
  int pushes = 0;
  // Crossover from a primal-dual start solved the problem.
  int crossover_done = 0;
};

constexpr int kDriverMaxResumes = 8;
constexpr int kDriverMaxPushes = 8;

// Runs the machine; restores every parameter and the generator on return.
int driver_run(DriverRun& run);

// Fills the run from the drivers' common argument list.
void driver_begin(DriverRun& run, vrnenv* env, vrnlp* lp, const DriverSide* side,
                  int64_t itcnt, int64_t phase1cnt, int64_t count3, vrntimer* timer, int pricing,
                  double* markowitz, int aborted, int* unscaled_ok, int extended);

// The LP callback with its where-code, inside the environment's critical
// section; 1 when it asks to stop.
int driver_lp_callback(vrnenv* env, vrnlp* lp, int where);

// The phase of the side in force (1 or 2; 0 undecided).
int driver_phase(const DriverRun& run);
