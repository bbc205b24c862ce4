// An environment for the parameter tests: a zeroed record with a counting
// allocator over the test allocator, the six blocks at their defaults and the
// interface converter of a new environment.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "io/encoding.h"
#include "params/params.h"
#include "runtime/env.h"
#include "runtime/mem.h"
#include "../runtime/test_allocator.h"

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
    EXPECT_EQ(enc_env_open(env, "ISO-8859-1"), 0);
    EXPECT_EQ(param_blocks_create(env), 0);
    EXPECT_EQ(param_set_defaults(env, 1), 0);
  }
  ~ParamEnv() {
    param_blocks_free(env);
    enc_env_close(env);
    EXPECT_EQ(client.live, 0) << "blocks leaked";
  }
};
