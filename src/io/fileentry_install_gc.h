// The parts of a model read from a file that live beside its rows and
// columns: user cuts, lazy constraints, indicator constraints and
// piecewise-linear constraints. They are built completely, against the
// file's own columns, before the problem is touched, so that a read that
// fails on them leaves the problem as it was; once the model is in place
// they are handed over and cannot fail any more.
#pragma once

#include <stdint.h>

struct vrnenv;
struct vrnlp;
struct vrngcstore;
struct vrnrowset;
struct mpsread_result;
struct lpread_model;

struct gc_file_parts {
  vrnrowset* usercuts = nullptr;
  vrnrowset* lazycons = nullptr;
  vrngcstore* gcs = nullptr;  // indicator and piecewise-linear constraints
};

// True when the file holds any of the parts (the problem is then
// mixed-integer and keeps its column types).
bool gc_file_parts_any(const gc_file_parts& parts);

// Builds the parts from a reader's result; on failure (the builders'
// statuses, 1210 for a piecewise-linear constraint naming an unknown column,
// printed) nothing is left allocated.
int gc_file_parts_from_mps(vrnenv* env, const mpsread_result& r, gc_file_parts* out);
int gc_file_parts_from_lp(vrnenv* env, const lpread_model& m, gc_file_parts* out);

// Hands the parts to the problem whose model has just been replaced (and
// which holds column types when any part exists); the parts are then empty.
void gc_file_parts_install(vrnenv* env, vrnlp* lp, gc_file_parts* parts);
void gc_file_parts_free(vrnenv* env, gc_file_parts* parts);
