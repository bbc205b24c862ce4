// The MIP-start set of a problem: creating it, appending starts and merging
// entries into existing ones. Arguments are checked and every allocation a
// call needs is made before the first start changes, so a refused or failed
// call leaves the starts the problem held before.
#include <string.h>

#include "mip/mipstart.h"
#include "params/params.h"
#include "problem/argcheck.h"
#include "problem/lp.h"
#include "problem/names.h"
#include "runtime/env.h"
#include "runtime/mem.h"

namespace {

template <class T>
int resize_mipstart_store(vrnenv* env, T** p, int64_t n) {
  const size_t bytes = static_cast<size_t>(n > 0 ? n : 1) * sizeof(T);
  void* q = *p == nullptr ? mem_malloc(env->allocator, bytes)
                          : mem_realloc(env->allocator, *p, bytes);
  if (q == nullptr) return 1001;
  *p = static_cast<T*>(q);
  return 0;
}

// Entries of list i: up to the next begin, the last up to nzcnt.
int64_t entries_of(int32_t i, int32_t mcnt, int64_t nzcnt, const int64_t* beg) {
  if (nzcnt <= 0 || beg == nullptr) return 0;
  return (i + 1 < mcnt ? beg[i + 1] : nzcnt) - beg[i];
}

// Shape and, under the data check, values of the entry lists.
int check_lists(vrnenv* env, vrnlp* lp, int32_t mcnt, int64_t nzcnt, const int64_t* beg,
                const int32_t* varindices, const double* values, const int32_t* effortlevel) {
  if (mcnt < 0 || nzcnt < 0) return 1003;
  if (effortlevel == nullptr && beg == nullptr && values == nullptr && varindices == nullptr) {
    return 1003;
  }
  if (nzcnt > 0 && (beg == nullptr || values == nullptr || varindices == nullptr)) return 1003;
  if (nzcnt == 0) return 0;
  const int32_t cols = lp->data->cols;
  // The begins decide where entries are read, so their shape is checked
  // whatever the data check says.
  if (param_datacheck_on(env)) {
    return api_check_sparse_dupok(env, 'c', cols, mcnt, nzcnt, beg, varindices, values);
  }
  return api_check_sparse_shape(env, 'c', cols, mcnt, nzcnt, beg, varindices);
}

int new_set(vrnenv* env, vrnmipstarts** holder) {
  *holder = static_cast<vrnmipstarts*>(mem_calloc(env->allocator, 1, sizeof(vrnmipstarts)));
  return *holder == nullptr ? 1001 : 0;
}

// Room for `want` starts in every per-start array; contents stay.
int reserve_starts(vrnenv* env, vrnmipstarts* set, int64_t want) {
  if (want <= set->capacity) return 0;
  const int64_t cap = set->capacity == 0 ? want * 2 + 1 : want * 2;
  if (cap > INT32_MAX) return 1810;
  int rc = resize_mipstart_store(env, &set->effort, cap);
  if (rc == 0) rc = resize_mipstart_store(env, &set->ind, cap);
  if (rc == 0) rc = resize_mipstart_store(env, &set->val, cap);
  if (rc == 0) rc = resize_mipstart_store(env, &set->nz, cap);
  if (rc == 0) rc = resize_mipstart_store(env, &set->nz_capacity, cap);
  if (rc == 0) set->capacity = static_cast<int32_t>(cap);
  return rc;
}

void free_start(vrnenv* env, vrnmipstarts* set, int32_t s) {
  mem_free_null(env->allocator, &set->ind[s]);
  mem_free_null(env->allocator, &set->val[s]);
  set->nz[s] = 0;
  set->nz_capacity[s] = 0;
}

// Start s grown to hold n entries; its contents stay.
int reserve_entries(vrnenv* env, vrnmipstarts* set, int32_t s, int64_t n) {
  if (n <= set->nz_capacity[s]) return 0;
  int rc = resize_mipstart_store(env, &set->ind[s], n);
  if (rc == 0) rc = resize_mipstart_store(env, &set->val[s], n);
  if (rc == 0) set->nz_capacity[s] = static_cast<int32_t>(n);
  return rc;
}

// Scratch of one merge pass: a mark and a value per column.
struct MergeScratch {
  vrnenv* env;
  char* mark = nullptr;
  double* dense = nullptr;
  explicit MergeScratch(vrnenv* e) : env(e) {}
  ~MergeScratch() {
    mem_free_null(env->allocator, &mark);
    mem_free_null(env->allocator, &dense);
  }
  int init(int32_t cols) {
    mark = static_cast<char*>(mem_calloc(env->allocator, static_cast<size_t>(cols > 0 ? cols : 1), 1));
    dense = static_cast<double*>(
        mem_malloc(env->allocator, static_cast<size_t>(cols > 0 ? cols : 1) * sizeof(double)));
    return mark == nullptr || dense == nullptr ? 1001 : 0;
  }
};

// Existing and new entries of start s, rewritten in ascending column order;
// a later value of a column replaces an earlier one. Room must be there.
void merge_into(vrnmipstarts* set, int32_t s, int32_t cols, const int32_t* ind, const double* val,
                int64_t n, MergeScratch& w) {
  int32_t* sind = set->ind[s];
  double* sval = set->val[s];
  for (int32_t k = 0; k < set->nz[s]; ++k) {
    w.mark[sind[k]] = 1;
    w.dense[sind[k]] = sval[k];
  }
  for (int64_t k = 0; k < n; ++k) {
    w.mark[ind[k]] = 1;
    w.dense[ind[k]] = val[k];
  }
  int32_t out = 0;
  for (int32_t c = 0; c < cols; ++c) {
    if (!w.mark[c]) continue;
    w.mark[c] = 0;
    sind[out] = c;
    sval[out] = w.dense[c];
    ++out;
  }
  set->nz[s] = out;
}

// Room for the merged entries of every listed start; only grows arrays. A
// start listed more than once needs room for all its lists together.
int reserve_merge(vrnenv* env, vrnmipstarts* set, int32_t mcnt, const int32_t* list,
                  int64_t nzcnt, const int64_t* beg, int32_t cols) {
  int64_t* want = static_cast<int64_t*>(
      mem_calloc(env->allocator, static_cast<size_t>(set->count > 0 ? set->count : 1), 8));
  if (want == nullptr) return 1001;
  for (int32_t i = 0; i < mcnt; ++i) want[list[i]] += entries_of(i, mcnt, nzcnt, beg);
  int rc = 0;
  for (int32_t i = 0; i < mcnt && rc == 0; ++i) {
    const int32_t s = list[i];
    int64_t t = set->nz[s] + want[s];
    if (t > cols) t = cols;
    rc = reserve_entries(env, set, s, t);
  }
  mem_free_null(env->allocator, &want);
  return rc;
}

int merge_lists(vrnenv* env, vrnlp* lp, vrnmipstarts* set, int32_t mcnt, const int32_t* list,
                int64_t nzcnt, const int64_t* beg, const int32_t* varindices,
                const double* values, const int32_t* effortlevel) {
  const int32_t cols = lp->data->cols;
  MergeScratch w(env);
  if (nzcnt > 0) {
    if (int rc = w.init(cols)) return rc;
    if (int rc = reserve_merge(env, set, mcnt, list, nzcnt, beg, cols)) return rc;
  }
  for (int32_t i = 0; i < mcnt; ++i) {
    const int32_t s = list[i];
    if (nzcnt > 0) {
      const int64_t b = beg[i];
      merge_into(set, s, cols, varindices + b, values + b, entries_of(i, mcnt, nzcnt, beg), w);
    }
    if (effortlevel != nullptr) set->effort[s] = effortlevel[i];
    if (set->effort[s] == -1) set->effort[s] = 0;
  }
  return 0;
}

// Names of the new starts old .. old+mcnt-1. Once any start is named every
// start has a name, the earlier ones their defaults. On failure the store is
// as before.
int add_names(vrnenv* env, vrnmipstarts* set, int32_t old, int32_t mcnt,
              const char* const* names) {
  bool any = false;
  for (int32_t i = 0; names != nullptr && i < mcnt && !any; ++i) any = names[i] != nullptr;
  if (!any && set->names == nullptr) return 0;
  int rc = 0;
  bool created = false;
  if (set->names == nullptr) {
    set->names = names_create(env, old + mcnt, 19 * static_cast<int64_t>(old + mcnt), 'm', 1, &rc);
    if (rc != 0) return rc;
    created = true;
    rc = names_add(env, set->names, old, nullptr);
  }
  if (rc == 0) rc = names_add(env, set->names, mcnt, any ? names : nullptr);
  if (rc != 0) {
    if (created) names_free(env, &set->names);
    else names_truncate(set->names, old);
  }
  return rc;
}

}  // namespace

int mipstart_count(const vrnmipstarts* set) { return set != nullptr ? set->count : 0; }

int mipstart_nz(const vrnmipstarts* set, int32_t s) {
  return set != nullptr && s >= 0 && s < set->count ? set->nz[s] : 0;
}

int mipstart_get_num(const vrnlp* lp) {
  return lp_is_valid(lp) ? mipstart_count(lp->data->mipstarts) : 0;
}

int mipstart_effort_raw(const vrnmipstarts* set, int32_t s) { return set->effort[s]; }

void mipstart_set_free(vrnenv* env, vrnmipstarts** holder) {
  vrnmipstarts* set = *holder;
  if (set == nullptr) return;
  for (int32_t s = 0; s < set->count; ++s) free_start(env, set, s);
  mem_free_null(env->allocator, &set->effort);
  mem_free_null(env->allocator, &set->ind);
  mem_free_null(env->allocator, &set->val);
  mem_free_null(env->allocator, &set->nz);
  mem_free_null(env->allocator, &set->nz_capacity);
  names_free(env, &set->names);
  mem_free_null(env->allocator, holder);
}

int mipstart_set_clone(vrnenv* env, const vrnmipstarts* source, vrnmipstarts** out) {
  *out = nullptr;
  if (source == nullptr) return 0;
  vrnmipstarts* copy = nullptr;
  int rc = new_set(env, &copy);
  if (rc == 0) rc = reserve_starts(env, copy, source->count);
  for (int32_t s = 0; rc == 0 && s < source->count; ++s) {
    copy->ind[s] = nullptr;
    copy->val[s] = nullptr;
    copy->nz[s] = 0;
    copy->nz_capacity[s] = 0;
    copy->effort[s] = source->effort[s];
    copy->count = s + 1;
    rc = reserve_entries(env, copy, s, source->nz[s] > 0 ? source->nz[s] : 1);
    if (rc != 0) break;
    memcpy(copy->ind[s], source->ind[s], static_cast<size_t>(source->nz[s]) * sizeof(int32_t));
    memcpy(copy->val[s], source->val[s], static_cast<size_t>(source->nz[s]) * sizeof(double));
    copy->nz[s] = source->nz[s];
  }
  if (rc == 0 && source->names != nullptr) copy->names = names_copy(env, source->names, -1, &rc);
  if (rc != 0) {
    if (copy != nullptr) mipstart_set_free(env, &copy);
    return rc;
  }
  *out = copy;
  return 0;
}

int mipstart_add(vrnenv* env, vrnlp* lp, int32_t mcnt, int64_t nzcnt, const int64_t* beg,
                 const int32_t* varindices, const double* values, const int32_t* effortlevel,
                 const char* const* names) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  vrnmipstarts*& held = lp->data->mipstarts;
  const bool fresh = held == nullptr;
  if (mcnt == 0) return fresh ? new_set(env, &held) : 0;
  if (int rc = check_lists(env, lp, mcnt, nzcnt, beg, varindices, values, effortlevel)) return rc;
  if (fresh) {
    if (int rc = new_set(env, &held)) return rc;
  }
  vrnmipstarts* set = held;
  const int32_t old = set->count;
  int rc = reserve_starts(env, set, static_cast<int64_t>(old) + mcnt);
  int32_t made = 0;
  int32_t* list = nullptr;
  if (rc == 0) {
    list = static_cast<int32_t*>(mem_malloc(env->allocator, static_cast<size_t>(mcnt) * 4));
    if (list == nullptr) rc = 1001;
  }
  for (; rc == 0 && made < mcnt; ++made) {
    const int32_t s = old + made;
    list[made] = s;
    set->ind[s] = nullptr;
    set->val[s] = nullptr;
    set->nz[s] = 0;
    set->nz_capacity[s] = 0;
    set->effort[s] = -1;
    set->count = s + 1;
    rc = reserve_entries(env, set, s, 1);
  }
  if (rc == 0) {
    rc = merge_lists(env, lp, set, mcnt, list, nzcnt, beg, varindices, values, effortlevel);
  }
  if (rc == 0) rc = add_names(env, set, old, mcnt, names);
  mem_free_null(env->allocator, &list);
  if (rc != 0) {
    // Only the starts of this call go; the earlier ones stay as they were.
    for (int32_t s = old; s < set->count; ++s) free_start(env, set, s);
    set->count = old;
    if (fresh) mipstart_set_free(env, &held);
  }
  return rc;
}

int mipstart_change(vrnenv* env, vrnlp* lp, int32_t mcnt, const int32_t* list, int64_t nzcnt,
                    const int64_t* beg, const int32_t* varindices, const double* values,
                    const int32_t* effortlevel) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  vrnmipstarts* set = lp->data->mipstarts;
  if (set == nullptr) return 3020;
  if (mcnt == 0) return 0;
  if (list == nullptr) return 1003;
  if (int rc = check_lists(env, lp, mcnt, nzcnt, beg, varindices, values, effortlevel)) return rc;
  // Start indices decide which arrays are written: checked always.
  if (int rc = api_check_index_range(env, 'm', set->count, mcnt, list)) return rc;
  if (param_datacheck_on(env)) {
    if (int rc = api_check_duplicates(env, mcnt, list)) return rc;
  }
  return merge_lists(env, lp, set, mcnt, list, nzcnt, beg, varindices, values, effortlevel);
}
