// Row, column and problem names through the exported functions: the
// size-query convention of the name getters, lookup by name, and changes.
#include <gtest/gtest.h>

#include <string>

#include "problem_test_env.h"
#include "varno.h"

namespace {

struct NamedProblem : ProblemEnv {
  VRNLP lp = nullptr;
  SmallModel m;
  explicit NamedProblem(bool with_names = true) {
    int status = -1;
    lp = VRNcreateprob(env, &status, "small");
    EXPECT_EQ(status, 0);
    char* cols[] = {const_cast<char*>("ab"), const_cast<char*>("c")};
    char* rows[] = {const_cast<char*>("r1"), const_cast<char*>("r2"), const_cast<char*>("r3")};
    EXPECT_EQ(VRNcopylpwnames(env, lp, m.cols, m.rows, m.objsen, m.obj, m.rhs, m.sense, m.beg,
                              m.cnt, m.ind, m.val, m.lb, m.ub, m.rng, with_names ? cols : nullptr,
                              with_names ? rows : nullptr),
              0);
  }
  ~NamedProblem() { EXPECT_EQ(VRNfreeprob(env, &lp), 0); }
  std::string row(int i) {
    char* p[1];
    char buf[32];
    int surplus = 0;
    const int rc = VRNgetrowname(env, lp, p, buf, sizeof buf, &surplus, i, i);
    return rc == 0 ? std::string(p[0]) : "<" + std::to_string(rc) + ">";
  }
};

TEST(WrapNames, ColumnNamesFollowTheSizeQueryConvention) {
  NamedProblem p;
  ASSERT_EQ(VRNsetstrparam(p.env, VRN_PARAM_APIENCODING, "ISO-8859-1"), 0);
  char* ptrs[2] = {nullptr, nullptr};
  char store[32];
  int surplus = 1;
  EXPECT_EQ(VRNgetcolname(p.env, p.lp, ptrs, nullptr, 0, &surplus, 0, 1), 1207);
  EXPECT_EQ(surplus, -25);
  EXPECT_EQ(p.take_errors(), "");
  EXPECT_EQ(VRNgetcolname(p.env, p.lp, ptrs, store, 25, &surplus, 0, 1), 0);
  EXPECT_EQ(surplus, 20);
  EXPECT_EQ(ptrs[0], store);
  EXPECT_EQ(ptrs[1], store + 3);
  EXPECT_STREQ(ptrs[1], "c");
  EXPECT_EQ(VRNgetcolname(p.env, p.lp, ptrs, store, 3, &surplus, 0, 1), 1207);
  EXPECT_EQ(surplus, -2);
  EXPECT_NE(p.take_errors().find("1207"), std::string::npos);
  long long lsurplus = 0;
  EXPECT_EQ(VRNSgetcolname(p.env, p.lp, ptrs, store, 32, &lsurplus, 0, 2), 1200);
  EXPECT_NE(p.take_errors().find("VRNgetcolname"), std::string::npos);
  EXPECT_EQ(VRNgetcolname(p.env, p.lp, ptrs, nullptr, 5, &surplus, 0, 1), 1004);
  EXPECT_EQ(VRNgetcolname(p.env, p.lp, nullptr, store, 5, &surplus, 0, 1), 1004);
  EXPECT_EQ(VRNgetcolname(p.env, p.lp, ptrs, store, 5, &surplus, 1, 0), 0);
}

TEST(WrapNames, IndexByName) {
  NamedProblem p;
  int index = -1;
  EXPECT_EQ(VRNgetcolindex(p.env, p.lp, "c", &index), 0);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(VRNLgetrowindex(p.env, p.lp, "r3", &index), 0);
  EXPECT_EQ(index, 2);
  EXPECT_EQ(VRNgetcolindex(p.env, p.lp, "nope", &index), 1210);
  EXPECT_EQ(p.take_errors(), "");
  EXPECT_EQ(VRNgetcolindex(p.env, p.lp, "a\tb", &index), 1236);
  EXPECT_EQ(VRNgetcolindex(p.env, p.lp, nullptr, &index), 1004);
  EXPECT_NE(p.take_errors().find("1236"), std::string::npos);

  NamedProblem bare(false);
  EXPECT_EQ(VRNgetcolindex(bare.env, bare.lp, "c", &index), 1219);
  EXPECT_NE(bare.take_errors().find("1219"), std::string::npos);
  char* ptrs[1];
  char store[8];
  int surplus = 0;
  EXPECT_EQ(VRNgetrowname(bare.env, bare.lp, ptrs, store, 8, &surplus, 0, 0), 1219);
}

TEST(WrapNames, ChangesRenameRowsAndColumns) {
  NamedProblem p;
  EXPECT_EQ(VRNchgname(p.env, p.lp, 'x', 0, "ignored"), 0);
  EXPECT_EQ(VRNchgname(p.env, p.lp, 'r', 1, "second"), 0);
  EXPECT_EQ(p.row(1), "second");
  int index = -1;
  EXPECT_EQ(VRNgetrowindex(p.env, p.lp, "second", &index), 0);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(VRNgetrowindex(p.env, p.lp, "r2", &index), 1210);

  const int cols[] = {0, 1};
  char* bad[] = {const_cast<char*>("fine"), const_cast<char*>("tab\there")};
  EXPECT_EQ(VRNchgcolname(p.env, p.lp, 2, cols, bad), 1236);
  EXPECT_EQ(VRNgetcolindex(p.env, p.lp, "ab", &index), 0);

  // An index past the rows is refused with or without the data check.
  for (int check : {1, 0}) {
    ASSERT_EQ(VRNsetintparam(p.env, VRN_PARAM_DATACHECK, check), 0);
    EXPECT_EQ(VRNchgname(p.env, p.lp, 'c', 2, "x"), 1201);
    const int rows[] = {3};
    char* one[] = {const_cast<char*>("y")};
    EXPECT_EQ(VRNchgrowname(p.env, p.lp, 1, rows, one), 1203);
  }
  EXPECT_NE(p.take_errors().find("Column index"), std::string::npos);

  EXPECT_EQ(VRNdelnames(p.env, p.lp), 0);
  EXPECT_EQ(p.row(0), "<1219>");
  p.take_errors();
  const int rows[] = {2};
  char* third[] = {const_cast<char*>("third")};
  EXPECT_EQ(VRNchgrowname(p.env, p.lp, 1, rows, third), 0);
  EXPECT_EQ(p.row(0), "c1");
  EXPECT_EQ(p.row(2), "third");
}

TEST(WrapNames, ProblemName) {
  NamedProblem p;
  char buf[16];
  int surplus = 0;
  EXPECT_EQ(VRNgetprobname(p.env, p.lp, buf, 0, &surplus), 1207);
  EXPECT_LE(surplus, -6);
  EXPECT_EQ(p.take_errors(), "");
  EXPECT_EQ(VRNgetprobname(p.env, p.lp, buf, sizeof buf, &surplus), 0);
  EXPECT_STREQ(buf, "small");
  EXPECT_EQ(surplus, 10);
  EXPECT_EQ(VRNchgprobname(p.env, p.lp, "renamed"), 0);
  long long lsurplus = 0;
  EXPECT_EQ(VRNLgetprobname(p.env, p.lp, buf, sizeof buf, &lsurplus), 0);
  EXPECT_STREQ(buf, "renamed");
  EXPECT_EQ(VRNchgprobname(p.env, p.lp, nullptr), 1004);
  EXPECT_EQ(VRNchgprobname(p.env, p.lp, "bad\nname"), 1236);
  EXPECT_EQ(VRNgetprobname(p.env, p.lp, buf, 3, &surplus), 1207);
  EXPECT_EQ(surplus, -5);
}

}  // namespace
