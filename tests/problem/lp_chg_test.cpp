// Changes of a loaded model seen from inside: the start follows every
// change, bounds keep the solver's statuses and bookkeeping, a presolved
// problem is carried along or dropped with its warning, and a failed
// allocation leaves the model as it was.
#include "problem/lp_chg.h"

#include <gtest/gtest.h>

#include <string>

#include "../presolve/record_builder.h"
#include "factor/factor.h"
#include "lp_test_env.h"
#include "params/params.h"
#include "problem/lp_parts.h"
#include "problem/lp_vecops.h"
#include "runtime/chan.h"

namespace {

void capture(void* handle, const char* text) { *static_cast<std::string*>(handle) += text; }

// Rows L, G, E; column 0 holds rows 0..2 with 1, 2, 3, column 1 row 0 with 4.
struct ChgModel {
  LpEnv e;
  vrnlp* lp = nullptr;
  std::string warnings;
  ChgModel() {
    int status = -1;
    lp = lp_create(e.env, &status, "p");
    const double obj[2] = {1, 1}, rhs[3] = {1, 2, 3}, lb[2] = {0, 0}, ub[2] = {10, 10};
    const char sense[3] = {'L', 'G', 'E'};
    const int64_t beg[2] = {0, 3};
    const int32_t cnt[2] = {3, 1}, ind[4] = {0, 1, 2, 0};
    const double val[4] = {1, 2, 3, 4};
    EXPECT_EQ(lp_copylp(e.env, lp, 2, 3, 1, obj, rhs, sense, beg, cnt, ind, val, lb, ub, nullptr,
                        nullptr, nullptr),
              0);
    chan_disconnect(e.env, e.env->chan_warning);
    chan_add_func_dest(e.env, e.env->chan_warning, &warnings, capture);
  }
  ~ChgModel() { lp_free(e.env, &lp); }
  // A start with the given slacks and duals, x = (2, 1), reduced costs 0.
  void start(double s0, double s1, double s2, double pi) {
    ASSERT_EQ(lp_start_alloc(e.env, lp), 0);
    vrnstart* st = lp->start;
    st->cprim = e.array<double>({2, 1}, 2);
    st->rprim = e.array<double>({s0, s1, s2}, 3);
    st->cdual = e.array<double>({0, 0}, 2);
    st->rdual = e.array<double>({pi, pi, pi}, 3);
  }
  // Presolve information kept in step, the presolved problem a copy of the
  // same model, columns mapped onto themselves except those given as removed.
  vrnpresolveinfo* presolve(int reduce, int32_t map1) {
    int status = -1;
    PresolveRecordParts parts;
    parts.reduced = lp_create(e.env, &status, "pre");
    parts.keep_mark = 1;
    parts.reduce = reduce;
    parts.col_map = {0, map1};
    const vrnlpdata* d = lp->data;
    EXPECT_EQ(lp_copylp(e.env, parts.reduced, 2, 3, 1, d->obj, d->rhs, d->sense, d->matbeg,
                        d->matcnt, d->matind, d->matval, d->lb, d->ub, nullptr, nullptr, nullptr),
              0);
    return attach_presolve_record(e.env, lp, parts);
  }
};

TEST(LpChg, StartFollowsRightHandSidesSensesAndCoefficients) {
  ChgModel m;
  m.start(1, 2, 3, 0.5);
  const int32_t rows[2] = {0, 1};
  const double rhs[2] = {4, 5};  // both rows up by 3
  ASSERT_EQ(lp_chgrhs(m.e.env, m.lp, 2, rows, rhs), 0);
  EXPECT_EQ(m.lp->start->rprim[0], 4.0) << "'L' slack rises with its rhs";
  EXPECT_EQ(m.lp->start->rprim[1], -1.0) << "'G' slack falls";
  const int32_t which[2] = {0, 2};
  const char sense[2] = {'G', 'L'};
  ASSERT_EQ(lp_chgsense(m.e.env, m.lp, 2, which, sense), 0);
  EXPECT_EQ(m.lp->start->rprim[0], -4.0);
  EXPECT_EQ(m.lp->start->rdual[0], -0.5);
  EXPECT_EQ(m.lp->start->rprim[2], 3.0) << "'E' to 'L' stays in its group";
  EXPECT_EQ(m.lp->start->rdual[2], 0.5);
  // a_00 from 1 to 3 with x_0 = 2: the 'G' row's activity - rhs grows by 4.
  ASSERT_EQ(lp_chgcoef(m.e.env, m.lp, 0, 0, 3.0), 0);
  EXPECT_EQ(m.lp->start->rprim[0], 0.0);
  EXPECT_EQ(m.lp->start->cdual[0], 1.0) << "reduced cost by -sense * delta * pi (pi now -0.5)";
  ASSERT_EQ(lp_chgcoef(m.e.env, m.lp, 1, 0, 0.0), 0);
  EXPECT_EQ(m.lp->data->matcnt[0], 2) << "a zero removes the coefficient";
  EXPECT_EQ(m.lp->data->matind[1], 2);
  const int32_t col = 1;
  const double c = 3.0;
  ASSERT_EQ(lp_chgobj(m.e.env, m.lp, 1, &col, &c), 0);
  EXPECT_EQ(m.lp->start->cdual[1], 2.0);
}

TEST(LpChg, BoundsKeepStatusesAndWorkBookkeeping) {
  ChgModel m;
  const int32_t both[2] = {0, 1};
  const char fix[2] = {'B', 'B'};
  const double at[2] = {5e-11, 1e25};
  ASSERT_EQ(lp_chgbds(m.e.env, m.lp, 2, both, fix, at), 0);
  EXPECT_EQ(m.lp->data->lb[0], 0.0);
  EXPECT_EQ(m.lp->data->ub[0], 0.0);
  EXPECT_EQ(m.lp->data->lb[1], 0.0) << "an infinite lower bound is ignored";
  EXPECT_EQ(m.lp->data->ub[1], 1e20);
  EXPECT_EQ(m.warnings, "Warning:  Infinity lower bound ignored.\n");

  // Column 0 fixed and nonbasic at lower with a small reduced cost; column 1
  // basic.
  ASSERT_EQ(lp_sol_alloc(m.e.env, m.lp, 1), 0);
  m.lp->sol->stat[0] = 0;
  m.lp->sol->stat[1] = 1;
  m.lp->sol->dj[0] = 0.0;
  m.lp->sol->valid = 1;
  m.lp->factor = static_cast<vrnfactor*>(mem_calloc(m.e.env->allocator, 1, sizeof(vrnfactor)));
  m.lp->factor->valid = 1;
  ASSERT_EQ(lp_work_init(m.e.env, m.lp, 4, 0.0), 0);
  const int32_t zero = 0, one = 1;
  const char up = 'U', lo = 'L';
  const double three = 3.0, minus = -2.0;
  ASSERT_EQ(lp_chgbds(m.e.env, m.lp, 1, &zero, &up, &three), 0);
  EXPECT_EQ(m.lp->sol->stat[0], 0) << "unfixed by its upper bound: stays at lower";
  ASSERT_EQ(lp_chgbds(m.e.env, m.lp, 1, &one, &up, &three), 0);
  EXPECT_EQ(m.lp->sol->stat[1], 1) << "a basic column stays basic";
  const char b = 'B';
  ASSERT_EQ(lp_chgbds(m.e.env, m.lp, 1, &zero, &b, &three), 0);
  ASSERT_EQ(lp_chgbds(m.e.env, m.lp, 1, &zero, &lo, &minus), 0);
  EXPECT_EQ(m.lp->sol->stat[0], 2) << "unfixed by its lower bound: now at upper";

  m.lp->work->flags_in_use = 1;
  ASSERT_EQ(lp_chgbds(m.e.env, m.lp, 1, &zero, &b, &three), 0);
  EXPECT_EQ(m.lp->work->flags[0], 2);
  EXPECT_EQ(m.lp->work->removed_fixed, 1);
  const double crossed = 1.0;
  ASSERT_EQ(lp_chgbds(m.e.env, m.lp, 1, &zero, &up, &crossed), 0);
  EXPECT_EQ(m.lp->work->flags_in_use, 0) << "crossed bounds clear the flags";
  lp_free_derived(m.e.env, m.lp, 1);
}

TEST(LpChg, BadColumnIsRefusedAtEveryCheckLevel) {
  ChgModel m;
  const int32_t bad = 2;
  const char lu = 'L';
  const double v = 1.0;
  for (int check : {0, 1}) {
    ASSERT_EQ(param_set_int(m.e.env, VRN_PARAM_DATACHECK, check), 0);
    EXPECT_EQ(lp_chgbds(m.e.env, m.lp, 1, &bad, &lu, &v), -1201);
  }
}

TEST(LpChg, PresolvedProblemIsCarriedOrDropped) {
  struct Case {
    int reduce;
    char letter;
    double value;
    bool carried;
  };
  // Column 0 has bounds [0, 10].
  constexpr Case cases[] = {
      {3, 'L', 1.0, false},  // all reductions: never
      {1, 'L', 1.0, true},   // tightening kept columns is safe without primal reductions
      {1, 'L', -1.0, false},
      {2, 'U', 20.0, true},  // relaxing is safe with primal reductions only
      {2, 'U', 5.0, false},
  };
  for (const Case& c : cases) {
    ChgModel m;
    vrnpresolveinfo* info = m.presolve(c.reduce, 1);
    const int32_t col = 0;
    ASSERT_EQ(lp_chgbds(m.e.env, m.lp, 1, &col, &c.letter, &c.value), 0);
    const double stored = c.letter == 'L' ? m.lp->data->lb[0] : m.lp->data->ub[0];
    EXPECT_EQ(stored, c.value) << "the problem's change goes ahead";
    if (c.carried) {
      ASSERT_EQ(m.lp->presolve, info);
      EXPECT_EQ(info->keep_mark, 1);
      const vrnlpdata* pd = info->presolved_lp->data;
      EXPECT_EQ(c.letter == 'L' ? pd->lb[0] : pd->ub[0], c.value);
      EXPECT_EQ(m.warnings, "");
    } else {
      EXPECT_EQ(m.lp->presolve, nullptr) << "reduce " << c.reduce;
      EXPECT_EQ(m.warnings, "Warning: Changing bounds of the presolved model fails.\n");
    }
  }
  {
    ChgModel m;
    vrnpresolveinfo* info = m.presolve(2, 1);
    const int32_t row = 1;
    const double v = 7.0;
    ASSERT_EQ(lp_chgrhs(m.e.env, m.lp, 1, &row, &v), 0);
    EXPECT_EQ(info->presolved_lp->data->rhs[1], 7.0);
    info->reduce = 3;
    ASSERT_EQ(lp_chgrhs(m.e.env, m.lp, 1, &row, &v), 0);
    EXPECT_EQ(m.warnings, "Warning: Changing rhs of the presolved model fails.\n");
  }
  {
    ChgModel m;
    vrnpresolveinfo* info = m.presolve(1, -5);
    const int32_t col = 0;
    const double v = 4.0;
    ASSERT_EQ(lp_chgobj(m.e.env, m.lp, 1, &col, &v), 0);
    EXPECT_EQ(info->presolved_lp->data->obj[0], 4.0);
    const int32_t removed = 1;
    ASSERT_EQ(lp_chgobj(m.e.env, m.lp, 1, &removed, &v), 0);
    EXPECT_EQ(m.lp->presolve, nullptr);
    EXPECT_EQ(m.warnings, "Warning: Changing obj. of the presolved model fails.\n");
    EXPECT_EQ(m.lp->data->obj[1], 4.0);
  }
  {
    ChgModel m;
    vrnpresolveinfo* info = m.presolve(2, 1);
    ASSERT_EQ(lp_chgobjsen(m.e.env, m.lp, -1), 0);
    EXPECT_EQ(m.lp->presolve, nullptr) << "the sense change drops what it cannot carry";
    EXPECT_EQ(m.warnings, "");
    (void)info;
  }
}

TEST(LpChg, RangeValuesComeWithZerosForOtherRows) {
  ChgModel m;
  const int32_t row = 1;
  const double r = 2.5;
  ASSERT_EQ(lp_chgrngval(m.e.env, m.lp, 1, &row, &r), 0);
  ASSERT_NE(m.lp->data->rngval, nullptr);
  EXPECT_EQ(m.lp->data->rngval[0], 0.0);
  EXPECT_EQ(m.lp->data->rngval[1], 2.5);
  EXPECT_EQ(m.lp->data->rngval[2], 0.0);
}

TEST(LpChg, AllocationFailureLeavesTheModelAsItWas) {
  for (int64_t k = 1;; ++k) {
    ChgModel m;
    const int32_t rows[3] = {0, 2, 1}, cols[3] = {0, 0, 0};
    const double vals[3] = {7, 0, 8};
    const int32_t which = 1;
    const char r = 'R';
    m.e.alloc.arm(k, true);
    const int rc1 = lp_chgcoeflist(m.e.env, m.lp, 3, rows, cols, vals);
    const int rc2 = lp_chgsense(m.e.env, m.lp, 1, &which, &r);
    m.e.alloc.disarm();
    ASSERT_TRUE(rc1 == 0 || rc1 == 1001) << rc1;
    ASSERT_TRUE(rc2 == 0 || rc2 == 1001) << rc2;
    const vrnlpdata* d = m.lp->data;
    if (rc1 == 0) {
      EXPECT_EQ(d->matcnt[0], 2);
      EXPECT_EQ(d->matval[0], 7.0);
      EXPECT_EQ(d->matval[1], 8.0);
    } else {
      EXPECT_EQ(d->matcnt[0], 3);
      EXPECT_EQ(d->matval[0], 1.0);
    }
    EXPECT_EQ(d->sense[1], rc2 == 0 ? 'R' : 'G');
    if (m.e.alloc.injected == 0) break;
  }
}

TEST(LpVecops, InstallAndGather) {
  ChgModel m;
  const double lo[2] = {-1e20, 1.0}, up[2] = {2.0, 1e20};
  lp_install_bounds(m.lp, 2, lo, up);
  EXPECT_EQ(m.lp->data->lb[0], -1e20);
  EXPECT_EQ(m.lp->data->ub[0], 2.0);
  const int32_t map[3] = {1, -1, 0};
  const double src[2] = {10, 20}, src2[2] = {1, 2};
  double out[3], out2[3];
  vrngather g{map, 3, out, src, out2, src2};
  lp_gather_mapped(&g, nullptr, 3.0);
  EXPECT_EQ(out[0], 20.0);
  EXPECT_EQ(out[1], 0.0);
  EXPECT_EQ(out2[1], 0.0);
  EXPECT_EQ(out2[2], 3.0);
}

TEST(LpChg, PresolvedObjectiveChangeCarriedOrDroppedWithItsWarning) {
  {
    ChgModel m;
    vrnpresolveinfo* info = m.presolve(1, 1);
    const int32_t col = 1;
    const double v = 6.0;
    ASSERT_EQ(lp_prechgobj(m.e.env, m.lp, 1, &col, &v), 0);
    EXPECT_EQ(m.lp->data->obj[1], 6.0);
    ASSERT_EQ(m.lp->presolve, info);
    EXPECT_EQ(info->presolved_lp->data->obj[1], 6.0) << "a kept column carries the change";
    EXPECT_EQ(m.warnings, "");
  }
  const char* warning = "Warning: Changing the objective of the presolved model fails.\n";
  for (const bool with_presolve : {false, true}) {
    ChgModel m;
    if (with_presolve) m.presolve(1, -5);  // column 1 removed by presolve
    const int32_t col = 1;
    const double v = 6.0;
    ASSERT_EQ(lp_prechgobj(m.e.env, m.lp, 1, &col, &v), 0);
    EXPECT_EQ(m.lp->data->obj[1], 6.0) << "the problem changes all the same";
    EXPECT_EQ(m.lp->presolve, nullptr);
    EXPECT_EQ(m.warnings, warning);
  }
  for (int64_t k = 1;; ++k) {
    ChgModel m;
    m.presolve(1, 1);
    const int32_t col = 1;
    const double v = 6.0;
    m.e.alloc.arm(k, false);
    const int rc = lp_prechgobj(m.e.env, m.lp, 1, &col, &v);
    const bool injected = m.e.alloc.injected > 0;
    m.e.alloc.disarm();
    EXPECT_EQ(m.lp->data->obj[1], rc == 0 ? 6.0 : 1.0) << "k " << k;
    if (!injected) break;
    EXPECT_EQ(rc, 1001);
  }
  ChgModel m;
  const int32_t bad = 2;
  const double v = 1.0;
  EXPECT_EQ(lp_prechgobj(m.e.env, m.lp, 1, &bad, &v), -1201) << "at every data-check level";
  EXPECT_EQ(lp_prechgobj(m.e.env, m.lp, 0, nullptr, nullptr), 0);
  EXPECT_EQ(m.lp->data->obj[0], 1.0);
}

TEST(LpChg, TighteningBasicColumnsKeepsTheRowWiseCopy) {
  struct Case {
    int32_t stat0;
    double ub0;
    bool copy_valid;
    bool kept;
  };
  constexpr Case cases[] = {
      {1, 10.0, true, true},
      {0, 10.0, true, false},  // a nonbasic column moves in or out of the copy
      {1, 0.0, true, false},   // a fixed basic column
      {1, 10.0, false, false},
  };
  for (const Case& c : cases) {
    ChgModel m;
    m.lp->rowmat = static_cast<vrnrowmat*>(mem_calloc(m.e.env->allocator, 1, sizeof(vrnrowmat)));
    m.lp->rowmat->valid = c.copy_valid ? 1 : 0;
    ASSERT_EQ(lp_sol_alloc(m.e.env, m.lp, VRN_SOL_PRIMAL), 0);
    if (m.lp->sol->stat == nullptr) {
      m.lp->sol->stat = m.e.array<int32_t>({0, 0, 0, 0, 0}, 5);
      m.lp->sol->apart = m.lp->sol->stat;
    }
    m.lp->sol->stat[0] = c.stat0;
    m.lp->data->ub[0] = c.ub0;
    const int32_t col = 0;
    const char lu = 'L';
    const double v = 0.0;
    ASSERT_EQ(lp_tightenbds(m.e.env, m.lp, 1, &col, &lu, &v), 0);
    ASSERT_NE(m.lp->rowmat, nullptr);
    EXPECT_EQ(m.lp->rowmat->valid, c.kept ? 1 : 0) << c.stat0 << " " << c.ub0;
  }
  ChgModel m;
  const int32_t bad = 5;
  const char lu = 'U';
  const double v = 1.0;
  EXPECT_EQ(lp_tightenbds(m.e.env, m.lp, 1, &bad, &lu, &v), -1201);
  EXPECT_EQ(lp_tightenbds(m.e.env, m.lp, -1, &bad, &lu, &v), 1003);
  EXPECT_EQ(lp_tightenbds(m.e.env, m.lp, 0, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(lp_tightenbds(m.e.env, m.lp, 1, &bad, nullptr, &v), 1004);
}

}  // namespace
