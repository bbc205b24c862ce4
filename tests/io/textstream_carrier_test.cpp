// Streams over compressed files found by automatic detection, over memory
// blocks, and over a caller's byte device (plain or compressing).
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "../runtime/msg_test_env.h"
#include "io/iodev.h"
#include "io/textstream.h"

namespace {

std::string temp_dir() {
  std::string tmpl = ::testing::TempDir() + "varno_tc_XXXXXX";
  return mkdtemp(tmpl.data());
}

void remove_dir(const std::string& dir) {
  const std::string cmd = "rm -rf '" + dir + "'";
  EXPECT_EQ(system(cmd.c_str()), 0);
}

// Writes text to name with automatic compression (by the name's suffix).
void write_named(MsgEnv& m, const std::string& name, const char* text) {
  vrntextstream* s = nullptr;
  ASSERT_EQ(textstream_open(nullptr, m.env, name.c_str(), nullptr, nullptr, nullptr, nullptr, "w",
                            nullptr, 0, nullptr, "UTF-8", 4, &s),
            0);
  EXPECT_EQ(textstream_puts(m.alloc.get(), text, s), 0);
  EXPECT_EQ(textstream_close(m.alloc.get(), 0, &s), 0);
}

std::string first_line(MsgEnv& m, vrntextstream* s) {
  char buf[64] = {};
  int64_t len = 0;
  EXPECT_EQ(textstream_gets(buf, sizeof buf, &len, s), 0);
  EXPECT_EQ(textstream_close(m.alloc.get(), 0, &s), 0);
  return buf;
}

}  // namespace

TEST(TextStreamCarrier, AutomaticReadingFindsTheCompressedFileWithTheDefaultExtension) {
  MsgEnv m;
  Capture cap;
  m.capture(m.env->chan_error, &cap);
  const std::string dir = temp_dir();
  write_named(m, dir + "/model.lp.gz", "minimize\n");
  write_named(m, dir + "/other.BZ2", "maximize\n");
  vrntextstream* s = nullptr;
  const std::string model = dir + "/model";
  ASSERT_EQ(textstream_open(nullptr, m.env, model.c_str(), nullptr, nullptr, nullptr, nullptr, "rb",
                            ".lp", 0, nullptr, "ISO-8859-1", 4, &s),
            0);
  EXPECT_EQ(s->compression, 2);
  EXPECT_EQ(first_line(m, s), "minimize\n");
  // Written by the suffix as bzip2, found by its data.
  const std::string other = dir + "/other.BZ2";
  ASSERT_EQ(textstream_open(nullptr, m.env, other.c_str(), nullptr, nullptr, nullptr, nullptr, "rb",
                            nullptr, 0, nullptr, "ISO-8859-1", 4, &s),
            0);
  EXPECT_EQ(s->compression, 3);
  EXPECT_EQ(first_line(m, s), "maximize\n");
  EXPECT_EQ(cap.text, "");
  const std::string none = dir + "/none";
  EXPECT_EQ(textstream_open(nullptr, m.env, none.c_str(), nullptr, nullptr, nullptr, nullptr, "rb",
                            ".lp", 0, nullptr, "ISO-8859-1", 4, &s),
            -1423);
  EXPECT_EQ(cap.text, "VARNO Error  1423: Could not open file '" + none +
                          "' for reading.\nVARNO Error  1423: Could not open file '" + none +
                          ".lp' for reading.\n");
  remove_dir(dir);
}

TEST(TextStreamCarrier, ByteDeviceCarriesPlainAndCompressedText) {
  MsgEnv m;
  for (int compression : {1, 2, 3}) {
    vrniodev* dev = nullptr;
    ASSERT_EQ(iodev_open_memory(nullptr, 0, 2, &dev), 0);
    vrntextstream* s = nullptr;
    ASSERT_EQ(textstream_open(nullptr, m.env, nullptr, nullptr, nullptr, nullptr, dev, "w", nullptr,
                              0, nullptr, "UTF-8", compression, &s),
              0);
    EXPECT_EQ(textstream_printf(m.alloc.get(), s, "row %d\n", compression), 0);
    EXPECT_EQ(textstream_close(m.alloc.get(), 0, &s), 0);
    // The device outlives the stream; its bytes read back by detection.
    const std::string bytes(static_cast<const char*>(iodev_memory_data(dev)),
                            iodev_memory_length(dev));
    ASSERT_EQ(textstream_open(nullptr, m.env, nullptr, bytes.data(), nullptr, nullptr, nullptr, "r",
                              nullptr, bytes.size(), nullptr, "UTF-8", 4, &s),
              0);
    EXPECT_EQ(first_line(m, s), "row " + std::to_string(compression) + "\n");
    EXPECT_EQ(iodev_close(&dev), 0);
  }
  // Compressed data cannot be read from a byte device.
  vrniodev* dev = nullptr;
  ASSERT_EQ(iodev_open_memory("x", 1, 1, &dev), 0);
  vrntextstream* s = nullptr;
  EXPECT_EQ(textstream_open(nullptr, m.env, nullptr, nullptr, nullptr, nullptr, dev, "r", nullptr,
                            0, nullptr, "UTF-8", 2, &s),
            1811);
  EXPECT_EQ(s, nullptr);
  ASSERT_EQ(textstream_open(nullptr, m.env, nullptr, nullptr, nullptr, nullptr, dev, "r", nullptr,
                            0, nullptr, "UTF-8", 1, &s),
            0);
  EXPECT_EQ(first_line(m, s), "x");
  EXPECT_EQ(iodev_close(&dev), 0);
}
