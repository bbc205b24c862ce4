// A minimal environment for the encoding tests: a zeroed record whose only
// live parts are the fields the conversions use, with a counting allocator so
// that every test can check that no block outlives the call.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../runtime/test_allocator.h"
#include "io/encoding.h"
#include "runtime/env.h"
#include "runtime/mem.h"

struct EncEnv {
  std::unique_ptr<vrnenv> rec = std::make_unique<vrnenv>();
  vrnenv* env = rec.get();
  TestAllocator alloc;

  explicit EncEnv(const char* encoding = "ISO-8859-1") {
    env->self = env;
    env->allocator = alloc.get();
    if (encoding != nullptr) EXPECT_EQ(enc_env_open(env, encoding), 0) << encoding;
  }
  ~EncEnv() {
    enc_env_close(env);
    EXPECT_EQ(alloc.live, 0) << "blocks left by the conversions";
  }
};

// Runs `call` with the k-th and every later allocation failing, for k = 1,
// 2, ... until a run meets no failure: each failing run must give 1001 and
// leave no block behind. Returns the status of the run that met none.
template <class Call>
int sweep_out_of_memory(EncEnv& e, Call call) {
  for (int k = 1;; ++k) {
    e.alloc.arm(k, true);
    const int rc = call();
    e.alloc.disarm();
    if (e.alloc.injected == 0) return rc;
    EXPECT_EQ(rc, VRNERR_NO_MEMORY) << "request " << k << " failing";
    EXPECT_EQ(e.alloc.live, 0) << "request " << k << " failing";
  }
}

// Bytes including embedded zeros, for text in the wide encodings.
inline std::string bytes(const char* s, size_t n) { return std::string(s, n); }
