// A small environment for the run frame, limit and termination tests: a
// zeroed record with a counting allocator over a test allocator, parameter
// blocks at their defaults, the process CPU configuration and a tick context
// with a counter of its own.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "params/params.h"
#include "runtime/cpu.h"
#include "runtime/env.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"
#include "test_allocator.h"

struct RunEnv {
  TestAllocator client;
  vrnallocrec counting{};
  std::unique_ptr<vrnenv> rec = std::make_unique<vrnenv>();
  vrntickctx ticks{};
  vrnenv* env = rec.get();

  RunEnv() {
    thr_probe_cpus();
    mem_alloc_init_counting(&counting, client.get());
    env->allocator = &counting.fns;
    env->self = env;
    env->cpu = thr_cpuconfig();
    EXPECT_EQ(param_blocks_create(env), 0);
    param_set_defaults(env, 1);
    EXPECT_EQ(ticks_ctx_init(env, &ticks, nullptr), 0);
    env->tickctx = &ticks;
  }
  ~RunEnv() {
    ticks_ctx_release(env, &ticks);
    param_blocks_free(env);
    EXPECT_EQ(client.live, 0) << "blocks leaked";
  }
};
