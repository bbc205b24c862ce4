// Piecewise-linear constraints added through the interface: how breakpoints
// come back after normalisation (collinear points dropped, repeats merged,
// jumps kept), the refusals, names, deletion and column renumbering.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "problem_test_env.h"

namespace {

struct PwlAdd {
  ProblemEnv e;
  VRNLP lp = nullptr;
  PwlAdd() {
    lp = VRNcreateprob(e.env, nullptr, "pwl");
    EXPECT_EQ(VRNnewcols(e.env, lp, 4, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  }
  ~PwlAdd() { EXPECT_EQ(VRNfreeprob(e.env, &lp), 0); }
  // "y=f(x) pre (x,y)... post" of constraint i.
  std::string get(int i) {
    int y = -9, x = -9, n = 0, surplus = 0;
    double pre = 0, post = 0, bx[8], by[8];
    const int rc = VRNgetpwl(e.env, lp, i, &y, &x, &pre, &post, &n, bx, by, 8, &surplus);
    if (rc != 0) return "<" + std::to_string(rc) + ">";
    auto num = [](double v) { return v >= 1e20 ? std::string("inf") : std::to_string(int(v)); };
    std::string s = std::to_string(y) + "=f(" + std::to_string(x) + ") " + num(pre);
    for (int k = 0; k < n; ++k) s += " (" + num(bx[k]) + "," + num(by[k]) + ")";
    return s + " " + num(post);
  }
};

TEST(WrapPwlAdd, BreakpointsComeBackNormalised) {
  struct Case {
    std::vector<double> x, y;
    double pre, post;
    const char* expect;
  } cases[] = {
      {{0, 1, 2}, {0, 1, 2}, 1, 1, "1=f(0) 1 (2,2) 1"},  // collinear points replaced
      {{0, 1, 1, 2}, {0, 1, 3, 2}, 0, 0, "1=f(0) 0 (0,0) (1,1) (1,3) (2,2) 0"},  // a jump
      {{0, 1, 1, 2}, {0, 1, 1, 3}, 0, 0, "1=f(0) 0 (0,0) (1,1) (2,3) 0"},  // a repeat
      {{0, 3}, {0, 6}, -1, 1, "1=f(0) -1 (0,0) (3,6) 1"},
  };
  PwlAdd p;
  int i = 0;
  for (const Case& c : cases) {
    ASSERT_EQ(VRNaddpwl(p.e.env, p.lp, 1, 0, c.pre, c.post, int(c.x.size()), c.x.data(),
                        c.y.data(), nullptr),
              0)
        << c.expect;
    EXPECT_EQ(p.get(i++), c.expect);
  }
  EXPECT_EQ(VRNgetnumpwl(p.e.env, p.lp), i);
  // A short space: 1207 with the count set and a negative surplus.
  int n = 0, surplus = 0;
  double bx[1], by[1];
  EXPECT_EQ(VRNgetpwl(p.e.env, p.lp, 1, nullptr, nullptr, nullptr, nullptr, &n, bx, by, 1,
                      &surplus),
            1207);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(surplus, -3);
}

TEST(WrapPwlAdd, RefusalsAddNothing) {
  const double x3[] = {0, 1, 1};
  const double y3[] = {0, 1, 5};
  const double down[] = {1, 0};
  const double flat[] = {0, 0};
  struct Case {
    int y, x, n;
    double pre;
    const double* bx;
    const double* by;
    int status;
  } cases[] = {
      {1, 9, 0, 0, flat, flat, 1213},   // no breakpoint comes before the columns
      {1, 9, 2, 0, flat, flat, 1200},   // argument column outside
      {1, 0, 2, 1e20, flat, flat, 1650},
      {1, 0, 2, -1e20, flat, flat, 1650},
      {1, 0, 2, 0, down, flat, 1213},   // x decreasing
  };
  PwlAdd p;
  for (const Case& c : cases) {
    EXPECT_EQ(VRNaddpwl(p.e.env, p.lp, c.y, c.x, c.pre, 0, c.n, c.bx, c.by, "q"), c.status);
  }
  const double x4[] = {0, 1, 1, 1};
  const double y4[] = {0, 1, 3, 5};
  EXPECT_EQ(VRNaddpwl(p.e.env, p.lp, 1, 0, 0, 0, 4, x4, y4, nullptr), 1213)
      << "a third point at one x";
  EXPECT_EQ(VRNaddpwl(p.e.env, p.lp, 1, 0, 0, 0, 3, x3, y3, nullptr), 0);
  EXPECT_EQ(VRNgetnumpwl(p.e.env, p.lp), 1);
}

TEST(WrapPwlAdd, NamesDeletionAndColumnRenumbering) {
  PwlAdd p;
  const double bx[] = {0, 1};
  const double by[] = {0, 1};
  ASSERT_EQ(VRNaddpwl(p.e.env, p.lp, 3, 2, 0, 0, 2, bx, by, nullptr), 0);
  char buf[16];
  int surplus = 0;
  EXPECT_EQ(VRNgetpwlname(p.e.env, p.lp, buf, sizeof buf, &surplus, 0), 1219);
  ASSERT_EQ(VRNaddpwl(p.e.env, p.lp, 1, 0, 0, 0, 2, bx, by, "second"), 0);
  ASSERT_EQ(VRNaddpwl(p.e.env, p.lp, 1, 3, 0, 0, 2, bx, by, "third"), 0);
  EXPECT_EQ(VRNgetpwlname(p.e.env, p.lp, buf, sizeof buf, &surplus, 1), 0);
  EXPECT_STREQ(buf, "second");
  int index = -1;
  EXPECT_EQ(VRNgetpwlindex(p.e.env, p.lp, "third", &index), 0);
  EXPECT_EQ(index, 2);

  ASSERT_EQ(VRNdelcols(p.e.env, p.lp, 1, 2), 0);
  EXPECT_EQ(p.get(0), "1=f(-1) 0 (0,0) (1,1) 0") << "argument deleted, result moved down";
  EXPECT_EQ(p.get(1), "-1=f(0) 0 (0,0) (1,1) 0");

  int marks[3] = {0, 1, 0};
  ASSERT_EQ(VRNdelsetpwl(p.e.env, p.lp, marks), 0);
  EXPECT_EQ(marks[1], -1);
  EXPECT_EQ(marks[2], 1);
  EXPECT_EQ(VRNgetpwlindex(p.e.env, p.lp, "third", &index), 0);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(VRNdelpwl(p.e.env, p.lp, 0, 1), 0);
  EXPECT_EQ(VRNgetnumpwl(p.e.env, p.lp), 0);
  EXPECT_EQ(VRNdelpwl(p.e.env, p.lp, 0, 0), 1200);
}

}  // namespace
