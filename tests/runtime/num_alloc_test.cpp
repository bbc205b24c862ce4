// Allocation failures in the middle of a conversion: every injected failure,
// transient or persistent, ends with the failure result, nothing written,
// nothing leaked and the thread-current allocator as it was; a run that
// injects nothing converts correctly.
#include <errno.h>
#include <gtest/gtest.h>
#include <string.h>

#include <string>

#include "runtime/numconv.h"
#include "test_allocator.h"

namespace {

// A text a hair above the midpoint of two doubles and a value far from 1:
// both need big integers.
const std::string kLongText = "9007199254740993." + std::string(600, '0') + "1";
constexpr double kHuge = 1.2345678901234567e300;

struct Sweep {
  bool persistent;
};

class NumAllocFailure : public ::testing::TestWithParam<Sweep> {};

TEST_P(NumAllocFailure, TextToDoubleFailsCleanly) {
  TestAllocator outer;  // stands for whatever the caller had installed
  for (int k = 1;; ++k) {
    TestAllocator ta;
    vrnallocator* before = mem_tls_swap(outer.get());
    ta.arm(k, GetParam().persistent);
    double v = -1;
    const int rc = num_text_to_double(ta.get(), kLongText.c_str(), &v);
    EXPECT_EQ(mem_tls_get(), outer.get()) << "k=" << k;
    mem_tls_restore(before);
    EXPECT_EQ(ta.live, 0) << "k=" << k;
    EXPECT_EQ(outer.requests, 0) << "k=" << k;
    if (ta.injected == 0) {
      EXPECT_EQ(rc, 1);
      EXPECT_EQ(v, strtod(kLongText.c_str(), nullptr));
      EXPECT_GT(k, 2);  // the sweep did reach failures mid-conversion
      break;
    }
    EXPECT_EQ(rc, -1) << "k=" << k;
    EXPECT_EQ(v, -1) << "k=" << k;
  }
}

TEST_P(NumAllocFailure, FormatterWritesNothingOnFailure) {
  for (int k = 1;; ++k) {
    TestAllocator ta;
    ta.arm(k, GetParam().persistent);
    char out[400];
    memset(out, 'x', sizeof out);
    int len = -1;
    const int rc = num_format_by_spec(ta.get(), out, ".20f", 0, &len, kHuge);
    EXPECT_EQ(mem_tls_get(), nullptr);
    EXPECT_EQ(ta.live, 0) << "k=" << k;
    if (ta.injected == 0) {
      EXPECT_EQ(rc, 0);
      char want[400];
      snprintf(want, sizeof want, "%.20f", kHuge);
      EXPECT_STREQ(out, want);
      break;
    }
    EXPECT_EQ(rc, VRNERR_NO_MEMORY) << "k=" << k;
    EXPECT_EQ(out[0], 'x') << "k=" << k;
    EXPECT_EQ(len, -1) << "k=" << k;
  }
}

// The bare parser takes its memory from the thread-current allocator and
// reports exhaustion as no number with ENOMEM.
TEST_P(NumAllocFailure, BareParserStopsAtTheStart) {
  for (int k = 1;; ++k) {
    TestAllocator ta;
    vrnallocator* before = mem_tls_swap(ta.get());
    ta.arm(k, GetParam().persistent);
    errno = 0;
    char* end = nullptr;
    const double v = num_strtod(kLongText.c_str(), &end);
    EXPECT_EQ(mem_tls_get(), ta.get());
    mem_tls_restore(before);
    EXPECT_EQ(ta.live, 0) << "k=" << k;
    if (ta.injected == 0) {
      EXPECT_EQ(end, kLongText.c_str() + kLongText.size());
      EXPECT_EQ(v, strtod(kLongText.c_str(), nullptr));
      break;
    }
    EXPECT_EQ(end, kLongText.c_str()) << "k=" << k;
    EXPECT_EQ(v, 0.0);
    EXPECT_EQ(errno, ENOMEM);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, NumAllocFailure, ::testing::Values(Sweep{false}, Sweep{true}),
                         [](const ::testing::TestParamInfo<Sweep>& info) {
                           return std::string(info.param.persistent ? "Persistent" : "Transient");
                         });

}  // namespace
