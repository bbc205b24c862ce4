// Helpers the dynamic-rows files share.
#pragma once

#include <stdint.h>

struct vrnenv;
struct vrnlp;
struct vrnlpdata;

// The dual state's feasibility tolerance of its current phase.
double dynrows_tolerance(const vrnlp* lp);
// The row of logical j (a range column's one entry, else the logical
// arrays); -1 for a column of the problem.
int32_t dynrows_logical_row(const vrnlpdata* d, int32_t j);
// Slack of a basic logical at value x within [lo, up].
double dynrows_slack(double x, double lo, double up);
// Every row hidden here restored (mode 1 only; the mode becomes 3); with
// end, the hiding period closed as well (mode 4).
int dynrows_restore_all(vrnenv* env, vrnlp* lp, bool end);
// The progress check itself (mode 1, not busy).
int dynrows_check_body(vrnenv* env, vrnlp* lp);
