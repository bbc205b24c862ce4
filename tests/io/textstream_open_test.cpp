// Opening text streams by name: plain files both ways, the retry with a
// default extension and the messages of names that do not open, and failures
// that leave nothing behind.
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "../runtime/msg_test_env.h"
#include "io/textstream.h"

namespace {

struct TempDir {
  std::string path;
  TempDir() {
    std::string tmpl = ::testing::TempDir() + "varno_ts_XXXXXX";
    path = mkdtemp(tmpl.data());
  }
  ~TempDir() {
    const std::string cmd = "rm -rf '" + path + "'";
    EXPECT_EQ(system(cmd.c_str()), 0);
  }
  std::string file(const char* leaf) const { return path + "/" + leaf; }
};

void write_file(const std::string& path, const std::string& bytes) {
  FILE* f = fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
}

int open_reading(MsgEnv& m, const std::string& name, const char* ext, vrntextstream** s) {
  return textstream_open(nullptr, m.env, name.c_str(), nullptr, nullptr, nullptr, nullptr, "rb",
                         ext, 0, nullptr, "ISO-8859-1", 1, s);
}

std::string message(const std::string& name) {
  return "VARNO Error  1423: Could not open file '" + name + "' for reading.\n";
}

}  // namespace

TEST(TextStreamOpen, WrittenFileReadsBackThroughItsEncoding) {
  MsgEnv m;
  TempDir dir;
  const std::string path = dir.file("round.txt");
  vrntextstream* s = nullptr;
  ASSERT_EQ(textstream_open(nullptr, m.env, path.c_str(), nullptr, nullptr, nullptr, nullptr, "w",
                            nullptr, 0, nullptr, "UTF-16LE", 4, &s),
            0);
  EXPECT_EQ(s->carrier, 1);
  EXPECT_EQ(s->xfer_capacity, kTextLargeTransfer);
  EXPECT_EQ(textstream_printf(m.alloc.get(), s, "caf\xC3\xA9 %d\n", 7), 0);
  EXPECT_EQ(textstream_close(m.alloc.get(), 0, &s), 0);
  ASSERT_EQ(textstream_open(nullptr, m.env, path.c_str(), nullptr, nullptr, nullptr, nullptr, "rb",
                            nullptr, 0, nullptr, "UTF-16LE", 1, &s),
            0);
  char buf[64];
  int64_t len = 0;
  EXPECT_EQ(textstream_gets(buf, sizeof buf, &len, s), 0);
  EXPECT_STREQ(buf, "caf\xC3\xA9 7\n");
  EXPECT_EQ(textstream_close(m.alloc.get(), 0, &s), 0);
}

TEST(TextStreamOpen, DefaultExtensionIsTriedOnceAndEveryFailedNameReported) {
  MsgEnv m;
  Capture cap;
  m.capture(m.env->chan_error, &cap);
  TempDir dir;
  const std::string model = dir.file("model");
  vrntextstream* s = nullptr;
  EXPECT_EQ(open_reading(m, model, ".lp", &s), -1423);
  EXPECT_EQ(s, nullptr);
  EXPECT_EQ(cap.text, message(model) + message(model + ".lp"));
  cap.text.clear();
  EXPECT_EQ(open_reading(m, model + ".lp", ".lp", &s), -1423);
  EXPECT_EQ(cap.text, message(model + ".lp"));

  cap.text.clear();
  write_file(model + ".lp", "min\n");
  ASSERT_EQ(open_reading(m, model, ".lp", &s), 0);
  EXPECT_EQ(cap.text, "");
  char buf[16];
  int64_t len = 0;
  EXPECT_EQ(textstream_gets(buf, sizeof buf, &len, s), 0);
  EXPECT_STREQ(buf, "min\n");
  EXPECT_EQ(textstream_close(m.alloc.get(), 0, &s), 0);

  // Without an environment the status is returned unprinted.
  EXPECT_EQ(textstream_open(m.alloc.get(), nullptr, model.c_str(), nullptr, nullptr, nullptr,
                            nullptr, "r", nullptr, 0, nullptr, nullptr, 1, &s),
            1423);
}

TEST(TextStreamOpen, BadInputLeavesNothingOpen) {
  MsgEnv m;
  TempDir dir;
  vrntextstream* s = nullptr;
  EXPECT_EQ(textstream_open(nullptr, m.env, dir.file("no/such/dir").c_str(), nullptr, nullptr,
                            nullptr, nullptr, "w", nullptr, 0, nullptr, nullptr, 1, &s),
            1422);
  EXPECT_EQ(textstream_open(nullptr, m.env, dir.file("x").c_str(), nullptr, nullptr, nullptr,
                            nullptr, "w", nullptr, 0, nullptr, "no-such-encoding", 1, &s),
            1235);
  EXPECT_EQ(access(dir.file("x").c_str(), F_OK), -1);  // refused before the file was made
  // Every allocation of a block stream failing in turn: 1001 and no block left.
  const char data[] = "abc\n";
  for (int k = 1;; ++k) {
    m.alloc.arm(k, true);
    const int rc = textstream_open(nullptr, m.env, nullptr, data, nullptr, nullptr, nullptr, "r",
                                   nullptr, 4, nullptr, "UTF-8", 1, &s);
    m.alloc.disarm();
    if (m.alloc.injected == 0) {
      ASSERT_EQ(rc, 0);
      break;
    }
    EXPECT_EQ(rc, 1001) << "k=" << k;
    EXPECT_EQ(s, nullptr);
    EXPECT_EQ(m.alloc.live, m.baseline) << "k=" << k;
  }
  EXPECT_EQ(s->xfer_capacity, kTextSmallTransfer);
  EXPECT_EQ(textstream_close(m.alloc.get(), 0, &s), 0);
  EXPECT_EQ(m.alloc.live, m.baseline);
}
