// Basis file writers: the start written exactly and read back (statuses;
// values with a 'G' row's slack negated), refusals with their codes and
// messages, default names, a compressed device stream, a named file, and
// the basis head of a simplex solution.
#include <math.h>
#include <stdio.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "bas_test_env.h"
#include "problem/lp.h"
#include "problem/lp_scale.h"
#include "problem/lp_solget.h"

namespace {

using Ints = std::vector<int>;

// The text after the ENCODING comment, which names the file encoding.
std::string body(const std::string& text) {
  EXPECT_EQ(text.rfind("* ENCODING=", 0), 0u) << text;
  const size_t nl = text.find('\n');
  return nl == std::string::npos ? "" : text.substr(nl + 1);
}

std::string sci_num(double v) {
  char buffer[64];
  snprintf(buffer, sizeof buffer, "%23.15e", v);
  return buffer;
}

// x and y basic for r1 (at its upper limit) and r2 (a 'G' row at its lower
// limit), z at its upper bound, r3 basic.
const Ints kCols = {1, 1, 2}, kRows = {2, 0, 1};

TEST(BasisWrite, StartStatusesWrittenAndReadBack) {
  BasProblem p;
  p.base(kCols, kRows);
  const std::string text = p.written("out.bas");
  EXPECT_EQ(body(text),
            "NAME          basmodel\n"
            " XU x         r1      \n"  // r1 left at its upper limit
            " XU y         r2      \n"  // r2 is a 'G' row
            " UL z\n"
            "ENDATA\n");
  p.base({0, 0, 0}, {0, 0, 0});
  ASSERT_EQ(p.load(text), 0) << p.fe.errors;
  EXPECT_EQ(p.cstat(), kCols);
  EXPECT_EQ(p.rstat(), Ints({2, 2, 1}));  // the 'G' row comes back at its upper limit
}

// x and y basic for r1 (upper limit) and r3; the 'G' row r2 basic with
// slack 2.5; z at its upper bound with the value given.
void copy_start(BasProblem& p, double z) {
  const int cstat[3] = {1, 1, 2}, rstat[3] = {2, 1, 0};
  const double x[3] = {1.5, 2.0, z}, s[3] = {0.5, 2.5, 0.0};
  ASSERT_EQ(VRNcopystart(p.fe.handle, p.lp, cstat, rstat, x, s, nullptr, nullptr), 0);
}

TEST(BasisWrite, StartValuesWithTheGRowSlackNegated) {
  BasProblem p;
  copy_start(p, 4.0);
  const std::string text = p.written("out.bas");
  EXPECT_EQ(body(text),
            "NAME          basmodel\n"
            " XU x         r1        " +
                sci_num(1.5) + "\n" + " XL y         r3        " + sci_num(2.0) + "\n" + " UL z\n" +
                " SR r1                  " + sci_num(0.5) + "\n" + " BR r2                  " +
                sci_num(-2.5) + "\n" + " SR r3                  " + sci_num(0.0) + "\n" +
                " SC z                   " + sci_num(4.0) + "\n" + "ENDATA\n");
  ASSERT_EQ(p.load(text), 0) << p.fe.errors;
  EXPECT_EQ(p.cstat(), Ints({1, 1, 3}));
  EXPECT_EQ(p.rstat(), Ints({3, 1, 3}));
  EXPECT_DOUBLE_EQ(p.lp->start->rprim[1], 2.5);
  EXPECT_DOUBLE_EQ(p.lp->start->cprim[2], 4.0);
}

TEST(BasisWrite, ScaledProblemWritesItsOwnTerms) {
  BasProblem p;
  ASSERT_EQ(VRNchgcoef(p.fe.handle, p.lp, 0, 0, 1024.0), 0);
  ASSERT_EQ(VRNchgcoef(p.fe.handle, p.lp, 1, 1, 1.0 / 64), 0);
  ASSERT_EQ(VRNchgcoef(p.fe.handle, p.lp, 2, 2, 4.0), 0);
  ASSERT_EQ(VRNchgcoef(p.fe.handle, p.lp, 1, 0, 1.0), 0);
  ASSERT_EQ(VRNchgcoef(p.fe.handle, p.lp, 2, 1, 1.0), 0);
  ASSERT_EQ(VRNchgcoef(p.fe.handle, p.lp, 0, 2, 1.0), 0);
  ASSERT_EQ(lp_flush_pending(p.fe.env, p.lp), 0);
  lp_scale(p.fe.env, p.lp, 0);
  ASSERT_TRUE(lp_is_scaled(p.lp));
  const double* cs = p.lp->data->colscale_act;
  const double* rs = p.lp->data->rowscale_act;
  ASSERT_TRUE(cs[0] != 1.0 || cs[1] != 1.0 || cs[2] != 1.0) << cs[0] << " " << cs[1] << " " << cs[2];
  ASSERT_TRUE(rs[0] != 1.0) << rs[0] << " " << rs[1] << " " << rs[2];
  copy_start(p, 4.0);
  const std::string text = p.written("out.bas");
  EXPECT_NE(text.find(" XU x         r1        " + sci_num(1.5) + "\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" SR r1                  " + sci_num(0.5) + "\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" BR r2                  " + sci_num(-2.5) + "\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find(" SC z                   " + sci_num(4.0) + "\n"), std::string::npos) << text;
}

TEST(BasisWrite, InfiniteValueFailsUnderTheDataCheck) {
  BasProblem p;
  ASSERT_EQ(VRNsetintparam(p.fe.handle, VRN_PARAM_DATACHECK, 0), 0);
  copy_start(p, HUGE_VAL);
  ASSERT_EQ(VRNsetintparam(p.fe.handle, VRN_PARAM_DATACHECK, 1), 0);
  int rc = -1;
  p.write("out.bas", &rc);
  EXPECT_EQ(rc, 1650);
}

struct RefusalCase {
  const char* label;
  Ints cstat, rstat;  // empty: no basis
  const char* name;
  int status;
  const char* message;
};

const RefusalCase kRefusals[] = {
    {"no basis", {}, {}, "out.bas", 1262, "VARNO Error  1262: No basis exists.\n"},
    {"too few basic", {1, 0, 0}, {1, 0, 0}, "out.bas", 1555,
     "VARNO Error  1555: 1 too few basic variable(s).\n"},
    {"one extra basic", {1, 1, 0}, {1, 1, 0}, "out.bas", 1555,
     "VARNO Error  1555: 1 extra basic variable(s).\n"},
    {"no name", {1, 1, 2}, {2, 0, 1}, nullptr, 1421, "VARNO Error  1421: File name not specified.\n"},
    {"empty name", {1, 1, 2}, {2, 0, 1}, "", 1421, "File name not specified"},
};

TEST(BasisWrite, RefusalsWriteNothingAndReportOnce) {
  for (const RefusalCase& c : kRefusals) {
    BasProblem p;
    if (!c.cstat.empty()) {
      ASSERT_EQ(VRNcopybase(p.fe.handle, p.lp, c.cstat.data(), c.rstat.data()), 0);
    }
    int rc = -1;
    EXPECT_EQ(p.write(c.name, &rc), "") << c.label;
    EXPECT_EQ(rc, c.status) << c.label;
    EXPECT_NE(p.fe.errors.find(c.message), std::string::npos) << c.label << p.fe.errors;
    EXPECT_EQ(p.fe.errors.find("VARNO Error"), p.fe.errors.rfind("VARNO Error")) << c.label;
  }
  BasProblem p;
  EXPECT_EQ(VRNEmbasewritedev(p.fe.handle, p.lp, "out.bas", nullptr), 1004);
  const std::string path = ::testing::TempDir() + "basis_refused.bas";
  unlink(path.c_str());
  EXPECT_EQ(VRNmbasewrite(p.fe.handle, p.lp, path.c_str()), 1262);
  EXPECT_NE(access(path.c_str(), F_OK), 0);
}

TEST(BasisWrite, QuadraticObjectiveAllowsExtraBasicColumns) {
  BasProblem p;
  const int cstat[3] = {1, 1, 1}, rstat[3] = {2, 1, 1};
  ASSERT_EQ(VRNcopybase(p.fe.handle, p.lp, cstat, rstat), 0);
  p.lp->type = VRN_PROB_QP;  // only the type tells the writer
  int rc = -1;
  const std::string text = p.write("out.bas", &rc);
  p.lp->type = VRN_PROB_LP;
  ASSERT_EQ(rc, 0) << p.fe.errors;
  EXPECT_NE(text.find(" XU x         r1      \n BS y\n BS z\nENDATA\n"), std::string::npos) << text;
}

TEST(BasisWrite, DefaultNamesAnnouncedAndWritten) {
  BasProblem p(false);
  const int cstat[3] = {0, 1, 0}, rstat[3] = {1, 0, 1};
  ASSERT_EQ(VRNcopybase(p.fe.handle, p.lp, cstat, rstat), 0);
  int rc = -1;
  const std::string text = p.write("out.bas", &rc);
  ASSERT_EQ(rc, 0);
  EXPECT_EQ(p.fe.warnings,
            "Default variable names x1, x2 ... to be created.\n"
            "Default row names c1, c2 ... to be created.\n");
  EXPECT_NE(text.find(" XU x2        c2      \n"), std::string::npos) << text;  // c2 is 'G'
  ASSERT_EQ(p.load(text), 0);
  EXPECT_EQ(p.rstat(), Ints({1, 2, 1}));
}

TEST(BasisWrite, DeviceCompressedByTheNameAndFileRoundTrip) {
  BasProblem p;
  p.base(kCols, kRows);
  const std::string gz = p.written("out.bas.gz");
  ASSERT_GE(gz.size(), 2u);
  EXPECT_EQ(static_cast<unsigned char>(gz[0]), 0x1f);
  EXPECT_EQ(static_cast<unsigned char>(gz[1]), 0x8b);
  p.base({0, 0, 0}, {0, 0, 0});
  ASSERT_EQ(p.load(gz), 0) << p.fe.errors;  // the block's data tells its compression
  EXPECT_EQ(p.cstat(), kCols);

  const std::string path = ::testing::TempDir() + "basis_roundtrip.bas";
  ASSERT_EQ(VRNmbasewrite(p.fe.handle, p.lp, path.c_str()), 0);
  p.base({0, 0, 0}, {0, 0, 0});
  ASSERT_EQ(VRNreadcopybase(p.fe.handle, p.lp, path.c_str()), 0) << p.fe.errors;
  EXPECT_EQ(p.cstat(), kCols);
  unlink(path.c_str());
}

// A basis head as the simplex leaves it: x basic in row position 0, the
// slack of r1 basic, the artificial-free 'E' row r3 covered by y.
TEST(BasisWrite, BasicSolutionHeadPairsColumnsWithRowsLeavingTheBasis) {
  BasProblem p;
  vrnenv* env = p.fe.env;
  vrnlp* lp = p.lp;
  ASSERT_EQ(lp_flush_pending(env, lp), 0);
  ASSERT_EQ(lp_build_slack_list(env, lp), 0);
  ASSERT_EQ(lp_sol_alloc(env, lp, VRN_SOL_DUAL), 0);
  lp_sol_mark_valid(lp);
  const vrnlpdata* d = lp->data;
  ASSERT_EQ(d->slack_end - d->icols, 2);  // slacks of r1 and r2
  vrnspxsoln* s = lp->sol;
  s->counters[VRN_SOLCNT_SIMPLEX] = 7;
  s->head[0] = 0;             // x
  s->head[1] = d->icols;      // slack of r1
  s->head[2] = 1;             // y
  for (int v = 0; v < d->slack_end; ++v) s->stat[v] = 0;
  s->stat[0] = s->stat[1] = s->stat[d->icols] = 1;
  s->stat[2] = 2;             // z at its upper bound
  s->stat[d->icols + 1] = 2;  // the slack of r2 at its upper limit
  int rc = -1;
  const std::string text = p.write("out.bas", &rc);
  ASSERT_EQ(rc, 0) << p.fe.errors;
  EXPECT_EQ(body(text),
            "NAME          basmodel  Iterations 7  Rows 3  Cols 3\n"
            " XU x         r2      \n"
            " XL y         r3      \n"
            " UL z\n"
            "ENDATA\n");
  // A head naming a variable behind the slacks is the simplex's own.
  s->head[1] = d->slack_end;
  EXPECT_EQ(p.write("out.bas", &rc), "");
  EXPECT_EQ(rc, 1811);
}

}  // namespace
