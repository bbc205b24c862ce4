// The optimisation entry layer: every optimiser and every other long
// operation on a whole problem starts here. An entry core decides whether the
// call opens a run frame (a thread team when it has more than one thread) or
// runs inline because a frame is already active on the environment; refuses
// what must not run (several objectives 1070, a generic callback in force on
// an LP-type call 1811, Benders runs that cannot go ahead 1807 and 2004);
// hands a problem to the Benders optimiser or drops its Benders state;
// chooses the LP or QP method; and keeps the limit scope, the problem's busy
// count and the MIP thread setting around the body. The bodies are the slots
// of opt/optbody.h.
//
// The interface wrappers call the optentry_* cores after their own checks;
// code inside the library that needs a problem solved calls the opt_*
// internal entries, which run inline. Statuses: 0, a positive failure for the
// wrapper to print, or a negated one already printed.
#pragma once

#include <stdint.h>

#include "lp/lp_method.h"

struct vrnenv;
struct vrnlp;
struct vrnnet;
struct vrniodev;
struct vrnparamset;

// ---- Internal entries: inline on the calling thread ----

// 1070 for several objectives; the Benders state dropped unless a Benders
// run would take it; then the method of spx_choose_lp_method.
int opt_lp(vrnenv* env, vrnlp* lp, void* pass);
// 1070; VRN_PARAM_OPTIMALITYTARGET 3 goes to opt_mip; else VRN_PARAM_QPMETHOD.
int opt_qp(vrnenv* env, vrnlp* lp, void* pass);
// 1070; limit scope; a QP runs the QP simplex (method 1 or 2).
int opt_primal(vrnenv* env, vrnlp* lp, void* pass);
int opt_dual(vrnenv* env, vrnlp* lp, void* pass);
// The environment check (1002, 1806, 1804); 1070; limit scope; the barrier
// with the crossover choice (-1 for opt_barrier).
int opt_barrier_xover(vrnenv* env, vrnlp* lp, void* pass, int crossover);
int opt_barrier(vrnenv* env, vrnlp* lp, void* pass);
// 1070 (positive); limit scope; a QP runs the QP primal simplex (with a
// warning unless method is 1, 'P' or 'p'), an LP the network route. A
// failure of the body comes back negated.
int opt_hybnet(vrnenv* env, vrnlp* lp, void* pass, int method);
// The MIP optimiser: the MIP thread setting restored on every exit; the
// environment check; 1070; limit scope and profile callback; at the top of a
// run frame the generic callback's thread-begin and thread-end contexts.
int opt_mip(vrnenv* env, vrnlp* lp, void* pass);

// ---- Decisions ----

// 1 when the Benders optimiser is to take the solve; otherwise the problem's
// Benders state is freed and 0 is returned. NULL problem: 0, nothing freed.
int opt_benders_wanted(vrnenv* env, vrnlp* lp);
// 1 for a MIP on an environment with a virtual-machine configuration.
int opt_mip_with_vmconfig(vrnenv* env, vrnlp* lp);
// Whether an LP solve may choose the concurrent optimiser: only when the
// library has it, or when VRN_PARAM_LPMETHOD asks for it by name.
int opt_concurrency_allowed(vrnenv* env);

// ---- Entry cores of the interface wrappers ----

int optentry_lpopt(vrnenv* env, vrnlp* lp, void* pass);
int optentry_qpopt(vrnenv* env, vrnlp* lp, void* pass);
int optentry_primopt(vrnenv* env, vrnlp* lp, void* pass);
int optentry_dualopt(vrnenv* env, vrnlp* lp, void* pass);
int optentry_hybbaropt(vrnenv* env, vrnlp* lp, void* pass, int crossover);
int optentry_baropt(vrnenv* env, vrnlp* lp, void* pass);
int optentry_hybnetopt(vrnenv* env, vrnlp* lp, void* pass, int method);
int optentry_siftopt(vrnenv* env, vrnlp* lp, void* pass);
int optentry_concurrent(vrnenv* env, vrnlp* lp, void* pass, int flag);
int optentry_mipopt(vrnenv* env, vrnlp* lp, void* pass);
int optentry_bendersopt(vrnenv* env, vrnlp* lp, void* pass);
int optentry_multiobjopt(vrnenv* env, vrnlp* lp, vrnparamset* const* sets);
int optentry_netprimopt(vrnenv* env, vrnnet* net, void* pass);

int optentry_presolve(vrnenv* env, vrnlp* lp, int method);
int optentry_preslvwrite(vrnenv* env, vrnlp* lp, const char* filename, double* objoff);
// 1004 without a device.
int optentry_preslvwritedev(vrnenv* env, vrnlp* lp, const char* filename, vrniodev* dev,
                            double* objoff);
// A team of at most cnt threads.
int optentry_strongbranch(vrnenv* env, vrnlp* lp, const int32_t* ind, int32_t cnt, double* down,
                          double* up, int64_t itlim);
// No run frame: the run depth is raised for the whole call so that whatever
// the pivots solve runs inline. 1811 with a generic callback in force.
int optentry_pivotin(vrnenv* env, vrnlp* lp, const int32_t* rows, int32_t cnt);
int optentry_pivotout(vrnenv* env, vrnlp* lp, const int32_t* cols, int32_t cnt);
int optentry_refinemipstartconflict(vrnenv* env, vrnlp* lp, int start, int32_t* nrows,
                                    int32_t* ncols);
int optentry_refinemipstartconflictext(vrnenv* env, vrnlp* lp, int start, int64_t grpcnt,
                                       int64_t concnt, const double* pref, const int64_t* beg,
                                       const int32_t* ind, const char* kind);
int optentry_refineconflict(vrnenv* env, vrnlp* lp, int32_t* nrows, int32_t* ncols);
int optentry_refineconflictext(vrnenv* env, vrnlp* lp, int64_t grpcnt, int64_t concnt,
                               const double* pref, const int64_t* beg, const int32_t* ind,
                               const char* kind);
int optentry_populate(vrnenv* env, vrnlp* lp);
int optentry_robustopt(vrnenv* env, vrnlp* lp, vrnlp* lblp, vrnlp* ublp, double objchg,
                       const double* maxchg);
int optentry_qpindefcertificate(vrnenv* env, vrnlp* lp, double* x);
int optentry_embwrite(vrnenv* env, vrnlp* lp, const char* filename);
// 1004 without a device.
int optentry_embwritedev(vrnenv* env, vrnlp* lp, const char* filename, vrniodev* dev);
// qcrhs is NULL for VRNfeasopt.
int optentry_feasopt(vrnenv* env, vrnlp* lp, const double* rhs, const double* rng, const double* lb,
                     const double* ub, const double* qcrhs);
int optentry_feasoptext(vrnenv* env, vrnlp* lp, int32_t grpcnt, int64_t concnt, const double* pref,
                        const int64_t* beg, const int32_t* ind, const char* kind);
// The tuning tool on every thread the machine offers (or the fixed set asks
// for), deterministic unless the fixed set holds VRN_PARAM_PARALLELMODE -1.
// The threads and parallel-mode parameters read their old values afterwards.
int optentry_tune(vrnenv* env, void* args, vrnparamset* fixed);
