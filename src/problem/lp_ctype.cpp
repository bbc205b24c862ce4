// Changing the types of single columns, and replacing all of them at once.
// The type string is created on the first change, which makes a continuous
// problem its mixed-integer counterpart. A semi-continuous or semi-integer column that becomes
// binary, continuous or integer loses the lower bound that only held while
// the column was non-zero: its lower bound becomes 0.
#include "problem/argcheck.h"
#include "problem/lp_cache.h"
#include "problem/lp_chg.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"

namespace {

bool semi(char t) { return t == 'S' || t == 'N'; }
bool drops_semi(char old_type, char t) { return semi(old_type) && (t == 'B' || t == 'C' || t == 'I'); }

// Every array the change writes, had before the first write so that a
// failure leaves the problem as it was. *created: the type string is new.
int reserve_types(vrnenv* env, vrnlp* lp, int32_t cnt, const int32_t* ind, bool* created) {
  vrnlpdata* d = lp->data;
  *created = false;
  if (d->ctype == nullptr) {
    if (int rc = mip_ctype_create(env, lp)) return rc;
    *created = true;
  }
  for (int32_t k = 0; k < cnt; ++k) {
    if (ind[k] < d->cols) continue;
    // Setting the type a pending column already has creates the pending
    // type array without changing anything.
    const vrnlpcache* c = d->cache;
    if (c->ctype != nullptr) break;
    if (int rc = cache_set_type(env, lp, ind[k], 'C')) {
      if (*created) mip_free_problem_structures(env, lp);
      return rc;
    }
    break;
  }
  return 0;
}

void settle_type(vrnlp* lp) {
  switch (lp->type) {
    case VRN_PROB_LP: lp->type = VRN_PROB_MILP; break;
    case VRN_PROB_QP: lp->type = VRN_PROB_MIQP; break;
    case VRN_PROB_QCP: lp->type = VRN_PROB_MIQCP; break;
    default: break;
  }
}

}  // namespace

int lp_chgctype(vrnenv* env, vrnlp* lp, int32_t cnt, const int32_t* ind, const char* ctype) {
  if (int rc = chg_check_problem(env, lp)) return rc;
  if (cnt <= 0) return cnt < 0 ? 1003 : 0;
  if (ind == nullptr || ctype == nullptr) return 1004;
  if (int rc = chg_check_index_values(env, 1201, lp_num_cols(lp), cnt, ind)) return rc;
  if (chg_datacheck(env)) {
    if (int rc = api_check_ctypes(env, cnt, ctype)) return rc;
  }
  bool created = false;
  if (int rc = reserve_types(env, lp, cnt, ind, &created)) return rc;
  lp_invalidate(env, lp, 8);
  vrnlpdata* d = lp->data;
  bool bounds = false;
  for (int32_t k = 0; k < cnt; ++k) {
    const int32_t j = ind[k];
    const char t = ctype[k];
    if (j >= d->cols) {
      (void)cache_set_type(env, lp, j, t);  // the array exists: cannot fail
      bounds = true;
      continue;
    }
    const char old_type = d->ctype[j];
    if (drops_semi(old_type, t)) {
      d->lb[j] = 0.0;
      bounds = true;
    }
    if (t == 'C' && old_type != 'C') --d->noncont;
    if (t != 'C' && old_type == 'C') ++d->noncont;
    d->ctype[j] = t;
  }
  if (bounds) lp_invalidate(env, lp, 4);
  settle_type(lp);
  ticks_charge(lp_ticks(env), 2 * static_cast<uint64_t>(cnt));
  return 0;
}

int ctype_copy(vrnenv* env, vrnlp* lp, const char* xctype) {
  if (int rc = chg_check_problem(env, lp)) return rc;
  if (xctype == nullptr) return 1004;
  if (int rc = lp_flush_pending(env, lp)) return rc;
  vrnlpdata* d = lp->data;
  if (chg_datacheck(env)) {
    if (int rc = api_check_ctypes(env, d->cols, xctype)) return rc;
  }
  // The string is had before anything changes, so that a failed
  // allocation leaves the problem continuous as it was.
  if (d->ctype == nullptr) {
    if (int rc = mip_ctype_create(env, lp)) return rc;
  }
  lp_invalidate(env, lp, 8);
  int32_t noncont = 0;
  for (int32_t j = 0; j < d->cols; ++j) {
    d->ctype[j] = xctype[j];
    noncont += xctype[j] != 'C' ? 1 : 0;
  }
  // Internal columns after the structural ones are always continuous.
  const int32_t slots = d->icols < d->col_cap ? d->icols : d->col_cap;
  for (int32_t j = d->cols; j < slots; ++j) d->ctype[j] = 'C';
  d->noncont = noncont;
  settle_type(lp);
  ticks_charge(lp_ticks(env), static_cast<uint64_t>(d->cols));
  return 0;
}
