// The exported device functions of the three prefixes, as a client calls them.
#include <gtest/gtest.h>
#include <string.h>

#include "io/iodev.h"
#include "varno.h"

namespace {

TEST(IodevExport, MemoryReaderDeliversTheBlockAndClosesClearingThePointer) {
  static const char kData[] = "0123456789";
  VRNIODEV* dev = nullptr;
  ASSERT_EQ(VRNEiodeviceOpenMemory(const_cast<char*>(kData), 10, 1, &dev), 0);
  char buf[8];
  const size_t expected[] = {4, 4, 2, 0};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(dev->read(buf, 4, dev), expected[i]) << "read " << i;
    EXPECT_EQ(dev->eof(dev) != 0, i >= 2) << "read " << i;
  }
  EXPECT_EQ(VRNEiodeviceClose(&dev), 0);
  EXPECT_EQ(dev, nullptr);
}

TEST(IodevExport, MemoryWriterGrowsAndHandsItsBlockOut) {
  VRNIODEV* dev = nullptr;
  ASSERT_EQ(VRNSEiodeviceOpenMemory(nullptr, 0, 2, &dev), 0);
  EXPECT_NE(dev->putc('x', dev), -1);
  EXPECT_EQ(VRNSEiodeviceMemoryLength(dev), 1u);
  EXPECT_EQ(memcmp(VRNSEiodeviceMemoryData(dev), "x", 1), 0);
  EXPECT_EQ(VRNSEiodeviceClose(&dev), 0);
  EXPECT_EQ(dev, nullptr);
}

TEST(IodevExport, BadModesAndMissingFiles) {
  VRNIODEV* dev = nullptr;
  EXPECT_EQ(VRNLEiodeviceOpenMemory(nullptr, 0, 0, &dev), 1003);
  EXPECT_EQ(VRNLEiodeviceOpenMemory(nullptr, 0, 3, &dev), 1003);
  EXPECT_EQ(VRNLEiodeviceOpenFile("/nonexistent/varno-no-such-file", 1, &dev), 1423);
  EXPECT_EQ(dev, nullptr);
}

}  // namespace
