// A small environment for the error, channel and text-stream tests: a zeroed
// record with a counting allocator, its parameter blocks at their defaults,
// its own mutex and four initialised channels, plus a function destination
// that collects what it receives.
#pragma once

#include <gtest/gtest.h>
#include <pthread.h>

#include <memory>
#include <string>

#include "io/textstream.h"
#include "params/params.h"
#include "runtime/chan.h"
#include "runtime/env.h"
#include "test_allocator.h"

// Collects every text a function destination receives.
struct Capture {
  std::string text;
  int calls = 0;
  static void receive(void* handle, const char* msg) {
    auto* c = static_cast<Capture*>(handle);
    c->text += msg;
    ++c->calls;
  }
};

struct MsgEnv {
  TestAllocator alloc;
  std::unique_ptr<vrnenv> rec = std::make_unique<vrnenv>();
  vrnenv* env = rec.get();
  int64_t baseline = 0;  // live blocks of the set-up; a test adds none that stay
  MsgEnv() {
    env->allocator = alloc.get();
    env->self = env;
    pthread_mutex_init(&env->own_mutex_storage, nullptr);
    env->own_mutex = &env->own_mutex_storage;
    for (vrnchannel& ch : env->channels) chan_init(env, &ch);
    env->chan_error = &env->channels[0];
    env->chan_warning = &env->channels[1];
    env->chan_results = &env->channels[2];
    env->chan_log = &env->channels[3];
    EXPECT_EQ(param_blocks_create(env), 0);
    EXPECT_EQ(param_set_defaults(env, 1), 0);
    // Captures compare bytes: function destinations get UTF-8 unless a test
    // asks for another encoding.
    EXPECT_EQ(param_set_str(env, kFuncDestEncoding, "UTF-8"), 0);
    baseline = alloc.live;
  }
  static constexpr int kFuncDestEncoding = 1134;
  ~MsgEnv() {
    env_set_log_file(env, nullptr, nullptr);
    for (vrnchannel& ch : env->channels) chan_clear(env, &ch);
    param_blocks_free(env);
    pthread_mutex_destroy(&env->own_mutex_storage);
    EXPECT_EQ(alloc.live, 0) << "blocks leaked";
  }
  // A stream without encoding that hands every text to cap, or NULL.
  vrntextstream* open_plain_sink(Capture* cap) {
    vrntextstream* s = nullptr;
    EXPECT_EQ(textstream_open(nullptr, env, nullptr, nullptr, nullptr, Capture::receive, nullptr,
                              nullptr, nullptr, 0, cap, "no_encoding", 1, &s),
              0);
    return s;
  }
  // Routes a channel into a capture.
  void capture(vrnchannel* ch, Capture* c) {
    ASSERT_EQ(chan_add_func_dest(env, ch, c, Capture::receive), 0);
  }
};
