// The network-extraction record: its mode follows the network-find
// parameter at creation and at the start of an extraction, and freeing
// takes whatever arrays the extraction left in it.
#include "problem/netextract.h"

#include <gtest/gtest.h>

#include "../runtime/msg_test_env.h"
#include "runtime/mem.h"

namespace {

struct ModeCase {
  int32_t netfind;
  int32_t pure_created, level_created;  // at creation
  int32_t pure_started, level_started;  // when an extraction starts
};

constexpr ModeCase kModes[] = {
    {1, 1, 0, 1, 0},
    {2, 0, 2, 0, 1},
    {3, 0, 2, 0, 2},
};

TEST(NetExtract, ModeFollowsTheNetworkFindParameter) {
  for (const ModeCase& c : kModes) {
    MsgEnv m;
    ASSERT_EQ(param_set_int(m.env, VRN_PARAM_NETFIND, c.netfind), 0);
    int status = -1;
    vrnnetxmap* rec = netx_record_create(m.env, &status);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(rec->pure, c.pure_created) << c.netfind;
    EXPECT_EQ(rec->level, c.level_created) << c.netfind;
    EXPECT_EQ(rec->option, 0);
    EXPECT_EQ(rec->count[0] | rec->count[1] | rec->count[2] | rec->count[3], 0);
    EXPECT_EQ(rec->rowmap, nullptr);
    EXPECT_EQ(rec->second, nullptr);
    netx_record_start(m.env, rec);
    EXPECT_EQ(rec->pure, c.pure_started) << c.netfind;
    EXPECT_EQ(rec->level, c.level_started) << c.netfind;
    netx_record_free(m.env, &rec);
    EXPECT_EQ(rec, nullptr);
  }
}

TEST(NetExtract, FreeTakesTheArraysThatArePresent) {
  MsgEnv m;
  const int64_t before = m.alloc.live;
  vrnnetxmap* rec = netx_record_create(m.env, nullptr);
  ASSERT_NE(rec, nullptr);
  rec->rowmap = static_cast<int32_t*>(mem_malloc(m.env->allocator, 16 * sizeof(int32_t)));
  netx_record_free(m.env, &rec);
  EXPECT_EQ(m.alloc.live, before);
  rec = netx_record_create(m.env, nullptr);
  rec->second = mem_malloc(m.env->allocator, 8);
  netx_record_free(m.env, &rec);
  EXPECT_EQ(m.alloc.live, before);
  netx_record_free(m.env, &rec);     // already NULL
  netx_record_free(m.env, nullptr);  // no address
}

TEST(NetExtract, CreationFailuresLeaveNothing) {
  MsgEnv m;
  int status = 0;
  EXPECT_EQ(netx_record_create(nullptr, &status), nullptr);
  EXPECT_EQ(status, 1002);
  m.alloc.arm(1, false);
  EXPECT_EQ(netx_record_create(m.env, &status), nullptr);
  m.alloc.disarm();
  EXPECT_EQ(status, 1001);
}

}  // namespace
