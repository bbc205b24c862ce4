// Legacy callbacks: registration slots in the parameter blocks (so that
// copying blocks copies them), the rules that clear them or refuse mixing
// them with a generic callback, the critical section under which a client's
// callback runs, and the progress values a running legacy callback asks for.
// The generic callback's context is params/gcb.h.
#pragma once

#include <stdint.h>

#include "params/params.h"

struct vrnenv;
struct vrnlp;
struct vrnlimit;
struct detclock;
struct vrncallbackcontext;

// ---- Registration (callback_register.cpp) ----

// Store the pair (function, handle). The informational one also sets the
// context level to 0 when the function is not NULL.
void cb_set_lpcallback(vrnenv* env, vrnlegacycb func, void* handle);
void cb_set_profcallback(vrnenv* env, vrnprofcb func, void* handle);
void cb_set_tuningcallback(vrnenv* env, vrnlegacycb func, void* handle);
void cb_set_netcallback(vrnenv* env, vrnlegacycb func, void* handle);
void cb_set_mipcallback(vrnenv* env, vrnlegacycb func, void* handle);
void cb_set_infocallback(vrnenv* env, vrnlegacycb func, void* handle);
void cb_set_internal_mipcallback(vrnenv* env, vrnlegacycb func, void* handle);
void cb_set_warning_handler(vrnenv* env, vrnlegacycb func, void* handle);

// Read a pair; each output may be NULL. 0.
int cb_get_lpcallback(vrnenv* env, vrnlegacycb* func, void** handle);
int cb_get_netcallback(vrnenv* env, vrnlegacycb* func, void** handle);
int cb_get_tuningcallback(vrnenv* env, vrnlegacycb* func, void** handle);
int cb_get_mipcallback(vrnenv* env, vrnlegacycb* func, void** handle);
int cb_get_infocallback(vrnenv* env, vrnlegacycb* func, void** handle);

// 1002 for an environment that is not valid, else stores the flag pointer.
int cb_set_terminate(vrnenv* env, volatile int* flag);

// Clears every callback function but the tuning callback's (handles stay)
// and sets the context level to 2: a child made without callbacks. 0.
int cb_clear_all(vrnenv* env);
// Clears the internal MIP and informational callbacks' functions and sets
// the context level to 2: a worker environment.
void cb_clear_mip_internal(vrnenv* env);

// 1 when the LP, network or MIP callback function is set.
int cb_any_legacy(const vrnenv* env);
// 1 when any MIP control callback function is set.
int cb_any_mip_control(const vrnenv* env);

// 1060 when the problem's registration in force has a non-zero context mask
// while the environment has a legacy callback (LP, network, MIP or a MIP
// control callback); else 0, also for a NULL environment or problem.
int cb_check_consistent(const vrnenv* env, const vrnlp* lp);

// ---- Critical section (callback_mutex.cpp) ----

// Brackets every call of a client's legacy callback: one at a time per
// environment, and work the callback charges to another tick counter does
// not stay charged.
struct vrnenvguard {
  vrnenv* env;
  detclock* saved;  // tick counter current at entry
  int no_mutex;     // 1 when the environment has no mutex to lock
};
void env_mutex_enter(vrnenvguard* guard, vrnenv* env);  // env must not be NULL
void env_mutex_leave(vrnenvguard* guard);

// The profile callback of the main block, called under the critical
// section with a location code: its result, or 0 when none is registered.
int cb_invoke_profcallback(vrnenv* env, int code);

// Copies env's current limit record (from the link to the clock kind).
void limit_snapshot(const vrnenv* env, vrnlimit* out);

// ---- Callback information (callback_info.cpp) ----

// The core of VRNgetcallbackinfo: the value `which` of the optimiser named
// by `wherefrom`, read from the callback data it handed its callback, into
// result (an int, a 64-bit int, a double or a pointer by code). 1003 for an
// unknown code, 1006 when the data lacks the record, 1810 for a counter that
// does not fit an int (saturated value stored), or the environment check's
// status.
int cb_getcallbackinfo(vrnenv* env, void* cbdata, int wherefrom, int which, void* result);

// Five words the tuning tool hands its callback (wherefrom 10).
struct tuning_cb_record {
  double progress;
  double time;
  double dettime;
  int64_t word4;
  int64_t word5;
};
