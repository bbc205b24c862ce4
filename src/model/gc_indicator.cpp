// Indicator constraints as general constraints: building one from the
// arguments of the adders, reading one back, and the kind's operations.
#include <string.h>

#include "model/gc_ops.h"
#include "model/gc_store.h"
#include "params/params.h"
#include "problem/argcheck.h"
#include "problem/lp.h"
#include "runtime/chan.h"
#include "runtime/env.h"
#include "runtime/err.h"
#include "runtime/mem.h"

namespace {

// An empty object with room for cap entries; NULL when memory runs out.
vrnindconstr* make(vrnenv* env, int32_t cap) {
  auto* o = static_cast<vrnindconstr*>(mem_calloc(env->allocator, 1, sizeof(vrnindconstr)));
  if (o == nullptr) return nullptr;
  const size_t n = static_cast<size_t>(cap > 0 ? cap : 1);
  o->ind = static_cast<int32_t*>(mem_malloc(env->allocator, n * sizeof(int32_t)));
  o->val = static_cast<double*>(mem_malloc(env->allocator, n * sizeof(double)));
  if (o->ind == nullptr || o->val == nullptr) {
    void* p = o;
    kGcIndicatorOps.release(env, &p);
    return nullptr;
  }
  o->cap = cap;
  o->indcol = -1;
  o->aux_first = -1;
  o->aux_second = 0;
  return o;
}

void release(vrnenv* env, void** object) {
  auto* o = static_cast<vrnindconstr*>(*object);
  if (o == nullptr) return;
  mem_free_null(env->allocator, &o->ind);
  mem_free_null(env->allocator, &o->val);
  mem_free_null(env->allocator, object);
}

int copy(vrnenv* env, const void* source, void** out) {
  const auto* s = static_cast<const vrnindconstr*>(source);
  vrnindconstr* o = make(env, s->nz + 1);
  *out = o;
  if (o == nullptr) return 1001;
  o->indcol = s->indcol;
  o->nz = s->nz;
  if (s->nz > 0) {
    memcpy(o->ind, s->ind, static_cast<size_t>(s->nz) * sizeof(int32_t));
    memcpy(o->val, s->val, static_cast<size_t>(s->nz) * sizeof(double));
  }
  o->rhs = s->rhs;
  o->sense = s->sense;
  o->tolerance = s->tolerance;
  o->complemented = s->complemented;
  o->type = s->type;
  return 0;
}

void renumber(void* object, const gc_colmap& map) {
  auto* o = static_cast<vrnindconstr*>(object);
  if (o->indcol >= 0) o->indcol = map(o->indcol) >= 0 ? map(o->indcol) : -1;
  int32_t kept = 0;
  for (int32_t k = 0; k < o->nz; ++k) {
    const int32_t c = o->ind[k] >= 0 ? map(o->ind[k]) : o->ind[k];
    if (c < 0 && o->ind[k] >= 0) continue;
    o->ind[kept] = c;
    o->val[kept++] = o->val[k];
  }
  o->nz = kept;
}

// Checks made only with data checking on; the first failure is returned
// (printed and negated where the check prints).
int data_checks(vrnenv* env, int32_t ncols, int32_t indcol, int32_t nz, char sense, double rhs,
                const int32_t* ind, const double* val, int type) {
  if (int rc = api_check_finite(env, 1, &rhs)) return rc;
  if (int rc = api_check_senses(env, 1, &sense)) return rc;
  if (sense == 'R') return 1003;
  if (type < 1 || type > 3) {
    chan_printf(env, env->chan_error, err_message_text(env, 1216), static_cast<long long>(type));
    return -1216;
  }
  if (nz > 0) {
    if (int rc = api_check_finite(env, nz, val)) return rc;
    if (int rc = api_check_indices(env, 'c', ncols, nz, ind)) return rc;
  }
  if (indcol != -1) return api_check_index_range(env, 'c', ncols, 1, &indcol);
  return 0;
}

}  // namespace

const vrngcops kGcIndicatorOps = {release, copy, renumber};

int gc_build_indicator(vrnenv* env, int32_t ncols, int32_t indcol, int complemented, int32_t nz,
                       char sense, double rhs, double tolerance, const int32_t* ind,
                       const double* val, int type, vrnindconstr** out) {
  *out = nullptr;
  if (nz < 0) return 1003;
  if (nz > 0 && (ind == nullptr || val == nullptr)) return 1004;
  if (param_datacheck_on(env)) {
    if (int rc = data_checks(env, ncols, indcol, nz, sense, rhs, ind, val, type)) return rc;
  } else {
    // Column references are kept and renumbered later: one outside the
    // problem is refused even when the data are not checked otherwise.
    if (indcol < -1 || indcol >= ncols) return 1200;
    if (nz > 0) {
      if (int rc = api_check_index_range(env, 'c', ncols, nz, ind)) return rc;
    }
  }
  vrnindconstr* o = make(env, nz + 1);
  if (o == nullptr) return 1001;
  o->complemented = complemented != 0;
  o->type = type;
  o->tolerance = tolerance;
  o->sense = sense;
  o->rhs = rhs;
  if (indcol >= 0) o->indcol = indcol;
  for (int32_t k = 0; k < nz; ++k) {
    // Zero coefficients carry nothing; a NaN is not 0.0 and is kept.
    if (val[k] == 0.0) continue;
    o->ind[o->nz] = ind[k];
    o->val[o->nz++] = val[k];
  }
  *out = o;
  return 0;
}

int gc_add_indicator(vrnenv* env, vrnlp* lp, int32_t indcol, int complemented, int32_t nz,
                     char sense, double rhs, double tolerance, const int32_t* ind,
                     const double* val, int type, const char* name) {
  if (!lp_is_valid(lp)) return 1009;
  if (!lp_is_single(lp)) return 1023;
  if (nz < 0) return 1003;
  if (nz > 0 && (ind == nullptr || val == nullptr)) return 1004;
  if (int rc = lp_flush_pending(env, lp)) return rc;
  lp_invalidate(env, lp, 12);
  vrnindconstr* o = nullptr;
  if (int rc = gc_build_indicator(env, lp->data->cols, indcol, complemented, nz, sense, rhs,
                                  tolerance, ind, val, type, &o)) {
    return rc;
  }
  const int rc = gc_add(env, lp, o, kGcIndicator, name);
  if (rc != 0) {
    void* p = o;
    release(env, &p);
  }
  return rc;
}

int gc_add_indconstrs(vrnenv* env, vrnlp* lp, int32_t count, const int* type,
                      const int32_t* indcol, const int* complemented, int64_t nz,
                      const double* rhs, const char* sense, const int64_t* begin,
                      const int32_t* ind, const double* val, const char* const* names) {
  if (count < 1) return 0;
  const bool entries = nz > 0;
  if (entries && (begin == nullptr || ind == nullptr || val == nullptr)) return 1004;
  // The begins decide what is read: never trust them unchecked.
  for (int32_t i = 0; entries && i < count; ++i) {
    if (begin[i] < 0 || begin[i] > nz) return 1200;
    if (i > 0 && begin[i] < begin[i - 1]) return 1226;
  }
  for (int32_t i = 0; i < count; ++i) {
    const int64_t first = entries ? begin[i] : 0;
    const int64_t end = entries ? (i + 1 < count ? begin[i + 1] : nz) : 0;
    if (end - first > 2147483647) return 1012;
    if (int rc = gc_add_indicator(
            env, lp, indcol != nullptr ? indcol[i] : -1,
            complemented != nullptr ? complemented[i] : 0, static_cast<int32_t>(end - first),
            sense != nullptr ? sense[i] : 'E', rhs != nullptr ? rhs[i] : 0.0, 0.0,
            entries ? ind + first : nullptr, entries ? val + first : nullptr,
            type != nullptr ? type[i] : 1, names != nullptr ? names[i] : nullptr)) {
      return rc;
    }
  }
  return 0;
}

int gc_get_indicator(vrnenv* env, vrnlp* lp, int32_t i, int32_t* indcol, int* complemented,
                     int32_t* nz, double* rhs, char* sense, int* type, double* tolerance,
                     int32_t* ind, double* val, int32_t space, int32_t* surplus) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  const auto* o = static_cast<const vrnindconstr*>(gc_object(lp, kGcIndicator, i));
  if (o == nullptr) return 1200;
  if (indcol != nullptr) *indcol = o->indcol;
  if (complemented != nullptr) *complemented = o->complemented;
  if (type != nullptr) *type = o->type;
  if (tolerance != nullptr) *tolerance = o->tolerance;
  if (sense != nullptr) *sense = o->sense;
  if (rhs != nullptr) *rhs = o->rhs;
  if (space > 0 && (nz == nullptr || ind == nullptr || val == nullptr || surplus == nullptr)) {
    return 1004;
  }
  // The count reports the entries copied: all of them, or none for a size
  // query, whose surplus tells the room needed.
  int rc = 0;
  if (space <= 0 && surplus != nullptr) {
    *surplus = -o->nz;
    if (o->nz > 0) rc = 1207;
  }
  const int32_t n = space < o->nz ? (space > 0 ? space : 0) : o->nz;
  if (n > 0) {
    memcpy(ind, o->ind, static_cast<size_t>(n) * sizeof(int32_t));
    memcpy(val, o->val, static_cast<size_t>(n) * sizeof(double));
  }
  if (space > 0) {
    *surplus = n - o->nz;
    if (*surplus < 0) return 1207;
  }
  if (nz != nullptr) *nz = n;
  return rc;
}
