// What the pivoting interface's parts share: one basis change on the
// set-up working state, followed by fresh values.
#pragma once

#include <stdint.h>

struct vrnenv;
struct vrnlp;
struct detclock;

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
