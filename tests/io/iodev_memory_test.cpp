// Memory devices: reading the caller's block in pieces, growth of the written
// block, rewind, argument checks and a growth failure that must stay sticky.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "../runtime/test_allocator.h"
#include "io/iodev.h"
#include "runtime/mem.h"

namespace {

TEST(IodevMemory, ReadsInPiecesAndSignalsTheEndAfterTheLastBytes) {
  const char data[] = "0123456789";
  vrniodev* dev = nullptr;
  ASSERT_EQ(iodev_open_memory(data, 10, kIodevRead, &dev), 0);
  EXPECT_EQ(dev->write, nullptr);
  char buf[4];
  const size_t expect[] = {4, 4, 2, 0};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(dev->eof(dev), i >= 3 ? 1 : 0) << "before read " << i;
    EXPECT_EQ(dev->read(buf, sizeof buf, dev), expect[i]) << "read " << i;
    if (i < 3) EXPECT_EQ(memcmp(buf, data + 4 * i, expect[i]), 0);
  }
  EXPECT_EQ(dev->eof(dev), 1);
  EXPECT_EQ(dev->rewind(dev), 0);
  EXPECT_EQ(dev->read(buf, 1, dev), 1u);
  EXPECT_EQ(buf[0], '0');
  EXPECT_EQ(iodev_memory_data(dev), data);
  EXPECT_EQ(iodev_memory_length(dev), 10u);
  EXPECT_EQ(iodev_close(&dev), 0);
  EXPECT_EQ(dev, nullptr);
}

TEST(IodevMemory, EmptyNullBlockIsAtItsEndAtOnce) {
  vrniodev* dev = nullptr;
  ASSERT_EQ(iodev_open_memory(nullptr, 0, kIodevRead, &dev), 0);
  EXPECT_EQ(dev->eof(dev), 1);
  char c;
  EXPECT_EQ(dev->read(&c, 1, dev), 0u);
  iodev_close(&dev);
}

struct GrowthCase {
  const char* name;
  size_t first, second;  // two writes
  uint64_t capacity;     // capacity afterwards
};
constexpr GrowthCase kGrowth[] = {
    {"one byte takes the first 1024", 1, 0, 1024},
    {"1500 more double it", 1, 1500, 2048},
    {"a large first write takes what it needs", 5000, 0, 5000},
    {"a need above twice the capacity is taken as it is", 1000, 3000, 4000},
};

TEST(IodevMemory, WrittenBlockGrowsByTheRule) {
  for (const GrowthCase& c : kGrowth) {
    vrniodev* dev = nullptr;
    ASSERT_EQ(iodev_open_memory(nullptr, 0, kIodevWrite, &dev), 0);
    EXPECT_EQ(iodev_memory_data(dev), nullptr) << c.name;
    EXPECT_EQ(dev->read, nullptr);
    std::string bytes(c.first + c.second, 'x');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + i % 26);
    EXPECT_EQ(dev->write(bytes.data(), c.first, dev), c.first) << c.name;
    EXPECT_EQ(dev->write(bytes.data() + c.first, c.second, dev), c.second) << c.name;
    EXPECT_EQ(dev->size, c.capacity) << c.name;
    ASSERT_EQ(iodev_memory_length(dev), bytes.size()) << c.name;
    EXPECT_EQ(memcmp(iodev_memory_data(dev), bytes.data(), bytes.size()), 0) << c.name;
    iodev_close(&dev);
  }
}

TEST(IodevMemory, PutsAndPutcAppendAndRewindStartsOver) {
  vrniodev* dev = nullptr;
  ASSERT_EQ(iodev_open_memory(nullptr, 0, kIodevWrite, &dev), 0);
  EXPECT_EQ(dev->puts("abc", dev), 1);
  EXPECT_EQ(dev->puts("", dev), 1);
  EXPECT_EQ(dev->putc('d', dev), 0);
  ASSERT_EQ(iodev_memory_length(dev), 4u);
  EXPECT_EQ(memcmp(iodev_memory_data(dev), "abcd", 4), 0);
  EXPECT_EQ(dev->eof(dev), 0);
  EXPECT_EQ(dev->rewind(dev), 0);
  EXPECT_EQ(iodev_memory_length(dev), 0u);
  EXPECT_EQ(dev->putc('z', dev), 0);
  EXPECT_EQ(iodev_memory_length(dev), 1u);
  EXPECT_EQ(static_cast<char*>(iodev_memory_data(dev))[0], 'z');
  EXPECT_EQ(dev->flush(dev), 0);
  iodev_close(&dev);
}

TEST(IodevMemory, BadArgumentsCreateNothing) {
  vrniodev* dev = reinterpret_cast<vrniodev*>(0x1);  // must stay untouched
  const char c = 'x';
  for (int mode : {0, 3, 4, 7}) {
    EXPECT_EQ(iodev_open_memory(&c, 1, mode, &dev), VRNERR_BAD_ARGUMENT) << mode;
  }
  EXPECT_EQ(iodev_open_memory(nullptr, 5, kIodevRead, &dev), VRNERR_BAD_ARGUMENT);
  EXPECT_EQ(iodev_open_memory(&c, 1, kIodevRead, nullptr), VRNERR_BAD_ARGUMENT);
  EXPECT_EQ(dev, reinterpret_cast<vrniodev*>(0x1));
  // Only the two low bits count.
  vrniodev* ok = nullptr;
  EXPECT_EQ(iodev_open_memory(&c, 1, 4 | kIodevRead, &ok), 0);
  iodev_close(&ok);
}

TEST(IodevMemory, CloseOfNothingDoesNothing) {
  vrniodev* dev = nullptr;
  EXPECT_EQ(iodev_close(&dev), 0);
  EXPECT_EQ(iodev_close(nullptr), 0);
  EXPECT_EQ(iodev_memory_data(nullptr), nullptr);
  EXPECT_EQ(iodev_memory_length(nullptr), 0u);
}

// Every device allocation goes through mem_default_allocator; the test puts
// a counting allocator there for its duration.
struct DefaultAllocatorSwap {
  TestAllocator alloc;
  vrnallocator* saved = mem_default_allocator;
  DefaultAllocatorSwap() { mem_default_allocator = alloc.get(); }
  ~DefaultAllocatorSwap() { mem_default_allocator = saved; }
};

TEST(IodevMemory, FailedGrowthFailsEveryLaterWriteUntilRewind) {
  DefaultAllocatorSwap swap;
  vrniodev* dev = nullptr;
  ASSERT_EQ(iodev_open_memory(nullptr, 0, kIodevWrite, &dev), 0);
  EXPECT_EQ(dev->putc('a', dev), 0);
  std::string big(3000, 'b');
  swap.alloc.arm(1, /*fail_from_k_on=*/true);
  EXPECT_EQ(dev->write(big.data(), big.size(), dev), 0u);
  EXPECT_EQ(dev->error(dev), 1);
  EXPECT_EQ(dev->status, VRNERR_NO_MEMORY);
  swap.alloc.disarm();
  const int64_t asked = swap.alloc.requests;
  // Sticky: these would fit in the old block but still fail, without asking.
  EXPECT_EQ(dev->putc('c', dev), -1);
  EXPECT_EQ(dev->puts("c", dev), -1);
  EXPECT_EQ(dev->write("c", 1, dev), 0u);
  EXPECT_EQ(dev->flush(dev), -1);
  EXPECT_EQ(swap.alloc.requests, asked);
  EXPECT_EQ(iodev_memory_length(dev), 1u);
  EXPECT_EQ(dev->rewind(dev), 0);
  EXPECT_EQ(dev->error(dev), 0);
  EXPECT_EQ(dev->write(big.data(), big.size(), dev), big.size());
  iodev_close(&dev);
  EXPECT_EQ(swap.alloc.live, 0);
}

TEST(IodevMemory, RecordAllocationFailureLeavesNothing) {
  DefaultAllocatorSwap swap;
  vrniodev* dev = nullptr;
  swap.alloc.arm(1, false);
  EXPECT_EQ(iodev_open_memory(nullptr, 0, kIodevWrite, &dev), VRNERR_NO_MEMORY);
  EXPECT_EQ(dev, nullptr);
  EXPECT_EQ(swap.alloc.live, 0);
}

}  // namespace
