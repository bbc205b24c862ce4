// Installing an advanced start in a problem's start record: basis statuses,
// primal and dual values, and the pricing norms of the simplex. A later
// optimisation starts from what is stored here.
//
// Every installer checks all it is given before it changes anything, so a
// refused call leaves the stored start as it was. Values are stored in the
// problem's scaling (x' = c x, s' = s / r, d' = d / c, pi' = r pi).
#pragma once

#include <stdint.h>

struct vrnenv;
struct vrnlp;

// Replaces the start record by one holding what is given. The statuses are
// taken only as a pair; 1004 unless both statuses, the column values or the
// row duals are given. Row values come with the column values (computed
// from them when missing; given alone they are ignored), column duals with
// the row duals likewise. While VRN_PARAM_DATACHECK is non-zero the statuses
// must be 0 to 3 (rows first; -1253 printed with the position) and the
// values finite (-1225, -1233). 1001 leaves the old start in place.
int start_install(vrnenv* env, vrnlp* lp, const int32_t* cstat, const int32_t* rstat,
                  const double* cprim, const double* rprim, const double* cdual,
                  const double* rdual);

// Brings pending additions in, then start_install with the statuses alone.
int start_copy_base(vrnenv* env, vrnlp* lp, const int32_t* cstat, const int32_t* rstat);

// Brings pending additions in, then start_install with the six arrays. A
// problem whose presolved problem would take the start too is handed to
// presolve's part (1811 until presolve keeps one).
int start_copy_start(vrnenv* env, vrnlp* lp, const int32_t* cstat, const int32_t* rstat,
                     const double* cprim, const double* rprim, const double* cdual,
                     const double* rdual);

// Statuses and one dual norm per row for the header the statuses define:
// basic columns by increasing index, then basic rows (as -i-1). The checks
// of start_install, then 1262 when the basic count is not the row count and
// (data check on) finite norms; then the statuses and the norms are stored.
int start_copy_basednorms(vrnenv* env, vrnlp* lp, const int32_t* cstat, const int32_t* rstat,
                          const double* dnorm);

// Replaces the stored dual norms and their header by count entries. 1208 when
// count exceeds the row count, 1003 below 0, 1004 for a NULL array. A start
// record is created when there is none. 1001 leaves no dual norms.
int start_copy_dnorms(vrnenv* env, vrnlp* lp, const double* norm, const int32_t* head,
                      int32_t count);

// Replaces the stored primal norms: count column norms and one per row.
// 1208 when count exceeds the column count, 1003 below 0, 1004 for a NULL
// array. 1001 leaves no primal norms.
int start_copy_pnorms(vrnenv* env, vrnlp* lp, const double* cnorm, const double* rnorm,
                      int32_t count);
