// Annotations through the exported functions: creation, lookup by name,
// names, defaults, values per object and deletion, with the refusals of the
// wrappers and the stores' reaction to allocation failures.
#include <gtest/gtest.h>
#include <string.h>

#include <string>

#include "model/annot.h"
#include "problem/lp.h"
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

// A buffer too short for the name gets the part that fits, terminated, and
// 1207 whether or not the caller asked for the surplus: a cut name is never
// reported as a success.
TEST(WrapAnnot, CutNameIsNeverASuccess) {
  AnnotEnv e;
  ASSERT_EQ(VRNnewdblannotation(e.env, e.lp, "abcd", 0), 0);
  struct Row {
    int64_t size;
    bool with_surplus;
    int status;
    int64_t surplus;
    const char* text;
  };
  const Row rows[] = {
      {8, true, 0, 3, "abcd"},    {5, true, 0, 0, "abcd"}, {4, true, 1207, -1, "abc"},
      {4, false, 1207, 0, "abc"}, {1, false, 1207, 0, ""}, {0, true, 1207, -5, "xxxxxxx"},
  };
  for (const Row& r : rows) {
    char buf[8];
    memset(buf, 'x', sizeof buf);
    buf[7] = '\0';
    int64_t surplus = 0;
    EXPECT_EQ(annot_name(e.lp, kAnnotDbl, 0, buf, r.size, r.with_surplus ? &surplus : nullptr),
              r.status)
        << r.size;
    EXPECT_STREQ(buf, r.text) << r.size;
    EXPECT_EQ(surplus, r.surplus) << r.size;
  }
  // Through the interface a buffer as long as the name without its end is
  // refused, and the caller learns by how much.
  char buf[4];
  int surplus = 0;
  e.take_errors();
  EXPECT_EQ(VRNgetdblannotationname(e.env, e.lp, 0, buf, 4, &surplus), 1207);
  EXPECT_EQ(surplus, -1);
  EXPECT_EQ(VRNgetdblannotationname(e.env, e.lp, 0, buf, 4, nullptr), 1207);
  EXPECT_EQ(e.take_errors(),
            "VARNO Error  1207: Insufficient array length.\n"
            "VARNO Error  1207: Insufficient array length.\n");
}

// Objects of every type carry values, and the values follow when objects of
// that type are deleted: later objects' values move down, the defaults of
// objects that never had a value stay defaults.
TEST(WrapAnnot, ValuesFollowTheDeletionOfEveryObjectType) {
  using Setup = void (*)(AnnotEnv&);
  using Delete = int (*)(AnnotEnv&);
  struct Row {
    const char* what;
    int objtype;
    Setup add_three;  // gives the problem three objects of the type
    Delete delete_first;
  };
  const Row rows[] = {
      {"columns", 1,
       [](AnnotEnv& e) {
         ASSERT_EQ(VRNnewcols(e.env, e.lp, 1, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
       },
       [](AnnotEnv& e) { return VRNdelcols(e.env, e.lp, 0, 0); }},
      {"columns by set", 1,
       [](AnnotEnv& e) {
         ASSERT_EQ(VRNnewcols(e.env, e.lp, 1, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
       },
       [](AnnotEnv& e) {
         int delstat[3] = {1, 0, 0};
         return VRNdelsetcols(e.env, e.lp, delstat);
       }},
      {"rows", 2, [](AnnotEnv&) {}, [](AnnotEnv& e) { return VRNdelrows(e.env, e.lp, 0, 0); }},
      {"SOS sets", 3,
       [](AnnotEnv& e) {
         const int beg[3] = {0, 1, 2};
         const int ind[3] = {0, 1, 0};
         const double wt[3] = {1, 1, 2};
         ASSERT_EQ(VRNaddsos(e.env, e.lp, 3, 3, "111", beg, ind, wt, nullptr), 0);
       },
       [](AnnotEnv& e) { return VRNdelsos(e.env, e.lp, 0, 0); }},
      {"indicator constraints", 4,
       [](AnnotEnv& e) {
         const int j[1] = {1};
         ASSERT_EQ(VRNchgctype(e.env, e.lp, 1, j, "B"), 0);
         const int ind[1] = {0};
         const double val[1] = {1.0};
         for (int k = 0; k < 3; ++k) {
           ASSERT_EQ(VRNaddindconstr(e.env, e.lp, 1, 0, 1, k, 'L', ind, val, nullptr), 0);
         }
       },
       [](AnnotEnv& e) { return VRNdelindconstrs(e.env, e.lp, 0, 0); }},
      {"quadratic constraints", 5,
       [](AnnotEnv& e) {
         const int q[1] = {0};
         const double v[1] = {1.0};
         for (int k = 0; k < 3; ++k) {
           ASSERT_EQ(
               VRNaddqconstr(e.env, e.lp, 0, 1, k + 1.0, 'L', nullptr, nullptr, q, q, v, nullptr),
               0);
         }
       },
       [](AnnotEnv& e) { return VRNdelqconstrs(e.env, e.lp, 0, 0); }},
  };
  for (const Row& r : rows) {
    AnnotEnv e;
    r.add_three(e);
    ASSERT_EQ(annot_num_objects(e.lp, r.objtype), 3) << r.what;
    ASSERT_EQ(VRNnewlongannotation(e.env, e.lp, "l", -1), 0);
    ASSERT_EQ(VRNnewdblannotation(e.env, e.lp, "d", 0.5), 0);
    const int objs[2] = {0, 1};  // object 2 keeps the default
    const VRNLONG lv[2] = {10, 11};
    const double dv[2] = {1.5, 2.5};
    ASSERT_EQ(VRNsetlongannotations(e.env, e.lp, 0, r.objtype, 2, objs, lv), 0) << r.what;
    ASSERT_EQ(VRNsetdblannotations(e.env, e.lp, 0, r.objtype, 2, objs, dv), 0) << r.what;
    ASSERT_EQ(r.delete_first(e), 0) << r.what;
    ASSERT_EQ(annot_num_objects(e.lp, r.objtype), 2) << r.what;
    VRNLONG lgot[2] = {0, 0};
    double dgot[2] = {0, 0};
    ASSERT_EQ(VRNgetlongannotations(e.env, e.lp, 0, r.objtype, lgot, 0, 1), 0) << r.what;
    ASSERT_EQ(VRNgetdblannotations(e.env, e.lp, 0, r.objtype, dgot, 0, 1), 0) << r.what;
    EXPECT_EQ(lgot[0], 11) << r.what;
    EXPECT_EQ(lgot[1], -1) << r.what;
    EXPECT_EQ(dgot[0], 2.5) << r.what;
    EXPECT_EQ(dgot[1], 0.5) << r.what;
    EXPECT_EQ(VRNgetlongannotations(e.env, e.lp, 0, r.objtype, lgot, 0, 2), 1200) << r.what;
  }
}

// A slot shorter than the deleted range keeps its values; a longer one loses
// the range and moves the rest down.
TEST(WrapAnnot, RowDeletionShortensOnlySlotsThatReachIt) {
  AnnotEnv e;
  const double rhs[7] = {};
  ASSERT_EQ(VRNnewrows(e.env, e.lp, 7, rhs, nullptr, nullptr, nullptr), 0);
  ASSERT_EQ(VRNnewlongannotation(e.env, e.lp, "short", 0), 0);
  ASSERT_EQ(VRNnewlongannotation(e.env, e.lp, "long", 0), 0);
  const int rows[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  const VRNLONG v[10] = {100, 101, 102, 103, 104, 105, 106, 107, 108, 109};
  ASSERT_EQ(VRNsetlongannotations(e.env, e.lp, 0, 2, 3, rows, v), 0);
  ASSERT_EQ(VRNsetlongannotations(e.env, e.lp, 1, 2, 10, rows, v), 0);
  ASSERT_EQ(VRNdelrows(e.env, e.lp, 2, 4), 0);
  const vrnannotlist* list = annot_list(e.lp, kAnnotLong);
  EXPECT_EQ(list->items[0]->slots[2].count, 2);
  EXPECT_EQ(list->items[1]->slots[2].count, 7);
  VRNLONG got[7] = {};
  ASSERT_EQ(VRNgetlongannotations(e.env, e.lp, 1, 2, got, 0, 6), 0);
  const VRNLONG want[7] = {100, 101, 105, 106, 107, 108, 109};
  for (int k = 0; k < 7; ++k) EXPECT_EQ(got[k], want[k]) << k;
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
