// Small services on a problem object shared by the interface, the optimiser
// entries and other subsystems: the problem type recomputed from the model's
// parts, the structure class of the model, removing tiny coefficients, the
// binding's problem handles, the advanced-start switch before a solve, and
// the refactorization interval.
#pragma once

#include <stdint.h>

#include "problem/lp.h"
#include "varno.h"

struct detclock;

// The type from the model's parts: with column types 11 (quadratic
// constraints), 7 (quadratic objective) or 1; without them 10, 5 or 0.
void lp_set_probtype(vrnlp* lp);

// Structure class of the model, computed when unknown (-1) and stored:
// 0 general; for equality rows with right-hand sides 0 or +-1 and +-1
// coefficients 1, 2, 3 or 6 by the kinds of right-hand sides and column
// lengths; otherwise 5 when the longest column has 3 entries, 4 when it has
// fewer. Returns the class.
int32_t lp_structure_class(vrnlp* lp);

// Removes coefficients below tol in magnitude from the matrix and sets such
// values of the objective, bounds, right-hand sides and range values to 0.0;
// a value equal to tol is kept. tol <= 0 (or NaN) changes nothing. The
// scaling is dropped first: a tolerance means the caller's units. Returns
// the flush's status, else 0.
int lp_cleanup(vrnenv* env, vrnlp* lp, double tol);

// Packs the entries of a sparse list with |value| >= tol at its front, in
// order, and stores the new count; tol 0 removes exactly the zeros. A
// negative or NaN tol or a NULL array does nothing. indices may be NULL.
void cleanup_sparse(int64_t* count, double* values, int32_t* indices, detclock* ticks, double tol);
// Sets the values below tol in magnitude to 0.0; same guards.
void cleanup_dense(int64_t count, double* values, detclock* ticks, double tol);

// Handles through a byte stream (a vrnserializer to store, a
// vrndeserializer to load; api/serializer.h): a 16-byte record naming the
// object. Load sets *out to NULL, reads the record (the reader's status,
// 1003 when fewer than 16 bytes are left) and accepts a non-NULL address
// only when it names a problem attached to env's root (else 1003), which
// must then pass api_check_env (1804). A NULL address gives NULL and 0.
// Store writes the record of lp (the writer's status, 1001). 1004 when the
// stream lacks its byte-array operation.
int lp_handle_load(vrnenv* env, void* handle, vrnlp** out);
int lp_handle_store(vrnenv* env, void* handle, vrnlp* lp);
// The same for network objects; store refuses a network not attached to
// env's root with 1009.
bool net_is_attached(vrnenv* env, const vrnnet* net);
int net_handle_load(vrnenv* env, void* handle, vrnnet** out);
int net_handle_store(vrnenv* env, void* handle, const vrnnet* net);

// Before an optimisation: with VRN_PARAM_ADVIND 0 the start, derived data
// and scaling are discarded (change kind 67) and the MIP workspace parts of
// flag 1 freed; with 2 the same with flags 3, for mixed-integer types only;
// any other value keeps everything. The work is not charged to ticks.
void lp_apply_advind(vrnenv* env, vrnlp* lp);

// The refactorization interval: VRN_PARAM_REINV - 1 when the parameter is
// set, else its maximum and *automatic 1 (automatic may be NULL). 0.
int param_refactor_interval(vrnenv* env, int32_t* interval, int32_t* automatic);
