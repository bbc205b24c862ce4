// Room in the column-wise matrix: reserving capacity by the growth rule,
// packing the columns without gaps, and finding a coefficient in a column.
#include "params/params.h"
#include "problem/lp.h"
#include "runtime/ticks.h"

namespace {

constexpr int64_t kIntCap = 2147483647;
constexpr int64_t kLongCap = 9223372036854775807LL;

// The new capacity for a needed total: the hidden growth parameter when it
// is 0 or more, else 20% plus a constant (proportional) or the constant alone.
int64_t grown(int64_t cap, int64_t needed, int64_t param, int proportional, int64_t constant,
              int64_t limit) {
  if (cap >= needed) return cap;
  int64_t next;
  if (param >= 0) {
    next = needed > limit - param ? limit : needed + param;
  } else if (proportional) {
    const double v = static_cast<double>(needed) * 1.2 + static_cast<double>(constant);
    next = v >= static_cast<double>(limit) ? limit : static_cast<int64_t>(v);
  } else {
    next = needed > limit - constant ? limit : needed + constant;
  }
  return next > needed ? next : needed;
}

}  // namespace

int lp_room_target(vrnenv* env, const vrnlpdata* d, int64_t cols, int64_t rows, int64_t nz,
                   int proportional, int32_t* col_cap, int32_t* row_cap, int64_t* nz_cap) {
  // A total that wrapped below zero would shrink the arrays.
  if (rows < 0 || cols < 0 || nz < 0 || cols > kIntCap || rows > kIntCap) return 1810;
  int32_t pr = -1, pc = -1;
  int64_t pn = -1;
  param_get_int(env, 1046, &pr);
  param_get_int(env, 1047, &pc);
  param_get_long(env, 1048, &pn);
  *col_cap = static_cast<int32_t>(grown(d->col_cap, cols, pc, proportional, 100, kIntCap));
  *row_cap = static_cast<int32_t>(grown(d->row_cap, rows, pr, proportional, 100, kIntCap));
  *nz_cap = grown(d->nz_cap, nz, pn, proportional, 500, kLongCap);
  return 0;
}

int lp_reserve(vrnenv* env, vrnlp* lp, int64_t cols, int64_t rows, int64_t nz,
               int proportional) {
  vrnlpdata* d = lp->data;
  int32_t nc = 0, nr = 0;
  int64_t nn = 0;
  if (int rc = lp_room_target(env, d, cols, rows, nz, proportional, &nc, &nr, &nn)) return rc;
  if (nc == d->col_cap && nr == d->row_cap && nn == d->nz_cap) return 0;
  double* obj = d->obj;
  double* rhs = d->rhs;
  char* sense = d->sense;
  int64_t* beg = d->matbeg;
  int32_t* cnt = d->matcnt;
  int32_t* ind = d->matind;
  double* val = d->matval;
  double* lb = d->lb;
  double* ub = d->ub;
  double* rng = d->rngval;
  char* ct = d->ctype;
  return lp_grow_capacity(env, lp, &obj, &rhs, &sense, &beg, &cnt, &ind, &val, &lb, &ub, &rng,
                          &ct, nc, nr, nn, 0);
}

void lp_matrix_squeeze(vrnlpdata* d, detclock* ticks) {
  const int32_t n = d->icols;
  if (n == 0) return;
  int64_t* end = d->matend;
  auto col_end = [&](int32_t j) { return end != nullptr ? end[j] : d->matbeg[j] + d->matcnt[j]; };
  if (d->matbeg[0] == 0) {
    int32_t j = 0;
    while (j + 1 < n && col_end(j) == d->matbeg[j + 1]) ++j;
    ticks_charge(ticks, static_cast<uint64_t>(j + 1));
    if (j + 1 >= n) return;
  }
  int64_t top = 0;
  for (int32_t j = 0; j < n; ++j) {
    const int64_t b = d->matbeg[j];
    const int64_t e = col_end(j);
    if (b < e && b != top) {
      // Moving down never overtakes the source: top <= b.
      for (int64_t k = b; k < e; ++k) {
        d->matind[top + (k - b)] = d->matind[k];
        d->matval[top + (k - b)] = d->matval[k];
      }
    }
    const int64_t c = e > b ? e - b : 0;
    d->matbeg[j] = top;
    d->matcnt[j] = static_cast<int32_t>(c);
    if (end != nullptr) end[j] = top + c;
    top += c;
  }
  ticks_charge(ticks, static_cast<uint64_t>(n) + static_cast<uint64_t>(top));
}

void lp_find_coef(const vrnlpdata* d, int32_t row, int32_t col, int* found, int64_t* pos,
                  detclock* ticks) {
  const int64_t b = d->matbeg[col];
  const int64_t e = d->matend != nullptr ? d->matend[col] : b + d->matcnt[col];
  for (int64_t k = b; k < e; ++k) {
    if (d->matind[k] == row) {
      ticks_charge(ticks, static_cast<uint64_t>(k - b + 1));
      *found = 1;
      *pos = k;
      return;
    }
  }
  ticks_charge(ticks, static_cast<uint64_t>(e - b));
  *found = 0;
  *pos = e;
}

int ptr_array_any(const char* const* names, int64_t count) {
  if (names == nullptr) return 0;
  for (int64_t i = 0; i < count; ++i) {
    if (names[i] != nullptr) return 1;
  }
  return 0;
}
