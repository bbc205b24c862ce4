// Readers over memory blocks: round trips, format detection, damaged data
// and allocation failures.
#include <gtest/gtest.h>

#include <bzlib.h>

#include "compress_fixture.h"

namespace {

constexpr size_t kCap = 6144;

int open_block(vrnallocator* a, Pack kind, const std::string& data, vrntextstream** s,
               uint64_t len = UINT64_MAX) {
  if (len == UINT64_MAX) len = data.size();
  return kind == Pack::kGzip ? streamdev_open_gzip_block(a, data.data(), len, kCap, s)
                             : streamdev_open_bzip2_block(a, data.data(), len, kCap, s);
}

struct BlockCase {
  const char* name;
  Pack reader;
  std::string (*make)(vrnallocator* a, const std::string& text);
};
const BlockCase kRoundTrips[] = {
    {"gzip from our writer", Pack::kGzip,
     [](vrnallocator* a, const std::string& t) { return pack(a, Pack::kGzip, t); }},
    {"zlib wrapper", Pack::kGzip,
     [](vrnallocator*, const std::string& t) { return zlib_deflate(t, 15); }},
    {"raw deflate", Pack::kGzip,
     [](vrnallocator*, const std::string& t) { return zlib_deflate(t, -15); }},
    {"two gzip members", Pack::kGzip,
     [](vrnallocator* a, const std::string& t) {
       return pack(a, Pack::kGzip, t.substr(0, t.size() / 3)) + pack(a, Pack::kGzip, t.substr(t.size() / 3));
     }},
    {"bzip2 from our writer", Pack::kBzip2,
     [](vrnallocator* a, const std::string& t) { return pack(a, Pack::kBzip2, t); }},
    {"two bzip2 streams", Pack::kBzip2,
     [](vrnallocator* a, const std::string& t) {
       return pack(a, Pack::kBzip2, t.substr(0, t.size() / 3)) + pack(a, Pack::kBzip2, t.substr(t.size() / 3));
     }},
};

TEST(CompressBlock, EveryFormReadsBackWholeAndEndsCleanly) {
  for (size_t size : {size_t{300}, size_t{50000}}) {
    const std::string text = sample_text(size);
    for (const BlockCase& c : kRoundTrips) {
      TestAllocator alloc;
      const std::string data = c.make(alloc.get(), text);
      vrntextstream* s = nullptr;
      ASSERT_EQ(open_block(alloc.get(), c.reader, data, &s), 0) << c.name << " " << size;
      Drained d = drain(s);
      EXPECT_EQ(d.bytes, text) << c.name << " " << size;
      EXPECT_EQ(d.eof, 1) << c.name;
      EXPECT_EQ(d.error, 0) << c.name;
      EXPECT_EQ(s->rewind(s), 0) << c.name;
      EXPECT_EQ(drain(s).bytes, text) << c.name << " after rewind";
      EXPECT_EQ(s->close(alloc.get(), &s), 0);
      EXPECT_EQ(s, nullptr);
      EXPECT_EQ(alloc.live, 0) << c.name;
    }
  }
}

TEST(CompressBlock, DataOfAnotherFormatIsRefusedAsNotThisFormat) {
  TestAllocator alloc;
  const std::string text = "Minimize\n obj: x + y\nSubject To\n c1: x + y >= 1\nEnd\n";
  const std::string gz = pack(alloc.get(), Pack::kGzip, text);
  struct Case {
    Pack reader;
    std::string data;
  } const cases[] = {
      {Pack::kGzip, text}, {Pack::kBzip2, text}, {Pack::kGzip, ""},
      {Pack::kBzip2, ""},  {Pack::kBzip2, gz},   {Pack::kGzip, pack(alloc.get(), Pack::kBzip2, text)},
  };
  for (const Case& c : cases) {
    vrntextstream* s = reinterpret_cast<vrntextstream*>(0x1);
    EXPECT_EQ(open_block(alloc.get(), c.reader, c.data, &s), VRNERR_FAIL_OPEN_READ)
        << static_cast<int>(c.reader) << " " << c.data.size();
    EXPECT_EQ(s, reinterpret_cast<vrntextstream*>(0x1));
  }
  EXPECT_EQ(alloc.live, 0);
}

TEST(CompressBlock, CutShortOrCorruptDataIsAnErrorNeverACleanEnd) {
  const std::string text = sample_text(200000);  // several transfer buffers
  for (Pack kind : {Pack::kGzip, Pack::kBzip2}) {
    TestAllocator alloc;
    const std::string full = pack(alloc.get(), kind, text);
    std::string flipped = full;
    flipped[full.size() / 2] ^= 0x55;
    for (const std::string& bad : {full.substr(0, full.size() / 2), full.substr(0, full.size() - 3),
                                   flipped, full.substr(0, 3 * full.size() / 4)}) {
      vrntextstream* s = nullptr;
      const int rc = open_block(alloc.get(), kind, bad, &s);
      if (rc == 0) {
        Drained d = drain(s);
        EXPECT_EQ(d.error, 1) << static_cast<int>(kind) << " " << bad.size();
        EXPECT_EQ(d.eof, 0);
        EXPECT_NE(d.bytes, text);
        s->close(alloc.get(), &s);
      } else {
        EXPECT_EQ(rc, VRNERR_FILE_IO) << static_cast<int>(kind) << " " << bad.size();
      }
    }
    // Small data cut short show it in the first piece already.
    const std::string small = pack(alloc.get(), kind, text.substr(0, 500));
    vrntextstream* s = nullptr;
    EXPECT_EQ(open_block(alloc.get(), kind, small.substr(0, small.size() - 2), &s),
              VRNERR_FILE_IO);
    EXPECT_EQ(alloc.live, 0);
  }
}

TEST(CompressBlock, BlockLongerThan32BitsIsAnOverflow) {
  TestAllocator alloc;
  vrntextstream* s = nullptr;
  for (Pack kind : {Pack::kGzip, Pack::kBzip2}) {
    EXPECT_EQ(open_block(alloc.get(), kind, "x", &s, 0x100000000ull), VRNERR_INT_OVERFLOW);
  }
  EXPECT_EQ(alloc.live, 0);
}

TEST(CompressBlock, AllocationFailuresLeaveNothingBehind) {
  const std::string text = sample_text(3000);
  for (Pack kind : {Pack::kGzip, Pack::kBzip2}) {
    TestAllocator alloc;
    const std::string data = pack(alloc.get(), kind, text);
    for (int k = 1;; ++k) {
      vrntextstream* s = nullptr;
      alloc.arm(k, false);
      const int rc = open_block(alloc.get(), kind, data, &s);
      const int64_t injected = alloc.injected;
      alloc.disarm();
      ASSERT_TRUE(rc == 0 || rc == VRNERR_NO_MEMORY) << "k=" << k << " rc=" << rc;
      if (rc == 0) {
        EXPECT_EQ(drain(s).bytes, text) << "k=" << k;
        s->close(alloc.get(), &s);
      }
      EXPECT_EQ(alloc.live, 0) << "k=" << k;
      if (injected == 0) break;
    }
  }
}

}  // namespace
