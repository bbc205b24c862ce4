// Private temporary directories.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include <string>

#include "msg_test_env.h"
#include "runtime/file.h"

TEST(FileTemp, MakesAPrivateDirectoryFromTheTemplate) {
  MsgEnv m;
  Capture errors;
  m.capture(m.env->chan_error, &errors);
  const char* tmp = getenv("TMPDIR") != nullptr ? getenv("TMPDIR") : "/tmp";
  char path[4096];
  ASSERT_EQ(file_make_temp_dir(m.env, tmp, "vrnnode", sizeof path, path), 0);
  const std::string name(path);
  EXPECT_EQ(name.rfind(std::string(tmp) + "/vrnnode", 0), 0u);
  EXPECT_EQ(name.size(), strlen(tmp) + 1 + 7 + 6);
  struct stat st;
  ASSERT_EQ(stat(path, &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(file_rmdir(path), 0);
  EXPECT_EQ(file_rmdir(nullptr), 0);
  EXPECT_EQ(errors.calls, 0);
}

TEST(FileTemp, ShortBufferFailsWithoutAMessage) {
  MsgEnv m;
  Capture errors;
  m.capture(m.env->chan_error, &errors);
  char path[16];
  // "/tmp" "/" "abcd" "XXXXXX" is 15 characters: no room for the terminator.
  EXPECT_EQ(file_make_temp_dir(m.env, "/tmp", "abcd", 15, path), 1422);
  EXPECT_EQ(errors.calls, 0);
}

TEST(FileTemp, UnwritableDirectoryIsReportedWithTheTemplate) {
  MsgEnv m;
  Capture errors;
  m.capture(m.env->chan_error, &errors);
  char path[256];
  EXPECT_EQ(file_make_temp_dir(m.env, "/nonexistent-dir", "p", sizeof path, path), -1422);
  EXPECT_EQ(path[0], '\0');
  EXPECT_EQ(errors.text,
            "VARNO Error  1422: Could not open file '/nonexistent-dir/pXXXXXX' for writing.\n");
}
