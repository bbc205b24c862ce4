// Copies of a problem object. A clone copies the model (linear part, names,
// objective offset, column types, type) into a new problem of the calling
// environment; a working copy adds the scaling and the companion problems, so
// that an optimiser can work on it as on the source; the caller's copy is the
// clone of the up-to-date source, unscaled and of a plain type. Exchanging
// contents moves a whole problem into another object that keeps its identity.
//
// Nothing of the solve is copied: no start, solution, status, basis factor,
// presolve information, fixed problem, solution pool or Benders state. The
// source is only read (the caller's copy brings it up to date first); after a
// failure no copy is left behind.
#pragma once

#include "problem/lp.h"

// New problem in env holding source's model. The copy's callback record in
// force is source's (shared, not copied). NULL with *status (status may be
// NULL): 1001, 1811 for model parts that cannot be copied yet, or the status
// of creating and loading the copy.
vrnlp* lp_clone(vrnenv* env, const vrnlp* source, int* status);

// Loads source's linear part with its names and objective offset into copy
// (whose own model is replaced), with arrays sized exactly. 1811 when source
// has model parts that cannot be copied yet, else the status of the load;
// copy keeps its old model on failure.
int lp_copy_model(vrnenv* env, vrnlp* copy, const vrnlp* source);

// Working copy: lp_clone plus companions, scaling (the copy holds the same
// scaled data and factors as the source), type and role marker. With
// keep_callback 0 the copy has its own empty generic-callback record; with 1
// it shares source's record in force. NULL with *status on failure.
vrnlp* lp_copy_internal(vrnenv* env, const vrnlp* source, int keep_callback, int* status);

// The caller's copy: environment check (1002, 1804), a fixed type replaced by
// its fixed problem (1009 when there is none), the source brought up to date
// by its own environment, then a clone whose data are unscaled, whose node
// type is made plain (4 -> 0, 9 -> 5, 12 -> 10) and which owns a copy of the
// callback record in force. source may belong to another environment; the
// copy belongs to env. NULL with *status on failure.
vrnlp* lp_cloneprob(vrnenv* env, vrnlp* source, int* status);

// Frees lp's contents and moves other's contents into lp; other receives lp's
// emptied contents and is then freed by the caller with lp_free. Both keep
// their identity (self pointer, self links, list node, keep word) and are
// listed in env again, lp first.
void lp_exchange_contents(vrnenv* env, vrnlp* lp, vrnlp* other);
