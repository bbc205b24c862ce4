// File devices: a write and read-back round trip, operations after close,
// and the statuses of the opener.
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <string>

#include "io/iodev.h"

namespace {

std::string temp_path(const char* leaf) {
  return testing::TempDir() + "iodev_" + std::to_string(getpid()) + "_" + leaf;
}

TEST(IodevFile, WritesAndReadsBackThroughTheSlotsOfItsMode) {
  const std::string path = temp_path("rt.txt");
  vrniodev* dev = nullptr;
  ASSERT_EQ(iodev_open_file(path.c_str(), kIodevWrite, &dev), 0);
  EXPECT_EQ(dev->kind, VRN_IODEV_FILE);
  EXPECT_EQ(dev->read, nullptr);
  EXPECT_EQ(dev->putc('a', dev), 1);
  EXPECT_GE(dev->puts("bc", dev), 0);
  EXPECT_EQ(dev->write("def", 3, dev), 3u);
  EXPECT_EQ(dev->flush(dev), 0);
  EXPECT_EQ(dev->error(dev), 0);
  EXPECT_EQ(iodev_memory_data(dev), nullptr);
  EXPECT_EQ(iodev_memory_length(dev), 0u);
  EXPECT_EQ(iodev_close(&dev), 0);
  EXPECT_EQ(dev, nullptr);

  ASSERT_EQ(iodev_open_file(path.c_str(), kIodevRead, &dev), 0);
  EXPECT_EQ(dev->write, nullptr);
  EXPECT_EQ(dev->putc, nullptr);
  char buf[16] = {};
  EXPECT_EQ(dev->read(buf, sizeof buf, dev), 6u);
  EXPECT_STREQ(buf, "abcdef");
  EXPECT_EQ(dev->eof(dev), 1);
  EXPECT_EQ(dev->rewind(dev), 0);
  EXPECT_EQ(dev->read(buf, 2, dev), 2u);
  // After its close the device answers as exhausted and failed.
  EXPECT_EQ(dev->close(dev), 0);
  EXPECT_EQ(dev->close(dev), -1);
  EXPECT_EQ(dev->eof(dev), 1);
  EXPECT_EQ(dev->error(dev), 1);
  EXPECT_EQ(dev->rewind(dev), -1);
  EXPECT_EQ(dev->flush(dev), -1);
  EXPECT_EQ(dev->read(buf, 2, dev), 0u);
  EXPECT_EQ(iodev_close(&dev), 0);
  remove(path.c_str());
}

TEST(IodevFile, OpenerStatuses) {
  vrniodev* dev = nullptr;
  const std::string missing = temp_path("no_such_file");
  const std::string in_missing_dir = temp_path("no_dir/x.lp");
  struct Case {
    const char* name;
    int mode;
    int status;
  } const cases[] = {
      {missing.c_str(), 0, VRNERR_BAD_ARGUMENT},
      {missing.c_str(), 3, VRNERR_BAD_ARGUMENT},
      {nullptr, kIodevRead, VRNERR_BAD_ARGUMENT},
      {missing.c_str(), kIodevRead, VRNERR_FAIL_OPEN_READ},
      {in_missing_dir.c_str(), kIodevWrite, VRNERR_FAIL_OPEN_WRITE},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(iodev_open_file(c.name, c.mode, &dev), c.status) << c.mode;
    EXPECT_EQ(dev, nullptr);
  }
  EXPECT_EQ(iodev_open_file(missing.c_str(), kIodevWrite, nullptr), VRNERR_BAD_ARGUMENT);
  EXPECT_NE(access(missing.c_str(), F_OK), 0) << "a refused call must create nothing";
}

}  // namespace
