// The pivot row alpha_r = -sum over rho's entries (i, rho_i) of rho_i times
// row i of the row-wise copy. Sparse way (rho's rows hold at most N/8
// entries): the result is built in the listed positions only, a position is
// listed at its first touch, and a sum cancelling to exactly 0 keeps the
// marker 1e-75 so that it is never listed twice. Dense way: axpys into the
// full array, then one scan lists the non-zeros. With an extended factor the
// sums are formed in the copy's 80-bit accumulator and rounded once. In the
// full form rows hold basic variables too and their signs are not applied:
// the result drops the basic ones and negates those at the upper bound.
#include <type_traits>

#include "factor/factor.h"
#include "problem/lp_parts.h"
#include "runtime/ticks.h"
#include "simplex/pivot_row.h"
#include "simplex/simplex.h"

namespace {

bool full_form(const vrnrowmat* rm) { return rm->sections > 0; }

// Sparse way into sums s (double result values, or the accumulator).
template <class T>
void sparse_way(T* s, vrnidxvec* out, const vrnsvec* rho, const vrnrowmat* rm, uint64_t* units,
                int64_t* entries) {
  const T marker = static_cast<T>(kPivotRowCancelled);
  int32_t* list = out->indices;
  int32_t count = 0;
  for (int32_t k = 0; k < rho->length; ++k) {
    const int32_t i = rho->indices[k];
    const T r = rho->values[k];
    for (int64_t p = rm->start[i]; p < rm->end[i]; ++p) {
      const int32_t j = rm->index[p];
      T old = s[j];
      if (old == 0) list[count++] = j;
      const T now = old - r * static_cast<T>(rm->value[p]);
      s[j] = now == 0 ? marker : now;
    }
    *entries += rm->end[i] - rm->start[i];
  }
  out->count = count;
  *units += 4 * static_cast<uint64_t>(rho->length);
}

// Dense way: row by row (nonbasic form) or section by section (full form,
// rows of all ones without products).
template <class T>
void dense_way(T* s, const vrnsvec* rho, const vrnrowmat* rm, int64_t* entries, uint64_t* units) {
  if (!full_form(rm)) {
    for (int32_t k = 0; k < rho->length; ++k) {
      const int32_t i = rho->indices[k];
      const T r = rho->values[k];
      for (int64_t p = rm->start[i]; p < rm->end[i]; ++p) {
        s[rm->index[p]] -= r * static_cast<T>(rm->value[p]);
      }
      *entries += rm->end[i] - rm->start[i];
    }
    *units += 4 * static_cast<uint64_t>(rho->length);
    return;
  }
  const int64_t m = rm->rows;
  for (int64_t sec = 0; sec < rm->sections; ++sec) {
    for (int32_t k = 0; k < rho->length; ++k) {
      const int32_t i = rho->indices[k];
      const T r = rho->values[k];
      const int64_t b = rm->section[sec * m + i], e = rm->section[(sec + 1) * m + i];
      if (rm->ones[i]) {
        for (int64_t p = b; p < e; ++p) s[rm->index[p]] -= r;
      } else {
        for (int64_t p = b; p < e; ++p) s[rm->index[p]] -= r * static_cast<T>(rm->value[p]);
      }
      *entries += e - b;
    }
  }
  *units += 4 * static_cast<uint64_t>(rho->length) * static_cast<uint64_t>(rm->sections);
}

// Full-form treatment of one gathered value: basic dropped (0), upper bound
// negated.
inline double full_sign(double v, int32_t status) {
  return status == 1 ? 0.0 : status == 2 ? -v : v;
}

// Sparse way's list after the sums: extended values rounded into the
// result, slots cleared; in the full form cancelled and basic entries
// dropped and upper-bound ones negated.
template <class T>
void finish_sparse(T* s, vrnidxvec* out, const vrnrowmat* rm, const int32_t* status,
                   uint64_t* units) {
  const bool full = full_form(rm);
  const T marker = static_cast<T>(kPivotRowCancelled);
  int32_t kept = 0;
  for (int32_t k = 0; k < out->count; ++k) {
    const int32_t j = out->indices[k];
    T v = s[j];
    if constexpr (!std::is_same_v<T, double>) {
      s[j] = 0;
      out->values[j] = static_cast<double>(v);
    }
    if (full) {
      if (v == marker || status[j] == 1) {
        out->values[j] = 0.0;
        continue;
      }
      if (status[j] == 2) out->values[j] = -out->values[j];
    }
    out->indices[kept++] = j;
  }
  if (full || !std::is_same_v<T, double>) *units += 4 * static_cast<uint64_t>(out->count);
  out->count = kept;
}

// Dense way's gathering scan over all N values (from the accumulator when
// extended), listing in increasing index order.
template <class T>
void gather_dense(T* s, vrnidxvec* out, const vrnrowmat* rm, const int32_t* status, int32_t k,
                  int32_t* first, uint64_t* units) {
  const bool full = full_form(rm);
  int32_t count = 0;
  int32_t below = 0;
  for (int32_t j = 0; j < out->dimension; ++j) {
    T v = s[j];
    if constexpr (!std::is_same_v<T, double>) {
      if (v == 0) continue;
      s[j] = 0;
      out->values[j] = static_cast<double>(v);
    }
    double x = out->values[j];
    if (x == 0.0) continue;
    if (full) {
      x = full_sign(x, status[j]);
      out->values[j] = x;
      if (x == 0.0) continue;
    }
    out->indices[count++] = j;
    if (j < k) ++below;
  }
  out->count = count;
  if (first != nullptr) *first = below;
  *units += (full ? 3 : 1) * static_cast<uint64_t>(out->dimension) + static_cast<uint64_t>(count);
}

// Sparse unless rho's rows hold more than N/8 entries (one row: sparse).
bool take_sparse(const vrnidxvec* out, const vrnsvec* rho, const vrnrowmat* rm, uint64_t* units) {
  if (rho->length == 1) return true;
  const int64_t limit = out->dimension / 8;
  int64_t sum = 0;
  for (int32_t k = 0; k < rho->length; ++k) {
    const int32_t i = rho->indices[k];
    sum += rm->end[i] - rm->start[i];
    *units += 3;
    if (sum > limit) return false;
  }
  return true;
}

// One entry of rho: the row's entries as they stand, no sums needed.
void single_row(vrnidxvec* out, const vrnsvec* rho, const vrnrowmat* rm, const int32_t* status,
                uint64_t* units, int64_t* entries) {
  const int32_t i = rho->indices[0];
  const double r = rho->values[0];
  const bool full = full_form(rm);
  int32_t count = 0;
  for (int64_t p = rm->start[i]; p < rm->end[i]; ++p) {
    const int32_t j = rm->index[p];
    double v = -r * rm->value[p];
    if (full) {
      if (status[j] == 1) continue;
      if (status[j] == 2) v = -v;
    }
    out->values[j] = v == 0.0 ? kPivotRowCancelled : v;
    out->indices[count++] = j;
  }
  out->count = count;
  *entries += rm->end[i] - rm->start[i];
  *units += (full ? 3 : 4) * static_cast<uint64_t>(rm->end[i] - rm->start[i]);
}

void pivot_row(vrnidxvec* out, const vrnsvec* rho, const vrnrowmat* rm, const int32_t* status,
               int64_t* counter, detclock* ticks, bool extended, int32_t k, int32_t* first,
               int64_t* total) {
  idxvec_clear(out, ticks);
  if (first != nullptr) *first = -1;
  uint64_t units = 0;
  if (total != nullptr) {
    for (int32_t e = 0; e < rho->length; ++e) {
      *total += rm->end[rho->indices[e]] - rm->start[rho->indices[e]];
    }
  }
  if (rho->length == 0) return;
  int64_t entries = 0;
  const bool sparse = take_sparse(out, rho, rm, &units);
  long double* acc = extended ? rm->acc : nullptr;
  if (sparse && rho->length == 1) {
    single_row(out, rho, rm, status, &units, &entries);
  } else if (sparse) {
    if (acc != nullptr) {
      sparse_way(acc, out, rho, rm, &units, &entries);
      finish_sparse(acc, out, rm, status, &units);
    } else {
      sparse_way(out->values, out, rho, rm, &units, &entries);
      finish_sparse(out->values, out, rm, status, &units);
    }
    units += 3 * static_cast<uint64_t>(entries);
  } else {
    if (acc != nullptr) {
      dense_way(acc, rho, rm, &entries, &units);
      gather_dense(acc, out, rm, status, k, first, &units);
    } else {
      dense_way(out->values, rho, rm, &entries, &units);
      gather_dense(out->values, out, rm, status, k, first, &units);
    }
    units += 3 * static_cast<uint64_t>(entries);
  }
  if (counter != nullptr) *counter += entries;
  ticks_charge(ticks, units);
}

}  // namespace

void spx_compute_pivot_row(vrnidxvec* out, const vrnsvec* rho, const vrnrowmat* rowmat,
                           const int32_t* status, int64_t* entries, detclock* ticks) {
  pivot_row(out, rho, rowmat, status, entries, ticks, true, out->dimension, nullptr, nullptr);
}

void spx_compute_pivot_row_split(int32_t k, vrnidxvec* out, const vrnsvec* rho,
                                 const vrnrowmat* rm, const int32_t* status, int32_t* first,
                                 int64_t* total, detclock* ticks) {
  pivot_row(out, rho, rm, status, nullptr, ticks, false, k, first, total);
}

void spx_compute_d_from_rows(int32_t n, double* d, const double* costs, const vrnsvec* y,
                             const int64_t* starts, const int64_t* ends, const int32_t* index,
                             const double* value, detclock* ticks) {
  uint64_t units = (costs != nullptr ? 2 : 1) * static_cast<uint64_t>(n > 0 ? n : 0);
  for (int32_t j = 0; j < n; ++j) d[j] = costs != nullptr ? costs[j] : 0.0;
  for (int32_t k = 0; k < y->length; ++k) {
    const int32_t i = y->indices[k];
    const double r = y->values[k];
    for (int64_t p = starts[i]; p < ends[i]; ++p) d[index[p]] -= r * value[p];
    units += 3 * static_cast<uint64_t>(ends[i] - starts[i]) + 4;
  }
  ticks_charge(ticks, units);
}

void spx_compute_pi_d(vrnlp* lp, double* pi, double* d, const double* costs, detclock* ticks) {
  vrnspxsoln* s = lp->sol;
  factor_btran(lp->factor, pi, s->cb, ticks);
  const vrnrowmat* rm = lp->rowmat;
  const int32_t n = lp->data->slack_end;
  const int32_t m = lp->data->rows;
  const int32_t* status = s->stat;
  long double* acc = rm->acc;
  uint64_t units = 0;
  // The multipliers as a packed vector over their non-zeros, for the sums.
  int64_t entries = 0;
  auto rows_of_pi = [&](auto* sums) {
    vrnsvec one;
    int32_t idx;
    double val;
    one.length = 1;
    one.indices = &idx;
    one.values = &val;
    for (int32_t i = 0; i < m; ++i) {
      if (pi[i] == 0.0) continue;
      idx = i;
      val = pi[i];
      dense_way(sums, &one, rm, &entries, &units);
    }
  };
  if (!full_form(rm)) {
    if (acc == nullptr) {
      for (int32_t j = 0; j < n; ++j) d[j] = costs != nullptr ? costs[j] : 0.0;
      units += (costs != nullptr ? 2 : 1) * static_cast<uint64_t>(n);
      rows_of_pi(d);
    } else {
      rows_of_pi(acc);
      for (int32_t j = 0; j < n; ++j) {
        d[j] = static_cast<double>(acc[j]) + (costs != nullptr ? costs[j] : 0.0);
        acc[j] = 0;
      }
      units += (costs != nullptr ? 3 : 2) * static_cast<uint64_t>(n);
    }
  } else {
    if (acc == nullptr) {
      for (int32_t j = 0; j < n; ++j) d[j] = 0.0;
      rows_of_pi(d);
    } else {
      rows_of_pi(acc);
      for (int32_t j = 0; j < n; ++j) {
        d[j] = static_cast<double>(acc[j]);
        acc[j] = 0;
      }
    }
    for (int32_t j = 0; j < n; ++j) {
      const double c = costs != nullptr ? costs[j] : 0.0;
      d[j] = status[j] == 2 ? c - d[j] : status[j] == 1 ? c : c + d[j];
    }
    units += (acc == nullptr ? 4 : 5) * static_cast<uint64_t>(n);
  }
  units += 3 * static_cast<uint64_t>(entries);
  ticks_charge(ticks, units);
}
