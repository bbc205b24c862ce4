// Problem utilities: removing tiny coefficients, the structure class, the
// type from the model's parts, the advanced-start switch, the
// refactorization interval and the binding's problem handles.
#include "problem/lp_util.h"

#include <math.h>

#include "api/serializer.h"
#include "lp_copies_fixture.h"
#include "problem/lp_scale.h"
#include "runtime/ticks.h"

namespace {

struct CleanupCase {
  const char* what;
  double tol;
  double coef, bound;  // a coefficient and a lower bound to clean
  bool coef_kept;
  double bound_after;
};
constexpr CleanupCase kCleanupCases[] = {
    {"equal to the tolerance", 1e-6, -1e-6, -5e-7, true, 0.0},
    {"below the tolerance", 1e-6, 9.99e-7, -2e-6, false, -2e-6},
    {"tolerance zero", 0.0, 1e-12, -5e-7, true, -5e-7},
    {"negative tolerance", -1.0, 1e-12, -5e-7, true, -5e-7},
};

TEST(Cleanup, TinyValuesLeaveTheModel) {
  for (const CleanupCase& c : kCleanupCases) {
    ProblemEnv e;
    WideModel m;
    m.val[1] = c.coef;
    m.lb[2] = c.bound;
    VRNLP lp = VRNcreateprob(e.env, nullptr, "tiny");
    ASSERT_EQ(m.load(e.env, lp), 0);
    const ModelSnapshot before = ModelSnapshot::of(lp);
    EXPECT_EQ(VRNcleanup(e.env, lp, c.tol), 0) << c.what;
    const ModelSnapshot after = ModelSnapshot::of(lp);
    EXPECT_EQ(after.cnt[0], c.coef_kept ? 2 : 1) << c.what;
    EXPECT_EQ(after.lb[2], c.bound_after) << c.what;
    if (c.tol <= 0.0) expect_same_model(after, before);
    // The packed column keeps its other entry, in place.
    EXPECT_EQ(lp->data->matval[lp->data->matbeg[0]], 1e4);
    EXPECT_EQ(lp->data->matend[0], lp->data->matbeg[0] + after.cnt[0]);
    EXPECT_EQ(VRNfreeprob(e.env, &lp), 0);
  }
}

TEST(Cleanup, SparseListsKeepTheirOrder) {
  double val[6] = {0.5, 0.0, -1e-9, 2.0, 1e-3, -0.0};
  int32_t ind[6] = {0, 1, 2, 3, 4, 5};
  int64_t n = 6;
  cleanup_sparse(&n, val, ind, default_tick_counter(), 1e-3);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(val[1], 2.0);
  EXPECT_EQ(ind[2], 4);
  n = 3;
  double zeros[3] = {0.0, 1e-300, -0.0};
  cleanup_sparse(&n, zeros, nullptr, default_tick_counter(), 0.0);
  EXPECT_EQ(n, 1) << "tolerance 0 removes exactly the zeros";
  n = 3;
  cleanup_sparse(&n, zeros, nullptr, default_tick_counter(), NAN);
  EXPECT_EQ(n, 3);
}

TEST(Cleanup, ScaledProblemIsCleanedInTheCallersUnits) {
  ProblemEnv e;
  WideModel m;
  VRNLP lp = VRNcreateprob(e.env, nullptr, "scaled");
  ASSERT_EQ(m.load(e.env, lp), 0);
  lp_scale(internal_env(e.env), lp, 0);
  ASSERT_TRUE(lp_is_scaled(lp));
  EXPECT_EQ(VRNcleanup(e.env, lp, 1e-3), 0);
  EXPECT_FALSE(lp_is_scaled(lp));
  const ModelSnapshot after = ModelSnapshot::of(lp);
  EXPECT_EQ(after.cnt, (std::vector<int>{2, 1, 2, 1}));  // 2e-3 stays, 5e-4 goes
  EXPECT_EQ(after.obj[3], 1e-2);
  EXPECT_EQ(VRNfreeprob(e.env, &lp), 0);
}

struct StructureCase {
  const char* what;
  int rows, cols;
  char sense[3];
  double rhs[3];
  int cnt[3];   // column lengths; rows 0.. in order
  double coef;  // every coefficient
  int32_t expected;
};
constexpr StructureCase kStructureCases[] = {
    {"equalities with rhs 1", 3, 3, {'E', 'E', 'E'}, {1, 1, -1}, {2, 2, 1}, 1.0, 1},
    {"one rhs 0 and no rhs 1", 1, 2, {'E', 'E', 'E'}, {0, 0, 0}, {1, 1, 0}, -1.0, 3},
    {"rhs 0 and 1, no column of 4", 2, 2, {'E', 'E', 'E'}, {0, 1, 0}, {2, 1, 0}, 1.0, 2},
    {"failing rows, longest column 3", 3, 2, {'L', 'E', 'E'}, {1, 1, 1}, {3, 1, 0}, 1.0, 5},
    {"failing values, longest column 2", 3, 2, {'E', 'E', 'E'}, {1, 1, 1}, {2, 1, 0}, 2.0, 4},
};

TEST(StructureClass, ByRowsAndColumns) {
  for (const StructureCase& c : kStructureCases) {
    ProblemEnv e;
    std::vector<double> obj(c.cols, 0.0), lb(c.cols, 0.0), ub(c.cols, 1.0), val;
    std::vector<int> beg, ind;
    for (int j = 0; j < c.cols; ++j) {
      beg.push_back(static_cast<int>(ind.size()));
      for (int i = 0; i < c.cnt[j]; ++i) {
        ind.push_back(i);
        val.push_back(c.coef);
      }
    }
    VRNLP lp = VRNcreateprob(e.env, nullptr, "class");
    ASSERT_EQ(VRNcopylp(e.env, lp, c.cols, c.rows, 1, obj.data(), c.rhs, c.sense, beg.data(), c.cnt,
                        ind.data(), val.data(), lb.data(), ub.data(), nullptr),
              0);
    EXPECT_EQ(lp_structure_class(lp), c.expected) << c.what;
    EXPECT_EQ(VRNfreeprob(e.env, &lp), 0);
  }
}

TEST(StructureClass, ColumnOfFourWithFailingRowsIsGeneral) {
  ProblemEnv e;
  const double obj[1] = {0}, lb[1] = {0}, ub[1] = {1}, rhs[4] = {2, 1, 1, 1};
  const char sense[4] = {'E', 'E', 'E', 'E'};
  const int beg[1] = {0}, cnt[1] = {4}, ind[4] = {0, 1, 2, 3};
  const double val[4] = {1, 1, 1, 1};
  VRNLP lp = VRNcreateprob(e.env, nullptr, "four");
  ASSERT_EQ(VRNcopylp(e.env, lp, 1, 4, 1, obj, rhs, sense, beg, cnt, ind, val, lb, ub, nullptr), 0);
  EXPECT_EQ(lp_structure_class(lp), 0);
  EXPECT_EQ(VRNfreeprob(e.env, &lp), 0);
}

TEST(ProblemType, FollowsTheModelsParts) {
  ProblemEnv e;
  VRNLP lp = VRNcreateprob(e.env, nullptr, "type");
  ASSERT_EQ(WideModel().load(e.env, lp), 0);
  lp->type = VRN_PROB_NODELP;
  lp_set_probtype(lp);
  EXPECT_EQ(lp->type, VRN_PROB_LP);
  ASSERT_EQ(mip_ctype_create(internal_env(e.env), lp), 0);
  lp_set_probtype(lp);
  EXPECT_EQ(lp->type, VRN_PROB_MILP);
  EXPECT_EQ(VRNfreeprob(e.env, &lp), 0);
}

struct AdvindCase {
  int advind, type;
  bool start_kept;
};
constexpr AdvindCase kAdvindCases[] = {
    {1, VRN_PROB_LP, true},    {1, VRN_PROB_MILP, true}, {2, VRN_PROB_LP, true},
    {2, VRN_PROB_MILP, false}, {0, VRN_PROB_LP, false},
};

TEST(AdvancedStart, SwitchDecidesWhatSurvives) {
  for (const AdvindCase& c : kAdvindCases) {
    ProblemEnv e;
    vrnenv* env = internal_env(e.env);
    VRNLP lp = VRNcreateprob(e.env, nullptr, "advind");
    ASSERT_EQ(WideModel().load(e.env, lp), 0);
    ASSERT_EQ(VRNchgprobtype(e.env, lp, c.type), 0);
    give_start(env, lp);
    ASSERT_EQ(VRNsetintparam(e.env, VRN_PARAM_ADVIND, c.advind), 0);
    lp_apply_advind(env, lp);
    EXPECT_EQ(lp->start != nullptr, c.start_kept) << c.advind << " on type " << c.type;
    EXPECT_EQ(VRNfreeprob(e.env, &lp), 0);
  }
}

TEST(RefactorInterval, FromTheParameter) {
  ProblemEnv e;
  vrnenv* env = internal_env(e.env);
  int32_t interval = 0, automatic = 0;
  EXPECT_EQ(param_refactor_interval(env, &interval, &automatic), 0);
  EXPECT_EQ(interval, 10000);
  EXPECT_EQ(automatic, 1);
  ASSERT_EQ(VRNsetintparam(e.env, VRN_PARAM_REINV, 100), 0);
  EXPECT_EQ(param_refactor_interval(env, &interval, nullptr), 0);
  EXPECT_EQ(interval, 99);
}

// A reader whose byte-array operation fails with a status of its own.
int failing_read(vrndeserializer*, int64_t, void*) { return 1234; }

TEST(ProblemHandle, StoreThenLoadGivesTheSameProblemOnlyInItsEnvironment) {
  ProblemEnv e, other;
  vrnenv* env = internal_env(e.env);
  VRNLP lp = VRNcreateprob(e.env, nullptr, "handle");
  vrnserializer* ser = nullptr;
  ASSERT_EQ(ser_create(&ser), 0);
  ASSERT_EQ(lp_handle_store(env, ser, lp), 0);
  ASSERT_EQ(ser_length(ser), 16);
  vrndeserializer* deser = nullptr;
  ASSERT_EQ(deser_create(&deser, ser_length(ser), ser_payload(ser)), 0);
  vrnlp* out = nullptr;
  EXPECT_EQ(lp_handle_load(env, deser, &out), 0);
  EXPECT_EQ(out, lp);
  deser_destroy(deser);
  ASSERT_EQ(deser_create(&deser, ser_length(ser), ser_payload(ser)), 0);
  out = lp;
  EXPECT_EQ(lp_handle_load(internal_env(other.env), deser, &out), 1003);
  EXPECT_EQ(out, nullptr);
  deser->get_bytes = failing_read;
  EXPECT_EQ(lp_handle_load(env, deser, &out), 1234);
  deser->get_bytes = nullptr;
  EXPECT_EQ(lp_handle_load(env, deser, &out), 1004);
  deser_destroy(deser);
  ser->put_bytes = nullptr;
  EXPECT_EQ(lp_handle_store(env, ser, lp), 1004);
  ser_destroy(ser);
  EXPECT_EQ(VRNfreeprob(e.env, &lp), 0);
}

}  // namespace
