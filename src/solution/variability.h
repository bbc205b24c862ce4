// Run-time variability: how much the effort of solving a problem depends on
// the order of its rows and columns. A working copy is solved N times
// (internal parameter 1121), each run after a random permutation of the
// copy, and measured by its solve time or iteration count (internal
// parameter 1123: 0 seconds, 1 iterations); with display level 1122 >= 1 a
// table " run:     time    solution status" lists the runs on the results
// channel. The caller's problem is only read.
#pragma once

struct vrnenv;
struct vrnlp;

// *variability receives the relative standard deviation of the measurements
// of the runs that counted, around their own mean (1e75 when none counted).
// A run that failed with an error, stopped at an iteration, objective,
// solution, node or memory limit, or was aborted, does not count; then the
// result is 9024 after all runs (an abort ends the runs). Every run starts
// from scratch (VRN_PARAM_ADVIND 0) under the time and deterministic time
// limits divided by N; below display level 2 the optimisers are silenced,
// and no integer-solution files are written. Those parameters are as found
// afterwards on every path. Failures: the environment check's status, 1009,
// 1004 without a result location, the flush's, the copy's and a
// permutation's status, 1001. A non-zero status is printed once.
int runs_variability(vrnenv* env, vrnlp* lp, double* variability);
