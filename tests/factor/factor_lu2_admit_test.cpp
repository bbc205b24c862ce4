// Admission of variables through the partial factor of the second
// procedure: transformed entries against a long-double dense elimination,
// the refusal rules, the list left behind, the files and counters after an
// admission (tight files compressed and grown), and allocation failures.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "factor_lu2_admit_core.h"

namespace varno {
// Every copy builds the admission (C and D with extended values, B and D
// with 32-bit starts).
template int Lu2<FactorCopyB>::admit_columns(St&, int32_t*, int32_t*, const int32_t*, int,
                                             int32_t*, int32_t);
template int Lu2<FactorCopyC>::admit_columns(St&, int32_t*, int32_t*, const int32_t*, int,
                                             int32_t*, int32_t);
template int Lu2<FactorCopyD>::admit_columns(St&, int32_t*, int32_t*, const int32_t*, int,
                                             int32_t*, int32_t);
template int Lu2<FactorCopyB>::lrows_append(St&);
template int Lu2<FactorCopyC>::lrows_append(St&);
template int Lu2<FactorCopyD>::lrows_append(St&);
}  // namespace varno

namespace {

using lu2test::Core;
using lu2test::Ops;

// m rows, nc candidates (each with an entry on its own row j % m and two
// more), then `extra` columns of 1..4 entries to admit.
ftest::Matrix admit_matrix(int32_t m, int32_t nc, int32_t extra, uint32_t seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> val(0.5, 2.0);
  ftest::Matrix a;
  a.m = m;
  auto column = [&](int32_t first, int32_t n) {
    ftest::Column c;
    std::vector<char> used(m, 0);
    for (int32_t t = 0; t < n; ++t) {
      const int32_t r = t == 0 && first >= 0 ? first : static_cast<int32_t>(gen() % m);
      const double v = gen() % 2 ? val(gen) : -val(gen);
      if (used[r]) continue;
      used[r] = 1;
      c.rows.push_back(r);
      c.vals.push_back(v);
    }
    a.cols.push_back(c);
  };
  for (int32_t j = 0; j < nc; ++j) column(j % m, 3);
  for (int32_t j = 0; j < extra; ++j) column(-1, 1 + static_cast<int32_t>(gen() % 4));
  return a;
}

// k pivots: step s on the first open candidate with an open entry above
// 0.1, at its open row of largest magnitude.
void take_pivots(Core& x, int32_t k) {
  for (int32_t s = 0; s < k; ++s) {
    int32_t best = -1, col = -1;
    for (int32_t p = 0; p < x.ncand && col < 0; ++p) {
      if (x.coldone[p] != 0) continue;
      for (int32_t r = 0; r < x.m; ++r) {
        if (x.rowdone[r] == 0 && fabs(x.a[r][p]) > 0.1 &&
            (best < 0 || fabs(x.a[r][p]) > fabs(x.a[best][p]))) {
          best = r;
        }
      }
      if (best >= 0) col = p;
    }
    ASSERT_GE(col, 0) << "no pivot at step " << s;
    x.pivot(best, col);
  }
  x.materialize();
}

std::vector<long double> work_column(const vrnlp* lp, int32_t v) {
  std::vector<long double> col(lp->data->rows, 0.0L);
  varno::WorkColumn w{};
  EXPECT_TRUE(varno::factor_work_column(lp->data, v, &w));
  for (int32_t t = 0; t < w.cnt; ++t) col[w.ind[t]] = w.val[t];
  return col;
}

struct TransformCase {
  int32_t m, nc, extra, k;
  uint32_t seed;
  int64_t rf_cap, cf_cap;  // 0: roomy files
  int32_t gap;             // free slots after each row of the row file
};

class Lu2AdmitTransform : public ::testing::TestWithParam<TransformCase> {};

// Every structural extra column and every slack is offered in one call. An
// accepted one holds, in every row, its entry of the dense elimination (in
// pivoted rows divided by the pivot), its open rows in its column block, and
// candidate number c + its place among the accepted; a refused one has no
// entry above tau in an open row.
TEST_P(Lu2AdmitTransform, AdmittedEntriesEqualDenseEliminationThroughPartialL) {
  const TransformCase& tc = GetParam();
  ftest::FactorEnv e;
  const ftest::Matrix mat = admit_matrix(tc.m, tc.nc, tc.extra, tc.seed);
  const int32_t room = tc.nc + tc.extra + tc.m;
  Core x(e, mat, tc.nc, room, tc.rf_cap > 0 ? tc.rf_cap : 400, tc.cf_cap > 0 ? tc.cf_cap : 400);
  x.gap = tc.gap;
  take_pivots(x, tc.k);
  const std::vector<double> lvals(x.f->rf_val + x.st.ltop + 1, x.f->rf_val + x.st.rf_cap);
  const int64_t ltop0 = x.st.ltop, cap0 = x.st.rf_cap;
  std::vector<int32_t> list;
  for (int32_t j = tc.nc; j < tc.nc + tc.extra; ++j) list.push_back(j);
  for (int32_t r = 0; r < tc.m; ++r) list.push_back(x.lp->data->icols + r);
  const std::vector<int32_t> offered = list;
  int32_t n = static_cast<int32_t>(list.size()), admitted = 0;
  const int32_t c0 = x.st.c;
  const int64_t act0 = x.st.act, ucnt0 = x.st.ucnt;
  ASSERT_EQ(Ops::admit_columns(x.st, list.data(), &n, nullptr, 0, &admitted, room - c0), 0);
  EXPECT_EQ(n, 0);
  int32_t p = c0;
  int64_t open_total = 0, cost_total = 0, kept_total = 0;
  for (int32_t v : offered) {
    const std::vector<long double> ref =
        lu2test::dense_transform(mat, tc.nc, x.prow, x.pcol, work_column(x.lp, v));
    long double open_big = 0.0L;
    for (int32_t r = 0; r < tc.m; ++r) {
      if (x.rowdone[r] == 0) open_big = fmaxl(open_big, fabsl(ref[r]));
    }
    const bool accept = open_big > 1e-9L;
    if (!accept) continue;
    ASSERT_LT(p, x.st.c) << "variable " << v << " refused";
    EXPECT_EQ(x.cand[p], v);
    std::vector<int32_t> open_rows;
    for (int32_t r = 0; r < tc.m; ++r) {
      bool found = false;
      const double got = x.entry(r, p, &found);
      if (fabsl(ref[r]) > 1e-11L) {
        ASSERT_TRUE(found) << "variable " << v << " row " << r;
        EXPECT_NEAR(got, static_cast<double>(ref[r]), 1e-12 * fmax(1.0, fabs(got)));
        ++kept_total;
        if (x.rowdone[r] == 0) open_rows.push_back(r);
      } else if (fabsl(ref[r]) < 1e-15L) {
        EXPECT_FALSE(found) << "variable " << v << " row " << r;
      }
    }
    std::vector<int32_t> block(x.st.cf + x.st.cf_beg[p], x.st.cf + x.st.cf_beg[p] + x.colcnt[p]);
    std::sort(block.begin(), block.end());
    EXPECT_EQ(block, open_rows);
    EXPECT_EQ(x.st.cf[x.st.cf_beg[p] - 1], p);
    open_total += static_cast<int64_t>(open_rows.size());
    cost_total += v < x.lp->data->icols ? x.lp->data->matcnt[v] : 1;
    ++p;
  }
  EXPECT_EQ(x.st.c, p);
  EXPECT_EQ(admitted, p - c0);
  EXPECT_EQ(x.st.act, act0 + open_total);
  EXPECT_EQ(x.st.ucnt, ucnt0 + cost_total);
  EXPECT_EQ(x.st.bal, kept_total - cost_total);
  x.expect_row_file_sound();
  // Rows keep their largest entry first; L is untouched (it may have moved
  // up with a grown file).
  for (int32_t r = 0; r < tc.m; ++r) {
    for (int64_t t = x.f->row_beg[r]; t < x.f->row_beg[r] + x.f->row_cnt[r]; ++t) {
      EXPECT_LE(fabs(x.f->rf_val[t]), fabs(x.f->rf_val[x.f->row_beg[r]])) << "row " << r;
    }
  }
  EXPECT_EQ(x.st.ltop - ltop0, x.st.rf_cap - cap0);
  EXPECT_EQ(std::vector<double>(x.f->rf_val + x.st.ltop + 1, x.f->rf_val + x.st.rf_cap), lvals);
  // The new candidates are in the column set, pivoted rows out of the row set.
  for (int32_t q = c0; q < x.st.c; ++q) EXPECT_TRUE(varno::factor_cand_is_active(x.st.cset, q));
  for (int32_t r = 0; r < tc.m; ++r) {
    EXPECT_EQ(varno::factor_cand_is_active(x.st.rset, r), x.rowdone[r] == 0) << "row " << r;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sweeps, Lu2AdmitTransform,
    ::testing::Values(TransformCase{5, 6, 4, 0, 1, 0, 0, 0},     // nothing pivoted
                      TransformCase{5, 6, 4, 2, 2, 0, 0, 2},     // dense sweep
                      TransformCase{6, 7, 5, 4, 3, 0, 0, 1},
                      TransformCase{8, 9, 6, 7, 4, 0, 0, 0},     // heap sweep, then dense
                      TransformCase{16, 17, 6, 15, 5, 0, 0, 1},  // heap sweep to the end
                      TransformCase{6, 7, 5, 3, 6, 40, 30, 0},   // both files grown
                      TransformCase{6, 7, 5, 5, 7, 45, 22, 0},
                      TransformCase{6, 7, 5, 5, 7, 55, 22, 2}));  // compressed first

// Three rows; candidate 0 (2 on row 0) is pivoted, so row 0 has pivot
// position 0 (reciprocal 0.5); candidate 1 is open on rows 1 and 2. The
// rest are the variables offered.
ftest::Matrix refusal_matrix() {
  ftest::Matrix a;
  a.m = 3;
  a.cols = {{{0}, {2.0}},           {{1, 2}, {1.0, 1.0}},       {{0}, {3.0}},
            {{1}, {1e12}},          {{1}, {5e11}},              {{2}, {1.0}},
            {{1}, {1.0}},           {{0, 1}, {1e-14, 1e-10}},   {{0, 1}, {4.0, 1e-10}}};
  return a;
}

struct RefusalCase {
  const char* what;
  int32_t var;
  int pattern_only, filter;
  bool accept;
};

class Lu2AdmitRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Lu2AdmitRefusal, FollowsTheTests) {
  const RefusalCase& rc = GetParam();
  ftest::FactorEnv e;
  Core x(e, refusal_matrix(), 2, 12, 200, 200);
  x.rowpri[2] = 2.0;
  x.st.pattern_only = rc.pattern_only;
  x.pivot(0, 0);
  x.materialize();
  int32_t list[] = {rc.var};
  int32_t n = 1, admitted = 0;
  ASSERT_EQ(Ops::admit_columns(x.st, list, &n, nullptr, rc.filter, &admitted, 5), 0);
  EXPECT_EQ(admitted, rc.accept ? 1 : 0) << rc.what;
  EXPECT_EQ(x.st.c, rc.accept ? 3 : 2) << rc.what;
  EXPECT_EQ(n, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Lu2AdmitRefusal,
    ::testing::Values(RefusalCase{"all magnitude in a pivoted row", 2, 0, 0, false},
                      RefusalCase{"1e12 refused", 3, 0, 0, false},
                      RefusalCase{"1e12 kept in pattern-only mode", 3, 1, 0, true},
                      RefusalCase{"5e11 kept", 4, 0, 0, true},
                      RefusalCase{"only rows above the cut, filter on", 5, 0, 1, false},
                      RefusalCase{"only rows above the cut, filter off", 5, 0, 0, true},
                      RefusalCase{"a row below the cut, filter on", 6, 0, 1, true},
                      RefusalCase{"nothing above tau", 7, 0, 0, false},
                      RefusalCase{"open part below tau", 8, 0, 0, false}));

// Row 0 pivoted with pivot 1 and an empty L column (no pivot position);
// nine fillers below tau come before or after the probe, whose entry in
// row 0 is compared with the threshold u / 2^(variables tested).
struct SmallCase {
  int32_t probe_at;  // place of the probe in the list of ten
  double x;          // probe's entry in row 0
  int pattern_only;  // no noise test in pattern-only mode
  bool accept;
};

class Lu2AdmitSmall : public ::testing::TestWithParam<SmallCase> {};

TEST_P(Lu2AdmitSmall, ThresholdHalvesPerVariableTested) {
  const SmallCase& sc = GetParam();
  ftest::Matrix a;
  a.m = 3;
  a.cols = {{{0}, {1.0}}, {{1, 2}, {1.0, 1.0}}, {{1}, {1e-12}}, {{0, 1}, {sc.x, 1.0}}};
  ftest::FactorEnv e;
  Core x(e, a, 2, 12, 200, 200);
  x.st.u = 0.1;
  x.st.pattern_only = sc.pattern_only;
  x.pivot(0, 0);
  x.materialize();
  std::vector<int32_t> list(10, 2);
  list[sc.probe_at] = 3;
  int32_t n = 10, admitted = 0;
  ASSERT_EQ(Ops::admit_columns(x.st, list.data(), &n, nullptr, 0, &admitted, 10), 0);
  EXPECT_EQ(admitted, sc.accept ? 1 : 0);
}

constexpr double kTenth = 0.1 / 1024;  // u / 2^10
INSTANTIATE_TEST_SUITE_P(Table, Lu2AdmitSmall,
                         ::testing::Values(SmallCase{9, 1.01 * kTenth, 0, true},
                                           SmallCase{9, 0.99 * kTenth, 0, false},
                                           SmallCase{0, 1.01 * kTenth, 0, false},
                                           SmallCase{0, 1.01 * 0.05, 0, true},
                                           SmallCase{0, 0.99 * 0.05, 0, false},
                                           SmallCase{0, 0.99 * 0.05, 1, true}));

// The list keeps the variables not processed, in order; a batch without
// admissions ends the call with the scanned variables gone.
TEST(Lu2Admit, ListKeepsTheUnprocessedVariablesInOrder) {
  struct Case {
    std::vector<int32_t> list;
    int32_t limit;
    std::vector<int32_t> left;
    int32_t admitted;
  };
  const Case cases[] = {{{7, 6, 4, 5, 2}, 2, {5, 2}, 2},
                        {{6, 4}, 1, {4}, 1},
                        {{2, 7, 8}, 10, {}, 0},
                        {{2, 6, 7, 4, 5}, 10, {}, 3}};
  for (const Case& c : cases) {
    ftest::FactorEnv e;
    Core x(e, refusal_matrix(), 2, 12, 200, 200);
    x.pivot(0, 0);
    x.materialize();
    std::vector<int32_t> list = c.list;
    int32_t n = static_cast<int32_t>(list.size()), admitted = 0;
    ASSERT_EQ(Ops::admit_columns(x.st, list.data(), &n, nullptr, 0, &admitted, c.limit), 0);
    EXPECT_EQ(std::vector<int32_t>(list.begin(), list.begin() + n), c.left);
    EXPECT_EQ(admitted, c.admitted);
  }
}

// With the available-rows mask only the marked rows of a column count; the
// rebuilt row set leaves masked rows out.
TEST(Lu2Admit, AvailableRowsCutTheColumn) {
  ftest::FactorEnv e;
  Core x(e, refusal_matrix(), 2, 12, 200, 200);
  std::vector<int32_t> rowmask = {0, 1, 0};
  x.st.rowmask = rowmask.data();
  x.pivot(0, 0);
  x.materialize();
  const int32_t avail[] = {1, 0, 1};
  int32_t list[] = {8, 6};  // 8: row 0 only once row 1 is cut; 6: row 1 only
  int32_t n = 2, admitted = 0;
  ASSERT_EQ(Ops::admit_columns(x.st, list, &n, avail, 0, &admitted, 5), 0);
  EXPECT_EQ(admitted, 0);
  int32_t list2[] = {5};  // row 2 only
  n = 1;
  ASSERT_EQ(Ops::admit_columns(x.st, list2, &n, avail, 0, &admitted, 5), 0);
  EXPECT_EQ(admitted, 1);
  bool found = false;
  EXPECT_EQ(x.entry(2, 2, &found), 1.0);
  EXPECT_TRUE(found);
  EXPECT_FALSE(varno::factor_cand_is_active(x.st.rset, 0));
  EXPECT_FALSE(varno::factor_cand_is_active(x.st.rset, 1));
  EXPECT_TRUE(varno::factor_cand_is_active(x.st.rset, 2));
}

// Every allocation of an admission into tight files fails in turn (with and
// without an available-rows mask that keeps every row): 1001, nothing
// leaked, no candidate added and the list whole; the same call then succeeds
// with the result of an undisturbed run.
TEST(Lu2Admit, AllocationFailuresLeaveTheCandidatesAndListWhole) {
  const ftest::Matrix mat = admit_matrix(6, 7, 5, 7);
  const int32_t all_rows[] = {1, 1, 1, 1, 1, 1};
  const int32_t* avail = nullptr;
  auto run = [&](ftest::FactorEnv& e, Core& x, int64_t fail_at, std::vector<int32_t>* list,
                 int32_t* n) {
    take_pivots(x, 5);
    for (int32_t j = 7; j < 12; ++j) list->push_back(j);
    for (int32_t r = 0; r < 6; ++r) list->push_back(x.lp->data->icols + r);
    *n = static_cast<int32_t>(list->size());
    int32_t admitted = 0;
    e.alloc.arm(fail_at, false);
    const int rc = Ops::admit_columns(x.st, list->data(), n, avail, 0, &admitted, 17);
    e.alloc.disarm();
    return rc;
  };
  std::vector<int32_t> clean_cand;
  {
    ftest::FactorEnv e;
    Core x(e, mat, 7, 24, 45, 22);
    std::vector<int32_t> list;
    int32_t n = 0;
    ASSERT_EQ(run(e, x, 0, &list, &n), 0);
    EXPECT_GT(x.st.rf_cap, 45);  // both files had to grow
    EXPECT_GT(x.st.cf_cap, 22);
    clean_cand.assign(x.cand.begin(), x.cand.begin() + x.st.c);
  }
  ASSERT_GT(clean_cand.size(), 7u);
  for (const int32_t* mask : {static_cast<const int32_t*>(nullptr), all_rows}) {
    avail = mask;
    for (int64_t j = 1;; ++j) {
      ftest::FactorEnv e;
      Core x(e, mat, 7, 24, 45, 22);
      std::vector<int32_t> list;
      int32_t n = 0;
      const int rc = run(e, x, j, &list, &n);
      if (e.alloc.injected == 0) {
        EXPECT_EQ(rc, 0);
        break;
      }
      ASSERT_EQ(rc, 1001) << "request " << j;
      EXPECT_EQ(x.st.c, 7);
      EXPECT_EQ(n, 11);
      x.expect_row_file_sound();
      int32_t admitted = 0;
      ASSERT_EQ(Ops::admit_columns(x.st, list.data(), &n, avail, 0, &admitted, 17), 0);
      EXPECT_EQ(std::vector<int32_t>(x.cand.begin(), x.cand.begin() + x.st.c), clean_cand);
    }
  }
}

}  // namespace
