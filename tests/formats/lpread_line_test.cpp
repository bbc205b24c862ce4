// The LP line reader: keyword spellings and the sections that accept them,
// the content left in the buffer, comments, unexpected bytes, long lines.
#include <string>

#include "lp_test_env.h"

namespace {

struct KeywordCase {
  const char* name;
  int section;  // code of the section the reader is in
  const char* text;
  int code;
  const char* content;
};

constexpr KeywordCase kKeywordCases[] = {
    {"MinUpper", 0, "MIN", kLpMin, ""},
    {"MinimPrefix", 0, "Minim", kLpMin, ""},
    {"MinimizeWithRow", 0, "minimize obj: x + y", kLpMin, "obj:x+y"},
    {"MiTooShort", 0, "mi", kLpContent, "mi"},
    {"MinimumNoPrefix", 0, "minimum", kLpContent, "minimum"},
    {"MinColonIsAWord", 0, "min: x", kLpContent, "min:x"},
    {"MaxMulti", 0, "maximize multi-objectives", kLpMaxMulti, ""},
    {"MultiNeedsOneBlank", 0, "min  multi-objectives", kLpMin, "multi-objectives"},
    {"SubjectTo", 0, "Subject To", kLpConstraints, ""},
    {"SuchThatBlanks", 0, "SUCH   THAT", kLpConstraints, ""},
    {"STDots", 0, "s.t.", kLpConstraints, ""},
    {"StWithRow", 0, "st + x >= 1", kLpConstraints, "+x>=1"},
    {"SubjecttoOneWord", 0, "subjectto", kLpContent, "subjectto"},
    {"SubjectOther", 0, "subject of", kLpContent, "subjectof"},
    {"UserCuts", 0, "user cuts", kLpUserCuts, ""},
    {"LazyConstraints", 0, "Lazy Constraints", kLpLazy, ""},
    {"BoundsPrefix", 0, "BOUN", kLpBounds, ""},
    {"BouTooShort", 0, "bou", kLpContent, "bou"},
    {"BoundsNotAlone", 0, "bounds x >= 0", kLpContent, "boundsx>=0"},
    {"BoundsAloneWithComment", 0, "bounds \\ the bounds", kLpBounds, ""},
    {"MinAfterObjective", kLpConstraints, "minimize", kLpContent, "minimize"},
    {"BoundsInBounds", kLpInteger, "bounds", kLpContent, "bounds"},
    {"Binaries", kLpInteger, "binaries", kLpBinary, ""},
    {"SemiContinuous", kLpInteger, "Semi-Continuous", kLpSemi, ""},
    {"SosAfterPwl", kLpPwl, "sos", kLpContent, "sos"},
    {"EndAnywhere", 0, "End", kLpEnd, ""},
    {"CommentCut", 0, "x + y \\ comment", kLpContent, "x+y"},
};

class Keywords : public ::testing::TestWithParam<KeywordCase> {};

TEST_P(Keywords, CodeAndContent) {
  const KeywordCase& c = GetParam();
  LpEnv e;
  const std::string text = std::string(c.text) + "\n";
  vrntextstream* s = e.open(text);
  lpread_linebuf* buf = nullptr;
  ASSERT_EQ(lpread_linebuf_create(e.env, &buf), 0);
  int64_t line = 0;
  int status = -1;
  EXPECT_EQ(lpread_next_line(e.env, c.section, s, buf, &line, e.classes, 0, &status), c.code);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(line, 1);
  EXPECT_STREQ(buf->text, c.content);
  EXPECT_EQ(lpread_next_line(e.env, c.section, s, buf, &line, e.classes, 0, &status), kLpEndOfText);
  lpread_linebuf_free(e.env, &buf);
  e.close(&s);
}

INSTANTIATE_TEST_SUITE_P(LpLine, Keywords, ::testing::ValuesIn(kKeywordCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LpLine, SkipsEmptyLinesCountsThemAndKeepsBlanksWhenAsked) {
  LpEnv e;
  const std::string text = "\n   \\ only a comment\n\t\nx  y\tz\r\n";
  vrntextstream* s = e.open(text);
  lpread_linebuf* buf = nullptr;
  ASSERT_EQ(lpread_linebuf_create(e.env, &buf), 0);
  int64_t line = 0;
  int status = 0;
  EXPECT_EQ(lpread_next_line(e.env, kLpInteger, s, buf, &line, e.classes, 1, &status), kLpContent);
  EXPECT_EQ(line, 4);
  EXPECT_STREQ(buf->text, "x  y z");
  lpread_linebuf_free(e.env, &buf);
  e.close(&s);
}

TEST(LpLine, UnexpectedBytesAreSkippedWithAWarning) {
  LpEnv e;
  const std::string text = "c1: x\x01 + y\x7f >= 1\n";
  vrntextstream* s = e.open(text);
  lpread_linebuf* buf = nullptr;
  ASSERT_EQ(lpread_linebuf_create(e.env, &buf), 0);
  int64_t line = 0;
  int status = 0;
  EXPECT_EQ(lpread_next_line(e.env, kLpConstraints, s, buf, &line, e.classes, 0, &status),
            kLpContent);
  EXPECT_STREQ(buf->text, "c1:x+y>=1");
  EXPECT_EQ(e.warnings,
            "Warning, line 1: Unexpected character code 1 skipped.\n"
            "Warning, line 1: Unexpected character code 127 skipped.\n");
  lpread_linebuf_free(e.env, &buf);
  e.close(&s);
}

TEST(LpLine, HundredThousandByteLineIsReadWhole) {
  LpEnv e;
  std::string row = "c1: ";
  while (row.size() < 100000) row += "+ x" + std::to_string(row.size()) + " ";
  std::string compact;
  for (char ch : row)
    if (ch != ' ') compact += ch;
  const std::string text = row + "\nend\n";
  vrntextstream* s = e.open(text);
  lpread_linebuf* buf = nullptr;
  ASSERT_EQ(lpread_linebuf_create(e.env, &buf), 0);
  int64_t line = 0;
  int status = 0;
  EXPECT_EQ(lpread_next_line(e.env, kLpConstraints, s, buf, &line, e.classes, 0, &status),
            kLpContent);
  EXPECT_EQ(buf->text, compact);
  EXPECT_GE(buf->capacity, 4 * kLpLineStart);
  EXPECT_EQ(lpread_next_line(e.env, kLpConstraints, s, buf, &line, e.classes, 0, &status), kLpEnd);
  EXPECT_EQ(line, 2);
  lpread_linebuf_free(e.env, &buf);
  e.close(&s);
}

TEST(LpLine, MemoryShortWhileGrowingIs1001AndLeavesTheBufferUsable) {
  LpEnv e;
  const std::string text = std::string(50000, 'x') + "\n";
  vrntextstream* s = e.open(text);
  lpread_linebuf* buf = nullptr;
  ASSERT_EQ(lpread_linebuf_create(e.env, &buf), 0);
  int64_t line = 0;
  int status = 0;
  e.alloc.arm(1, true);
  EXPECT_EQ(lpread_next_line(e.env, kLpConstraints, s, buf, &line, e.classes, 0, &status),
            kLpReadError);
  e.alloc.disarm();
  EXPECT_EQ(status, 1001);
  EXPECT_EQ(buf->capacity, kLpLineStart);
  lpread_linebuf_free(e.env, &buf);
  e.close(&s);
}

}  // namespace
