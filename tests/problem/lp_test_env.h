// An environment over a counting allocator for the problem-object tests,
// reached through its working record; closing it must leave no block behind.
#pragma once

#include <gtest/gtest.h>

#include "../runtime/test_allocator.h"
#include "problem/lp.h"
#include "runtime/mem.h"
#include "varno.h"

struct LpEnv {
  TestAllocator alloc;
  VRNENV handle = nullptr;
  vrnenv* env = nullptr;
  LpEnv() {
    int status = -1;
    handle = VRNEopenVARNOallocator(alloc.get(), &status);
    EXPECT_EQ(status, 0);
    env = handle->internal;
  }
  ~LpEnv() {
    EXPECT_EQ(VRNcloseVARNO(&handle), 0);
    EXPECT_EQ(alloc.live, 0) << "blocks leaked";
  }
  template <class T>
  T* array(std::initializer_list<T> values, size_t cap) {
    T* p = static_cast<T*>(mem_calloc(env->allocator, cap, sizeof(T)));
    size_t i = 0;
    for (T v : values) p[i++] = v;
    return p;
  }
};
