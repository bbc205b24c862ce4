// The attached-object list of an environment.
#include <gtest/gtest.h>

#include "runtime/env.h"

TEST(EnvList, AttachDetachKeepsLinksAndCount) {
  vrnenv env{};
  vrnobjlink a{}, b{}, c{}, stranger{};
  env_list_attach(&env, &a);  // disabled: ignored
  EXPECT_EQ(env.list_count, 0);
  env.list_enabled = 1;
  env_list_attach(&env, &a);
  env_list_attach(&env, &b);
  env_list_attach(&env, &c);
  EXPECT_EQ(env.list_count, 3);
  env_list_detach(&env, &stranger);
  EXPECT_EQ(env.list_count, 3);
  env_list_detach(&env, &b);
  EXPECT_EQ(env.list_count, 2);
  EXPECT_EQ(env.list_head, &a);
  EXPECT_EQ(a.next, &c);
  EXPECT_EQ(c.prev, &a);
  EXPECT_EQ(b.prev, nullptr);
  EXPECT_EQ(b.next, nullptr);
  env_list_detach(&env, &a);
  env_list_detach(&env, &c);
  EXPECT_EQ(env.list_head, nullptr);
  EXPECT_EQ(env.list_tail, nullptr);
  EXPECT_EQ(env.list_count, 0);
}
