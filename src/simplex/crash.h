// Starting bases: the steps the crash procedures share (bound statuses, the
// preference order of candidate columns, the triangular selection, the
// completion with range columns and artificials, the final factor check),
// the primal and dual crashes, the advanced basis from a start's statuses
// and the superbasis crashes. spx_install_start_basis (simplex.h) chooses
// among them.
//
// Index space: c problem columns (data->cols), range columns up to n
// (icols), slacks up to N (slack_end), artificials from N on. Every
// procedure takes the solution record's status array and basis header and
// returns 0 when it installed a basis, else a non-zero status; the caller
// then tries the next source.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "runtime/env.h"
#include "runtime/mem.h"
#include "simplex/spx_state.h"

struct vrnenv;
struct vrnlp;
struct vrnlpdata;
struct detclock;

// Scratch record of one row during the selection. A row whose count and
// taken flag are both 0 is untouched.
struct crash_row {
  double threshold;  // an entry above it in a taken row rejects a column (second try)
  int32_t count;     // chosen columns with an entry in the row
  int32_t taken;     // the row holds the pivot of a chosen column
};

// Scratch arrays of one procedure, each its own block, all freed together.
class CrashScratch {
 public:
  explicit CrashScratch(vrnenv* env) : env_(env) {}
  ~CrashScratch() {
    for (int k = 0; k < count_; ++k) mem_free_null(env_->allocator, &blocks_[k]);
  }
  CrashScratch(const CrashScratch&) = delete;
  CrashScratch& operator=(const CrashScratch&) = delete;
  // count elements, zeroed; NULL (and failed() from then on) when short.
  template <class T>
  T* take(int64_t count) {
    void* p = count_ < kMax ? spx_alloc_array(env_, sizeof(T), count, true) : nullptr;
    if (p == nullptr) failed_ = true;
    if (p != nullptr) blocks_[count_++] = p;
    return static_cast<T*>(p);
  }
  bool failed() const { return failed_; }

 private:
  static constexpr int kMax = 12;
  vrnenv* env_;
  void* blocks_[kMax] = {};
  int count_ = 0;
  bool failed_ = false;
};

// Nonbasic status of column j < n from its bounds: 3 free, 2 only the upper
// bound finite, 0 only the lower; boxed: 0 at l = 0, 2 at u = 0, else the
// bound of smaller magnitude (2 on equal magnitudes).
void crash_bound_status(const vrnlpdata* d, int32_t j, int32_t* status);
// The dual crash's rule: as above, but a boxed column sits at its upper
// bound exactly when its reduced cost is negative.
void crash_dual_bound_status(const vrnlpdata* d, int32_t j, int32_t* status, const double* dj);

// How crash_order_candidates keys the variables.
struct CrashOrder {
  bool objective = false;         // add the objective term (VRN_PARAM_CRAIND)
  bool count_base = false;        // start each key from the entry count (slacks 1)
  int32_t dense_limit = -1;       // columns j < c with more entries go last; -1 none
  const int32_t* skip = nullptr;  // status array: variables with status 1 are left out
};
// The variables below N in preference order (free, one-sided away from
// zero, other one-sided and slacks, boxed; each segment by ascending key)
// into list; keys receives the key of each variable (N entries). Returns the
// list's length.
int32_t crash_order_candidates(vrnenv* env, const vrnlp* lp, const CrashOrder& how, int32_t* list,
                               double* keys, detclock* ticks);
// The triangular selection: walks the list until m positions are placed,
// adding each acceptable candidate to the header after *placed.
void crash_triangular_pass(const vrnlp* lp, int32_t* status, int32_t* head, int32_t* placed,
                           const int32_t* list, int32_t count, crash_row* rows,
                           const int32_t* exclude, detclock* ticks);
// The completion: range columns into rows not taken (entry magnitude within
// [0.01, 100]), then an artificial for every row still not taken. The
// crashes drop the artificials first; the advanced basis, which placed some
// already, does not. Returns the positions placed (fewer than m only when
// the artificial columns ran out).
int32_t crash_complete(vrnlp* lp, int32_t* status, int32_t* head, int32_t placed, crash_row* rows,
                       bool drop_artificials, detclock* ticks);
// The final factor check of the crashes: 0 when the header factors cleanly
// with a pivot ratio of at most 1000 and a condition estimate of at most
// 1e10; 1 when the factorisation failed, 2 when only the estimate did (the
// factor is then invalid).
int crash_final_check(vrnenv* env, vrnlp* lp);

// Basis-header rebuild after an LU of the placed columns (factor_lu_columns'
// keep and cover marks): rejected variables leave the basis and are
// excluded, kept ones move down; every row record restarts as {threshold,
// 0, covered} and counts its kept columns' entries; a kept slack sets its
// row's threshold to slack_threshold. Returns the kept count; *rejected
// tells whether any variable left.
int32_t crash_keep_factored(const vrnlp* lp, int32_t* status, int32_t* head, int32_t placed,
                            const int32_t* keep, const int32_t* cover, crash_row* rows,
                            double threshold, double slack_threshold, int32_t* exclude,
                            bool* rejected, detclock* ticks);

// The crashes (0 installed with a valid factor; 1001 memory; 9001 no
// acceptable basis).
int spx_crash_primal(vrnenv* env, vrnlp* lp, int32_t* status, int32_t* head);
int spx_crash_dual(vrnenv* env, vrnlp* lp, int32_t* status, int32_t* head);
// The start's statuses completed and factored; every failure prints
// "Advanced basis not built." once.
int spx_crash_from_start(vrnenv* env, vrnlp* lp, int32_t* status, int32_t* head);
// The values of the status-3 variables from the start into the primal
// superbasic list; 0 or 1001.
int crash_record_superbasics(vrnenv* env, vrnlp* lp);
// Superbasis crashes from a primal or a dual start. On every failure they
// free the start, empty their superbasic list and print "Primal superbasis
// not built." / "Dual superbasis not built." once.
int spx_crash_primal_superbasis(vrnenv* env, vrnlp* lp, int32_t* status, int32_t* head);
int spx_crash_dual_superbasis(vrnenv* env, vrnlp* lp, int32_t* status, int32_t* head);

// The basis of a superbasis crash from a required and an optional list of
// variables (keys per row and per variable), refactored with fewer required
// columns while its condition estimate exceeds a limit set by the start's
// quality. 0: the first m entries of req are the header, the factor holds
// them; else 1001 or the factorisation's or estimate's status.
int crash_select_basis(vrnenv* env, vrnlp* lp, int32_t* nreq, int32_t* req, int32_t nopt,
                       int32_t* opt, double quality, const double* row_keys, double* col_keys);

// Measures of the start record: the primal start's row residual and bound
// infeasibility (0 or 1001); the dual start's residual and sign
// infeasibility.
int crash_primal_start_residual(vrnenv* env, vrnlp* lp, double* residual, double* bound_infeas);
void crash_dual_start_residual(const vrnlp* lp, double* residual, double* sign_infeas,
                               detclock* ticks);
// Magnitudes of both starts (per row and per variable) and the ratio keys
// of distance over dual magnitude.
void crash_start_keys(const vrnlp* lp, double* row_keys, double* row_dual, double* col_keys,
                      double* col_dual, detclock* ticks);
void crash_ratio_keys(const vrnlp* lp, double* keys, detclock* ticks);
// The dual crash's pieces: the start's reduced costs with wrong-signed
// values of one-sided variables cleared; one evaluation at threshold x
// (mode 'n' keys per variable, 'b' per basis position) that sets the dual
// superbasic list, duals, reduced costs and statuses; the threshold search.
void crash_dual_start_values(const vrnlp* lp, double* v, detclock* ticks);
int crash_dual_evaluate(vrnenv* env, vrnlp* lp, int* code, double* infeas, const double* keys,
                        const double* v, double x, int mode);
int crash_dual_superbasic_search(vrnenv* env, vrnlp* lp, int32_t* status, int32_t* head,
                                 int32_t* initial, int32_t* final_length, double rd, double bd);
// Work arrays of a superbasis crash (zeroed): candidate marks, required and
// optional lists, keys and dual magnitudes per variable (size entries) and
// per row (m entries). Short memory shows in scratch->failed().
struct CrashLists {
  int32_t* mark;
  int32_t* req;
  int32_t* opt;
  double* col_keys;
  double* col_dual;
  double* row_keys;
  double* row_dual;
};
inline CrashLists crash_take_lists(CrashScratch* scratch, int32_t m, int64_t size) {
  CrashLists l;
  l.mark = scratch->take<int32_t>(size);
  l.req = scratch->take<int32_t>(size);
  l.opt = scratch->take<int32_t>(size);
  l.col_keys = scratch->take<double>(size);
  l.col_dual = scratch->take<double>(size);
  l.row_keys = scratch->take<double>(m);
  l.row_dual = scratch->take<double>(m);
  return l;
}
// Candidate lists from both starts: a variable whose distance-over-dual
// ratio exceeds 1.5 is required when its distance exceeds tp (and marked),
// else optional; the keys become those ratios.
void crash_ratio_lists(const vrnlp* lp, double tp, double td, double* row_keys,
                       const double* row_dual, double* col_keys, const double* col_dual,
                       int32_t* mark, int32_t* req, int32_t* nreq, int32_t* opt, int32_t* nopt);
// The slack basis, artificials in the rows without a slack, factored.
int crash_slack_basis(vrnenv* env, vrnlp* lp, int32_t* status, int32_t* head);
// Statuses for one superbasic threshold and the basic values that follow;
// *code 2 feasible within the primal tolerance, 1 not; *infeas the sum.
int crash_primal_evaluate(vrnenv* env, vrnlp* lp, int* code, double* infeas, const double* keys,
                          double t);
