// Iteration lines of the dual simplex, character for character: the short
// line of each phase (scaled or not, with the banner at the start), the
// detailed header and lines with their fixed columns, tags and bound-flip
// endings, default and long names.
#include <gtest/gtest.h>

#include <string>

#include "problem/lp_solget.h"
#include "simplex/dual_loop.h"
#include "spx_test_env.h"

namespace {

// Columns x1, x2; rows c1 'L' (slack 3), c2 'R' (range column 2), c3 'E'
// (artificial 4).
struct LogFixture {
  SpxEnv e;
  VRNLP lp = nullptr;
  LogFixture() {
    Model md;
    md.obj = {1.0, 2.0};
    md.rhs = {1.0, 2.0, 3.0};
    md.sense = "LRE";
    md.rng = {0.0, 4.0, 0.0};
    md.cols = {{1.0, 1.0, 1.0}, {2.0, 0.0, 1.0}};
    md.lb = {0.0, 0.0};
    md.ub = {5.0, 1e20};
    lp = md.load(e);
    EXPECT_EQ(lp->data->icols, 3);
    EXPECT_EQ(lp->data->slack_end, 4);
    EXPECT_EQ(lp_work_init(e.env, lp, lp->data->slack_end, 0.01), 0);
    EXPECT_EQ(spx_add_artificial(lp, 2), 4);
    give_basis(e, lp, VRN_SOL_DUAL, {3, 2, 4}, {0, 0, 1, 1, 1});
    give_dual_state(e, lp);
    lp->sol->objective = 12.5;
    SpxEnv::take(e.results);
  }
  ~LogFixture() { EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0); }
  void step(int64_t it, int32_t enter, int32_t leave_pos, int32_t leave) {
    lp->sol->counters[VRN_SOLCNT_SIMPLEX] = it;
    lp->work->last_enter = enter;
    lp->work->last_pos = leave_pos;
    lp->work->last_leave = leave;
  }
  std::string detail() {
    spx_dual_log_detail(e.env, lp);
    return SpxEnv::take(e.results);
  }
};

std::string blanks(size_t n) { return std::string(n, ' '); }
const char* const kHeader =
    "\nIteration      Dual Objective     "
    "       In Variable           Out Variable\n";
const std::string kValue = blanks(11) + "12.500000";  // 20 wide

TEST(DualLog, ShortLinesOfBothPhases) {
  LogFixture f;
  f.step(1, -1, -1, -1);
  spx_dual_log_short(f.e.env, f.lp);
  EXPECT_EQ(SpxEnv::take(f.e.results),
            "\nIteration log . . .\nIteration:     1   Dual objective     = " + kValue + "\n");
  f.step(250, -1, -1, -1);
  f.lp->dual->phase = 1;
  f.lp->sol->objective = -3.0;  // never shown: the infeasibility sum instead
  for (int j = 0; j < 4; ++j) f.lp->sol->dj[j] = j == 1 ? -2.5 : 0.0;
  spx_dual_log_short(f.e.env, f.lp);
  EXPECT_EQ(SpxEnv::take(f.e.results),
            "Iteration:   250   Dual infeasibility = " + blanks(12) + "2.500000\n");
  // A scaled problem says so.
  double rs[3] = {1.0, 1.0, 1.0}, cs[3] = {1.0, 1.0, 1.0};
  f.lp->data->rowscale_act = rs;
  f.lp->data->colscale_act = cs;
  f.lp->sol->objective = 7.0;
  spx_dual_log_short(f.e.env, f.lp);
  EXPECT_EQ(SpxEnv::take(f.e.results),
            "Iteration:   250   Scaled dual infeas = " + blanks(12) + "7.000000\n");
  EXPECT_EQ(f.detail(), "   250 sI" + blanks(12) + "7.000000\n");
  f.lp->data->rowscale_act = f.lp->data->colscale_act = nullptr;
}

TEST(DualLog, DetailedLinesKeepTheirColumns) {
  LogFixture f;
  f.step(0, 0, 0, 3);  // x1 enters, the slack of c1 leaves
  EXPECT_EQ(f.detail(), std::string(kHeader) + "     0   " + kValue + blanks(21) + "x1" +
                            blanks(15) + "c1 slack\n");
  f.step(2, 2, 2, 4);  // the range column of c2 enters, the artificial of c3 leaves
  EXPECT_EQ(f.detail(), "     2   " + kValue + blanks(15) + "c2 range" + blanks(15) + "c3 artif\n");
  f.step(3, 3, 1, 2);  // the slack enters, the range column leaves
  EXPECT_EQ(f.detail(), "     3   " + kValue + blanks(15) + "c1 slack" + blanks(15) + "c2 range\n");
  f.lp->sol->objective = -123456789012.5;
  f.step(4, 1, 0, 3);
  EXPECT_EQ(f.detail(), "     4   " + blanks(7) + "-1.234568e+11" + blanks(21) + "x2" +
                            blanks(15) + "c1 slack\n");
}

TEST(DualLog, BoundFlipsSayWhereTheVariableWent) {
  LogFixture f;
  struct Case {
    int32_t var, status;
    std::string shown, tail;
  } cases[] = {{0, 2, blanks(21) + "x1", "    goes to upper bound\n"},
               {0, 0, blanks(21) + "x1", "    goes to lower bound\n"},
               {2, 1, blanks(15) + "c2 range", "      leaves superbasis\n"},
               {0, 3, blanks(21) + "x1", "\n"}};
  for (const Case& c : cases) {
    f.lp->sol->stat[c.var] = c.status;
    f.step(9, c.var, -1, -1);
    EXPECT_EQ(f.detail(), "     9   " + kValue + c.shown + c.tail) << c.status;
  }
  f.step(9, -1, -1, -1);
  EXPECT_EQ(f.detail(), "     9   " + kValue + "\n");
}

TEST(DualLog, LongNamesAreCutByTheNextColumn) {
  LogFixture f;
  const std::string col(300, 'A');
  const std::string row = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  char* cn[] = {const_cast<char*>(col.c_str())};
  char* rn[] = {const_cast<char*>(row.c_str())};
  int zero = 0;
  ASSERT_EQ(VRNchgcolname(f.e.handle, f.lp, 1, &zero, cn), 0);
  ASSERT_EQ(VRNchgrowname(f.e.handle, f.lp, 1, &zero, rn), 0);
  f.step(7, 0, 0, 3);
  // The column name fills its field and runs to column 52; the row name
  // runs past 17 and the tag overwrites it; the line ends at column 75.
  EXPECT_EQ(f.detail(), "     7   " + kValue + col.substr(0, 23) + row.substr(0, 17) + " slack\n");
  const std::string huge(3000, 'B');
  char* hn[] = {const_cast<char*>(huge.c_str())};
  ASSERT_EQ(VRNchgcolname(f.e.handle, f.lp, 1, &zero, hn), 0);
  f.lp->sol->stat[0] = 2;
  f.step(8, 0, -1, -1);
  EXPECT_EQ(f.detail(), "     8   " + kValue + huge.substr(0, 23) + "    goes to upper bound\n");
}

}  // namespace
