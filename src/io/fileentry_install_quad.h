// The parts of a model read from a file that go beside its linear part: the
// quadratic objective, the quadratic constraints and the special ordered
// sets. They are built from the reader's results before the problem's model
// is replaced, so that every fault of theirs is found while the problem is
// still as it was; attaching them afterwards cannot fail.
#pragma once

#include <stdint.h>

struct vrnenv;
struct vrnlp;
struct vrnqdata;
struct vrnqconstrset;
struct vrnsos;
struct mpsread_result;
struct lpread_model;

struct fileentry_quadparts {
  vrnqdata* quad = nullptr;      // quadratic objective, or NULL
  vrnqconstrset* qcs = nullptr;  // quadratic constraints, or NULL
  vrnsos* sos = nullptr;         // special ordered sets, or NULL
};

// Builds the parts from an MPS result (its QMATRIX/QUADOBJ matrix given in
// full, QCMATRIX rows given in full). 0 or the status of the first part
// that failed (5012 for a matrix that is not symmetric, 1001, the set
// checks); on failure nothing stays allocated in *parts.
int fileentry_quad_from_mps(vrnenv* env, const mpsread_result& r, fileentry_quadparts* parts);
// The same from an LP model: objective terms as written in "[ ... ] / 2"
// (an off-diagonal term's coefficient is shared by its two mirror entries),
// constraint terms as written.
int fileentry_quad_from_lp(vrnenv* env, const lpread_model& m, fileentry_quadparts* parts);
// Gives the problem, whose linear model has just been replaced, the parts
// (absent ones remove the problem's old ones) and recomputes its type.
void fileentry_quad_attach(vrnenv* env, vrnlp* lp, fileentry_quadparts* parts);
void fileentry_quad_free(vrnenv* env, fileentry_quadparts* parts);
