// User cuts and lazy constraints through the interface: appending rows in
// all three families, the cases that add nothing, the data checks, freeing,
// the clone's copy, and the sets going away with a column deletion.
#include <gtest/gtest.h>

#include "mip/cutsets.h"
#include "problem/lp.h"
#include "problem/names.h"
#include "problem_test_env.h"

namespace {

struct CutEnv {
  ProblemEnv e;
  VRNLP lp = nullptr;
  CutEnv() {
    lp = VRNcreateprob(e.env, nullptr, "cuts");
    EXPECT_EQ(VRNnewcols(e.env, lp, 3, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  }
  ~CutEnv() { EXPECT_EQ(VRNfreeprob(e.env, &lp), 0); }
};

const double kRhs[] = {1, 2};
const char kSense[] = {'L', 'G'};
const int kBeg[] = {0, 2};
const long long kBegL[] = {0, 2};
const int kInd[] = {0, 2, 1};
const double kVal[] = {1, -1, 3};

TEST(WrapCutsets, RowsAppendInEveryFamilyWithDefaultNamesOnceNamed) {
  CutEnv p;
  EXPECT_EQ(VRNgetnumusercuts(p.e.env, p.lp), 0);
  ASSERT_EQ(VRNaddusercuts(p.e.env, p.lp, 2, 3, kRhs, kSense, kBeg, kInd, kVal, nullptr), 0);
  char* names[] = {nullptr, const_cast<char*>("named")};
  ASSERT_EQ(VRNLaddusercuts(p.e.env, p.lp, 2, 3, kRhs, kSense, kBegL, kInd, kVal, names), 0);
  ASSERT_EQ(VRNSaddlazyconstraints(p.e.env, p.lp, 1, 2, kRhs, kSense, kBeg, kInd, kVal, names),
            0);
  EXPECT_EQ(VRNgetnumusercuts(p.e.env, p.lp), 4);
  EXPECT_EQ(VRNLgetnumlazyconstraints(p.e.env, p.lp), 1);

  const vrnrowset* cuts = p.lp->data->usercuts;
  ASSERT_NE(cuts, nullptr);
  EXPECT_EQ(cuts->beg[4], 6);
  EXPECT_EQ(cuts->beg[3], 5);
  EXPECT_EQ(cuts->ind[5], 1);
  EXPECT_EQ(cuts->sense[3], 'G');
  ASSERT_NE(cuts->names, nullptr);
  EXPECT_EQ(names_count(cuts->names), 4);
  EXPECT_STREQ(names_get(cuts->names, 0), "u1") << "earlier rows get default names";
  EXPECT_STREQ(names_get(cuts->names, 3), "named");

  EXPECT_EQ(VRNfreeusercuts(p.e.env, p.lp), 0);
  EXPECT_EQ(VRNgetnumusercuts(p.e.env, p.lp), 0);
  EXPECT_EQ(VRNfreeusercuts(p.e.env, nullptr), 1009);
  EXPECT_EQ(p.e.take_errors(), "") << "freeing reports nothing";
}

TEST(WrapCutsets, EmptyAdditionsAndRefusedRowsLeaveTheSetAsItWas) {
  CutEnv p;
  ASSERT_EQ(VRNsetintparam(p.e.env, VRN_PARAM_DATACHECK, 1), 0);
  const int bad_ind[] = {0, 5, 1};
  const char range[] = {'L', 'R'};
  struct Case {
    int rcnt, nzcnt;
    const double* rhs;
    const char* sense;
    const int* ind;
    int status;
  } cases[] = {
      {0, 3, nullptr, nullptr, kInd, 0},  // no rows: nothing checked
      {2, 0, nullptr, nullptr, kInd, 0},  // no nonzeros: nothing checked
      {2, 3, nullptr, kSense, kInd, 1004},
      {-1, 3, kRhs, kSense, kInd, 1003},
      {2, 3, kRhs, kSense, bad_ind, 1201},
      {2, 3, kRhs, range, kInd, 1215},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VRNLaddlazyconstraints(p.e.env, p.lp, c.rcnt, c.nzcnt, c.rhs, c.sense, kBegL,
                                     c.ind, kVal, nullptr),
              c.status)
        << c.rcnt << " " << c.nzcnt;
    EXPECT_EQ(VRNgetnumlazyconstraints(p.e.env, p.lp), 0);
  }
  EXPECT_EQ(p.lp->data->lazycons, nullptr);
  ASSERT_EQ(VRNsetintparam(p.e.env, VRN_PARAM_DATACHECK, 0), 0);
  EXPECT_EQ(VRNaddlazyconstraints(p.e.env, p.lp, 2, 3, kRhs, range, kBeg, kInd, kVal, nullptr), 0)
      << "without data checking a range row is stored";
  EXPECT_EQ(VRNaddlazyconstraints(p.e.env, p.lp, 2, 3, kRhs, kSense, kBeg, bad_ind, kVal,
                                  nullptr),
            1201)
      << "columns are checked always";
  EXPECT_EQ(VRNgetnumlazyconstraints(p.e.env, p.lp), 2);
}

TEST(WrapCutsets, CloneCopiesAndColumnDeletionFrees) {
  CutEnv p;
  ASSERT_EQ(VRNaddusercuts(p.e.env, p.lp, 2, 3, kRhs, kSense, kBeg, kInd, kVal, nullptr), 0);
  ASSERT_EQ(VRNaddlazyconstraints(p.e.env, p.lp, 2, 3, kRhs, kSense, kBeg, kInd, kVal, nullptr),
            0);
  int status = -1;
  VRNLP copy = VRNcloneprob(p.e.env, p.lp, &status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(VRNgetnumusercuts(p.e.env, copy), 2);
  EXPECT_EQ(VRNgetnumlazyconstraints(p.e.env, copy), 2);
  ASSERT_EQ(VRNdelcols(p.e.env, p.lp, 0, 0), 0);
  EXPECT_EQ(VRNgetnumusercuts(p.e.env, p.lp), 0);
  EXPECT_EQ(VRNgetnumlazyconstraints(p.e.env, p.lp), 0);
  EXPECT_EQ(VRNgetnumusercuts(p.e.env, copy), 2);
  EXPECT_EQ(VRNfreeprob(p.e.env, &copy), 0);
}

}  // namespace
