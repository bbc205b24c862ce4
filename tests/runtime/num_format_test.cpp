// The formatter: the printf-like formats the writers use, the general style
// with the model writers' settings, non-finite values and bad formats.
#include <fenv.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>

#include <limits>
#include <string>

#include "runtime/numconv.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct SpecCase {
  const char* format;
  double value;
  const char* text;
};

const SpecCase kSpecs[] = {
    {"-.17g", 0.1, "0.10000000000000001"},
    {"-.17g", 1e100, "1e+100"},
    {"-.17g", -0.0, "-0"},
    {".2f", 0.125, "0.12"},
    {".2f", 0.001, "0.00"},
    {".2f", 0.006, "0.01"},
    {".0f", 2.5, "2"},
    {".0f", 3.5, "4"},
    {".0f", 0.5, "0"},
    {".2e", 0.0, "0.00e+00"},
    {".0e", 3.0, "3e+00"},
    {"8.2f", 3.14159, "    3.14"},
    {"-8.2f", 3.14159, "3.14    "},
    {".0g", 5.0, "5e+00"},
    {".g", 1234567.0, "1.23457e+06"},
    {"G", 1e-5, "1E-05"},
    {"g", 0.0001, "0.0001"},
    {"23.15e", 1.0 / 3, "  3.333333333333333e-01"},
    {"18.10e", -2.5e-300, "-2.5000000000e-300"},
    {".6g", 9.9999999, "10"},
    {"g", kInf, "Infinity"},
    {"e", -kInf, "-Infinity"},
    {"5f", kNaN, "  NaN"},
};

TEST(NumFormat, SpecsWriteTheCLibraryTexts) {
  for (const SpecCase& c : kSpecs) {
    char out[128];
    int len = -1;
    EXPECT_EQ(num_format_by_spec(nullptr, out, c.format, 0, &len, c.value), 0) << c.format;
    EXPECT_STREQ(out, c.text) << c.format << " " << c.value;
    EXPECT_EQ(len, static_cast<int>(strlen(c.text)));
  }
}

TEST(NumFormat, DirectedModesRoundTheLastDigit) {
  char out[64];
  fesetround(FE_UPWARD);
  num_format_by_spec(nullptr, out, ".2f", 0, nullptr, 0.121);
  EXPECT_STREQ(out, "0.13");
  num_format_by_spec(nullptr, out, ".2f", 0, nullptr, -0.129);
  EXPECT_STREQ(out, "-0.12");
  fesetround(FE_TOWARDZERO);
  num_format_by_spec(nullptr, out, ".3g", 0, nullptr, 9.999);
  EXPECT_STREQ(out, "9.99");
  fesetround(FE_TONEAREST);
}

TEST(NumFormat, BadSpecsWriteNothing) {
  for (const char* format : {"d", "8.2xf", "", "-", "g ", ".2", "99999999999g"}) {
    char out[8] = "keep";
    EXPECT_EQ(num_format_by_spec(nullptr, out, format, 0, nullptr, 1.0), -1) << format;
    EXPECT_STREQ(out, "keep");
  }
}

TEST(NumFormat, NonFiniteValuesAreMarkedAndReported) {
  char out[32];
  EXPECT_EQ(num_format_by_spec(nullptr, out, "g", 1, nullptr, kInf), VRNERR_NO_EXP_NOTATION);
  EXPECT_STREQ(out, "Infinity");
  // The LP writer's settings: it writes signs itself and marks non-finite values.
  EXPECT_EQ(
      num_double_to_text(nullptr, out, 0, 0, 'e', 1, -kInf, 0, 0, 15, 15, -5, 0, 1, 0, nullptr), 0);
  EXPECT_STREQ(out, "?");
}

struct GeneralCase {
  double value;
  const char* text;
};

TEST(NumFormat, ModelWriterGeneralStyle) {
  const GeneralCase cases[] = {{1e15, "1e+15"},    {123456789012345.0, "123456789012345"},
                               {1e-6, "0.000001"}, {1e-7, "1e-7"},
                               {1e-100, "1e-100"}, {-2.5, "2.5"},
                               {0.0, "0"}};
  for (const GeneralCase& c : cases) {
    char out[64];
    int len = 0;
    EXPECT_EQ(
        num_double_to_text(nullptr, out, 0, 0, 'e', 1, c.value, 0, 0, 15, 15, -5, 0, 1, 0, &len),
        0);
    EXPECT_STREQ(out, c.text) << c.value;
  }
  char out[64];
  num_double_to_text(nullptr, out, 0, 0, 'E', 1, -12345678.9, 0, 0, 7, 10, -2, 1, 0, 0, nullptr);
  EXPECT_STREQ(out, "-12345680");
  num_double_to_text(nullptr, out, 0, 0, 'E', 1, 0.000123, 0, 0, 7, 11, -2, 1, 0, 0, nullptr);
  EXPECT_STREQ(out, "1.23E-4");
}

TEST(NumFormat, RoomCoversTheLongestTexts) {
  const double extremes[] = {-1.7976931348623157e308, -4.9406564584124654e-324,
                             -2.2250738585072014e-308, -kInf};
  for (const char* format : {"f", ".30f", "e", ".40e", "g", ".25g", "-40.3g"}) {
    for (double v : extremes) {
      std::string out(num_format_room(format), '\0');
      int len = 0;
      num_format_by_spec(nullptr, out.data(), format, 0, &len, v);
      EXPECT_LT(static_cast<size_t>(len), out.size()) << format << " " << v;
    }
  }
}

TEST(NumFormat, StreamWriterCountsAndReportsFailedWrites) {
  char* text = nullptr;
  size_t size = 0;
  FILE* f = open_memstream(&text, &size);
  ASSERT_NE(f, nullptr);
  int status = -2;
  EXPECT_EQ(num_fprint_by_spec(nullptr, f, "-.17g", 0, &status, 0.1), 19);
  EXPECT_EQ(status, 0);
  // Longer than the writer's stack buffer.
  EXPECT_EQ(num_fprint_by_spec(nullptr, f, ".100f", 0, &status, 1e300), 402);
  EXPECT_EQ(num_fprint_by_spec(nullptr, f, "q", 0, &status, 1.0), 0);
  EXPECT_EQ(status, -1);
  fclose(f);
  EXPECT_EQ(std::string(text).substr(0, 19), "0.10000000000000001");
  EXPECT_EQ(size, 19u + 402u);
  free(text);
  FILE* ro = fopen("/dev/null", "r");
  ASSERT_NE(ro, nullptr);
  EXPECT_EQ(num_fprint_by_spec(nullptr, ro, "g", 0, &status, 1.0), VRNERR_FILE_IO);
  fclose(ro);
}

}  // namespace
