// Reading text streams: line pieces that never split a character, decoding
// through converters that refuse malformed input, characters, raw bytes,
// putting bytes back under a new encoding, the end and the sticky error.
#include <gtest/gtest.h>
#include <stdio.h>
#include <unistd.h>

#include <string>

#include "../runtime/msg_test_env.h"
#include "io/textstream.h"

namespace {

// The block stays the caller's: data must outlive the stream.
vrntextstream* open_block(MsgEnv& m, const std::string& data, const char* encoding) {
  vrntextstream* s = nullptr;
  EXPECT_EQ(textstream_open(nullptr, m.env, nullptr, data.data(), nullptr, nullptr, nullptr, "rb",
                            nullptr, data.size(), nullptr, encoding, 1, &s),
            0);
  return s;
}

// Every piece textstream_read gives with buffers of `size` bytes, to the end.
std::string pieces(vrntextstream* s, int64_t size, int* rc_out) {
  std::string out;
  char buf[256];
  for (;;) {
    int64_t len = -1;
    const int rc = textstream_read(buf, size, &len, s, '\n');
    if (rc != 0) {
      *rc_out = rc;
      return out;
    }
    if (len == 0) break;
    out += std::string(buf, static_cast<size_t>(len)) + "|";
  }
  *rc_out = 0;
  return out;
}

struct ReadCaseTextstreamRead {
  const char* name;
  const char* encoding;
  std::string data;
  int64_t size;
  const char* expected;  // pieces joined by '|'
  int status;            // of the read that ends the data
};

const ReadCaseTextstreamRead kTextstreamReadReadCases[] = {
    {"LongLineComesInPieces", "ISO-8859-1", std::string(20, 'a') + "\nb", 10,
     "aaaaaaaaa|aaaaaaaaa|aa\n|b|", 0},
    {"CutBacksOffToTheCharactersStart", "UTF-8",
     "aaaaaaaa\xC3\xA9"
     "b\n",
     10,
     "aaaaaaaa|\xC3\xA9"
     "b\n|",
     0},
    {"Latin1BecomesUtf8", "ISO-8859-1", "caf\xE9\n", 64, "caf\xC3\xA9\n|", 0},
    {"Utf16LeBecomesUtf8", "UTF-16LE", std::string("h\0\xE9\0\n\0x\0", 8), 64, "h\xC3\xA9\n|x|", 0},
    {"DecomposedTextIsComposed", "UTF-8", "e\xCC\x81\n", 64, "\xC3\xA9\n|", 0},
    {"NoEncodingPassesBytes", "no_encoding", "\xFF\xFE\n", 64, "\xFF\xFE\n|", 0},
    {"MalformedUtf8IsRefused", "UTF-8", "ab\xFF\n", 64, "", 1235},
    {"CharacterCutByTheEndIsRefused", "UTF-8", "ab\xC3", 64, "", 1235},
    {"OddUtf16TailIsRefused", "UTF-16LE", std::string("a\0b", 3), 64, "", 1235},
};

class LineRead : public ::testing::TestWithParam<ReadCaseTextstreamRead> {};

}  // namespace

TEST_P(LineRead, GivesTheExpectedPieces) {
  const ReadCaseTextstreamRead& c = GetParam();
  MsgEnv m;
  vrntextstream* s = open_block(m, c.data, c.encoding);
  ASSERT_NE(s, nullptr);
  int rc = -1;
  EXPECT_EQ(pieces(s, c.size, &rc), c.expected);
  EXPECT_EQ(rc, c.status);
  EXPECT_EQ(textstream_close(m.alloc.get(), 0, &s), c.status);
}

INSTANTIATE_TEST_SUITE_P(TextStream, LineRead, ::testing::ValuesIn(kTextstreamReadReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextStream, CharactersAndRawBytesShareTheData) {
  MsgEnv m;
  const std::string chars = "a\xC3\xA9\xE2\x82\xAC";
  vrntextstream* s = open_block(m, chars, "UTF-8");
  ASSERT_NE(s, nullptr);
  int32_t cp = 0;
  for (int32_t want : {0x61, 0xE9, 0x20AC, -1}) {
    EXPECT_EQ(textstream_getchar(s, &cp), 0);
    EXPECT_EQ(cp, want);
  }
  EXPECT_EQ(textstream_rewind(s), 0);
  EXPECT_EQ(textstream_getchar(s, &cp), 0);
  EXPECT_EQ(cp, 0x61);
  EXPECT_EQ(textstream_close(m.alloc.get(), 0, &s), 0);

  // Ten bytes in elements of four: two whole elements, then the tail alone.
  const std::string digits = "0123456789";
  s = open_block(m, digits, "no_encoding");
  char buf[16] = {};
  EXPECT_EQ(textstream_read_raw(buf, 4, 3, s), 2u);
  EXPECT_EQ(std::string(buf, 8), "01234567");
  EXPECT_EQ(textstream_read_raw(buf, 1, 8, s), 2u);
  EXPECT_EQ(std::string(buf, 2), "89");
  int flag = 0;
  EXPECT_EQ(textstream_eof(s, &flag), 0);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(textstream_close(m.alloc.get(), 0, &s), 0);
}

TEST(TextStream, NewEncodingDecodesOnlyUnreadBytes) {
  MsgEnv m;
  const std::string raw_first = "abcd\xE9\n";
  vrntextstream* s = open_block(m, raw_first, "no_encoding");
  char buf[32];
  int64_t len = 0;
  EXPECT_EQ(textstream_read_raw(buf, 1, 4, s), 4u);
  EXPECT_EQ(textstream_set_encoding(s, "ISO-8859-1"), 0);
  EXPECT_STREQ(textstream_encoding_name(s), "ISO-8859-1");
  EXPECT_EQ(textstream_gets(buf, sizeof buf, &len, s), 0);
  EXPECT_STREQ(buf, "\xC3\xA9\n");
  EXPECT_EQ(textstream_set_encoding(s, "UTF-8"), 1003);  // already has one
  EXPECT_EQ(textstream_close(m.alloc.get(), 0, &s), 1003);

  // After a line read, the decoded rest is decoded again.
  const std::string line_first = "x\n\xE9\n";
  s = open_block(m, line_first, "no_encoding");
  EXPECT_EQ(textstream_gets(buf, sizeof buf, &len, s), 0);
  EXPECT_STREQ(buf, "x\n");
  EXPECT_EQ(textstream_set_encoding(s, "bogus-encoding-name"), 1235);
  s->status = 0;
  EXPECT_EQ(textstream_set_encoding(s, "ISO-8859-1"), 0);
  EXPECT_EQ(textstream_gets(buf, sizeof buf, &len, s), 0);
  EXPECT_STREQ(buf, "\xC3\xA9\n");
  EXPECT_EQ(textstream_close(m.alloc.get(), 0, &s), 0);
}

TEST(TextStream, DeviceErrorIsTheFirstErrorAtClose) {
  MsgEnv m;
  const std::string path = ::testing::TempDir() + "varno_ts_w_" + std::to_string(getpid());
  for (int caller : {0, 1001}) {
    FILE* f = fopen(path.c_str(), "w");  // reading a write-only FILE fails
    ASSERT_NE(f, nullptr);
    vrntextstream* s = nullptr;
    ASSERT_EQ(textstream_open(nullptr, m.env, nullptr, nullptr, f, nullptr, nullptr, "r", nullptr,
                              0, nullptr, "UTF-8", 1, &s),
              0);
    char buf[16];
    int64_t len = 0;
    EXPECT_EQ(textstream_gets(buf, sizeof buf, &len, s), 1426);
    int flag = 0;
    EXPECT_EQ(textstream_error(s, &flag), 1426);
    EXPECT_EQ(flag, 1);
    textstream_set_error(s, 1235);  // a later error does not replace it
    EXPECT_EQ(textstream_close(m.alloc.get(), caller, &s), caller != 0 ? caller : 1426);
    fclose(f);
  }
  unlink(path.c_str());
}

TEST(TextStream, EndOfAnEmptyFileIsSeenByAReadFirst) {
  MsgEnv m;
  const std::string path = ::testing::TempDir() + "varno_ts_e_" + std::to_string(getpid());
  fclose(fopen(path.c_str(), "w"));
  vrntextstream* s = nullptr;
  ASSERT_EQ(textstream_open(nullptr, m.env, path.c_str(), nullptr, nullptr, nullptr, nullptr, "rb",
                            nullptr, 0, nullptr, nullptr, 1, &s),
            0);
  int flag = -1;
  EXPECT_EQ(textstream_eof(s, &flag), 0);
  EXPECT_EQ(flag, 0);
  char buf[8];
  int64_t len = -1;
  EXPECT_EQ(textstream_gets(buf, sizeof buf, &len, s), 0);
  EXPECT_EQ(len, 0);
  EXPECT_EQ(textstream_eof(s, &flag), 0);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(textstream_close(m.alloc.get(), 0, &s), 0);
  unlink(path.c_str());
}

TEST(TextStream, ConsoleKeepsACharacterThatDoesNotFit) {
  MsgEnv m;
  const std::string path = ::testing::TempDir() + "varno_ts_c_" + std::to_string(getpid());
  FILE* f = fopen(path.c_str(), "w");
  fputs("ab\xC3\xA9\n", f);
  fclose(f);
  ASSERT_NE(freopen(path.c_str(), "r", stdin), nullptr);
  vrntextstream* s = nullptr;
  ASSERT_EQ(textstream_open(nullptr, m.env, nullptr, nullptr, stdin, nullptr, nullptr, "r", nullptr,
                            0, nullptr, "UTF-8", 1, &s),
            0);
  char buf[8];
  int64_t len = 0;
  EXPECT_EQ(textstream_gets(buf, 4, &len, s), 0);
  EXPECT_STREQ(buf, "ab");
  EXPECT_EQ(textstream_gets(buf, sizeof buf, &len, s), 0);
  EXPECT_STREQ(buf, "\xC3\xA9\n");
  EXPECT_EQ(textstream_gets(buf, sizeof buf, &len, s), 0);
  EXPECT_EQ(len, 0);
  EXPECT_EQ(textstream_close(m.alloc.get(), 0, &s), 0);
  unlink(path.c_str());
}
