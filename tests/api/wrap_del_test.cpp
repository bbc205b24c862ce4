// Deleting rows and columns through the exported functions: empty and bad
// ranges in every family, set deletion with its new indices, the order of a
// column's remaining coefficients, bad arguments, and allocation failures
// that leave the problem as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "problem/lp.h"
#include "problem_test_env.h"

namespace {

// 4 rows, 3 columns: column j holds rows 0..3 with values 10*j + row + 1,
// except column 1, which leaves row 2 out.
struct DelModel {
  double obj[3] = {1, 2, 3};
  double rhs[4] = {1, 2, 3, 4};
  char sense[4] = {'L', 'G', 'E', 'L'};
  int beg[3] = {0, 4, 7};
  int cnt[3] = {4, 3, 4};
  int ind[11] = {0, 1, 2, 3, 0, 1, 3, 0, 1, 2, 3};
  double val[11] = {1, 2, 3, 4, 11, 12, 14, 21, 22, 23, 24};
  double lb[3] = {0, -1, -2};
  double ub[3] = {10, 11, 12};
  int load(VRNENV env, VRNLP lp) const {
    return VRNcopylp(env, lp, 3, 4, 1, obj, rhs, sense, beg, cnt, ind, val, lb, ub, nullptr);
  }
};

class WrapDel : public ::testing::Test {
 protected:
  void SetUp() override {
    lp = VRNcreateprob(e.env, nullptr, "del");
    ASSERT_EQ(m.load(e.env, lp), 0);
  }
  void TearDown() override { EXPECT_EQ(VRNfreeprob(e.env, &lp), 0); }

  // The matrix column by column as "row:value" lists.
  std::string columns() {
    const int n = VRNgetnumcols(e.env, lp);
    if (n == 0) return "";
    int nz = 0, surplus = 0;
    std::vector<int> beg(n), ind(64);
    std::vector<double> val(64);
    EXPECT_EQ(VRNgetcols(e.env, lp, &nz, beg.data(), ind.data(), val.data(), 64, &surplus, 0,
                         n - 1),
              0);
    std::string s;
    for (int j = 0; j < n; ++j) {
      const int end = j + 1 < n ? beg[j + 1] : nz;
      for (int p = beg[j]; p < end; ++p) s += std::to_string(ind[p]) + ":" + std::to_string(int(val[p])) + " ";
      s += "|";
    }
    return s;
  }
  std::string rhs() {
    const int m = VRNgetnumrows(e.env, lp);
    std::vector<double> r(m > 0 ? m : 1);
    std::vector<char> s(m > 0 ? m : 1);
    if (m == 0) return "";
    EXPECT_EQ(VRNgetrhs(e.env, lp, r.data(), 0, m - 1), 0);
    EXPECT_EQ(VRNgetsense(e.env, lp, s.data(), 0, m - 1), 0);
    std::string out;
    for (int i = 0; i < m; ++i) out += s[i] + std::to_string(int(r[i])) + " ";
    return out;
  }

  ProblemEnv e;
  DelModel m;
  VRNLP lp = nullptr;
};

TEST_F(WrapDel, EmptyRangeChangesNothingInEveryFamily) {
  const std::string before = columns();
  EXPECT_EQ(VRNdelrows(e.env, lp, 5, 3), 0);
  EXPECT_EQ(VRNSdelrows(e.env, lp, 3, 2), 0);
  EXPECT_EQ(VRNLdelcols(e.env, lp, 2, 1), 0);
  EXPECT_EQ(columns(), before);
  EXPECT_EQ(e.take_errors(), "");
}

struct BadRange {
  int (*fn)(CVRNENVptr, VRNLP, int, int);
  int begin, end;
  const char* message;  // beginning of the range message
};
const BadRange kBadRanges[] = {
    {VRNdelcols, -1, 0, "VRNdelcols: 'begin' value -1 is less than 0"},
    {VRNSdelcols, -1, 0, "VRNSdelcols: 'begin' value -1"},
    {VRNLdelrows, 0, 4, "VRNLdelrows: 'end' value 4 is greater than 3"},
    {VRNdelrows, 1, 4, "VRNdelrows: 'end' value 4"},
};

TEST_F(WrapDel, RangeOutsideTheModelIsRefusedNamingTheCallersFunction) {
  const std::string before = columns();
  for (const BadRange& c : kBadRanges) {
    EXPECT_EQ(c.fn(e.env, lp, c.begin, c.end), 1200) << c.message;
    const std::string errors = e.take_errors();
    EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
  }
  EXPECT_EQ(columns(), before);
}

TEST_F(WrapDel, MiddleRowLeavesEveryColumnInOrder) {
  ASSERT_EQ(VRNdelrows(e.env, lp, 1, 1), 0);
  EXPECT_EQ(columns(), "0:1 1:3 2:4 |0:11 2:14 |0:21 1:23 2:24 |");
  EXPECT_EQ(rhs(), "L1 E3 L4 ");
  ASSERT_EQ(VRNSdelrows(e.env, lp, 0, 1), 0);
  EXPECT_EQ(columns(), "0:4 |0:14 |0:24 |");
  EXPECT_EQ(VRNgetnumnz(e.env, lp), 3);
}

TEST_F(WrapDel, RowSetGivesNewIndices) {
  int delstat[4] = {0, 1, 2, 1};
  ASSERT_EQ(VRNdelsetrows(e.env, lp, delstat), 0);
  EXPECT_EQ(std::vector<int>(delstat, delstat + 4), (std::vector<int>{0, -1, 1, -1}));
  EXPECT_EQ(rhs(), "L1 E3 ");
  EXPECT_EQ(columns(), "0:1 1:3 |0:11 |0:21 1:23 |");
}

TEST_F(WrapDel, ColumnsCloseUpWithTheirData) {
  ASSERT_EQ(VRNdelcols(e.env, lp, 0, 0), 0);
  EXPECT_EQ(columns(), "0:11 1:12 3:14 |0:21 1:22 2:23 3:24 |");
  int delstat[2] = {1, 0};
  ASSERT_EQ(VRNLdelsetcols(e.env, lp, delstat), 0);
  EXPECT_EQ(delstat[0], -1);
  EXPECT_EQ(delstat[1], 0);
  double obj = 0, lb = 0, ub = 0;
  ASSERT_EQ(VRNgetobj(e.env, lp, &obj, 0, 0), 0);
  ASSERT_EQ(VRNgetlb(e.env, lp, &lb, 0, 0), 0);
  ASSERT_EQ(VRNgetub(e.env, lp, &ub, 0, 0), 0);
  EXPECT_EQ(obj, 3.0);
  EXPECT_EQ(lb, -2.0);
  EXPECT_EQ(ub, 12.0);
  EXPECT_EQ(columns(), "0:21 1:22 2:23 3:24 |");
  ASSERT_EQ(VRNdelcols(e.env, lp, 0, 0), 0);
  EXPECT_EQ(VRNgetnumcols(e.env, lp), 0);
  EXPECT_EQ(VRNgetnumrows(e.env, lp), 4);
}

TEST_F(WrapDel, AnnotationValuesFollowTheirRowsAndColumns) {
  ASSERT_EQ(VRNnewlongannotation(e.env, lp, "part", -1), 0);
  ASSERT_EQ(VRNnewdblannotation(e.env, lp, "weight", 0.25), 0);
  const int cols[3] = {0, 1, 2}, rows[3] = {0, 1, 3};
  const VRNLONG lv[3] = {100, 101, 102};
  const double dv[3] = {0.5, 1.5, 3.5};  // row 2 keeps the default
  ASSERT_EQ(VRNsetlongannotations(e.env, lp, 0, 1, 3, cols, lv), 0);
  ASSERT_EQ(VRNsetdblannotations(e.env, lp, 0, 2, 3, rows, dv), 0);
  ASSERT_EQ(VRNsetlongannotations(e.env, lp, 0, 2, 3, rows, lv), 0);

  ASSERT_EQ(VRNdelrows(e.env, lp, 1, 1), 0);
  double dgot[3] = {};
  ASSERT_EQ(VRNgetdblannotations(e.env, lp, 0, 2, dgot, 0, 2), 0);
  EXPECT_EQ(std::vector<double>(dgot, dgot + 3), (std::vector<double>{0.5, 0.25, 3.5}));

  int delstat[3] = {0, 1, 0};
  ASSERT_EQ(VRNdelsetcols(e.env, lp, delstat), 0);
  VRNLONG lgot[2] = {};
  ASSERT_EQ(VRNgetlongannotations(e.env, lp, 0, 1, lgot, 0, 1), 0);
  EXPECT_EQ(lgot[0], 100);
  EXPECT_EQ(lgot[1], 102);
  ASSERT_EQ(VRNgetlongannotations(e.env, lp, 0, 2, lgot, 0, 1), 0);
  EXPECT_EQ(lgot[0], 100) << "row values stay with their rows";
  EXPECT_EQ(lgot[1], -1);

  int rowstat[3] = {1, 0, 0};
  ASSERT_EQ(VRNdelsetrows(e.env, lp, rowstat), 0);
  ASSERT_EQ(VRNdelcols(e.env, lp, 0, 0), 0);
  ASSERT_EQ(VRNgetlongannotations(e.env, lp, 0, 2, lgot, 0, 1), 0);
  EXPECT_EQ(lgot[0], -1);
  EXPECT_EQ(lgot[1], 102);
  ASSERT_EQ(VRNgetlongannotations(e.env, lp, 0, 1, lgot, 0, 0), 0);
  EXPECT_EQ(lgot[0], 102);
}

TEST_F(WrapDel, BadArguments) {
  EXPECT_EQ(VRNdelsetrows(e.env, lp, nullptr), 1004);
  EXPECT_EQ(VRNdelsetcols(e.env, lp, nullptr), 1004);
  EXPECT_EQ(VRNdelrows(nullptr, lp, 0, 0), 1002);
  int marks[3] = {1, 1, 1};
  lp->self = nullptr;  // a freed problem
  EXPECT_EQ(VRNdelsetcols(e.env, lp, marks), 1009);
  lp->type = VRN_PROB_FIXEDMILP;
  lp->self = lp;
  EXPECT_EQ(VRNdelrows(e.env, lp, 0, 0), 1023);
  lp->type = VRN_PROB_LP;
  e.take_errors();
  EXPECT_EQ(VRNgetnumrows(e.env, lp), 4);
}

// Every allocation failure of a set deletion leaves the problem whole.
TEST_F(WrapDel, AllocationFailureChangesNothing) {
  const std::string before = columns();
  for (int rows = 0; rows < 2; ++rows) {
    int delstat[4] = {1, 0, 1, 0};
    e.alloc.arm(1, true);
    const int rc = rows ? VRNdelsetrows(e.env, lp, delstat) : VRNdelsetcols(e.env, lp, delstat);
    e.alloc.disarm();
    EXPECT_EQ(rc, 1001);
    EXPECT_EQ(delstat[0], 1) << "marks stay as given";
    EXPECT_EQ(columns(), before);
    EXPECT_EQ(rhs(), "L1 G2 E3 L4 ");
  }
  e.take_errors();
}

}  // namespace
