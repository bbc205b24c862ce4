// Text to double: grammar, end pointers, the four rounding modes, range
// errors, hexadecimal significands, infinities and NaN payloads.
#include <errno.h>
#include <fenv.h>
#include <gtest/gtest.h>
#include <string.h>

#include <cmath>
#include <limits>

#include "runtime/numconv.h"

namespace {

constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kNumStrtodInf = std::numeric_limits<double>::infinity();

uint64_t bits_of(double d) {
  uint64_t b;
  memcpy(&b, &d, sizeof b);
  return b;
}

struct Parsed {
  double value;
  long used;  // characters consumed
  int err;    // errno afterwards (cleared before)
};

Parsed parse(const char* text, int mode = FE_TONEAREST) {
  fesetround(mode);
  errno = 0;
  char* end = nullptr;
  const double v = num_strtod(text, &end);
  const int err = errno;
  fesetround(FE_TONEAREST);
  return {v, static_cast<long>(end - text), err};
}

struct GrammarCase {
  const char* text;
  double value;
  long used;
};

const GrammarCase kGrammar[] = {
    {"  -0.0", -0.0, 6},
    {"-", 0, 0},
    {"+", 0, 0},
    {"", 0, 0},
    {".", 0, 0},
    {".e5", 0, 0},
    {"e5", 0, 0},
    {"1e", 1, 1},
    {"1e+", 1, 1},
    {"0x1p3", 8, 5},
    {"0x.8", 0.5, 4},
    {"0x", 0, 1},
    {"-0x1.8P-1z", -0.75, 9},
    {"INF", kNumStrtodInf, 3},
    {"Infinity", kNumStrtodInf, 8},
    {"infinit", kNumStrtodInf, 3},
    {"1inf", 1, 1},
    {"\t\n\v\f\r 12.5e1x", 125, 12},
    {"007.50", 7.5, 6},
    {"1e0000000000000000001", 10, 21},
    {"123456789012345678901234567890", 1.2345678901234568e29, 30},
    {"0.000000000000000000000000000001e30", 1, 35},
    {"-.5", -0.5, 3},
};

TEST(NumStrtod, GrammarAndEndPointer) {
  for (const GrammarCase& c : kGrammar) {
    const Parsed p = parse(c.text);
    EXPECT_EQ(bits_of(p.value), bits_of(c.value)) << c.text;
    EXPECT_EQ(p.used, c.used) << c.text;
  }
}

TEST(NumStrtod, NanIsTheDefaultQuietPatternOrCarriesItsPayload) {
  EXPECT_EQ(bits_of(parse("nan").value), 0x7FF8000000000000u);
  EXPECT_EQ(bits_of(parse("-NaN").value), 0xFFF8000000000000u);
  Parsed p = parse("nan(1f)x");
  EXPECT_EQ(bits_of(p.value), 0x7FF000000000001Fu);
  EXPECT_EQ(p.used, 7);
  EXPECT_EQ(bits_of(parse("nan(0)").value), 0x7FF8000000000000u);
  p = parse("nan(zz)");
  EXPECT_EQ(p.used, 3);
}

struct ModeCase {
  const char* text;
  int mode;
  double value;
  int err;
};

const double kTenthUp = 0.1;  // the double nearest 0.1 lies above it
const double kTenthDown = std::nextafter(0.1, 0.0);

const ModeCase kNumStrtodModes[] = {
    {"1e400", FE_TONEAREST, kNumStrtodInf, ERANGE},
    {"1e400", FE_TOWARDZERO, kMax, ERANGE},
    {"1e400", FE_DOWNWARD, kMax, ERANGE},
    {"-1e400", FE_UPWARD, -kMax, ERANGE},
    {"-1e400", FE_DOWNWARD, -kNumStrtodInf, ERANGE},
    {"1e-400", FE_TONEAREST, 0, ERANGE},
    {"1e-400", FE_UPWARD, 4.9406564584124654e-324, ERANGE},
    {"-1e-400", FE_DOWNWARD, -4.9406564584124654e-324, ERANGE},
    {"0e-500", FE_TONEAREST, 0, 0},
    {"0.1", FE_TONEAREST, kTenthUp, 0},
    {"0.1", FE_UPWARD, kTenthUp, 0},
    {"0.1", FE_DOWNWARD, kTenthDown, 0},
    {"0.1", FE_TOWARDZERO, kTenthDown, 0},
    {"-0.1", FE_UPWARD, -kTenthDown, 0},
    {"-0.1", FE_DOWNWARD, -kTenthUp, 0},
    {"2.2250738585072011e-308", FE_TONEAREST, 2.2250738585072009e-308, ERANGE},
    {"2.2250738585072014e-308", FE_TONEAREST, 2.2250738585072014e-308, 0},
    {"1.7976931348623158e308", FE_TONEAREST, kMax, 0},
    {"1.7976931348623159e308", FE_TONEAREST, kNumStrtodInf, ERANGE},
    {"1.7976931348623158e308", FE_UPWARD, kNumStrtodInf, ERANGE},
    // A halfway case decided only by a digit far beyond the 17th.
    {"9007199254740993.00000000000000000000000000000000000000000001", FE_TONEAREST,
     9007199254740994.0, 0},
    {"9007199254740993", FE_TONEAREST, 9007199254740992.0, 0},
    {"0x1.00000000000008p0", FE_TONEAREST, 1.0, 0},
    {"0x1.00000000000008p0", FE_UPWARD, 1.0000000000000002, 0},
    {"0x1.000000000000080000001p0", FE_TONEAREST, 1.0000000000000002, 0},
    {"0x1p-1075", FE_TONEAREST, 0, ERANGE},
    {"0x1p-1074", FE_TONEAREST, 4.9406564584124654e-324, ERANGE},
    {"0x1p1024", FE_TOWARDZERO, kMax, ERANGE},
};

TEST(NumStrtod, RoundsInEveryModeAndReportsRangeErrors) {
  for (const ModeCase& c : kNumStrtodModes) {
    const Parsed p = parse(c.text, c.mode);
    EXPECT_EQ(bits_of(p.value), bits_of(c.value)) << c.text << " mode " << c.mode;
    EXPECT_EQ(p.err, c.err) << c.text << " mode " << c.mode;
  }
}

TEST(NumStrtod, LongDigitStringsAndHugeExponents) {
  std::string s = "0.";
  s.append(5000, '0');
  s += "1e5000";
  EXPECT_EQ(parse(s.c_str()).value, 0.1);
  std::string ones(3000, '1');
  EXPECT_EQ(parse(ones.c_str()).value, kNumStrtodInf);
  EXPECT_EQ(parse("1e99999999999999999999").value, kNumStrtodInf);
  EXPECT_EQ(parse("1e-99999999999999999999").value, 0.0);
}

TEST(NumTextToDouble, ResultCodes) {
  double v = 7;
  EXPECT_EQ(num_text_to_double(nullptr, "  2.5abc", &v), 1);
  EXPECT_EQ(v, 2.5);
  EXPECT_EQ(num_text_to_double(nullptr, "1e999", &v), 1);
  EXPECT_EQ(v, kNumStrtodInf);
  EXPECT_EQ(num_text_to_double(nullptr, "x", &v), 0);
  EXPECT_EQ(v, 0.0);
}

}  // namespace
