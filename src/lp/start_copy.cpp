// The installers behind the interface's copy functions: a basis, a full
// start, a basis with its dual norms, and the dual or primal pricing norms
// alone. Norms replace only the norms of their kind; a basis or a start
// replaces the whole record, norms included.
#include <string.h>

#include "lp/start.h"
#include "params/params.h"
#include "problem/argcheck.h"
#include "problem/lp.h"
#include "runtime/mem.h"
#include "solution/solution.h"

namespace {

int ensure_start(vrnenv* env, vrnlp* lp) {
  return lp->start != nullptr ? 0 : lp_start_alloc(env, lp);
}

template <class T>
int replace_array(vrnallocator* alloc, T** slot, int32_t cap, const T* src, int32_t n) {
  mem_free_null(alloc, slot);
  *slot = static_cast<T*>(mem_calloc(alloc, static_cast<size_t>(cap > 0 ? cap : 1), sizeof(T)));
  if (*slot == nullptr) return 1001;
  if (n > 0) memcpy(*slot, src, sizeof(T) * static_cast<size_t>(n));
  return 0;
}

// Replaces two arrays of a kind together; when either cannot be had both
// are freed, so that no half of a pair stays stored.
template <class T>
int replace_pair(vrnallocator* alloc, double** first, int32_t first_cap, const double* first_src,
                 int32_t first_n, T** second, int32_t second_cap, const T* second_src,
                 int32_t second_n) {
  int rc = replace_array(alloc, first, first_cap, first_src, first_n);
  if (rc == 0) rc = replace_array(alloc, second, second_cap, second_src, second_n);
  if (rc != 0) {
    mem_free_null(alloc, first);
    mem_free_null(alloc, second);
  }
  return rc;
}

// The header a basis defines: basic columns by index, then basic rows as
// -i-1. Returns the number of basic variables; writes at most cap entries.
int64_t basis_header(const vrnlpdata* d, const int32_t* cstat, const int32_t* rstat,
                     int32_t* head, int64_t cap) {
  int64_t n = 0;
  for (int32_t j = 0; j < d->cols; ++j) {
    if (cstat[j] != 1) continue;
    if (n < cap) head[n] = j;
    ++n;
  }
  for (int32_t i = 0; i < d->rows; ++i) {
    if (rstat[i] != 1) continue;
    if (n < cap) head[n] = -i - 1;
    ++n;
  }
  return n;
}

}  // namespace

int start_copy_base(vrnenv* env, vrnlp* lp, const int32_t* cstat, const int32_t* rstat) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  return start_install(env, lp, cstat, rstat, nullptr, nullptr, nullptr, nullptr);
}

int start_copy_start(vrnenv* env, vrnlp* lp, const int32_t* cstat, const int32_t* rstat,
                     const double* cprim, const double* rprim, const double* cdual,
                     const double* rdual) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  // A kept presolved problem would take the values too, mapped by presolve.
  if (lp->presolve != nullptr) return core_not_built();
  return start_install(env, lp, cstat, rstat, cprim, rprim, cdual, rdual);
}

int start_copy_basednorms(vrnenv* env, vrnlp* lp, const int32_t* cstat, const int32_t* rstat,
                          const double* dnorm) {
  if (cstat == nullptr || rstat == nullptr || dnorm == nullptr) return 1004;
  if (int rc = lp_flush_pending(env, lp)) return rc;
  const vrnlpdata* d = lp->data;
  int32_t datacheck = 0;
  param_get_int(env, VRN_PARAM_DATACHECK, &datacheck);
  if (datacheck != 0) {
    if (int rc = api_check_basis_status(env, d->rows, rstat)) return rc;
    if (int rc = api_check_basis_status(env, d->cols, cstat)) return rc;
  }
  vrnallocator* alloc = env->allocator;
  int32_t* head = static_cast<int32_t*>(
      mem_malloc(alloc, sizeof(int32_t) * static_cast<size_t>(d->rows > 0 ? d->rows : 1)));
  if (head == nullptr) return 1001;
  int rc = 0;
  if (basis_header(d, cstat, rstat, head, d->rows) != d->rows) rc = 1262;
  if (rc == 0 && datacheck != 0) rc = api_check_finite(env, d->rows, dnorm);
  if (rc == 0) rc = start_install(env, lp, cstat, rstat, nullptr, nullptr, nullptr, nullptr);
  if (rc == 0) rc = start_copy_dnorms(env, lp, dnorm, head, d->rows);
  mem_free_null(alloc, &head);
  return rc;
}

int start_copy_dnorms(vrnenv* env, vrnlp* lp, const double* norm, const int32_t* head,
                      int32_t count) {
  const vrnlpdata* d = lp->data;
  if (count > d->rows) return 1208;
  if (count < 0) return 1003;
  if (norm == nullptr || head == nullptr) return 1004;
  if (int rc = ensure_start(env, lp)) return rc;
  vrnstart* s = lp->start;
  s->ndnorm = 0;
  if (int rc = replace_pair(env->allocator, &s->dnorm, d->row_cap, norm, count, &s->dnorm_head,
                            d->row_cap, head, count)) {
    return rc;
  }
  s->ndnorm = count;
  return 0;
}

int start_copy_pnorms(vrnenv* env, vrnlp* lp, const double* cnorm, const double* rnorm,
                      int32_t count) {
  const vrnlpdata* d = lp->data;
  if (count > d->cols) return 1208;
  if (count < 0) return 1003;
  if (cnorm == nullptr || rnorm == nullptr) return 1004;
  if (int rc = ensure_start(env, lp)) return rc;
  vrnstart* s = lp->start;
  s->npnorm = 0;
  if (int rc = replace_pair(env->allocator, &s->cpnorm, d->col_cap, cnorm, count, &s->rpnorm,
                            d->row_cap, rnorm, d->rows)) {
    return rc;
  }
  s->npnorm = count;
  return 0;
}
