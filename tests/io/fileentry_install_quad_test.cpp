// Models with a quadratic objective, quadratic constraints or special
// ordered sets read from MPS and LP text: what the problem holds afterwards,
// its type, and a faulty file leaving the problem as it was.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "../qp/qp_test_env.h"

namespace {

std::string write_temp(const char* name, const char* text) {
  const std::string path = testing::TempDir() + name;
  std::ofstream(path) << text;
  return path;
}

int read(QpProblem& p, const char* name, const char* text) {
  const std::string path = write_temp(name, text);
  const int rc = VRNreadcopyprob(p.env, p.lp, path.c_str(), nullptr);
  std::remove(path.c_str());
  return rc;
}

#define MPS_HEAD "NAME q\nROWS\n N obj\n L r\nCOLUMNS\n x obj 1 r 1\n y obj 1 r 1\nRHS\n rhs r 4\n"

struct ObjectiveCase {
  const char* name;
  const char* file;
  const char* text;
};

// Each text gives Q(x,x) = 2, Q(x,y) = Q(y,x) = 1, Q(y,y) = 4.
constexpr ObjectiveCase kObjectives[] = {
    {"QUADOBJ (upper triangle)", "quadobj.mps",
     MPS_HEAD "QUADOBJ\n x x 2\n x y 1\n y y 4\nENDATA\n"},
    {"QMATRIX (full matrix)", "qmatrix.mps",
     MPS_HEAD "QMATRIX\n x x 2\n x y 1\n y x 1\n y y 4\nENDATA\n"},
    {"LP bracket over two", "bracket.lp",
     "Minimize\n obj: x + y + [ 2 x ^ 2 + x * y + y * x + 4 y ^ 2 ] / 2\n"
     "Subject To\n r: x + y <= 4\nEnd\n"},
};

TEST(FileInstallQuad, QuadraticObjectiveFromEveryForm) {
  for (const ObjectiveCase& c : kObjectives) {
    QpProblem p(0);
    ASSERT_EQ(read(p, c.file, c.text), 0) << c.name << p.errors;
    const std::vector<QEntry> want = {{0, 0, 2.0}, {1, 0, 1.0}, {0, 1, 1.0}, {1, 1, 4.0}};
    EXPECT_EQ(p.q(), want) << c.name;
    EXPECT_EQ(p.type(), 5) << c.name;
    EXPECT_EQ(VRNgetnumrows(p.env, p.lp), 1) << c.name;
  }
}

TEST(FileInstallQuad, QuadraticConstraintsFromMpsAndLp) {
  const ObjectiveCase cases[] = {
      {"QCMATRIX", "qc.mps",
       "NAME q\nROWS\n N obj\n L r\n L disc\nCOLUMNS\n x obj 1 r 1\n y r 1 disc 2\n"
       "RHS\n rhs disc 9\nQCMATRIX disc\n x x 1\n x y 1.5\n y x 1.5\n y y 1\nENDATA\n"},
      {"LP row with bracket", "qc.lp",
       "Minimize\n obj: x\nSubject To\n r: x + y <= 0\n"
       " disc: 2 y + [ x ^ 2 + 3 x * y + y ^ 2 ] <= 9\nEnd\n"},
  };
  for (const ObjectiveCase& c : cases) {
    QpProblem p(0);
    ASSERT_EQ(read(p, c.file, c.text), 0) << c.name << p.errors;
    EXPECT_EQ(VRNgetnumrows(p.env, p.lp), 1) << c.name;
    ASSERT_EQ(VRNgetnumqconstrs(p.env, p.lp), 1) << c.name;
    EXPECT_EQ(p.type(), 10) << c.name;
    int nlin = 0, nquad = 0, ls = 0, qs = 0, lin[2], r[4], col[4];
    double lv[2], qv[4], rhs = 0;
    char sense = 0;
    ASSERT_EQ(VRNgetqconstr(p.env, p.lp, &nlin, &nquad, &rhs, &sense, lin, lv, 2, &ls, r, col, qv,
                            4, &qs, 0),
              0)
        << c.name;
    EXPECT_EQ(rhs, 9.0) << c.name;
    EXPECT_EQ(sense, 'L') << c.name;
    ASSERT_EQ(nlin, 1) << c.name;
    EXPECT_EQ(lin[0], 1) << c.name;
    EXPECT_EQ(lv[0], 2.0) << c.name;
    // x^2 + 3xy + y^2 as lower-triangle terms.
    ASSERT_EQ(nquad, 3) << c.name;
    EXPECT_EQ(r[1], 1) << c.name;
    EXPECT_EQ(col[1], 0) << c.name;
    EXPECT_EQ(qv[1], 3.0) << c.name;
    char name[16];
    int surplus = 0;
    EXPECT_EQ(VRNgetqconstrname(p.env, p.lp, name, sizeof name, &surplus, 0), 0) << c.name;
    EXPECT_STREQ(name, "disc") << c.name;
  }
}

TEST(FileInstallQuad, SetsMakeTheProblemMixedInteger) {
  const ObjectiveCase cases[] = {
      {"MPS SOS section", "sets.mps", MPS_HEAD "SOS\n S1 s1\n    x 1\n    y 2\nENDATA\n"},
      {"LP SOS section", "sets.lp",
       "Minimize\n obj: x + y\nSubject To\n r: x + y <= 4\nSOS\n s1: S1:: x:1 y:2\nEnd\n"},
  };
  for (const ObjectiveCase& c : cases) {
    QpProblem p(0);
    ASSERT_EQ(read(p, c.file, c.text), 0) << c.name << p.errors;
    EXPECT_EQ(VRNgetnumsos(p.env, p.lp), 1) << c.name;
    EXPECT_EQ(p.type(), 1) << c.name;
    int nnz = 0, beg = -1, ind[2], surplus = 0;
    double wt[2];
    char type = 0;
    ASSERT_EQ(VRNgetsos(p.env, p.lp, &nnz, &type, &beg, ind, wt, 2, &surplus, 0, 0), 0) << c.name;
    EXPECT_EQ(type, '1') << c.name;
    EXPECT_EQ(nnz, 2) << c.name;
    EXPECT_EQ(ind[1], 1) << c.name;
    EXPECT_EQ(wt[1], 2.0) << c.name;
  }
}

TEST(FileInstallQuad, FaultyFileLeavesQuadraticProblemAsItWas) {
  QpProblem p(0);
  ASSERT_EQ(read(p, "good.mps", kObjectives[0].text), 0) << p.errors;
  const ObjectiveCase bad[] = {
      {"unsymmetric QMATRIX", "bad.mps", MPS_HEAD "QMATRIX\n x y 1\n y x 2\nENDATA\n"},
      {"sets with equal weights", "bad.lp",
       "Minimize\n obj: x\nSubject To\n r: x + y <= 4\nSOS\n s1: S1:: x:1 y:1\nEnd\n"},
  };
  for (const ObjectiveCase& c : bad) {
    p.take_errors();
    EXPECT_NE(read(p, c.file, c.text), 0) << c.name;
    EXPECT_NE(p.take_errors(), "") << c.name;
    EXPECT_EQ(p.type(), 5) << c.name;
    EXPECT_EQ(VRNgetnumqpnz(p.env, p.lp), 4) << c.name;
    EXPECT_EQ(VRNgetnumsos(p.env, p.lp), 0) << c.name;
  }
  // A linear file replaces the quadratic model whole.
  ASSERT_EQ(read(p, "linear.lp", "Minimize\n obj: x\nSubject To\n r: x <= 4\nEnd\n"), 0);
  EXPECT_EQ(p.type(), 0);
  EXPECT_EQ(VRNgetnumqpnz(p.env, p.lp), 0);
}

TEST(FileInstallQuad, ModelReadFromAMemoryBlock) {
  struct Case {
    const char* name;
    const char* type;  // NULL: told by the text
    const char* text;
    int status;
  } cases[] = {
      {"MPS told by its first word", nullptr, kObjectives[0].text, 0},
      {"LP by type", "LP", kObjectives[2].text, 0},
      {"unknown type", "XYZ", kObjectives[2].text, 1424},
  };
  for (const Case& c : cases) {
    QpProblem p(0);
    const std::string text = c.text;
    EXPECT_EQ(VRNEreadcopyprob(p.env, p.lp, nullptr, text.data(),
                               static_cast<long long>(text.size()), c.type),
              c.status)
        << c.name << p.errors;
    if (c.status != 0) continue;
    EXPECT_EQ(VRNgetnumqpnz(p.env, p.lp), 4) << c.name;
    EXPECT_EQ(VRNgetnumcols(p.env, p.lp), 2) << c.name;
    char name[8] = "x";
    int surplus = 0;
    EXPECT_EQ(VRNgetprobname(p.env, p.lp, name, sizeof name, &surplus), 0) << c.name;
    EXPECT_STREQ(name, "") << c.name;
  }
  QpProblem p(0);
  EXPECT_EQ(VRNEreadcopyprob(p.env, p.lp, nullptr, nullptr, 0, nullptr), 1004);
}

}  // namespace
