// Loading a whole model into a problem. The new model is built in fresh
// arrays first; only when everything is allocated and filled does it replace
// the old one, so a failure leaves the problem exactly as it was.
#include <string.h>

#include <utility>

#include "params/params.h"
#include "problem/argcheck.h"
#include "problem/lp.h"
#include "problem/lp_cache.h"
#include "problem/lp_parts.h"
#include "problem/names.h"
#include "runtime/check.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"

namespace {

constexpr int64_t kMaxNameBudget = 0x7ffffffffffffffcLL;

// The arrays of a model being built; everything here is released unless it
// has been handed to the problem.
struct NewModel {
  int32_t col_cap = 0, row_cap = 0;
  int64_t nz_cap = 0;
  double* obj = nullptr;
  double* lb = nullptr;
  double* ub = nullptr;
  int64_t* beg = nullptr;
  int64_t* end = nullptr;
  int32_t* cnt = nullptr;
  int32_t* ind = nullptr;
  double* val = nullptr;
  double* rhs = nullptr;
  char* sense = nullptr;
  double* rng = nullptr;
  vrnnames* colnames = nullptr;
  vrnnames* rownames = nullptr;

  void release(vrnenv* env) {
    vrnallocator* a = env->allocator;
    mem_free_null(a, &obj);
    mem_free_null(a, &lb);
    mem_free_null(a, &ub);
    mem_free_null(a, &beg);
    mem_free_null(a, &end);
    mem_free_null(a, &cnt);
    mem_free_null(a, &ind);
    mem_free_null(a, &val);
    mem_free_null(a, &rhs);
    mem_free_null(a, &sense);
    mem_free_null(a, &rng);
    names_free(env, &colnames);
    names_free(env, &rownames);
  }
};

template <class T>
T* alloc_array(vrnenv* env, int64_t n, bool* failed) {
  T* p = static_cast<T*>(mem_malloc(env->allocator, sizeof(T) * static_cast<size_t>(n)));
  if (p == nullptr) *failed = true;
  return p;
}

int checks(vrnenv* env, vrnlp* lp, int32_t cols, int32_t rows, int32_t objsen, const double* obj,
           const double* rhs, const char* sense, const int64_t* matbeg, const int32_t* matcnt,
           const int32_t* matind, const double* matval, const double* lb, const double* ub,
           const double* rngval) {
  if (int rc = api_check_env(env, lp)) return rc;
  if (!lp_is_valid(lp)) return 1009;
  if (!lp_is_single(lp)) return 1023;
  if (cols < 0 || rows < 0) return 1003;
  if (rows >= 1 && (rhs == nullptr || sense == nullptr)) return 1004;
  if (cols >= 1 && (obj == nullptr || lb == nullptr || ub == nullptr)) return 1004;
  if (cols >= 1 && rows >= 1 &&
      (matbeg == nullptr || matcnt == nullptr || matind == nullptr || matval == nullptr)) {
    return 1004;
  }
  // Where the data lies and how it is read is checked whatever the data-check
  // setting: a wrong begin, count or index would send the copy out of bounds.
  if (int rc = api_check_senses(env, rows, sense)) return rc;
  if (rows >= 1) {
    if (int rc = api_check_sparse_counted_shape(env, 'r', rows, cols, matbeg, matcnt, matind)) {
      return rc;
    }
  }
  int32_t datacheck = 0;
  param_get_int(env, VRN_PARAM_DATACHECK, &datacheck);
  if (datacheck == 0) return 0;
  if (int rc = api_check_objsense(objsen)) return rc;
  if (int rc = api_check_finite(env, cols, obj)) return rc;
  if (int rc = api_check_finite(env, rows, rhs)) return rc;
  if (int rc = api_check_ranges(env, rows, sense, rngval)) return rc;
  if (rows >= 1) {
    if (int rc = api_check_sparse_counted(env, 'r', rows, cols, matbeg, matcnt, matind, matval)) {
      return rc;
    }
  }
  if (int rc = api_check_nan(env, cols, lb)) return rc;
  return api_check_nan(env, cols, ub);
}

// Name store for a name array: room for cap names, the given texts and 19
// bytes for each further name.
int make_names(vrnenv* env, const char* const* names, int32_t count, int32_t cap, int letter,
               vrnnames** out) {
  if (names == nullptr) return 0;
  int64_t total = count;
  for (int32_t i = 0; i < count; ++i) {
    if (names[i] != nullptr) total += static_cast<int64_t>(strlen(names[i]));
  }
  const int64_t spare = static_cast<int64_t>(cap - count);
  int64_t budget = spare > (INT64_MAX - total) / 19 ? INT64_MAX : total + 19 * spare;
  if (budget > kMaxNameBudget) return 1001;
  budget = (budget + 3) & ~int64_t{3};
  int status = 0;
  vrnnames* store = names_create(env, cap, budget, letter, 0, &status);
  if (store == nullptr) return status;
  // An absent name is an empty one here, not a made-up one.
  for (int32_t i = 0; i < count && status == 0; ++i) {
    const char* name = names[i] != nullptr ? names[i] : "";
    status = names_add(env, store, 1, &name);
  }
  if (status != 0) {
    names_free(env, &store);
    return status;
  }
  *out = store;
  return 0;
}

}  // namespace

int lp_copylp_room(vrnenv* env, const vrnlpdata* d, int32_t cols, int32_t rows, const char* sense,
                   const int64_t* matbeg, const int32_t* matcnt, int32_t* nranges_out,
                   int32_t* col_cap, int32_t* row_cap, int64_t* nz_cap) {
  const bool has_matrix = cols >= 1 && rows >= 1;
  int32_t nranges = 0;
  for (int32_t i = 0; i < rows; ++i) nranges += sense[i] == 'R';
  const int64_t total = has_matrix ? matbeg[cols - 1] + matcnt[cols - 1] : 0;
  if (static_cast<int64_t>(cols) + nranges > 2147483647) return 1001;
  if (nranges_out != nullptr) *nranges_out = nranges;
  auto at_least_1 = [](int64_t v) { return v < 1 ? int64_t{1} : v; };
  return lp_room_target(env, d, at_least_1(cols + int64_t{nranges}), at_least_1(rows),
                        at_least_1(nranges + total), 0, col_cap, row_cap, nz_cap);
}

int lp_copylp(vrnenv* env, vrnlp* lp, int32_t cols, int32_t rows, int32_t objsen,
              const double* obj, const double* rhs, const char* sense, const int64_t* matbeg,
              const int32_t* matcnt, const int32_t* matind, const double* matval,
              const double* lb, const double* ub, const double* rngval,
              const char* const* colname, const char* const* rowname) {
  if (int rc = checks(env, lp, cols, rows, objsen, obj, rhs, sense, matbeg, matcnt, matind,
                      matval, lb, ub, rngval)) {
    return rc;
  }
  vrnlpdata* d = lp->data;
  NewModel m;
  int32_t nranges = 0;
  if (int rc = lp_copylp_room(env, d, cols, rows, sense, matbeg, matcnt, &nranges, &m.col_cap,
                              &m.row_cap, &m.nz_cap)) {
    return rc;
  }
  const bool has_matrix = cols >= 1 && rows >= 1;
  bool failed = false;
  m.obj = alloc_array<double>(env, m.col_cap, &failed);
  m.lb = alloc_array<double>(env, m.col_cap, &failed);
  m.ub = alloc_array<double>(env, m.col_cap, &failed);
  m.beg = alloc_array<int64_t>(env, m.col_cap, &failed);
  m.end = alloc_array<int64_t>(env, m.col_cap, &failed);
  m.cnt = alloc_array<int32_t>(env, m.col_cap, &failed);
  m.ind = alloc_array<int32_t>(env, m.nz_cap, &failed);
  m.val = alloc_array<double>(env, m.nz_cap, &failed);
  m.rhs = alloc_array<double>(env, m.row_cap, &failed);
  m.sense = alloc_array<char>(env, m.row_cap, &failed);
  if (rngval != nullptr) m.rng = alloc_array<double>(env, m.row_cap, &failed);
  int rc = failed ? 1001 : 0;
  if (rc == 0) rc = make_names(env, rowname, rows, m.row_cap, 'c', &m.rownames);
  if (rc == 0) rc = make_names(env, colname, cols, m.col_cap, 'x', &m.colnames);
  if (rc != 0) {
    m.release(env);
    return rc;
  }

  // Rows.
  if (rows > 0) {
    memcpy(m.rhs, rhs, sizeof(double) * static_cast<size_t>(rows));
    memcpy(m.sense, sense, static_cast<size_t>(rows));
  }
  if (m.rng != nullptr) {
    memset(m.rng, 0, sizeof(double) * static_cast<size_t>(m.row_cap));
    if (rows > 0) memcpy(m.rng, rngval, sizeof(double) * static_cast<size_t>(rows));
  }
  // Columns: bounds clamped, coefficients copied to the positions the caller
  // gave, exact zeros dropped and the kept entries packed at the slot's front.
  int64_t copied = 0;
  for (int32_t j = 0; j < cols; ++j) {
    m.obj[j] = obj[j];
    m.lb[j] = lb[j] < -kLpInfBound ? -kLpInfBound : lb[j];
    m.ub[j] = ub[j] > kLpInfBound ? kLpInfBound : ub[j];
    if (!has_matrix) {
      m.beg[j] = 0;
      m.cnt[j] = 0;
    } else {
      const int64_t b = matbeg[j];
      int64_t k = b;
      for (int64_t p = b; p < b + matcnt[j]; ++p) {
        if (matval[p] == 0.0) continue;
        m.ind[k] = matind[p];
        m.val[k] = matval[p];
        ++k;
      }
      m.beg[j] = b;
      m.cnt[j] = static_cast<int32_t>(k - b);
      copied += matcnt[j];
    }
    m.end[j] = m.beg[j] + m.cnt[j];
  }
  ticks_charge(lp_ticks(env), static_cast<uint64_t>(cols) + static_cast<uint64_t>(rows) +
                                  static_cast<uint64_t>(copied));

  // Everything is in hand: replace the old model.
  lp_invalidate(env, lp, 18);
  // Additions still pending belonged to the model being replaced.
  lp_cache_clear(env, d->cache);
  mip_free_problem_structures(env, lp);
  spx_rowchg_reset(env, lp);
  // The new arrays go in, the old ones come out into m and are released.
  std::swap(d->obj, m.obj);
  std::swap(d->lb, m.lb);
  std::swap(d->ub, m.ub);
  std::swap(d->matbeg, m.beg);
  std::swap(d->matend, m.end);
  std::swap(d->matcnt, m.cnt);
  std::swap(d->matind, m.ind);
  std::swap(d->matval, m.val);
  std::swap(d->rhs, m.rhs);
  std::swap(d->sense, m.sense);
  std::swap(d->rngval, m.rng);
  std::swap(d->colnames, m.colnames);
  std::swap(d->rownames, m.rownames);
  m.release(env);
  // The second bound pair and the slack list belong to the old rows and
  // columns; the slack list is rebuilt when it is next needed.
  mem_free_null(env->allocator, &d->lb2);
  mem_free_null(env->allocator, &d->ub2);
  mem_free_null(env->allocator, &d->slack_row);
  mem_free_null(env->allocator, &d->slack_sign);
  d->col_cap = m.col_cap;
  d->row_cap = m.row_cap;
  d->nz_cap = m.nz_cap;
  // A sense that is not -1 or 1 would flip or zero every objective term.
  d->objsen = objsen < 0 ? -1 : 1;
  d->cols = cols;
  d->rows = rows;
  d->icols = d->slack_end = d->nvars = cols;
  d->pending_ranges = nranges;
  d->slacks_current = 0;
  d->noncont = 0;
  d->objoffset = 0.0;
  d->runmax[0] = d->runmax[1] = 1;
  d->structure = -1;
  lp_set_probtype_from_data(lp);
  return 0;
}
