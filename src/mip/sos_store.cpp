// The SOS store of a problem: building, appending and replacing sets. A new
// batch is written behind the sets already held and only counted once it
// is sorted and checked, so a failure leaves the earlier sets untouched.
#include <string.h>

#include "mip/sos.h"
#include "params/params.h"
#include "problem/argcheck.h"
#include "problem/lp.h"
#include "problem/names.h"
#include "runtime/env.h"
#include "runtime/mem.h"
#include "runtime/sort.h"
#include "runtime/ticks.h"

namespace {

constexpr double kMinWeightGap = 1e-10;

// Grows *p to bytes (at least one); the old contents stay, and stay in place
// when the allocation fails.
int grow(vrnenv* env, void** p, size_t bytes) {
  if (bytes == 0) bytes = 1;
  void* q = *p == nullptr ? mem_malloc(env->allocator, bytes)
                          : mem_realloc(env->allocator, *p, bytes);
  if (q == nullptr) return 1001;
  *p = q;
  return 0;
}

template <class T>
int grow_array(vrnenv* env, T** p, int64_t n) {
  void* v = *p;
  int rc = grow(env, &v, static_cast<size_t>(n) * sizeof(T));
  *p = static_cast<T*>(v);
  return rc;
}

// Counts, arrays and begins; the index and value tests under the data check.
int check_args(vrnenv* env, int32_t cols, int32_t numsos, int64_t numsosnz, const char* sostype,
               const int64_t* sosbeg, const int32_t* sosind, const double* soswt, bool add) {
  if (numsos < 0 || numsosnz < 0) return 1003;
  if (sostype == nullptr || sosbeg == nullptr) return 1004;
  const bool members = add ? numsosnz > 0 : numsosnz > sosbeg[0];
  if (members && (sosind == nullptr || soswt == nullptr)) return 1004;
  // The begins decide where members are read: never trust them unchecked.
  if (sosbeg[0] < 0 || sosbeg[0] > numsosnz) return 1200;
  for (int32_t s = 1; s < numsos; ++s) {
    if (sosbeg[s] < sosbeg[s - 1]) return 1226;
    if (sosbeg[s] > numsosnz) return 1200;
  }
  if (param_datacheck_on(env)) {
    if (int rc = api_check_sparse(env, 'c', cols, numsos, numsosnz, sosbeg, sosind, soswt)) return rc;
  } else if (int rc = api_check_sparse_shape(env, 'c', cols, numsos, numsosnz, sosbeg, sosind)) {
    return rc;
  }
  return api_check_sos_types(env, numsos, sostype);
}

// Sorts sets first..last-1 by weight; 3010 when two weights are too close.
int sort_sets(vrnsos* sos, int32_t first, int32_t last) {
  detclock work{};  // the sort counts its steps; nothing charges them here
  for (int32_t s = first; s < last; ++s) {
    const int64_t b = sos->begins[s];
    const int64_t n = sos->begins[s + 1] - b;
    sort_dbl_asc_with_int(n, sos->weights + b, sos->members + b, &work);
    for (int64_t k = b + 1; k < b + n; ++k) {
      if (sos->weights[k] - sos->weights[k - 1] < kMinWeightGap) return 3010;
    }
  }
  return 0;
}

// Names of the new sets (blank for a NULL pointer), creating the name store
// with blank names for the earlier sets when it is absent. On failure the
// store is as before.
int add_names(vrnenv* env, vrnsos* sos, int32_t numsos, const char* const* sosname) {
  bool any = false;
  for (int32_t s = 0; sosname != nullptr && s < numsos && !any; ++s) any = sosname[s] != nullptr;
  if (!any && sos->names == nullptr) return 0;
  const int32_t old = sos->count;
  const int32_t total = old + numsos;
  const char** list = static_cast<const char**>(
      mem_malloc(env->allocator, static_cast<size_t>(total > 0 ? total : 1) * sizeof(char*)));
  if (list == nullptr) return 1001;
  bool created = false;
  int rc = 0;
  if (sos->names == nullptr) {
    sos->names = names_create(env, total, 19 * static_cast<int64_t>(total), 's', 0, &rc);
    created = rc == 0;
    if (rc == 0) {
      for (int32_t s = 0; s < old; ++s) list[s] = "";
      rc = names_add(env, sos->names, old, list);
    }
  }
  if (rc == 0) {
    for (int32_t s = 0; s < numsos; ++s) {
      list[s] = sosname != nullptr && sosname[s] != nullptr ? sosname[s] : "";
    }
    rc = names_add(env, sos->names, numsos, list);
  }
  if (rc != 0) {
    if (created) names_free(env, &sos->names);
    else if (sos->names != nullptr) names_truncate(sos->names, old);
  }
  mem_free_null(env->allocator, &list);
  return rc;
}

// Writes the batch behind the sets held; counts it only when all went well.
// lp (NULL for a store not attached yet) gets its type recomputed.
int append(vrnenv* env, vrnlp* lp, vrnsos* sos, int32_t numsos, int64_t numsosnz,
           const char* sostype, const int64_t* sosbeg, const int32_t* sosind,
           const double* soswt, const char* const* sosname) {
  const int32_t c = sos->count;
  const int64_t base = sos->begins != nullptr ? sos->begins[c] : 0;
  const int64_t n = numsosnz - sosbeg[0];
  int rc = grow_array(env, &sos->types, static_cast<int64_t>(c) + numsos);
  if (rc == 0) rc = grow_array(env, &sos->begins, static_cast<int64_t>(c) + numsos + 1);
  if (rc == 0) rc = grow_array(env, &sos->members, base + n);
  if (rc == 0) rc = grow_array(env, &sos->weights, base + n);
  if (rc != 0) return rc;
  if (c == 0) sos->begins[0] = 0;
  memcpy(sos->types + c, sostype, static_cast<size_t>(numsos));
  if (n > 0) {
    memcpy(sos->members + base, sosind + sosbeg[0], static_cast<size_t>(n) * sizeof(int32_t));
    memcpy(sos->weights + base, soswt + sosbeg[0], static_cast<size_t>(n) * sizeof(double));
  }
  for (int32_t s = 0; s < numsos; ++s) sos->begins[c + s] = base + sosbeg[s] - sosbeg[0];
  sos->begins[c + numsos] = base + n;
  rc = sort_sets(sos, c, c + numsos);
  if (rc == 0) rc = add_names(env, sos, numsos, sosname);
  if (rc != 0) {
    if (c > 0) sos->begins[c] = base;
    return rc;
  }
  sos->count = c + numsos;
  if (lp != nullptr) lp_set_probtype_from_data(lp);
  return 0;
}

int new_store(vrnenv* env, vrnsos** holder) {
  *holder = static_cast<vrnsos*>(mem_calloc(env->allocator, 1, sizeof(vrnsos)));
  return *holder == nullptr ? 1001 : 0;
}

int ensure_ctype(vrnenv* env, vrnlp* lp) {
  return lp->data->ctype == nullptr ? mip_ctype_create(env, lp) : 0;
}

// A failed call takes back the all-'C' types it made: a continuous problem
// stays continuous when no set went in.
void drop_made_ctype(vrnenv* env, vrnlp* lp, bool had_ctype) {
  if (had_ctype) return;
  mem_free_null(env->allocator, &lp->data->ctype);
  lp->data->noncont = 0;
  lp_set_probtype_from_data(lp);
}

}  // namespace

int sos_num(const vrnlp* lp) {
  if (!lp_is_valid(lp) || lp->data->sos == nullptr) return 0;
  return lp->data->sos->count;
}

void sos_store_free(vrnenv* env, vrnsos** holder) {
  vrnsos* sos = *holder;
  if (sos == nullptr) return;
  mem_free_null(env->allocator, &sos->types);
  mem_free_null(env->allocator, &sos->begins);
  mem_free_null(env->allocator, &sos->members);
  mem_free_null(env->allocator, &sos->weights);
  names_free(env, &sos->names);
  mem_free_null(env->allocator, holder);
}

int sos_copy(vrnenv* env, vrnlp* lp, int32_t numsos, int64_t numsosnz, const char* sostype,
             const int64_t* sosbeg, const int32_t* sosind, const double* soswt,
             const char* const* sosname) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  sos_store_free(env, &lp->data->sos);
  lp_invalidate(env, lp, 12);
  if (numsos == 0) return 0;
  const bool had_ctype = lp->data->ctype != nullptr;
  int rc = ensure_ctype(env, lp);
  if (rc == 0)
    rc = check_args(env, lp->data->cols, numsos, numsosnz, sostype, sosbeg, sosind, soswt, false);
  if (rc == 0) rc = new_store(env, &lp->data->sos);
  if (rc == 0) {
    rc = append(env, lp, lp->data->sos, numsos, numsosnz, sostype, sosbeg, sosind, soswt, sosname);
  }
  if (rc != 0) {
    sos_store_free(env, &lp->data->sos);
    drop_made_ctype(env, lp, had_ctype);
  }
  lp_set_probtype_from_data(lp);
  return rc;
}

int sos_store_build(vrnenv* env, int32_t cols, int32_t numsos, int64_t numsosnz,
                    const char* sostype, const int64_t* sosbeg, const int32_t* sosind,
                    const double* soswt, const char* const* sosname, vrnsos** out) {
  *out = nullptr;
  if (numsos == 0) return 0;
  int rc = check_args(env, cols, numsos, numsosnz, sostype, sosbeg, sosind, soswt, false);
  vrnsos* sos = nullptr;
  if (rc == 0) rc = new_store(env, &sos);
  if (rc == 0)
    rc = append(env, nullptr, sos, numsos, numsosnz, sostype, sosbeg, sosind, soswt, sosname);
  if (rc != 0) {
    sos_store_free(env, &sos);
    return rc;
  }
  *out = sos;
  return 0;
}

int sos_add(vrnenv* env, vrnlp* lp, int32_t numsos, int64_t numsosnz, const char* sostype,
            const int64_t* sosbeg, const int32_t* sosind, const double* soswt,
            const char* const* sosname) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  if (numsos == 0) return 0;
  if (int rc =
          check_args(env, lp->data->cols, numsos, numsosnz, sostype, sosbeg, sosind, soswt, true)) {
    return rc;
  }
  lp_invalidate(env, lp, 12);
  const bool had_ctype = lp->data->ctype != nullptr;
  if (int rc = ensure_ctype(env, lp)) return rc;
  const bool fresh = lp->data->sos == nullptr;
  int rc = fresh ? new_store(env, &lp->data->sos) : 0;
  if (rc == 0) {
    rc = append(env, lp, lp->data->sos, numsos, numsosnz, sostype, sosbeg, sosind, soswt, sosname);
  }
  if (rc != 0 && fresh) {
    sos_store_free(env, &lp->data->sos);
    drop_made_ctype(env, lp, had_ctype);
  }
  return rc;
}
