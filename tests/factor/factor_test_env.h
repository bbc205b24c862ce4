// Fixtures of the factor engine tests: an environment over the counting test
// allocator, problems built from sparse column lists (every row of sense 'L'
// unless told otherwise, so that every row has a slack), seeded random bases,
// and an independent check that L*U rebuilt from the factor's arrays equals
// the permuted basis matrix.
#pragma once

#include <gtest/gtest.h>
#include <math.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "../runtime/test_allocator.h"
#include "factor/factor_engine.h"
#include "params/params.h"
#include "problem/lp.h"
#include "runtime/env.h"
#include "varno.h"

namespace ftest {

// Rank of a dense matrix by long-double elimination with full pivoting
// (entries below 1e-12 count as zero); the matrix is consumed.
inline int32_t dense_rank(std::vector<std::vector<long double>> a) {
  const int32_t m = static_cast<int32_t>(a.size());
  const int32_t n = m > 0 ? static_cast<int32_t>(a[0].size()) : 0;
  std::vector<char> ru(m, 0), cu(n, 0);
  int32_t rank = 0;
  for (;;) {
    long double big = 1e-12L;
    int32_t bi = -1, bj = -1;
    for (int32_t i = 0; i < m; ++i) {
      for (int32_t j = 0; j < n && !ru[i]; ++j) {
        if (!cu[j] && fabsl(a[i][j]) > big) big = fabsl(a[i][j]), bi = i, bj = j;
      }
    }
    if (bi < 0) return rank;
    ++rank;
    ru[bi] = 1;
    cu[bj] = 1;
    for (int32_t i = 0; i < m; ++i) {
      if (ru[i] || a[i][bj] == 0.0L) continue;
      const long double l = a[i][bj] / a[bi][bj];
      for (int32_t j = 0; j < n; ++j) a[i][j] -= l * a[bi][j];
    }
  }
}


// A test-only copy with a tiny start maximum: every size check and growth
// refusal is reachable with small bases. Its record has copy B's layout.
struct CopyTiny {
  using Start = int32_t;
  using Value = double;
  static constexpr int kExtended = 0;
  static constexpr int kNarrow = 1;
  static constexpr char kName = 'T';
  static constexpr int64_t kStartMax = 2000;
  static constexpr int64_t kFileLimit = 2000;
  static constexpr double kFileLimitD = 2000.0;
  static constexpr int64_t kGrowLimit = varno::factor_grow_limit(kStartMax);
  static constexpr int kStartBytes = 4;
  static constexpr double kDrop = 1e-13;
  static constexpr double kSecondDrop = 1e-7;
  static constexpr double kRowSpikeLimit = 1e8;
  static constexpr double kColSpikeLimit = 1e8;
};

struct Column {
  std::vector<int32_t> rows;
  std::vector<double> vals;
};

// A sparse matrix by columns with m rows.
struct Matrix {
  int32_t m = 0;
  std::vector<Column> cols;
};

struct FactorEnv {
  TestAllocator alloc;
  VRNENV handle = nullptr;
  vrnenv* env = nullptr;
  std::vector<vrnlp*> problems;

  FactorEnv() {
    int status = -1;
    handle = VRNEopenVARNOallocator(alloc.get(), &status);
    EXPECT_EQ(status, 0);
    env = handle->internal;
  }
  ~FactorEnv() {
    for (vrnlp*& lp : problems) lp_free(env, &lp);
    EXPECT_EQ(VRNcloseVARNO(&handle), 0);
    EXPECT_EQ(alloc.live, 0) << "blocks leaked";
  }
  void set_int(int id, int v) { ASSERT_EQ(param_set_int(env, id, v), 0); }

  // A problem whose structural columns are the matrix's columns; rows get
  // sense 'L' (slack +1) unless senses says otherwise ('G' gives -1).
  vrnlp* problem(const Matrix& a, const std::string& senses = "") {
    int status = 0;
    vrnlp* lp = lp_create(env, &status, "factor");
    EXPECT_EQ(status, 0);
    const int32_t n = static_cast<int32_t>(a.cols.size());
    std::vector<int64_t> beg(n + 1, 0);
    std::vector<int32_t> cnt(n), ind;
    std::vector<double> val, obj(n, 0.0), lb(n, 0.0), ub(n, 1e20), rhs(a.m, 1.0);
    for (int32_t j = 0; j < n; ++j) {
      beg[j] = static_cast<int64_t>(ind.size());
      cnt[j] = static_cast<int32_t>(a.cols[j].rows.size());
      ind.insert(ind.end(), a.cols[j].rows.begin(), a.cols[j].rows.end());
      val.insert(val.end(), a.cols[j].vals.begin(), a.cols[j].vals.end());
    }
    std::string sense = senses.empty() ? std::string(a.m, 'L') : senses;
    // Ranged rows ('R') get the range 2.
    std::vector<double> rng(a.m, 2.0);
    const bool ranged = sense.find('R') != std::string::npos;
    EXPECT_EQ(lp_copylp(env, lp, n, a.m, 1, obj.data(), rhs.data(), sense.data(), beg.data(),
                        cnt.data(), ind.data(), val.data(), lb.data(), ub.data(),
                        ranged ? rng.data() : nullptr, nullptr, nullptr),
              0);
    EXPECT_EQ(lp_flush_pending(env, lp), 0);
    problems.push_back(lp);
    return lp;
  }
};

// Variable index of the slack of row r in a problem whose rows are all 'L'
// or 'G' and which has no ranged rows.
inline int32_t slack_of(const vrnlp* lp, int32_t r) { return lp->data->icols + r; }

// m x m bases: each column 3..8 random entries, a permuted diagonal that
// keeps it nonsingular, and a dense-ish nucleus block of the given share.
inline Matrix random_basis(int32_t m, uint32_t seed, double nucleus_share) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> val(-1.0, 1.0);
  std::uniform_int_distribution<int32_t> row(0, m - 1 < 0 ? 0 : m - 1);
  std::vector<int32_t> perm(m);
  for (int32_t i = 0; i < m; ++i) perm[i] = i;
  std::shuffle(perm.begin(), perm.end(), gen);
  Matrix a;
  a.m = m;
  a.cols.resize(m);
  const int32_t nuc = static_cast<int32_t>(nucleus_share * m);
  for (int32_t j = 0; j < m; ++j) {
    std::vector<double> dense_col;
    std::vector<char> used(m, 0);
    Column& c = a.cols[j];
    auto add = [&](int32_t r, double v) {
      if (used[r]) return;
      used[r] = 1;
      c.rows.push_back(r);
      c.vals.push_back(v);
    };
    add(perm[j], 2.0 + val(gen));
    const int32_t extra = 2 + static_cast<int32_t>(gen() % 6);
    for (int32_t t = 0; t < extra; ++t) {
      // Below-diagonal entries keep the bulk triangular; the nucleus columns
      // take rows anywhere among the nucleus rows, so that they couple.
      const int32_t r = row(gen);
      if (j < nuc) {
        add(perm[r % nuc], val(gen));
      } else if (r > j) {
        add(perm[r], val(gen));
      }
    }
  }
  return a;
}

// Random candidates: n columns of 1..4 entries on m rows, every fifth
// a sum of two earlier ones (dependent).
inline Matrix random_candidates(int32_t m, int32_t n, uint32_t seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> val(0.5, 2.0);
  Matrix a;
  a.m = m;
  for (int32_t j = 0; j < n; ++j) {
    Column c;
    if (j % 5 == 4 && j >= 2) {
      std::vector<double> dense(m, 0.0);
      for (int32_t s : {j - 1, j - 3}) {
        for (size_t t = 0; t < a.cols[s].rows.size(); ++t) {
          dense[a.cols[s].rows[t]] += a.cols[s].vals[t];
        }
      }
      for (int32_t i = 0; i < m; ++i) {
        if (dense[i] != 0.0) c.rows.push_back(i), c.vals.push_back(dense[i]);
      }
    } else {
      std::vector<char> used(m, 0);
      const int32_t k = 1 + static_cast<int32_t>(gen() % 4);
      for (int32_t t = 0; t < k; ++t) {
        const int32_t r = static_cast<int32_t>(gen() % m);
        if (used[r]) continue;
        used[r] = 1;
        c.rows.push_back(r);
        c.vals.push_back(gen() % 2 ? val(gen) : -val(gen));
      }
    }
    a.cols.push_back(c);
  }
  return a;
}

// A full m x m block, diagonally dominant, for the dense kernel's path.
inline Matrix dense_block(int32_t m, uint32_t seed) {
  Matrix a;
  a.m = m;
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> val(-1.0, 1.0);
  a.cols.resize(m);
  for (int32_t j = 0; j < m; ++j) {
    for (int32_t i = 0; i < m; ++i) {
      a.cols[j].rows.push_back(i);
      a.cols[j].vals.push_back(val(gen) + (i == j ? 4.0 : 0.0));
    }
  }
  return a;
}

// Independent check: rebuilds L*D*U from the factor's L columns, pivots and
// U rows (not from the column-wise U copy) and compares it with the basis
// matrix permuted by the factor's maps. Returns the largest error relative
// to max(1, magnitude of the terms) of each entry.
template <class C>
double product_error(const vrnlp* lp, const std::vector<int32_t>& head) {
  const auto* f = reinterpret_cast<const varno::FactorRec<C>*>(lp->factor);
  const int32_t m = f->dim;
  const vrnlpdata* d = lp->data;
  // U by column: position k, value.
  std::vector<std::vector<std::pair<int32_t, long double>>> ucols(m);
  for (int32_t k = 0; k < m; ++k) {
    for (int64_t t = f->row_beg[k]; t < f->row_end[k]; ++t) {
      ucols[f->rf_ind[t]].push_back({k, static_cast<long double>(f->rf_val[t])});
    }
  }
  std::vector<long double> acc(m), mag(m);
  double worst = 0.0;
  for (int32_t c = 0; c < m; ++c) {
    std::fill(acc.begin(), acc.end(), 0.0L);
    std::fill(mag.begin(), mag.end(), 0.0L);
    auto lcol = [&](int32_t k, long double s) {
      const long double piv = 1.0L / static_cast<long double>(f->inv_pivot[k]);
      acc[f->pos_row[k]] += s * piv;
      mag[f->pos_row[k]] += fabsl(s * piv);
      for (int64_t t = f->lbeg[k]; t < f->lend[k]; ++t) {
        const long double v = -s * piv * static_cast<long double>(f->lval[t]);
        acc[f->lind[t]] += v;
        mag[f->lind[t]] += fabsl(v);
      }
    };
    lcol(f->col_step[c], 1.0L);
    for (auto& e : ucols[c]) lcol(e.first, e.second);
    varno::WorkColumn col{};
    if (varno::factor_work_column(d, head[c], &col)) {
      for (int32_t t = 0; t < col.cnt; ++t) {
        acc[col.ind[t]] -= col.val[t];
        mag[col.ind[t]] += fabs(col.val[t]);
      }
    }
    for (int32_t r = 0; r < m; ++r) {
      const double e = static_cast<double>(fabsl(acc[r]) / (mag[r] > 1.0L ? mag[r] : 1.0L));
      if (e > worst) worst = e;
    }
  }
  return worst;
}

// Dense long-double LU with partial pivoting of the basis matrix given by a
// header: the independent reference of the solve tests.
struct DenseRef {
  int32_t m = 0;
  std::vector<long double> lu;  // row-major
  std::vector<int32_t> piv;
  DenseRef(const vrnlp* lp, const std::vector<int32_t>& head) : m(lp->data->rows) {
    lu.assign(static_cast<size_t>(m) * m, 0.0L);
    for (int32_t c = 0; c < m; ++c) {
      varno::WorkColumn col{};
      varno::factor_work_column(lp->data, head[c], &col);
      for (int32_t t = 0; t < col.cnt; ++t) at(col.ind[t], c) = col.val[t];
    }
    piv.resize(m);
    for (int32_t k = 0; k < m; ++k) {
      int32_t p = k;
      for (int32_t i = k + 1; i < m; ++i) {
        if (fabsl(at(i, k)) > fabsl(at(p, k))) p = i;
      }
      piv[k] = p;
      for (int32_t j = 0; j < m; ++j) std::swap(at(k, j), at(p, j));
      for (int32_t i = k + 1; i < m; ++i) {
        const long double l = at(i, k) / at(k, k);
        at(i, k) = l;
        if (l == 0.0L) continue;
        for (int32_t j = k + 1; j < m; ++j) at(i, j) -= l * at(k, j);
      }
    }
  }
  long double& at(int32_t i, int32_t j) { return lu[static_cast<size_t>(i) * m + j]; }
  // B x = b.
  std::vector<long double> solve(std::vector<long double> b) {
    for (int32_t k = 0; k < m; ++k) std::swap(b[k], b[piv[k]]);
    for (int32_t i = 0; i < m; ++i) {
      for (int32_t j = 0; j < i; ++j) b[i] -= at(i, j) * b[j];
    }
    for (int32_t i = m - 1; i >= 0; --i) {
      for (int32_t j = i + 1; j < m; ++j) b[i] -= at(i, j) * b[j];
      b[i] /= at(i, i);
    }
    return b;
  }
  // B^T y = c.
  std::vector<long double> solve_t(std::vector<long double> c) {
    for (int32_t i = 0; i < m; ++i) {
      for (int32_t j = 0; j < i; ++j) c[i] -= at(j, i) * c[j];
      c[i] /= at(i, i);
    }
    for (int32_t i = m - 1; i >= 0; --i) {
      for (int32_t j = i + 1; j < m; ++j) c[i] -= at(j, i) * c[j];
    }
    for (int32_t k = m - 1; k >= 0; --k) std::swap(c[k], c[piv[k]]);
    return c;
  }
};

inline double max_abs(const std::vector<long double>& v) {
  long double b = 0.0L;
  for (long double x : v) b = fmaxl(b, fabsl(x));
  return static_cast<double>(b);
}

// The debug invariant check of the problem's record; "" when it holds.
inline std::string debug_check(const vrnlp* lp, const std::vector<int32_t>* head = nullptr) {
  char msg[256] = "";
  const int rc = factor_debug_check(lp, head != nullptr ? head->data() : nullptr,
                                    head != nullptr ? 1 : 0, msg, sizeof msg);
  return rc == 0 ? std::string() : std::string(msg);
}

}  // namespace ftest
