// Index arrays against a bound, with and without the duplicate test, and the
// basis head whose negative entries name rows.
#include "problem/argcheck_internal.h"

using namespace varno::argcheck;

int api_check_index_range(vrnenv* env, char kind, int bound, int64_t n, const int* idx) {
  if (idx == nullptr) return 0;
  return scan_indices(env, kind, bound, idx, 0, n);
}

int api_check_indices(vrnenv* env, char kind, int bound, int64_t n, const int* idx) {
  if (const int rc = api_check_index_range(env, kind, bound, n, idx); rc != 0) return rc;
  return api_check_duplicates(env, n, idx);
}

int api_check_basis_head(vrnenv* env, char kind, int low, int high, int64_t n, const int* head) {
  if (head == nullptr) return 0;
  for (int64_t i = 0; i < n; ++i) {
    const int v = head[i];
    if (v > low && v < high) continue;
    // In a basis head a negative entry -1-r stands for the slack of row r.
    if (kind == 'c' && v < 0) return report_index(env, 'r', i);
    return report_index(env, kind, i);
  }
  return 0;
}
