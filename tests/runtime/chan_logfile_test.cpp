// The log file: a destination on all four channels, its name and the report
// of a file that cannot be opened.
#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "msg_test_env.h"
#include "params/params.h"
#include "runtime/chan.h"

namespace {

std::string temp_path(const char* leaf) {
  return ::testing::TempDir() + "varno_log_" + std::to_string(getpid()) + "_" + leaf;
}

std::string slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

TEST(LogFile, EveryChannelWritesToTheFileUntilItCloses) {
  MsgEnv m;
  const std::string path = temp_path("all.log");
  ASSERT_EQ(env_set_log_file(m.env, path.c_str(), "w"), 0);
  chan_printf(m.env, m.env->chan_results, "r\n");
  chan_printf(m.env, m.env->chan_warning, "w\n");
  chan_printf(m.env, m.env->chan_error, "e\n");
  chan_printf(m.env, m.env->chan_log, "l\n");
  EXPECT_EQ(env_set_log_file(m.env, nullptr, nullptr), 0);
  chan_printf(m.env, m.env->chan_log, "after close\n");
  EXPECT_EQ(slurp(path), "r\nw\ne\nl\n");
  for (vrnchannel& ch : m.env->channels) EXPECT_EQ(ch.head, nullptr);
  unlink(path.c_str());
}

TEST(LogFile, NameWithoutModeClosesAndRefuses) {
  MsgEnv m;
  const std::string path = temp_path("mode.log");
  ASSERT_EQ(env_set_log_file(m.env, path.c_str(), "w"), 0);
  EXPECT_EQ(env_set_log_file(m.env, path.c_str(), nullptr), 1004);
  EXPECT_EQ(m.env->log_file, nullptr);
  EXPECT_EQ(m.env->log_file_name, nullptr);
  unlink(path.c_str());
}

TEST(LogFile, UnopenableFileIsReportedWithItsName) {
  MsgEnv m;
  Capture err;
  m.capture(m.env->chan_error, &err);
  const char* name = "/nonexistent-dir/sub/x.log";
  EXPECT_EQ(env_set_log_file(m.env, name, "w"), -1422);
  EXPECT_EQ(err.text,
            "VARNO Error  1422: Could not open file '/nonexistent-dir/sub/x.log' "
            "for writing.\n");
  EXPECT_EQ(m.env->log_file, nullptr);
  char buf[8];
  int64_t surplus = 99;
  EXPECT_EQ(env_get_log_file_name(m.env, buf, sizeof buf, &surplus), 0);
  EXPECT_STREQ(buf, "");
}

TEST(LogFile, FailedSetUpLeavesNothingOpen) {
  MsgEnv m;
  const std::string path = temp_path("oom.log");
  // Each allocation of the set-up in turn: name copy, streams, nodes.
  for (int k = 1;; ++k) {
    m.alloc.arm(k, false);
    const int rc = env_set_log_file(m.env, path.c_str(), "w");
    m.alloc.disarm();
    if (rc == 0) break;
    EXPECT_EQ(rc, 1001) << k;
    EXPECT_EQ(m.env->log_file, nullptr) << k;
    for (vrnchannel& ch : m.env->channels) EXPECT_EQ(ch.head, nullptr) << k;
  }
  EXPECT_EQ(env_set_log_file(m.env, nullptr, nullptr), 0);
  EXPECT_EQ(m.alloc.live, m.baseline);
  unlink(path.c_str());
}

namespace {

struct NameCase {
  const char* name;
  int64_t size;
  bool null_buffer;
  int status;
  int64_t surplus;
  const char* copied;  // bytes expected at the buffer's start
  size_t copied_len;
};

// With a log file named "ab.log", except the rows without a file.
constexpr NameCase kNames[] = {
    {"no_file_size_0", 0, false, 1207, -1, "", 0},
    {"no_file_size_1", 1, false, 0, 0, "", 1},
    {"exact", 7, false, 0, 0, "ab.log", 7},
    {"room_to_spare", 10, false, 0, 3, "ab.log", 7},
    {"short_gets_no_terminator", 3, false, 1207, -4, "ab.", 3},
    {"negative_counts_as_0", -5, false, 1207, -7, "", 0},
    {"size_with_null_buffer", 4, true, 1004, 0, "", 0},
    {"size_0_with_null_buffer", 0, true, 1207, -7, "", 0},
};

class LogFileName : public ::testing::TestWithParam<NameCase> {};

}  // namespace

TEST_P(LogFileName, SizeRules) {
  const NameCase& c = GetParam();
  MsgEnv m;
  char name[] = "ab.log";
  if (strncmp(c.name, "no_file", 7) != 0) m.env->log_file_name = name;
  char buf[16];
  memset(buf, '#', sizeof buf);
  int64_t surplus = 42;
  EXPECT_EQ(env_get_log_file_name(m.env, c.null_buffer ? nullptr : buf, c.size, &surplus),
            c.status);
  EXPECT_EQ(surplus, c.surplus);
  EXPECT_EQ(memcmp(buf, c.copied, c.copied_len), 0);
  EXPECT_EQ(buf[c.copied_len], '#');  // nothing written past the copy
  m.env->log_file_name = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Buffers, LogFileName, ::testing::ValuesIn(kNames),
                         [](const ::testing::TestParamInfo<NameCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(LogFile, CloneLogsAppendInTheWorkingDirectory) {
  MsgEnv parent, clone;
  char dir[] = "/tmp/varno_clone_XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  ASSERT_EQ(param_set_str(parent.env, VRN_PARAM_WORKDIR, dir), 0);
  clone.env->version = "12.10.0.0";
  ASSERT_EQ(log_open_clone(parent.env, clone.env, "prob", 3, 1), 0);
  chan_printf(clone.env, clone.env->chan_log, "work\n");
  ASSERT_EQ(env_set_log_file(clone.env, nullptr, nullptr), 0);
  ASSERT_EQ(log_open_clone(parent.env, clone.env, "prob", 3, 0), 0);  // appends
  chan_printf(clone.env, clone.env->chan_log, "more\n");
  ASSERT_EQ(env_set_log_file(clone.env, nullptr, nullptr), 0);
  const std::string path = std::string(dir) + "/clone3.log";
  const std::string text = slurp(path);
  const std::string head = "\nLog for 'prob' Clone_3 (V12.10.0.0) ";
  ASSERT_EQ(text.compare(0, head.size(), head), 0) << text;
  EXPECT_EQ(text.size(), head.size() + 24 + 2 + 10);  // ctime text, two newlines, "work\nmore\n"
  EXPECT_EQ(text.substr(text.size() - 12), "\n\nwork\nmore\n");
  unlink(path.c_str());
  rmdir(dir);
}

TEST(LogFile, MissingCloneDirectoryIsReportedButNotFatal) {
  MsgEnv parent, clone;
  Capture err;
  clone.capture(clone.env->chan_error, &err);
  ASSERT_EQ(param_set_str(parent.env, VRN_PARAM_WORKDIR, "/nonexistent-dir"), 0);
  EXPECT_EQ(log_open_clone(parent.env, clone.env, "prob", 0, 1), 0);
  EXPECT_EQ(err.text,
            "VARNO Error  1422: Could not open file '/nonexistent-dir/clone0.log' for writing.\n");
  EXPECT_EQ(clone.env->log_file, nullptr);
}
