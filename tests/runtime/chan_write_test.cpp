// Channel writers: cleaning to UTF-8, character counts, cuts of long texts
// and what destinations receive.
#include <gtest/gtest.h>

#include <string>

#include "io/textstream.h"
#include "msg_test_env.h"
#include "runtime/chan.h"

namespace {

struct Cleaning {
  const char* name;
  const char* in;
  const char* out;
  int chars;
};

constexpr Cleaning kCleaning[] = {
    {"ascii", "abc", "abc", 3},
    {"ff_in_the_middle",
     "ab\xFF"
     "cd",
     "abcd", 4},
    {"fe_dropped",
     "\xFE"
     "x",
     "x", 1},
    {"two_byte_kept", "caf\xC3\xA9", "caf\xC3\xA9", 4},
    {"lone_continuation",
     "a\xA9"
     "b",
     "ab", 2},
    {"overlong_c0_80",
     "a\xC0\x80"
     "b",
     "ab", 2},
    {"three_byte_fast_path", "\xE2\x82\xAC", "\xE2\x82\xAC", 1},
    {"three_byte_e0_valid", "\xE0\xA4\x85", "\xE0\xA4\x85", 1},
    {"three_byte_e0_overlong", "x\xE0\x80\x80y", "xy", 2},
    {"surrogate_dropped", "x\xED\xA0\x80y", "xy", 2},
    {"four_byte_kept", "\xF0\x9F\x98\x80!", "\xF0\x9F\x98\x80!", 2},
    {"beyond_10ffff", "x\xF4\x90\x80\x80y", "xy", 2},
    {"cut_at_end", "ab\xC3", "ab", 2},
    {"lead_without_trail",
     "\xC3"
     "A",
     "A", 1},
    {"f8_lead",
     "\xF8\x88\x80\x80\x80"
     "z",
     "z", 1},
};

class ChanCleaning : public ::testing::TestWithParam<Cleaning> {};

int format_utf8(char* buf, size_t size, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int n = chan_vformat_utf8(buf, size, format, args);
  va_end(args);
  return n;
}

std::string long_text(size_t n, char c) { return std::string(n, c); }

}  // namespace

TEST_P(ChanCleaning, PrintfWritesCleanedTextAndCountsCharacters) {
  MsgEnv m;
  Capture cap;
  m.capture(m.env->chan_log, &cap);
  EXPECT_EQ(chan_printf(m.env, m.env->chan_log, "%s", GetParam().in), GetParam().chars);
  EXPECT_EQ(cap.text, GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(Utf8, ChanCleaning, ::testing::ValuesIn(kCleaning),
                         [](const ::testing::TestParamInfo<Cleaning>& info) {
                           return std::string(info.param.name);
                         });

TEST(ChanWrite, PutsPassesTextAsItStands) {
  MsgEnv m;
  Capture cap;
  vrntextstream* s = m.open_plain_sink(&cap);
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(chan_add_owned_stream_dest(m.env, m.env->chan_results, s), 0);
  EXPECT_EQ(chan_puts(m.env, m.env->chan_results, "a\xFF\xC3\xA9"), 3);
  EXPECT_EQ(cap.text, "a\xFF\xC3\xA9");
  cap.text.clear();
  EXPECT_EQ(chan_puts(m.env, m.env->chan_results, nullptr), 0);
  EXPECT_EQ(cap.text, "");
}

TEST(ChanWrite, FunctionDestinationGetsItsEncoding) {
  MsgEnv m;
  ASSERT_EQ(param_set_str(m.env, MsgEnv::kFuncDestEncoding, ""), 0);
  Capture latin1;
  m.capture(m.env->chan_log, &latin1);  // interface encoding ISO-8859-1
  ASSERT_EQ(param_set_str(m.env, MsgEnv::kFuncDestEncoding, "UTF-16LE"), 0);
  struct Units {
    std::string bytes;
  } utf16;
  auto keep_units = [](void* h, const char* text) {
    size_t n = 0;
    while (text[n] != 0 || text[n + 1] != 0) n += 2;  // two zero bytes end the text
    static_cast<Units*>(h)->bytes.assign(text, n);
  };
  ASSERT_EQ(chan_add_func_dest(m.env, m.env->chan_log, &utf16, keep_units), 0);
  EXPECT_EQ(chan_printf(m.env, m.env->chan_log, "caf\xC3\xA9"), 4);
  EXPECT_EQ(latin1.text, "caf\xE9");
  EXPECT_EQ(utf16.bytes, std::string("c\0a\0f\0\xE9\0", 8));
}

TEST(ChanWrite, LongTextsAreCutNeverOverrun) {
  MsgEnv m;
  Capture cap;
  m.capture(m.env->chan_log, &cap);
  const std::string big = long_text(5000, 'x');
  EXPECT_EQ(chan_printf(m.env, m.env->chan_log, "%s", big.c_str()), 2047);
  EXPECT_EQ(cap.text, big.substr(0, 2047));
  cap.text.clear();
  EXPECT_EQ(chan_printf_alloc(m.alloc.get(), m.env->chan_log, "%s", big.c_str()), 2047);
  EXPECT_EQ(cap.text.size(), 2047u);
  // A cut inside a two-byte character drops its first half.
  char buf[8];
  EXPECT_EQ(format_utf8(buf, sizeof buf, "%s", "abcdef\xC3\xA9"), 6);
  EXPECT_STREQ(buf, "abcdef");
}

namespace {
int vmsg(vrnenv* env, vrnchannel* ch, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int n = chan_vmsg(env, ch, format, args);
  va_end(args);
  return n;
}
}  // namespace

TEST(ChanWrite, VmsgCutsAt1023Bytes) {
  MsgEnv m;
  Capture cap;
  m.capture(m.env->chan_warning, &cap);
  const std::string big = long_text(3000, 'y');
  EXPECT_EQ(vmsg(m.env, m.env->chan_warning, "%s", big.c_str()), 1023);
  EXPECT_EQ(cap.text, big.substr(0, 1023));
}

TEST(ChanWrite, NoDestinationStillCounts) {
  MsgEnv m;
  EXPECT_EQ(chan_printf(m.env, m.env->chan_log, "%d apples\n", 12), 10);
  EXPECT_EQ(chan_printf(m.env, nullptr, "abc"), 3);
  EXPECT_EQ(m.alloc.live, m.baseline);  // no screen stream was opened
}

TEST(ChanWrite, EveryDestinationGetsEachMessageNewestFirst) {
  MsgEnv m;
  std::string order;
  struct Tag {
    std::string* order;
    char tag;
  } first{&order, '1'}, second{&order, '2'};
  auto fn = [](void* h, const char* text) {
    auto* t = static_cast<Tag*>(h);
    *t->order += t->tag;
    *t->order += text;
  };
  ASSERT_EQ(chan_add_func_dest(m.env, m.env->chan_log, &first, fn), 0);
  ASSERT_EQ(chan_add_func_dest(m.env, m.env->chan_log, &second, fn), 0);
  chan_printf(m.env, m.env->chan_log, "m;");
  EXPECT_EQ(order, "2m;1m;");
}
