// Numbers, names and terms of LP expressions: values, the cut of long names,
// exponent-like names, and the messages of malformed text.
#include <math.h>

#include <string>

#include "lp_test_env.h"
#include "problem/names.h"

namespace {

struct NumberCaseLpreadTerm {
  const char* text;
  int status;
  double value;         // checked when status is 0
  const char* message;  // the error line when status is not 0
};

const NumberCaseLpreadTerm kNumberCases[] = {
    {"12", 0, 12.0, ""},
    {"-3.5", 0, -3.5, ""},
    {".25", 0, 0.25, ""},
    {"7.", 0, 7.0, ""},
    {"1e10", 0, 1e10, ""},
    {"2.5E-3", 0, 2.5e-3, ""},
    {"+", 0, 1.0, ""},
    {"-", 0, -1.0, ""},
    {"1e308", 0, 1e308, ""},
    {"1e-308", 0, 0.0, ""},
    {"0.1", 0, 0.1, ""},
    {"1e309", -1435, 0, "VARNO Error  1435: Line 7: Exponent '1e309' out of range.\n"},
    {"9e308", -1435, 0, "VARNO Error  1435: Line 7: Exponent '9e308' out of range.\n"},
    {"1.5.2", -1434, 0, "VARNO Error  1434: Line 7: Couldn't convert '1.5.2' to a number.\n"},
    {"2+", -1434, 0, "VARNO Error  1434: Line 7: Couldn't convert '2+' to a number.\n"},
    {"e5", -1618, 0, "VARNO Error  1618: Line 7: Exponent 'e5' not started with number.\n"},
    {"-E5", -1618, 0, "VARNO Error  1618: Line 7: Exponent '-E5' not started with number.\n"},
    {"2e", -1618, 0, "VARNO Error  1618: Line 7: Exponent '2e' not ended with number.\n"},
    {"2e+", -1618, 0, "VARNO Error  1618: Line 7: Exponent '2e+' not ended with number.\n"},
};

TEST(LpNumber, ValuesAndMessages) {
  for (const NumberCaseLpreadTerm& c : kNumberCases) {
    LpEnv e;
    double v = -99.0;
    EXPECT_EQ(lpread_number(e.env, c.text, 7, e.classes, &v), c.status) << c.text;
    if (c.status == 0) {
      EXPECT_EQ(v, c.value) << c.text;
      EXPECT_EQ(e.errors, "") << c.text;
    } else {
      EXPECT_EQ(e.errors, c.message) << c.text;
    }
  }
}

TEST(LpNumber, AnIntegerOfFourHundredDigitsIsOutOfRangeNotInfinite) {
  LpEnv e;
  const std::string digits(400, '9');
  double v = 0.0;
  EXPECT_EQ(lpread_number(e.env, digits.c_str(), 1, e.classes, &v), -1435);
  EXPECT_TRUE(isfinite(v));
}

struct TermCase {
  const char* text;
  int status;
  double value;
  const char* column;  // NULL: a lone coefficient, value is the pending one
  int64_t consumed;
  const char* message;
};

const TermCase kTermCases[] = {
    {"2e1x", 0, 20.0, "x", 4, ""},
    {"3ex", 0, 3.0, "ex", 3, ""},
    {"x1+2x2>=4", 0, 1.0, "x1", 2, ""},
    {"+2y", 0, 2.0, "y", 3, ""},
    {"-x", 0, -1.0, "x", 2, ""},
    {"-ex", 0, -1.0, "ex", 3, ""},
    {"1.5e-1y(3)", 0, 0.15, "y(3)", 10, ""},
    {"-2", 0, -2.0, nullptr, 2, ""},
    {"e1", -1617, 0, nullptr, 0, "VARNO Error  1617: Line 3: 'e1' not valid identifier.\n"},
    {"2E", -1618, 0, nullptr, 0,
     "VARNO Error  1618: Line 3: Exponent '2E' not ended with number.\n"},
    {"2>=3", -1616, 0, nullptr, 0, "VARNO Error  1616: Line 3: Expected identifier, found '>'.\n"},
    {"2+x", -1434, 0, nullptr, 0,
     "VARNO Error  1434: Line 3: Couldn't convert '2+' to a number.\n"},
};

TEST(LpTerm, CoefficientsNamesAndMessages) {
  for (const TermCase& c : kTermCases) {
    LpEnv e;
    int status = 0;
    vrnnames* cols = names_create(e.env, 4, 64, 'x', 1, &status);
    ASSERT_EQ(status, 0);
    char scratch[kLpNameScratch];
    double value = 0, pending = 0;
    int column = -5, complete = -1;
    int64_t consumed = -1;
    EXPECT_EQ(lpread_term(e.env, &value, &column, c.text, 3, e.classes, cols, scratch, &consumed,
                          &pending, &complete),
              c.status)
        << c.text;
    if (c.status == 0) {
      EXPECT_EQ(consumed, c.consumed) << c.text;
      if (c.column != nullptr) {
        EXPECT_EQ(complete, 1) << c.text;
        EXPECT_DOUBLE_EQ(value, c.value) << c.text;
        ASSERT_EQ(column, 0) << c.text;
        EXPECT_STREQ(names_get(cols, 0), c.column);
      } else {
        EXPECT_EQ(complete, 0) << c.text;
        EXPECT_EQ(pending, c.value) << c.text;
        EXPECT_EQ(names_count(cols), 0) << c.text;
      }
    } else {
      EXPECT_EQ(e.errors, c.message) << c.text;
    }
    names_free(e.env, &cols);
  }
}

TEST(LpTerm, RepeatedNamesFindTheirColumnAndContinuationsNeedAName) {
  LpEnv e;
  int status = 0;
  vrnnames* cols = names_create(e.env, 1, 8, 'x', 1, &status);
  ASSERT_EQ(status, 0);
  char scratch[kLpNameScratch];
  int column = -1;
  int64_t consumed = 0;
  for (const char* t : {"a", "b", "a"})
    ASSERT_EQ(lpread_identifier_term(e.env, t, 1, e.classes, cols, scratch, &column, &consumed), 0);
  EXPECT_EQ(column, 0);
  EXPECT_EQ(names_count(cols), 2);
  EXPECT_EQ(lpread_identifier_term(e.env, ">=2", 9, e.classes, cols, scratch, &column, &consumed),
            -1609);
  EXPECT_EQ(e.errors, "VARNO Error  1609: Line 9: Expected identifier first.\n");
  names_free(e.env, &cols);
}

TEST(LpTerm, LongNamesAreCutAtWholeCharactersWithAWarning) {
  LpEnv e;
  int status = 0;
  vrnnames* cols = names_create(e.env, 1, 8, 'x', 1, &status);
  ASSERT_EQ(status, 0);
  char scratch[kLpNameScratch];
  double value = 0, pending = 0;
  int column = -1, complete = 0;
  int64_t consumed = 0;
  const std::string name(300, 'n');
  const std::string text = "4" + name + "+y";
  ASSERT_EQ(lpread_term(e.env, &value, &column, text.c_str(), 2, e.classes, cols, scratch,
                        &consumed, &pending, &complete),
            0);
  EXPECT_EQ(consumed, 301);
  EXPECT_EQ(std::string(names_get(cols, 0)), name.substr(0, 254));
  EXPECT_EQ(e.warnings, "Warning, line 2: '" + name.substr(0, 254) + "' truncated.\n");
  // A two-byte character that would end at byte 255 is left out whole.
  const std::string wide = std::string(253, 'w') + "\xc3\xa9" + "z";
  lpread_copy_name(e.env, wide.c_str(), 2, e.classes, 255, scratch, &consumed);
  EXPECT_EQ(std::string(scratch), std::string(253, 'w'));
  EXPECT_EQ(consumed, 256);
  names_free(e.env, &cols);
}

}  // namespace
