// Field helpers: number and integer syntax, significant lines with their
// line numbers and length limit, field cutting and its warnings.
#include <math.h>

#include <string>

#include "formats/fieldparse.h"
#include "formats_test_env.h"

namespace {

struct NumberCase {
  const char* text;
  int status;
  double value;
  const char* message;  // expected error text, or nullptr
};

constexpr NumberCase kNumbers[] = {
    {"12", 0, 12.0, nullptr},
    {"-3.5", 0, -3.5, nullptr},
    {".25", 0, 0.25, nullptr},
    {"7.", 0, 7.0, nullptr},
    {"1e308", 0, 1e308, nullptr},
    {"1.5D-3", 0, 1.5e-3, nullptr},
    {"+", 0, 1.0, nullptr},
    {"-", 0, -1.0, nullptr},
    {"", 0, 0.0, nullptr},
    {".", 0, 0.0, nullptr},
    {"e5", 0, 0.0, nullptr},
    {"1e-308", 0, 0.0, nullptr},
    {"0.1", 0, 0.1, nullptr},
    {"1e309", -1435, 0.0, "VARNO Error  1435: Line 7: Exponent '1e309' out of range.\n"},
    {"9e308", -1435, 0.0, "VARNO Error  1435: Line 7: Exponent '9e308' out of range.\n"},
    {"1.5.2", -1434, 1.5, "VARNO Error  1434: Line 7: Couldn't convert '1.5.2' to a number.\n"},
    {"inf", -1434, 0.0, "VARNO Error  1434: Line 7: Couldn't convert 'inf' to a number.\n"},
    {"1e99999999999", -1435, 0.0, nullptr},
    {"1e-99999999999", 0, 0.0, nullptr},
};

TEST(FieldParse, NumbersReadAsWrittenAndRefuseBadText) {
  FormatsEnv fe;
  unsigned char cls[256];
  reader_char_classes_init(cls);
  for (const NumberCase& c : kNumbers) {
    fe.clear();
    double v = -99.0;
    EXPECT_EQ(file_parse_number(fe.env, c.text, cls, 7, &v), c.status) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
    if (c.message != nullptr) EXPECT_EQ(fe.errors, c.message) << c.text;
    if (c.status == 0) EXPECT_EQ(fe.errors, "") << c.text;
  }
}

TEST(FieldParse, HugeMantissaIsAnErrorNotInfinity) {
  FormatsEnv fe;
  unsigned char cls[256];
  reader_char_classes_init(cls);
  const std::string digits(400, '9');
  double v = 1.0;
  EXPECT_EQ(file_parse_number(fe.env, digits.c_str(), cls, 1, &v), -1435);
  EXPECT_TRUE(isfinite(v));
  EXPECT_EQ(file_parse_number(fe.env, ("-" + digits).c_str(), cls, 1, &v), -1435);
  EXPECT_TRUE(isfinite(v));
}

struct IntCase {
  const char* text;
  int allow_real;
  int status;
  int value;
};

constexpr IntCase kInts[] = {
    {"0", 0, 0, 0},         {"-0", 0, 0, 0},         {"+", 0, 0, 1},
    {"-17", 0, 0, -17},     {"007", 0, -1434, 0},    {"3.0", 0, -1434, 0},
    {"3.9", 1, 0, 3},       {"-3.9", 1, 0, -3},      {"007", 1, 0, 7},
    {"3000000000", 0, -1434, 0}, {"3000000000", 1, -1434, 0},
    {"2147483647", 0, 0, 2147483647}, {"-2147483648", 0, 0, INT32_MIN},
    {"1e400", 1, -1435, 0}, {"12x", 1, -1434, 0},
};

TEST(FieldParse, IntegersPlainOrRealByFlag) {
  FormatsEnv fe;
  unsigned char cls[256];
  reader_char_classes_init(cls);
  for (const IntCase& c : kInts) {
    int v = 0;
    EXPECT_EQ(file_parse_int(fe.env, c.text, cls, 1, c.allow_real, &v), c.status)
        << c.text << " real=" << c.allow_real;
    if (c.status == 0) EXPECT_EQ(v, c.value) << c.text;
  }
  int64_t l = 0;
  EXPECT_EQ(file_parse_long(fe.env, "3000000000", cls, 1, 0, &l), 0);
  EXPECT_EQ(l, 3000000000LL);
  EXPECT_EQ(file_parse_long(fe.env, "1e19", cls, 1, 1, &l), -1434);
}

TEST(FieldParse, LinesSkipCommentsAndCountEveryLine) {
  FormatsEnv fe;
  unsigned char cls[256];
  reader_char_classes_init(cls);
  const std::string text = "* comment\n   \n\nNAME x\n\x01 ctl\n  data 1\n";
  vrntextstream* s = fe.open_text(text);
  char line[varno::kReaderLineSize];
  int64_t lineno = 0;
  int st = 0;
  ASSERT_EQ(reader_next_line(fe.env, s, line, cls, &lineno, &st), 1);
  EXPECT_STREQ(line, "NAME x\n");
  EXPECT_EQ(lineno, 4);
  ASSERT_EQ(reader_next_line(fe.env, s, line, cls, &lineno, &st), 1);
  EXPECT_STREQ(line, "  data 1\n");
  EXPECT_EQ(lineno, 6);
  EXPECT_EQ(reader_next_line(fe.env, s, line, cls, &lineno, &st), 0);
  EXPECT_EQ(st, 0);
  fe.close(&s);
}

TEST(FieldParse, LineLimitIs40038BytesAndANewline) {
  FormatsEnv fe;
  unsigned char cls[256];
  reader_char_classes_init(cls);
  char line[varno::kReaderLineSize];
  const std::string ok = " " + std::string(40037, 'a') + "\n";
  const std::string too_long = " " + std::string(40038, 'a') + "\n";
  // A long line ending in a multi-byte character: the stream cannot split it.
  const std::string utf8_long = " " + std::string(40035, 'a') + "\xc3\xa9\xc3\xa9\n";
  struct {
    const std::string* text;
    int got;
    int status;
  } cases[] = {{&ok, 1, 0}, {&too_long, 0, -1465}, {&utf8_long, 0, -1465}};
  for (auto& c : cases) {
    fe.clear();
    vrntextstream* s = fe.open_text(*c.text);
    int64_t lineno = 0;
    int st = 0;
    EXPECT_EQ(reader_next_line(fe.env, s, line, cls, &lineno, &st), c.got) << c.text->size();
    EXPECT_EQ(st, c.status);
    if (c.status != 0) {
      EXPECT_EQ(fe.errors, "VARNO Error  1465: Line 1: Line longer than limit of 40039 bytes.\n");
      EXPECT_STREQ(line, "");
    }
    fe.close(&s);
  }
}

TEST(FieldParse, NamesCutAt255BytesOnACharacterBoundaryWithCappedWarnings) {
  FormatsEnv fe;
  unsigned char cls[256];
  reader_char_classes_init(cls);
  char name[varno::kReaderNameSize];
  int64_t trunc = 0;
  const std::string long_name = "  " + std::string(300, 'n') + " next";
  const char* after = reader_get_name(fe.env, long_name.c_str(), name, cls, 3, &trunc);
  EXPECT_EQ(std::string(name), std::string(255, 'n'));
  EXPECT_STREQ(after, " next");
  EXPECT_EQ(trunc, 1);
  EXPECT_EQ(fe.warnings, "Warning, line 3:  '" + std::string(255, 'n') + "' truncated.\n");
  // 254 ASCII bytes and a two-byte character straddling the limit.
  const std::string split = std::string(254, 'a') + "\xc3\xa9zz";
  reader_get_name(fe.env, split.c_str(), name, cls, 3, &trunc);
  EXPECT_EQ(std::string(name), std::string(254, 'a'));
  trunc = 20;
  fe.clear();
  reader_get_name(fe.env, long_name.c_str(), name, cls, 3, &trunc);
  EXPECT_EQ(trunc, 21);
  EXPECT_EQ(fe.warnings, "");
  char num[varno::kReaderNumberSize];
  reader_get_number_field(fe.env, " 1.000000000000000000000000001", num, cls, 3, &trunc);
  EXPECT_EQ(std::string(num).size(), 25u);
  char sense = 0;
  const char* pos = nullptr;
  EXPECT_EQ(reader_get_sense("  EX r1", cls, &sense, &pos), 1);
  EXPECT_EQ(sense, 'E');
  EXPECT_STREQ(pos, "X r1");
  EXPECT_EQ(reader_get_sense("  R r1", cls, &sense, &pos), 0);
}

TEST(FieldParse, IndicatorColumnsBecomeBinaryWithMendedBounds) {
  FormatsEnv fe;
  char n0[] = "a", n1[] = "b", n2[] = "c", n3[] = "d";
  char* names[] = {n0, n1, n2, n3};
  char ctype[] = {'C', 'S', 'C', 'B'};
  double lb[] = {0.0, 1.0, 2.0, 0.0};
  double ub[] = {1e20, 5.0, 2.0, 1.0};
  const int ind[] = {1, 0, 2, 0, 3, -1};
  ASSERT_EQ(reader_check_indicator_vars(fe.env, names, ind, 6, ctype, lb, ub), 0);
  EXPECT_EQ(std::string(ctype, 4), "BBCB");
  EXPECT_EQ(ub[0], 1.0);
  EXPECT_EQ(lb[1], 0.0);
  EXPECT_EQ(ub[1], 5.0);
  EXPECT_EQ(fe.warnings,
            "Warning: indicator variable 'b' has upper bound other than 1.0.\n"
            "Warning: indicator variable 'c' is fixed to other than 0.0 or 1.0.\n");
}

TEST(FieldParse, PaddingNeverSplitsACharacter) {
  char out[16];
  name_pad_field("ab\xc3\xa9", 3, out, nullptr);
  EXPECT_STREQ(out, "ab ");
  name_pad_field("x", 4, out, nullptr);
  EXPECT_STREQ(out, "x   ");
  EXPECT_EQ(name_field_width(123456789, nullptr, nullptr), 10);
  EXPECT_EQ(name_field_width(5, nullptr, nullptr), 8);
}

}  // namespace
