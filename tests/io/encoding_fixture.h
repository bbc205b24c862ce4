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

// Bytes including embedded zeros, for text in the wide encodings.
inline std::string bytes(const char* s, size_t n) { return std::string(s, n); }
