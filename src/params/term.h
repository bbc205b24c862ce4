// The termination check polled by long-running code, the status classes of
// time-limit and tick-limit stops, and the setters of the terminate function,
// pause callback and terminate flags.
#pragma once

#include <stdint.h>

struct vrnenv;
struct vrnlimit;
struct detclock;

// 0, or 13 user abort, 11 time limit, 25 tick limit, 9034 team abort. Only
// member 0 of a team calls pause callbacks; every thread calls terminate
// functions and reads the terminate flags.
int term_check(vrnenv* env);
// The same checks with a given record (NULL: limits skipped), switches and
// counter, then up the parent chain without limit tests.
int term_check_env(vrnenv* env, vrnlimit* rec, int pause_switch, int terminate_switch,
                   detclock* clock);
// Terminate flags and limits only, with the given counter and record.
int term_check_limits(vrnenv* env, detclock* clock, vrnlimit* rec);

int stat_is_time_limit(int status);
int stat_is_dettime_limit(int status);
// 11 -> 108, 25 -> 132, 13 -> 114; others unchanged.
int stat_limit_to_mip(int status);

typedef int (*vrnpausefn)(vrnenv* env, void** object, uint64_t count, void* handle);
typedef int (*vrntermfn)(vrnenv* env, void* handle);
void env_set_pause_callback(vrnenv* env, vrnpausefn fn, void* handle);
void env_set_terminate_func(vrnenv* env, vrntermfn fn, void* handle);
int env_set_pyterminate(vrnenv* env, volatile int* flag);     // 0 or 1002
int env_set_asyncterminate(vrnenv* env, volatile int* flag);  // 0 or 1002
