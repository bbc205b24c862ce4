// Quadratic constraints through the exported functions: terms brought into
// normal form, names and their defaults, reading with short buffers,
// deletion of constraints and of columns, problem types and cloning.
#include <gtest/gtest.h>

#include "qp_test_env.h"

namespace {

struct QcData {
  std::vector<int> lin;
  std::vector<double> linval;
  std::vector<QEntry> quad;
  double rhs = 0;
  char sense = ' ';
};

QcData read_qc(QpProblem& p, int which) {
  QcData d;
  int nlin = 0, nquad = 0, ls = 0, qs = 0;
  const int rc = VRNgetqconstr(p.env, p.lp, &nlin, &nquad, &d.rhs, &d.sense, nullptr, nullptr, 0,
                               &ls, nullptr, nullptr, nullptr, 0, &qs, which);
  EXPECT_EQ(rc, ls < 0 || qs < 0 ? 1207 : 0);
  d.lin.resize(-ls + 1);
  d.linval.resize(-ls + 1);
  std::vector<int> r(-qs + 1), c(-qs + 1);
  std::vector<double> v(-qs + 1);
  EXPECT_EQ(
      VRNgetqconstr(p.env, p.lp, &nlin, &nquad, &d.rhs, &d.sense, d.lin.data(), d.linval.data(),
                    -ls + 1, &ls, r.data(), c.data(), v.data(), -qs + 1, &qs, which),
      0);
  d.lin.resize(nlin);
  d.linval.resize(nlin);
  for (int k = 0; k < nquad; ++k) d.quad.emplace_back(r[k], c[k], v[k]);
  return d;
}

std::string qc_name(QpProblem& p, int which) {
  char buf[32];
  int surplus = 0;
  const int rc = VRNgetqconstrname(p.env, p.lp, buf, sizeof buf, &surplus, which);
  return rc == 0 ? std::string(buf) : "<" + std::to_string(rc) + ">";
}

int add(QpProblem& p, const std::vector<int>& lin, const std::vector<double>& lv,
        const std::vector<QEntry>& quad, const char* name, double rhs = 1.0) {
  std::vector<int> r, c;
  std::vector<double> v;
  for (const auto& [i, j, x] : quad) {
    r.push_back(i);
    c.push_back(j);
    v.push_back(x);
  }
  return VRNaddqconstr(p.env, p.lp, static_cast<int>(lin.size()), static_cast<int>(quad.size()),
                       rhs, 'L', lin.data(), lv.data(), r.data(), c.data(), v.data(), name);
}

TEST(QuadConstraints, TermsAreStoredInNormalForm) {
  QpProblem p(4);
  ASSERT_EQ(add(p, {3, 1, 3}, {1.0, 2.0, 4.0},
                {{0, 1, 2.0}, {1, 0, 3.0}, {2, 2, 1.0}, {2, 2, 1.0}, {3, 0, 0.0}}, nullptr, 7.5),
            0)
      << p.errors;
  const QcData d = read_qc(p, 0);
  EXPECT_EQ(d.lin, (std::vector<int>{3, 1}));
  EXPECT_EQ(d.linval, (std::vector<double>{5.0, 2.0}));
  const std::vector<QEntry> want = {{1, 0, 5.0}, {3, 0, 0.0}, {2, 2, 2.0}};
  EXPECT_EQ(d.quad, want);
  EXPECT_EQ(d.rhs, 7.5);
  EXPECT_EQ(d.sense, 'L');
  EXPECT_EQ(p.type(), 10);
  ASSERT_EQ(VRNcopyctype(p.env, p.lp, "CCIC"), 0);
  EXPECT_EQ(p.type(), 11);
}

TEST(QuadConstraints, NamesAppearWithDefaultsForEarlierConstraints) {
  QpProblem p(2);
  ASSERT_EQ(add(p, {0}, {1.0}, {{0, 0, 1.0}}, nullptr), 0);
  EXPECT_EQ(qc_name(p, 0), "<1219>");
  ASSERT_EQ(add(p, {1}, {1.0}, {{1, 1, 1.0}}, nullptr), 0);
  ASSERT_EQ(add(p, {1}, {1.0}, {{1, 1, 1.0}}, "disc"), 0);
  EXPECT_EQ(qc_name(p, 0), "q1");
  EXPECT_EQ(qc_name(p, 1), "q2");
  EXPECT_EQ(qc_name(p, 2), "disc");
  EXPECT_EQ(qc_name(p, 3), "<1200>");
  int index = -1;
  EXPECT_EQ(VRNgetqconstrindex(p.env, p.lp, "disc", &index), 0);
  EXPECT_EQ(index, 2);
  EXPECT_EQ(VRNgetqconstrindex(p.env, p.lp, "nothere", &index), 1210);
}

TEST(QuadConstraints, ShortBuffersGiveTheShortfallOfEachPart) {
  QpProblem p(3);
  ASSERT_EQ(add(p, {0, 1, 2}, {1, 2, 3}, {{0, 0, 1.0}, {1, 1, 1.0}}, nullptr), 0);
  int nlin = -1, nquad = -1, ls = 0, qs = 0, lin[2], r[1], c[1];
  double lv[2], qv[1], rhs = 0;
  char sense = 0;
  EXPECT_EQ(
      VRNgetqconstr(p.env, p.lp, &nlin, &nquad, &rhs, &sense, lin, lv, 2, &ls, r, c, qv, 1, &qs, 0),
      1207);
  EXPECT_EQ(nlin, 2);
  EXPECT_EQ(ls, -1);
  EXPECT_EQ(nquad, 1);
  EXPECT_EQ(qs, -1);
  EXPECT_EQ(VRNgetqconstr(p.env, p.lp, &nlin, &nquad, &rhs, &sense, nullptr, lv, 2, &ls, r, c, qv,
                          1, &qs, 0),
            1004);
  EXPECT_EQ(
      VRNgetqconstr(p.env, p.lp, &nlin, &nquad, &rhs, &sense, lin, lv, 2, &ls, r, c, qv, 1, &qs, 1),
      1200);
}

TEST(QuadConstraints, DeletingConstraintsMovesTheRestAndTheLastRemovesTheSet) {
  QpProblem p(2);
  for (int k = 0; k < 5; ++k) {
    const std::string name = "r" + std::to_string(k);
    ASSERT_EQ(add(p, {0}, {1.0}, {{1, 1, 1.0}}, name.c_str(), k), 0);
  }
  for (auto [first, last] : {std::pair{2, 1}, {-1, 0}, {0, 5}}) {
    EXPECT_EQ(VRNdelqconstrs(p.env, p.lp, first, last), first > last ? 0 : 1200);
  }
  EXPECT_EQ(VRNgetnumqconstrs(p.env, p.lp), 5);
  ASSERT_EQ(VRNdelqconstrs(p.env, p.lp, 1, 2), 0);
  EXPECT_EQ(VRNgetnumqconstrs(p.env, p.lp), 3);
  EXPECT_EQ(qc_name(p, 1), "r3");
  EXPECT_EQ(read_qc(p, 2).rhs, 4.0);
  ASSERT_EQ(VRNdelqconstrs(p.env, p.lp, 0, 2), 0);
  EXPECT_EQ(VRNgetnumqconstrs(p.env, p.lp), 0);
  EXPECT_EQ(p.type(), 0);
}

TEST(QuadConstraints, ColumnDeletionDropsAndRenumbersTerms) {
  QpProblem p(4);
  ASSERT_EQ(add(p, {0, 2, 3}, {1, 2, 3}, {{1, 0, 1.0}, {3, 2, 2.0}, {3, 3, 3.0}}, nullptr), 0);
  int delstat[4] = {0, 1, 0, 0};
  ASSERT_EQ(VRNdelsetcols(p.env, p.lp, delstat), 0);
  QcData d = read_qc(p, 0);
  EXPECT_EQ(d.lin, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(d.quad, (std::vector<QEntry>{{2, 1, 2.0}, {2, 2, 3.0}}));
  ASSERT_EQ(VRNdelcols(p.env, p.lp, 1, 1), 0);
  d = read_qc(p, 0);
  EXPECT_EQ(d.lin, (std::vector<int>{0, 1}));
  EXPECT_EQ(d.quad, (std::vector<QEntry>{{1, 1, 3.0}}));
  int status = -1;
  VRNLP copy = VRNcloneprob(p.env, p.lp, &status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(VRNgetnumqconstrs(p.env, copy), 1);
  EXPECT_EQ(VRNgetprobtype(p.env, copy), 10);
  EXPECT_EQ(VRNfreeprob(p.env, &copy), 0);
}

TEST(QuadConstraints, BadArgumentsAddNothing) {
  QpProblem p(2);
  ASSERT_EQ(add(p, {0}, {1.0}, {}, nullptr), 0);
  EXPECT_NE(add(p, {2}, {1.0}, {}, nullptr), 0);
  EXPECT_NE(add(p, {0}, {1.0}, {{0, 5, 1.0}}, nullptr), 0);
  EXPECT_EQ(VRNaddqconstr(p.env, p.lp, 1, 0, 0.0, 'L', nullptr, nullptr, nullptr, nullptr, nullptr,
                          nullptr),
            1004);
  EXPECT_EQ(VRNgetnumqconstrs(p.env, p.lp), 1);
}

}  // namespace
