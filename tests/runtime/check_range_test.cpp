// The begin/end range check and the messages it prints.
#include <gtest/gtest.h>

#include "msg_test_env.h"
#include "runtime/check.h"

TEST(CheckRange, EmptyAndInsideRangesPassSilently) {
  MsgEnv m;
  Capture errors;
  m.capture(m.env->chan_error, &errors);
  EXPECT_EQ(api_check_begin_end(m.env, "VRNdelrows", 5, 3, 0, 4), 1);
  EXPECT_EQ(api_check_begin_end(m.env, "VRNdelrows", 0, 9, 0, 10), 1);
  EXPECT_EQ(errors.calls, 0);
}

TEST(CheckRange, BothBoundsAreReportedNamingTheFunction) {
  MsgEnv m;
  Capture errors;
  m.capture(m.env->chan_error, &errors);
  EXPECT_EQ(api_check_begin_end(m.env, "VRNdelcols", -1, 10, 0, 10), 0);
  EXPECT_EQ(errors.text,
            "VARNO Error  1205: VRNdelcols: 'begin' value -1 is less than 0.\n"
            "VARNO Error  1206: VRNdelcols: 'end' value 10 is greater than 9.\n");
}
