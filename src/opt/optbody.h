// The optimiser bodies behind the entry layer: one slot per method and per
// long operation on a whole problem. The entry layer (optentry.h) decides the
// run frame, the refusals, the Benders hand-off and the method, and then calls
// the slot; nothing else in the library calls a body directly.
//
// A subsystem that provides a body fills its slot in kOptBodiesBuiltin
// (optbody_table.cpp). A slot left NULL is a method the library does not have
// yet: the entry layer reports 1811 once and hands back -1811.
//
// Contract of every body: it runs on the calling thread, inside a run frame
// opened by the entry layer (a team of the entry's thread count when the
// frame has more than one thread); it returns 0, a positive status that the
// interface wrapper prints, or a negated status it printed itself. The entry
// layer has already applied the advanced-start parameter, refused multiple
// objectives where the method needs one objective, opened the limit scope
// where the entry has one, and counts the problem busy around the call.
#pragma once

#include <stdint.h>

struct vrnenv;
struct vrnlp;
struct vrnnet;
struct vrniodev;
struct vrnparamset;

struct vrnoptbodies {
  // ---- LP and QP methods ----
  // Primal and dual simplex of an LP: spx_primopt_entry, spx_dualopt_entry.
  int (*primal)(vrnenv* env, vrnlp* lp, void* pass);
  int (*dual)(vrnenv* env, vrnlp* lp, void* pass);
  // QP simplex: method 1 primal, 2 dual; hybrid 1 only from the network route.
  int (*qp_simplex)(vrnenv* env, vrnlp* lp, void* pass, int method, int hybrid);
  // Barrier with crossover choice (-1: from the barrier's parameters).
  int (*barrier)(vrnenv* env, vrnlp* lp, void* pass, int crossover);
  // Network extraction and solve of an LP, finished by the simplex named by
  // the method character.
  int (*network)(vrnenv* env, vrnlp* lp, void* pass, int method);
  int (*sifting)(vrnenv* env, vrnlp* lp, void* pass);
  int (*concurrent)(vrnenv* env, vrnlp* lp, void* pass, int flag);
  // Basis test of the automatic method choice: *index receives the most
  // primal-infeasible basic variable after refactoring, 2100000000 when
  // there is none. A non-zero status (or an empty slot) chooses dual.
  int (*basis_test)(vrnenv* env, vrnlp* lp, int32_t* index);

  // ---- Mixed-integer, Benders, several objectives, network objects ----
  int (*mip)(vrnenv* env, vrnlp* lp, void* pass, void* reserved);
  int (*benders)(vrnenv* env, vrnlp* lp, void* pass);
  int (*multiobj)(vrnenv* env, vrnlp* lp, vrnparamset* const* sets);
  int (*netprimopt)(vrnenv* env, vrnnet* net, void* pass);

  // ---- Long operations on a whole problem ----
  int (*presolve)(vrnenv* env, vrnlp* lp, void* pass, int method);
  // dev NULL: write to the named file.
  int (*preslvwrite)(vrnenv* env, vrnlp* lp, const char* filename, vrniodev* dev, double* objoff);
  int (*strongbranch)(vrnenv* env, vrnlp* lp, const int32_t* ind, int32_t cnt, double* down,
                      double* up, int64_t itlim);
  int (*pivotin)(vrnenv* env, vrnlp* lp, const int32_t* rows, int32_t cnt);
  int (*pivotout)(vrnenv* env, vrnlp* lp, const int32_t* cols, int32_t cnt);
  int (*refineconflict)(vrnenv* env, vrnlp* lp, int32_t* nrows, int32_t* ncols);
  int (*refineconflictext)(vrnenv* env, vrnlp* lp, int64_t grpcnt, int64_t concnt,
                           const double* pref, const int64_t* beg, const int32_t* ind,
                           const char* kind);
  int (*mipstartconflict)(vrnenv* env, vrnlp* lp, int start, int32_t* nrows, int32_t* ncols);
  int (*mipstartconflictext)(vrnenv* env, vrnlp* lp, int start, int64_t grpcnt, int64_t concnt,
                             const double* pref, const int64_t* beg, const int32_t* ind,
                             const char* kind);
  int (*populate)(vrnenv* env, vrnlp* lp);
  int (*robust)(vrnenv* env, vrnlp* lp, vrnlp* lblp, vrnlp* ublp, double objchg,
                const double* maxchg);
  int (*qpindef)(vrnenv* env, vrnlp* lp, double* x);
  // dev NULL: write to the named file.
  int (*embwrite)(vrnenv* env, vrnlp* lp, const char* filename, vrniodev* dev);
  int (*feasopt)(vrnenv* env, vrnlp* lp, const double* rhs, const double* rng, const double* lb,
                 const double* ub, const double* qcrhs);
  int (*feasoptext)(vrnenv* env, vrnlp* lp, int32_t grpcnt, int64_t concnt, const double* pref,
                    const int64_t* beg, const int32_t* ind, const char* kind);
  // The tuning tool: its arguments as the tuning wrappers pack them, and the
  // fixed parameter set or NULL.
  int (*tune)(vrnenv* env, void* args, vrnparamset* fixed);
};

// The bodies the library has.
extern const vrnoptbodies kOptBodiesBuiltin;

// The table the entry layer calls through: kOptBodiesBuiltin unless a test
// installed a double.
const vrnoptbodies* optbody_table(void);

// Makes table the one the entry layer calls through (NULL: the built-in
// table) and returns the one it replaces. For tests: it is process-wide and
// must not change while an optimisation runs.
const vrnoptbodies* optbody_install(const vrnoptbodies* table);

// The answer of an empty slot: 1811 reported on env's error channel, -1811
// returned (already printed).
int optbody_absent(vrnenv* env);
