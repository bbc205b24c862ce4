// A small environment for the error, channel and text-stream tests: a zeroed
// record with a counting allocator, its own mutex and four initialised
// channels, plus a function destination that collects what it receives.
#pragma once

#include <gtest/gtest.h>
#include <pthread.h>

#include <memory>
#include <string>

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
  int params_stand_in = 0;  // env_is_valid needs a main parameter block

  MsgEnv() {
    env->allocator = alloc.get();
    env->self = env;
    env->params = reinterpret_cast<vrnparams*>(&params_stand_in);
    pthread_mutex_init(&env->own_mutex_storage, nullptr);
    env->own_mutex = &env->own_mutex_storage;
    for (vrnchannel& ch : env->channels) chan_init(env, &ch);
    env->chan_error = &env->channels[0];
    env->chan_warning = &env->channels[1];
    env->chan_results = &env->channels[2];
    env->chan_log = &env->channels[3];
  }
  ~MsgEnv() {
    env_set_log_file(env, nullptr, nullptr);
    for (vrnchannel& ch : env->channels) chan_clear(env, &ch);
    pthread_mutex_destroy(&env->own_mutex_storage);
    EXPECT_EQ(alloc.live, 0) << "blocks leaked";
  }
  // Routes a channel into a capture.
  void capture(vrnchannel* ch, Capture* c) {
    ASSERT_EQ(chan_add_func_dest(env, ch, c, Capture::receive), 0);
  }
};
