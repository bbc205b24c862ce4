// The ratio-test workspace: creation in one block, the per-side set-up the
// drivers run with their states, the flip lists handed to the basis change,
// and the small rules every ratio test shares (tie-break weights, tolerance
// scale, boxed and two-sided tests).
#include "simplex/ratio_ws.h"

#include <math.h>
#include <string.h>

#include "params/params.h"
#include "runtime/mem.h"
#include "runtime/profile.h"
#include "runtime/ticks.h"
#include "simplex/simplex.h"

namespace {

uint64_t round16(uint64_t n) { return (n + 15) & ~uint64_t{15}; }

}  // namespace

vrnratiotest* ratio_ws_create(vrnenv* env, int32_t capacity, int* status) {
  *status = 0;
  if (capacity < 0) capacity = 0;
  const uint64_t n = static_cast<uint64_t>(capacity);
  uint64_t bytes = 0;
  // Header, candidate indices, flip list, flip positions, marks, ratios,
  // absolute values, each rounded to 16 bytes.
  if (!mem_size_add(&bytes, 7, sizeof(vrnratiotest), 1, sizeof(int32_t), n, sizeof(int32_t), 2 * n,
                    sizeof(int32_t), 2 * n, sizeof(int32_t), n, sizeof(double), n, sizeof(double),
                    n)) {
    *status = 1001;
    return nullptr;
  }
  auto* block = static_cast<char*>(mem_malloc(env->allocator, bytes));
  if (block == nullptr) {
    *status = 1001;
    return nullptr;
  }
  auto* ws = reinterpret_cast<vrnratiotest*>(block);
  memset(ws, 0, sizeof(*ws));
  char* p = block + round16(sizeof(vrnratiotest));
  auto take = [&p](uint64_t size) {
    char* q = p;
    p += round16(size);
    return q;
  };
  ws->cand_index = reinterpret_cast<int32_t*>(take(4 * n));
  ws->flip_list = reinterpret_cast<int32_t*>(take(8 * n));
  ws->flip_pos = reinterpret_cast<int32_t*>(take(8 * n));
  ws->mark = reinterpret_cast<int32_t*>(take(4 * n));
  ws->cand_ratio = reinterpret_cast<double*>(take(8 * n));
  ws->cand_abs = reinterpret_cast<double*>(take(8 * n));
  memset(ws->mark, 0, 4 * n);
  ws->capacity = capacity;
  ws->flip_allowed = 1;
  ws->weight_columns = -1;
  ws->result_index = -1;
  ws->leave_status = 1;
  ws->pivot_tol = 1e-8;
  ticks_charge(lp_ticks(env), n / 2);
  return ws;
}

void ratio_ws_free(vrnenv* env, vrnratiotest** ws) {
  if (ws != nullptr) mem_free_null(env->allocator, ws);
}

namespace {

void init_common(vrnenv* env, vrnratiotest* ws, const vrnlp* lp) {
  ws->result_index = -1;
  ws->weight_columns = env->params->p1068 != 0 ? -1 : lp->data->cols;
  ws->column_counts = lp->data->matcnt;
  ws->pivot_tol = 1e-8;
}

}  // namespace

int ratio_ws_init_dual(vrnenv* env, vrnratiotest* ws, vrnlp* lp) {
  init_common(env, ws, lp);
  ws->feas_tol = env->params->epopt;
  return 0;
}

int ratio_ws_init_primal(vrnenv* env, vrnratiotest* ws, vrnlp* lp) {
  init_common(env, ws, lp);
  ws->feas_tol = env->params->eprhs;
  return 0;
}

int32_t ratio_ws_copy_flips(const vrnratiotest* ws, int32_t* dest) {
  if (ws->flip_allowed == 0) return 0;
  for (int32_t k = 0; k < ws->flip_start; ++k) dest[k] = ws->flip_list[k];
  return ws->flip_start;
}

int32_t ratio_ws_copy_flip_positions(const vrnratiotest* ws, int32_t* dest) {
  for (int32_t k = 0; k < ws->flip_end; ++k) dest[k] = ws->cand_index[ws->flip_list[k]];
  ticks_charge(default_tick_counter(), 3 * static_cast<uint64_t>(ws->flip_end));
  return ws->flip_end;
}

int32_t ratio_ws_copy_primal_flips(const vrnratiotest* ws, int32_t* dest) {
  for (int32_t k = 0; k < ws->primal_flip_count; ++k) dest[k] = ws->flip_list[k];
  return ws->primal_flip_count;
}

namespace varno {

double ratio_dual_weight(const vrnratiotest* ws, const vrnlp* lp, int32_t j, bool with_types) {
  if (j >= ws->weight_columns) return 0.4999;
  const int32_t k = ws->column_counts[j];
  double w = k < 50 ? k - 0.5 : 50.0;
  const char* ctype = lp->data->ctype;
  if (with_types && ctype != nullptr) w *= ctype[j] == 'C' ? 1.1 : 2.1;
  return w;
}

double ratio_primal_weight(const vrnratiotest* ws, int32_t j) {
  if (j >= ws->weight_columns) return 0.4999;
  const int32_t k = ws->column_counts[j];
  return k < 50 ? k - 0.5 : 50.0;
}

void ratio_weighting_check(vrnratiotest* ws, const vrnlp* lp) {
  const vrnspxwork* w = lp->work;
  if (w != nullptr && (w->repair_count != 0 || w->markowitz >= 0.1)) ws->weight_columns = -1;
}

double ratio_dual_scale(vrnenv* env, const vrnlp* lp) {
  const double param = env->params->epopt;
  if (lp->dual == nullptr || !(lp->dual->tol_opt_sec2 > param)) return 1.0;
  return lp->dual->tol_opt_sec2 / param;
}

double ratio_primal_scale(vrnenv* env, const vrnlp* lp) {
  const double param = env->params->eprhs;
  if (lp->primal == nullptr || !(lp->primal->tol_feas_sec2 > param)) return 1.0;
  return lp->primal->tol_feas_sec2 / param;
}

bool ratio_is_boxed(const vrnlp* lp, int32_t j) {
  const vrnlpdata* d = lp->data;
  return j < d->icols && d->lb[j] > -kLpInfBound && d->ub[j] < kLpInfBound;
}

bool ratio_two_sided(const vrnlp* lp) {
  return (lp->work != nullptr && lp->work->free_cols > 0) || lp->sol->psb.length > 0;
}

void ratio_prepare_pivot_row(const vrnlp* lp, const vrnsvec* rho, vrnidxvec* row, int64_t* tick_acc,
                             detclock* ticks) {
  if (row->count == 0 && rho != nullptr) {
    VARNO_PROF_SCOPE(kProfPivotRow);
    spx_compute_pivot_row(row, rho, lp->rowmat, lp->sol->stat, tick_acc, ticks);
  }
  if (row->count < 0) idxvec_rebuild_index(row, ticks);
}

void ratio_reset_outputs(vrnratiotest* ws) {
  ws->result_index = -1;
  ws->leave_status = 1;
  ws->step = kRatioNone;
  ws->bound = kRatioNone;
  ws->obj_change = 0.0;
  ws->flip_start = 0;
  ws->flip_end = 0;
}

}  // namespace varno
