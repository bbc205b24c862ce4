// A bare environment for the name-store tests: only an allocator (a counting
// wrapper over a test allocator that can fail on demand and counts live
// blocks). Names need nothing else of an environment.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "problem/names.h"
#include "runtime/env.h"
#include "runtime/mem.h"
#include "../runtime/test_allocator.h"

struct NamesEnv {
  TestAllocator client;
  vrnallocrec counting{};
  std::unique_ptr<vrnenv> rec = std::make_unique<vrnenv>();
  vrnenv* env = rec.get();

  NamesEnv() {
    mem_alloc_init_counting(&counting, client.get());
    env->allocator = &counting.fns;
    env->self = env;
  }
  ~NamesEnv() { EXPECT_EQ(client.live, 0) << "blocks leaked"; }
};

// The names of a store in index order ("<null>" for an entry without text).
inline std::vector<std::string> names_of(const vrnnames* s) {
  std::vector<std::string> out;
  for (int i = 0; i < names_count(s); ++i) {
    const char* n = names_get(s, i);
    out.emplace_back(n != nullptr ? n : "<null>");
  }
  return out;
}
