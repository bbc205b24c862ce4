// Common divisors of data, the objective lattice of a MIP and the relative
// gap.
//
// num_common_divisor finds the largest s with every value an integral
// multiple of s. Integral data, or data on multiples of 1/300 (thirds,
// quarters, fifths and their kin, as written in models), take an exact
// integer gcd; other data a floating Euclid in 80-bit precision, whose result
// is accepted only when every value is within the tolerance of a multiple.
// 0 means no usable step.
//
// The objective of a solution whose columns lie on x_j = o_j + k_j s_j is
//   sum c_j o_j + sum k_j c_j s_j + quadratic terms,
// so its values lie on offset + k gcd(c_j s_j, ...). The quadratic form is
// walked over one triangle of the stored symmetric Q of 1/2 x'Qx: an
// off-diagonal pair contributes q x_i x_k once at full value, a diagonal
// entry (q/2) x_k^2.
#include <math.h>

#include "mip/incumbent/incumbent.h"
#include "problem/lp.h"
#include "problem/lp_parts.h"
#include "qp/qobj.h"
#include "runtime/env.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"

namespace {

constexpr double kDivIntTol = 1e-10;
constexpr double kDivNoInt = 2100000000.0;

// E(a, b): Euclid's remainders until the remainder is within the tolerance;
// the last divisor is returned.
long double numdiv_euclid(long double a, long double b, long double t) {
  for (;;) {
    while (a >= b) {
      long double q = floorl(a / b);
      if (q < 1.0L) q = 1.0L;
      a = a - q * b;
    }
    if (a > t) {
      const long double c = a;
      a = b;
      b = c;
    } else {
      return b;
    }
  }
}

bool numdiv_is_bn(char c) { return c == 'B' || c == 'I' || c == 'N'; }

}  // namespace

int num_gcd_int(int a, int b) {
  while (b > 0) {
    while (a >= b) a = a % b;
    const int c = a;
    a = b;
    b = c;
  }
  return a;
}

double num_common_divisor(int64_t n, const double* v, int* kind, detclock* ticks, double tol) {
  if (n <= 0) {
    if (kind != nullptr) *kind = 1;
    return 0.0;
  }
  if (ticks == nullptr) ticks = default_tick_counter();
  const double e300 = 300.0 * kDivIntTol;
  bool integral = true;
  bool grid300 = true;
  bool finite = true;
  double lo = fabs(v[0]);
  double hi = lo;
  for (int64_t i = 0; i < n; ++i) {
    const double a = fabs(v[i]);
    // Written as "not within" so that a NaN or an infinity clears both flags
    // and never reaches the integer path.
    if (integral && !(a - floor(a + kDivIntTol) <= kDivIntTol)) integral = false;
    const double a300 = 300.0 * a;
    if (grid300 && !(a300 - floor(a300 + e300) <= e300)) grid300 = false;
    lo = fmin(lo, a);
    hi = fmax(hi, a);
    finite = finite && isfinite(a);
  }
  ticks_charge(ticks, static_cast<uint64_t>(n));
  if (kind != nullptr) *kind = integral ? 1 : grid300 ? 2 : 0;
  if (!finite) return 0.0;  // no value is a multiple of anything
  const double v0 = fabs(v[0]);
  if (hi - lo < kDivIntTol && lo > 0.0) {
    if (integral) return floor(v0 + 0.5);
    if (grid300) return floor(300.0 * v0 + 0.5) / 300.0;
    return v0;
  }
  if (integral || grid300) {
    const double m = integral ? 1.0 : 300.0;
    int g = m * v0 >= kDivNoInt ? 0 : static_cast<int>(floor(m * v0 + 0.5));
    for (int64_t i = 1; i < n && g != 0; ++i) {
      const double a = m * fabs(v[i]);
      if (a >= kDivNoInt) {
        g = 0;
        break;
      }
      g = num_gcd_int(g, static_cast<int>(floor(a + 0.5)));
    }
    return g / m;
  }
  const long double t = tol;
  long double r = v0;
  for (int64_t i = 1; i < n && r > 1e-4L; ++i) {
    const long double a = fabsl(static_cast<long double>(v[i]));
    if (a > t) r = numdiv_euclid(r, a, t);
  }
  if (!(r > 1e-4L)) return 0.0;
  for (int64_t k = 0; k < n; ++k) {
    const long double q = fabsl(static_cast<long double>(v[k])) / r;
    if (q > static_cast<long double>(kDivNoInt) || q - floorl(q + t) > t) return 0.0;
  }
  return static_cast<double>(r);
}

double num_common_divisor_pair(double a, double b, double tol) {
  const double v[2] = {a, b};
  return num_common_divisor(2, v, nullptr, default_tick_counter(), tol);
}

double num_common_divisor_pair2(double a, double b, double tol) {
  const double g = num_common_divisor_pair(a, b, tol);
  return g > 0.0 ? fabs(a * b) / g : 0.0;
}

int obj_integer_common_step(vrnenv* env, int32_t n, const int32_t* lin_cols,
                            const double* lin_coefs, int64_t nq, const int32_t* q_first,
                            const int32_t* q_second, const double* q_coefs, const char* ctype,
                            int* flag, double* step) {
  *step = 0.0;
  if (n < 0 || nq < 0) return 1003;
  const int64_t room = static_cast<int64_t>(n) + nq;
  auto* vals =
      static_cast<double*>(mem_malloc(env->allocator, sizeof(double) * (room > 0 ? room : 1)));
  if (vals == nullptr) {
    if (flag != nullptr) *flag = 1;
    return 1001;
  }
  auto type_ok = [&](int32_t j) { return ctype != nullptr && numdiv_is_bn(ctype[j]); };
  int64_t count = 0;
  int ok = 1;
  uint64_t units = 0;
  for (int32_t k = 0; k < n && ok != 0; ++k) {
    units += 2;
    const double c = lin_coefs[k];
    if (fabs(c) <= kDivIntTol) continue;
    if (!type_ok(lin_cols[k])) {
      ok = 0;
    } else {
      vals[count++] = c;
    }
  }
  for (int64_t k = 0; k < nq && ok != 0; ++k) {
    units += 2;
    double c = q_coefs[k];
    if (fabs(c) <= kDivIntTol) continue;
    if (!type_ok(q_first[k]) || !type_ok(q_second[k])) {
      ok = 0;
    } else {
      if (q_first[k] == q_second[k]) c *= 0.5;
      vals[count++] = c;
    }
  }
  detclock* ticks = lp_ticks(env);
  ticks_charge(ticks, units);
  int result = 0;
  if (ok != 0) {
    result = 1;
    if (count > 0) {
      const double s = num_common_divisor(count, vals, nullptr, ticks, kDivIntTol);
      *step = s;
      result = s - floor(s + kDivIntTol) <= kDivIntTol ? 1 : 0;
    }
  }
  if (flag != nullptr) *flag = result;
  mem_free(env->allocator, vals);
  return 0;
}

int mip_objective_step_core(vrnenv* env, int32_t n, const double* c, const double* gstep,
                            const double* goffset, int64_t nq, const int32_t* qcol,
                            const int32_t* qrow, const double* qval, double* step, double* offset) {
  *step = 0.0;
  *offset = 0.0;
  if (n < 0 || nq < 0) return 1003;
  const int64_t room = static_cast<int64_t>(n) + 3 * nq;
  auto* vals =
      static_cast<double*>(mem_malloc(env->allocator, sizeof(double) * (room > 0 ? room : 1)));
  if (vals == nullptr) return 1001;
  int64_t count = 0;
  double off = 0.0;
  bool none = false;
  uint64_t units = 0;
  for (int32_t j = 0; j < n && !none; ++j) {
    units += 2;
    if (fabs(c[j]) <= kDivIntTol) continue;
    if (gstep[j] == 0.0) {
      none = true;
    } else {
      vals[count++] = c[j] * gstep[j];
      off += c[j] * goffset[j];
    }
  }
  for (int64_t k = 0; k < nq && !none; ++k) {
    ++units;
    double q = qval[k];
    if (fabs(q) <= kDivIntTol) continue;
    const int32_t a = qcol[k];
    const int32_t b = qrow[k];
    if (a == b) q *= 0.5;
    if (gstep[a] == 0.0 || gstep[b] == 0.0) {
      none = true;
      break;
    }
    vals[count++] = gstep[a] * gstep[b] * q;
    if (fabs(goffset[b]) > kDivIntTol) vals[count++] = gstep[a] * goffset[b] * q;
    if (fabs(goffset[a]) > kDivIntTol) vals[count++] = gstep[b] * goffset[a] * q;
    off += goffset[a] * goffset[b] * q;
  }
  detclock* ticks = lp_ticks(env);
  ticks_charge(ticks, units);
  if (!none && count > 0) {
    const double s = num_common_divisor(count, vals, nullptr, ticks, kDivIntTol);
    if (s > 0.0) {
      // The lattice offset is only defined modulo the step; it is computed
      // in 80-bit precision so that a whole sum of offsets does not leave a
      // rounding residue just below the step.
      const long double ls = s;
      long double lo = off;
      lo = lo - floorl(lo / ls) * ls;
      double o = static_cast<double>(lo);
      if (o >= s - kDivIntTol || o <= kDivIntTol) o = 0.0;
      *step = s;
      *offset = o;
    }
  }
  mem_free(env->allocator, vals);
  return 0;
}

int mip_objective_step(vrnenv* env, vrnlp* problem, const vrngranularity* gran, double* step,
                       double* offset) {
  *step = 0.0;
  *offset = 0.0;
  if (!lp_is_valid(problem)) return 1009;
  if (lp_is_qcp(problem)) return 0;
  if (int rc = lp_flush_pending(env, problem)) return rc;
  // The granularity record comes with the MIP presolve that builds it; until
  // then every column's grid follows its type.
  (void)gran;
  const vrnlpdata* d = problem->data;
  const int32_t n = d->cols;
  const vrnqmatrix* qm = problem->quad != nullptr ? problem->quad->qmat : nullptr;
  int64_t nq = 0;
  if (qm != nullptr) {
    const int32_t qn = qm->qncols < n ? qm->qncols : n;
    if (qm->qisdiag != 0) {
      nq = qn;
    } else {
      for (int32_t k = 0; k < qn; ++k) nq += qm->qmatcnt[k];
    }
  }
  // One block: steps, offsets, then the walked triangle (col, row, value).
  uint64_t size = 0;
  if (!mem_size_add(&size, 4, uint64_t{sizeof(double)}, 2 * static_cast<uint64_t>(n),
                    uint64_t{sizeof(double)}, static_cast<uint64_t>(nq), uint64_t{sizeof(int32_t)},
                    static_cast<uint64_t>(nq), uint64_t{sizeof(int32_t)},
                    static_cast<uint64_t>(nq))) {
    return 1001;
  }
  auto* block = static_cast<unsigned char*>(mem_malloc(env->allocator, size > 0 ? size : 16));
  if (block == nullptr) return 1001;
  auto round16 = [](uint64_t b) { return (b + 15) & ~uint64_t{15}; };
  auto* gs = reinterpret_cast<double*>(block);
  double* go = gs + n;
  auto* qv = reinterpret_cast<double*>(block + round16(sizeof(double) * 2 * n));
  auto* qc = reinterpret_cast<int32_t*>(reinterpret_cast<unsigned char*>(qv) +
                                        round16(sizeof(double) * nq));
  auto* qr = reinterpret_cast<int32_t*>(reinterpret_cast<unsigned char*>(qc) +
                                        round16(sizeof(int32_t) * nq));
  for (int32_t j = 0; j < n; ++j) {
    gs[j] = d->ctype != nullptr && numdiv_is_bn(d->ctype[j]) ? 1.0 : 0.0;
    go[j] = 0.0;
  }
  int64_t used = 0;
  if (qm != nullptr) {
    // Q is never held scaled, so no unscaling is needed before the walk.
    const int32_t qn = qm->qncols < n ? qm->qncols : n;
    for (int32_t k = 0; k < qn; ++k) {
      if (qm->qisdiag != 0) {
        if (qm->qdiag[k] != 0.0) {
          qc[used] = k;
          qr[used] = k;
          qv[used++] = qm->qdiag[k];
        }
        continue;
      }
      const int64_t first = qm->qmatbeg[k];
      const int64_t last = first + qm->qmatcnt[k];
      for (int64_t p = first; p < last; ++p) {
        const int32_t i = qm->qmatind[p];
        if (i > k) continue;  // one triangle: the mirror holds the same value
        qc[used] = k;
        qr[used] = i;
        qv[used++] = qm->qmatval[p];
      }
    }
  }
  const int status =
      mip_objective_step_core(env, n, d->obj, gs, go, used, qc, qr, qv, step, offset);
  mem_free(env->allocator, block);
  return status;
}

double mip_rel_gap(int sense, double z, double b) {
  const double g = sense * (z - b) / (fabs(z) + 1e-10);
  if (fabs(g) <= 1e-10 || fabs(z - b) <= 1e-8) return 0.0;
  return g;
}
