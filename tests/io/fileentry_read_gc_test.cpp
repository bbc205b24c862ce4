// Reading models with an indicator constraint, a lazy constraint, a user
// cut and a piecewise-linear constraint from LP and MPS files, queried with
// the public getters; a piecewise-linear constraint naming a column the file
// does not have; column deletion renumbering what was read.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "../api/problem_test_env.h"
#include "varno.h"

namespace {

constexpr const char* kLp =
    "Minimize\n obj: x + y + z\nSubject To\n c1: x + y >= 1\n"
    " ind1: b = 1 -> x + z <= 3\n"
    "Lazy Constraints\n lz: x - y <= 2\nUser Cuts\n uc: y + z >= 0\n"
    "Binaries\n b\nPWL\n p1: y = x 0 (0, 0) (1, 2) (2, 3) 1\nEnd\n";

constexpr const char* kMps =
    "NAME gcmodel\nROWS\n N obj\n G c1\n L ind1\nUSERCUTS\n G uc\nLAZYCONS\n L lz\n"
    "COLUMNS\n x obj 1 c1 1\n x ind1 1 lz 1\n y obj 1 c1 1\n y uc 1 lz -1\n"
    " z obj 1 ind1 1\n z uc 1\n b obj 0\n"
    "RHS\n rhs c1 1 ind1 3\n rhs lz 2\nBOUNDS\n BV bnd b\n"
    "INDICATORS\n IF ind1 b 1\nPWLNAM\n p1 y x 0 1\nPWLCON\n p1 0 0\n p1 1 2\n p1 2 3\nENDATA\n";

struct Reader : ProblemEnv {
  VRNLP lp = nullptr;
  Reader() { lp = VRNcreateprob(env, nullptr, "before"); }
  ~Reader() { EXPECT_EQ(VRNfreeprob(env, &lp), 0); }
  int read(const char* file, const std::string& text) {
    const std::string path = testing::TempDir() + file;
    std::ofstream(path) << text;
    const int rc = VRNreadcopyprob(env, lp, path.c_str(), nullptr);
    std::remove(path.c_str());
    return rc;
  }
  std::string indicator(int i) {
    int indvar = -9, comp = -9, nz = 0, surplus = 0, ind[4];
    double rhs = 0, val[4];
    char sense = '?';
    const int rc =
        VRNgetindconstr(env, lp, &indvar, &comp, &nz, &rhs, &sense, ind, val, 4, &surplus, i);
    if (rc != 0) return "<" + std::to_string(rc) + ">";
    std::string s = std::to_string(indvar) + " " + std::to_string(comp) + " " + sense + " " +
                    std::to_string(static_cast<int>(rhs));
    for (int k = 0; k < nz; ++k) {
      s += " " + std::to_string(ind[k]) + ":" + std::to_string(static_cast<int>(val[k]));
    }
    return s;
  }
  std::string pwl(int i) {
    int y = -9, x = -9, n = 0, surplus = 0;
    double pre = 0, post = 0, bx[4], by[4];
    const int rc = VRNgetpwl(env, lp, i, &y, &x, &pre, &post, &n, bx, by, 4, &surplus);
    if (rc != 0) return "<" + std::to_string(rc) + ">";
    std::string s = std::to_string(y) + "=f(" + std::to_string(x) + ") " +
                    std::to_string(static_cast<int>(pre));
    for (int k = 0; k < n; ++k) {
      s += " (" + std::to_string(static_cast<int>(bx[k])) + "," +
           std::to_string(static_cast<int>(by[k])) + ")";
    }
    return s + " " + std::to_string(static_cast<int>(post));
  }
};

TEST(FileReadGeneralConstraints, LpAndMpsGiveTheSameParts) {
  struct Case {
    const char* file;
    const char* text;
  } cases[] = {{"gc_model.lp", kLp}, {"gc_model.mps", kMps}};
  for (const Case& c : cases) {
    Reader p;
    ASSERT_EQ(p.read(c.file, c.text), 0) << c.file << p.errors;
    EXPECT_EQ(VRNgetnumrows(p.env, p.lp), 1) << c.file;
    EXPECT_EQ(VRNgetnumcols(p.env, p.lp), 4) << c.file;
    EXPECT_EQ(VRNgetprobtype(p.env, p.lp), 1) << c.file;
    EXPECT_EQ(VRNgetnumindconstrs(p.env, p.lp), 1) << c.file;
    EXPECT_EQ(p.indicator(0), "3 0 L 3 0:1 2:1") << c.file;
    EXPECT_EQ(VRNgetnumlazyconstraints(p.env, p.lp), 1) << c.file;
    EXPECT_EQ(VRNgetnumusercuts(p.env, p.lp), 1) << c.file;
    EXPECT_EQ(VRNgetnumpwl(p.env, p.lp), 1) << c.file;
    // (2, 3) lies on the line of the slope after it and is not kept.
    EXPECT_EQ(p.pwl(0), "1=f(0) 0 (0,0) (1,2) 1") << c.file;
    int index = -1;
    EXPECT_EQ(VRNgetpwlindex(p.env, p.lp, "p1", &index), 0) << c.file;
    EXPECT_EQ(index, 0);
    EXPECT_EQ(VRNgetindconstrindex(p.env, p.lp, "ind1", &index), 0) << c.file;
    EXPECT_EQ(index, 0);

    // Deleting x: the indicator loses its entry, the constraint its argument.
    ASSERT_EQ(VRNdelcols(p.env, p.lp, 0, 0), 0);
    EXPECT_EQ(p.indicator(0), "2 0 L 3 1:1") << c.file;
    EXPECT_EQ(p.pwl(0), "0=f(-1) 0 (0,0) (1,2) 1") << c.file;
    EXPECT_EQ(VRNgetnumlazyconstraints(p.env, p.lp), 0) << "cuts go with a column deletion";
  }
}

TEST(FileReadGeneralConstraints, UnknownPwlColumnRefusesTheWholeFile) {
  struct Case {
    const char* record;
    const char* message;
  } cases[] = {
      {" p1 y w 0 1\n",
       "Error: variable name w in piecewise liner expression p1 is not found.\n"},
      {" p1 w x 0 1\n",
       "Error: variable name w in piecewise linear expression p1 is not found.\n"},
  };
  for (const Case& c : cases) {
    Reader p;
    ASSERT_EQ(p.read("kept.lp", kLp), 0) << p.errors;
    std::string text = kMps;
    const size_t at = text.find(" p1 y x 0 1\n");
    text.replace(at, 12, c.record);
    p.take_errors();
    EXPECT_EQ(p.read("bad_pwl.mps", text), 1210);
    const std::string errors = p.take_errors();
    EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
    // The problem read before is untouched.
    EXPECT_EQ(VRNgetnumcols(p.env, p.lp), 4);
    EXPECT_EQ(VRNgetnumindconstrs(p.env, p.lp), 1);
    EXPECT_EQ(VRNgetnumusercuts(p.env, p.lp), 1);
    EXPECT_EQ(p.pwl(0), "1=f(0) 0 (0,0) (1,2) 1");
  }
}

}  // namespace
