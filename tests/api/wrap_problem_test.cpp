// Creating and freeing problems, their type and the status texts, through
// the exported functions.
#include <gtest/gtest.h>
#include <string.h>

#include <string>

#include "../runtime/test_allocator.h"
#include "varno.h"

namespace {

struct EnvWrapProblem {
  TestAllocator alloc;
  VRNENV env = nullptr;
  EnvWrapProblem() {
    int status = -1;
    env = VRNEopenVARNOallocator(alloc.get(), &status);
    EXPECT_EQ(status, 0);
  }
  ~EnvWrapProblem() {
    EXPECT_EQ(VRNcloseVARNO(&env), 0);
    EXPECT_EQ(alloc.live, 0) << "blocks leaked";
  }
};

TEST(WrapProblem, CreateGivesAnEmptyLpAndFreeClearsTheVariable) {
  EnvWrapProblem e;
  int status = -1;
  VRNLP lp = VRNcreateprob(e.env, &status, "model");
  ASSERT_NE(lp, nullptr);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(VRNgetprobtype(e.env, lp), 0);
  EXPECT_EQ(VRNgetobjsen(e.env, lp), 1);
  EXPECT_EQ(VRNcompletelp(e.env, lp), 0);
  EXPECT_EQ(VRNfreeprob(e.env, &lp), 0);
  EXPECT_EQ(lp, nullptr);
  EXPECT_EQ(VRNfreeprob(e.env, &lp), 0);
  EXPECT_EQ(VRNfreeprob(e.env, nullptr), 1004);
}

TEST(WrapProblem, CreateRefusesMissingAndControlNames) {
  EnvWrapProblem e;
  int status = -1;
  EXPECT_EQ(VRNcreateprob(e.env, &status, nullptr), nullptr);
  EXPECT_EQ(status, 1004);
  EXPECT_EQ(VRNcreateprob(e.env, &status, "a\nb"), nullptr);
  EXPECT_EQ(status, 1236);
}

TEST(WrapProblem, ProblemsLeftOpenAreFreedWithTheEnvironment) {
  EnvWrapProblem e;
  VRNLP a = VRNcreateprob(e.env, nullptr, "a");
  VRNLP b = VRNcreateprob(e.env, nullptr, "b");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(VRNchgprobtype(e.env, b, 1), 0);
  EXPECT_EQ(VRNgetprobtype(e.env, b), 1);
}

TEST(WrapProblem, FreeRefusesForeignAndStaleHandles) {
  EnvWrapProblem e1, e2;
  VRNLP lp = VRNcreateprob(e1.env, nullptr, "p");
  ASSERT_NE(lp, nullptr);
  VRNLP held = lp;
  EXPECT_EQ(VRNfreeprob(e2.env, &held), 1806);
  EXPECT_EQ(held, lp);
  EXPECT_EQ(VRNgetprobtype(e2.env, lp), -1);
  // A record whose self mark does not match is no problem.
  alignas(16) unsigned char junk[256] = {};
  VRNLP fake = reinterpret_cast<VRNLP>(junk);
  EXPECT_EQ(VRNfreeprob(e1.env, &fake), 1009);
  EXPECT_EQ(fake, reinterpret_cast<VRNLP>(junk));
  EXPECT_EQ(VRNfreeprob(e1.env, &lp), 0);
}

TEST(WrapProblem, TypeChangesBetweenLpAndMilpOnly) {
  EnvWrapProblem e;
  VRNLP lp = VRNcreateprob(e.env, nullptr, "p");
  ASSERT_NE(lp, nullptr);
  EXPECT_EQ(VRNchgprobtype(e.env, lp, 1), 0);
  EXPECT_EQ(VRNgetprobtype(e.env, lp), 1);
  EXPECT_EQ(VRNchgprobtype(e.env, lp, 2), 1003);
  EXPECT_EQ(VRNchgprobtype(e.env, lp, 0), 0);
  EXPECT_EQ(VRNgetprobtype(e.env, lp), 0);
  EXPECT_EQ(VRNfreeprob(e.env, &lp), 0);
}

struct StatCase {
  int status;
  const char* text;  // NULL: unknown
};
constexpr StatCase kStatCases[] = {
    {1, "optimal"},
    {11, "time limit exceeded"},
    {107, "time limit exceeded"},
    {109, "error termination"},
    {116, "error termination"},
    {306, "multi-objective stopped"},
    {0, nullptr},
    {-1, nullptr},
    {42, nullptr},
};

TEST(WrapProblem, StatusTextsFollowTheTable) {
  EnvWrapProblem e;
  for (const StatCase& c : kStatCases) {
    char buf[64];
    const char* r = VRNgetstatstring(e.env, c.status, buf);
    if (c.text == nullptr) {
      EXPECT_EQ(r, nullptr) << c.status;
      EXPECT_STREQ(buf, "Unknown status value");
    } else {
      EXPECT_EQ(r, buf) << c.status;
      EXPECT_STREQ(buf, c.text);
    }
  }
}

}  // namespace
