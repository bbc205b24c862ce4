// Shared pieces of the presolve tests: an environment over a counting
// allocator that captures the results channel.
#pragma once

#include <gtest/gtest.h>
#include <math.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "../runtime/test_allocator.h"
#include "params/params.h"
#include "presolve/presolve_internal.h"
#include "runtime/env.h"
#include "runtime/mem.h"
#include "varno.h"

struct PresolveEnv {
  TestAllocator alloc;
  VRNENV handle = nullptr;
  vrnenv* env = nullptr;
  std::string results;  // what the results channel printed
  PresolveEnv() {
    int status = -1;
    handle = VRNEopenVARNOallocator(alloc.get(), &status);
    EXPECT_EQ(status, 0);
    env = handle->internal;
    VRNCHNL res = nullptr, warn = nullptr, err = nullptr, log = nullptr;
    EXPECT_EQ(VRNgetchannels(handle, &res, &warn, &err, &log), 0);
    EXPECT_EQ(VRNaddfuncdest(handle, res, &results, &PresolveEnv::take), 0);
  }
  ~PresolveEnv() {
    EXPECT_EQ(VRNcloseVARNO(&handle), 0);
    EXPECT_EQ(alloc.live, 0) << "blocks leaked";
  }
  static void take(void* handle, const char* msg) { *static_cast<std::string*>(handle) += msg; }
};
