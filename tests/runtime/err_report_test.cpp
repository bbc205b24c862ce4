// The error handler, the message builders and the saturating count.
#include <gtest/gtest.h>
#include <limits.h>

#include <string>

#include "msg_test_env.h"
#include "params/params.h"
#include "runtime/err.h"
#include "runtime/mem.h"

namespace {

struct Reported {
  int print_quiet;      // hidden parameter 1043
  int status;           // status handed to the handler
  int after;            // status afterwards
  const char* printed;  // exact text on the error channel
};

constexpr Reported kReports[] = {
    {1, 0, 0, ""},
    {1, -1001, 1001, ""},  // already printed where it arose
    {1, 1001, 1001, "VARNO Error  1001: Out of memory.\n"},
    {1, 1811, 1811, "VARNO Error  1811: Attempt to invoke unsupported operation..\n"},
    {1, 1201, 1201, "VARNO Error  1201: Column index %lld out of range.\n"},
    {1, 4242, 4242, "VARNO Error  4242:  Unknown error code.\n"},
    {1, 123456, 123456, "VARNO Error 123456:  Unknown error code.\n"},
    {1, 9034, 9034, ""},  // a team abort is never an error line
    {0, 1101, 1101, ""},  // presolve outcomes, quiet unless asked for
    {0, 1106, 1106, ""},
    {0, 1117, 1117, ""},
    {0, 1118, 1118, ""},
    {0, 1123, 1123, ""},
    {0, 1124, 1124, ""},
    {1, 1117, 1117, "VARNO Error  1117: Presolve determines problem is infeasible.\n"},
    {1, 1124, 1124, "VARNO Error  1124: Deterministic time limit exceeded during presolve.\n"},
    {0, 1001, 1001, "VARNO Error  1001: Out of memory.\n"},
};

class ErrReport : public ::testing::TestWithParam<Reported> {};

}  // namespace

TEST_P(ErrReport, PrintsOnceOnTheErrorChannel) {
  MsgEnv m;
  Capture err, other;
  m.capture(m.env->chan_error, &err);
  m.capture(m.env->chan_warning, &other);
  ASSERT_EQ(param_set_int(m.env, 1043, GetParam().print_quiet), 0);
  int status = GetParam().status;
  err_report_status(m.env, &status);
  EXPECT_EQ(status, GetParam().after);
  EXPECT_EQ(err.text, GetParam().printed);
  EXPECT_EQ(other.text, "");
}

INSTANTIATE_TEST_SUITE_P(Statuses, ErrReport, ::testing::ValuesIn(kReports),
                         [](const ::testing::TestParamInfo<Reported>& info) {
                           const int s = info.param.status;
                           return (s < 0 ? "already_printed_" : "status_") +
                                  std::to_string(s < 0 ? -s : s) +
                                  (info.param.print_quiet ? "" : "_quiet_off");
                         });

TEST(ErrReportEnv, InvalidEnvironmentPrintsNothingAndKeepsTheStatus) {
  MsgEnv m;
  Capture err;
  m.capture(m.env->chan_error, &err);
  m.env->self = nullptr;
  int status = 1001;
  err_report_status(m.env, &status);
  EXPECT_EQ(status, 1001);
  status = -1002;
  err_report_status(nullptr, &status);
  EXPECT_EQ(status, 1002);
  err_report_status(m.env, nullptr);
  m.env->self = m.env;
  EXPECT_EQ(err.text, "");
}

TEST(ErrMessage, TextIsAFormatForTheRowsArguments) {
  MsgEnv m;
  EXPECT_STREQ(err_message_text(m.env, 1001), "VARNO Error  1001: Out of memory.\n");
  EXPECT_STREQ(err_message_text(m.env, 4242), "Unknown error code 4242.\n");
  Capture err;
  m.capture(m.env->chan_error, &err);
  chan_printf(m.env, m.env->chan_error, err_message_text(m.env, 1422), "out/x.log");
  EXPECT_EQ(err.text, "VARNO Error  1422: Could not open file 'out/x.log' for writing.\n");
  EXPECT_STREQ(err_message_text(nullptr, 1001), "");
}

TEST(ErrMessage, IntoCallersBuffer) {
  char buf[VRN_ERRORSTRING_SIZE];
  EXPECT_EQ(err_message_into(1811, buf), buf);
  EXPECT_STREQ(buf, "VARNO Error  1811: Attempt to invoke unsupported operation..\n");
  EXPECT_EQ(err_message_into(4242, buf), nullptr);
  EXPECT_STREQ(buf, "VARNO Error  4242: Unknown error code.\n");
  // The longest row fits with room to spare.
  ASSERT_NE(err_message_into(1473, buf), nullptr);
  EXPECT_LT(strlen(buf), 106u);
}

TEST(NarrowCount, SaturatesAndReportsOverflowOnce) {
  MsgEnv m;
  Capture err;
  m.capture(m.env->chan_error, &err);
  EXPECT_EQ(api_narrow_count(m.env, 5), 5);
  EXPECT_EQ(api_narrow_count(m.env, INT_MIN), INT_MIN);
  EXPECT_EQ(err.calls, 0);
  EXPECT_EQ(api_narrow_count(m.env, int64_t{INT_MAX} + 1), INT_MAX);
  EXPECT_EQ(err.text, "VARNO Error  1810: 32-bit overflow.\n");
  EXPECT_EQ(api_narrow_count(m.env, int64_t{INT_MIN} - 1), INT_MIN);
  EXPECT_EQ(err.calls, 2);
  EXPECT_EQ(api_narrow_count(nullptr, INT64_MAX), INT_MAX);
}
