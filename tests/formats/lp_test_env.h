// An environment over a counting allocator whose error and warning channels
// go to captures, with the LP byte classes and text streams over strings.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "../runtime/test_allocator.h"
#include "formats/lpread.h"
#include "io/textstream.h"
#include "runtime/env.h"
#include "varno.h"

inline void lp_test_capture(void* handle, const char* text) {
  *static_cast<std::string*>(handle) += text;
}

struct LpEnv {
  TestAllocator alloc;
  VRNENV env = nullptr;
  std::string errors;
  std::string warnings;
  uint32_t classes[256];
  LpEnv() {
    int status = -1;
    env = VRNEopenVARNOallocator(alloc.get(), &status);
    EXPECT_EQ(status, 0);
    VRNCHNL results, warning, error, log;
    EXPECT_EQ(VRNgetchannels(env, &results, &warning, &error, &log), 0);
    EXPECT_EQ(VRNdisconnectchannel(env, error), 0);
    EXPECT_EQ(VRNaddfuncdest(env, error, &errors, lp_test_capture), 0);
    EXPECT_EQ(VRNdisconnectchannel(env, warning), 0);
    EXPECT_EQ(VRNaddfuncdest(env, warning, &warnings, lp_test_capture), 0);
    lp_charclass_init(classes);
  }
  ~LpEnv() {
    EXPECT_EQ(VRNcloseVARNO(&env), 0);
    EXPECT_EQ(alloc.live, 0) << "blocks leaked";
  }
  // A reading stream over text (kept alive by the caller).
  vrntextstream* open(const std::string& text) {
    vrntextstream* s = nullptr;
    EXPECT_EQ(
        textstream_open(nullptr, env, nullptr, text.data(), nullptr, nullptr, nullptr, "r", nullptr,
                        text.size(), nullptr, "no_encoding", VRN_TEXT_NO_COMPRESSION, &s),
        0);
    return s;
  }
  // The stream reads the caller's text in place: a temporary would be gone
  // before the first read.
  vrntextstream* open(std::string&&) = delete;
  void close(vrntextstream** s) { textstream_close(env->allocator, 0, s); }
};
