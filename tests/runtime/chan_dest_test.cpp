// Destinations of a channel: function destinations, the screen, removal,
// flushing and the environment's channel accessors.
#include <gtest/gtest.h>
#include <stdio.h>

#include <string>
#include <thread>

#include "io/textstream.h"
#include "msg_test_env.h"
#include "runtime/chan.h"

TEST(ChanDest, FunctionDestinationArguments) {
  MsgEnv m;
  Capture cap;
  EXPECT_EQ(chan_add_func_dest(m.env, nullptr, &cap, Capture::receive), 1051);
  EXPECT_EQ(chan_add_func_dest(m.env, m.env->chan_log, &cap, nullptr), 1053);
  EXPECT_EQ(chan_del_func_dest(m.env, nullptr, &cap, Capture::receive), 1051);
  EXPECT_EQ(chan_del_func_dest(m.env, m.env->chan_log, &cap, Capture::receive), 1053);
  EXPECT_EQ(m.env->chan_log->head, nullptr);
}

TEST(ChanDest, RemovedFunctionHearsNothingMore) {
  MsgEnv m;
  Capture a, b;
  m.capture(m.env->chan_log, &a);
  m.capture(m.env->chan_log, &b);
  chan_puts(m.env, m.env->chan_log, "one\n");
  // Same function, other handle: only that destination goes.
  Capture never;
  EXPECT_EQ(chan_del_func_dest(m.env, m.env->chan_log, &never, Capture::receive), 1053);
  EXPECT_EQ(chan_del_func_dest(m.env, m.env->chan_log, &a, Capture::receive), 0);
  chan_puts(m.env, m.env->chan_log, "two\n");
  EXPECT_EQ(a.text, "one\n");
  EXPECT_EQ(b.text, "one\ntwo\n");
}

TEST(ChanDest, FailedAllocationLeavesTheChannelUnchanged) {
  MsgEnv m;
  Capture cap;
  for (int k = 1; k <= 2; ++k) {
    m.alloc.arm(k, false);
    EXPECT_EQ(chan_add_func_dest(m.env, m.env->chan_log, &cap, Capture::receive), 1001) << k;
    m.alloc.disarm();
    EXPECT_EQ(m.env->chan_log->head, nullptr);
    EXPECT_EQ(m.alloc.live, m.baseline);
  }
}

TEST(ChanDest, StreamDestinationStaysTheCallers) {
  MsgEnv m;
  Capture cap;
  vrntextstream* s = m.open_plain_sink(&cap);
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(chan_add_stream_dest(m.env, m.env->chan_results, s), 0);
  chan_printf(m.env, m.env->chan_results, "x=%d\n", 3);
  EXPECT_EQ(chan_del_stream_dest(m.env, m.env->chan_results, s), 0);
  EXPECT_EQ(m.env->chan_results->head, nullptr);
  chan_printf(m.env, m.env->chan_results, "lost\n");
  EXPECT_EQ(cap.text, "x=3\n");
  EXPECT_EQ(textstream_close(m.alloc.get(), 0, &s), 0);
}

TEST(ChanDest, DisconnectRemovesEverythingIncludingTheScreen) {
  MsgEnv m;
  Capture cap;
  chan_add_default_dest(m.env->chan_error);
  chan_add_default_dest(m.env->chan_error);  // linked once only
  m.capture(m.env->chan_error, &cap);
  EXPECT_EQ(m.env->chan_error->head->next, &m.env->chan_error->screen);
  EXPECT_EQ(m.env->chan_error->screen.next, nullptr);
  EXPECT_EQ(chan_disconnect(m.env, m.env->chan_error), 0);
  EXPECT_EQ(m.env->chan_error->head, nullptr);
  EXPECT_EQ(m.env->chan_error->screen.flags, 0);
  EXPECT_EQ(m.env->chan_error->screen.mutex, m.env->own_mutex);
  EXPECT_EQ(chan_disconnect(m.env, nullptr), 0);
  EXPECT_EQ(chan_flush(nullptr), 0);
}

TEST(ChanDest, ScreenWritesToStandardOutput) {
  MsgEnv m;
  chan_add_default_dest(m.env->chan_results);
  testing::internal::CaptureStdout();
  chan_printf(m.env, m.env->chan_results, "to the screen %s\n", "now");
  EXPECT_EQ(chan_flush(m.env->chan_results), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "to the screen now\n");
  EXPECT_NE(m.env->chan_results->screen.stream, nullptr);
  chan_remove_default_dest(m.env->chan_results);
  EXPECT_EQ(m.env->chan_results->head, nullptr);
  EXPECT_EQ(m.env->chan_results->screen.stream, nullptr);
  EXPECT_EQ(m.alloc.live, m.baseline);  // the screen stream was closed with the destination
}

TEST(ChanDest, EnvironmentChannels) {
  MsgEnv m;
  VRNCHNL r = nullptr, w = nullptr, e = nullptr, l = nullptr;
  EXPECT_EQ(env_get_channels(m.env, &r, &w, &e, &l), 0);
  EXPECT_EQ(r, m.env->chan_results);
  EXPECT_EQ(w, m.env->chan_warning);
  EXPECT_EQ(e, m.env->chan_error);
  EXPECT_EQ(l, m.env->chan_log);
  EXPECT_EQ(env_get_channels(m.env, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(env_flush_std_channels(m.env), 0);
}

TEST(ChanDest, MessagesFromSeveralThreadsArriveWhole) {
  MsgEnv m;
  Capture cap;  // not thread-safe itself: the destination's mutex serialises it
  m.capture(m.env->chan_log, &cap);
  constexpr int kLines = 500;
  auto writer = [&m](char tag) {
    for (int i = 0; i < kLines; ++i) chan_printf(m.env, m.env->chan_log, "%c%04d\n", tag, i);
  };
  std::thread a(writer, 'a'), b(writer, 'b');
  a.join();
  b.join();
  EXPECT_EQ(cap.calls, 2 * kLines);
  EXPECT_EQ(cap.text.size(), size_t{2 * kLines * 6});
  for (size_t i = 0; i < cap.text.size(); i += 6) {
    ASSERT_TRUE(cap.text[i] == 'a' || cap.text[i] == 'b') << i;
    ASSERT_EQ(cap.text[i + 5], '\n') << i;
  }
}
