// Text streams on a caller's FILE and on a sink function: opening, the sticky
// status, writing and closing.
#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "../runtime/msg_test_env.h"
#include "io/textstream.h"

namespace {

struct Sticky {
  int held;
  int offered;
  int kept;
};

constexpr Sticky kSticky[] = {
    {0, 5, 5},          {0, 1426, 1426},      {5, 7, 5},       {5, 1426, 1426}, {5, -1423, -1423},
    {1426, 1001, 1426}, {-1423, 1001, -1423}, {1001, 0, 1001},
};

}  // namespace

TEST(TextStream, StickyStatusKeepsTheFirstError) {
  vrntextstream s{};
  for (const Sticky& c : kSticky) {
    s.status = c.held;
    textstream_set_error(&s, c.offered);
    EXPECT_EQ(s.status, c.kept) << c.held << " offered " << c.offered;
  }
}

TEST(TextStream, OpenNeedsACarrier) {
  MsgEnv m;
  vrntextstream* s = reinterpret_cast<vrntextstream*>(&m);
  EXPECT_EQ(textstream_open(nullptr, m.env, nullptr, nullptr, nullptr, nullptr, nullptr, "w",
                            nullptr, 0, nullptr, nullptr, 1, &s),
            1003);
  EXPECT_EQ(s, nullptr);
  EXPECT_EQ(textstream_open(nullptr, m.env, "", nullptr, nullptr, nullptr, nullptr, "w", nullptr, 0,
                            nullptr, nullptr, 1, &s),
            1003);
  for (int k = 1; k <= 2; ++k) {
    Capture cap;
    m.alloc.arm(k, false);
    EXPECT_EQ(textstream_open(nullptr, m.env, nullptr, nullptr, nullptr, Capture::receive, nullptr,
                              nullptr, nullptr, 0, &cap, "no_encoding", 1, &s),
              1001);
    m.alloc.disarm();
    EXPECT_EQ(s, nullptr);
  }
  EXPECT_EQ(textstream_close(m.alloc.get(), 7, nullptr), 7);
}

TEST(TextStream, SinkGetsEachTextWholeAndFindsItsFunction) {
  MsgEnv m;
  Capture cap;
  vrntextstream* s = m.open_plain_sink(&cap);
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(textstream_is_sink(s, &cap, Capture::receive));
  EXPECT_FALSE(textstream_is_sink(s, nullptr, Capture::receive));
  EXPECT_FALSE(textstream_is_file(s, stdout));
  const std::string big(10000, 'z');
  EXPECT_EQ(textstream_printf(m.alloc.get(), s, "%s|%d", big.c_str(), 7), 0);
  EXPECT_EQ(textstream_puts(m.alloc.get(), "end", s), 0);
  EXPECT_EQ(cap.calls, 2);
  EXPECT_EQ(cap.text, big + "|7end");
  EXPECT_EQ(textstream_flush(s), 0);
  EXPECT_EQ(textstream_close(m.alloc.get(), 0, &s), 0);
  EXPECT_EQ(s, nullptr);
}

TEST(TextStream, CallersFileStaysOpenAndCloseReportsTheFirstError) {
  MsgEnv m;
  FILE* f = tmpfile();
  ASSERT_NE(f, nullptr);
  vrntextstream* s = nullptr;
  ASSERT_EQ(textstream_open(nullptr, m.env, nullptr, nullptr, f, nullptr, nullptr, nullptr, nullptr,
                            0, nullptr, "no_encoding", 2, &s),
            0);
  EXPECT_TRUE(textstream_is_file(s, f));
  EXPECT_EQ(s->compression, 1);  // a FILE is written plain whatever was asked
  EXPECT_EQ(textstream_printf(m.alloc.get(), s, "n=%d\n", 42), 0);
  EXPECT_EQ(textstream_write_raw("abcd", 2, 2, s), 2u);
  textstream_set_error(s, 1426);
  EXPECT_EQ(textstream_close(m.alloc.get(), 0, &s), 1426);
  rewind(f);
  char buf[32] = {};
  EXPECT_EQ(fread(buf, 1, sizeof buf - 1, f), 9u);  // still open
  EXPECT_STREQ(buf, "n=42\nabcd");
  fclose(f);
}

namespace {

// Bytes a FILE stream in `encoding` receives for the writes done by `write`.
template <class Write>
std::string file_bytes(MsgEnv& m, const char* encoding, Write write) {
  FILE* f = tmpfile();
  vrntextstream* s = nullptr;
  EXPECT_EQ(textstream_open(nullptr, m.env, nullptr, nullptr, f, nullptr, nullptr, nullptr, nullptr,
                            0, nullptr, encoding, 1, &s),
            0);
  if (s != nullptr) write(s);
  EXPECT_EQ(textstream_close(m.alloc.get(), 0, &s), 0);
  rewind(f);
  std::string out;
  for (int c; (c = fgetc(f)) != EOF;) out += static_cast<char>(c);
  fclose(f);
  return out;
}

}  // namespace

TEST(TextStream, EncodedWritesToAFile) {
  MsgEnv m;
  vrnallocator* a = m.alloc.get();
  EXPECT_EQ(file_bytes(m, "ISO-8859-1",
                       [&](vrntextstream* s) {
                         EXPECT_EQ(textstream_puts(a, "caf\xC3\xA9;", s), 0);
                         EXPECT_EQ(textstream_put_repeat(s, 0xE9, 3), 0);
                         EXPECT_EQ(textstream_put_repeat(s, ' ', 2), 0);
                       }),
            "caf\xE9;\xE9\xE9\xE9  ");
  // A stray byte is skipped, the text before it is written.
  EXPECT_EQ(
      file_bytes(m, "UTF-8",
                 [&](vrntextstream* s) { EXPECT_EQ(textstream_puts(a, "\xC3\xA9x\x80", s), 0); }),
      "\xC3\xA9x");
  // Longer than one chunk through a multi-byte encoding.
  const std::string big(10000, 'q');
  EXPECT_EQ(file_bytes(m, "UTF-16BE",
                       [&](vrntextstream* s) { EXPECT_EQ(textstream_puts(a, big.c_str(), s), 0); })
                .size(),
            20000u);
  vrntextstream* s = nullptr;
  EXPECT_EQ(textstream_open(nullptr, m.env, nullptr, nullptr, stdout, nullptr, nullptr, nullptr,
                            nullptr, 0, nullptr, "no-such-encoding-xyz", 1, &s),
            1235);
  EXPECT_EQ(s, nullptr);
}

TEST(TextStream, CompressionFromTheNamesSuffix) {
  struct Case {
    const char* name;
    int kind;
    size_t suffix;
  };
  constexpr Case kCases[] = {
      {"a.bz2", 3, 4}, {"out.lp.BZ2", 3, 4}, {".bz2", 1, 0}, {"A.GZ", 2, 3}, {".gz", 1, 0},
      {"b.z", 2, 2},   {"x.Z", 2, 2},        {".z", 1, 0},   {"gz", 1, 0},   {"model.lp", 1, 0},
  };
  for (const Case& c : kCases) {
    size_t len = 99, suffix = 99;
    EXPECT_EQ(file_compression_from_name(c.name, &len, &suffix), c.kind) << c.name;
    EXPECT_EQ(len, strlen(c.name)) << c.name;
    EXPECT_EQ(suffix, c.suffix) << c.name;
  }
}

TEST(TextStream, EncodingName) {
  MsgEnv m;
  Capture cap;
  vrntextstream* s = m.open_plain_sink(&cap);
  EXPECT_EQ(textstream_encoding_name(s), nullptr);
  EXPECT_EQ(textstream_close(m.alloc.get(), 0, &s), 0);
  ASSERT_EQ(textstream_open(nullptr, m.env, nullptr, nullptr, stdout, nullptr, nullptr, nullptr,
                            nullptr, 0, nullptr, "UTF-8", 1, &s),
            0);
  EXPECT_STREQ(textstream_encoding_name(s), "UTF-8");
  EXPECT_EQ(textstream_close(m.alloc.get(), 0, &s), 0);
}

TEST(TextStream, UnmappableCharacterIsRefusedNotSubstituted) {
  MsgEnv m;
  FILE* f = tmpfile();
  vrntextstream* s = nullptr;
  ASSERT_EQ(textstream_open(nullptr, m.env, nullptr, nullptr, f, nullptr, nullptr, nullptr, nullptr,
                            0, nullptr, "ISO-8859-1", 1, &s),
            0);
  EXPECT_EQ(textstream_puts(m.alloc.get(), "\xE2\x82\xAC", s), 1235);  // the euro sign
  EXPECT_EQ(textstream_close(m.alloc.get(), 0, &s), 1235);
  EXPECT_EQ(ftell(f), 0);
  fclose(f);
}
