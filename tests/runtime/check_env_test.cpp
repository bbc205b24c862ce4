// Environment, problem and text checks of the implementation wrappers.
#include <gtest/gtest.h>

#include "problem/lp.h"
#include "runtime/check.h"
#include "runtime/env.h"

namespace {

// Records that pass the validity tests without a constructor: only the
// fields the checks read are set.
struct CheckEnv {
  vrnenv env{};
  int params_stand_in = 0;
  explicit CheckEnv(vrnenv* parent = nullptr, int32_t level = 0) {
    env.params = reinterpret_cast<vrnparams*>(&params_stand_in);
    env.self = &env;
    env.parent = parent;
    env.context_level = level;
  }
};

struct CheckLp {
  vrnlp lp{};
  int data_stand_in = 0;
  CheckLp(vrnenv* owner, int32_t type) {
    lp.self = &lp;
    lp.owner = owner;
    lp.type = type;
    lp.data = reinterpret_cast<vrnlpdata*>(&data_stand_in);
  }
};

}  // namespace

TEST(CheckEnv, InvalidEnvironments) {
  EXPECT_EQ(api_check_env(nullptr, nullptr), 1002);
  CheckEnv e;
  e.env.params = nullptr;
  EXPECT_EQ(api_check_env(&e.env, nullptr), 1002);
  CheckEnv f;
  f.env.self = nullptr;
  EXPECT_EQ(api_check_env(&f.env, nullptr), 1002);
}

TEST(CheckEnv, MembershipComesBeforeTheCallbackLevel) {
  CheckEnv root(nullptr, 1);  // an informational callback runs in the root
  CheckEnv child(&root.env, 0);
  CheckEnv other;
  CheckLp mine(&root.env, 0);
  CheckLp foreign(&other.env, 0);
  EXPECT_EQ(api_check_env(&child.env, nullptr), 1804);
  EXPECT_EQ(api_check_env(&child.env, &mine.lp), 1804);
  EXPECT_EQ(api_check_env(&child.env, &foreign.lp), 1806);
  int32_t level = -1;
  EXPECT_EQ(env_root(&child.env, &level), &root.env);
  EXPECT_EQ(level, 1);
  EXPECT_EQ(env_root(nullptr, &level), nullptr);
  EXPECT_EQ(level, 0);
}

TEST(CheckEnv, SingleProblem) {
  CheckEnv e;
  CheckLp lp(&e.env, 0);
  CheckLp fixed(&e.env, 3);
  EXPECT_EQ(api_check_env_single_problem(&e.env, &lp.lp), 0);
  EXPECT_EQ(api_check_env_single_problem(&e.env, &fixed.lp), 1023);
  lp.lp.self = nullptr;
  EXPECT_EQ(api_check_env_single_problem(&e.env, &lp.lp), 1009);
  // Inside an informational callback: an invalid problem still reports 1009,
  // a valid single one gets the callback refusal.
  CheckEnv in_cb(nullptr, 1);
  CheckLp bad(&in_cb.env, 0);
  bad.lp.data = nullptr;
  EXPECT_EQ(api_check_env_single_problem(&in_cb.env, &bad.lp), 1009);
  CheckLp good(&in_cb.env, 0);
  EXPECT_EQ(api_check_env_single_problem(&in_cb.env, &good.lp), 1804);
}

TEST(CheckEnv, ProblemResolvesAFixedCopyToItsSource) {
  CheckEnv e;
  CheckLp source(&e.env, 1);
  CheckLp fixed(&e.env, 8);
  fixed.lp.source = &source.lp;
  vrnlp* resolved = nullptr;
  EXPECT_EQ(api_check_env_problem(&e.env, &fixed.lp, &resolved), 0);
  EXPECT_EQ(resolved, &source.lp);
  resolved = nullptr;
  EXPECT_EQ(api_check_env_problem(&e.env, &source.lp, &resolved), 0);
  EXPECT_EQ(resolved, &source.lp);
  fixed.lp.source = nullptr;
  EXPECT_EQ(api_check_env_problem(&e.env, &fixed.lp, &resolved), 1009);
}

TEST(CheckText, ControlCharacters) {
  EXPECT_EQ(str_check_ctrl(nullptr), 0);
  EXPECT_EQ(str_check_ctrl("plain name"), 0);
  EXPECT_EQ(str_check_ctrl("tab\there"), 1236);
  EXPECT_EQ(str_check_ctrl("del\x7f"), 1236);
  EXPECT_EQ(str_check_ctrl("byte\xc8"), 0);
  const char* texts[] = {"a", nullptr, "b\nc", "d"};
  EXPECT_EQ(str_check_ctrl_array(texts, 2), 0);
  EXPECT_EQ(str_check_ctrl_array(texts, 4), 1236);
  EXPECT_EQ(str_check_ctrl_array(texts, 0), 0);
  EXPECT_EQ(str_check_ctrl_array(nullptr, 4), 0);
}
