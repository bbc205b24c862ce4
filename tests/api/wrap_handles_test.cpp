// Problem and network handles through the interface: a problem stored and
// loaded again in its environment, and bytes that name no object of the
// caller's environment (forged, foreign, short) refused without use.
#include <gtest/gtest.h>

#include <string.h>

#include "api/serializer.h"
#include "problem_test_env.h"

namespace {

struct Stream {
  vrnserializer* ser = nullptr;
  vrndeserializer* deser = nullptr;
  Stream() { EXPECT_EQ(ser_create(&ser), 0); }
  ~Stream() {
    deser_destroy(deser);
    ser_destroy(ser);
  }
  vrndeserializer* reader() {
    deser_destroy(deser);
    EXPECT_EQ(deser_create(&deser, ser_length(ser), ser_payload(ser)), 0);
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
  ASSERT_EQ(VRNloadLPhandle(e.env, s.reader(), &out), 0);
  EXPECT_EQ(out, lp);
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
    vrndeserializer* deser = nullptr;
    ASSERT_EQ(deser_create(&deser, c.size, record), 0);
    VRNLP out = reinterpret_cast<VRNLP>(&words[1]);
    EXPECT_EQ(VRNloadLPhandle(e.env, deser, &out), c.status) << c.first;
    EXPECT_EQ(out, nullptr);
    deser_destroy(deser);
    ASSERT_EQ(deser_create(&deser, c.size, record), 0);
    VRNNET net = reinterpret_cast<VRNNET>(&words[1]);
    EXPECT_EQ(VRNloadNEThandle(e.env, deser, &net), c.status);
    EXPECT_EQ(net, nullptr);
    deser_destroy(deser);
  }
  EXPECT_EQ(VRNloadLPhandle(e.env, nullptr, nullptr), 1004);
  Stream s;
  EXPECT_EQ(VRNstoreNEThandle(e.env, s.ser, reinterpret_cast<CVRNNETptr>(&words[0])), 1009);
  EXPECT_EQ(ser_length(s.ser), 0);
  e.take_errors();
}

}  // namespace
