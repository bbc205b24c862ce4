// The warning handler: repetitions limited per code with the limit line,
// objects named by name, by index after a one-time notice, or by a long name
// cut on a character boundary, and delivery to a modelling-assistance callback
// whose non-zero answer stops the checks without counting the warning.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datacheck_test_env.h"

namespace {

const char* const kLimitLine =
    "VARNO Warning  1043: Too many warnings of this type have been detected.  All further "
    "warnings of this type will be ignored.\n";

std::string rhs_line(const std::string& row) {
  return "VARNO Warning  1043: Detected righthand side <= the value of VRN_PARAM_EPRHS at " + row +
         ".\n";
}

// Rows with small right-hand sides, each a 1043.
DcModel small_rhs_rows(int n, bool names) {
  DcModel m;
  m.cols = {{1, 0, 10, 'C'}};
  for (int i = 0; i < n; ++i) {
    m.rows.push_back({'L', 5e-7, {{0, 1}}});
    if (names) m.rownames.push_back("r" + std::to_string(i));
  }
  return m;
}

TEST(WarningHandler, LimitPerCode) {
  struct Case {
    int64_t limit;
    int printed;
  };
  for (const Case c : {Case{0, 0}, Case{1, 1}, Case{10, 10}}) {
    DcEnv e(small_rhs_rows(12, true));
    e.env->params->warnlim = c.limit;
    EXPECT_EQ(e.before(), 0);
    std::string expected;
    for (int i = 0; i < c.printed; ++i) expected += rhs_line("constraint 'r" + std::to_string(i) + "'");
    if (c.printed > 0) expected += kLimitLine;
    EXPECT_EQ(e.out, expected) << "limit " << c.limit;
    // A new before-solve call starts counting afresh.
    e.out.clear();
    EXPECT_EQ(e.before(), 0);
    EXPECT_EQ(e.out, expected);
  }
}

TEST(WarningHandler, UnnamedObjectsGetOneNoticePerKind) {
  DcEnv e(small_rhs_rows(2, false));
  EXPECT_EQ(e.before(), 0);
  EXPECT_EQ(e.out, "Warning: No constraint names specified; indices start at 0.\n" +
                       rhs_line("constraint 0") + rhs_line("constraint 1"));
}

TEST(WarningHandler, LongNamesAreCutOnCharacterBoundaries) {
  struct Case {
    std::string name;
    std::string object;  // as a row
    std::string column;  // as a column of the chain warning
  };
  // "constraint 0 " is 13 bytes; copying stops at 252 bytes of text.
  const std::string ascii(300, 'a');
  std::string utf8;  // two-byte characters: byte 252 would split one
  for (int i = 0; i < 150; ++i) utf8 += "\xC3\xA9";
  const Case cases[] = {
      {ascii, "constraint 0 " + std::string(238, 'a') + "...", std::string(251, 'a') + "..."},
      {utf8, "constraint 0 " + utf8.substr(0, 238) + "...", utf8.substr(0, 250) + "..."},
      {std::string(255, 'b'), "constraint '" + std::string(255, 'b') + "'",
       "'" + std::string(255, 'b') + "'"},
  };
  for (const Case& c : cases) {
    DcModel m = small_rhs_rows(1, true);
    m.rownames = {c.name};
    m.colnames = {c.name};
    DcEnv e(m);
    warning_counters* block = datacheck_counters(e.env);
    warning_counters_reset(block, e.lp);
    char buf[kWarningTextSize];
    EXPECT_EQ(warning_object_name(e.env, e.lp, block, 1, 0, buf), c.object);
    EXPECT_EQ(warning_column_name(e.env, e.lp, block, 0, buf), c.column);
  }
  DcModel m = small_rhs_rows(1, true);
  m.rownames = {ascii};
  DcEnv e(m);
  EXPECT_EQ(e.before(), 0);
  EXPECT_EQ(e.out, rhs_line("constraint 0 " + std::string(238, 'a') + "..."));
  EXPECT_EQ(std::string("constraint 0 " + std::string(238, 'a') + "...").size(), 254u);
}

struct Received {
  std::vector<int> codes;
  std::vector<std::string> texts;
  int answer = 0;
};

int modelasst(int code, const char* text, void* handle) {
  auto* r = static_cast<Received*>(handle);
  r->codes.push_back(code);
  r->texts.push_back(text);
  return r->answer;
}

TEST(WarningHandler, CallbackReceivesCodeAndText) {
  DcEnv e(small_rhs_rows(2, false));
  Received r;
  e.lp->modelasst_fn = reinterpret_cast<void*>(&modelasst);
  e.lp->modelasst_handle = &r;
  e.env->params->warnlim = 2;
  EXPECT_EQ(e.before(), 0);
  EXPECT_EQ(r.codes, (std::vector<int>{1043, 1043}));
  EXPECT_EQ(r.texts, (std::vector<std::string>{rhs_line("constraint 0"), rhs_line("constraint 1")}));
  // The notice and the limit line bypass the callback.
  EXPECT_EQ(e.out, std::string("Warning: No constraint names specified; indices start at 0.\n") +
                       kLimitLine);
}

TEST(WarningHandler, CallbackStopIs1006AndNotCounted) {
  DcEnv e(small_rhs_rows(3, true));
  Received r;
  r.answer = 1;
  e.lp->modelasst_fn = reinterpret_cast<void*>(&modelasst);
  e.lp->modelasst_handle = &r;
  e.env->params->warnlim = 1;
  EXPECT_EQ(e.before(), 1006);
  EXPECT_EQ(r.codes.size(), 1u);
  EXPECT_EQ(datacheck_counters(e.env)->counts[&warning_table[40] - warning_table], 0);
  EXPECT_EQ(e.out, "");  // not counted, so no limit line either
}

// A termination request seen after a callback ends the checks quietly: the
// entry answers 0 and the problem carries the termination status.
TEST(WarningHandler, TerminationDuringCallbackStopsWithoutError) {
  DcEnv e(small_rhs_rows(3, true));
  Received r;
  e.lp->modelasst_fn = reinterpret_cast<void*>(&modelasst);
  e.lp->modelasst_handle = &r;
  volatile int stop = 1;
  e.env->params->terminate_flag = &stop;
  EXPECT_EQ(e.before(), 0);
  EXPECT_EQ(r.codes.size(), 1u);
  EXPECT_EQ(e.lp->status, 13);
  e.env->params->terminate_flag = nullptr;
}

TEST(WarningHandler, UnknownCodeIs1200AndSilent) {
  DcEnv e(small_rhs_rows(1, true));
  ASSERT_EQ(e.before(), 0);
  e.out.clear();
  for (int code : {1031, 1032, 1000, 1064}) {
    EXPECT_EQ(datacheck_warn(e.env, code, nullptr), 1200) << code;
  }
  EXPECT_EQ(e.out, "");
}

TEST(WarningHandler, TableIsSortedWithFallback) {
  int rows = 0;
  for (int i = 0; i + 1 < kWarningRows; ++i) {
    EXPECT_LT(warning_table[i].code, warning_table[i + 1].code);
    ++rows;
  }
  EXPECT_EQ(warning_table[40].code, 1043);
  EXPECT_EQ(warning_table[kWarningRows].code, -1);
  EXPECT_EQ(rows + 1, 61);
}

}  // namespace

namespace {

TEST(WarningComparisons, OrderByKeyOrMagnitude) {
  const int32_t a[2] = {1043, 7}, b[2] = {1001, 9};
  EXPECT_GT(warning_code_cmp(a, b), 0);
  EXPECT_GT(error_code_cmp(a, b), 0);
  EXPECT_LT(cmp_second_int(a, b), 0);
  EXPECT_EQ(warning_code_cmp(a, a), 0);
  const double x = -3, y = 2, z = 3;
  EXPECT_EQ(cmp_abs_double(&x, &y), 1);
  EXPECT_EQ(cmp_abs_double(&y, &x), -1);
  EXPECT_EQ(cmp_abs_double(&x, &z), 0);
}

}  // namespace
