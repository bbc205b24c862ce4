// What the pivoting interface's parts share: one basis change on the
// set-up working state, followed by fresh values.
#pragma once

#include <stdint.h>

struct vrnenv;
struct vrnlp;
struct detclock;
struct vrntimer;

// A refused step or pivot (1267 at the interface).
constexpr int kPivotRefused = 9003;
// A ratio threshold of the push loops that refuses nothing.
constexpr double kNoRatioThreshold = -1e75;

// The work record's entering column sized for the rows. 0 or 1001.
int pivot_enter_col_ready(vrnenv* env, vrnlp* lp);

// Basic values, duals and reduced costs of the header in force, from the
// factor (the per-position costs and bounds reloaded). 0 or the solve's
// status.
int pivot_refresh_values(vrnlp* lp, detclock* ticks);
// enter comes into the basis at leave_pos, whose variable leaves with
// status; leave_pos -1 moves enter to the bound status names. 9003 for a
// pivot element of magnitude 1e-13 or less; else the basis change's status
// or that of the refresh.
int pivot_change(vrnenv* env, vrnlp* lp, int32_t leave_pos, int32_t status, int32_t enter,
                 detclock* ticks);
// The same change with the values updated along the entering column as a
// simplex iteration updates them (no refresh).
int pivot_change_updated(vrnenv* env, vrnlp* lp, int32_t leave_pos, int32_t status, int32_t enter,
                         detclock* ticks);

// The frame the push loops share. Opening: status 0, feasibility flags
// cleared, method 10; returns the method to restore. After each change: the
// periodic backup, and the elapsed-time line when the display is on, the
// count is a multiple of 1000 at least 1000 past *last_report and the timer
// (may be NULL) is due; then the iteration line of the method the push
// started from (the dual one after a dual solve, else the primal one):
// every iteration's detail at display 2, at display 1 the summary at the
// first iteration and whenever the basis was refactored since the last one.
int32_t pivot_push_open(vrnlp* lp);
struct vrnpushlog {
  int32_t method = 0;           // the solution method at the push's start
  int64_t last_report = 0;      // iteration count of the last timer check
  int64_t summary_factors = -1;  // factorisations counted at the last summary
};
void pivot_push_after_iteration(vrnenv* env, vrnlp* lp, vrntimer* timer, vrnpushlog* log);
