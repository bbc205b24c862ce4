#include <gtest/gtest.h>

#include <thread>

#include "runtime/mem.h"
#include "test_allocator.h"

namespace {

TEST(MemTls, SwapInstallsPerThreadAndRestoreHonoursTheMark) {
  TestAllocator ta;
  vrnallocator* prev = mem_tls_swap(ta.get());
  EXPECT_EQ(mem_tls_get(), ta.get());
  void* p = mem_tls_malloc(32);
  p = mem_tls_realloc(p, 64);
  EXPECT_EQ(ta.live, 1);
  EXPECT_EQ(ta.requests, 2);

  vrnallocator* seen_by_other = ta.get();
  std::thread([&] { seen_by_other = mem_tls_get(); }).join();
  EXPECT_EQ(seen_by_other, nullptr);

  mem_tls_restore(tlsAllocatorUnchanged);
  EXPECT_EQ(mem_tls_get(), ta.get());
  mem_tls_free(p);
  EXPECT_EQ(ta.live, 0);
  mem_tls_restore(prev);
  EXPECT_EQ(mem_tls_get(), prev);
}

TEST(MemTls, WithNothingInstalledTheDefaultRecordServes) {
  std::thread([] {
    ASSERT_EQ(mem_tls_get(), nullptr);
    void* p = mem_tls_malloc(16);
    ASSERT_NE(p, nullptr);
    p = mem_tls_realloc(p, 4000);
    ASSERT_NE(p, nullptr);
    mem_tls_free(p);
  }).join();
}

TEST(MemTls, XmlSuiteGoesThroughTheInstalledRecord) {
  TestAllocator ta;
  vrnallocator* prev = mem_tls_swap(ta.get());
  void* p = mem_xml_malloc(10);
  p = mem_xml_realloc(p, 100);
  EXPECT_EQ(ta.live, 1);
  mem_xml_free(p);
  EXPECT_EQ(ta.live, 0);
  mem_tls_restore(prev);
}

}  // namespace
