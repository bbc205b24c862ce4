// Scaling of a problem's model data: row factors r and column factors c,
// powers of two, so that the problem stored while scaled is the equivalent one
//
//   a'_ij = a_ij / (r_i c_j)   b'_i = b_i / r_i    obj'_j = obj_j / c_j
//   l'_j  = c_j l_j            u'_j = c_j u_j
//
// and for a start's values x'_j = c_j x_j, s'_i = s_i / r_i, d'_j = d_j / c_j,
// pi'_i = r_i pi_i. Infinite bounds (magnitude 1e20) and zero right-hand
// sides and objective entries are left alone. Because every factor is a
// power of two, unscaling restores each stored value exactly (short of
// results that leave the normal range of doubles).
//
// The factor arrays (rowscale, colscale) are owned by the model data and
// sized by its capacities; the problem is scaled while the active pointers
// (rowscale_act, colscale_act) point at them. Factors kept while unscaled are
// applied again by a later lp_scale with the same mode. Passes, application
// and removal run over the internal columns (structural plus range columns).
#pragma once

#include <stdint.h>

#include "problem/lp.h"

struct detclock;

// Largest and smallest value a factor may take before rounding.
constexpr double kScaleFactorMax = 1e75;
constexpr double kScaleFactorMin = 1e-75;

// Makes the problem scaled with mode 0 (equilibration) or 1 (geometric), or
// unscaled with -1. Never fails: when memory runs out it prints "Not enough
// memory to scale.\n" on the warning channel and leaves the problem unscaled
// with mode -1. A matrix found well scaled gets mode -2 and stays unscaled
// from then on until its factors are dropped.
void lp_scale(vrnenv* env, vrnlp* lp, int mode);

// Factor computations for mode 0 and mode 1: the factor arrays of the model
// data are (re)allocated and filled, nothing is applied. 0 or 1001; after a
// failure the problem is unscaled, holds no factors and has mode -1.
int lp_scale_equilibrate(vrnenv* env, vrnlp* lp);
int lp_scale_geometric(vrnenv* env, vrnlp* lp);

// Column equilibration with the given row factors: c_j = largest |a_ij| / r_i
// over the entries above 1e-10 (1 when there is none); entries of colscale
// beyond the internal columns, up to the column capacity, become 1.
void lp_scale_column_pass(vrnenv* env, vrnlp* lp, const double* rowscale, double* colscale);

// The power of two p with v / p in [0.75, 1.5], v clamped into
// [kScaleFactorMin, kScaleFactorMax] first. NaN gives 1.
double lp_scale_round_factor(double v);

// A structural column's raw factor s after the limits that keep its scaled
// bounds l' = s l, u' = s u finite and below the clamp, and its scaled bound
// range neither vanishing below 2e-10 nor, for a range at most the
// feasibility tolerance feas, exceeding it.
double lp_scale_limit_column_factor(double s, double l, double u, double feas);

// Applies (removes) the active factors to the model data: matrix, right-hand
// sides, objective, bounds and the second bound pair. Nothing happens unless
// the problem is valid and holds both factor arrays. Scaling drops entries
// that become exactly zero. Work is charged to ticks.
void lp_scale_matrix(vrnlp* lp, detclock* ticks);
void lp_unscale_matrix(vrnlp* lp, detclock* ticks);

// Applies (removes) the active factors to the primal and dual values of the
// start record, when it holds them.
void lp_scale_vectors(vrnlp* lp, detclock* ticks);
void lp_unscale_vectors(vrnlp* lp, detclock* ticks);

// A scaled, valid problem is unscaled: invalidation with change kind 53, the
// matrix and the start's vectors, then the active pointers are cleared. The
// factor arrays and the mode stay. Anything else is left alone.
void lp_unscale(vrnenv* env, vrnlp* lp);

// True for a valid problem that holds both factor arrays (in use or not).
bool lp_has_scale_factors(const vrnlp* lp);

// Gives target the factors of source: target is unscaled first; a source
// without row factors leaves target without factors (mode -1); otherwise the
// factors and the mode are copied (not applied). 0 or 1001; on 1001 target
// is unscaled and holds no factors.
int lp_copy_scaling(vrnenv* env, vrnlp* target, const vrnlp* source);

// Core of removing the scaling on the caller's request: flushes pending
// changes (their status is returned), then unscales, frees the factors and
// sets mode -1.
int lp_unscaleprob(vrnenv* env, vrnlp* lp);

// Largest and smallest magnitude of the entries above tiny in the first
// ncols columns; 0 and kScaleFactorMax when there is none.
void lp_scale_entry_range(const vrnlpdata* d, int32_t ncols, double tiny, double* big,
                          double* small);

// The range test of lp_scale alone: false when every entry of the structural
// columns above 1e-13 in magnitude lies in [0.1, 10] with a largest-to-
// smallest ratio of at most 10 (or there is no such entry).
bool lp_matrix_needs_scaling(const vrnlpdata* d);
