// The second procedure's elimination loop on small hand-built states: the
// tick limit at entry, the dense switch (never with 100 rows or fewer; with
// and without the second pool once it pivots every row), rejection only
// while no row is masked, the pattern-only freeing of pivot rows, and on
// random candidate sets the defining property of the result: the chosen
// pivots form a nonsingular block (long-double dense rank) and the L and U
// left in the files reproduce the chosen columns on the pivot rows. The
// dense hand-over is also checked on its own: U rows with header slots, the
// orders held beyond the dimension when the candidates outnumber the rows.
#include <gtest/gtest.h>

#include <math.h>

#include <random>
#include <vector>

#include "factor/factor_cand_impl.h"
#include "factor_test_env.h"
#include "params/term.h"

namespace {

using namespace varno;
using A = FactorCopyA;

// A state as the core leaves it before its elimination loop: every
// candidate's entries in the row file (largest first, header slots) and the
// column file, both candidate sets built, no pivot taken.
template <class C>
struct Lu2RunT {
  using S = typename C::Start;
  using V = typename C::Value;
  using State = Lu2State<C>;
  using Rec = FactorRec<C>;

  ftest::FactorEnv e;
  vrnlp* lp = nullptr;
  Rec* f = nullptr;
  State st{};
  int32_t m = 0;
  std::vector<int32_t> cand, rowdone, coldone, marks, list, scratch, colcnt, mask, second;
  std::vector<V> pivrow;
  std::vector<double> growth, rowpri, colpri, drop_range;
  std::vector<S> cf_beg;
  int32_t nsecond = 0;
  int redo = 0;
  double fill_col = 3.0, fill_row = 3.0;

  // Candidates: the given variables; room: column space (at least 2.5 m).
  Lu2RunT(const ftest::Matrix& a, const std::vector<int32_t>& vars,
          const std::vector<int32_t>& rowmask = {}) {
    lp = e.problem(a);
    m = a.m;
    EXPECT_EQ(FactorEngine<C>::create(e.env, lp), 0);
    f = reinterpret_cast<Rec*>(lp->factor);
    const int32_t c = static_cast<int32_t>(vars.size());
    const int32_t room = std::max<int32_t>(c, static_cast<int32_t>(2.5 * m) + 1);
    cand.assign(room, -1);
    std::copy(vars.begin(), vars.end(), cand.begin());
    rowdone.assign(m, 0);
    coldone.assign(room, 0);
    marks.assign(std::max(m, room), 0);
    list.assign(room, 0);
    scratch.assign(room, 0);
    colcnt.assign(room, 0);
    pivrow.assign(room, 0.0);
    const int32_t nall = lp->data->nvars + m;
    growth.assign(nall + m, 1.0);
    rowpri.assign(m, 0.0);
    colpri.assign(nall + m, 1.0);
    drop_range.assign(m, 0.0);
    cf_beg.assign(room + 1, -1);
    mask = rowmask;
    second.assign(room, -1);

    // Entries by row.
    std::vector<std::vector<std::pair<int32_t, double>>> rows(m);
    int64_t total = 0;
    for (int32_t p = 0; p < c; ++p) {
      WorkColumn col{};
      EXPECT_TRUE(factor_work_column(lp->data, vars[p], &col));
      for (int32_t t = 0; t < col.cnt; ++t) rows[col.ind[t]].push_back({p, col.val[t]});
      colcnt[p] = col.cnt;
      total += col.cnt;
    }
    const int64_t rcap = static_cast<int64_t>((total + m) * fill_row) + 4 * m + 16;
    EXPECT_TRUE(factor_detail::resize_array(f->alloc, &f->rf_ind, rcap + 1));
    EXPECT_TRUE(factor_detail::resize_array(f->alloc, &f->rf_val, rcap));
    f->lind = f->rf_ind;
    f->lval = f->rf_val;
    f->rf_cap = static_cast<S>(rcap);
    for (int64_t t = 0; t <= rcap; ++t) f->rf_ind[t] = -1;
    S at = 0;
    for (int32_t i = 0; i < m; ++i) {
      auto& r = rows[i];
      // Largest magnitude first (first of equals).
      size_t big = 0;
      for (size_t t = 1; t < r.size(); ++t) {
        if (fabs(r[t].second) > fabs(r[big].second)) big = t;
      }
      if (!r.empty()) std::swap(r[0], r[big]);
      f->rf_ind[at] = r.empty() ? -1 : i;
      f->row_beg[i] = at + 1;
      f->row_cnt[i] = static_cast<int32_t>(r.size());
      for (size_t t = 0; t < r.size(); ++t) {
        f->rf_ind[at + 1 + t] = r[t].first;
        f->rf_val[at + 1 + t] = r[t].second;
      }
      at += static_cast<S>(r.size()) + 2;
    }
    const int64_t ccap = static_cast<int64_t>((total + 1) * fill_col) + room + 16;
    cf = static_cast<int32_t*>(mem_malloc(f->alloc, sizeof(int32_t) * (ccap + 1)));
    for (int64_t t = 0; t <= ccap; ++t) cf[t] = -1;
    S cu = 0;
    for (int32_t p = 0; p < c; ++p) {
      cf[cu] = p;
      cf_beg[p] = cu + 1;
      ++cu;
      for (int32_t i = 0; i < m; ++i) {
        for (auto& en : rows[i]) {
          if (en.first == p) cf[cu++] = i;
        }
      }
    }
    EXPECT_EQ(factor_cand_create(e.env, room, m, 'c', &cset), 0);
    EXPECT_EQ(factor_cand_create(e.env, m, room, 'r', &rset), 0);
    detclock* clock = factor_clock(e.env);
    factor_cand_build(cset, c, m, colcnt.data(), coldone.data(), nullptr, clock);
    factor_cand_build(rset, m, room, f->row_cnt, rowdone.data(),
                      mask.empty() ? nullptr : mask.data(), clock);

    st.env = e.env;
    st.lp = lp;
    st.f = f;
    st.clock = clock;
    st.m = m;
    st.room = room;
    st.c = c;
    st.cand = cand.data();
    st.cut = 1e75;
    st.u = 0.1;
    st.tol = 1e-9;
    st.rowpri = rowpri.data();
    st.colpri = colpri.data();
    st.growth = growth.data();
    st.rowmask = mask.empty() ? nullptr : mask.data();
    st.tick_limit = ~uint64_t{0};
    st.fill_col = &fill_col;
    st.fill_row = &fill_row;
    st.rowdone = rowdone.data();
    st.coldone = coldone.data();
    st.drop_range = drop_range.data();
    st.rf_cap = static_cast<S>(rcap);
    st.rf_used = at;
    st.ltop = static_cast<S>(rcap - 1);
    st.cf = cf;
    st.cf_beg = cf_beg.data();
    st.cf_cap = static_cast<S>(ccap);
    st.cf_used = cu;
    st.colcnt = colcnt.data();
    st.marks = marks.data();
    st.pivrow = pivrow.data();
    st.list = list.data();
    st.scratch = scratch.data();
    st.rset = rset;
    st.cset = cset;
    st.act = total;
    st.ucnt = total;
    st.a0 = total;
    f->careful = 1;
  }
  ~Lu2RunT() {
    CandEngine<C>::pool_free(e.env, &pix);
    mem_free_null(f->alloc, &st.cf);
    factor_cand_free(e.env, &cset);
    factor_cand_free(e.env, &rset);
  }
  // An empty second pool, and a priority cut that every row meets: open
  // rows may be completed with unit columns.
  void with_second_pool() {
    st.nsecond = &nsecond;
    st.second = second.data();
    st.cut = 0.0;
  }

  // A pool of the given variables, indexed for the admissions.
  void with_pool(const std::vector<int32_t>& vars) {
    pool.assign(vars.size() + st.room, -1);
    std::copy(vars.begin(), vars.end(), pool.begin());
    npool = static_cast<int32_t>(vars.size());
    EXPECT_EQ(CandEngine<C>::pool_build(e.env, lp, st.c, cand.data(), npool, pool.data(),
                                        st.tol, 0, nullptr, nullptr, &pix, st.clock),
              0);
    st.npool = &npool;
    st.pool = pool.data();
    st.pix = pix;
  }

  // The variable behind the pivot candidate of step t.
  int32_t var_of_step(int32_t t) const { return st.cand[f->step_col[t]]; }

  // Rank of the chosen columns on the pivot rows, in long double.
  int32_t chosen_rank() const {
    const int32_t k = st.k;
    std::vector<std::vector<long double>> b(k, std::vector<long double>(k, 0.0L));
    std::vector<int32_t> at(m, -1);
    for (int32_t t = 0; t < k; ++t) at[f->pos_row[t]] = t;
    for (int32_t t = 0; t < k; ++t) {
      WorkColumn col{};
      factor_work_column(lp->data, var_of_step(t), &col);
      for (int32_t q = 0; q < col.cnt; ++q) {
        if (at[col.ind[q]] >= 0) b[at[col.ind[q]]][t] = col.val[q];
      }
    }
    return ftest::dense_rank(b);
  }

  // Largest error of L x U against the chosen columns on the pivot rows,
  // relative to max(1, magnitude of the terms). L column t: the slots from
  // its start, one fewer than the count of its pivot candidate; U row t: the
  // pivot row's block with candidates and values scaled by the pivot.
  double product_error() const {
    const int32_t k = st.k;
    std::vector<int32_t> step_of(st.c, -1);
    for (int32_t t = 0; t < k; ++t) step_of[f->step_col[t]] = t;
    std::vector<std::vector<std::pair<int32_t, long double>>> ucols(st.c);
    for (int32_t t = 0; t < k; ++t) {
      const int32_t r = f->pos_row[t];
      if (f->row_beg[r] < 0) continue;
      for (S s = f->row_beg[r]; s < f->row_beg[r] + f->row_cnt[r]; ++s) {
        ucols[f->rf_ind[s]].push_back({t, static_cast<long double>(f->rf_val[s])});
      }
    }
    std::vector<char> pivoted(m, 0);
    for (int32_t t = 0; t < k; ++t) pivoted[f->pos_row[t]] = 1;
    double worst = 0.0;
    std::vector<long double> acc(m), mag(m);
    for (int32_t t = 0; t < k; ++t) {
      const int32_t p = f->step_col[t];
      std::fill(acc.begin(), acc.end(), 0.0L);
      std::fill(mag.begin(), mag.end(), 0.0L);
      auto lcol = [&](int32_t s, long double x) {
        const long double piv = 1.0L / static_cast<long double>(f->inv_pivot[s]);
        acc[f->pos_row[s]] += x * piv;
        mag[f->pos_row[s]] += fabsl(x * piv);
        const int32_t len = colcnt[f->step_col[s]] - 1;
        for (int32_t q = 0; q < len; ++q) {
          const S slot = f->lbeg[s] + q;
          const long double v = -x * piv * static_cast<long double>(f->rf_val[slot]);
          acc[f->rf_ind[slot]] += v;
          mag[f->rf_ind[slot]] += fabsl(v);
        }
      };
      lcol(t, 1.0L);
      for (auto& en : ucols[p]) lcol(en.first, en.second);
      WorkColumn col{};
      factor_work_column(lp->data, st.cand[p], &col);
      for (int32_t q = 0; q < col.cnt; ++q) {
        acc[col.ind[q]] -= col.val[q];
        mag[col.ind[q]] += fabs(col.val[q]);
      }
      for (int32_t r = 0; r < m; ++r) {
        if (!pivoted[r]) continue;
        const double err =
            static_cast<double>(fabsl(acc[r]) / (mag[r] > 1.0L ? mag[r] : 1.0L));
        worst = std::max(worst, err);
      }
    }
    return worst;
  }

  int32_t* cf = nullptr;
  std::vector<int32_t> pool;
  int32_t npool = 0;
  PoolIndex<C>* pix = nullptr;
  vrncandset* cset = nullptr;
  vrncandset* rset = nullptr;
};

using Lu2Run = Lu2RunT<A>;

// Structural columns 0 .. n-1.
std::vector<int32_t> first_vars(int32_t n) {
  std::vector<int32_t> v(n);
  for (int32_t j = 0; j < n; ++j) v[j] = j;
  return v;
}

// A random m x n matrix with the given share of nonzeros (at least one per
// column), values in +-[0.5, 2].
ftest::Matrix random_dense(int32_t m, int32_t n, double share, uint32_t seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> val(0.5, 2.0);
  std::uniform_real_distribution<double> coin(0.0, 1.0);
  ftest::Matrix a;
  a.m = m;
  a.cols.resize(n);
  for (int32_t j = 0; j < n; ++j) {
    for (int32_t i = 0; i < m; ++i) {
      if (coin(gen) < share || i == j % m) {
        a.cols[j].rows.push_back(i);
        a.cols[j].vals.push_back(gen() % 2 ? val(gen) : -val(gen));
      }
    }
  }
  return a;
}

// ---- the dense hand-over on its own ----

struct HandoverCase {
  int32_t m, n;
  double share;
  uint32_t seed;
  bool priorities;
};

class Lu2DenseHandover : public ::testing::TestWithParam<HandoverCase> {};

TEST_P(Lu2DenseHandover, PivotsEveryRowWithHeadersAndReproducesTheColumns) {
  const HandoverCase& hc = GetParam();
  Lu2Run r(random_dense(hc.m, hc.n, hc.share, hc.seed), first_vars(hc.n));
  if (hc.priorities) {
    for (int32_t i = 0; i < hc.m; ++i) r.rowpri[i] = 0.25 * (i % 3);
    for (int32_t j = 0; j < hc.n; ++j) r.colpri[j] = 1.0 + 0.5 * (j % 2);
  } else {
    r.st.rowpri = nullptr;
    r.st.colpri = nullptr;
  }
  const double work0 = r.f->work_est;
  r.st.work = 7.0;  // the loop's running estimate before the hand-over
  double rows = 0.0, cols = 0.0;  // the dense block's size
  for (int32_t i = 0; i < hc.m; ++i) rows += r.f->row_cnt[i] > 0 ? 1.0 : 0.0;
  for (int32_t j = 0; j < hc.n; ++j) cols += r.colcnt[j] > 0 ? 1.0 : 0.0;
  ASSERT_EQ(lu2_detail::dense_handover(r.st), 0);
  EXPECT_GT(r.f->work_est, work0);
  // The kernel's share, (2 m) m n / 3 for the whole block, lands in the
  // loop's estimate, which the core later stores in the record.
  const double share = (rows + rows) * rows * cols / 3.0;
  EXPECT_EQ(r.st.work, 7.0 + share);
  int32_t done = 0;
  for (int32_t i = 0; i < hc.m; ++i) done += r.rowdone[i] != 0;
  ASSERT_EQ(done, hc.m);  // a full-rank random block
  r.st.k = done;
  for (int32_t t = 0; t < r.st.k; ++t) {
    const int32_t row = r.f->pos_row[t];
    // The U row keeps its header slot.
    EXPECT_EQ(r.f->rf_ind[r.f->row_beg[row] - 1], row);
    EXPECT_EQ(r.coldone[r.f->step_col[t]], 1);
    EXPECT_GE(r.growth[r.var_of_step(t)], 1.0);
    // The kernel's L length becomes the count of its pivot candidate.
    r.colcnt[r.f->step_col[t]] = r.f->row_pos[t] + 1;
  }
  EXPECT_EQ(r.chosen_rank(), hc.m);
  EXPECT_LT(r.product_error(), 1e-12);
  EXPECT_EQ(r.st.act, 0);
}

INSTANTIATE_TEST_SUITE_P(Lu2Loop, Lu2DenseHandover,
                         ::testing::Values(HandoverCase{5, 8, 0.7, 11u, false},
                                           HandoverCase{6, 9, 1.0, 12u, true},
                                           HandoverCase{12, 30, 0.6, 13u, true},
                                           HandoverCase{7, 7, 0.8, 14u, false}));

// ---- the loop ----

ftest::Matrix matrix(int32_t m, const std::vector<ftest::Column>& cols) {
  ftest::Matrix a;
  a.m = m;
  a.cols = cols;
  return a;
}

struct TickCase {
  const char* name;
  uint64_t count;  // the counter at entry
  uint64_t limit;
  int status;
};

void PrintTo(const TickCase& c, std::ostream* os) { *os << c.name; }

class Lu2LoopTicks : public ::testing::TestWithParam<TickCase> {};

// A limit the counter has passed stops at entry; one below the projected
// work of the call stops at the first pass; both before any pivot.
TEST_P(Lu2LoopTicks, LimitStopsBeforeAnyPivot) {
  const TickCase& tc = GetParam();
  Lu2Run r(matrix(3, {{{0, 1}, {2.0, 1.0}}, {{1}, {1.0}}, {{2}, {3.0}}}), first_vars(3));
  r.st.clock->count = tc.count;
  r.st.tick_limit = tc.limit;
  EXPECT_EQ(Lu2<A>::eliminate(r.st), tc.status);
  EXPECT_EQ(r.st.k, tc.status == 25 ? 0 : 3);
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(r.rowdone[i], tc.status == 25 ? 0 : 1);
  EXPECT_EQ(r.st.pending, nullptr);  // the loop's own arrays are gone
  EXPECT_EQ(r.st.lrows, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Lu2Loop, Lu2LoopTicks,
    ::testing::Values(TickCase{"passed_at_entry", 100, 99, 25},
                      TickCase{"projection_over", 0, 5, 25},
                      TickCase{"room_enough", 0, uint64_t{1} << 62, 0}),
    [](const ::testing::TestParamInfo<TickCase>& i) { return std::string(i.param.name); });

// With polling on (hidden parameter 1137), a raised terminate flag ends the
// loop with the check's status before the first pivot; without it the loop
// runs to the end.
TEST(Lu2Loop, TerminationPolledOnlyWhenAsked) {
  for (int poll : {1, 0}) {
    Lu2Run r(matrix(3, {{{0, 1}, {2.0, 1.0}}, {{1}, {1.0}}, {{2}, {3.0}}}), first_vars(3));
    r.e.set_int(1137, poll);
    volatile int flag = 1;
    ASSERT_EQ(env_set_asyncterminate(r.e.env, &flag), 0);
    EXPECT_EQ(Lu2<A>::eliminate(r.st), poll == 1 ? 13 : 0) << "poll " << poll;
    EXPECT_EQ(r.st.k, poll == 1 ? 0 : 3) << "poll " << poll;
    ASSERT_EQ(env_set_asyncterminate(r.e.env, nullptr), 0);
  }
}

struct DenseCase {
  const char* name;
  int32_t m;
  bool second;
  bool dense;      // the kernel runs
  int status;
};

void PrintTo(const DenseCase& c, std::ostream* os) { *os << c.name; }

class Lu2LoopDense : public ::testing::TestWithParam<DenseCase> {};

TEST_P(Lu2LoopDense, SwitchesOnlyAboveHundredOpenRows) {
  const DenseCase& dc = GetParam();
  Lu2Run r(random_dense(dc.m, dc.m + 10, 0.6, 7u + dc.m), first_vars(dc.m + 10));
  if (dc.second) r.with_second_pool();
  const double work0 = r.f->work_est;
  EXPECT_EQ(Lu2<A>::eliminate(r.st), dc.status);
  EXPECT_EQ(r.f->work_est != work0, dc.dense);
  ASSERT_EQ(r.st.k, dc.m);
  EXPECT_EQ(r.chosen_rank(), dc.m);
  EXPECT_LT(r.product_error(), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Lu2Loop, Lu2LoopDense,
    ::testing::Values(DenseCase{"hundred_rows_stay_sparse", 100, false, false, 0},
                      DenseCase{"dense_all_rows_no_second_pool", 120, false, true, 1256},
                      DenseCase{"dense_all_rows_second_pool", 120, true, true, 0}),
    [](const ::testing::TestParamInfo<DenseCase>& i) { return std::string(i.param.name); });

// Row 1's only candidate entry fails the absolute tolerance.
ftest::Matrix tiny_with_bad_entry() {
  return matrix(2, {{{0}, {1.0}}, {{1}, {1e-12}}});
}

constexpr int32_t kSlack = 1000;  // kSlack + r: the slack of row r

struct RejectCase {
  const char* name;
  bool mask_row0;
  bool second;
  int status;
  std::vector<std::pair<int32_t, int32_t>> steps;  // (pivot row, variable)
  int32_t c_after;
};

void PrintTo(const RejectCase& c, std::ostream* os) { *os << c.name; }

class Lu2LoopReject : public ::testing::TestWithParam<RejectCase> {};

// Rejection comes only when no acceptable pivot is left and no row is
// masked: with row 0 masked, candidate 0 (whose only row is row 0) must
// survive until the mask is cleared and then be pivoted; with the second
// pool the completion covers the open rows (the masked one too) first.
TEST_P(Lu2LoopReject, RejectsOnlyWithoutPivotsAndMaskedRows) {
  const RejectCase& rc = GetParam();
  std::vector<int32_t> mask;
  if (rc.mask_row0) mask = {1, 0};
  Lu2Run r(tiny_with_bad_entry(), first_vars(2), mask);
  if (rc.second) r.with_second_pool();
  EXPECT_EQ(Lu2<A>::eliminate(r.st), rc.status);
  ASSERT_EQ(r.st.k, static_cast<int32_t>(rc.steps.size()));
  for (int32_t t = 0; t < r.st.k; ++t) {
    const auto [row, var] = rc.steps[t];
    EXPECT_EQ(r.f->pos_row[t], row) << "step " << t;
    EXPECT_EQ(r.var_of_step(t), var >= kSlack ? ftest::slack_of(r.lp, var - kSlack) : var)
        << "step " << t;
  }
  EXPECT_EQ(r.st.c, rc.c_after);
  if (rc.steps.size() == 1) {
    EXPECT_EQ(r.mask.empty() ? 0 : r.mask[0], 0);  // cleared to find the pivot
    EXPECT_EQ(r.f->row_cnt[1], 0);  // the rejected column's entry left its row
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lu2Loop, Lu2LoopReject,
    ::testing::Values(
        RejectCase{"plain", false, false, 1256, {{0, 0}}, 1},
        RejectCase{"masked_row_waits", true, false, 1256, {{0, 0}}, 1},
        RejectCase{"completed_by_unit_column", false, true, 0, {{0, 0}, {1, kSlack + 1}}, 2},
        RejectCase{"masked_rows_completed", true, true, 0,
                   {{0, kSlack + 0}, {1, kSlack + 1}}, 2}),
    [](const ::testing::TestParamInfo<RejectCase>& i) { return std::string(i.param.name); });

// The only candidate is rejected; the pool's crash selection costs more than
// the candidates hold, so the admission asks for a new core run.
TEST(Lu2Loop, RedoFromLargePoolSelectionLeavesAtOnce) {
  const int32_t m = 120, n = 110;
  std::vector<ftest::Column> cols = {{{0}, {1e-12}}};
  for (int32_t j = 1; j <= n; ++j) {
    cols.push_back({{j - 1, j, j + 1}, {1.0, 4.0, 1.0}});
  }
  Lu2Run r(matrix(m, cols), first_vars(1));
  std::vector<int32_t> pool(n);
  for (int32_t j = 1; j <= n; ++j) pool[j - 1] = j;
  r.with_pool(pool);
  r.st.redo = &r.redo;
  EXPECT_EQ(Lu2<A>::eliminate(r.st), 0);
  EXPECT_EQ(r.redo, 1);
  EXPECT_LT(r.st.k, m);
  EXPECT_GT(r.st.c, 1);
  // The selection joined the candidates without entries in the files: the
  // exit's compaction would have dropped every one of them.
  for (int32_t p = 0; p < r.st.c; ++p) {
    EXPECT_EQ(r.colcnt[p], 0);
    EXPECT_EQ(r.coldone[p], 0);
    EXPECT_GE(r.cand[p], 1);
  }
}

TEST(Lu2Loop, PatternOnlyFreesEveryPivotRow) {
  const ftest::Matrix a = random_dense(5, 8, 0.5, 21u);
  Lu2Run full(a, first_vars(8));
  Lu2Run pat(a, first_vars(8));
  pat.st.pattern_only = 1;
  const int sf = Lu2<A>::eliminate(full.st);
  ASSERT_EQ(Lu2<A>::eliminate(pat.st), sf);
  ASSERT_EQ(pat.st.k, full.st.k);
  int64_t ucount = 0;
  for (int32_t t = 0; t < full.st.k; ++t) {
    EXPECT_EQ(pat.f->pos_row[t], full.f->pos_row[t]);
    EXPECT_EQ(pat.var_of_step(t), full.var_of_step(t));
    const int32_t row = pat.f->pos_row[t];
    EXPECT_EQ(pat.f->row_cnt[row], 0);
    EXPECT_EQ(pat.f->row_beg[row], -1);
    ucount += full.f->row_cnt[full.f->pos_row[t]];
  }
  EXPECT_GT(ucount, 0);
  EXPECT_EQ(pat.st.bal, full.st.bal - ucount);
}

struct RandomCaseLu2Loop {
  int32_t m, n;
  bool second;
  int32_t npool;  // the last npool columns wait in the pool
};

class Lu2LoopRandom : public ::testing::TestWithParam<RandomCaseLu2Loop> {};

TEST_P(Lu2LoopRandom, ChosenPivotsAreNonsingularAndReproduced) {
  const RandomCaseLu2Loop& rc = GetParam();
  int32_t from_pool = 0;  // pivots on admitted pool columns, over all seeds
  for (uint32_t seed = 1; seed <= 25; ++seed) {
    const std::vector<int32_t> vars = first_vars(rc.n);
    Lu2Run r(ftest::random_candidates(rc.m, rc.n, seed),
             std::vector<int32_t>(vars.begin(), vars.end() - rc.npool));
    if (rc.second) r.with_second_pool();
    if (rc.npool > 0) r.with_pool(std::vector<int32_t>(vars.end() - rc.npool, vars.end()));
    const int status = Lu2<A>::eliminate(r.st);
    ASSERT_TRUE(status == 0 || status == 1256) << "seed " << seed << " status " << status;
    if (rc.second) {
      EXPECT_EQ(status, 0) << "seed " << seed;
      EXPECT_EQ(r.st.k, rc.m) << "seed " << seed;
    }
    if (status == 0) EXPECT_EQ(r.st.k, rc.m) << "seed " << seed;
    std::vector<char> rows(rc.m, 0), cands(r.st.c, 0);
    for (int32_t t = 0; t < r.st.k; ++t) {
      EXPECT_EQ(rows[r.f->pos_row[t]]++, 0) << "seed " << seed;
      EXPECT_EQ(cands[r.f->step_col[t]]++, 0) << "seed " << seed;
      const int32_t v = r.var_of_step(t);
      from_pool += v >= rc.n - rc.npool && v < rc.n;
    }
    EXPECT_EQ(r.chosen_rank(), r.st.k) << "seed " << seed;
    EXPECT_LT(r.product_error(), 1e-12) << "seed " << seed;
  }
  if (rc.npool > 0) EXPECT_GT(from_pool, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Lu2Loop, Lu2LoopRandom,
    ::testing::Values(RandomCaseLu2Loop{4, 7, false, 0}, RandomCaseLu2Loop{5, 9, true, 0},
                      RandomCaseLu2Loop{6, 9, false, 0}, RandomCaseLu2Loop{6, 12, true, 0},
                      RandomCaseLu2Loop{6, 12, false, 8}, RandomCaseLu2Loop{6, 14, true, 9}));

// A failed allocation in the loop or the routines it calls returns 1001 (or
// is done without) and leaks nothing.
TEST(Lu2Loop, AllocationFailuresReturn1001WithoutLeaks) {
  const ftest::Matrix a = random_dense(5, 8, 0.6, 33u);
  int64_t requests = 0;
  {
    Lu2Run r(a, first_vars(8));
    r.e.alloc.arm(0, false);
    ASSERT_EQ(Lu2<A>::eliminate(r.st), 0);
    requests = r.e.alloc.requests;
  }
  ASSERT_GT(requests, 0);
  for (int64_t k = 1; k <= requests; ++k) {
    Lu2Run r(a, first_vars(8));
    r.e.alloc.arm(k, false);
    const int status = Lu2<A>::eliminate(r.st);
    r.e.alloc.disarm();
    // The loop's own two blocks come first; later requests may be growth
    // that the files could do without.
    if (k <= 2) {
      EXPECT_EQ(status, 1001) << "request " << k;
    } else {
      EXPECT_TRUE(status == 1001 || status == 0) << "request " << k << " status " << status;
    }
  }
}

// End to end through one core run: a remainder dense enough for the kernel
// (more than 100 open rows) and a sparse set, both leave a factor laid out
// as the first procedure leaves it, whose L x U rebuilt from the arrays is
// the matrix of the chosen candidates.
struct CoreCase {
  const char* name;
  int32_t m, n;
  double share;  // 0: sparse random candidates with dependent ones
};

void PrintTo(const CoreCase& c, std::ostream* os) { *os << c.name; }

class Lu2LoopCore : public ::testing::TestWithParam<CoreCase> {};

TEST_P(Lu2LoopCore, FactorOfTheChosenCandidates) {
  const CoreCase& cc = GetParam();
  ftest::FactorEnv e;
  const ftest::Matrix a = cc.share > 0.0 ? random_dense(cc.m, cc.n, cc.share, 5u)
                                         : ftest::random_candidates(cc.m, cc.n, 5u);
  vrnlp* lp = e.problem(a);
  ASSERT_EQ(FactorEngine<A>::create(e.env, lp), 0);
  std::vector<int32_t> cand = first_vars(cc.n);
  cand.resize(cc.n + 3 * cc.m, -1);
  std::vector<double> rowpri(cc.m, 1.0), colpri(lp->data->nvars + 4 * cc.m, 1.0);
  int32_t nc = cc.n, npiv = -1, *cover = nullptr, *flags = nullptr;
  void* block = nullptr;
  double ratio = 0.0, fill_row = 3.0, fill_col = 3.0;
  int redo = 0;
  Lu2CoreArgs<A> x{};
  x.ncand = &nc;
  x.cand = cand.data();
  x.u = 0.1;
  x.tol = 1e-9;
  x.npiv = &npiv;
  x.rowpri = rowpri.data();
  x.colpri = colpri.data();
  x.block = &block;
  x.rowcover = &cover;
  x.candflags = &flags;
  x.ratio = &ratio;
  x.fill_col = &fill_col;
  x.fill_row = &fill_row;
  x.redo = &redo;
  x.tick_limit = ~uint64_t{0};
  ASSERT_EQ(lu2_core<A>(e.env, lp, x), 0);
  mem_free_null(e.env->allocator, &block);
  EXPECT_EQ(redo, 0);
  ASSERT_EQ(nc, cc.m);
  const std::vector<int32_t> head(cand.begin(), cand.begin() + cc.m);
  EXPECT_EQ(ftest::debug_check(lp, &head), "");
  EXPECT_LT(ftest::product_error<A>(lp, head), 1e-10);
}

INSTANTIATE_TEST_SUITE_P(
    Lu2Loop, Lu2LoopCore,
    ::testing::Values(CoreCase{"dense_remainder", 120, 130, 0.6},
                      CoreCase{"sparse_with_dependents", 8, 14, 0.0}),
    [](const ::testing::TestParamInfo<CoreCase>& i) { return std::string(i.param.name); });

// The copy with extended values and 32-bit starts runs the same loop, the
// dense hand-over included.
TEST(Lu2Loop, ExtendedNarrowCopyChoosesANonsingularBasis) {
  using D = FactorCopyD;
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    Lu2RunT<D> r(ftest::random_candidates(6, 11, seed), first_vars(11));
    r.with_second_pool();
    ASSERT_EQ(Lu2<D>::eliminate(r.st), 0) << "seed " << seed;
    ASSERT_EQ(r.st.k, 6);
    EXPECT_EQ(r.chosen_rank(), 6) << "seed " << seed;
    EXPECT_LT(r.product_error(), 1e-12) << "seed " << seed;
  }
  Lu2RunT<D> r(random_dense(120, 130, 0.6, 9u), first_vars(130));
  EXPECT_EQ(Lu2<D>::eliminate(r.st), 1256);  // every row pivoted, nothing to complete
  ASSERT_EQ(r.st.k, 120);
  EXPECT_EQ(r.chosen_rank(), 120);
  EXPECT_LT(r.product_error(), 1e-10);
}

}  // namespace
