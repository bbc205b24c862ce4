// Sparse lists given by begins and counts, as the columns of a matrix: list
// k holds positions beg[k] .. beg[k]+cnt[k]-1 and may leave a gap before the
// next list, but must not run into it.
#include "problem/argcheck_internal.h"

using namespace varno::argcheck;

namespace {

constexpr int kCountRange = 1227;
constexpr int kCountOverlap = 1228;

// Counts in [0, bound] and lists apart. Every overlapping list is printed,
// so that one call shows the client all of them. The room of a list is
// compared as a difference of begins: beg[k] + cnt[k] could pass 2^63 - 1
// near the nonzero limit.
int check_counts(vrnenv* env, int bound, int nlists, const int64_t* beg, const int* cnt) {
  int result = 0;
  const int last = nlists - 1;
  for (int k = 0; k < nlists; ++k) {
    if (cnt[k] < 0 || cnt[k] > bound) return report_position(env, kCountRange, k);
    if (k < last && cnt[k] > beg[k + 1] - beg[k]) result = report_position(env, kCountOverlap, k);
  }
  if (cnt[last] > kSparseNonzeroLimit - beg[last]) {
    result = report_position(env, kCountOverlap, last);
  }
  return result;
}

int check_counted(vrnenv* env, bool values, char kind, int bound, int nlists, const int64_t* beg,
                  const int* cnt, const int* ind, const double* val) {
  if (beg == nullptr || cnt == nullptr || ind == nullptr || nlists <= 0) return 0;
  if (values && val == nullptr) return 0;
  if (const int rc = scan_ascending(env, nlists, beg); rc != 0) return rc;
  if (beg[0] < 0 || beg[nlists - 1] > kSparseNonzeroLimit) return kIndexRange;
  if (const int rc = check_counts(env, bound, nlists, beg, cnt); rc != 0) return rc;

  DupScratch scratch(env);
  if (values) {
    int longest = 0;
    for (int k = 0; k < nlists; ++k) {
      if (cnt[k] > longest) longest = cnt[k];
    }
    if (const int rc = scratch.reserve(longest); rc != 0) return rc;
  }
  for (int k = 0; k < nlists; ++k) {
    const int64_t from = beg[k], to = beg[k] + cnt[k];
    if (const int rc = scan_indices(env, kind, bound, ind, from, to); rc != 0) return rc;
    if (!values) continue;
    if (const int rc = scratch.check(ind, from, to); rc != 0) return rc;
    if (const int rc = scan_nan(env, val, from, to); rc != 0) return rc;
    if (const int rc = scan_inf(env, val, from, to); rc != 0) return rc;
  }
  return 0;
}

}  // namespace

int api_check_sparse_counted_shape(vrnenv* env, char kind, int bound, int nlists,
                                   const int64_t* beg, const int* cnt, const int* ind) {
  return check_counted(env, false, kind, bound, nlists, beg, cnt, ind, nullptr);
}

int api_check_sparse_counted(vrnenv* env, char kind, int bound, int nlists, const int64_t* beg,
                             const int* cnt, const int* ind, const double* val) {
  return check_counted(env, true, kind, bound, nlists, beg, cnt, ind, val);
}
