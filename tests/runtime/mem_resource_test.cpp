#include <gtest/gtest.h>

#include <new>
#include <vector>

#include "runtime/mem.h"
#include "test_allocator.h"

namespace {

TEST(MemResource, ContainersTakeTheirMemoryThroughTheRecord) {
  TestAllocator ta;
  {
    MemResource res(ta.get());
    std::pmr::vector<double> v(&res);
    for (int i = 0; i < 1000; ++i) v.push_back(i);
    EXPECT_GT(ta.live, 0);
    EXPECT_GT(ta.requests, 0);
    struct alignas(64) Wide {
      double d[8];
    };
    std::pmr::vector<Wide> w(3, &res);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(w.data()) % 64, 0u);
    MemResource same(ta.get());
    EXPECT_TRUE(res.is_equal(same));
    EXPECT_FALSE(res.is_equal(*std::pmr::new_delete_resource()));
  }
  EXPECT_EQ(ta.live, 0);
}

TEST(MemResource, AFailedRequestThrowsBadAlloc) {
  TestAllocator ta;
  MemResource res(ta.get());
  std::pmr::vector<int> v(&res);
  ta.arm(1, true);
  EXPECT_THROW(v.resize(100), std::bad_alloc);
  ta.disarm();
  EXPECT_EQ(ta.injected, 1);
}

}  // namespace
