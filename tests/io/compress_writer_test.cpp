// Compressing writers over a byte device: complete output in small buffers,
// argument checks, rewind, and a device that stops accepting bytes.
#include <gtest/gtest.h>

#include "compress_fixture.h"

namespace {

TEST(CompressWriter, SmallBuffersGiveACompleteStreamThroughEveryWriteSlot) {
  const std::string text = sample_text(10000);
  for (Pack kind : {Pack::kGzip, Pack::kBzip2}) {
    TestAllocator alloc;
    vrniodev* dev = nullptr;
    ASSERT_EQ(iodev_open_memory(nullptr, 0, kIodevWrite, &dev), 0);
    vrntextstream* s = nullptr;
    ASSERT_EQ(kind == Pack::kGzip ? streamdev_open_gzip_iodev(alloc.get(), dev, 6144, &s, 64, 1)
                                  : streamdev_open_bzip2_iodev(alloc.get(), dev, 6144, &s, 64, 1),
              0);
    EXPECT_EQ(s->putc(text[0], s), static_cast<unsigned char>(text[0]));
    EXPECT_EQ(s->puts(text.substr(1, 999).c_str(), s), 1);
    EXPECT_EQ(s->puts("", s), 1);
    EXPECT_EQ(s->flush(s), 0);
    EXPECT_EQ(s->write(text.data() + 1000, text.size() - 1000, s), text.size() - 1000);
    EXPECT_EQ(s->eof(s), 0);
    EXPECT_EQ(s->error(s), 0);
    EXPECT_EQ(s->close(alloc.get(), &s), 0);
    const std::string packed(static_cast<const char*>(iodev_memory_data(dev)),
                             iodev_memory_length(dev));
    iodev_close(&dev);
    ASSERT_EQ(kind == Pack::kGzip
                  ? streamdev_open_gzip_block(alloc.get(), packed.data(), packed.size(), 6144, &s)
                  : streamdev_open_bzip2_block(alloc.get(), packed.data(), packed.size(), 6144, &s),
              0);
    EXPECT_EQ(drain(s).bytes, text);
    s->close(alloc.get(), &s);
    EXPECT_EQ(alloc.live, 0);
  }
}

TEST(CompressWriter, RewindDiscardsWhatWasWritten) {
  TestAllocator alloc;
  vrniodev* dev = nullptr;
  ASSERT_EQ(iodev_open_memory(nullptr, 0, kIodevWrite, &dev), 0);
  vrntextstream* s = nullptr;
  ASSERT_EQ(streamdev_open_gzip_iodev(alloc.get(), dev, 6144, &s, 4096, 1), 0);
  const std::string first = sample_text(9000), second = "second\n";
  s->write(first.data(), first.size(), s);
  EXPECT_EQ(s->rewind(s), 0);
  s->write(second.data(), second.size(), s);
  EXPECT_EQ(s->close(alloc.get(), &s), 0);
  ASSERT_EQ(streamdev_open_gzip_block(alloc.get(), iodev_memory_data(dev),
                                      iodev_memory_length(dev), 6144, &s),
            0);
  EXPECT_EQ(drain(s).bytes, second);
  s->close(alloc.get(), &s);
  iodev_close(&dev);
  EXPECT_EQ(alloc.live, 0);
}

TEST(CompressWriter, OpenerStatuses) {
  TestAllocator alloc;
  vrniodev* dev = nullptr;
  ASSERT_EQ(iodev_open_memory(nullptr, 0, kIodevWrite, &dev), 0);
  vrntextstream* s = nullptr;
  for (auto open : {streamdev_open_gzip_iodev, streamdev_open_bzip2_iodev}) {
    EXPECT_EQ(open(alloc.get(), dev, 6144, &s, 4096, 0), VRNERR_UNSUPPORTED_OPERATION);
    EXPECT_EQ(open(alloc.get(), dev, 6144, &s, 0, 1), VRNERR_BAD_ARGUMENT);
    EXPECT_EQ(open(alloc.get(), nullptr, 6144, &s, 4096, 1), VRNERR_NULL_POINTER);
    alloc.arm(1, true);
    EXPECT_EQ(open(alloc.get(), dev, 6144, &s, 4096, 1), VRNERR_NO_MEMORY);
    alloc.disarm();
    EXPECT_EQ(s, nullptr);
  }
  iodev_close(&dev);
  EXPECT_EQ(alloc.live, 0);
}

// A device that takes nothing: every write answers 0.
size_t refuse_write(const void*, size_t, vrniodev*) { return 0; }

TEST(CompressWriter, DeviceThatStopsTakingBytesFailsEveryLaterCallAndTheClose) {
  for (auto open : {streamdev_open_gzip_iodev, streamdev_open_bzip2_iodev}) {
    TestAllocator alloc;
    vrniodev dev{};
    dev.write = refuse_write;
    vrntextstream* s = nullptr;
    ASSERT_EQ(open(alloc.get(), &dev, 6144, &s, 256, 1), 0);
    const std::string text = sample_text(700000);  // past one bzip2 block
    EXPECT_EQ(s->write(text.data(), text.size(), s), 0u);
    EXPECT_EQ(s->error(s), 1);
    EXPECT_EQ(s->eof(s), 1);
    EXPECT_EQ(s->putc('x', s), -1);
    EXPECT_EQ(s->puts("x", s), -1);
    EXPECT_EQ(s->flush(s), -1);
    EXPECT_EQ(s->rewind(s), -1);
    EXPECT_EQ(s->close(alloc.get(), &s), VRNERR_FILE_IO);
    EXPECT_EQ(alloc.live, 0);
  }
}

}  // namespace
