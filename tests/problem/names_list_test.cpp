// Whole-store operations for files: repeat warnings, unique copies, renaming
// names that begin with a reserved character, and exchanging two names.
#include <gtest/gtest.h>

#include "names_test_env.h"
#include "problem/namelist.h"
#include "problem/names.h"
#include "runtime/chan.h"
#include "../runtime/msg_test_env.h"

namespace {

using Names = std::vector<std::string>;

vrnnames* store_of(vrnenv* env, const std::vector<const char*>& names, int hash = 0) {
  vrnnames* s = names_create(env, 1, 6, 'x', hash, nullptr);
  EXPECT_EQ(names_add(env, s, static_cast<int64_t>(names.size()), names.data()), 0);
  return s;
}

TEST(NameRepeats, SevenRepeatsPrintFiveAndASummary) {
  for (int hash = 0; hash <= 1; ++hash) {
    MsgEnv m;
    Capture cap;
    ASSERT_EQ(chan_add_func_dest(m.env, m.env->chan_warning, &cap, Capture::receive), 0);
    vrnnames* s = store_of(m.env, {"r", "r", "r", "r", "r", "r", "a", "a", "b"}, hash);
    vrnnames* other = store_of(m.env, {"b", "z"});
    int found = 0;
    ASSERT_EQ(names_warn_repeats(s, "Row", other, m.env, &found), 0);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(cap.calls, 6);
    EXPECT_NE(cap.text.find("Row 'r' repeats.\n"), std::string::npos);
    EXPECT_NE(cap.text.find("2 repeated row warnings not printed.\n"), std::string::npos)
        << cap.text;
    cap.text.clear();
    vrnnames* uniq = store_of(m.env, {"p", "q"});
    ASSERT_EQ(names_warn_repeats(uniq, "User Cut", nullptr, m.env, &found), 0);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(cap.text, "");
    names_free(m.env, &uniq);
    names_free(m.env, &other);
    names_free(m.env, &s);
    chan_del_func_dest(m.env, m.env->chan_warning, &cap, Capture::receive);
  }
}

TEST(NameUnique, RepeatsGetTheirIndexAppended) {
  NamesEnv e;
  vrnnames* s = store_of(e.env, {"a", "b", "a"});
  vrnnames* u = nullptr;
  ASSERT_EQ(names_make_unique(s, &u, e.env), 0);
  ASSERT_NE(u, s);
  EXPECT_EQ(names_of(u), (Names{"a#0", "b#1", "a#2"}));
  const char* more[] = {"c"};
  EXPECT_EQ(names_add(e.env, u, 1, more), 0);
  names_free(e.env, &u);
  vrnnames* t = store_of(e.env, {"a", "b"});
  ASSERT_EQ(names_make_unique(t, &u, e.env), 0);
  EXPECT_EQ(u, t);
  names_free(e.env, &t);
  names_free(e.env, &s);
}

TEST(NameRename, ReservedFirstCharacterBecomesDefaultName) {
  NamesEnv e;
  vrnnames* s = store_of(e.env, {"*a", "b", "c", "*longer-name"}, 1);
  ASSERT_EQ(names_rename_by_first_char(s, '*', nullptr, e.env), 0);
  EXPECT_EQ(names_of(s), (Names{"x1", "b", "c", "x4"}));
  EXPECT_EQ(names_find(s, "x4"), 3);
  // Numbers pass the default-form names already in either store.
  vrnnames* other = store_of(e.env, {"x9"});
  vrnnames* t = store_of(e.env, {"$q", "x2"});
  ASSERT_EQ(names_rename_by_first_char(t, '$', other, e.env), 0);
  EXPECT_EQ(names_of(t), (Names{"x10", "x2"}));
  names_free(e.env, &t);
  names_free(e.env, &other);
  names_free(e.env, &s);
}

TEST(NameSwap, ExchangesTwoNamesAndRebuildsTheIndex) {
  NamesEnv e;
  vrnnames* s = store_of(e.env, {"one", "two", "three"}, 1);
  ASSERT_EQ(names_swap(e.env, s, 0, 2), 0);
  EXPECT_EQ(names_of(s), (Names{"three", "two", "one"}));
  EXPECT_EQ(names_find(s, "one"), 2);
  EXPECT_EQ(names_find(s, "three"), 0);
  EXPECT_EQ(names_swap(e.env, s, 0, 3), 1200);
  names_free(e.env, &s);
}

}  // namespace
