// Rows whose fractional coefficients are small fractions that one factor
// would scale to integers, 1047. Each coefficient of a non-fixed column is
// taken apart into its integral part n and fractional part t; t is matched
// against F/B for the denominators of kIden (numerators 0 to 78) and then of
// kIden2 (numerators from kIden prime to B). The least common multiples that
// combine the fractions of a row give up beyond 1000.
#include <math.h>
#include <stdint.h>

#include <numeric>

#include "api/datacheck_scans.h"
#include "problem/lp.h"
#include "runtime/env.h"
#include "runtime/mem.h"

namespace {

constexpr int kIden[] = {1, 3, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47, 53, 61, 67, 71, 79};
constexpr int kIden2[] = {6,  9,  12, 14, 15, 18, 21, 22, 24, 26, 28, 30, 31, 33, 34, 35,
                          36, 38, 39, 42, 44, 45, 46, 48, 49, 51, 52, 54, 55, 56, 57, 58,
                          59, 60, 62, 63, 65, 66, 68, 69, 70, 72, 73, 74, 75, 76, 77, 78};
constexpr double kDatacheckFractionsEps = 1e-10;
constexpr int64_t kLcmLimit = 1000;
constexpr int kMaxNumerator = 78;

struct fraction {
  int64_t num, den;
};

// The F/B nearest to t among the candidates; found when within kDatacheckFractionsEps, a later
// candidate replacing an earlier one only when strictly nearer.
struct nearest {
  double dist = 1.0;
  int F = -1, B = 0;
  void offer(int f, int b, double t) {
    const double dd = fabs(static_cast<double>(f) / b - t);
    if (dd < kDatacheckFractionsEps && dd < dist) dist = dd, F = f, B = b;
  }
};

bool classify(double a, bool* integral, fraction* out) {
  const double m = fabs(a);
  const double n = trunc(m);
  const double t = m - n;
  *integral = t < kDatacheckFractionsEps;
  if (*integral || !(t < 1 - kDatacheckFractionsEps) || !(n < 1000)) return false;
  nearest best;
  for (size_t k = 1; k < sizeof kIden / sizeof kIden[0]; ++k) {
    const int B = kIden[k];
    const int top = B < kMaxNumerator ? B : kMaxNumerator;
    const int F = static_cast<int>(floor(t * B));
    for (int f : {F, F + 1}) {
      if (f >= 0 && f <= top) best.offer(f, B, t);
    }
  }
  if (best.F < 0) {
    for (int B : kIden2) {
      for (int f : kIden) {
        if (f <= B && std::gcd(f, B) == 1) best.offer(f, B, t);
      }
    }
  }
  if (best.F < 0) return false;
  *out = {static_cast<int64_t>(n) * best.B + best.F, best.B};
  return true;
}

// lcm(acc, v), or -1 once it passes kLcmLimit (and for an abandoned acc).
int64_t lcm_step(int64_t acc, int64_t v) {
  if (acc < 0 || v <= 0) return -1;
  const int64_t l = acc / std::gcd(acc, v) * v;
  return l > kLcmLimit ? -1 : l;
}

int scan_row(vrnenv* env, int32_t row, const fraction* fr, int64_t count, bool has_integral) {
  int64_t L = 1;
  for (int64_t k = 0; k < count; ++k) L = lcm_step(L, fr[k].num);
  if (L > 0) {
    int64_t M = 1;
    for (int64_t k = 0; k < count; ++k) M = lcm_step(M, L / fr[k].num * fr[k].den);
    if (M < 0) return 0;
    if (has_integral) {
      if (M >= kLcmLimit) return 0;
      const wp_scale w{0, static_cast<int32_t>(M), 1, row};
      return datacheck_warn(env, 1047, &w);
    }
    const int64_t q = M / L, r = M % L;
    if (r == 0) {
      const wp_scale w{static_cast<int32_t>(q), 0, 0, row};
      return datacheck_warn(env, 1047, &w);
    }
    const int64_t g = std::gcd(L, r);
    const wp_scale w{static_cast<int32_t>(q), static_cast<int32_t>(r / g),
                     static_cast<int32_t>(L / g), row};
    return datacheck_warn(env, 1047, &w);
  }
  int64_t D = 1;
  for (int64_t k = 0; k < count; ++k) D = lcm_step(D, fr[k].den);
  if (D < 0 || D >= kLcmLimit) return 0;
  const wp_scale w{0, static_cast<int32_t>(D), 1, row};
  return datacheck_warn(env, 1047, &w);
}

}  // namespace

int datacheck_row_fractions(vrnenv* env, vrnlp* lp) {
  dc_rowwise rw{};
  if (const int rc = dc_rowwise_make(env, lp, true, &rw); rc != 0) return rc;
  int64_t widest = 1;
  for (int32_t i = 0; i < rw.rows; ++i) {
    const int64_t n = rw.start[i + 1] - rw.start[i];
    if (n > widest) widest = n;
  }
  auto* fr = static_cast<fraction*>(mem_malloc(env->allocator, widest * sizeof(fraction)));
  if (fr == nullptr) {
    dc_rowwise_free(env, &rw);
    return 1001;
  }
  int rc = 0;
  for (int32_t i = 0; i < rw.rows && rc == 0; ++i) {
    int64_t count = 0;
    bool has_integral = false;
    for (int64_t k = rw.start[i]; k < rw.start[i + 1]; ++k) {
      bool integral = false;
      if (classify(rw.value[k], &integral, &fr[count])) ++count;
      has_integral = has_integral || integral;
    }
    if (count > 0) rc = scan_row(env, i, fr, count, has_integral);
  }
  mem_free_null(env->allocator, &fr);
  dc_rowwise_free(env, &rw);
  return rc;
}
