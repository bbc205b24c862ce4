// The LU driver: copy choice and the move to 64-bit starts, statuses and
// messages of the retries (compression, dense kernel off, singularity
// repair), the repair's new basis header, the basis reorder, and failed
// allocations anywhere.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "factor/factor_impl.h"
#include "factor/factor_repair.h"
#include "factor_test_env.h"
#include "problem/lp_parts.h"
#include "problem/lp_solget.h"
#include "runtime/chan.h"
#include "runtime/mem.h"
#include "simplex/spx_basis.h"
#include "simplex/spx_records.h"
#include "simplex/spx_state.h"

namespace {

using namespace varno;
using ftest::CopyTiny;

struct CaptureFactorDriver {
  std::string text;
  static void receive(void* handle, const char* msg) {
    static_cast<CaptureFactorDriver*>(handle)->text += msg;
  }
};

// A problem with a basis header in its solution record and a simplex work
// record, the warning channel captured.
struct FactorDriverFix {
  ftest::FactorEnv e;
  CaptureFactorDriver warn;
  vrnlp* lp = nullptr;
  double thr = 0.01;
  explicit FactorDriverFix(const ftest::Matrix& a, const std::string& senses = "",
                           std::vector<int32_t> head = {}) {
    EXPECT_EQ(chan_add_func_dest(e.env, e.env->chan_warning, &warn, CaptureFactorDriver::receive),
              0);
    lp = e.problem(a, senses);
    EXPECT_EQ(lp_sol_alloc(e.env, lp, 1), 0);
    EXPECT_EQ(lp_work_init(e.env, lp, a.m, 0.0), 0);
    lp->work->repair_limit = 10;
    const int32_t m = a.m;
    if (head.empty()) {
      for (int32_t j = 0; j < m; ++j) head.push_back(j);
    }
    set_head(head);
  }
  void set_head(const std::vector<int32_t>& head) {
    for (int32_t v = 0; v < lp->data->nvars; ++v) lp->sol->stat[v] = 0;
    for (size_t i = 0; i < head.size(); ++i) {
      lp->sol->head[i] = head[i];
      lp->sol->stat[head[i]] = 1;
    }
  }
  std::vector<int32_t> head() const {
    return std::vector<int32_t>(lp->sol->head, lp->sol->head + lp->data->rows);
  }
  int lu(int repair) { return factor_lu(e.env, lp, &thr, repair, nullptr, 1e-11); }
};

// Columns: 0 and 1 both only in row 0; 2 in row 2; 3 in rows 0 and 1.
// Pivots: 0 on row 0, 2 on row 2, 3 on row 1; column 1 is dropped and row 3
// has no pivot.
ftest::Matrix singular4() {
  ftest::Matrix a;
  a.m = 4;
  a.cols = {{{0}, {1.0}}, {{0}, {2.0}}, {{2}, {1.0}}, {{0, 1}, {1.0, 3.0}}};
  return a;
}

TEST(Driver, DefaultCopyIsBAndHidden1133GivesA) {
  for (int p1133 : {0, 1}) {
    FactorDriverFix d(ftest::random_basis(50, 3, 0.2));
    d.e.set_int(1133, p1133);
    ASSERT_EQ(d.lu(0), 0);
    EXPECT_EQ(factor_head(d.lp->factor)->narrow, p1133 == 0 ? 1 : 0);
    EXPECT_TRUE(lp_has_factor(d.lp));
    const std::vector<int32_t> h = d.head();
    EXPECT_EQ(ftest::debug_check(d.lp, &h), "");
    EXPECT_EQ(d.lp->work->factor_count, 1);
  }
}

TEST(Driver, TinyStartsMoveTheProblemToCopyAWithinOneCall) {
  static constexpr FactorOps kTiny = factor_ops_table<CopyTiny>();
  FactorTables tables = {&kFactorOpsA, &kTiny, nullptr, nullptr};
  FactorDriverFix d(ftest::random_basis(500, 9, 0.2));  // more entries than 2000
  ASSERT_EQ(factor_lu_with(tables, d.e.env, d.lp, &d.thr, 0, nullptr, 1e-11), 0);
  EXPECT_EQ(factor_head(d.lp->factor)->narrow, 0) << "copy A now";
  EXPECT_TRUE(lp_has_factor(d.lp));
  const std::vector<int32_t> h = d.head();
  EXPECT_LT(ftest::product_error<FactorCopyA>(d.lp, h), 1e-13);
  // It stays in copy A until the record is freed.
  ASSERT_EQ(factor_lu_with(tables, d.e.env, d.lp, &d.thr, 0, nullptr, 1e-11), 0);
  EXPECT_EQ(factor_head(d.lp->factor)->narrow, 0);
  factor_free(d.e.env, d.lp);
  EXPECT_EQ(factor_lu_with(tables, d.e.env, d.lp, &d.thr, 0, nullptr, 1e-11), 0);
  EXPECT_EQ(factor_head(d.lp->factor)->narrow, 0) << "9023 again: copy A again";
  // A record with 64-bit starts cannot be widened.
  EXPECT_EQ(factor_switch_wide_starts(d.e.env, d.lp), 1001);
}

TEST(Driver, SingularBasisIsRepairedWithMessageAndRaisedThreshold) {
  FactorDriverFix d(singular4());
  ASSERT_EQ(d.lu(1), 9002);
  EXPECT_TRUE(lp_has_factor(d.lp));
  EXPECT_EQ(d.warn.text, "Repairing basis singularity.\n");
  EXPECT_EQ(d.thr, 0.1);
  EXPECT_EQ(d.lp->work->repair_count, 1);
  // Kept columns first in their order, then the slack of row 3.
  const std::vector<int32_t> h = d.head();
  EXPECT_EQ(h, (std::vector<int32_t>{0, 2, 3, ftest::slack_of(d.lp, 3)}));
  EXPECT_EQ(d.lp->sol->stat[1], 0) << "bounds [0, inf): at lower";
  EXPECT_EQ(ftest::debug_check(d.lp, &h), "");
}

TEST(Driver, RepairWithoutTheFlagPrintsNothingAndKeepsTheThreshold) {
  FactorDriverFix d(singular4());
  ASSERT_EQ(d.lu(0), 9002);
  EXPECT_EQ(d.warn.text, "");
  EXPECT_EQ(d.thr, 0.01);
  EXPECT_EQ(d.lp->work->repair_count, 0);
  EXPECT_TRUE(lp_has_factor(d.lp));
}

TEST(Driver, RepairLimitReachedReturnsSingularWithTheHeaderUnchanged) {
  FactorDriverFix d(singular4());
  d.lp->work->repair_count = 10;  // VRN_PARAM_SINGLIM's default
  const std::vector<int32_t> before = d.head();
  EXPECT_EQ(d.lu(1), 1256);
  EXPECT_EQ(d.head(), before);
  EXPECT_EQ(d.lp->work->repair_count, 11);
  EXPECT_FALSE(lp_has_factor(d.lp));
  EXPECT_EQ(d.warn.text, "");
}

TEST(Driver, QuadraticSimplexGetsNoRepair) {
  FactorDriverFix d(singular4());
  d.lp->qpsimplex = static_cast<vrnqpsimplex*>(mem_calloc(d.e.env->allocator, 1, sizeof(vrnqpsimplex)));
  const std::vector<int32_t> before = d.head();
  EXPECT_EQ(d.lu(1), 9002);
  EXPECT_FALSE(lp_has_factor(d.lp));
  EXPECT_EQ(d.head(), before);
}

struct RepairCase {
  const char* name;
  std::string senses;
  std::vector<int32_t> head;  // -1 - r: the slack of row r
  int display, fixing;
  std::string messages;
  std::vector<int32_t> expect;  // -1 - r: slack of r; -100: range variable; -200: artificial
};

class Repair : public ::testing::TestWithParam<RepairCase> {};

TEST_P(Repair, NewHeaderAndMessages) {
  const RepairCase& c = GetParam();
  ftest::Matrix a = singular4();
  a.cols.push_back({{1}, {1.0}});  // column 4: row 1 only
  FactorDriverFix d(a, c.senses, {0, 0, 0, 0});
  auto var = [&](int32_t code) {
    if (code >= 0) return code;
    const vrnlpdata* pd = d.lp->data;
    const int32_t r = -1 - code;
    for (int32_t v = pd->icols; v < pd->slack_end; ++v) {
      if (pd->slack_row[v - pd->icols] == r) return v;
    }
    return -1;
  };
  std::vector<int32_t> head;
  for (int32_t x : c.head) head.push_back(var(x));
  d.set_head(head);
  d.e.set_int(1019, c.display);
  if (c.fixing) {
    d.lp->work->repair_count = 3;
    d.lp->work->fix_threshold = 1;
    d.lp->work->flags_in_use = 1;
    d.lp->primal = static_cast<vrnprimalstate*>(mem_calloc(d.e.env->allocator, 1, sizeof(vrnprimalstate)));
    d.lp->dual = static_cast<vrndualstate*>(mem_calloc(d.e.env->allocator, 1, sizeof(vrndualstate)));
  }
  ASSERT_EQ(d.lu(0), 9002);
  EXPECT_EQ(d.warn.text, c.messages);
  const std::vector<int32_t> h = d.head();
  ASSERT_EQ(h.size(), c.expect.size());
  for (size_t i = 0; i < h.size(); ++i) {
    if (c.expect[i] == -100) {
      EXPECT_GE(h[i], d.lp->data->cols) << i;
      EXPECT_LT(h[i], d.lp->data->icols) << i;
    } else if (c.expect[i] == -200) {
      EXPECT_GE(h[i], d.lp->data->slack_end) << "an artificial at " << i;
    } else {
      EXPECT_EQ(h[i], var(c.expect[i])) << i;
    }
    EXPECT_EQ(d.lp->sol->stat[h[i]], 1);
  }
  if (c.fixing) EXPECT_EQ(d.lp->work->flags[1], 32) << "the dropped column is fixed";
  EXPECT_TRUE(lp_has_factor(d.lp));
  EXPECT_EQ(ftest::debug_check(d.lp, &h), "");
}

const RepairCase kRepairs[] = {
    {"UncoveredRowGetsItsSlack", "LLLL", {0, 1, 2, 3}, 1, 0, "",
     {0, 2, 3, -4}},
    {"RowWithoutSlackGetsAnArtificial", "LLLE", {0, 1, 2, 3}, 1, 0, "",
     {0, 2, 3, -200}},
    {"RangedRowGetsItsRangeVariable", "LLLR", {0, 1, 2, 3}, 1, 0, "",
     {0, 2, 3, -100}},
    {"DroppedSlackIsReported", "LLLL", {4, -2, 0, 2}, 1, 0, "Slack removed by singularity.\n",
     {4, 0, 2, -4}},
    {"DroppedSlackSilentWithoutDisplay", "LLLL", {4, -2, 0, 2}, 0, 0, "", {4, 0, 2, -4}},
    {"BeyondTheFixThresholdColumnsAndDualsAreFixed", "LLLL", {0, 1, 2, 3}, 1, 1,
     "Variable 'x2' fixed because of singularity.\nDual 'c4' fixed because of singularity.\n",
     {0, 2, 3, -4}},
    {"FixingSilentWithoutDisplay", "LLLL", {0, 1, 2, 3}, 0, 1, "", {0, 2, 3, -4}},
};

INSTANTIATE_TEST_SUITE_P(Factor, Repair, ::testing::ValuesIn(kRepairs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Driver, RangeVariableDroppedIsReported) {
  // Row 0 ranged: its range column and column 0 both only in row 0.
  ftest::Matrix a;
  a.m = 2;
  a.cols = {{{0}, {1.0}}, {{1}, {1.0}}};
  FactorDriverFix d(a, "RL", {0, 1});
  const int32_t range = d.lp->data->cols;  // the range column of row 0
  d.set_head({0, range});
  d.lp->work->repair_count = 3;
  d.lp->work->fix_threshold = 1;
  d.lp->primal = static_cast<vrnprimalstate*>(mem_calloc(d.e.env->allocator, 1, sizeof(vrnprimalstate)));
  ASSERT_EQ(d.lu(0), 9002);
  EXPECT_EQ(d.warn.text, "Variable 'range c1' caused singularity.\n");
  const vrnlpdata* pd = d.lp->data;
  ASSERT_EQ(pd->slack_end - pd->icols, 1) << "row 1 has the only slack";
  EXPECT_EQ(pd->slack_row[0], 1);
  EXPECT_EQ(d.head(), (std::vector<int32_t>{0, pd->icols}));
}

TEST(Driver, FailedRowFileAllocationCompressesOnceAndSucceeds) {
  FactorDriverFix d(ftest::random_basis(80, 4, 0.2));
  d.lp->data->lu_growth_row = d.lp->data->lu_growth_col = 3.0;
  ASSERT_EQ(factor_select_create(d.e.env, d.lp), 0);
  d.e.alloc.arm(1, false);  // the row file is the first allocation
  const int rc = d.lu(0);
  d.e.alloc.disarm();
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(d.warn.text, "Compressing row and column files.\n");
  EXPECT_EQ(d.lp->data->lu_growth_row, 1.1);
  EXPECT_EQ(d.lp->data->lu_growth_col, 1.1);
  EXPECT_EQ(factor_head(d.lp->factor)->narrow, 1);
  EXPECT_EQ(reinterpret_cast<FactorRec<FactorCopyB>*>(d.lp->factor)->compressed, 1);
  // Already at 1.1: a second 1001 is returned without a message.
  d.warn.text.clear();
  factor_invalidate(d.lp);
  d.e.alloc.arm(1, true);
  EXPECT_EQ(d.lu(0), 1001);
  d.e.alloc.disarm();
  EXPECT_EQ(d.warn.text, "");
}

// A client allocator that refuses, once, the first request of a size in a window.
struct SizeFail {
  vrnallocator rec;
  size_t lo = 0, hi = 0;
  int refused = 0;
  int64_t live = 0;
  SizeFail() : rec{&rec, do_malloc, do_calloc, do_memalign, do_realloc, do_free} {}
  static SizeFail* of(vrnallocator* s) { return reinterpret_cast<SizeFail*>(s); }
  bool refuse(size_t size) {
    if (refused == 0 && size >= lo && size <= hi) {
      refused = 1;
      return true;
    }
    return false;
  }
  static void* do_malloc(vrnallocator* s, size_t n) {
    if (of(s)->refuse(n)) return nullptr;
    void* p = malloc(n);
    if (p) ++of(s)->live;
    return p;
  }
  static void* do_calloc(vrnallocator* s, size_t n, size_t z) {
    if (of(s)->refuse(n * z)) return nullptr;
    void* p = calloc(n, z);
    if (p) ++of(s)->live;
    return p;
  }
  static void* do_memalign(vrnallocator* s, size_t a, size_t n) {
    void* p = nullptr;
    if (of(s)->refuse(n) || posix_memalign(&p, a, n) != 0) return nullptr;
    ++of(s)->live;
    return p;
  }
  static void* do_realloc(vrnallocator* s, void* p, size_t n) {
    if (of(s)->refuse(n)) return nullptr;
    void* q = realloc(p, n);
    if (q && !p) ++of(s)->live;
    return q;
  }
  static void do_free(vrnallocator* s, void* p) {
    if (p) --of(s)->live;
    free(p);
  }
};

TEST(Driver, FailedDenseBlockSwitchesTheDenseKernelOff) {
  SizeFail alloc;
  int status = 0;
  VRNENV handle = VRNEopenVARNOallocator(&alloc.rec, &status);
  ASSERT_EQ(status, 0);
  vrnenv* env = handle->internal;
  CaptureFactorDriver warn;
  ASSERT_EQ(chan_add_func_dest(env, env->chan_warning, &warn, CaptureFactorDriver::receive), 0);
  {
    vrnlp* lp = lp_create(env, &status, "dense");
    const int32_t m = 100;
    std::vector<int64_t> beg(m);
    std::vector<int32_t> cnt(m, m), ind;
    std::vector<double> val, zero(m, 0.0), inf(m, 1e20), one(m, 1.0);
    for (int32_t j = 0; j < m; ++j) {
      beg[j] = static_cast<int64_t>(ind.size());
      for (int32_t i = 0; i < m; ++i) {
        ind.push_back(i);
        val.push_back(((i * 7 + j * 13) % 17) / 17.0 - 0.5 + (i == j ? 3.0 : 0.0));
      }
    }
    std::string sense(m, 'L');
    ASSERT_EQ(lp_copylp(env, lp, m, m, 1, zero.data(), one.data(), sense.data(), beg.data(),
                        cnt.data(), ind.data(), val.data(), zero.data(), inf.data(), nullptr,
                        nullptr, nullptr),
              0);
    ASSERT_EQ(lp_flush_pending(env, lp), 0);
    ASSERT_EQ(lp_sol_alloc(env, lp, 1), 0);
    for (int32_t j = 0; j < m; ++j) lp->sol->head[j] = j;
    // The dense block: 100 x 100 doubles behind the block header.
    alloc.lo = 80000;
    alloc.hi = 80000 + 64;
    double thr = 0.01;
    EXPECT_EQ(factor_lu(env, lp, &thr, 0, nullptr, 1e-11), 0);
    EXPECT_EQ(alloc.refused, 1);
    EXPECT_EQ(warn.text, "Not enough memory for dense factorization.\n");
    EXPECT_EQ(reinterpret_cast<FactorRec<FactorCopyB>*>(lp->factor)->dense_density, 10.0);
    std::vector<int32_t> h(lp->sol->head, lp->sol->head + m);
    EXPECT_EQ(ftest::debug_check(lp, &h), "");
    lp_free(env, &lp);
  }
  EXPECT_EQ(VRNcloseVARNO(&handle), 0);
  EXPECT_EQ(alloc.live, 0);
}

TEST(Driver, ReorderSortsTheHeaderAndMovesItsValues) {
  for (int switch_off = 0; switch_off < 2; ++switch_off) {
    ftest::Matrix a;
    a.m = 6;
    std::vector<int32_t> head;
    FactorDriverFix d(a, "", {0});
    for (int32_t r = 5; r >= 0; --r) head.push_back(ftest::slack_of(d.lp, r));
    d.set_head(head);
    if (switch_off) d.e.set_int(1120, -1);
    ASSERT_EQ(spx_build_bhead_posmap(d.e.env, d.lp), 0);
    // The dual state's records by position follow their variables too.
    ASSERT_EQ(spx_init_dual_state(d.e.env, d.lp), 0);
    vrndualstate* ds = d.lp->dual;
    for (int32_t k = 0; k < 6; ++k) {
      spx_basic_values(d.lp->sol)[k] = 10.0 + head[k];
      spx_basic_costs(d.lp->sol)[k] = 20.0 + head[k];
      ds->posflag[k] = 40 + head[k];
      ds->weights.weights[k] = 50.0 + head[k];
    }
    ASSERT_EQ(mapvec_set(d.e.env, &d.lp->sol->dsb, 1, 0.5), 0);  // holds head[1]
    d.lp->sol->cb_loaded = 1;  // else the factorisation loads the dual side's costs
    d.lp->sol->counters[VRN_SOLCNT_SIMPLEX] = 1000;  // iterations made
    ASSERT_EQ(d.lu(0), 0);
    const std::vector<int32_t> h = d.head();
    for (int32_t k = 0; k < 6; ++k) {
      const int32_t v = switch_off ? head[k] : ftest::slack_of(d.lp, k);
      EXPECT_EQ(h[k], v);
      EXPECT_EQ(d.lp->sol->posmap[h[k]], k);
      EXPECT_EQ(spx_basic_values(d.lp->sol)[k], 10.0 + h[k]);
      EXPECT_EQ(spx_basic_costs(d.lp->sol)[k], 20.0 + h[k]);
      EXPECT_EQ(ds->posflag[k], 40 + h[k]);
      if (ds->weights.state == 4) EXPECT_EQ(ds->weights.weights[k], 50.0 + h[k]);
    }
    const int32_t moved = d.lp->sol->posmap[head[1]];
    EXPECT_EQ(mapvec_find(&d.lp->sol->dsb, moved), 0);
    EXPECT_EQ(d.lp->sol->dsb.length, 1);
    EXPECT_EQ(d.lp->factor->reorder_iter, switch_off ? 0 : 1000);
    EXPECT_EQ(ftest::debug_check(d.lp, &h), "");
  }
}

// A repair whose work array cannot be had returns 1001 before the header changes.
TEST(Driver, RepairWithoutMemoryLeavesTheHeader) {
  int64_t core_requests = 0;
  {
    FactorDriverFix d(singular4());
    d.e.set_int(1133, 1);
    ASSERT_EQ(factor_select_create(d.e.env, d.lp), 0);
    d.e.alloc.arm(0, false);
    void* work = nullptr;
    int32_t *rc = nullptr, *ck = nullptr;
    ASSERT_EQ(factor_lu_core(d.e.env, d.lp, d.lp->sol->head, 4, &work, &rc, 0.01, 1e-11, 1e60,
                             &ck, 0, nullptr, nullptr, &d.lp->data->lu_growth_col,
                             &d.lp->data->lu_growth_row),
              1256);
    core_requests = d.e.alloc.requests;
  }
  FactorDriverFix d(singular4());
  d.e.set_int(1133, 1);
  ASSERT_EQ(factor_select_create(d.e.env, d.lp), 0);
  const std::vector<int32_t> before = d.head();
  d.e.alloc.arm(core_requests + 1, false);
  EXPECT_EQ(d.lu(0), 1001);
  d.e.alloc.disarm();
  EXPECT_EQ(d.e.alloc.injected, 1);
  EXPECT_EQ(d.head(), before);
}

// Every allocation of a call that repairs and uses the dense kernel fails in
// turn: 1001 or the undisturbed result, nothing leaked (the environment's
// close checks), the factor valid only with a good status.
TEST(Driver, EveryFailedAllocationIsReportedAndClean) {
  ftest::Matrix a = ftest::random_basis(90, 12, 0.6);
  a.cols[7] = a.cols[3];  // a dependent column: one repair
  for (int mode = 0; mode < 8; ++mode) {  // copies B, A, D, C; transient, then persistent failures
    const int p1133 = mode & 1;
    const int p1093 = (mode >> 1) & 1;
    const bool persistent = mode >= 4;
    for (int64_t k = 1;; ++k) {
      FactorDriverFix d(a);
      d.e.set_int(1133, p1133);
      d.e.set_int(1093, p1093);
      d.lp->data->lu_growth_row = d.lp->data->lu_growth_col = 1.1;
      d.e.alloc.arm(k, persistent);
      const int rc = d.lu(1);
      d.e.alloc.disarm();
      if (d.e.alloc.injected == 0) {
        EXPECT_EQ(rc, 9002);
        break;
      }
      ASSERT_TRUE(rc == 9002 || rc == 1001) << "k=" << k << " rc=" << rc;
      EXPECT_EQ(lp_has_factor(d.lp), rc == 9002) << "k=" << k;
      if (d.lp->factor != nullptr) {
        EXPECT_EQ(ftest::debug_check(d.lp), "") << "k=" << k;
        EXPECT_EQ(factor_head(d.lp->factor)->extended, p1093) << "k=" << k;
      }
    }
  }
}

}  // namespace
