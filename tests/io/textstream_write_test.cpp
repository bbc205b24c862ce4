// Text streams on a caller's FILE and on a sink function: opening, the sticky
// status, writing and closing.
#include <gtest/gtest.h>
#include <stdio.h>

#include <string>

#include "../runtime/msg_test_env.h"
#include "io/textstream.h"

namespace {

vrntextstream* open_sink(MsgEnv& m, Capture* cap) {
  vrntextstream* s = nullptr;
  EXPECT_EQ(textstream_open(nullptr, m.env, nullptr, nullptr, nullptr, Capture::receive, nullptr,
                            nullptr, nullptr, 0, cap, "no_encoding", 1, &s),
            0);
  return s;
}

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
  vrntextstream* s = open_sink(m, &cap);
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
