// The environment through the exported interface: opening, closing and the
// handle checks that guard every call.
#include <gtest/gtest.h>
#include <string.h>

#include <string>

#include "runtime/env.h"
#include "test_allocator.h"
#include "varno.h"

namespace {

struct Captured {
  std::string text;
  static void receive(void* handle, const char* msg) {
    static_cast<Captured*>(handle)->text += msg;
  }
};

// A copy of a live environment's record with one magic broken: it reaches the
// same dispatch record and channels, so anything it printed would show.
struct ForgedCopy {
  alignas(16) unsigned char bytes[sizeof(vrnenv)];
  VRNENV get() { return reinterpret_cast<VRNENV>(bytes); }
  ForgedCopy(VRNENV live, bool break_second) {
    memcpy(bytes, live, sizeof(vrnenv));
    if (break_second) {
      get()->magic2 ^= 1u;
    } else {
      get()->magic ^= 1u;
    }
  }
};

}  // namespace

TEST(EnvInterface, OpenAndCloseClearTheHandle) {
  TestAllocator ta;
  int status = -1;
  VRNENV env = VRNEopenVARNOallocator(ta.get(), &status);
  ASSERT_NE(env, nullptr);
  EXPECT_EQ(status, 0);
  EXPECT_GT(ta.live, 1);  // the record's block and the parameter blocks at least
  EXPECT_EQ(VRNcloseVARNO(&env), 0);
  EXPECT_EQ(env, nullptr);
  EXPECT_EQ(ta.live, 0);
  EXPECT_EQ(VRNcloseVARNO(&env), 0);
  EXPECT_EQ(VRNScloseVARNO(nullptr), 0);
  EXPECT_EQ(VRNLcloseVARNO(&env), 0);
}

TEST(EnvInterface, VersionQueries) {
  VRNENV env = VRNopenVARNO(nullptr);
  ASSERT_NE(env, nullptr);
  int number = 0;
  EXPECT_EQ(VRNversionnumber(env, &number), 0);
  EXPECT_EQ(number, 12100000);
  ASSERT_NE(VRNversion(env), nullptr);
  EXPECT_STREQ(VRNversion(env), "12.10.0.0");
  EXPECT_EQ(VRNversion(nullptr), nullptr);
  EXPECT_EQ(VRNcloseVARNO(&env), 0);
}

TEST(EnvInterface, ForgedHandlesAreRefusedSilently) {
  VRNENV env = VRNopenVARNO(nullptr);
  ASSERT_NE(env, nullptr);
  Captured errors;
  VRNCHNL channel = nullptr;
  ASSERT_EQ(VRNgetchannels(env, nullptr, nullptr, &channel, nullptr), 0);
  ASSERT_EQ(VRNaddfuncdest(env, channel, &errors, Captured::receive), 0);
  for (const bool second : {false, true}) {
    ForgedCopy forged(env, second);
    VRNENV handle = forged.get();
    EXPECT_EQ(VRNversion(handle), nullptr) << "second magic " << second;
    // Closing a forged handle clears the caller's variable and closes nothing.
    EXPECT_EQ(VRNcloseVARNO(&handle), 0) << "second magic " << second;
    EXPECT_EQ(handle, nullptr);
  }
  EXPECT_STREQ(VRNversion(env), "12.10.0.0");
  EXPECT_EQ(errors.text, "");
  EXPECT_EQ(VRNcloseVARNO(&env), 0);
}
