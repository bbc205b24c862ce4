#include <string.h>

#include "encoding_fixture.h"

namespace {

// Converts `in` and returns the UTF-8 text, releasing the buffer.
std::string to_utf8(EncEnv& e, const char* in, int* status) {
  const char* out = nullptr;
  char* to_free = nullptr;
  *status = enc_api_string_to_utf8(e.env, in, &out, &to_free);
  std::string s = out != nullptr ? out : "<null>";
  mem_free_null(e.env->allocator, &to_free);
  return s;
}

TEST(EncodingToUtf8, SevenBitTextIsUsedInPlace) {
  EncEnv e;
  const char* in = "ab";
  const char* out = nullptr;
  char* to_free = reinterpret_cast<char*>(1);
  EXPECT_EQ(enc_api_string_to_utf8(e.env, in, &out, &to_free), 0);
  EXPECT_EQ(out, in);
  EXPECT_EQ(to_free, nullptr);
  EXPECT_EQ(e.alloc.requests, 0);

  out = in;
  EXPECT_EQ(enc_api_string_to_utf8(e.env, nullptr, &out, &to_free), 0);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(to_free, nullptr);
}

struct ToUtf8Case {
  const char* encoding;
  const char* in;
  size_t in_len;  // bytes including the terminator of the encoding
  int status;
  const char* utf8;
};

const ToUtf8Case kToUtf8[] = {
    {"ISO-8859-1", "\xE9", 2, 0, "\xC3\xA9"},
    {"ISO-8859-1", "caf\xE9 au lait", 13, 0, "caf\xC3\xA9 au lait"},
    {"UTF-8", "e\xCC\x81", 4, 0, "\xC3\xA9"},  // decomposed input comes out composed
    {"UTF-16LE", "a\0b\0\0\0", 6, 0, "ab"},
    {"UTF-16LE", "e\0\x01\x03\0\0", 6, 0, "\xC3\xA9"},
    {"UTF-32BE", "\0\0\0a\0\x01\xF6\0\0\0\0\0", 12, 0, "a\xF0\x9F\x98\x80"},
    {"UTF-8", "ok\xFF", 4, VRNERR_ENCODING_CONVERSION, "<null>"},
    {"UTF-16LE", "\x00\xD8\0\0", 4, VRNERR_ENCODING_CONVERSION, "<null>"},  // lone surrogate
};

TEST(EncodingToUtf8, ConvertsAndNormalises) {
  for (const ToUtf8Case& c : kToUtf8) {
    EncEnv e(c.encoding);
    const std::string in = bytes(c.in, c.in_len);
    int status = -1;
    EXPECT_EQ(to_utf8(e, in.c_str(), &status), c.utf8) << c.encoding << " " << c.in;
    EXPECT_EQ(status, c.status) << c.encoding << " " << c.in;
  }
}

TEST(EncodingToUtf8, NoConverterPassesBytes) {
  EncEnv e(nullptr);
  int status = -1;
  EXPECT_EQ(to_utf8(e, "\xE9", &status), "\xE9");
  EXPECT_EQ(status, 0);
}

TEST(EncodingToUtf8, OutOfMemoryFreesEverything) {
  EncEnv e;
  std::string out;
  EXPECT_EQ(sweep_out_of_memory(e,
                                [&] {
                                  int status = -1;
                                  out = to_utf8(e, "\xE9t\xE9", &status);
                                  return status;
                                }),
            0);
  EXPECT_EQ(out, "\xC3\xA9t\xC3\xA9");
}

TEST(EncodingToUtf8, ArrayKeepsWhatWasConverted) {
  EncEnv e;
  const char* in[] = {"ab", "\xE9", nullptr, "cd"};
  vrnencstrings conv{};
  ASSERT_EQ(enc_api_strings_to_utf8(e.env, in, 4, &conv), 0);
  EXPECT_EQ(conv.count, 4);
  EXPECT_EQ(conv.strings[0], in[0]);
  EXPECT_EQ(conv.to_free[0], nullptr);
  EXPECT_STREQ(conv.strings[1], "\xC3\xA9");
  EXPECT_EQ(conv.strings[1], conv.to_free[1]);
  EXPECT_EQ(conv.strings[2], nullptr);
  EXPECT_EQ(conv.strings[3], in[3]);
  enc_free_converted_strings(e.env, &conv);
  EXPECT_EQ(conv.strings, nullptr);

  // A null array leaves the record untouched.
  conv.count = 7;
  EXPECT_EQ(enc_api_strings_to_utf8(e.env, nullptr, 4, &conv), 0);
  EXPECT_EQ(conv.count, 7);
}

TEST(EncodingToUtf8, ArrayStopsAtFirstFailure) {
  EncEnv e("UTF-8");
  const char* in[] = {"\xC3\xA9", "bad\xFF", "x"};
  vrnencstrings conv{};
  EXPECT_EQ(enc_api_strings_to_utf8(e.env, in, 3, &conv), VRNERR_ENCODING_CONVERSION);
  EXPECT_EQ(conv.count, 1);
  enc_free_converted_strings(e.env, &conv);
}

TEST(EncodingToUtf8, Latin1ToUtf8) {
  EncEnv e;
  char* out = nullptr;
  ASSERT_EQ(enc_latin1_to_utf8(e.env, "caf\xE9.lp", &out), 0);
  EXPECT_STREQ(out, "caf\xC3\xA9.lp");
  mem_free_null(e.env->allocator, &out);
  ASSERT_EQ(enc_latin1_to_utf8(e.env, "", &out), 0);
  EXPECT_STREQ(out, "");
  mem_free_null(e.env->allocator, &out);
  EXPECT_EQ(enc_latin1_to_utf8(e.env, nullptr, &out), 0);
  EXPECT_EQ(out, nullptr);

  e.alloc.arm(1, false);
  EXPECT_EQ(enc_latin1_to_utf8(e.env, "x", &out), VRNERR_NO_MEMORY);
  EXPECT_EQ(out, nullptr);
}

}  // namespace
