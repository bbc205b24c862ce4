// Appending names to a name store through the exported entry.
#include <gtest/gtest.h>

#include "api/api_frame.h"
#include "problem/names.h"
#include "varno.h"

namespace {

TEST(WrapNamesStore, AddsConvertedNamesAndRefusesBadInput) {
  int status = -1;
  VRNENV env = VRNopenVARNO(&status);
  ASSERT_EQ(status, 0);
  vrnenv* work = api_working_env(env);
  vrnnames* s = names_create(work, 2, 16, 'c', 0, &status);
  ASSERT_EQ(status, 0);

  char* names[] = {const_cast<char*>("r1"), nullptr, const_cast<char*>("r3")};
  EXPECT_EQ(VRNEnsAddNames(env, s, 3, names), 0);
  EXPECT_EQ(names_count(s), 3);
  EXPECT_STREQ(names_get(s, 2), "r3");
  EXPECT_EQ(VRNEnsAddNames(env, s, 1, nullptr), 0);
  EXPECT_EQ(names_count(s), 4);

  char* bad[] = {const_cast<char*>("tab\there")};
  EXPECT_EQ(VRNEnsAddNames(env, s, 1, bad), 1236);
  EXPECT_EQ(names_count(s), 4);
  EXPECT_EQ(VRNEnsAddNames(env, s, -1, names), 1200);
  EXPECT_EQ(VRNEnsAddNames(env, nullptr, 1, names), 1004);
  int not_an_env[32] = {};
  EXPECT_EQ(VRNEnsAddNames(reinterpret_cast<CVRNENVptr>(not_an_env), s, 1, names), 1002);
  EXPECT_EQ(VRNEnsAddNames(nullptr, s, 1, names), 1002);

  names_free(work, &s);
  EXPECT_EQ(VRNcloseVARNO(&env), 0);
}

}  // namespace
