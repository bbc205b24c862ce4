// An environment for the reader tests: a counting allocator, the four
// channels captured into strings (screen output off), and helpers that open
// a text stream over a string. Closing it must leave no block behind.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "../runtime/test_allocator.h"
#include "io/textstream.h"
#include "params/params.h"
#include "runtime/chan.h"
#include "runtime/env.h"
#include "varno.h"

struct FormatsEnv {
  TestAllocator alloc;
  VRNENV handle = nullptr;
  vrnenv* env = nullptr;
  std::string errors, warnings, results, log;

  static void take(void* handle, const char* msg) { *static_cast<std::string*>(handle) += msg; }

  FormatsEnv() {
    int status = -1;
    handle = VRNEopenVARNOallocator(alloc.get(), &status);
    EXPECT_EQ(status, 0);
    env = handle->internal;
    chan_remove_default_dest(env->chan_error);
    chan_remove_default_dest(env->chan_warning);
    chan_remove_default_dest(env->chan_results);
    chan_remove_default_dest(env->chan_log);
    EXPECT_EQ(param_set_str(env, 1134, "UTF-8"), 0);
    EXPECT_EQ(chan_add_func_dest(env, env->chan_error, &errors, take), 0);
    EXPECT_EQ(chan_add_func_dest(env, env->chan_warning, &warnings, take), 0);
    EXPECT_EQ(chan_add_func_dest(env, env->chan_results, &results, take), 0);
    EXPECT_EQ(chan_add_func_dest(env, env->chan_log, &log, take), 0);
  }
  ~FormatsEnv() {
    EXPECT_EQ(VRNcloseVARNO(&handle), 0);
    EXPECT_EQ(alloc.live, 0) << "blocks leaked";
  }
  void clear() { errors.clear(), warnings.clear(), results.clear(), log.clear(); }

  // A reading stream over text (kept alive by the caller), automatic
  // compression, no conversion.
  vrntextstream* open_text(const std::string& text) {
    vrntextstream* s = nullptr;
    EXPECT_EQ(textstream_open(nullptr, env, nullptr, text.data(), nullptr, nullptr, nullptr, "r",
                              nullptr, text.size(), nullptr, "no_encoding", 4, &s),
              0);
    return s;
  }
  // The stream reads the caller's text in place: a temporary would be gone
  // before the first read.
  vrntextstream* open_text(std::string&&) = delete;
  void close(vrntextstream** s) { textstream_close(env->allocator, 0, s); }
};
