// Carrying a change of a presolved problem's source to the presolved problem
// itself, so that it stays valid without presolving again. Each step decides
// from the reductions presolve was allowed to make whether the change is
// safe. Safe: the presolve information is marked as carrying a change (so
// the source's own invalidation keeps it) and the mapped change is applied
// to the presolved problem. Not safe: the operation's warning is printed on
// the warning channel and the presolve information is freed; the source's
// change goes ahead and its status is not affected.
//
// Every step is a no-op without presolve information or while it is not
// kept in step (state 0). A non-zero result is the presolved problem's
// failure: the state is 0 and the caller must not change the source.
// psync_settle ends every operation that called a step.
#pragma once

#include <stdint.h>

#include "problem/lp.h"

int psync_rhs(vrnenv* env, vrnlp* lp, int32_t cnt, const int32_t* ind, const double* val);
// Flushes pending additions first when there are any (their status).
int psync_bounds(vrnenv* env, vrnlp* lp, int64_t cnt, const int32_t* ind, const char* lu,
                 const double* bd);
int psync_obj(vrnenv* env, vrnlp* lp, int32_t cnt, const int32_t* ind, const double* val);
// The same sense on the presolved problem when presolve kept the objective's
// form (reductions setting below 2); its result is not looked at.
void psync_objsen(vrnenv* env, vrnlp* lp, int32_t sense);
// After the source's change: a state still non-zero becomes 1, and the
// presolve information is freed when status is a failure.
void psync_settle(vrnenv* env, vrnlp* lp, int status);
