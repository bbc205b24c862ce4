// The column-list LU, the candidate-list factorisation and the dependent-row
// searches in all four copies: the extended copies choose the basis of the
// candidate cases as copy A does, every copy finds a maximal independent set
// of the rank an independent long-double reference gives, C and D give the
// same bits, and the extended factor of a chosen basis solves against a
// long-double dense reference to 1e-15.
#include <gtest/gtest.h>

#include <string.h>

#include <random>
#include <string>
#include <vector>

#include "factor/factor.h"
#include "factor/factor_internal.h"
#include "factor_test_env.h"
#include "problem/lp.h"
#include "problem/lp_parts.h"
#include "problem/lp_solget.h"

namespace {

struct Copy {
  char name;
  int p1093, p1133;
};
constexpr Copy kCopies[] = {{'A', 0, 1}, {'B', 0, 0}, {'C', 1, 1}, {'D', 1, 0}};

// An environment choosing the copy, with one problem of matrix a.
struct CopyFix {
  ftest::FactorEnv e;
  vrnlp* lp = nullptr;
  CopyFix(const Copy& c, const ftest::Matrix& a, const std::string& senses) {
    e.set_int(1093, c.p1093);
    e.set_int(1133, c.p1133);
    lp = e.problem(a, senses);
  }
  void expect_copy(const Copy& c) const {
    ASSERT_NE(lp->factor, nullptr);
    EXPECT_EQ(factor_head(lp->factor)->extended, c.p1093) << c.name;
    EXPECT_EQ(factor_head(lp->factor)->narrow, 1 - c.p1133) << c.name;
  }
};

// Equality rows: k random rows over n columns, then dep rows that are
// combinations a + 2b of earlier ones; one 'L' row closes the model.
// Right-hand sides are those of a random point, so every row is consistent.
struct RowModel {
  ftest::Matrix a;
  std::string senses;
  std::vector<double> rhs;
};

RowModel dependent_row_model(int32_t k, int32_t dep, int32_t n, uint32_t seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> val(0.5, 2.0);
  const int32_t m = k + dep + 1;
  std::vector<std::vector<double>> rows(m, std::vector<double>(n, 0.0));
  for (int32_t i = 0; i < m; ++i) {
    if (i >= k && i < k + dep) {
      const int32_t a = static_cast<int32_t>(gen() % i), b = static_cast<int32_t>(gen() % i);
      for (int32_t j = 0; j < n; ++j) rows[i][j] = rows[a][j] + 2.0 * rows[b][j];
      continue;
    }
    for (int32_t t = 0; t < 4; ++t) rows[i][gen() % n] = gen() % 2 ? val(gen) : -val(gen);
  }
  RowModel rm;
  rm.a.m = m;
  rm.a.cols.resize(n);
  std::vector<double> x(n);
  for (double& v : x) v = static_cast<double>(gen() % 7);
  rm.rhs.assign(m, 0.0);
  for (int32_t i = 0; i < m; ++i) {
    for (int32_t j = 0; j < n; ++j) {
      if (rows[i][j] == 0.0) continue;
      rm.a.cols[j].rows.push_back(i);
      rm.a.cols[j].vals.push_back(rows[i][j]);
      rm.rhs[i] += rows[i][j] * x[j];
    }
  }
  rm.senses = std::string(m - 1, 'E') + "L";
  return rm;
}

bool same_bits(const std::vector<double>& x, const std::vector<double>& y) {
  return x.size() == y.size() && memcmp(x.data(), y.data(), sizeof(double) * x.size()) == 0;
}

// ---- candidate-list factorisation ----

struct CandCase {
  int32_t m, n;
  uint32_t seed;
  char sense;
  bool second;  // the columns past m / 4 form a second pool
};

void PrintTo(const CandCase& c, std::ostream* os) {
  *os << c.m << "x" << c.n << " seed " << c.seed << " " << c.sense
      << (c.second ? " second pool" : "");
}

// What one copy chose and how its factor solves.
struct CandOutcome {
  int rc = -1;
  int32_t npiv = -1;
  double threshold = 0;
  std::vector<int32_t> basis, second;
  std::vector<double> solves;    // B x = b for three right-hand sides, back to back
  double reference_error = 0;    // against the long-double dense solve, relative
};

CandOutcome run_candidates(const Copy& c, const CandCase& k) {
  CandOutcome out;
  const ftest::Matrix a = ftest::random_candidates(k.m, k.n, k.seed);
  CopyFix fx(c, a, std::string(k.m, k.sense));
  vrnlp* lp = fx.lp;
  EXPECT_EQ(lp_sol_alloc(fx.e.env, lp, 1), 0);
  EXPECT_EQ(lp_work_init(fx.e.env, lp, k.m, 0.0), 0);
  lp->work->repair_limit = 10;
  for (int32_t i = 0; i < k.m; ++i) lp->sol->head[i] = lp->data->icols + i;
  std::vector<double> rowpri(k.m, 0.0), colpri(lp->data->nvars + k.m, 1.0);
  for (int32_t j = 0; j < k.n; ++j) colpri[j] = 1.0 + (j % 3);  // ties and orderings both
  const int32_t nfirst = k.second ? k.m / 4 : k.n;
  std::vector<int32_t> cand(std::max(nfirst, k.m), -1);
  for (int32_t j = 0; j < nfirst; ++j) cand[j] = j;
  for (int32_t j = nfirst; j < k.n; ++j) out.second.push_back(j);
  int32_t nc = nfirst, ns = static_cast<int32_t>(out.second.size());
  out.threshold = 0.01;
  out.rc = factor_lu_candidates(fx.e.env, lp, &nc, cand.data(), k.second ? &ns : nullptr,
                                k.second ? out.second.data() : nullptr, 1.5, 1e-9, 0.0, 0,
                                nullptr, nullptr, &out.npiv, rowpri.data(), colpri.data(),
                                &out.threshold, 0, nullptr, 0, -1);
  if (out.rc != 0) return out;
  fx.expect_copy(c);
  out.second.resize(k.second ? ns : 0);
  out.basis.assign(cand.begin(), cand.begin() + nc);
  ftest::DenseRef ref(lp, out.basis);
  std::mt19937 gen(k.seed + 100);
  std::uniform_real_distribution<double> val(-1.0, 1.0);
  for (int rep = 0; rep < 3; ++rep) {
    std::vector<double> b(k.m), x(k.m);
    for (double& v : b) v = val(gen);
    factor_ftran(lp->factor, x.data(), b.data(), varno::factor_clock(fx.e.env));
    const std::vector<long double> xr = ref.solve(std::vector<long double>(b.begin(), b.end()));
    const double scale = ftest::max_abs(xr);
    for (int32_t i = 0; i < k.m; ++i) {
      out.reference_error =
          std::max(out.reference_error, static_cast<double>(fabsl(x[i] - xr[i])) / scale);
    }
    out.solves.insert(out.solves.end(), x.begin(), x.end());
  }
  return out;
}

class CandCopies : public ::testing::TestWithParam<CandCase> {};

TEST_P(CandCopies, ExtendedCopiesChooseAsCopyAAndAgreeBitForBit) {
  const CandCase& k = GetParam();
  CandOutcome got[4];
  for (int c = 0; c < 4; ++c) {
    got[c] = run_candidates(kCopies[c], k);
    ASSERT_EQ(got[c].rc, 0) << kCopies[c].name;
  }
  for (int c = 1; c < 4; ++c) {
    const char name = kCopies[c].name;
    EXPECT_EQ(got[c].basis, got[0].basis) << name << ": the same basis";
    EXPECT_EQ(got[c].second, got[0].second) << name << ": the same second pool left";
    EXPECT_EQ(got[c].npiv, got[0].npiv) << name;
    EXPECT_EQ(got[c].threshold, got[0].threshold) << name;
  }
  EXPECT_TRUE(same_bits(got[2].solves, got[3].solves)) << "C and D solve alike";
  EXPECT_TRUE(same_bits(got[0].solves, got[1].solves)) << "A and B solve alike";
  EXPECT_LE(got[2].reference_error, 1e-15);
  EXPECT_LE(got[0].reference_error, 1e-11);
}

INSTANTIATE_TEST_SUITE_P(Cases, CandCopies,
                         ::testing::Values(CandCase{12, 18, 1, 'L', false},
                                           CandCase{40, 60, 2, 'E', false},
                                           CandCase{60, 50, 3, 'E', false},
                                           CandCase{30, 70, 4, 'L', true},
                                           CandCase{200, 400, 5, 'E', true}),
                         [](const auto& info) {
                           const CandCase& c = info.param;
                           return std::to_string(c.m) + "x" + std::to_string(c.n) + "_" +
                                  c.sense + (c.second ? "_second" : "");
                         });

// ---- column-list LU ----

struct ColumnsOutcome {
  int rc = -1;
  std::vector<int32_t> keep, cover;
};

// The row mask of a masked call: every fourth row is left out.
std::vector<int32_t> column_mask(int32_t m) {
  std::vector<int32_t> mask(m);
  for (int32_t i = 0; i < m; ++i) mask[i] = i % 4 != 3;
  return mask;
}

ColumnsOutcome run_columns(const Copy& c, const ftest::Matrix& a, const std::vector<int32_t>& list,
                           bool masked) {
  ColumnsOutcome out;
  CopyFix fx(c, a, "");
  EXPECT_EQ(factor_select_create(fx.e.env, fx.lp), 0);
  fx.expect_copy(c);
  const int32_t m = a.m, n = static_cast<int32_t>(list.size());
  std::vector<int32_t> mask = column_mask(m);
  out.keep.assign(n, -1);
  out.cover.assign(m, -1);
  out.rc = factor_lu_columns(fx.e.env, fx.lp, n, list.data(), out.keep.data(), out.cover.data(),
                             0.01, 1e-11, masked ? mask.data() : nullptr);
  return out;
}

// Rank of the listed columns of a on the rows with rows[i] != 0.
int32_t column_rank(const ftest::Matrix& a, const std::vector<int32_t>& cols,
                    const std::vector<int32_t>& rows) {
  std::vector<std::vector<long double>> dense(a.m, std::vector<long double>(cols.size(), 0.0L));
  for (size_t c = 0; c < cols.size(); ++c) {
    const ftest::Column& col = a.cols[cols[c]];
    for (size_t t = 0; t < col.rows.size(); ++t) {
      if (rows[col.rows[t]] != 0) dense[col.rows[t]][c] = col.vals[t];
    }
  }
  return ftest::dense_rank(std::move(dense));
}

struct ColumnsCase {
  int32_t m, n;
  uint32_t seed;
  bool masked;
};

class ColumnsCopies : public ::testing::TestWithParam<ColumnsCase> {};

// A rank-deficient list: every copy keeps an independent set of the list's
// rank and covers as many rows. Which column of a dependent group is kept
// may differ between the double and the extended copies: a dependent column
// here is a sum rounded to double, whose residue the extended elimination
// keeps (above its drop tolerance, below the pivot tolerance) and the double
// one drops, and the pivot counts differ by it. Copies of one value width
// keep the same columns.
TEST_P(ColumnsCopies, EveryCopyKeepsAMaximalIndependentSet) {
  const ColumnsCase& k = GetParam();
  const ftest::Matrix a = ftest::random_candidates(k.m, k.n, k.seed);
  std::vector<int32_t> list(k.n);
  for (int32_t j = 0; j < k.n; ++j) list[j] = (j * 7) % k.n;  // a permutation: 7 and n coprime
  const std::vector<int32_t> rows = k.masked ? column_mask(k.m) : std::vector<int32_t>(k.m, 1);
  const int32_t full = column_rank(a, list, rows);
  ColumnsOutcome got[4];
  for (int c = 0; c < 4; ++c) {
    got[c] = run_columns(kCopies[c], a, list, k.masked);
    ASSERT_TRUE(got[c].rc == 0 || got[c].rc == 9002) << kCopies[c].name << " " << got[c].rc;
    std::vector<int32_t> kept;
    for (int32_t t = 0; t < k.n; ++t) {
      if (got[c].keep[t] == 1) kept.push_back(list[t]);
    }
    EXPECT_EQ(static_cast<int32_t>(kept.size()), full) << kCopies[c].name;
    EXPECT_EQ(column_rank(a, kept, rows), full) << kCopies[c].name;
    int32_t covered = 0;
    for (int32_t i = 0; i < k.m; ++i) covered += got[c].cover[i] != 0 && rows[i] != 0;
    EXPECT_EQ(covered, full) << kCopies[c].name;
  }
  EXPECT_EQ(got[1].keep, got[0].keep) << "A and B alike";
  EXPECT_EQ(got[1].cover, got[0].cover) << "A and B alike";
  EXPECT_EQ(got[3].keep, got[2].keep) << "C and D alike";
  EXPECT_EQ(got[3].cover, got[2].cover) << "C and D alike";
}

INSTANTIATE_TEST_SUITE_P(Lists, ColumnsCopies,
                         ::testing::Values(ColumnsCase{20, 30, 6, false},
                                           ColumnsCase{50, 40, 7, false},
                                           ColumnsCase{60, 90, 8, true},
                                           ColumnsCase{120, 200, 9, false}));

// ---- dependent rows ----

struct RowsOutcome {
  int rc = -1;
  int32_t ndep = -1;
  std::vector<int32_t> marks;
  std::vector<double> rhs;
};

// Either search: false the column-list one, true the one for equality rows.
RowsOutcome run_rows(const Copy& c, const RowModel& rm, bool eqrows) {
  RowsOutcome out;
  CopyFix fx(c, rm.a, rm.senses);
  for (int32_t i = 0; i < rm.a.m; ++i) fx.lp->data->rhs[i] = rm.rhs[i];
  out.marks.assign(rm.a.m, -1);
  out.rhs.assign(rm.a.m, 0.0);
  out.rc = eqrows ? factor_find_dependent_eqrows(fx.e.env, fx.lp, &out.ndep, out.marks.data(),
                                                 out.rhs.data(), -1, 1e-9)
                  : factor_find_dependent_rows(fx.e.env, fx.lp, &out.ndep, out.marks.data(),
                                               out.rhs.data(), 1e-9);
  return out;
}

struct RowsCase {
  int32_t k, dep, n;
  uint32_t seed;
  bool eqrows;
};

class RowsCopies : public ::testing::TestWithParam<RowsCase> {};

// Rank of the model's rows with keep[i] != 0 (long-double elimination).
int32_t row_rank(const RowModel& rm, const std::vector<int32_t>& keep) {
  std::vector<std::vector<long double>> rows;
  for (int32_t i = 0; i < rm.a.m; ++i) {
    if (keep[i] == 0) continue;
    std::vector<long double> r(rm.a.cols.size(), 0.0L);
    for (size_t j = 0; j < rm.a.cols.size(); ++j) {
      for (size_t t = 0; t < rm.a.cols[j].rows.size(); ++t) {
        if (rm.a.cols[j].rows[t] == i) r[j] = rm.a.cols[j].vals[t];
      }
    }
    rows.push_back(r);
  }
  return rows.empty() ? 0 : ftest::dense_rank(std::move(rows));
}

// Every copy finds exactly the constructed number of dependent equality
// rows, and the equality rows left keep the full rank. Which row of a
// dependent group is marked may differ between the double and the extended
// copies (their drop tolerances keep different cancellation residues, which
// changes the pivot counts); copies of one value width mark the same rows,
// and C and D leave the same bits in the residual right-hand sides, which
// vanish at the marked rows (the rows are consistent).
TEST_P(RowsCopies, EveryCopyMarksAMaximalSetOfDependentRows) {
  const RowsCase& k = GetParam();
  const RowModel rm = dependent_row_model(k.k, k.dep, k.n, k.seed);
  std::vector<int32_t> equality(rm.a.m);
  for (int32_t i = 0; i < rm.a.m; ++i) equality[i] = rm.senses[i] == 'E';
  const int32_t full = row_rank(rm, equality);
  ASSERT_EQ(full, k.k) << "the model's independent rows";
  RowsOutcome got[4];
  for (int c = 0; c < 4; ++c) {
    got[c] = run_rows(kCopies[c], rm, k.eqrows);
    ASSERT_EQ(got[c].rc, 0) << kCopies[c].name;
    EXPECT_EQ(got[c].ndep, k.dep) << kCopies[c].name;
    std::vector<int32_t> left = equality;
    for (int32_t i = 0; i < rm.a.m; ++i) {
      ASSERT_TRUE(got[c].marks[i] == 0 || got[c].marks[i] == 1);
      if (got[c].marks[i] == 1) left[i] = 0;
    }
    EXPECT_EQ(row_rank(rm, left), full) << kCopies[c].name;
    for (int32_t i = 0; i < rm.a.m; ++i) {
      if (got[c].marks[i] == 1) EXPECT_NEAR(got[c].rhs[i], 0.0, 1e-9) << "row " << i;
    }
  }
  EXPECT_EQ(got[1].marks, got[0].marks) << "A and B alike";
  EXPECT_EQ(got[3].marks, got[2].marks) << "C and D alike";
  EXPECT_TRUE(same_bits(got[2].rhs, got[3].rhs)) << "C and D alike";
}

INSTANTIATE_TEST_SUITE_P(Models, RowsCopies,
                         ::testing::Values(RowsCase{10, 3, 14, 10, false},
                                           RowsCase{10, 3, 14, 10, true},
                                           RowsCase{40, 8, 50, 11, false},
                                           RowsCase{40, 8, 50, 11, true},
                                           RowsCase{60, 15, 70, 12, true}));

// ---- failed allocations ----

// Every allocation of an extended candidate-list factorisation fails in
// turn: 1001 or the full result, nothing leaked (the environment's close
// checks).
TEST(CandCopiesStatus, EveryFailedAllocationInTheExtendedCopies) {
  const CandCase k{20, 30, 13, 'E', true};
  const CandOutcome whole = run_candidates(kCopies[2], k);
  ASSERT_EQ(whole.rc, 0);
  for (const Copy& c : {kCopies[2], kCopies[3]}) {
    for (int mode = 0; mode < 2; ++mode) {
      for (int64_t n = 1;; ++n) {
        const ftest::Matrix a = ftest::random_candidates(k.m, k.n, k.seed);
        CopyFix fx(c, a, std::string(k.m, k.sense));
        vrnlp* lp = fx.lp;
        ASSERT_EQ(lp_sol_alloc(fx.e.env, lp, 1), 0);
        ASSERT_EQ(lp_work_init(fx.e.env, lp, k.m, 0.0), 0);
        for (int32_t i = 0; i < k.m; ++i) lp->sol->head[i] = lp->data->icols + i;
        std::vector<double> rowpri(k.m, 0.0), colpri(lp->data->nvars + k.m, 1.0);
        for (int32_t j = 0; j < k.n; ++j) colpri[j] = 1.0 + (j % 3);
        std::vector<int32_t> cand(k.m), second;
        for (int32_t j = 0; j < k.m / 4; ++j) cand[j] = j;
        for (int32_t j = k.m / 4; j < k.n; ++j) second.push_back(j);
        int32_t nc = k.m / 4, ns = static_cast<int32_t>(second.size());
        double thr = 0.01;
        fx.e.alloc.arm(n, mode == 1);
        const int rc = factor_lu_candidates(fx.e.env, lp, &nc, cand.data(), &ns, second.data(),
                                            1.5, 1e-9, 0.0, 0, nullptr, nullptr, nullptr,
                                            rowpri.data(), colpri.data(), &thr, 0, nullptr, 0,
                                            -1);
        fx.e.alloc.disarm();
        ASSERT_TRUE(rc == 0 || rc == 1001) << c.name << " n=" << n << " rc=" << rc;
        if (rc == 0) {
          // A retry after a failed allocation starts from the lists the
          // failed attempt left, so the order may differ from an
          // undisturbed run; the factor must still be that of the basis.
          cand.resize(nc);
          ASSERT_EQ(nc, k.m) << c.name << " n=" << n;
          EXPECT_EQ(ftest::debug_check(lp, &cand), "") << c.name << " n=" << n;
        }
        if (fx.e.alloc.injected == 0) break;
      }
    }
  }
}

}  // namespace
