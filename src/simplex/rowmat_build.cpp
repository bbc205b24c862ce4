// Building, filling, allocating and releasing the row-wise copy of the
// nonbasic matrix, and the choice between its nonbasic and full forms.
#include <math.h>
#include <string.h>

#include "factor/factor.h"
#include "problem/lp_parts.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"
#include "simplex/hidden_rows.h"
#include "simplex/rowmat.h"
#include "simplex/simplex.h"

namespace {

constexpr int32_t kFullMinStored = 24576;  // narrower problems keep the nonbasic form
constexpr double kOneTol = 1e-15;

bool flag_two(const vrnlp* lp, int32_t j) {
  const vrnspxwork* w = lp->work;
  return w != nullptr && w->flags != nullptr && w->flags_in_use && w->flags[j] == 2;
}

int32_t status_of(const vrnlp* lp, int32_t j) {
  const vrnspxsoln* s = lp->sol;
  return s != nullptr && s->stat != nullptr ? s->stat[j] : 0;
}

// Entries of the working matrix without the taken-out columns, one per
// slack: the work record keeps the count; without one it is counted.
int64_t working_entries(const vrnlp* lp, uint64_t* units) {
  const vrnlpdata* d = lp->data;
  if (lp->work != nullptr && lp->work->unfixed_nz > 0) return lp->work->unfixed_nz;
  int64_t nz = d->slack_end - d->icols;
  for (int32_t j = 0; j < d->icols; ++j) {
    if (!flag_two(lp, j)) nz += d->matcnt[j];
  }
  *units += 3 * static_cast<uint64_t>(d->icols);
  return nz;
}

void free_form(vrnenv* env, vrnrowmat* rm) {
  mem_free_null(env->allocator, &rm->section);
  mem_free_null(env->allocator, &rm->ones);
  rm->sections = 0;
}

void clear_dual_pivot_row(vrnenv* env, vrnlp* lp) {
  if (lp->dual != nullptr) idxvec_clear(&lp->dual->pivot_row, lp_ticks(env));
}

// Section count of the full form from the working nonzeros z; 0 when the
// table would not fit.
int64_t section_count(int64_t z, int64_t m, int64_t big_n) {
  int64_t s = static_cast<double>(z) * 512.0 >= static_cast<double>(m) * static_cast<double>(big_n)
                  ? big_n / 8192
                  : z / (16 * m);
  if (s <= 0) s = 1;
  if (s >= 2147483646) s = 2147483646;
  if (m > 0 && s >= INT64_MAX / m) return 0;
  return s;
}

// Section pointers of row r: K m + r is the first entry whose variable is at
// least K w; S m + r the row's end.
uint64_t set_sections(vrnrowmat* rm, int32_t r, int64_t big_n) {
  const int64_t m = rm->rows, s = rm->sections, w = big_n / s;
  int64_t p = rm->start[r];
  const int64_t e = rm->end[r];
  uint64_t set_to_end = 0;
  for (int64_t k = 0; k < s; ++k) {
    while (p < e && rm->index[p] < k * w) ++p;
    rm->section[k * m + r] = p;
    if (p == e) ++set_to_end;
  }
  rm->section[s * m + r] = e;
  return set_to_end + 1;
}

// All-ones mask of the full form and the decision for it: 1 full, 0
// nonbasic (mask freed), -1 out of memory.
int decide_full(vrnenv* env, vrnlp* lp, vrnrowmat* rm, int64_t nz, uint64_t* units) {
  const vrnlpdata* d = lp->data;
  const int32_t m = d->rows;
  if (!(d->icols > kFullMinStored && 8 * int64_t{m} < d->icols && 32 * int64_t{m} < nz)) return 0;
  rm->ones = static_cast<uint8_t*>(mem_malloc(env->allocator, m > 0 ? m : 1));
  if (rm->ones == nullptr) return -1;
  for (int32_t r = 0; r < m; ++r) rm->ones[r] = d->sense[r] != 'G';
  for (int32_t j = 0; j < d->icols; ++j) {
    if (flag_two(lp, j)) continue;
    const int64_t beg = d->matbeg[j];
    for (int64_t p = beg; p < beg + d->matcnt[j]; ++p) {
      if (fabs(d->matval[p] - 1.0) > kOneTol) rm->ones[d->matind[p]] = 0;
    }
    *units += 2 * static_cast<uint64_t>(d->matcnt[j]) + 1;
  }
  int64_t g = 0;
  for (int32_t r = 0; r < m; ++r) g += rm->ones[r];
  *units += 3 * static_cast<uint64_t>(m);
  if (2 * g < m && 128 * int64_t{m} >= nz) {
    mem_free_null(env->allocator, &rm->ones);
    return 0;
  }
  return 1;
}

// A larger copy in place of the problem's: the form's blocks move along.
vrnrowmat* replace_copy(vrnenv* env, vrnlp* lp, vrnrowmat* rm, int64_t capacity) {
  int status = 0;
  vrnrowmat* fresh = rowmat_alloc(env, rm->rows, capacity, &status);
  if (fresh == nullptr) return nullptr;
  fresh->section = rm->section;
  fresh->ones = rm->ones;
  fresh->acc = rm->acc;
  fresh->acc_count = rm->acc_count;
  rm->section = nullptr;
  rm->ones = nullptr;
  rm->acc = nullptr;
  rowmat_destroy(env, &lp->rowmat);
  clear_dual_pivot_row(env, lp);
  lp->rowmat = fresh;
  return fresh;
}

}  // namespace

bool rowmat_taken_out(const vrnlp* lp, int32_t j) { return j < lp->data->icols && flag_two(lp, j); }

vrnrowmat* rowmat_alloc(vrnenv* env, int32_t rows, int64_t capacity, int* status) {
  *status = 1001;
  uint64_t total = 0;
  if (rows < 0 || capacity < 0 ||
      !mem_size_add(&total, 5, sizeof(vrnrowmat), 1, sizeof(int64_t), rows, sizeof(int64_t), rows,
                    sizeof(int32_t), capacity, sizeof(double), capacity)) {
    return nullptr;
  }
  char* b = static_cast<char*>(mem_malloc(env->allocator, total));
  if (b == nullptr) return nullptr;
  auto* rm = reinterpret_cast<vrnrowmat*>(b);
  memset(rm, 0, sizeof *rm);
  uint64_t at = 0;
  mem_size_add(&at, 1, sizeof(vrnrowmat), 1);
  rm->start = reinterpret_cast<int64_t*>(b + at);
  mem_size_add(&at, 1, sizeof(int64_t), rows);
  rm->end = reinterpret_cast<int64_t*>(b + at);
  mem_size_add(&at, 1, sizeof(int64_t), rows);
  rm->index = reinterpret_cast<int32_t*>(b + at);
  mem_size_add(&at, 1, sizeof(int32_t), capacity);
  rm->value = reinterpret_cast<double*>(b + at);
  rm->rows = rows;
  rm->capacity = capacity;
  *status = 0;
  return rm;
}

void rowmat_destroy(vrnenv* env, vrnrowmat** rm) {
  if (*rm == nullptr) return;
  free_form(env, *rm);
  mem_free_null(env->allocator, &(*rm)->acc);
  mem_free_null(env->allocator, rm);
}

void rowmat_free(vrnenv* env, vrnlp* lp) {
  rowmat_destroy(env, &lp->rowmat);
  clear_dual_pivot_row(env, lp);
  hidden_rows_free_row_ends(env, lp);
}

void rowmat_invalidate(vrnenv* env, vrnlp* lp) {
  if (lp->rowmat == nullptr) return;
  lp->rowmat->valid = 0;
  hidden_rows_free_row_ends(env, lp);
}

void rowmat_invalidate_and_links(vrnenv* env, vrnlp* lp) {
  rowmat_invalidate(env, lp);
  if (lp->linkrec != nullptr) {
    lp->linkrec->count = 0;
    lp->linkrec->fixed_count = -1;
  }
}

int rowmat_alloc_empty(vrnenv* env, vrnlp* lp, int64_t capacity) {
  rowmat_free(env, lp);
  int status = 0;
  lp->rowmat = rowmat_alloc(env, lp->data->rows, capacity, &status);
  return status;
}

int rowmat_realloc_accumulator(vrnenv* env, vrnlp* lp) {
  vrnrowmat* rm = lp->rowmat;
  if (rm == nullptr) return 0;
  mem_free_null(env->allocator, &rm->acc);
  rm->acc_count = 0;
  const int32_t n = lp->data->slack_end;
  rm->acc = static_cast<long double*>(
      mem_calloc(env->allocator, n > 0 ? n : 1, sizeof(long double)));
  if (rm->acc == nullptr) return 1001;
  rm->acc_count = n;
  return 0;
}

int rowmat_fill(vrnenv* env, vrnrowmat* rm, vrnlp* lp, const double* lower, const double* upper,
                int mode) {
  const vrnlpdata* d = lp->data;
  const int32_t m = d->rows, nst = d->icols, big_n = d->slack_end;
  const bool flags = mode != kRowmatPlain;
  const bool pair = lower != nullptr && upper != nullptr;
  rm->valid = 0;
  hidden_rows_free_row_ends(env, lp);
  uint64_t units = static_cast<uint64_t>(m);
  int64_t* cnt = rm->end;
  for (int32_t r = 0; r < m; ++r) cnt[r] = 0;
  for (int32_t j = 0; j < nst; ++j) {
    const bool skip = flags && flag_two(lp, j) && (!pair || lower[j] >= upper[j]);
    if (skip) continue;
    const int64_t beg = d->matbeg[j];
    for (int64_t p = beg; p < beg + d->matcnt[j]; ++p) ++cnt[d->matind[p]];
  }
  units += (pair ? 3 : 2) * static_cast<uint64_t>(nst);
  if (flags) {
    for (int32_t j = nst; j < big_n; ++j) ++cnt[d->slack_row[j - nst]];
    units += 2 * static_cast<uint64_t>(big_n - nst);
  }
  int64_t total = 0;
  for (int32_t r = 0; r < m; ++r) {
    rm->start[r] = total;
    total += cnt[r];
  }
  units += 3 * static_cast<uint64_t>(m);
  if (rm->capacity < total) {
    ticks_charge(lp_ticks(env), units);
    vrnrowmat* fresh = replace_copy(env, lp, rm, total);
    if (fresh == nullptr) {
      rowmat_free(env, lp);
      return 1001;
    }
    return rowmat_fill(env, fresh, lp, lower, upper, mode);
  }
  for (int32_t r = 0; r < m; ++r) rm->end[r] = rm->start[r];
  units += 2 * static_cast<uint64_t>(m);
  mem_free_null(env->allocator, &rm->section);
  rm->sections = 0;
  int64_t sections = 0;
  if (mode == kRowmatFull) {
    sections = section_count(working_entries(lp, &units), m, big_n);
    uint64_t bytes = 0;
    if (sections == 0 || !mem_size_add(&bytes, 1, sizeof(int64_t), (sections + 1) * int64_t{m})) {
      return 1001;
    }
    rm->section = static_cast<int64_t*>(mem_malloc(env->allocator, bytes > 0 ? bytes : 1));
    if (rm->section == nullptr) return 1001;
  }
  int32_t* idx = rm->index;
  double* val = rm->value;
  int64_t* end = rm->end;
  int64_t placed = 0;
  for (int32_t j = 0; j < nst; ++j) {
    if (flags && flag_two(lp, j)) continue;
    const int32_t st = flags ? status_of(lp, j) : 0;
    units += 1;
    if (mode == kRowmatNonbasic && st == 1) continue;
    const bool negate = mode == kRowmatNonbasic && st == 2;
    const int64_t beg = d->matbeg[j];
    const int32_t c = d->matcnt[j];
    for (int64_t p = beg; p < beg + c; ++p) {
      const int64_t q = end[d->matind[p]]++;
      idx[q] = j;
      val[q] = negate ? -d->matval[p] : d->matval[p];
    }
    placed += c;
  }
  if (flags) {
    for (int32_t j = nst; j < big_n; ++j) {
      if (mode == kRowmatNonbasic && status_of(lp, j) == 1) continue;
      const int32_t k = j - nst;
      const int64_t q = end[d->slack_row[k]]++;
      idx[q] = j;
      val[q] = d->slack_sign[k];
      ++placed;
    }
  }
  units += 7 * static_cast<uint64_t>(placed);
  if (mode == kRowmatFull) {
    rm->sections = static_cast<int32_t>(sections);
    units += static_cast<uint64_t>(placed) + 2 * static_cast<uint64_t>(m);
    for (int32_t r = 0; r < m; ++r) units += set_sections(rm, r, big_n);
  }
  rm->valid = 1;
  ticks_charge(lp_ticks(env), units);
  return 0;
}

int rowmat_build(vrnenv* env, vrnlp* lp) {
  if (!lp_is_valid(lp)) return 1009;
  vrnrowmat* rm = lp->rowmat;
  if (rm != nullptr && rm->valid) return 0;
  const vrnlpdata* d = lp->data;
  vrnlinkrec* link = lp->linkrec;
  const bool pair = link != nullptr && link->pair_lb != nullptr && link->pair_ub != nullptr;
  uint64_t units = 0;
  const bool reuse = pair && rm != nullptr && link->fixed_count >= 0;
  if (!reuse) {
    int64_t need = d->slack_end - d->icols;
    if (pair) {
      int32_t fixed = 0;
      for (int32_t j = 0; j < d->icols; ++j) {
        if (link->pair_lb[j] >= link->pair_ub[j] && flag_two(lp, j)) {
          ++fixed;
        } else {
          need += d->matcnt[j];
        }
      }
      link->fixed_count = fixed;
      units += 3 * static_cast<uint64_t>(d->icols);
    } else {
      need = working_entries(lp, &units);
    }
    if (rm == nullptr || rm->capacity < need) {
      rowmat_free(env, lp);
      int status = 0;
      rm = rowmat_alloc(env, d->rows, need, &status);
      if (rm == nullptr) return status;
      lp->rowmat = rm;
    }
  }
  free_form(env, rm);
  int status = 0;
  if (lp->factor != nullptr && factor_head(lp->factor)->extended) {
    status = rowmat_realloc_accumulator(env, lp);
  } else {
    mem_free_null(env->allocator, &rm->acc);
    rm->acc_count = 0;
  }
  int full = 0;
  if (status == 0) {
    full = decide_full(env, lp, rm, working_entries(lp, &units), &units);
    if (full < 0) status = 1001;
  }
  ticks_charge(lp_ticks(env), units);
  if (status == 0) {
    status = rowmat_fill(env, rm, lp, pair ? link->pair_lb : nullptr,
                         pair ? link->pair_ub : nullptr, full ? kRowmatFull : kRowmatNonbasic);
  }
  if (status != 0) rowmat_free(env, lp);
  return status;
}
