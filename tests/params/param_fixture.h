// An environment for the parameter tests: a zeroed record with a counting
// allocator over the test allocator, the six blocks at their defaults and the
// interface converter and the four channels of a new environment.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "../runtime/test_allocator.h"
#include "io/encoding.h"
#include "params/params.h"
#include "runtime/chan.h"
#include "runtime/env.h"
#include "runtime/mem.h"

struct ParamEnv {
  TestAllocator client;
  vrnallocrec alloc;
  std::unique_ptr<vrnenv> rec = std::make_unique<vrnenv>();
  vrnenv* env = rec.get();

  ParamEnv() {
    mem_alloc_init_counting(&alloc, client.get());
    env->allocator = &alloc.fns;
    env->self = env;
    env->internal = env;
    pthread_mutex_init(&env->own_mutex_storage, nullptr);
    env->own_mutex = &env->own_mutex_storage;
    for (vrnchannel& c : env->channels) chan_init(env, &c);
    env->chan_error = &env->channels[0];
    env->chan_warning = &env->channels[1];
    env->chan_results = &env->channels[2];
    env->chan_log = &env->channels[3];
    EXPECT_EQ(enc_env_open(env, "ISO-8859-1"), 0);
    EXPECT_EQ(param_blocks_create(env), 0);
    EXPECT_EQ(param_set_defaults(env, 1), 0);
  }
  ~ParamEnv() {
    param_blocks_free(env);
    enc_env_close(env);
    for (vrnchannel& c : env->channels) chan_clear(env, &c);
    pthread_mutex_destroy(&env->own_mutex_storage);
    EXPECT_EQ(client.live, 0) << "blocks leaked";
  }
};
