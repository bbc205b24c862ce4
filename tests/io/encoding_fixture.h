// A minimal environment for the encoding tests: a zeroed record whose only
// live parts are the fields the conversions use.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "io/encoding.h"
#include "runtime/env.h"

struct EncEnv {
  std::unique_ptr<vrnenv> rec = std::make_unique<vrnenv>();
  vrnenv* env = rec.get();

  explicit EncEnv(const char* encoding = "ISO-8859-1") {
    env->self = env;
    if (encoding != nullptr) EXPECT_EQ(enc_env_open(env, encoding), 0) << encoding;
  }
  ~EncEnv() { enc_env_close(env); }
};
