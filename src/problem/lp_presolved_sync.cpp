// Keeping a presolved problem in step with right-hand side, bound, objective
// and sense changes of its source.
//
// Which changes are safe depends on the reductions setting r presolve ran
// with. Right-hand sides may move only when presolve used primal reductions
// alone (r = 2): dual reductions assume the feasible region they saw. Bounds
// may be tightened when presolve used no primal reductions (r <= 1), since a
// smaller region keeps every dual argument valid, and relaxed when it used
// no dual reductions (r = 2). The objective may change when presolve made no
// dual reductions that depend on it (r < 2).
#include "problem/lp_presolved_sync.h"

#include <math.h>

#include "presolve/presolve.h"
#include "problem/lp_chg.h"
#include "problem/lp_parts.h"
#include "runtime/chan.h"
#include "runtime/mem.h"

namespace {

// The crushed form of a linear function needs the postsolve stack, which a
// hand-kept presolved problem does not carry: such a change is not carried.
constexpr int kCannotCrush = 1121;

vrnpresolveinfo* in_step(vrnlp* lp) {
  vrnpresolveinfo* info = lp->presolve;
  return info != nullptr && info->keep_mark != 0 ? info : nullptr;
}

void refuse(vrnenv* env, vrnlp* lp, const char* warning) {
  lp->presolve->keep_mark = 0;
  chan_puts(env, env->chan_warning, warning);
  presolve_free(env, lp);
}

template <class Apply>
int carry(vrnenv* env, vrnlp* lp, bool safe, const char* warning, Apply apply) {
  vrnpresolveinfo* info = lp->presolve;
  if (!safe) {
    refuse(env, lp, warning);
    return 0;
  }
  info->keep_mark = 2;
  const int rc = apply(info->presolved_lp);
  if (rc != 0) info->keep_mark = 0;
  return rc;
}

double user_lb(const vrnlpdata* d, int32_t j) {
  const double v = d->lb[j];
  return d->colscale_act != nullptr && v > -kLpInfBound ? v / d->colscale_act[j] : v;
}
double user_ub(const vrnlpdata* d, int32_t j) {
  const double v = d->ub[j];
  return d->colscale_act != nullptr && v < kLpInfBound ? v / d->colscale_act[j] : v;
}
double user_obj(const vrnlpdata* d, int32_t j) {
  return d->colscale_act != nullptr ? d->obj[j] * d->colscale_act[j] : d->obj[j];
}

int32_t mapped(const vrnpresolveinfo* info, int32_t j) {
  return info->col_map != nullptr && j >= 0 && j < info->n_cols ? info->col_map[j] : -4;
}

// Every entry moves its bound in the one direction the setting allows and
// names a column presolve kept.
bool bounds_safe(const vrnlp* lp, const vrnpresolveinfo* info, int64_t cnt, const int32_t* ind,
                 const char* lu, const double* bd) {
  if (!lp_is_valid(info->presolved_lp) || info->reduce < 0 || info->reduce > 2) return false;
  const bool relax = info->reduce == 2;
  const vrnlpdata* d = lp->data;
  for (int64_t k = 0; k < cnt; ++k) {
    const int32_t j = ind[k];
    if (j < 0 || j >= d->cols || mapped(info, j) < 0) return false;
    const double lo = user_lb(d, j), up = user_ub(d, j), v = bd[k];
    bool ok = false;
    switch (lu[k]) {
      case 'L': ok = relax ? v <= lo : v >= lo; break;
      case 'U': ok = relax ? v >= up : v <= up; break;
      case 'B': ok = relax ? (up <= v && v <= lo) : (lo <= v && v <= up); break;
      default: break;
    }
    if (!ok) return false;
  }
  return true;
}

// The part of each entry that changes the presolved problem's bounds.
int map_bounds(vrnenv* env, const vrnpresolveinfo* info, int64_t cnt, const int32_t* ind,
               const char* lu, const double* bd) {
  vrnlp* p = info->presolved_lp;
  const size_t n = static_cast<size_t>(cnt > 0 ? cnt : 1);
  int32_t* pind = static_cast<int32_t*>(mem_malloc(env->allocator, n * sizeof(int32_t)));
  char* plu = static_cast<char*>(mem_malloc(env->allocator, n));
  double* pbd = static_cast<double*>(mem_malloc(env->allocator, n * sizeof(double)));
  int rc = 0;
  if (pind == nullptr || plu == nullptr || pbd == nullptr) rc = 1001;
  int64_t m = 0;
  const bool relax = info->reduce > 1;
  for (int64_t k = 0; k < cnt && rc == 0; ++k) {
    const int32_t c = mapped(info, ind[k]);
    const double v = bd[k], pl = user_lb(p->data, c), pu = user_ub(p->data, c);
    const bool lower = relax ? pl > v : v > pl;
    const bool upper = relax ? v > pu : v < pu;
    char letter = 0;
    if (lu[k] == 'L' && lower) letter = 'L';
    if (lu[k] == 'U' && upper) letter = 'U';
    if (lu[k] == 'B') letter = lower && upper ? 'B' : lower ? 'L' : upper ? 'U' : 0;
    if (letter == 0) continue;
    pind[m] = c;
    plu[m] = letter;
    pbd[m] = v;
    ++m;
  }
  if (rc == 0 && m > 0) rc = lp_chgbds(env, p, m, pind, plu, pbd);
  mem_free_null(env->allocator, &pind);
  mem_free_null(env->allocator, &plu);
  mem_free_null(env->allocator, &pbd);
  return rc;
}

// Each presolved coefficient moves by the change of its source column's.
int map_obj(vrnenv* env, vrnlp* lp, const vrnpresolveinfo* info, int32_t cnt, const int32_t* ind,
            const double* val) {
  if (info->crush) return kCannotCrush;
  vrnlp* p = info->presolved_lp;
  const size_t n = static_cast<size_t>(cnt > 0 ? cnt : 1);
  int32_t* pind = static_cast<int32_t*>(mem_malloc(env->allocator, n * sizeof(int32_t)));
  double* pval = static_cast<double*>(mem_malloc(env->allocator, n * sizeof(double)));
  int rc = pind == nullptr || pval == nullptr ? 1001 : 0;
  for (int32_t k = 0; k < cnt && rc == 0; ++k) {
    const int32_t c = mapped(info, ind[k]);
    pind[k] = c;
    pval[k] = user_obj(p->data, c) + (val[k] - user_obj(lp->data, ind[k]));
  }
  if (rc == 0) rc = lp_chgobj(env, p, cnt, pind, pval);
  mem_free_null(env->allocator, &pind);
  mem_free_null(env->allocator, &pval);
  return rc;
}

}  // namespace

int psync_rhs(vrnenv* env, vrnlp* lp, int32_t cnt, const int32_t* ind, const double* val) {
  vrnpresolveinfo* info = in_step(lp);
  if (info == nullptr) return 0;
  const bool safe = lp_is_valid(info->presolved_lp) && info->reduce == 2 &&
                    lp_num_rows(lp) == lp_num_rows(info->presolved_lp);
  return carry(env, lp, safe, "Warning: Changing rhs of the presolved model fails.\n",
               [&](vrnlp* p) { return lp_chgrhs(env, p, cnt, ind, val); });
}

int psync_bounds(vrnenv* env, vrnlp* lp, int64_t cnt, const int32_t* ind, const char* lu,
                 const double* bd) {
  vrnpresolveinfo* info = in_step(lp);
  if (info == nullptr) return 0;
  if (lp_num_cols(lp) != lp->data->cols) {
    if (int rc = lp_flush_pending(env, lp)) return rc;
  }
  const bool safe = bounds_safe(lp, info, cnt, ind, lu, bd);
  return carry(env, lp, safe, "Warning: Changing bounds of the presolved model fails.\n",
               [&](vrnlp*) { return map_bounds(env, info, cnt, ind, lu, bd); });
}

int psync_obj(vrnenv* env, vrnlp* lp, int32_t cnt, const int32_t* ind, const double* val) {
  vrnpresolveinfo* info = in_step(lp);
  if (info == nullptr) return 0;
  bool safe = lp_is_valid(info->presolved_lp) && info->reduce < 2;
  for (int32_t k = 0; k < cnt && safe && !info->crush; ++k) safe = mapped(info, ind[k]) >= 0;
  const char* warning = "Warning: Changing obj. of the presolved model fails.\n";
  const int rc =
      carry(env, lp, safe, warning, [&](vrnlp*) { return map_obj(env, lp, info, cnt, ind, val); });
  if (rc != kCannotCrush) return rc;
  // A form that cannot be crushed only means this change cannot be carried.
  refuse(env, lp, warning);
  return 0;
}

void psync_objsen(vrnenv* env, vrnlp* lp, int32_t sense) {
  vrnpresolveinfo* info = in_step(lp);
  if (info == nullptr || info->reduce >= 2 || !lp_is_valid(info->presolved_lp)) return;
  info->keep_mark = 2;
  (void)lp_chgobjsen(env, info->presolved_lp, sense);
}

void psync_settle(vrnenv* env, vrnlp* lp, int status) {
  vrnpresolveinfo* info = in_step(lp);
  if (info == nullptr) return;
  info->keep_mark = 1;
  if (status != 0) presolve_free(env, lp);
}
