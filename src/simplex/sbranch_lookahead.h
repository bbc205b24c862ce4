// Lookahead for the strong-branching trial loop serving MIP branching. Per
// candidate it keeps estimates of both child values; an optimal child's
// solution closes the open directions of later candidates whose branch it
// already lies in; a candidate whose estimates cannot reach a fraction of
// the best score is passed over; and the run ends once `lookahead`
// candidates in a row brought no better score.
//
// Counts: -1 while a direction is open, else the child's number of integer
// infeasibilities (kSbranchNotCounted when the child was not counted).
#pragma once

#include <stdint.h>

struct vrnenv;
struct vrnsos;
struct detclock;

constexpr int32_t kSbranchNotCounted = 2147483647;
constexpr double kSbranchUnknown = 1e75;      // times the sense: an estimate not yet known
constexpr double kSbranchOutOfReach = 1e20;   // threshold no solution ever passes
constexpr double kSbranchNoScore = -1e75;

enum SbranchDirection : int { kSbranchDown = 0, kSbranchUp = 1 };

struct SbLookahead {
  // The caller's arrays, one entry per candidate.
  const int32_t* ind = nullptr;
  int32_t count = 0;
  double* down = nullptr;
  double* up = nullptr;
  int32_t* down_count = nullptr;
  int32_t* up_count = nullptr;
  const char* preferred = nullptr;  // 'D', 'U', 'B' or other; may be NULL
  double root = 0.0;
  int sense = 1;
  int32_t lookahead = 0;
  // x_j <= down_threshold[i] lies in candidate i's down branch,
  // x_j >= up_threshold[i] in its up branch.
  void* block = nullptr;
  double* down_threshold = nullptr;
  double* up_threshold = nullptr;
  unsigned char* mark = nullptr;  // per column: SOS member
  int32_t position = 0;
  double scan_best = kSbranchNoScore;
  // The stop rule's own best, apart from the scan's.
  double stop_best_score = kSbranchNoScore;
  int32_t stop_best_index = -1;
};

// Fills la's own arrays for la->count candidates over cols columns; la's
// caller fields are set before. x: root values per column (user units);
// sos may be NULL; indicator_control (may be NULL) is non-zero per column
// that controls an indicator constraint. Both estimates of every candidate
// become unknown. 1001 leaves nothing allocated.
int sbla_setup(vrnenv* env, SbLookahead* la, int32_t cols, const double* x, const vrnsos* sos,
               const unsigned char* indicator_control, double eprhs, detclock* ticks);
void sbla_free(vrnenv* env, SbLookahead* la);

// The next candidate and direction to solve; false when the scan reached
// the end of the candidates.
bool sbla_next(SbLookahead* la, int32_t* candidate, int* direction, detclock* ticks);

// After candidate c's child in `direction` ended optimal with value v, n
// integer infeasibilities and solution x (per column, user units).
void sbla_update(SbLookahead* la, int32_t c, int direction, double v, int32_t n, const double* x,
                 double epopt, detclock* ticks);

// With both values d and u of the candidate at index i (within its kind)
// known: true when the run ends. Applies only when total (column plus SOS
// candidates) exceeds the lookahead count.
bool sbla_stop(SbLookahead* la, int32_t i, double d, double u, double cutoff, int32_t total);

// At exit: every direction still open gets the root objective.
void sbla_complete(SbLookahead* la);
