// Column types through the exported functions: copying a whole string,
// reading a range of it, and the counts of each integer type.
#include <gtest/gtest.h>

#include <string>

#include "problem/lp.h"
#include "problem_test_env.h"

namespace {

struct CtypeProblem {
  ProblemEnv e;
  VRNLP lp = nullptr;
  CtypeProblem() {
    int status = -1;
    lp = VRNcreateprob(e.env, &status, "ct");
    EXPECT_EQ(status, 0);
    const SmallModel m;
    EXPECT_EQ(m.load(e.env, lp), 0);
  }
  ~CtypeProblem() { EXPECT_EQ(VRNfreeprob(e.env, &lp), 0); }
};

TEST(WrapCtype, ContinuousProblemIsNoMip) {
  CtypeProblem p;
  char t[2] = {'x', 'x'};
  EXPECT_EQ(VRNgetctype(p.e.env, p.lp, t, 0, 1), 3003);
  EXPECT_EQ(VRNgetnumint(p.e.env, p.lp), 0);
  EXPECT_EQ(VRNcopyctype(p.e.env, p.lp, nullptr), 1004);
  // All continuous still makes it a MILP, with no integer columns.
  EXPECT_EQ(VRNcopyctype(p.e.env, p.lp, "CC"), 0);
  EXPECT_EQ(VRNgetprobtype(p.e.env, p.lp), 1);
  EXPECT_EQ(VRNgetnumint(p.e.env, p.lp), 0);
  EXPECT_EQ(VRNgetnumbin(p.e.env, p.lp), 0);
  EXPECT_EQ(VRNgetctype(p.e.env, p.lp, t, 0, 1), 0);
  EXPECT_EQ(std::string(t, 2), "CC");
}

struct RangeCase {
  int begin, end, status;
  const char* message;  // code expected in the error text; "" for none
  const char* copied;
};

constexpr RangeCase kRanges[] = {
    {0, 2, 0, "", "IBS"},      {1, 1, 0, "", "Bxx"},
    {2, 1, 0, "", "xxx"},      {-1, 1, 1200, "1205", "xxx"},
    {0, 3, 1200, "1206", "xxx"}, {-1, 3, 1200, "1205", "xxx"},
};

TEST(WrapCtype, GetRangesAndCounts) {
  CtypeProblem p;
  const int ind[1] = {2};
  ASSERT_EQ(VRNnewcols(p.e.env, p.lp, 1, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  ASSERT_EQ(VRNcopyctype(p.e.env, p.lp, "IBS"), 0);
  for (const RangeCase& c : kRanges) {
    char t[3] = {'x', 'x', 'x'};
    EXPECT_EQ(VRNgetctype(p.e.env, p.lp, t, c.begin, c.end), c.status) << c.begin << " " << c.end;
    EXPECT_EQ(std::string(t, 3), c.copied) << c.begin << " " << c.end;
    const std::string err = p.e.take_errors();
    if (c.message[0] != '\0') {
      EXPECT_NE(err.find(c.message), std::string::npos) << err;
      EXPECT_NE(err.find("VRNgetctype"), std::string::npos) << err;
    } else {
      EXPECT_EQ(err, "");
    }
  }
  EXPECT_EQ(VRNgetctype(p.e.env, p.lp, nullptr, 0, 1), 1004);
  EXPECT_EQ(VRNLgetctype(p.e.env, p.lp, nullptr, 0, 1), 1004);
  EXPECT_EQ(VRNgetnumint(p.e.env, p.lp), 1);
  EXPECT_EQ(VRNSgetnumbin(p.e.env, p.lp), 1);
  EXPECT_EQ(VRNLgetnumsemicont(p.e.env, p.lp), 1);
  EXPECT_EQ(VRNgetnumsemiint(p.e.env, p.lp), 0);
  const char n[1] = {'N'};
  ASSERT_EQ(VRNchgctype(p.e.env, p.lp, 1, ind, n), 0);
  EXPECT_EQ(VRNgetnumsemiint(p.e.env, p.lp), 1);
  EXPECT_EQ(VRNgetnumsemicont(p.e.env, p.lp), 0);
  // A bad letter is refused under the data check and nothing changes.
  ASSERT_EQ(VRNsetintparam(p.e.env, VRN_PARAM_DATACHECK, 1), 0);
  EXPECT_EQ(VRNcopyctype(p.e.env, p.lp, "IQC"), 3021);
  EXPECT_NE(p.e.take_errors().find("3021"), std::string::npos);
  EXPECT_EQ(VRNgetnumint(p.e.env, p.lp), 1);
  // A copy keeps the bounds whatever the letters.
  double lb[3] = {};
  ASSERT_EQ(VRNgetlb(p.e.env, p.lp, lb, 0, 2), 0);
  EXPECT_EQ(lb[0], -1e20);
}

TEST(WrapCtype, FixedCopyCountsNothing) {
  CtypeProblem p;
  ASSERT_EQ(VRNcopyctype(p.e.env, p.lp, "II"), 0);
  EXPECT_EQ(VRNgetnumint(p.e.env, p.lp), 2);
  const int type = p.lp->type;
  p.lp->type = VRN_PROB_FIXEDMILP;
  char t[2];
  EXPECT_EQ(VRNgetnumint(p.e.env, p.lp), 0);
  EXPECT_EQ(VRNgetctype(p.e.env, p.lp, t, 0, 1), 3003);
  EXPECT_EQ(VRNcopyctype(p.e.env, p.lp, "CC"), 1023);
  p.lp->type = type;
  EXPECT_EQ(VRNgetnumint(p.e.env, p.lp), 2);
}

// Pending columns count with their own types; an empty problem can be
// mixed-integer too.
TEST(WrapCtype, PendingColumnsAndEmptyProblem) {
  CtypeProblem p;
  ASSERT_EQ(VRNcopyctype(p.e.env, p.lp, "IC"), 0);
  ASSERT_EQ(VRNEcacheNewCols(p.e.env, p.lp, 2, nullptr, nullptr, nullptr, "BI", nullptr), 0);
  EXPECT_EQ(VRNgetnumint(p.e.env, p.lp), 2);
  EXPECT_EQ(VRNgetnumbin(p.e.env, p.lp), 1);
  char t[4] = {};
  EXPECT_EQ(VRNgetctype(p.e.env, p.lp, t, 0, 3), 0);
  EXPECT_EQ(std::string(t, 4), "ICBI");
  int status = -1;
  VRNLP empty = VRNcreateprob(p.e.env, &status, "empty");
  ASSERT_EQ(status, 0);
  EXPECT_EQ(VRNcopyctype(p.e.env, empty, ""), 0);
  EXPECT_EQ(VRNgetprobtype(p.e.env, empty), 1);
  EXPECT_EQ(VRNgetnumint(p.e.env, empty), 0);
  EXPECT_EQ(VRNfreeprob(p.e.env, &empty), 0);
}

}  // namespace
