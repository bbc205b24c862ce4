// The pivot row alpha_r = -rho' [A | L] over the nonbasic variables: the
// sparse and the dense way, the nonbasic and the full form, in double and
// in the extended accumulator, against a long-double reference; exact
// cancellations; the explicit-rows variant.
#include <gtest/gtest.h>

#include <set>

#include "random_lp.h"
#include "simplex/pivot_row.h"
#include "simplex/rowmat.h"

namespace {

struct FixturePivotRow {
  SpxEnv e;
  RandomLp gen;
  VRNLP lp = nullptr;
  explicit FixturePivotRow(uint32_t seed, int m = 9, int n = 14) : gen(seed) {
    lp = gen.make(m, n, 0.4).load(e);
    give_basis(e, lp, VRN_SOL_DUAL, std::vector<int>(lp->data->rows, 0), gen.statuses(lp));
    EXPECT_EQ(rowmat_build(e.env, lp), 0);
  }
  ~FixturePivotRow() { EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0); }
  int32_t n() const { return lp->data->slack_end; }

  // A random rho over k distinct rows.
  std::pair<std::vector<int32_t>, std::vector<double>> rho(int k) {
    std::vector<int32_t> rows(lp->data->rows);
    for (int i = 0; i < lp->data->rows; ++i) rows[i] = i;
    std::shuffle(rows.begin(), rows.end(), gen.gen);
    rows.resize(k);
    std::vector<double> v(k);
    std::uniform_real_distribution<double> u(-2.0, 2.0);
    for (double& x : v) x = u(gen.gen);
    return {rows, v};
  }

  // -sum rho_i a_ij in long double, in rho's order, for the nonbasic
  // variables (signed at the upper bound); 0 for the basic ones.
  std::vector<long double> reference(const std::vector<int32_t>& rows,
                                     const std::vector<double>& v) const {
    const oracle::Working w = oracle::working_of(lp);
    const int32_t* st = lp->sol->stat;
    std::vector<long double> a(n(), 0.0L);
    for (int j = 0; j < n(); ++j) {
      if (st[j] == 1) continue;
      for (size_t k = 0; k < rows.size(); ++k) {
        const long double x = w.col[j][rows[k]];
        if (x == 0.0L) continue;
        a[j] -= static_cast<long double>(v[k]) * (st[j] == 2 ? -x : x);
      }
    }
    return a;
  }
};

struct Result {
  std::vector<double> values;
  std::vector<int32_t> listed;
};

// The pivot row into a vector of the given dimension (a larger one makes
// the sparse way's limit larger: the way is chosen by the test).
Result pivot(FixturePivotRow& f, const std::vector<int32_t>& rows, const std::vector<double>& v,
             int32_t dimension) {
  vrnidxvec out;
  EXPECT_EQ(idxvec_alloc(f.e.env, &out, dimension), 0);
  vrnsvec rho{static_cast<int32_t>(rows.size()), const_cast<int32_t*>(rows.data()),
              const_cast<double*>(v.data())};
  int64_t entries = 0;
  spx_compute_pivot_row(&out, &rho, f.lp->rowmat, f.lp->sol->stat, &entries, lp_ticks(f.e.env));
  Result r;
  r.values.assign(out.values, out.values + f.n());
  r.listed.assign(out.indices, out.indices + out.count);
  for (int j = f.n(); j < dimension; ++j) EXPECT_EQ(out.values[j], 0.0);
  idxvec_free(f.e.env, &out);
  return r;
}

// Every non-zero value is listed, no index twice.
void expect_listing(const Result& r, bool zeros_allowed) {
  std::set<int32_t> seen(r.listed.begin(), r.listed.end());
  EXPECT_EQ(seen.size(), r.listed.size());
  for (size_t j = 0; j < r.values.size(); ++j) {
    if (r.values[j] != 0.0) EXPECT_TRUE(seen.count(static_cast<int32_t>(j))) << j;
  }
  if (!zeros_allowed) {
    for (int32_t j : r.listed) EXPECT_NE(r.values[j], 0.0);
  }
}

TEST(PivotRow, SparseAndDenseWaysAgreeWithTheReference) {
  for (uint32_t seed = 1; seed <= 25; ++seed) {
    FixturePivotRow f(seed);
    const auto [rows, v] = f.rho(4);
    const std::vector<long double> ref = f.reference(rows, v);
    const Result dense = pivot(f, rows, v, f.n());
    const Result sparse = pivot(f, rows, v, 64 * f.n());
    expect_listing(dense, false);
    expect_listing(sparse, true);
    EXPECT_TRUE(std::is_sorted(dense.listed.begin(), dense.listed.end()));
    for (int j = 0; j < f.n(); ++j) {
      EXPECT_NEAR(dense.values[j], static_cast<double>(ref[j]), 1e-12) << seed << " " << j;
      EXPECT_NEAR(sparse.values[j], dense.values[j], 1e-70) << seed << " " << j;
    }
  }
}

TEST(PivotRow, OneEntryListsTheRowsNonbasicEntries) {
  FixturePivotRow f(2);
  const vrnrowmat* rm = f.lp->rowmat;
  for (int32_t i = 0; i < f.lp->data->rows; ++i) {
    const Result r = pivot(f, {i}, {0.5}, f.n());
    ASSERT_EQ(static_cast<int64_t>(r.listed.size()), rm->end[i] - rm->start[i]);
    for (int64_t p = rm->start[i]; p < rm->end[i]; ++p) {
      EXPECT_EQ(r.values[rm->index[p]], -0.5 * rm->value[p]);
    }
  }
}

// The full form holds basic variables too and applies no signs: the pivot
// row drops and signs them itself and must equal the nonbasic form's.
TEST(PivotRow, FullFormGivesTheSameRow) {
  for (uint32_t seed = 1; seed <= 15; ++seed) {
    FixturePivotRow f(seed);
    const auto [rows, v] = f.rho(3);
    const Result nonbasic_dense = pivot(f, rows, v, f.n());
    const Result nonbasic_sparse = pivot(f, rows, v, 64 * f.n());
    ASSERT_EQ(rowmat_alloc_empty(f.e.env, f.lp, 0), 0);
    ASSERT_EQ(rowmat_fill(f.e.env, f.lp->rowmat, f.lp, nullptr, nullptr, kRowmatFull), 0);
    ASSERT_GE(f.lp->rowmat->sections, 1);
    f.lp->rowmat->ones = static_cast<uint8_t*>(mem_calloc(f.e.env->allocator, 1, f.lp->data->rows));
    const Result full_dense = pivot(f, rows, v, f.n());
    const Result full_sparse = pivot(f, rows, v, 64 * f.n());
    expect_listing(full_dense, false);
    expect_listing(full_sparse, false);
    for (int j = 0; j < f.n(); ++j) {
      EXPECT_NEAR(full_dense.values[j], nonbasic_dense.values[j], 1e-12) << seed << " " << j;
      const double want = nonbasic_sparse.values[j] == kPivotRowCancelled ? 0.0
                                                                           : nonbasic_sparse.values[j];
      EXPECT_NEAR(full_sparse.values[j], want, 1e-12);
    }
  }
}

// Rows 0 and 1 cancel exactly in column 0.
Model cancelling() {
  Model m;
  m.obj = {1, 1, 1};
  m.rhs = {1, 1, 1};
  m.sense = "LLL";
  m.cols = {{2, 2, 0}, {1, 3, 0}, {0, 0, 1}};
  m.lb = {0, 0, 0};
  m.ub = {1, 1, 1};
  return m;
}

TEST(PivotRow, AnExactCancellationIsMarkedInTheNonbasicFormAndDroppedInTheFull) {
  SpxEnv e;
  VRNLP lp = cancelling().load(e);
  // Slacks basic, columns at their lower bounds.
  give_basis(e, lp, VRN_SOL_DUAL, {3, 4, 5}, {0, 0, 0, 1, 1, 1});
  std::vector<int32_t> rows = {0, 1};
  std::vector<double> v = {1.0, -1.0};
  vrnsvec rho{2, rows.data(), v.data()};
  vrnidxvec out;
  ASSERT_EQ(idxvec_alloc(e.env, &out, 64), 0);  // a wide vector: the sparse way
  for (int mode : {kRowmatNonbasic, kRowmatFull}) {
    ASSERT_EQ(rowmat_alloc_empty(e.env, lp, 0), 0);
    ASSERT_EQ(rowmat_fill(e.env, lp->rowmat, lp, nullptr, nullptr, mode), 0);
    if (mode == kRowmatFull) lp->rowmat->ones = static_cast<uint8_t*>(mem_calloc(e.env->allocator, 1, 3));
    spx_compute_pivot_row(&out, &rho, lp->rowmat, lp->sol->stat, nullptr, lp_ticks(e.env));
    const std::vector<int32_t> listed(out.indices, out.indices + out.count);
    if (mode == kRowmatNonbasic) {
      EXPECT_EQ(out.values[0], kPivotRowCancelled);
      EXPECT_EQ(listed, (std::vector<int32_t>{0, 1}));
    } else {
      EXPECT_EQ(out.values[0], 0.0);
      EXPECT_EQ(listed, (std::vector<int32_t>{1}));
    }
    EXPECT_EQ(out.values[1], 2.0);  // -(1 * 1 - 1 * 3)
  }
  idxvec_free(e.env, &out);
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

// With the extended accumulator every sum is formed in 80-bit arithmetic in
// rho's order and rounded once: exactly the long-double reference.
TEST(PivotRow, ExtendedAccumulatorEqualsTheLongDoubleReference) {
  for (uint32_t seed = 1; seed <= 15; ++seed) {
    FixturePivotRow f(seed);
    ASSERT_EQ(rowmat_realloc_accumulator(f.e.env, f.lp), 0);
    const auto [rows, v] = f.rho(5);
    const std::vector<long double> ref = f.reference(rows, v);
    for (int32_t dimension : {f.n(), 64 * f.n()}) {
      const Result r = pivot(f, rows, v, dimension);
      for (int j = 0; j < f.n(); ++j) {
        const double want = static_cast<double>(ref[j]);
        if (r.values[j] == kPivotRowCancelled && want == 0.0) continue;
        EXPECT_EQ(r.values[j], want) << seed << " " << j;
      }
      for (int j = 0; j < f.lp->rowmat->acc_count; ++j) ASSERT_EQ(f.lp->rowmat->acc[j], 0.0L);
    }
  }
}

TEST(PivotRow, SplitVariantCountsTheLeadingIndices) {
  FixturePivotRow f(21);
  const auto [rows, v] = f.rho(5);
  vrnidxvec out;
  ASSERT_EQ(idxvec_alloc(f.e.env, &out, f.n()), 0);
  vrnsvec rho{5, const_cast<int32_t*>(rows.data()), const_cast<double*>(v.data())};
  int32_t first = 0;
  int64_t total = 10;
  const int32_t k = f.lp->data->icols;
  spx_compute_pivot_row_split(k, &out, &rho, f.lp->rowmat, f.lp->sol->stat, &first, &total,
                              lp_ticks(f.e.env));
  int64_t lengths = 0;
  for (int32_t i : rows) lengths += f.lp->rowmat->end[i] - f.lp->rowmat->start[i];
  EXPECT_EQ(total, 10 + lengths);
  int32_t below = 0;
  for (int32_t p = 0; p < out.count; ++p) below += out.indices[p] < k;
  ASSERT_GE(first, 0);  // five rows of this model take the dense way
  EXPECT_EQ(first, below);
  for (int32_t p = 0; p < first; ++p) EXPECT_LT(out.indices[p], k);
  idxvec_free(f.e.env, &out);
}

TEST(PivotRow, ReducedCostsFromExplicitRows) {
  // Two rows over three variables: row 0 = (1, 0, 2), row 1 = (0, -1, 4).
  const int64_t starts[] = {0, 2}, ends[] = {2, 4};
  const int32_t index[] = {0, 2, 1, 2};
  const double value[] = {1, 2, -1, 4};
  int32_t yi[] = {1, 0};
  double yv[] = {0.5, 2.0};
  vrnsvec y{2, yi, yv};
  const double costs[] = {1, 1, 1};
  double d[3];
  spx_compute_d_from_rows(3, d, costs, &y, starts, ends, index, value, &detclock_dummy);
  EXPECT_EQ(d[0], 1 - 2.0);
  EXPECT_EQ(d[1], 1 + 0.5);
  EXPECT_EQ(d[2], 1 - 0.5 * 4 - 2.0 * 2);
  spx_compute_d_from_rows(3, d, nullptr, &y, starts, ends, index, value, &detclock_dummy);
  EXPECT_EQ(d[1], 0.5);
}

}  // namespace
