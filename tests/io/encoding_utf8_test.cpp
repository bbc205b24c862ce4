#include <string.h>

#include "encoding_fixture.h"

namespace {

TEST(EncodingUtf8, CharCountSkipsContinuationBytes) {
  EXPECT_EQ(enc_utf8_char_count("a\xC3\xA9\xE2\x82\xAC"), 3);
  EXPECT_EQ(enc_utf8_char_count("\xF0\x9F\x98\x80x"), 2);
  EXPECT_EQ(enc_utf8_char_count(""), 0);
  EXPECT_EQ(enc_utf8_char_count(nullptr), 0);
}

TEST(EncodingUtf8, Ascii7StopsAtCountOrZero) {
  EXPECT_EQ(enc_is_ascii7_n("abc", 3), 1);
  EXPECT_EQ(enc_is_ascii7_n("ab\xE9", 3), 0);
  EXPECT_EQ(enc_is_ascii7_n("ab\xE9", 2), 1);
  EXPECT_EQ(enc_is_ascii7_n("ab\0\xE9", 4), 1);
  EXPECT_EQ(enc_is_ascii7_n("\xE9", 0), 1);
  EXPECT_EQ(enc_is_ascii7_n(nullptr, 5), 1);
}

struct CharCheckCase {
  const char* text;
  int avail;
  int status;
  int len;
  int unrepresentable;
};

// Checked against ISO-8859-1 with a callback that refuses unmappable characters.
constexpr CharCheckCase kCharChecks[] = {
    {"a", 1, 0, 1, 0},
    {"\xC3\xA9", 2, 0, 2, 0},              // e acute: in Latin-1
    {"\xE2\x82\xAC", 3, 0, 3, 1},          // euro sign: not in Latin-1
    {"\xF0\x9F\x98\x80", 4, 0, 4, 1},      // outside the BMP
    {"\xED\x9F\xBF", 3, 0, 3, 1},          // three bytes through the general decoder
    {"\xC3\xA9", 1, VRNERR_ENCODING_CONVERSION, 0, 0},  // truncated
    {"\x80", 1, VRNERR_ENCODING_CONVERSION, 0, 0},      // stray continuation byte
    {"\xC0\x80", 2, VRNERR_ENCODING_CONVERSION, 0, 0},  // overlong
    {"\xFE", 1, VRNERR_ENCODING_CONVERSION, 0, 0},
    {"\xED\xA0\x80", 3, VRNERR_ENCODING_CONVERSION, 0, 0},  // surrogate
};

TEST(EncodingUtf8, CharCheckAgainstLatin1) {
  UErrorCode err = U_ZERO_ERROR;
  UConverter* conv = enc_open_converter("ISO-8859-1", &err);
  ASSERT_NE(conv, nullptr);
  ucnv_setFromUCallBack(conv, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &err);
  ASSERT_TRUE(U_SUCCESS(err));
  for (const CharCheckCase& c : kCharChecks) {
    char scratch[32];
    int len = -1, flag = -1;
    EXPECT_EQ(enc_utf8_char_check(conv, c.text, c.avail, scratch, &len, &flag), c.status)
        << c.text;
    if (c.status == 0) {
      EXPECT_EQ(len, c.len) << c.text;
      EXPECT_EQ(flag, c.unrepresentable) << c.text;
    }
  }
  // After refusals the converter still converts.
  char scratch[32];
  int len = 0, flag = 1;
  EXPECT_EQ(enc_utf8_char_check(conv, "\xC3\xA9", 2, scratch, &len, &flag), 0);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(static_cast<unsigned char>(scratch[0]), 0xE9);
  enc_close_converter(conv);
}

TEST(EncodingUtf8, CharCheckWithSubstitutingCallbackIsRepresentable) {
  UErrorCode err = U_ZERO_ERROR;
  UConverter* conv = enc_open_converter("ISO-8859-1", &err);
  char scratch[32];
  int len = 0, flag = 1;
  EXPECT_EQ(enc_utf8_char_check(conv, "\xE2\x82\xAC", 3, scratch, &len, &flag), 0);
  EXPECT_EQ(len, 3);
  EXPECT_EQ(flag, 0);
  enc_close_converter(conv);
}

}  // namespace
