// Out-of-memory sweeps over the kit's allocating operations that the other
// tests do not sweep: every allocation failing in turn gives 1001 and leaves
// no half-built record; the allocator's live count shows nothing leaked.
#include <gtest/gtest.h>

#include "spx_test_env.h"

namespace {

Model small_model_kit_memory() {
  Model m;
  m.obj = {1.0, 2.0};
  m.rhs = {1.0, 2.0};
  m.sense = "LE";
  m.cols = {{1.0, 1.0}, {1.0, 0.0}};
  m.lb = {0.0, 0.0};
  m.ub = {1.0, 1.0};
  return m;
}

TEST(KitMemory, WeightRecordsAreWholeOrAbsent) {
  for (int dual = 0; dual <= 1; ++dual) {
    for (int k = 1;; ++k) {
      SpxEnv e;
      VRNLP lp = small_model_kit_memory().load(e);
      vrnpriceweights rec;
      e.alloc.arm(k, false);
      const int rc = price_weights_init(e.env, lp, &rec, 2, dual);
      const int64_t injected = e.alloc.injected;
      e.alloc.disarm();
      if (injected == 0) {
        EXPECT_EQ(rc, 0);
        EXPECT_EQ(rec.count, 2);
        price_weights_free(e.env, &rec);
        EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
        break;
      }
      EXPECT_EQ(rc, 1001) << k;
      EXPECT_EQ(rec.weights, nullptr);
      EXPECT_EQ(rec.reach, nullptr);
      EXPECT_EQ(rec.length, nullptr);
      EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
    }
  }
}

// Copying a solution with both superbasic lists: a failure leaves the target
// without a solution record.
TEST(KitMemory, SolutionCopyIsWholeOrAbsent) {
  for (int k = 1;; ++k) {
    SpxEnv e;
    VRNLP source = small_model_kit_memory().load(e, "source");
    VRNLP target = small_model_kit_memory().load(e, "target");
    give_basis(e, source, VRN_SOL_DUAL, {0, 2}, {1, 0, 1});
    ASSERT_EQ(mapvec_set(e.env, &source->sol->psb, 1, 0.5), 0);
    ASSERT_EQ(mapvec_set(e.env, &source->sol->dsb, 0, -2.0), 0);
    e.alloc.arm(k, false);
    const int rc = lp_sol_copy(e.env, target, source);
    const int64_t injected = e.alloc.injected;
    e.alloc.disarm();
    if (injected == 0) {
      ASSERT_EQ(rc, 0);
      EXPECT_EQ(target->sol->psb.length, 1);
      EXPECT_EQ(target->sol->psb.values[mapvec_find(&target->sol->psb, 1)], 0.5);
      EXPECT_EQ(target->sol->dsb.values[mapvec_find(&target->sol->dsb, 0)], -2.0);
      EXPECT_EQ(target->sol->head[1], 2);
    } else {
      EXPECT_EQ(rc, 1001) << k;
      EXPECT_EQ(target->sol, nullptr) << k;
    }
    EXPECT_EQ(VRNfreeprob(e.handle, &source), 0);
    EXPECT_EQ(VRNfreeprob(e.handle, &target), 0);
    if (injected == 0) break;
  }
}

// The artificial columns of a copied basis name the source's rows.
TEST(KitMemory, SolutionCopyReplaysArtificials) {
  SpxEnv e;
  VRNLP source = small_model_kit_memory().load(e, "source");
  VRNLP target = small_model_kit_memory().load(e, "target");
  ASSERT_EQ(spx_add_artificial(target, 0), 3);  // dropped by the copy
  ASSERT_EQ(spx_add_artificial(source, 1), 3);
  give_basis(e, source, VRN_SOL_DUAL, {0, 3}, {1, 0, 0, 1});
  ASSERT_EQ(lp_sol_copy(e.env, target, source), 0);
  EXPECT_EQ(target->data->nvars, 4);
  vrnworkcol c;
  ASSERT_EQ(lp_get_work_column(target, 3, &c), 1);
  EXPECT_EQ(c.rows[0], 1);
  EXPECT_EQ(c.values[0], 1.0);
  EXPECT_EQ(VRNfreeprob(e.handle, &source), 0);
  EXPECT_EQ(VRNfreeprob(e.handle, &target), 0);
}

}  // namespace
