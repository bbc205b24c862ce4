// Annotations through the exported functions: creation, lookup by name,
// names, defaults, values per object and deletion, with the refusals of the
// wrappers and the stores' reaction to allocation failures.
#include <gtest/gtest.h>
#include <string.h>

#include <string>

#include "problem_test_env.h"

namespace {

struct AnnotEnv : ProblemEnv {
  VRNLP lp = nullptr;
  SmallModel model;
  AnnotEnv() {
    lp = VRNcreateprob(env, nullptr, "annot");
    EXPECT_NE(lp, nullptr);
    EXPECT_EQ(model.load(env, lp), 0);
  }
  ~AnnotEnv() { EXPECT_EQ(VRNfreeprob(env, &lp), 0); }
};

TEST(WrapAnnot, ValuesBeyondTheStoredOnesReadAsTheDefault) {
  AnnotEnv e;
  ASSERT_EQ(VRNnewdblannotation(e.env, e.lp, "weight", 2.5), 0);
  ASSERT_EQ(VRNnewlongannotation(e.env, e.lp, "vrnBendersPartition", -1), 0);
  const int cols[] = {1};
  const double dv[] = {7.0};
  ASSERT_EQ(VRNsetdblannotations(e.env, e.lp, 0, 1, 1, cols, dv), 0);
  double got[2] = {0, 0};
  ASSERT_EQ(VRNgetdblannotations(e.env, e.lp, 0, 1, got, 0, 1), 0);
  EXPECT_EQ(got[0], 2.5);
  EXPECT_EQ(got[1], 7.0);
  // Rows 2 and 0: row 1 lies between and keeps the default.
  const int rows[] = {2, 0, 2};
  const VRNLONG lv[] = {5, 6, 9};
  ASSERT_EQ(VRNsetlongannotations(e.env, e.lp, 0, 2, 3, rows, lv), 0);
  VRNLONG lgot[3] = {0, 0, 0};
  ASSERT_EQ(VRNgetlongannotations(e.env, e.lp, 0, 2, lgot, 0, 2), 0);
  EXPECT_EQ(lgot[0], 6);
  EXPECT_EQ(lgot[1], -1);
  EXPECT_EQ(lgot[2], 9);
  double dflt = 0;
  VRNLONG ldflt = 0;
  EXPECT_EQ(VRNgetdblannotationdefval(e.env, e.lp, 0, &dflt), 0);
  EXPECT_EQ(VRNgetlongannotationdefval(e.env, e.lp, 0, &ldflt), 0);
  EXPECT_EQ(VRNgetlongannotationdefval(e.env, e.lp, 0, nullptr), 0);
  EXPECT_EQ(dflt, 2.5);
  EXPECT_EQ(ldflt, -1);
  EXPECT_EQ(VRNgetnumdblannotations(e.env, e.lp), 1);
  EXPECT_EQ(VRNgetnumlongannotations(e.env, e.lp), 1);
}

TEST(WrapAnnot, WrongArgumentsChangeNothing) {
  AnnotEnv e;
  int index = 7;
  EXPECT_EQ(VRNgetnumdblannotations(e.env, e.lp), 0);
  EXPECT_EQ(VRNgetdblannotationindex(e.env, e.lp, "x", &index), 1210);
  EXPECT_EQ(index, -1);
  EXPECT_EQ(VRNdeldblannotation(e.env, e.lp, 0), 1200);
  EXPECT_EQ(VRNnewdblannotation(e.env, e.lp, "a\tb", 0.0), 1236);
  EXPECT_EQ(VRNnewdblannotation(e.env, e.lp, nullptr, 0.0), 1004);
  EXPECT_EQ(VRNgetnumdblannotations(e.env, e.lp), 0);
  ASSERT_EQ(VRNnewdblannotation(e.env, e.lp, "a", 1.0), 0);
  const int ind[] = {0, 2};
  const double val[] = {3.0, 4.0};
  EXPECT_EQ(VRNsetdblannotations(e.env, e.lp, 0, 1, 0, nullptr, nullptr), 1004);
  EXPECT_EQ(VRNsetdblannotations(e.env, e.lp, 0, 1, 0, ind, val), 0);
  EXPECT_EQ(VRNsetdblannotations(e.env, e.lp, 0, 6, 1, ind, val), 1003);
  EXPECT_EQ(VRNsetdblannotations(e.env, e.lp, 0, 1, -1, ind, val), 1003);
  EXPECT_EQ(VRNsetdblannotations(e.env, e.lp, 1, 1, 1, ind, val), 1200);
  // Column 2 equals the number of columns: refused before column 0 is set.
  EXPECT_EQ(VRNsetdblannotations(e.env, e.lp, 0, 1, 2, ind, val), 1200);
  const int obj1[] = {1};
  EXPECT_EQ(VRNsetdblannotations(e.env, e.lp, 0, 0, 1, obj1, val), 1200);
  double got[2] = {0, 0};
  ASSERT_EQ(VRNgetdblannotations(e.env, e.lp, 0, 1, got, 0, 1), 0);
  EXPECT_EQ(got[0], 1.0);
  e.take_errors();
  EXPECT_EQ(VRNgetdblannotations(e.env, e.lp, 0, 1, got, 0, 2), 1200);
  EXPECT_NE(e.take_errors().find("VRNgetdblannotations "), std::string::npos);
  EXPECT_EQ(VRNSgetdblannotations(e.env, e.lp, 0, 1, got, 0, 2), 1200);
  EXPECT_NE(e.take_errors().find("VRNgetdblannotations "), std::string::npos);
  EXPECT_EQ(VRNgetdblannotations(e.env, e.lp, 0, 1, nullptr, 0, 1), 1004);
  EXPECT_EQ(VRNgetdblannotations(e.env, e.lp, 0, -1, got, 0, 1), 1003);
}

TEST(WrapAnnot, DuplicateNamesFollowTheDataCheck) {
  AnnotEnv e;
  ASSERT_EQ(VRNsetintparam(e.env, VRN_PARAM_DATACHECK, 1), 0);
  ASSERT_EQ(VRNnewlongannotation(e.env, e.lp, "p", 0), 0);
  EXPECT_EQ(VRNnewlongannotation(e.env, e.lp, "p", 1), 1222);
  EXPECT_EQ(VRNgetnumlongannotations(e.env, e.lp), 1);
  ASSERT_EQ(VRNsetintparam(e.env, VRN_PARAM_DATACHECK, 0), 0);
  ASSERT_EQ(VRNnewlongannotation(e.env, e.lp, "p", 1), 0);
  int index = -5;
  EXPECT_EQ(VRNgetlongannotationindex(e.env, e.lp, "p", &index), 0);
  EXPECT_EQ(index, 1);
}

TEST(WrapAnnot, DeletingMovesLaterAnnotationsDown) {
  AnnotEnv e;
  for (const char* n : {"a", "b", "c", "d"}) ASSERT_EQ(VRNnewdblannotation(e.env, e.lp, n, 0), 0);
  ASSERT_EQ(VRNdeldblannotation(e.env, e.lp, 0), 0);
  int index = -1;
  EXPECT_EQ(VRNgetdblannotationindex(e.env, e.lp, "c", &index), 0);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(VRNdeldblannotations(e.env, e.lp, 1, 0), 0);
  EXPECT_EQ(VRNdeldblannotations(e.env, e.lp, 0, 3), 1200);
  ASSERT_EQ(VRNdeldblannotations(e.env, e.lp, 0, 1), 0);
  EXPECT_EQ(VRNgetnumdblannotations(e.env, e.lp), 1);
  EXPECT_EQ(VRNgetdblannotationindex(e.env, e.lp, "d", &index), 0);
  EXPECT_EQ(index, 0);
}

TEST(WrapAnnot, NameGetterCutsAndEstimates) {
  AnnotEnv e;
  ASSERT_EQ(VRNnewdblannotation(e.env, e.lp, "abcd", 0), 0);
  char buf[8];
  int surplus = 0;
  ASSERT_EQ(VRNgetdblannotationname(e.env, e.lp, 0, buf, 8, &surplus), 0);
  EXPECT_STREQ(buf, "abcd");
  EXPECT_EQ(surplus, 3);
  e.take_errors();
  EXPECT_EQ(VRNgetdblannotationname(e.env, e.lp, 0, nullptr, 0, &surplus), 1207);
  EXPECT_LE(surplus, -5);
  EXPECT_EQ(e.take_errors(), "");
  EXPECT_EQ(VRNgetdblannotationname(e.env, e.lp, 0, nullptr, 4, &surplus), 1207);
  long long wide = 0;
  EXPECT_EQ(VRNSgetdblannotationname(e.env, e.lp, 0, buf, 4, &wide), 1207);
  EXPECT_LT(wide, 0);
  EXPECT_EQ(VRNgetdblannotationname(e.env, e.lp, 1, buf, 8, &surplus), 1200);
}

// Every allocation failure of an addition or of a value store leaves the
// annotations as they were.
TEST(WrapAnnot, AllocationFailuresLeaveTheAnnotationsAsBefore) {
  for (int k = 1;; ++k) {
    AnnotEnv e;
    ASSERT_EQ(VRNnewlongannotation(e.env, e.lp, "first", 4), 0);
    e.alloc.arm(k, false);
    const int rc_new = VRNnewlongannotation(e.env, e.lp, "second", 8);
    const int cols[] = {1};
    const VRNLONG v[] = {3};
    const int rc_set = VRNsetlongannotations(e.env, e.lp, 0, 1, 1, cols, v);
    const bool injected = e.alloc.injected > 0;
    e.alloc.disarm();
    ASSERT_TRUE(rc_new == 0 || rc_new == 1001) << k;
    ASSERT_TRUE(rc_set == 0 || rc_set == 1001) << k;
    EXPECT_EQ(VRNgetnumlongannotations(e.env, e.lp), rc_new == 0 ? 2 : 1);
    VRNLONG got[2] = {0, 0};
    ASSERT_EQ(VRNgetlongannotations(e.env, e.lp, 0, 1, got, 0, 1), 0);
    EXPECT_EQ(got[0], 4);
    EXPECT_EQ(got[1], rc_set == 0 ? 3 : 4);
    if (!injected) break;
  }
}

}  // namespace
