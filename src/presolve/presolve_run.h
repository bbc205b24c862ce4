// Bodies of the interface functions that presolve a problem outside an
// optimiser and steer it: VRNpresolve, VRNcopyprotected, VRNgetprotected.
#pragma once

#include <stdint.h>

struct vrnenv;
struct vrnlp;

// VRNpresolve: 1070 with several objectives; 1811 for mixed-integer and
// quadratic problems (their presolve is not built); else the LP presolve
// driver on the flushed, unscaled problem with the caller's method code.
int presolve_run(vrnenv* env, vrnlp* lp, void* pass, int method);
// Replaces the protected-column list (count 0 clears it). 1004 without
// indices, 1003 a negative count, 1201 an index out of range when
// DATACHECK is on (printed, negated), 1001; the list is gone on failure.
int presolve_copyprotected(vrnenv* env, vrnlp* lp, int32_t count, const int32_t* ind);
// Reads the list: surplus = space - count; 1207 (nothing copied) when
// negative; 1004 without surplus, or with space but no arrays.
int presolve_getprotected(vrnenv* env, vrnlp* lp, int32_t* count, int32_t* ind, int32_t space,
                          int32_t* surplus);
