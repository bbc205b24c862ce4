// Sparse lists given by begins (the rows of an addition, the members of SOS
// sets, the entries of MIP starts): list k holds positions beg[k] ..
// beg[k+1]-1, the last list up to the nonzero count.
#include "problem/argcheck_internal.h"

using namespace varno::argcheck;

namespace {

enum class SparseDepth { kShape, kValues, kDuplicates };

int check_sparse(vrnenv* env, SparseDepth depth, char kind, int bound, int nlists, int64_t nnz,
                 const int64_t* beg, const int* ind, const double* val) {
  if (beg == nullptr || ind == nullptr || nnz <= 0 || nlists <= 0) return 0;
  if (depth != SparseDepth::kShape && val == nullptr) return 0;
  if (const int rc = scan_ascending(env, nlists, beg); rc != 0) return rc;
  // Begins ascend, so beg[0] >= 0 and beg[last] <= nnz keep every list
  // inside the arrays; a last list that begins at nnz is empty.
  if (beg[0] < 0 || nnz < beg[nlists - 1]) return kIndexRange;
  if (const int rc = scan_indices(env, kind, bound, ind, beg[0], nnz); rc != 0) return rc;
  if (depth == SparseDepth::kShape) return 0;
  if (const int rc = scan_nan(env, val, beg[0], nnz); rc != 0) return rc;
  if (const int rc = scan_inf(env, val, beg[0], nnz); rc != 0) return rc;
  if (depth != SparseDepth::kDuplicates) return 0;

  auto list_end = [&](int k) { return k + 1 < nlists ? beg[k + 1] : nnz; };
  int64_t longest = 0;
  for (int k = 0; k < nlists; ++k) {
    if (list_end(k) - beg[k] > longest) longest = list_end(k) - beg[k];
  }
  DupScratch scratch(env);
  if (const int rc = scratch.reserve(longest); rc != 0) return rc;
  for (int k = 0; k < nlists; ++k) {
    if (const int rc = scratch.check(ind, beg[k], list_end(k)); rc != 0) return rc;
  }
  return 0;
}

}  // namespace

int api_check_sparse_shape(vrnenv* env, char kind, int bound, int nlists, int64_t nnz,
                           const int64_t* beg, const int* ind) {
  return check_sparse(env, SparseDepth::kShape, kind, bound, nlists, nnz, beg, ind, nullptr);
}

int api_check_sparse_dupok(vrnenv* env, char kind, int bound, int nlists, int64_t nnz,
                           const int64_t* beg, const int* ind, const double* val) {
  return check_sparse(env, SparseDepth::kValues, kind, bound, nlists, nnz, beg, ind, val);
}

int api_check_sparse(vrnenv* env, char kind, int bound, int nlists, int64_t nnz, const int64_t* beg,
                     const int* ind, const double* val) {
  return check_sparse(env, SparseDepth::kDuplicates, kind, bound, nlists, nnz, beg, ind, val);
}
