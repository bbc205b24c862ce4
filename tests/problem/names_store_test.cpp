// The name store's behaviour at its edges, one scenario per table row, plus
// the lazy hash build under concurrent first lookups and allocation failures.
#include <gtest/gtest.h>

#include <string.h>

#include <atomic>
#include <thread>

#include "names_test_env.h"
#include "problem/names.h"
#include "problem/names_internal.h"

namespace {

using Names = std::vector<std::string>;

vrnnames* make_store(vrnenv* env, std::initializer_list<const char*> names, int with_hash = 0,
                     int letter = 'x') {
  int st = -1;
  vrnnames* s = names_create(env, 4, 16, letter, with_hash, &st);
  EXPECT_EQ(st, 0);
  std::vector<const char*> v(names);
  EXPECT_EQ(names_add(env, s, static_cast<int64_t>(v.size()), v.data()), 0);
  return s;
}

struct EdgeCase {
  const char* name;
  void (*run)(vrnenv* env);
};

const EdgeCase kEdgeCases[] = {
    {"AddWithNullEntryMakesDefaultName",
     [](vrnenv* env) {
       vrnnames* s = make_store(env, {"a", nullptr, "b"});
       ASSERT_EQ(names_count(s), 3);
       const Names got = names_of(s);
       EXPECT_EQ(got[0], "a");
       EXPECT_EQ(got[2], "b");
       ASSERT_GE(got[1].size(), 2u);
       EXPECT_EQ(got[1][0], 'x');
       EXPECT_EQ(got[1].find_first_not_of("0123456789", 1), std::string::npos);
       names_free(env, &s);
       EXPECT_EQ(s, nullptr);
     }},
    {"DefaultNamesFollowIndicesAndExistingNumbers",
     [](vrnenv* env) {
       vrnnames* s = make_store(env, {"x7"});
       ASSERT_EQ(names_add(env, s, 2, nullptr), 0);  // after x7: x8, x9
       ASSERT_EQ(names_add(env, s, 1, nullptr), 0);  // the start is known now
       EXPECT_EQ(names_of(s), (Names{"x7", "x8", "x9", "x10"}));
       names_free(env, &s);
       vrnnames* e = make_store(env, {});
       ASSERT_EQ(names_add(env, e, 3, nullptr), 0);  // an empty store takes them whole
       EXPECT_EQ(names_of(e), (Names{"x1", "x2", "x3"}));
       names_free(env, &e);
     }},
    {"CopyOutSizeQueryAndExactFit",
     [](vrnenv* env) {
       vrnnames* s = make_store(env, {"abc"});
       int64_t surplus = 0;
       EXPECT_EQ(names_copy_out(s, nullptr, 0, &surplus, 0), 1207);
       EXPECT_EQ(surplus, -4);
       char buf[8] = "zzzzzzz";
       EXPECT_EQ(names_copy_out(s, buf, 4, &surplus, 0), 0);
       EXPECT_EQ(surplus, 0);
       EXPECT_STREQ(buf, "abc");
       EXPECT_EQ(names_copy_out(s, buf, 2, &surplus, 0), 1207);
       EXPECT_EQ(surplus, -2);
       EXPECT_EQ(names_copy_out(s, nullptr, 4, &surplus, 0), 1004);
       names_free(env, &s);
     }},
    {"RangeIntoShortBufferLaysOutWhatFits",
     [](vrnenv* env) {
       vrnnames* s = make_store(env, {"aa", "bb", "cc"});
       char buf[7];
       char* ptrs[3];
       int64_t surplus = 0;
       EXPECT_EQ(names_get_range(s, ptrs, buf, 7, &surplus, 0, 2), 1207);
       EXPECT_EQ(surplus, -2);
       EXPECT_EQ(ptrs[0], buf);
       EXPECT_STREQ(ptrs[0], "aa");
       EXPECT_EQ(ptrs[1], buf + 3);
       EXPECT_STREQ(ptrs[1], "bb");
       EXPECT_EQ(ptrs[2], nullptr);
       EXPECT_EQ(names_get_range(s, ptrs, buf, 7, &surplus, 0, 3), 1200);
       EXPECT_EQ(names_get_range(s, ptrs, buf, 7, &surplus, 2, 1), 0);
       names_free(env, &s);
     }},
    {"RepeatedNameLastWinsWithAndWithoutHash",
     [](vrnenv* env) {
       vrnnames* s = make_store(env, {"a", "b", "a"});
       EXPECT_EQ(names_find(s, "a"), 2);
       EXPECT_EQ(names_find(s, "q"), -1);
       ASSERT_EQ(names_ensure_hash(env, s), 0);
       EXPECT_EQ(names_find(s, "a"), 2);
       EXPECT_EQ(names_find(s, "b"), 1);
       names_free(env, &s);
     }},
    {"DeleteLeavesGarbageThatCompactionReclaims",
     [](vrnenv* env) {
       int st = 0;
       vrnnames* s = names_create(env, 4, 8, 'x', 1, &st);  // 8 bytes: "a bb c" uses 7
       const char* three[] = {"a", "bb", "c"};
       ASSERT_EQ(names_add(env, s, 3, three), 0);
       names_delete_one(env, s, 1);
       EXPECT_EQ(names_of(s), (Names{"a", "c"}));
       EXPECT_EQ(s->reclaimable, 3);
       EXPECT_EQ(s->compact, 0);
       EXPECT_EQ(names_find(s, "c"), 1);
       // 3 reclaimable bytes do not cover "dd" plus terminator: no compaction.
       const char* dd[] = {"dd"};
       ASSERT_EQ(names_add(env, s, 1, dd), 0);
       EXPECT_EQ(s->compact, 0);
       // 3 reclaimable bytes exceed "e"'s 2 and the text no longer fits: compacted.
       names_truncate(s, 2);
       s->capacity = s->used + 1;
       const char* e[] = {"e"};
       ASSERT_EQ(names_add(env, s, 1, e), 0);
       EXPECT_EQ(s->compact, 1);
       EXPECT_EQ(names_of(s), (Names{"a", "c", "e"}));
       EXPECT_EQ(s->used, 6);
       EXPECT_EQ(names_find(s, "e"), 2);
       names_free(env, &s);
     }},
    {"DeleteMarkedRenumbersKeptNames",
     [](vrnenv* env) {
       vrnnames* s = make_store(env, {"a", "b", "c", "d"}, 1);
       int marks[] = {0, -1, 0, -1};
       EXPECT_EQ(names_delete_marked(env, s, marks), 4);
       EXPECT_EQ(names_of(s), (Names{"a", "c"}));
       EXPECT_EQ(marks[0], 0);
       EXPECT_EQ(marks[1], -1);
       EXPECT_EQ(marks[2], 1);
       EXPECT_EQ(names_find(s, "c"), 1);
       EXPECT_EQ(names_find(s, "b"), -1);
       names_free(env, &s);
     }},
    {"ChangeGrowingNameShiftsFollowersAndRekeys",
     [](vrnenv* env) {
       vrnnames* s = make_store(env, {"a", "b"}, 1);
       const char* b_before = names_get(s, 1);
       const int idx[] = {0};
       const char* abc[] = {"abc"};
       ASSERT_EQ(names_change(env, s, 1, idx, abc), 0);
       EXPECT_EQ(names_of(s), (Names{"abc", "b"}));
       EXPECT_GT(names_get(s, 1), b_before);
       EXPECT_GT(names_get(s, 1), names_get(s, 0));
       EXPECT_EQ(names_find(s, "abc"), 0);
       EXPECT_EQ(names_find(s, "a"), -1);
       EXPECT_EQ(s->compact, 0);
       names_free(env, &s);
     }},
    {"ChangeManyMixedLastOfAnIndexWins",
     [](vrnenv* env) {
       vrnnames* s = make_store(env, {"aaaa", "b", "c", "d"}, 1);
       const int idx[] = {2, 0, 3, 1, 2};
       const char* nn[] = {"zz", "a", "dddddd", nullptr, "ccc"};
       ASSERT_EQ(names_change(env, s, 5, idx, nn), 0);
       EXPECT_EQ(names_of(s), (Names{"a", "", "ccc", "dddddd"}));
       EXPECT_EQ(names_find(s, "ccc"), 2);
       EXPECT_EQ(names_find(s, "dddddd"), 3);
       EXPECT_EQ(names_find(s, "zz"), -1);
       EXPECT_TRUE(names_text_in_order(s));
       const int bad[] = {4};
       EXPECT_EQ(names_change(env, s, 1, bad, nn), 1200);
       names_free(env, &s);
     }},
    {"ChangeToOwnNameIsSafe",
     [](vrnenv* env) {
       vrnnames* s = make_store(env, {"a", "longer"});
       const int idx[] = {0};
       const char* own[] = {names_get(s, 1)};
       ASSERT_EQ(names_change(env, s, 1, idx, own), 0);
       EXPECT_EQ(names_of(s), (Names{"longer", "longer"}));
       names_free(env, &s);
     }},
    {"CopyKeepsNamesAndBuildsOwnHash",
     [](vrnenv* env) {
       vrnnames* s = make_store(env, {"p", "q", "r"}, 1);
       int st = -1;
       vrnnames* c = names_copy(env, s, 2, &st);
       ASSERT_EQ(st, 0);
       EXPECT_EQ(names_of(c), (Names{"p", "q"}));
       EXPECT_NE(c->hash, nullptr);
       EXPECT_EQ(names_find(c, "q"), 1);
       EXPECT_EQ(names_differ(s, c, nullptr), 1);
       names_free(env, &c);
       c = names_copy(env, s, -1, &st);
       EXPECT_EQ(names_differ(s, c, nullptr), 0);
       names_free(env, &c);
       names_free(env, &s);
     }},
    {"InternalsHandOverAndBack",
     [](vrnenv* env) {
       vrnnames* s = make_store(env, {"u", "vv"});
       char** ptrs = nullptr;
       char* text = nullptr;
       int count = 0;
       int64_t used = 0;
       ASSERT_EQ(names_get_internals_copy(env, &s, &ptrs, &text, nullptr, nullptr, &count,
                                          nullptr, &used),
                 0);
       EXPECT_EQ(s, nullptr);
       ASSERT_EQ(count, 2);
       EXPECT_STREQ(ptrs[1], "vv");
       int st = -1;
       vrnnames* t = names_create_from_arrays(env, &ptrs, &text, 2, 2, used, used, 'c', &st);
       ASSERT_EQ(st, 0);
       EXPECT_EQ(ptrs, nullptr);
       EXPECT_EQ(t->compact, 0);
       const char* w[] = {"w"};
       ASSERT_EQ(names_add(env, t, 1, w), 0);
       EXPECT_EQ(names_of(t), (Names{"u", "vv", "w"}));
       names_free(env, &t);
     }},
    {"ForeignArraysOutOfOrderStayIntact",
     [](vrnenv* env) {
       // Text laid out as "bb\0a\0" with name 0 pointing at "a": out of index order.
       vrnallocator* alloc = env->allocator;
       char* text = static_cast<char*>(mem_malloc(alloc, 8));
       memcpy(text, "bb\0a\0", 5);
       char** ptrs = static_cast<char**>(mem_malloc(alloc, 2 * sizeof(char*)));
       ptrs[0] = text + 3;
       ptrs[1] = text;
       int st = -1;
       vrnnames* s = names_create_from_arrays(env, &ptrs, &text, 2, 2, 8, 5, 'x', &st);
       ASSERT_EQ(st, 0);
       const int idx[] = {0};
       const char* longer[] = {"a-longer-name"};
       ASSERT_EQ(names_change(env, s, 1, idx, longer), 0);
       EXPECT_EQ(names_of(s), (Names{"a-longer-name", "bb"}));
       EXPECT_TRUE(names_text_in_order(s));
       names_truncate(s, 1);
       const char* c[] = {"c"};
       ASSERT_EQ(names_add(env, s, 1, c), 0);
       EXPECT_EQ(names_of(s), (Names{"a-longer-name", "c"}));
       names_free(env, &s);
     }},
    {"BadArguments",
     [](vrnenv* env) {
       int st = 0;
       EXPECT_EQ(names_create(env, -1, 10, 'x', 0, &st), nullptr);
       EXPECT_EQ(st, 1012);
       EXPECT_EQ(names_add(env, nullptr, 1, nullptr), 1004);
       vrnnames* s = make_store(env, {"a"});
       EXPECT_EQ(names_add(env, s, -1, nullptr), 1200);
       EXPECT_EQ(names_count(nullptr), -1);
       EXPECT_EQ(names_get(s, 1), nullptr);
       char buf[kNamesDefaultBuffer];
       EXPECT_STREQ(names_get_or_default(s, 4, buf), "x5");
       EXPECT_STREQ(names_default_name(s, 2147483646), "x2147483647");
       names_free(env, &s);
     }},
};

class NameStoreEdge : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(NameStoreEdge, Behaves) {
  NamesEnv e;
  GetParam().run(e.env);
}

INSTANTIATE_TEST_SUITE_P(Cases, NameStoreEdge, ::testing::ValuesIn(kEdgeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NameStoreHash, ConcurrentFirstLookupsBuildTheIndexOnce) {
  NamesEnv e;
  std::vector<std::string> text;
  std::vector<const char*> ptrs;
  for (int i = 0; i < 2000; ++i) text.push_back("n" + std::to_string(i * 7));
  for (auto& t : text) ptrs.push_back(t.c_str());
  // Allocations of one build, measured on a twin store.
  vrnnames* twin = names_create(e.env, 0, 0, 'x', 0, nullptr);
  ASSERT_EQ(names_add(e.env, twin, 2000, ptrs.data()), 0);
  e.client.arm(1000000, false);
  ASSERT_EQ(names_ensure_hash(e.env, twin), 0);
  const int64_t one_build = e.client.requests;
  names_free(e.env, &twin);

  vrnnames* s = names_create(e.env, 0, 0, 'x', 0, nullptr);
  ASSERT_EQ(names_add(e.env, s, 2000, ptrs.data()), 0);
  e.client.arm(1000000, false);
  std::atomic<int> ready{0};
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      ready.fetch_add(1);
      while (ready.load() < 8) {
      }
      if (names_ensure_hash(e.env, s) != 0) wrong.fetch_add(1);
      for (int i = t; i < 2000; i += 8) {
        if (names_find(s, ptrs[i]) != i) wrong.fetch_add(1);
      }
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(wrong.load(), 0);
  EXPECT_EQ(e.client.requests, one_build);
  e.client.disarm();
  names_free(e.env, &s);
}

// Every allocation failure of an addition or a change leaves the store as it
// was or fully changed, readable, and leaks nothing.
TEST(NameStoreMemory, FailedAllocationsLeaveTheStoreUsable) {
  for (int k = 1;; ++k) {
    NamesEnv e;
    vrnnames* s = make_store(e.env, {"a", "bb", "c"}, 1);
    names_delete_one(e.env, s, 0);
    std::vector<std::string> big(300, "name-of-some-length");
    std::vector<const char*> ptrs;
    for (auto& b : big) ptrs.push_back(b.c_str());
    const int idx[] = {0, 1};
    const char* grown[] = {"a-much-longer-name", "another-long-name"};
    e.client.arm(k, false);
    int st = names_add(e.env, s, 300, ptrs.data());
    if (st == 0) st = names_change(e.env, s, 2, idx, grown);
    if (st == 0) st = names_add(e.env, s, 50, nullptr);
    const int64_t injected = e.client.injected;
    e.client.disarm();
    ASSERT_TRUE(st == 0 || st == 1001) << "k=" << k;
    // Whatever happened, every name is readable and findable.
    for (int i = 0; i < names_count(s); ++i) {
      ASSERT_NE(names_get(s, i), nullptr);
      EXPECT_EQ(names_find(s, names_get(s, i)) >= i, true);
    }
    names_free(e.env, &s);
    if (injected == 0) break;
  }
}

}  // namespace
