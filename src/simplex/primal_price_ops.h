// The operations of each primal pricing record, one per moment of the
// iteration: choosing the entering variable, after the reduced costs of
// listed variables changed, after all of them were recomputed, computing the
// multipliers and reduced costs afresh, and (devex and steepest edge) the
// weight update once the pivot row of a basis change is known. The pricing
// dispatch calls them by the primal state's pricing code.
//
// Conventions: variables below N (slack_end) are priced; reduced costs d are
// oriented (negated at the upper bound), so a negative value is attractive
// except for status 3, where |d| counts. flags are the work flags (non-zero
// excludes a variable; partial pricing marks its candidates with 1). A
// choice returns the variable (also through *out) or -1.
#pragma once

#include <stdint.h>

struct vrnenv;
struct vrnlp;
struct vrnsvec;
struct vrnidxvec;
struct vrnprimalpartial;
struct vrnprimalfull;
struct vrnsteepedge;
struct detclock;

// The free-variable list of a record walked in order: entries no longer of
// status 3 leave it (the last entry takes the place and is examined next);
// among unflagged entries the largest |d| is returned in *best (-1 none).
// True when that |d| exceeds 1e-5, which ends the walk (nothing charged).
bool primal_scan_free_list(vrnlp* lp, int32_t* list, int32_t* count, const int32_t* flags,
                           int32_t* best, detclock* ticks);

// ---- devex and full pricing (the devex record is a full record with
// reference weights and keys; its flag is the stale flag) ----

int32_t primal_devex_choose(vrnenv* env, vrnprimalfull* rec, vrnlp* lp, const int32_t* flags,
                            int32_t* out, double tol);
int32_t primal_full_choose(vrnenv* env, vrnprimalfull* rec, vrnlp* lp, const int32_t* flags,
                           int32_t* out, double tol);
void primal_devex_update_keys(vrnenv* env, vrnprimalfull* rec, vrnlp* lp, int32_t count,
                              const int32_t* list);
void primal_full_update_keys(vrnenv* env, vrnprimalfull* rec, vrnlp* lp, int32_t count,
                             const int32_t* list);
void primal_devex_mark_stale(vrnprimalfull* rec);
void primal_full_reset(vrnprimalfull* rec);
// pi into the given vector and d into the solution from the record's signed
// costs (the factor and the row-wise copy must be valid).
void primal_devex_compute_pi_d(vrnprimalfull* rec, vrnlp* lp, double* pi, detclock* ticks);
void primal_full_compute_pi_d(vrnprimalfull* rec, vrnlp* lp, double* pi, detclock* ticks);
// After the basis change at position r (l left, q entered with column
// alpha_q by position): the reference weights from the pivot row. *row (the
// pivot row) and *rho (e_r' B^-1) are used when given, else formed in the
// record's buffers and handed back.
void primal_devex_update_weights(vrnenv* env, vrnprimalfull* rec, vrnlp* lp, int32_t r, int32_t l,
                                 int32_t q, const vrnidxvec* alpha_q, vrnsvec** rho,
                                 vrnidxvec** row);

// ---- partial pricing ----

int32_t primal_partial_choose(vrnenv* env, vrnprimalpartial* rec, vrnlp* lp, int32_t* flags,
                              int32_t* out, double tol);
void primal_partial_mark_stale(vrnprimalpartial* rec);
// The oriented reduced cost of the last choice.
double primal_partial_last_value(const vrnprimalpartial* rec);
// pi := B^-T c_B into the given vector; the reduced costs are formed on the
// fly by the choice.
void primal_partial_compute_pi(vrnprimalpartial* rec, vrnlp* lp, double* pi, detclock* ticks);
// The dense multipliers pi brought up to date after a basis change. With
// an entering variable e >= 0 and k >= 0: pi += theta u when u is given,
// else (r, v) joins the pending row vector rho when it has entries, else v
// times row r of B^-1 is added into pi. With e >= 0, k < 0 and nothing
// pending the entering variable leaves the candidate list (its mark and the
// stale flag cleared). A pending rho is solved and added into pi.
void primal_partial_update_pi(vrnprimalpartial* rec, vrnlp* lp, int32_t e, int32_t r, int32_t k,
                              double v, double theta, vrnsvec* rho, const vrnsvec* u, double* pi,
                              detclock* ticks);

// ---- steepest edge (rules 2 and 3; the record is the kit's) ----

int32_t primal_steep_choose(vrnenv* env, vrnsteepedge* rec, vrnlp* lp, const int32_t* mask,
                            int32_t* out, double tol);
void primal_steep_mark_stale(vrnsteepedge* rec);
void primal_steep_update_keys(vrnenv* env, vrnsteepedge* rec, vrnlp* lp, int32_t count,
                              const int32_t* list, double tol);
void primal_steep_compute_pi_d(vrnsteepedge* rec, double* d, vrnlp* lp, double* pi,
                               detclock* ticks);
// The weights 1 + ||B^-1 a_j||^2 (in the reference framework when it
// exists) after the basis change at position r; alpha_q is the entering
// column before the change. rho and row as for devex.
void primal_steep_update_weights(vrnsteepedge* rec, vrnlp* lp, int32_t r, int32_t l, int32_t q,
                                 vrnidxvec* alpha_q, vrnsvec** rho, vrnidxvec** row,
                                 detclock* ticks);
