// Character tables and text helpers.
#include <ctype.h>
#include <gtest/gtest.h>
#include <stdint.h>

#include <string>

#include "runtime/mem.h"
#include "runtime/text.h"
#include "test_allocator.h"
#include "varno.h"

TEST(CharTables, AgreeWithTheCLocale) {
  for (int c = 0; c < 128; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(VRNisprintlookup[c], isprint(c) ? 1 : 0);
    EXPECT_EQ(VRNisspacelookup[c], isspace(c) ? 1 : 0);
    EXPECT_EQ(VRNisdigitlookup[c], isdigit(c) ? 1 : 0);
    EXPECT_EQ(VRNislowerlookup[c], islower(c) ? 1 : 0);
    EXPECT_EQ(VRNisupperlookup[c], isupper(c) ? 1 : 0);
    EXPECT_EQ(VRNtolowerlookup[c], tolower(c));
    EXPECT_EQ(VRNtoupperlookup[c], toupper(c));
  }
}

struct WildcardCase {
  const char* text;
  const char* pattern;
  int expected;
};

constexpr WildcardCase kWildcardCases[] = {
    {"abc", "a*", 1},     {"abc", "a?c", 1},  {"abc", "A*", 0},    {"abc", "abc\n", 1},
    {"abc", "*", 1},      {"", "*", 1},       {"abc", "a*c*", 1},  {"abc", "*b", 0},
    {"abc", "??", 0},     {"abc", "????", 0}, {"", "", 1},         {"ab", "a**b", 1},
    {"abc", nullptr, 1},  {"a*c", "a\\*c", 0},
};

TEST(TextMatch, WildcardCases) {
  for (const auto& c : kWildcardCases) {
    EXPECT_EQ(str_wildcard_match(c.text, c.pattern), c.expected)
        << "text '" << c.text << "' pattern '" << (c.pattern ? c.pattern : "(null)") << "'";
  }
}

TEST(TextMatch, PrefixIgnoresAsciiCaseOnly) {
  EXPECT_EQ(str_prefix_nocase("", "anything"), 1);
  EXPECT_EQ(str_prefix_nocase("ReaD", "readfile"), 1);
  EXPECT_EQ(str_prefix_nocase("reads", "read"), 0);
  EXPECT_EQ(str_prefix_nocase("\xc3\xa9", "\xc3\xa9t\xc3\xa9"), 1);
  EXPECT_EQ(str_prefix_nocase("\xc3\x89", "\xc3\xa9"), 0);  // no folding above 127
}

TEST(TextNumbers, DecimalDigitsAtTheLimits) {
  char buf[32];
  EXPECT_EQ(str_from_ulong(buf, 0), 1);
  EXPECT_STREQ(buf, "0");
  EXPECT_EQ(str_from_ulong(buf, UINT64_MAX), 20);
  EXPECT_STREQ(buf, "18446744073709551615");
  EXPECT_EQ(str_from_long(buf, INT64_MIN), 20);
  EXPECT_STREQ(buf, "-9223372036854775808");
  EXPECT_EQ(str_from_long(buf, -7), 2);
  EXPECT_STREQ(buf, "-7");
}

TEST(TextNames, DefaultNamesAndRange) {
  char buf[32];
  EXPECT_STREQ(names_col_or_default(nullptr, 5, 0, buf), "x1");
  EXPECT_STREQ(names_col_or_default(nullptr, 5, 5, buf), "");
  EXPECT_STREQ(names_row_or_default(nullptr, 5, 4, buf), "c5");
  EXPECT_STREQ(names_row_or_default(nullptr, 5, -1, buf), "");
  char a[] = "alpha";
  char b[] = "beta";
  char* names[] = {a, b};
  EXPECT_STREQ(names_col_or_default(names, 2, 1, buf), "beta");
}

TEST(TextBasic, SpansLengthsSuffixesAndCopies) {
  EXPECT_EQ(str_span_space(" \t\r\nx"), 4);
  EXPECT_EQ(str_span_space("\xa0 x"), 0);  // bytes above 127 are not space
  EXPECT_EQ(str_span_nonspace("ab\xa0 c"), 3);
  EXPECT_EQ(str_len_null(nullptr), 0);
  EXPECT_EQ(str_len("abc"), 3);
  const char16_t u16[] = u"ab\u00e9";
  const char32_t u32[] = U"ab";
  EXPECT_EQ(str_utf16_bytes(u16), 6);
  EXPECT_EQ(str_utf32_bytes(u32), 8);
  EXPECT_EQ(str_has_suffix("model.lp.gz", ".gz"), 1);
  EXPECT_EQ(str_has_suffix("model.lp", ""), 1);
  EXPECT_EQ(str_has_suffix("gz", "x.gz"), 0);
  EXPECT_EQ(str_has_suffix(nullptr, ""), 0);
  char buf[16];
  char* end = nullptr;
  EXPECT_EQ(str_copy_end(buf, "abc", &end), buf);
  EXPECT_STREQ(buf, "abc");
  EXPECT_EQ(end, buf + 4);
  str_fill_blanks(buf, 3);
  EXPECT_STREQ(buf, "   ");
  str_fill_blanks(buf, -2);
  EXPECT_STREQ(buf, "");
}

TEST(TextAlloc, DuplicateComesFromTheGivenAllocator) {
  TestAllocator ta;
  char* copy = str_dup_alloc(ta.get(), "name");
  ASSERT_NE(copy, nullptr);
  EXPECT_STREQ(copy, "name");
  EXPECT_EQ(ta.live, 1);
  mem_free_null(ta.get(), &copy);
  EXPECT_EQ(ta.live, 0);
  ta.arm(1, false);
  EXPECT_EQ(str_dup_alloc(ta.get(), "x"), nullptr);
}
