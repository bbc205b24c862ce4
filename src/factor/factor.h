// The basis factor engine: what other folders call. A problem owns at most
// one factor record (vrnlp::factor); every entry point reads the record's two
// copy flags and runs the copy they name (A: double values, 64-bit starts;
// B: double values, 32-bit starts, the default). Copies C and D (extended
// values) are not built: choosing them answers 1811.
//
// Statuses: 0; 1001 out of memory; 1256 no acceptable pivot (singular); 1258
// no factor; 9000 no memory for the dense kernel; 9009 Markowitz threshold
// too small (growth or pivot ratio); 9023 a file would not fit the copy's
// starts. 9000, 9009 and 9023 are answered by the driver.
#pragma once

#include <stdint.h>

#include "factor/factor_record.h"

struct vrnenv;
struct vrnlp;
struct detclock;
struct vrnsvec;
struct vrnidxvec;

// Copy A's record. Records of the other copies share its leading fields
// (vrnfactorhead and the dimension); code that does not know the copy reads
// only those.
struct vrnfactor : varno::FactorRec<varno::FactorCopyA> {};

// The copy flags of the problem's record; without a record, hidden
// parameter 1093 > 0 chooses extended values and 1133 > 0 64-bit starts.
// Either output may be NULL.
void factor_variant_flags(vrnenv* env, const vrnlp* lp, int* extended, int* narrow);

// Creates the problem's record in the copy the flags choose (the record's
// own flags when one exists), or resets it; the keep path (a valid factor
// and VRN_PARAM_ADVIND nonzero) only resizes the update file. 0 or 1001.
int factor_select_create(vrnenv* env, vrnlp* lp);
// Creation in a named copy (frees a record of another copy first).
int factor_create(vrnenv* env, vrnlp* lp);    // copy A
int factor_create_b(vrnenv* env, vrnlp* lp);  // copy B

// Freeing and invalidation, dispatched by the record's flags; a problem
// without a record is left alone (declared for the problem object in
// problem/lp_parts.h as well).
void factor_free(vrnenv* env, vrnlp* lp);
void factor_invalidate(vrnlp* lp);
void factor_mark_second_valid(vrnlp* lp);

// The LU core of one basis list (the first procedure), in the copy of the
// problem's existing record: list holds `count` variables (structural,
// range, slack or artificial); *work receives a block the core allocates
// when count > m (freed at entry, freed by the caller); *rowcover and
// *colkeep receive the row-cover and column-keep marks; u the Markowitz
// threshold, tol the absolute pivot tolerance, growth the growth limit (0:
// no test); analysis nonzero stops after the elimination; mask (per row,
// may be NULL) restricts the rows; ratio (may be NULL) receives the pivot
// ratio instead of the ratio test; fill_col and fill_row are the file fill
// factors (in/out). Statuses as above, 1258 when the problem has no record.
int factor_lu_core(vrnenv* env, vrnlp* lp, const int32_t* list, int32_t count, void** work,
                   int32_t** rowcover, double u, double tol, double growth, int32_t** colkeep,
                   int analysis, const int32_t* mask, double* ratio, double* fill_col,
                   double* fill_row);

// The LU driver: factors the basis header of the problem's solution record
// into its factor record (created first when missing, in the copy the hidden
// parameters choose). *thr is the Markowitz threshold (raised in place when
// the factorisation raises it); repair nonzero when the caller accepts a
// repaired basis with superbasic variables (it also raises the threshold and
// tests the repair limit before the first repair); ratio (may be NULL)
// receives the pivot ratio; tol is the absolute pivot tolerance. 0; 9002
// after a singularity repair (valid factor); 1256 singular and not repaired;
// 1001; 11, 13, 25, 9034 from the termination check; 1217 without a basis
// header; a creation failure unchanged. A copy with 32-bit starts whose
// files would not fit moves the problem to 64-bit starts and factors again.
int factor_lu(vrnenv* env, vrnlp* lp, double* thr, int repair, double* ratio, double tol);
// Frees a record with 32-bit starts and creates the 64-bit-start copy with
// the same value width; 1001 when the record has 64-bit starts already.
int factor_switch_wide_starts(vrnenv* env, vrnlp* lp);
// Moves the problem's factor to extended values with the same start width
// (the record's, else hidden parameter 1133's): a record with double values
// is freed and the extended copy created (stale, to be factored); a record
// that is extended already is left alone. A row-wise matrix copy gets its
// zeroed extended accumulator. 0 or 1001.
int factor_switch_extended(vrnenv* env, vrnlp* lp);

// ---- solves (the record must be valid; asserted in debug builds) ----
// Index spaces: b and the results of BTRAN by row, x and the input of BTRAN
// by basis column. Work vectors, marks and the heap are restored to zero.
// The drop tolerance 1e-13 and the keep threshold 1e-7 named below are the
// double copies'; the extended copies (C, D) use 1e-18 and 1e-12, and round
// each result to double once, when they store it in the caller's vector.

// B x = b, dense; x may be b.
void factor_ftran(vrnfactor* f, double* x, const double* b, detclock* clock);
// B x = b for a packed right-hand side into an indexed result without the
// entries of magnitude at most 1e-13; returns the result's count. The kept
// column spike is dropped.
int32_t factor_ftran_sparse(vrnfactor* f, vrnidxvec* out, const vrnsvec* in, detclock* clock);
// The same for the entering column, keeping the column spike for the update.
int32_t factor_ftran_spike(vrnfactor* f, vrnidxvec* out, const vrnsvec* in, detclock* clock);
// As factor_ftran_spike; *touched receives the file entries the solve used.
int32_t factor_ftran_spike_counted(vrnfactor* f, vrnidxvec* out, const vrnsvec* in,
                                   int64_t* touched, detclock* clock);
// The column spike alone (L and the update file of the entering column).
void factor_column_spike(vrnfactor* f, const vrnsvec* in, detclock* clock);
// The row spike of basis column j (row of U^-1), kept for the update;
// nothing, and no work, when it is kept for j already.
void factor_row_spike(vrnfactor* f, int32_t j, detclock* clock);
// Capped counts of the paths through L and U (the dense FTRAN with every
// product replaced by adding the count, at most the dimension).
void factor_ftran_count_paths(vrnfactor* f, double* x, const double* b, detclock* clock);
// y B = c, dense; y may be c.
void factor_btran(vrnfactor* f, double* y, const double* c, detclock* clock);
// y B = c for a packed c into a packed result (out may be in).
void factor_btran_sparse(vrnfactor* f, vrnsvec* out, const vrnsvec* in, detclock* clock);
// Row i of the basis inverse (c = e_i) into a packed result.
void factor_btran_unit(vrnfactor* f, vrnsvec* out, int32_t i, detclock* clock);

// ---- rows of the basis inverse ----
// Row r of the basis inverse (r a basis column) into a packed result by row
// (entries of magnitude at most 1e-13 left out), keeping the row spike of r
// for the update; asked again for r before an update, the spike is reused.
void factor_btran_pivot_row(vrnfactor* f, vrnsvec* out, int32_t r, detclock* clock);
// The same; *c grows by the factor entries the solve used.
void factor_btran_pivot_row_counted(vrnfactor* f, vrnsvec* out, int32_t r, int64_t* c,
                                    detclock* clock);
// y += x * (row r of the basis inverse), y dense by row: the dual-value
// update after a pivot at basis column r. After an update the row is built
// from the newest update record (r is then that update's column); right
// after a factorisation it is solved. The update file's record count is
// unchanged.
void factor_add_inverse_row(vrnfactor* f, double* y, int32_t r, detclock* clock, double x);

// ---- paired and counted solves of the pricing ----
// alpha := B^-1 a (a packed by row; alpha by basis column, cleared first),
// keeping a's column spike for the update, and in the same pass tau[j] :=
// (B^-1 s)[j] at every basis column j where alpha is nonzero (tau holds no
// result elsewhere). s packed by row, tau all zero on entry; s may be the
// column spike's own arrays. Values of s at most 1e-7 where a has none are
// not carried through U on the hypersparse route. Returns alpha's count.
int32_t factor_ftran_spike_pair(vrnfactor* f, vrnidxvec* alpha, const vrnsvec* a, double* tau,
                                const vrnsvec* s, detclock* clock);
// The same with s dense by row (entries of magnitude at most 1e-13 ignored);
// tau may be s, else tau is all zero on entry. Dense route only.
int32_t factor_ftran_spike_pair_dense(vrnfactor* f, double* tau, double* s, vrnidxvec* alpha,
                                      const vrnsvec* a, detclock* clock);
// The same with s dense, packed first (in place, s is left zero).
int32_t factor_ftran_spike_pair_packed(vrnfactor* f, double* tau, double* s, vrnidxvec* alpha,
                                       const vrnsvec* a, detclock* clock);
// factor_ftran_spike_pair; *c1 grows by the entries used because a is
// nonzero, *c2 by those used for s alone.
void factor_ftran_pair_counted(vrnfactor* f, vrnidxvec* alpha, const vrnsvec* a, double* tau,
                               const vrnsvec* s, int64_t* c1, int64_t* c2, detclock* clock);
// Row r of the basis inverse into out (packed by row, entries above 1e-13)
// and z := the BTRAN of x (x by basis column, its listed entries; z dense by
// row, n entries, overwritten) in one pass. Where only x's vector is
// nonzero, values of magnitude at most 1e-7 are not carried on.
void factor_btran_unit_pair(vrnfactor* f, vrnsvec* out, int32_t r, double* z,
                            const vrnidxvec* x, detclock* clock);
// The same; *c1 and *c2 are set to the entries used for the row and for x alone.
void factor_btran_unit_pair_counted(vrnfactor* f, vrnsvec* out, int32_t r, double* z,
                                    const vrnidxvec* x, int64_t* c1, int64_t* c2,
                                    detclock* clock);

// ---- update and pivot check ----
// One simplex iteration: factor_ftran_spike of the entering column (keeps
// the column spike), the pivot row through factor_btran_pivot_row (keeps the
// row spike), factor_check_pivot, then factor_update when it passed. The
// basis header already holds the entering variable at pos when the update
// runs (a refactorisation factors the header).

// Replaces basis column pos by the entering variable's column (alpha: the
// entering column's solved value at pos; leaving: the variable that left,
// for the basis nonzero count). A Forrest-Tomlin update with the kept spikes
// (computed when missing), or, when the update is refused (update limit, 100
// updates after a failed check, no room or no memory) or the average work
// per update rises (automatic interval, after 60 updates), a refactorisation
// whose status is returned. 0; 1258 without a valid factor; 1003 for a
// position or variable out of range; m = 0 changes nothing.
int factor_update_at(vrnenv* env, vrnlp* lp, int32_t pos, int32_t entering, int32_t leaving,
                     double alpha);
// The same for the pivot the work record names (last_pos, last_enter,
// last_leave; alpha from enter_col at last_pos).
int factor_update(vrnenv* env, vrnlp* lp);
// Stability test before an update: *status := 9003 when |alpha| <= 1e-13,
// when the row spike of pos exceeds |alpha| * 1e8 or the column spike 1e8
// (5e8 and 1e10 in the extended copies); else unchanged. A nonzero status (rejection or given) makes the update
// file refuse updates beyond 100 until the next factorisation; with a
// nonzero status or discard the spikes this call computed are dropped (kept
// ones stay). 1258 without a valid factor, 1003 for bad indices.
void factor_check_pivot_at(vrnlp* lp, int32_t pos, int32_t entering, int discard, int* status,
                           detclock* clock, double alpha);
// The same for the work record's last_pos and last_enter.
void factor_check_pivot(vrnlp* lp, int discard, int* status, detclock* clock, double alpha);

// Hidden rows come back: rows lists the k restored rows; added[v] (one per
// model column) counts the restored entries now at the end of column v. The
// restored entries of basic columns join U (new U rows at the rows'
// positions, longer U columns) without a refactorisation. It holds while a
// restored row met the factor only at its own pivot (its logical basic
// while hidden); otherwise, or without room in U, the factor is marked
// invalid and the caller refactorises. An invalid factor is left alone; the
// kept row spike is dropped in every case.
void factor_add_restored_rows(vrnenv* env, vrnlp* lp, int32_t k, const int32_t* rows,
                              const int32_t* added);

// Estimate of the condition number of the basis in the maximum-row-sum
// norm (of B as stored: scaled when the problem is), never above the true
// one. 0 with the estimate, or 1e75 when an intermediate value exceeded
// limit (callers pass 1e37, 1e16, 1e15); otherwise the estimate is -1 with
// 1258 (no valid factor), 1001, 1009 or the failure of bringing the problem
// up to date.
int factor_condition_estimate(vrnenv* env, vrnlp* lp, double* estimate, double limit);

// Makes the problem's record an independent copy of src (a record of
// another problem with as many rows; the problem's record is replaced when
// its copy differs). The spikes are not copied. 0; 1001 with the problem's
// factor left unfactored; 1003 for another row count; 1258 without src.
int factor_copy(vrnenv* env, vrnlp* lp, const vrnfactor* src);
// 1: refactorise now instead of updating (the simplex loops' update steps):
// for the first twenty such answers after one update at even odds and
// after more, then at odds 0.05 per update; never without updates. Draws
// from the environment's random state.
int factor_refactor_by_chance(vrnenv* env, vrnlp* lp);
// The row spike becomes the unit vector of basis column i's position and is
// kept for i (crossover's update of a column whose U row it knows empty).
void factor_set_unit_row_spike(vrnfactor* f, int32_t i);

// The refactorisations the update hands over to. Each slot is filled by the
// simplex side that owns it (built in: spx_refactor_primal, spx_refactor_dual
// and the primal pricing's weight); an empty slot answers 1811. primal, dual, qp:
// refactorise (and recompute what the loop keeps) with that loop's routine;
// the update calls the one of the state in force (qp, dual, else primal) on
// a refusal, and the one of the algorithm in progress (sol->kind) on the
// average-work test, where without one it runs factor_lu itself with the
// work record's threshold and tolerance. after_repair: the simplex's values
// after that factor_lu repaired the basis (9002): ratio-test values, basic
// costs, basic values; 0 on success. weight: the weight of a factorisation
// in the average-work test by the pricing records in force (empty: 20).
// The QP slot and after_repair are empty until their simplex code exists.
struct vrnrefactorslots {
  int (*primal)(vrnenv* env, vrnlp* lp);
  int (*dual)(vrnenv* env, vrnlp* lp);
  int (*qp)(vrnenv* env, vrnlp* lp);
  int (*after_repair)(vrnenv* env, vrnlp* lp);
  double (*weight)(const vrnlp* lp);
};
const vrnrefactorslots* factor_refactor_slots(void);
// Installs a table (NULL: the built-in one); returns the one it replaces.
const vrnrefactorslots* factor_refactor_install(const vrnrefactorslots* table);

// ---- queries ----
// Updates since the last factorisation (0 right after one).
int32_t factor_get_update_count(const vrnfactor* f);
int32_t factor_get_triangular_count(const vrnfactor* f);
int32_t factor_get_nucleus_size(const vrnfactor* f);
// The order of the factorisation's singleton phases (1 at creation: column
// singletons first); the factorisation adapts it to its work ratio.
int32_t factor_get_triangular_mode(const vrnfactor* f);
void factor_set_triangular_mode(vrnfactor* f, int32_t mode);
int64_t factor_get_basis_nnz(const vrnfactor* f);
int64_t factor_get_factor_nnz(const vrnfactor* f);
// out[basis column of step i] = reciprocal pivot of step i (n doubles).
void factor_get_pivot_diagonal(vrnfactor* f, double* out, detclock* clock);
// Any of the maps position -> row, step -> basis column, basis column -> step.
void factor_get_permutations(const vrnfactor* f, const int32_t** rows, const int32_t** cols,
                             const int32_t** steps);

// Debug invariant check of the problem's record: work vectors and marks
// zero, heap empty, permutations mutual inverses, file bounds; with
// `product` also L*U = P*B*Q against the basis list (relative tolerance
// 1e-13; head may then not be NULL). 0 when everything holds, else 1 with a
// description in msg (size bytes, may be NULL).
int factor_debug_check(const vrnlp* lp, const int32_t* head, int product, char* msg, int size);

// ---- factorisations beyond the simplex basis ----

// The LU of a column list (count variables; more or fewer than the rows)
// in the copy of the problem's existing record, restricted to the rows
// whose mask entry is nonzero (mask NULL: every row). u is the Markowitz
// threshold, tol the absolute pivot tolerance. colkeep (count ints) and
// rowcover (m ints), each optional, receive 1 for every column and row that
// took a pivot (rows outside the mask count as covered), 0 for the others.
// The factor is not kept (the record is left unfactored, or holding the
// partial L of a masked call). 0; 9002 the columns are singular (marks
// filled); 1001; 11, 13, 25, 9034 termination; 9023 a file would not fit the
// record's starts; 1009 invalid problem; 1258 no record; any other status
// of the core after ten retries.
int factor_lu_columns(vrnenv* env, vrnlp* lp, int32_t count, const int32_t* list,
                      int32_t* colkeep, int32_t* rowcover, double u, double tol,
                      const int32_t* mask);
// The equality rows that depend on the other equality rows, found by the
// LU of all structural columns on the equality rows. *ndep receives the
// number of equality rows left without a pivot; marks (m ints) 1 for the
// rows reported dependent, which are those rows less any whose right-hand
// side the others miss by more than 100 * VRN_PARAM_EPRHS while an entry left
// in the row could account for the miss; rhs (m doubles) is scratch (it
// ends holding the right-hand side after the forward substitution with L).
// The problem's own factor record is set aside for the call and put back
// unchanged, failures included. 0 (no equality row: count 0, no factor
// made); 1009; 1001; a status of the factorisation other than 9002.
int factor_find_dependent_rows(vrnenv* env, vrnlp* lp, int32_t* ndep, int32_t* marks,
                               double* rhs, double tol);

// The candidate-list factorisation: chooses a nonsingular basis of m
// columns among the candidates (*ncand of them in cand, which must hold at
// least max(*ncand, m) entries), the pool (npool entries, by value; never
// written) and the second pool (*nsecond in second, both may
// be NULL), and factors it. Ties among singleton pivots go to the higher
// column priority (col_prio, per variable, written for new artificials) and
// the lower row priority (row_prio, per row); pool columns may replace the
// unit column of any row left open, second-pool columns only on rows whose
// priority is below priority_cut (second-pool columns taken leave that list).
// Rows no column covers get their slack, else a new artificial. pivot_tol is
// the absolute pivot tolerance, *threshold the Markowitz threshold (raised in
// place on a retry that needs it); repair nonzero counts repair rounds
// against the simplex work record's limit and raises the threshold for them;
// pivot_ratio (may be NULL) receives the pivot ratio in place of the ratio
// test; npiv (may be NULL) the pivots on candidate and pool columns. A
// tick_limit other than -1 is a tick-counter value past which the call
// stops with 25. With no second-pool column to offer and wide_admission
// set, short structural columns outside the candidates with a moderate entry
// (0.01 < |a| < 1e4) in an open row of low priority (below the cut and below
// the column's priority per entry) are offered instead, unless their growth
// statistic (growth, per variable up to the first logical index + m, may be
// NULL) is at least 1e75 or the simplex work record flags them as taken out.
// On success the growth statistic of every basis column that the final
// factor's elimination pivoted is written: the largest of the pivot's size
// (and its inverse), the changes of the entries it updated and the fill-in
// it made, each counted only above pivot_tol (1: no growth); columns of the
// triangular part keep their value. A list of more than 1.2 m candidates
// first sends those whose column priority is below pool_floor to the pool;
// when fewer than m stay, the pool's best (by column priority) come back
// until more than m are candidates, and when more than 1.2 m stay, the
// lowest go to the pool until 1.2 m remain.
// 0: the first m candidates are the basis in position order, *ncand = m, the
// factor is valid, the basis header and position map of the solution record
// (when there is one) follow it. 1001 (the lists as the last attempt left
// them); 1003/1004 bad arguments; 1009 invalid problem; 9002 under the
// quadratic simplex; 11, 13, 25, 9034 termination; a creation failure; after
// ten repair rounds (or at the repair limit) the last status of the core.
int factor_lu_candidates(vrnenv* env, vrnlp* lp, int32_t* ncand, int32_t* cand, int32_t* nsecond,
                         int32_t* second, double priority_cut, double pivot_tol,
                         double pool_floor, int32_t npool, int32_t* pool, double* growth,
                         int32_t* npiv, const double* row_prio, double* col_prio,
                         double* threshold, int repair, double* pivot_ratio, int wide_admission,
                         int64_t tick_limit);

// The equality rows that depend on the other equality rows, after two
// reductions: a row met by a structural column that meets no other equality
// row, and a row left with one variable (whose share then moves to the other
// right-hand sides), are independent. The rest is factored. *ndep receives
// the number of dependent rows, marks (m ints) 1 for them and 0 for every
// other row, rhs (m doubles) the right-hand sides after the reductions and
// the forward substitution with the factor's L (for a dependent row: its
// residual against the independent rows). tol is the zero tolerance; a
// tick_limit other than -1 stops the call with 25 before the factorisation
// once the counter passes it. The problem's own factor record is set aside
// for the call and put back unchanged, failures included. 0 (no equality
// row: count 0, all marks 0, no factor made); 1009; 1004; 1001; 25; a
// status of the factorisation.
int factor_find_dependent_eqrows(vrnenv* env, vrnlp* lp, int32_t* ndep, int32_t* marks,
                                 double* rhs, int64_t tick_limit, double tol);
