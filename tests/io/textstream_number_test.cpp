// Number writers: printf-like formats, correctly rounded text, and
// the data check that refuses infinite and NaN values while still writing them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "../runtime/msg_test_env.h"
#include "io/textstream.h"
#include "params/params.h"

namespace {

struct NumberCase {
  const char* format;
  double value;
  const char* text;
};

constexpr double kInf = std::numeric_limits<double>::infinity();

constexpr NumberCase kNumbers[] = {
    {"23.15e", 1.0 / 3, "  3.333333333333333e-01"},
    {".17g", 0.1, "0.10000000000000001"},
    {"g", 100000.0, "100000"},
    {"G", 1e-7, "1E-07"},
    {"-8.2f", 2.675, "2.67    "},  // the double below 2.675 rounds down
    {"e", 1e100, "1.000000e+100"},
    {"10e", -kInf, " -Infinity"},
};

std::string written(MsgEnv& m, int datacheck, const char* format, double v, int* rc, int* close_rc) {
  Capture cap;
  vrntextstream* s = nullptr;
  EXPECT_EQ(param_set_int(m.env, VRN_PARAM_DATACHECK, datacheck), 0);
  EXPECT_EQ(textstream_open(nullptr, m.env, nullptr, nullptr, nullptr, Capture::receive, nullptr,
                            nullptr, nullptr, 0, &cap, "UTF-8", 1, &s),
            0);
  *rc = textstream_write_double(m.env, s, format, v);
  *close_rc = textstream_close(m.alloc.get(), 0, &s);
  return cap.text;
}

}  // namespace

TEST(TextStreamNumber, SpecificationsGiveCorrectlyRoundedText) {
  MsgEnv m;
  for (const NumberCase& c : kNumbers) {
    int rc = -1, close_rc = -1;
    EXPECT_EQ(written(m, 0, c.format, c.value, &rc, &close_rc), c.text) << c.format;
    EXPECT_EQ(rc, 0) << c.format;
  }
  int rc = 0, close_rc = 0;
  EXPECT_EQ(written(m, 0, "d", 1.0, &rc, &close_rc), "");
  EXPECT_EQ(rc, -1);
}

TEST(TextStreamNumber, DataCheckRefusesInfiniteValuesButWritesThem) {
  MsgEnv m;
  int rc = 0, close_rc = 0;
  EXPECT_EQ(written(m, 1, "e", kInf, &rc, &close_rc), "Infinity");
  EXPECT_EQ(rc, 1650);
  EXPECT_EQ(close_rc, 1650);
  EXPECT_EQ(written(m, 1, "g", std::nan(""), &rc, &close_rc), "NaN");
  EXPECT_EQ(rc, 1650);
  EXPECT_EQ(written(m, 1, "g", 2.5, &rc, &close_rc), "2.5");
  EXPECT_EQ(close_rc, 0);
  // The number writer never checks.
  vrntextstream* s = nullptr;
  Capture cap;
  ASSERT_EQ(textstream_open(nullptr, m.env, nullptr, nullptr, nullptr, Capture::receive, nullptr,
                            nullptr, nullptr, 0, &cap, "UTF-8", 1, &s),
            0);
  EXPECT_EQ(textstream_write_number(m.env, s, "e", kInf), 0);
  EXPECT_EQ(textstream_close(m.alloc.get(), 0, &s), 0);
}
