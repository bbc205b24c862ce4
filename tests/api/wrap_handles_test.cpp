// Problem and network handles through the interface: a problem stored and
// loaded again in its environment, and bytes that name no object of the
// caller's environment (forged, foreign, short) refused without use.
#include <gtest/gtest.h>

#include <string.h>

#include "problem_test_env.h"

namespace {

// The exported writer, and readers over what it holds.
struct Stream {
  VRNSERIALIZERptr ser = nullptr;
  VRNDESERIALIZERptr deser = nullptr;
  Stream() { EXPECT_EQ(VRNserializercreate(&ser), 0); }
  ~Stream() {
    VRNdeserializerdestroy(deser);
    VRNserializerdestroy(ser);
  }
  VRNDESERIALIZERptr reader() {
    VRNdeserializerdestroy(deser);
    EXPECT_EQ(VRNdeserializercreate(&deser, VRNserializerlength(ser), VRNserializerpayload(ser)),
              0);
    return deser;
  }
};

TEST(WrapHandles, ProblemComesBackInItsEnvironmentOnly) {
  ProblemEnv e, other;
  VRNLP lp = VRNcreateprob(e.env, nullptr, "h");
  Stream s;
  ASSERT_EQ(VRNstoreLPhandle(e.env, s.ser, lp), 0);
  ASSERT_EQ(VRNLstoreLPhandle(e.env, s.ser, nullptr), 1009);
  VRNLP out = nullptr;
  EXPECT_EQ(VRNserializerlength(s.ser), 16);
  ASSERT_EQ(VRNloadLPhandle(e.env, s.reader(), &out), 0);
  EXPECT_EQ(out, lp);
  EXPECT_EQ(VRNdeserializerleft(s.deser), 0);
  EXPECT_EQ(VRNgetnumcols(e.env, out), 0);
  out = lp;
  EXPECT_EQ(VRNSloadLPhandle(other.env, s.reader(), &out), 1003);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(VRNfreeprob(e.env, &lp), 0);
  EXPECT_EQ(VRNloadLPhandle(e.env, s.reader(), &out), 1003) << "a freed problem";
  EXPECT_EQ(out, nullptr);
  other.take_errors();
  e.take_errors();
}

TEST(WrapHandles, BytesThatNameNoObjectAreRefused) {
  ProblemEnv e;
  long long words[3] = {0, 0, 0};
  words[0] = reinterpret_cast<long long>(&words[2]);  // points at memory, not at a problem
  struct Case {
    int64_t size;
    long long first;
    int status;
  };
  const Case cases[] = {
      {16, words[0], 1003},
      {16, 0x10, 1003},
      {16, 0, 0},    // a NULL handle loads as NULL
      {10, 0, 1003},  // short record
  };
  for (const Case& c : cases) {
    long long record[2] = {c.first, 0};
    VRNDESERIALIZERptr deser = nullptr;
    ASSERT_EQ(VRNdeserializercreate(&deser, c.size, record), 0);
    VRNLP out = reinterpret_cast<VRNLP>(&words[1]);
    EXPECT_EQ(VRNloadLPhandle(e.env, deser, &out), c.status) << c.first;
    EXPECT_EQ(out, nullptr);
    VRNdeserializerdestroy(deser);
    ASSERT_EQ(VRNdeserializercreate(&deser, c.size, record), 0);
    VRNNET net = reinterpret_cast<VRNNET>(&words[1]);
    EXPECT_EQ(VRNloadNEThandle(e.env, deser, &net), c.status);
    EXPECT_EQ(net, nullptr);
    VRNdeserializerdestroy(deser);
  }
  EXPECT_EQ(VRNloadLPhandle(e.env, nullptr, nullptr), 1004);
  Stream s;
  EXPECT_EQ(VRNstoreNEThandle(e.env, s.ser, reinterpret_cast<CVRNNETptr>(&words[0])), 1009);
  EXPECT_EQ(VRNserializerlength(s.ser), 0);
  EXPECT_EQ(VRNserializercreate(nullptr), 1004);
  EXPECT_EQ(VRNserializerlength(nullptr), 0);
  e.take_errors();
}

}  // namespace
