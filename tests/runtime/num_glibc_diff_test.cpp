// The conversions against the C library (whose strtod and printf honour the
// rounding mode) on random doubles in each of the four modes: the texts
// printf makes at random precisions, and texts near the midpoints between
// doubles, must read back to the same bits with the same range error, and
// the formatter must write what printf writes.
#include <errno.h>
#include <fenv.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <cmath>
#include <random>

#include "runtime/numconv.h"

namespace {

constexpr int kSamples = 100000;

struct Mode {
  int mode;
  const char* name;
};
constexpr Mode kModes[] = {{FE_TONEAREST, "to nearest"},
                           {FE_TOWARDZERO, "toward zero"},
                           {FE_UPWARD, "upward"},
                           {FE_DOWNWARD, "downward"}};

class RoundingMode {
 public:
  explicit RoundingMode(int mode) { fesetround(mode); }
  ~RoundingMode() { fesetround(FE_TONEAREST); }
};

// Finite doubles: a quarter small integers and short binary fractions,
// where ties are frequent; a quarter full significands of moderate size
// (the digit generator's path without big integers); half any bit pattern.
double random_double(std::mt19937_64& rng) {
  for (;;) {
    const uint64_t r = rng();
    double d;
    switch (r & 3) {
      case 0:
        d = static_cast<double>(static_cast<int64_t>(rng() % 2000001) - 1000000) /
            static_cast<double>(1u << (rng() % 12));
        break;
      case 1:
        d = std::ldexp(static_cast<double>(rng() >> 11), static_cast<int>(rng() % 200) - 125);
        if (rng() & 1) d = -d;
        break;
      default: {
        const uint64_t b = rng();
        memcpy(&d, &b, sizeof d);
      }
    }
    if (std::isfinite(d)) return d;
  }
}

class NumAgainstLibc : public ::testing::TestWithParam<Mode> {};

TEST_P(NumAgainstLibc, TextReadsBackToTheLibraryBits) {
  std::mt19937_64 rng(12345 + GetParam().mode);
  RoundingMode rm(GetParam().mode);
  char text[64];
  int mismatches = 0;
  for (int i = 0; i < kSamples && mismatches < 10; ++i) {
    const double d = random_double(rng);
    if (i % 3 == 0) {
      snprintf(text, sizeof text, "%.*e", static_cast<int>(rng() % 20), d);
    } else {
      // Near d itself or near the midpoint of d and its neighbour: the
      // hardest texts to round in the directed modes and to nearest.
      long double near = d;
      if (i % 3 == 1) near = (near + std::nextafter(d, 2 * d)) / 2;
      snprintf(text, sizeof text, "%.*Le", 15 + static_cast<int>(rng() % 8), near);
    }
    errno = 0;
    char* end1 = nullptr;
    const double want = strtod(text, &end1);
    const int want_err = errno;
    errno = 0;
    char* end2 = nullptr;
    const double got = num_strtod(text, &end2);
    const int got_err = errno;
    if (memcmp(&want, &got, sizeof got) != 0 || end1 != end2 || want_err != got_err) {
      ++mismatches;
      ADD_FAILURE() << GetParam().name << ": " << text << " libc " << want << " errno " << want_err
                    << ", ours " << got << " errno " << got_err;
    }
  }
}

TEST_P(NumAgainstLibc, FormatterWritesWhatPrintfWrites) {
  std::mt19937_64 rng(777 + GetParam().mode);
  RoundingMode rm(GetParam().mode);
  static const char kLetters[] = "eEfgG";
  char format[32], fmt[32], want[1200], got[1200];
  int mismatches = 0;
  for (int i = 0; i < kSamples && mismatches < 10; ++i) {
    double d = random_double(rng);
    const char letter = kLetters[rng() % 5];
    const int precision = 1 + static_cast<int>(rng() % 18);
    // Fixed notation of huge values is long; keep it to moderate magnitudes.
    if (letter == 'f' && std::fabs(d) > 1e25) d = std::ldexp(d, -std::ilogb(d));
    const int width = static_cast<int>(rng() % 30);
    const char* flag = rng() & 1 ? "-" : "";
    snprintf(format, sizeof format, "%s%d.%d%c", flag, width, precision, letter);
    snprintf(fmt, sizeof fmt, "%%%s", format);
    snprintf(want, sizeof want, fmt, d);
    int len = -1;
    const int rc = num_format_by_spec(nullptr, got, format, 0, &len, d);
    if (rc != 0 || strcmp(want, got) != 0 || len != static_cast<int>(strlen(want))) {
      ++mismatches;
      ADD_FAILURE() << GetParam().name << " " << format << " " << want << " ours " << got;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllModes, NumAgainstLibc, ::testing::ValuesIn(kModes),
                         [](const ::testing::TestParamInfo<Mode>& info) {
                           std::string n = info.param.name;
                           for (char& c : n) c = c == ' ' ? '_' : c;
                           return n;
                         });

}  // namespace
