// The quadratic objective through the exported functions: installing a
// column-wise or separable Q, the symmetry check, reading with short
// buffers, changing single coefficients, problem types, and Q following
// column deletion and cloning.
#include <gtest/gtest.h>

#include "qp_test_env.h"

namespace {

TEST(QuadObjective, CopyQuadStoresBothTrianglesSortedAndCounts) {
  QpProblem p(3);
  // Column 0 given with its rows out of order: the install sorts them.
  ASSERT_EQ(p.copy({{1, 0, 1.0}, {0, 0, 2.0}, {0, 1, 1.0}, {1, 1, 4.0}, {2, 2, 0.0}}), 0)
      << p.errors;
  const std::vector<QEntry> want = {{0, 0, 2.0}, {1, 0, 1.0}, {0, 1, 1.0}, {1, 1, 4.0}};
  EXPECT_EQ(p.q(), want);
  EXPECT_EQ(VRNgetnumqpnz(p.env, p.lp), 4);
  EXPECT_EQ(VRNgetnumquad(p.env, p.lp), 2);
  EXPECT_EQ(p.type(), 5);
  double v = -1;
  EXPECT_EQ(VRNgetqpcoef(p.env, p.lp, 1, 0, &v), 0);
  EXPECT_EQ(v, 1.0);
  EXPECT_EQ(VRNgetqpcoef(p.env, p.lp, 2, 2, &v), 0);
  EXPECT_EQ(v, 0.0);
  EXPECT_EQ(VRNgetqpcoef(p.env, p.lp, 3, 0, &v), 1200);
  ASSERT_EQ(VRNcopyctype(p.env, p.lp, "CIC"), 0);
  EXPECT_EQ(p.type(), 7);
}

TEST(QuadObjective, UnsymmetricMatrixIsRefusedAndLeavesNoObjective) {
  const std::vector<QEntry> bad[] = {
      {{1, 0, 2.0}, {0, 1, 2.0000001}},  // mirror differs
      {{1, 0, 2.0}},                     // mirror missing
  };
  for (const auto& entries : bad) {
    QpProblem p(2);
    ASSERT_EQ(p.copy({{0, 0, 1.0}}), 0);
    EXPECT_EQ(p.copy(entries), 5012);
    EXPECT_NE(p.take_errors().find("Q is not symmetric"), std::string::npos);
    EXPECT_EQ(p.type(), 0);
    EXPECT_EQ(VRNgetnumqpnz(p.env, p.lp), 0);
  }
}

TEST(QuadObjective, SeparableObjectiveCountsOnlyNonzeroDiagonal) {
  QpProblem p(3);
  const double d[3] = {1.0, 0.0, 3.0};
  ASSERT_EQ(VRNcopyqpsep(p.env, p.lp, d), 0);
  EXPECT_EQ(VRNgetnumqpnz(p.env, p.lp), 2);
  EXPECT_EQ(VRNgetnumquad(p.env, p.lp), 2);
  const std::vector<QEntry> want = {{0, 0, 1.0}, {2, 2, 3.0}};
  EXPECT_EQ(p.q(), want);
  EXPECT_EQ(p.type(), 5);
}

TEST(QuadObjective, ShortBuffersDeliverWhatFitsAndTheShortfall) {
  QpProblem p(3);
  ASSERT_EQ(p.copy({{0, 1, 1.0}, {1, 1, 2.0}, {2, 1, 3.0}, {1, 2, 3.0}, {2, 2, 5.0}, {1, 0, 1.0}}),
            0);
  int nz = -1, surplus = 0, beg[2] = {-1, -1}, ind[4] = {};
  double val[4] = {};
  // Space 0: only the shortfall, reported quietly.
  EXPECT_EQ(VRNgetquad(p.env, p.lp, &nz, beg, ind, val, 0, &surplus, 1, 2), 1207);
  EXPECT_EQ(surplus, -5);
  EXPECT_EQ(p.take_errors(), "");
  EXPECT_EQ(VRNgetquad(p.env, p.lp, &nz, beg, ind, val, 4, &surplus, 1, 2), 1207);
  EXPECT_EQ(nz, 4);
  EXPECT_EQ(surplus, -1);
  EXPECT_EQ(beg[0], 0);
  EXPECT_EQ(beg[1], 3);
  EXPECT_EQ(ind[3], 1);
  EXPECT_EQ(val[3], 3.0);
}

TEST(QuadObjective, CoefficientChangesKeepBothTrianglesAndTheCounts) {
  QpProblem p(3);
  const double d[3] = {1.0, 2.0, 3.0};
  ASSERT_EQ(VRNcopyqpsep(p.env, p.lp, d), 0);
  // A zero off-diagonal change on a diagonal Q changes nothing.
  EXPECT_EQ(VRNchgqpcoef(p.env, p.lp, 0, 1, 0.0), 0);
  EXPECT_EQ(VRNgetnumqpnz(p.env, p.lp), 3);
  EXPECT_EQ(VRNchgqpcoef(p.env, p.lp, 0, 1, 5.0), 0);
  double v = 0;
  EXPECT_EQ(VRNgetqpcoef(p.env, p.lp, 1, 0, &v), 0);
  EXPECT_EQ(v, 5.0);
  EXPECT_EQ(VRNgetnumqpnz(p.env, p.lp), 5);
  // Removing the last entry of a column takes it out of the listed columns.
  EXPECT_EQ(VRNchgqpcoef(p.env, p.lp, 2, 2, 0.0), 0);
  EXPECT_EQ(VRNgetnumquad(p.env, p.lp), 2);
  EXPECT_EQ(VRNchgqpcoef(p.env, p.lp, 1, 0, 0.0), 0);
  const std::vector<QEntry> want = {{0, 0, 1.0}, {1, 1, 2.0}};
  EXPECT_EQ(p.q(), want);
  // Many insertions into one column force the storage to grow.
  for (int k = 0; k < 3; ++k) EXPECT_EQ(VRNchgqpcoef(p.env, p.lp, k, 2, k + 10.0), 0);
  EXPECT_EQ(VRNgetnumqpnz(p.env, p.lp), 7);
  EXPECT_EQ(VRNchgqpcoef(p.env, p.lp, 0, 3, 1.0), 1200);
}

TEST(QuadObjective, ChangeOnAProblemWithoutQCreatesOne) {
  QpProblem p(2);
  EXPECT_EQ(VRNchgqpcoef(p.env, p.lp, 1, 1, 4.0), 0);
  EXPECT_EQ(p.type(), 5);
  EXPECT_EQ(VRNgetnumqpnz(p.env, p.lp), 1);
  QpProblem none(2);
  ASSERT_EQ(VRNsetlongparam(none.env, VRN_PARAM_QPNZREADLIM, 0), 0);
  EXPECT_EQ(VRNchgqpcoef(none.env, none.lp, 1, 1, 4.0), 9021);
  EXPECT_EQ(none.type(), 0);
}

// Entries (0,1), (1,0), (1,1), (2,2), (3,3), (1,3), (3,1) over four columns.
const std::vector<QEntry> kFour = {{1, 0, 1.0}, {0, 1, 1.0}, {1, 1, 2.0}, {3, 1, 4.0},
                                   {2, 2, 3.0}, {1, 3, 4.0}, {3, 3, 5.0}};

TEST(QuadObjective, DeletedColumnsLeaveQAndTheRestIsRenumbered) {
  struct Case {
    const char* name;
    bool range;
    int first, last;  // range form
    int delstat[4];   // set form
    std::vector<QEntry> want;
    int quad;
  } cases[] = {
      {"range 1..1", true, 1, 1, {}, {{1, 1, 3.0}, {2, 2, 5.0}}, 2},
      {"range 2..3", true, 2, 3, {}, {{1, 0, 1.0}, {0, 1, 1.0}, {1, 1, 2.0}}, 2},
      {"set 0 and 2",
       false,
       0,
       0,
       {1, 0, 1, 0},
       {{0, 0, 2.0}, {1, 0, 4.0}, {0, 1, 4.0}, {1, 1, 5.0}},
       2},
      {"set of all", false, 0, 0, {1, 1, 1, 1}, {}, 0},
  };
  for (Case& c : cases) {
    QpProblem p(4);
    ASSERT_EQ(p.copy(kFour), 0) << c.name;
    const int rc =
        c.range ? VRNdelcols(p.env, p.lp, c.first, c.last) : VRNdelsetcols(p.env, p.lp, c.delstat);
    ASSERT_EQ(rc, 0) << c.name << p.errors;
    EXPECT_EQ(p.q(), c.want) << c.name;
    EXPECT_EQ(VRNgetnumquad(p.env, p.lp), c.quad) << c.name;
    EXPECT_EQ(p.type(), 5) << c.name;
  }
}

TEST(QuadObjective, CloneCarriesQAndColumnsAddedLaterAreEmpty) {
  QpProblem p(2);
  ASSERT_EQ(p.copy({{0, 0, 1.0}, {1, 0, 2.0}, {0, 1, 2.0}}), 0);
  int status = -1;
  VRNLP copy = VRNcloneprob(p.env, p.lp, &status);
  ASSERT_EQ(status, 0) << p.errors;
  EXPECT_EQ(VRNgetprobtype(p.env, copy), 5);
  EXPECT_EQ(VRNgetnumqpnz(p.env, copy), 3);
  EXPECT_EQ(VRNfreeprob(p.env, &copy), 0);
  ASSERT_EQ(VRNnewcols(p.env, p.lp, 2, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(VRNgetnumqpnz(p.env, p.lp), 3);
  EXPECT_EQ(VRNchgqpcoef(p.env, p.lp, 3, 0, 7.0), 0);
  double v = 0;
  EXPECT_EQ(VRNgetqpcoef(p.env, p.lp, 0, 3, &v), 0);
  EXPECT_EQ(v, 7.0);
  EXPECT_EQ(VRNgetnumquad(p.env, p.lp), 3);
}

}  // namespace
