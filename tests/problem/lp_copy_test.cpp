// Problem copies: the caller's copy of a scaled source holds the unscaled
// model with names and column types, node and fixed types are resolved,
// another environment's problem is copied into the caller's, a working copy
// keeps the scaling, contents move between objects, and every allocation
// failure during a copy gives 1001, leaks nothing and leaves the source as
// it was.
#include "problem/lp_copy.h"

#include <string.h>

#include <string>
#include <vector>

#include "lp_copies_fixture.h"
#include "problem/lp_scale.h"
#include "problem/names.h"

namespace {

const char* const kColNames[4] = {"x", "y", "z", "w"};
const char* const kRowNames[3] = {"cap", "demand", "link"};

std::vector<std::string> all_names(const vrnnames* s) {
  std::vector<std::string> out;
  for (int i = 0; i < names_count(s); ++i) out.emplace_back(names_get(s, i));
  return out;
}

// A named mixed-integer source with an objective offset.
VRNLP make_source(VRNENV env) {
  WideModel m;
  VRNLP lp = VRNcreateprob(env, nullptr, "source");
  EXPECT_EQ(VRNcopylpwnames(env, lp, m.cols, m.rows, m.objsen, m.obj, m.rhs, m.sense, m.beg, m.cnt,
                            m.ind, m.val, m.lb, m.ub, nullptr, const_cast<char**>(kColNames),
                            const_cast<char**>(kRowNames)),
            0);
  EXPECT_EQ(VRNchgprobtype(env, lp, VRN_PROB_MILP), 0);
  lp->data->ctype[1] = 'I';
  lp->data->ctype[3] = 'B';
  lp->data->objoffset = 7.5;
  return lp;
}

void expect_copy_of(const vrnlp* copy, const ModelSnapshot& model) {
  expect_same_model(ModelSnapshot::of(copy), model);
  EXPECT_EQ(std::string(copy->data->name), "source");
  EXPECT_EQ(copy->data->objoffset, 7.5);
  ASSERT_NE(copy->data->ctype, nullptr);
  EXPECT_EQ(std::string(copy->data->ctype, 4), "CICB");
  EXPECT_EQ(all_names(copy->data->colnames), std::vector<std::string>(kColNames, kColNames + 4));
  EXPECT_EQ(all_names(copy->data->rownames), std::vector<std::string>(kRowNames, kRowNames + 3));
}

TEST(CloneProb, ScaledSourceGivesTheUnscaledModel) {
  ProblemEnv e;
  VRNLP src = make_source(e.env);
  give_start(internal_env(e.env), src);
  src->status = 1;
  const ModelSnapshot model = ModelSnapshot::of(src);
  lp_scale(internal_env(e.env), src, 1);
  ASSERT_TRUE(lp_is_scaled(src));
  const ModelSnapshot scaled = ModelSnapshot::of(src);

  int status = -1;
  VRNLP copy = VRNcloneprob(e.env, src, &status);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(status, 0);
  expect_copy_of(copy, model);
  EXPECT_FALSE(lp_has_scale_factors(copy));
  EXPECT_EQ(copy->data->scale_mode, -1);
  EXPECT_EQ(copy->start, nullptr);
  EXPECT_EQ(copy->status, 0) << "a copy has no solution";
  EXPECT_EQ(copy->cb_in_force, &copy->generic_cb);
  // What the source's getters report of its scaled data is what the copy holds.
  double src_vals[4], copy_vals[4];
  for (auto get : {VRNgetobj, VRNgetlb, VRNgetub}) {
    ASSERT_EQ(get(e.env, src, src_vals, 0, 3), 0);
    ASSERT_EQ(get(e.env, copy, copy_vals, 0, 3), 0);
    EXPECT_EQ(memcmp(src_vals, copy_vals, sizeof src_vals), 0);
  }
  double a = 0.0, b = 0.0;
  ASSERT_EQ(VRNgetcoef(e.env, src, 2, 2, &a), 0);
  ASSERT_EQ(VRNgetcoef(e.env, copy, 2, 2, &b), 0);
  EXPECT_EQ(a, b);
  // The source is as it was: still scaled, same factors in use.
  EXPECT_TRUE(lp_is_scaled(src));
  expect_same_model(ModelSnapshot::of(src), scaled);
  EXPECT_EQ(VRNfreeprob(e.env, &copy), 0);
  EXPECT_EQ(VRNfreeprob(e.env, &src), 0);
}

struct TypeCase {
  int32_t source, copy;
};
constexpr TypeCase kTypeCases[] = {
    {VRN_PROB_NODELP, VRN_PROB_LP},   {VRN_PROB_NODEQP, VRN_PROB_QP},
    {VRN_PROB_NODEQCP, VRN_PROB_QCP}, {VRN_PROB_LP, VRN_PROB_LP},
    {VRN_PROB_MILP, VRN_PROB_MILP},
};

TEST(CloneProb, NodeTypesBecomePlainTypes) {
  ProblemEnv e;
  VRNLP src = VRNcreateprob(e.env, nullptr, "node");
  ASSERT_EQ(WideModel().load(e.env, src), 0);
  for (const TypeCase& c : kTypeCases) {
    src->type = c.source;
    int status = -1;
    VRNLP copy = VRNcloneprob(e.env, src, &status);
    ASSERT_NE(copy, nullptr) << c.source;
    EXPECT_EQ(VRNgetprobtype(e.env, copy), c.copy) << c.source;
    EXPECT_EQ(VRNfreeprob(e.env, &copy), 0);
  }
  src->type = VRN_PROB_LP;
  EXPECT_EQ(VRNfreeprob(e.env, &src), 0);
}

TEST(CloneProb, FixedTypeClonesItsFixedProblem) {
  ProblemEnv e;
  VRNLP src = make_source(e.env);
  int status = -1;
  src->type = VRN_PROB_FIXEDMILP;
  EXPECT_EQ(VRNcloneprob(e.env, src, &status), nullptr);
  EXPECT_EQ(status, 1009) << "a fixed type without its fixed problem";

  VRNLP fixed = VRNcreateprob(e.env, nullptr, "fixed");
  ASSERT_EQ(SmallModel().load(e.env, fixed), 0);
  fixed->source = src;
  src->fixed = fixed;
  VRNLP copy = VRNcloneprob(e.env, src, &status);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(VRNgetprobtype(e.env, copy), VRN_PROB_LP);
  EXPECT_EQ(std::string(copy->data->name), "fixed");
  EXPECT_EQ(VRNgetnumcols(e.env, copy), 2);
  EXPECT_EQ(VRNfreeprob(e.env, &copy), 0);
  src->type = VRN_PROB_MILP;
  EXPECT_EQ(VRNfreeprob(e.env, &src), 0);  // frees the fixed problem with it
}

TEST(CloneProb, ProblemOfAnotherEnvironmentIsCopiedIntoTheCaller) {
  ProblemEnv mine;
  auto theirs = std::make_unique<ProblemEnv>();
  VRNLP src = make_source(theirs->env);
  const ModelSnapshot model = ModelSnapshot::of(src);
  // Cloning brings the source up to date (slack list included) first, with
  // the source's own environment; only what the copy takes counts here.
  ASSERT_EQ(lp_flush_pending(internal_env(theirs->env), src), 0);
  const int64_t their_blocks = theirs->alloc.live;
  int status = -1;
  VRNLP copy = VRNcloneprob(mine.env, src, &status);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(theirs->alloc.live, their_blocks) << "the copy took memory of the source's environment";
  EXPECT_EQ(copy->owner, mine.env->internal);
  EXPECT_EQ(VRNfreeprob(theirs->env, &src), 0);
  theirs.reset();  // the copy outlives the source and its environment
  expect_copy_of(copy, model);
  EXPECT_EQ(VRNfreeprob(mine.env, &copy), 0);
}

TEST(CloneProb, RefusesWhatIsNoProblem) {
  ProblemEnv e;
  int status = -1;
  EXPECT_EQ(VRNcloneprob(e.env, nullptr, &status), nullptr);
  EXPECT_EQ(status, 1009);
  EXPECT_EQ(VRNcloneprob(nullptr, nullptr, &status), nullptr);
  EXPECT_EQ(status, 1002);
  e.take_errors();
}

TEST(CloneProb, EveryAllocationFailureIsReportedAndClean) {
  for (bool persistent : {false, true}) {
    for (int k = 1;; ++k) {
      ProblemEnv e;
      VRNLP src = make_source(e.env);
      lp_scale(internal_env(e.env), src, 0);
      const ModelSnapshot scaled = ModelSnapshot::of(src);
      ASSERT_EQ(lp_flush_pending(internal_env(e.env), src), 0);  // the source's own derived data
      const int64_t before = e.alloc.live;
      int status = -1;
      e.alloc.arm(k, persistent);
      VRNLP copy = VRNcloneprob(e.env, src, &status);
      e.alloc.disarm();
      const bool injected = e.alloc.injected > 0;
      if (copy == nullptr) {
        EXPECT_EQ(status, 1001) << "k=" << k;
        EXPECT_NE(e.take_errors().find("1001"), std::string::npos) << "k=" << k;
        EXPECT_EQ(e.alloc.live, before) << "leak at k=" << k;
      } else {
        EXPECT_EQ(status, 0);
        EXPECT_FALSE(injected) << "a failure went unnoticed at k=" << k;
        EXPECT_EQ(VRNfreeprob(e.env, &copy), 0);
      }
      EXPECT_TRUE(lp_is_scaled(src)) << "k=" << k;
      expect_same_model(ModelSnapshot::of(src), scaled);
      EXPECT_EQ(all_names(src->data->colnames), std::vector<std::string>(kColNames, kColNames + 4));
      EXPECT_EQ(VRNfreeprob(e.env, &src), 0);
      if (!injected) break;
    }
  }
}

TEST(CopyInternal, WorkingCopyKeepsTheScaling) {
  ProblemEnv e;
  vrnenv* env = internal_env(e.env);
  VRNLP src = make_source(e.env);
  lp_scale(env, src, 0);
  src->generic_cb.fn = reinterpret_cast<void*>(&make_source);
  src->generic_cb.mask = 2;
  src->role = 2;
  int status = -1;
  for (int keep : {0, 1}) {
    vrnlp* copy = lp_copy_internal(env, src, keep, &status);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(lp_is_scaled(copy));
    EXPECT_EQ(copy->data->scale_mode, 0);
    expect_same_model(ModelSnapshot::of(copy), ModelSnapshot::of(src));
    for (int j = 0; j < copy->data->icols; ++j) {
      EXPECT_EQ(copy->data->colscale_act[j], src->data->colscale_act[j]);
    }
    EXPECT_EQ(copy->role, 2);
    if (keep == 0) {
      EXPECT_EQ(copy->cb_in_force, &copy->generic_cb);
      EXPECT_EQ(copy->cb_in_force->fn, nullptr) << "no generic callback in the copy";
    } else {
      EXPECT_EQ(copy->cb_in_force, src->cb_in_force);
    }
    lp_free(env, &copy);
  }
  EXPECT_EQ(VRNfreeprob(e.env, &src), 0);
}

TEST(CopyInternal, CompanionsComeAlongAndFailuresLeaveNothing) {
  for (int k = 1;; ++k) {
    ProblemEnv e;
    vrnenv* env = internal_env(e.env);
    VRNLP src = make_source(e.env);
    src->nodeqcp = VRNcreateprob(e.env, nullptr, "nodeqcp");
    ASSERT_EQ(WideModel().load(e.env, src->nodeqcp), 0);
    src->nodeqcp->type = VRN_PROB_NODEQCP;
    lp_scale(env, src->nodeqcp, 1);
    lp_scale(env, src, 0);
    const ModelSnapshot scaled = ModelSnapshot::of(src);
    const int64_t before = e.alloc.live;
    int status = -1;
    e.alloc.arm(k, false);
    vrnlp* copy = lp_copy_internal(env, src, 0, &status);
    e.alloc.disarm();
    if (copy != nullptr) {
      EXPECT_EQ(status, 0);
      ASSERT_NE(copy->nodeqcp, nullptr);
      EXPECT_EQ(copy->nodeqcp->type, VRN_PROB_NODEQCP);
      EXPECT_TRUE(lp_is_scaled(copy->nodeqcp));
      expect_same_model(ModelSnapshot::of(copy->nodeqcp), ModelSnapshot::of(src->nodeqcp));
      lp_free(env, &copy);
    } else {
      EXPECT_EQ(status, 1001) << "k=" << k;
    }
    EXPECT_EQ(e.alloc.live, before) << "leak at k=" << k;
    expect_same_model(ModelSnapshot::of(src), scaled);
    EXPECT_EQ(VRNfreeprob(e.env, &src), 0);
    if (e.alloc.injected == 0) break;
  }
}

TEST(ExchangeContents, ProblemTakesTheOtherModelAndKeepsItsIdentity) {
  ProblemEnv e;
  vrnenv* env = internal_env(e.env);
  VRNLP lp = make_source(e.env);
  VRNLP other = VRNcreateprob(e.env, nullptr, "error");
  const int64_t listed = env->list_count;
  lp_exchange_contents(env, lp, other);
  EXPECT_EQ(env->list_count, listed);
  EXPECT_TRUE(lp_is_valid(lp));
  EXPECT_EQ(lp->self_links[0], lp);
  EXPECT_EQ(lp->cb_in_force, &lp->generic_cb);
  EXPECT_EQ(std::string(lp->data->name), "error");
  EXPECT_EQ(VRNgetnumcols(e.env, lp), 0);
  EXPECT_FALSE(lp_is_valid(other)) << "the other object holds the emptied contents";
  lp_free(env, &other);
  EXPECT_EQ(env->list_count, listed - 1);
  EXPECT_EQ(VRNfreeprob(e.env, &lp), 0);
}

}  // namespace
