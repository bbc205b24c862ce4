#include <gtest/gtest.h>
#include <string.h>

#include "runtime/mem.h"
#include "test_allocator.h"

namespace {

TEST(MemFrame, ReleaseFreesWhatIsStillChained) {
  TestAllocator ta;
  vrnallocframe frame;
  mem_frame_init(&frame, ta.get());
  vrnallocator* f = &frame.rec.fns;
  void* a = f->malloc(f, 10);
  void* b = f->malloc(f, 20);
  void* c = f->malloc(f, 30);
  EXPECT_EQ(ta.live, 3);
  f->free(f, b);
  f->free(f, nullptr);
  EXPECT_EQ(ta.live, 2);
  (void)a;
  (void)c;
  mem_frame_release(&frame);
  EXPECT_EQ(ta.live, 0);
  EXPECT_EQ(frame.newest, nullptr);
}

TEST(MemFrame, CallocReallocAndTheBlockLayerOnTop) {
  TestAllocator ta;
  vrnallocframe frame;
  mem_frame_init(&frame, ta.get());
  vrnallocator* f = &frame.rec.fns;
  EXPECT_EQ(f->memalign(f, 16, 8), nullptr);
  auto* z = static_cast<unsigned char*>(f->calloc(f, 7, 9));
  for (int i = 0; i < 63; ++i) ASSERT_EQ(z[i], 0);
  auto* r = static_cast<char*>(f->realloc(f, nullptr, 6));
  memcpy(r, "frame", 6);
  r = static_cast<char*>(f->realloc(f, r, 5000));
  EXPECT_STREQ(r, "frame");
  // Free the oldest block: the list must stay intact for the release.
  f->free(f, z);
  auto* q = static_cast<double*>(mem_malloc(f, 3 * sizeof(double)));
  q[2] = 1.5;
  EXPECT_EQ(ta.live, 2);
  mem_frame_release(&frame);
  EXPECT_EQ(ta.live, 0);
}

TEST(MemFrame, FailedReallocKeepsTheOldBlockForTheRelease) {
  TestAllocator ta;
  vrnallocframe frame;
  mem_frame_init(&frame, ta.get());
  vrnallocator* f = &frame.rec.fns;
  void* a = f->malloc(f, 8);
  void* b = f->malloc(f, 8);
  ta.arm(1, false);
  EXPECT_EQ(f->realloc(f, a, 4096), nullptr);
  EXPECT_EQ(ta.injected, 1);
  EXPECT_EQ(ta.live, 2);
  (void)b;
  mem_frame_release(&frame);
  EXPECT_EQ(ta.live, 0);
}

}  // namespace
