// Dynamic rows of the dual simplex: on problems with many more rows than
// columns most rows end non-binding with basic logicals. While the dual
// simplex runs, rows whose logicals are basic are hidden (at each
// refactorisation) until about as many rows as columns stay visible; a
// hidden row that the current point violates comes back; at the end every
// row hidden this way comes back, so the final basis belongs to the whole
// problem. Each row carries a score, an exponentially smoothed negative
// slack of its logical (positive: it tends to be violated).
//
// Slack of a row whose logical is basic at position p (value x, bounds lo,
// up there): x - lo when up is infinite, up - x when lo is, else the
// smaller of the two; a row is violated when its slack is below minus the
// dual state's feasibility tolerance of the phase.
#pragma once

#include <stdint.h>

struct vrnenv;
struct vrnlp;

// Modes of the record.
constexpr int32_t kDynrowsActive = 1;
constexpr int32_t kDynrowsFinished = 3;  // nothing more hidden or restored; period open
constexpr int32_t kDynrowsIdle = 4;      // not started or ended

// The record (lp->dual->extra): one allocator block with its row arrays.
struct vrndynrows {
  int32_t mode;
  int32_t busy;             // 1 while restoring, -1 while hiding, else 0
  int32_t phase_seen;       // dual phase at the last phase test; 0 after start
  int32_t rows;             // rows the arrays hold
  int32_t* state;           // per row: 1 visible, 0 hidden before the start, -1 hidden here
  int32_t* list;            // scratch list of basis positions
  double* keys;             // restore urgency of each listed position (smaller first)
  int32_t* length;          // per row: entries in the visible structural columns at start
  double* score;            // per row
  double* value;            // per row: value of its basic logical
  int32_t prehidden;        // rows hidden when the start ran
  int32_t hidden;           // rows hidden here now
  int32_t visible;          // rows of state 1
  int32_t last_violated;    // violated visible rows at the last check
  int64_t last_check;       // iteration count then
  int32_t min_group;        // max(16, columns / 8)
  int32_t target;           // visible rows aimed at; max(128, columns + 1) at start
  int32_t ceiling;          // max(256, 2 columns + 2)
  int32_t quota;            // restores per pass, target / 16 at start
  int32_t strike;           // set by a first restore pass, cleared by an overflowing second
  int64_t score_updates;
  int64_t last_score_iter;
  int32_t violated_visible; // results of the last score update
  int32_t violated_all;
};

// The record of the problem's dual state, or NULL.
vrndynrows* dynrows_of(const vrnlp* lp);

// Whether dynamic rows run (VRN_PARAM_DYNAMICROWS; automatic: 256 rows or
// more with fewer than half as many columns, and no advanced start); when
// they do, the record is set up and a hiding period opened. 0 or 1001. The
// dual state must exist.
int dynrows_start(vrnenv* env, vrnlp* lp);
// The record's mode; 0 without a dual state or record.
int dynrows_mode(const vrnlp* lp);
// Before each refactorisation: rows with basic logicals hidden down to the
// target visible count. *out (optional) is set to 0. 0, 1001 or the
// hiding's status.
int dynrows_hide_candidates(vrnenv* env, vrnlp* lp, int* out);
// After a basis change: a progress check that may restore violated rows.
int dynrows_check(vrnenv* env, vrnlp* lp);
// When the pricing found nothing: violated hidden rows restored; *count
// (optional) the number restored. flag is 1 at every call.
int dynrows_after_pricing(vrnenv* env, vrnlp* lp, int* count, int flag);
// Before each choice: a fall back to phase 1 restores every row.
int dynrows_phase_change(vrnenv* env, vrnlp* lp);
// Every row hidden here restored, nothing more hidden; the hidden count it
// found (0 when none). *status (optional) the restore's status.
int dynrows_restore_all_count(vrnenv* env, vrnlp* lp, int* status);
// Every row hidden here restored and the period closed.
int dynrows_end(vrnenv* env, vrnlp* lp);
void dynrows_free(vrnenv* env, vrnlp* lp);
// The record allocated and initialised as the start does; 0 or 1001.
int dynrows_alloc(vrnenv* env, vrnlp* lp);

// The value of every basic logical by row (hidden rows from their saved
// right-hand sides and the hidden entries); needs a valid factor.
void hidden_rows_logical_values(vrnenv* env, vrnlp* lp, double* values);
// The same written into the basic values of hidden logicals, signed by the
// row's sense instead of divided by the coefficient.
void hidden_rows_refresh_xb(vrnenv* env, vrnlp* lp);
void dynrows_update_scores(vrnenv* env, vrnlp* lp, const double* values);
// Violated hidden rows restored, at most quota of them (the most urgent);
// *restored and *found (optional): restored and violated counts.
int dynrows_restore_violated(vrnenv* env, vrnlp* lp, const double* values, int32_t quota,
                             int32_t* restored, int32_t* found);
// A restore without refactorisation counts as a score update.
void dynrows_note_restored(vrnlp* lp);
