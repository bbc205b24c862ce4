// MPS reader: one model in fixed and free layout, the sections' effects, a
// table of error cases with their printed messages, and clean-up on failure.
#include <string.h>

#include <string>

#include "formats/assembly.h"
#include "formats/mpsread.h"
#include "formats_test_env.h"
#include "problem/names.h"
#include "qp/qcset.h"

namespace {

struct ReadMpsread {
  FormatsEnv fe;
  mpsread_result res{};
  int status = -1;
  explicit ReadMpsread(const std::string& text) {
    vrntextstream* s = fe.open_text(text);
    status = mpsread_file(fe.env, "model.mps", s, 0, 0, 0, &res);
    fe.close(&s);
  }
  ~ReadMpsread() { mpsread_result_free(fe.env, &res); }
  std::string row(int i) const { return res.rownames[i]; }
  std::string col(int j) const { return res.colnames[j]; }
  int col_index(const char* name) const {
    for (int j = 0; j < res.cols; ++j)
      if (col(j) == name) return j;
    return -1;
  }
  // Coefficient of (row i, column j), 0 when absent.
  double coef(int i, int j) const {
    for (int64_t k = res.matbeg[j]; k < res.matbeg[j + 1]; ++k)
      if (res.matind[k] == i) return res.matval[k];
    return 0.0;
  }
};

const char* const kFixed =
    "NAME          TESTLP\n"
    "ROWS\n"
    " N  COST\n"
    " L  LIM1\n"
    " G  LIM2\n"
    " E  MYEQN\n"
    "COLUMNS\n"
    "    X1        COST         1.0   LIM1         1.0\n"
    "    X1        LIM2         1.0\n"
    "    MARKER                 'MARKER'                 'INTORG'\n"
    "    X2        COST         2.0   LIM1         1.0\n"
    "    X2        MYEQN       -1.0\n"
    "    MARKER                 'MARKER'                 'INTEND'\n"
    "    X3        COST        -1.0   MYEQN        1.0\n"
    "RHS\n"
    "    RHS       COST         5.0\n"
    "    RHS       LIM1         4.0   LIM2         1.0\n"
    "    RHS       MYEQN        7.0\n"
    "RANGES\n"
    "    RNG       LIM1         2.5   MYEQN       -4.0\n"
    "BOUNDS\n"
    " UP BND       X1           4.0\n"
    " MI BND       X3\n"
    " UP BND       X3           1.0\n"
    "ENDATA\n";

const char* const kFree =
    "NAME TESTLP\n"
    "ROWS\n"
    "\tN COST\n L LIM1\n G LIM2\n E MYEQN\n"
    "COLUMNS\n"
    " X1 COST 1 LIM1 1\n X1 LIM2 1\n"
    " MARKER 'MARKER' 'INTORG'\n"
    " X2 COST 2 LIM1 1\n X2 MYEQN -1\n"
    " MARKER 'MARKER' 'INTEND'\n"
    " X3 COST -1 MYEQN 1\n"
    "RHS\n RHS COST 5\n RHS LIM1 4 LIM2 1\n RHS MYEQN 7\n"
    "RANGES\n RNG LIM1 2.5 MYEQN -4\n"
    "BOUNDS\n UP BND X1 4\n MI BND X3\n UP BND X3 1\n"
    "ENDATA\n";

TEST(MpsRead, FixedAndFreeLayoutsGiveTheSameModel) {
  ReadMpsread fixed(kFixed), freel(kFree);
  ASSERT_EQ(fixed.status, 0) << fixed.fe.errors;
  ASSERT_EQ(freel.status, 0) << freel.fe.errors;
  for (const ReadMpsread* m : {&fixed, &freel}) {
    const mpsread_result& r = m->res;
    EXPECT_STREQ(r.probname, "TESTLP");
    EXPECT_EQ(r.rows, 3);
    EXPECT_EQ(r.cols, 3);
    EXPECT_EQ(r.nnz, 5);
    EXPECT_EQ(std::string(r.sense, 3), "RGR");
    EXPECT_EQ(r.rhs[0], 4.0);
    EXPECT_EQ(r.range[0], -2.5);  // L row: interval 1.5 .. 4
    EXPECT_EQ(r.range[2], -4.0);  // E row: interval 3 .. 7
    EXPECT_EQ(r.objconst, -5.0);
    EXPECT_EQ(r.obj[1], 2.0);
    EXPECT_EQ(std::string(r.ctype, 3), "CBC");
    EXPECT_EQ(r.ub[0], 4.0);
    EXPECT_EQ(r.ub[1], 1.0);
    EXPECT_EQ(r.lb[2], -1e20);
    EXPECT_EQ(r.ub[2], 1.0);
    EXPECT_EQ(m->row(2), "MYEQN");
    EXPECT_EQ(m->coef(2, 1), -1.0);
    EXPECT_EQ(r.matcnt[0], 2);
    EXPECT_STREQ(r.rhsname, "RHS");
    EXPECT_STREQ(r.rngname, "RNG");
    EXPECT_STREQ(r.bndname, "BND");
  }
  for (int j = 0; j < 3; ++j) {
    EXPECT_EQ(fixed.res.matbeg[j], freel.res.matbeg[j]);
    EXPECT_EQ(fixed.col(j), freel.col(j));
  }
  EXPECT_EQ(0, memcmp(fixed.res.matval, freel.res.matval, 5 * sizeof(double)));
  EXPECT_EQ(0, memcmp(fixed.res.matind, freel.res.matind, 5 * sizeof(int32_t)));
}

// Fixed layout with the set names of RHS, RANGES and BOUNDS left blank.
TEST(MpsRead, BlankSetNamesInFixedLayoutReadAsTheNamedModel) {
  std::string text = kFixed;
  for (const char* named : {"    RHS       ", "    RNG       "}) {
    for (size_t at; (at = text.find(named)) != std::string::npos;) text.replace(at, strlen(named), "              ");
  }
  for (size_t at; (at = text.find(" BND ")) != std::string::npos;) text.replace(at, 5, "     ");
  ReadMpsread blank(text), named(kFixed);
  ASSERT_EQ(blank.status, 0) << blank.fe.errors;
  const mpsread_result &b = blank.res, &n = named.res;
  EXPECT_EQ(std::string(b.sense, 3), std::string(n.sense, 3));
  EXPECT_EQ(0, memcmp(b.rhs, n.rhs, 3 * sizeof(double)));
  EXPECT_EQ(0, memcmp(b.range, n.range, 3 * sizeof(double)));
  EXPECT_EQ(0, memcmp(b.lb, n.lb, 3 * sizeof(double)));
  EXPECT_EQ(0, memcmp(b.ub, n.ub, 3 * sizeof(double)));
  EXPECT_EQ(b.objconst, n.objconst);
}

TEST(MpsRead, ObjectiveSenseOnTheHeaderLineOrTheNextLine) {
  const std::string tail = "ROWS\n N obj\n L r\nCOLUMNS\n x obj 1 r 1\nENDATA\n";
  struct {
    const char* head;
    int sense;
  } cases[] = {{"NAME\nOBJSENSE\n    MAXIMIZE\n", -1},
               {"NAME\nOBJSENSE MAX\n", -1},
               {"NAME\nOBJSENSE\n  min\n", 1},
               {"NAME\n", 1}};
  for (const auto& c : cases) {
    ReadMpsread m(c.head + tail);
    ASSERT_EQ(m.status, 0) << c.head << m.fe.errors;
    EXPECT_EQ(m.res.objsen, c.sense) << c.head;
  }
}

TEST(MpsRead, ObjectivesFreeRowsAndAttributes) {
  ReadMpsread m(
      "NAME multi\nOBJNAME\n second\nROWS\n N first\n N second\n N third 2 0.5 0 0.1\n L r\n"
      "COLUMNS\n x first 1 second 2\n x third 3 r 1\n y first 4 r 1\n y third 0\n"
      "RHS\n rhs second 5\nENDATA\n");
  ASSERT_EQ(m.status, 0) << m.fe.errors;
  EXPECT_EQ(m.res.rows, 1);
  EXPECT_EQ(m.res.nobjs, 2);
  EXPECT_STREQ(names_get(m.res.objnames, 0), "second");
  EXPECT_STREQ(names_get(m.res.objnames, 1), "third");
  EXPECT_EQ(m.res.obj[0], 2.0);
  EXPECT_EQ(m.res.obj[1], 0.0);
  EXPECT_EQ(m.res.objconst, -5.0);
  EXPECT_EQ(m.res.objs[1].priority, 2);
  EXPECT_EQ(m.res.objs[1].weight, 0.5);
  EXPECT_EQ(m.res.objs[1].nnz, 1);  // the zero for y is dropped
  EXPECT_EQ(m.res.nnz, 2);          // nothing of the free row 'first'
  EXPECT_EQ(m.fe.results, "Selected objective sense:  MINIMIZE\n  [1 free row deleted]\nSelected RHS        name:  rhs\n");
}

TEST(MpsRead, IntegerBlocksAndBoundsGiveColumnTypes) {
  ReadMpsread m(
      "NAME\nROWS\n N obj\n L r\nCOLUMNS\n M 'MARKER' 'INTORG'\n a r 1\n b r 1\n c r 1\n d r 1\n"
      " M 'MARKER' 'INTEND'\n e r 1\n f r 1\nBOUNDS\n UP B b 10\n LO B c 0\n SC B e 5\n"
      " BV B f\n UP B e2 1\nENDATA\n");
  EXPECT_EQ(m.status, -1449);
  ReadMpsread ok(
      "NAME\nROWS\n N obj\n L r\nCOLUMNS\n M 'MARKER' 'INTORG'\n a r 1\n b r 1\n c r 1\n d r 1\n"
      " M 'MARKER' 'INTEND'\n e r 1\n f r 1\n g r 1\nBOUNDS\n UP B b 10\n LO B c 0\n SC B e 5\n"
      " BV B f\n UP B g -5\n UP B d 0\nENDATA\n");
  ASSERT_EQ(ok.status, 0) << ok.fe.errors;
  EXPECT_EQ(ok.res.ctype[0], 'B');
  EXPECT_EQ(ok.res.ub[0], 1.0);
  EXPECT_EQ(ok.res.ctype[1], 'I');
  EXPECT_EQ(ok.res.ub[1], 10.0);
  EXPECT_EQ(ok.res.ctype[2], 'I');
  EXPECT_EQ(ok.res.ub[2], 1e20);
  EXPECT_EQ(ok.res.ctype[3], 'I');  // UP 0 on an integer column: fixed at 0
  EXPECT_EQ(ok.res.ub[3], 0.0);
  EXPECT_EQ(ok.res.ctype[4], 'S');
  EXPECT_EQ(ok.res.lb[4], 1.0);
  EXPECT_EQ(ok.res.ctype[5], 'B');
  EXPECT_EQ(ok.res.lb[6], -1e20);
  EXPECT_NE(ok.fe.warnings.find("Column 'd' in bound 'B' is Fixed."), std::string::npos);
  EXPECT_NE(ok.fe.warnings.find("Lower bound on column 'g' in bound 'B'\n          changed to minus infinity.\n"),
            std::string::npos);
}

TEST(MpsRead, SpecialRowsLeaveTheLinearRows) {
  ReadMpsread m(
      "NAME\nROWS\n N obj\n L r1\n G r2\n E r3\n L q1\nUSERCUTS\n L cut\nLAZYCONS\n G lazy\n"
      "COLUMNS\n x obj 1 r1 1\n x r2 2 cut 3\n x lazy 4 q1 5\n y r3 1 obj 2\n y q1 1\n"
      "RHS\n rhs r2 1 cut 7\n rhs q1 9\n"
      "QUADOBJ\n x x 2\n x y 1\nQCMATRIX q1\n x x 1\n y y 1\n"
      "INDICATORS\n IF r2 y 1\n IF r3 y 0\nENDATA\n");
  ASSERT_EQ(m.status, 0) << m.fe.errors;
  EXPECT_EQ(m.res.rows, 1);
  EXPECT_EQ(m.row(0), "r1");
  EXPECT_EQ(m.res.nnz, 1);
  ASSERT_NE(m.res.usercuts, nullptr);
  EXPECT_EQ(m.res.usercuts->rows, 1);
  EXPECT_EQ(m.res.usercuts->rhs[0], 7.0);
  EXPECT_EQ(m.res.usercuts->values[0], 3.0);
  ASSERT_NE(m.res.lazycons, nullptr);
  EXPECT_EQ(m.res.lazycons->senses[0], 'G');
  ASSERT_NE(m.res.indicators, nullptr);
  EXPECT_EQ(m.res.indicators->rows, 2);
  EXPECT_EQ(m.res.indicators->indcols[0], 1);
  EXPECT_EQ(m.res.indicators->indtypes[1], -1);
  EXPECT_EQ(m.res.indicators->values[0], 2.0);
  EXPECT_EQ(m.res.ctype[1], 'B');
  ASSERT_NE(m.res.qcs, nullptr);
  ASSERT_EQ(m.res.qcs->count, 1);
  EXPECT_EQ(m.res.qcs->items[0].sense, 'L');
  EXPECT_EQ(m.res.qcs->items[0].rhs, 9.0);
  EXPECT_EQ(m.res.qcs->items[0].linnz, 2);
  EXPECT_EQ(m.res.qcs->items[0].quadnz, 2);
  EXPECT_EQ(m.res.qnnz, 3);  // (x,x) 2 and the mirrored pair (x,y), (y,x)
  EXPECT_EQ(m.res.qcnt[0], 2);
}

TEST(MpsRead, SosFromMarkersAndSectionAndPwl) {
  ReadMpsread m(
      "NAME\nROWS\n N obj\n L r\nCOLUMNS\n S2 s1 'MARKER' 'SOSORG'\n a r 1\n b r 1\n"
      " SOS 'MARKER' 'SOSEND'\n c r 1\n d r 1\nSOS\n S1\n    c 0\n    d 0\n    zz 3\n s2 named\n   "
      " a 5\n"
      "PWLNAM\n p2 c d 0 1\n p1 a b -1 2\nPWLCON\n p1 3 4\n p1 1 2\n p2 0 0\nENDATA\n");
  ASSERT_EQ(m.status, 0) << m.fe.errors << m.fe.warnings;
  ASSERT_EQ(m.res.nsos, 3);
  EXPECT_EQ(std::string(m.res.sostype, 3), "212");
  EXPECT_STREQ(names_get(m.res.sosnames, 0), "s1");
  EXPECT_EQ(m.res.soswt[1], 2.0);  // marker set without REFROW: 1, 2
  EXPECT_EQ(m.res.soswt[3], 2.0);  // all-zero weights defaulted
  EXPECT_EQ(m.res.sosbeg[2], 4);
  EXPECT_EQ(m.res.soswt[4], 5.0);
  EXPECT_NE(m.fe.warnings.find("Warning, line 16: 'zz' is not a variable.\n"), std::string::npos)
      << m.fe.warnings;
  ASSERT_EQ(m.res.npwl, 2);
  EXPECT_STREQ(m.res.pwl[0].name, "p2");
  EXPECT_STREQ(m.res.pwl[1].col1, "a");
  ASSERT_EQ(m.res.pwl[1].npoints, 2);
  EXPECT_EQ(m.res.pwl[1].x[0], 1.0);
  EXPECT_EQ(m.res.pwl[1].y[1], 4.0);
}

// A column begun before the set opened and continued inside it is no member:
// its reference-row coefficient must not land before the set's first member.
TEST(MpsRead, ReferenceRowWeightsOnlyForMembers) {
  ReadMpsread m(
      "NAME\nREFROW\n ref\nROWS\n N obj\n L ref\nCOLUMNS\n x obj 1\n M 'MARKER' 'SOSORG'\n"
      " x ref 2\n y ref 3\n M 'MARKER' 'SOSEND'\nENDATA\n");
  ASSERT_EQ(m.status, 0) << m.fe.errors;
  ASSERT_EQ(m.res.nsos, 1);
  ASSERT_EQ(m.res.nsosmembers, 1);
  EXPECT_EQ(m.res.sosind[0], 1);
  EXPECT_EQ(m.res.soswt[0], 3.0);
}

struct ErrorCase {
  const char* what;
  const char* text;
  int status;
  const char* error;  // expected error channel, or nullptr to skip
};

#define HEAD "NAME\nROWS\n N obj\n L r\n"
#define COLS "COLUMNS\n x obj 1 r 1\n"
const ErrorCase kErrors[] = {
    {"no NAME", "ROWS\n N obj\n", -1441, "VARNO Error  1441: Line 1: No NAME section.\n"},
    {"no ROWS", "NAME\nCOLUMNS\n", -1471, "VARNO Error  1471: Line 2: No ROWS section.\n"},
    {"bad sense", "NAME\nROWS\n R r\n", -1453, "VARNO Error  1453: Line 3: No row sense.\n"},
    {"no objective", "NAME\nROWS\n L r\nCOLUMNS\n", -1476, "VARNO Error  1476: Line 4: No objective row found.\n"},
    {"row repeats", "NAME\nROWS\n N o\n L r\n G r\nCOLUMNS\n", -1445, "VARNO Error  1445: Row 'r' repeats.\n"},
    {"unknown row", HEAD "COLUMNS\n x zz 1\n", -1448, "VARNO Error  1448: Line 6: 'zz' is not a row name.\n"},
    {"INTEND first", HEAD "COLUMNS\n M 'MARKER' 'INTEND'\n", -1481,
     "VARNO Error  1481: Line 6: 'INTEND' found while not reading integers.\n"},
    {"repeated row in column", HEAD "COLUMNS\n x r 1\n x r 2\nENDATA\n", -1443,
     "VARNO Error  1443: Column 'x' has repeated row 'r'.\n"},
    {"column repeats", HEAD "COLUMNS\n x r 1\n y r 1\n x obj 1\nENDATA\n", -1446,
     "VARNO Error  1446: Column 'x' repeats.\n"},
    {"RHS set returns", HEAD COLS "RHS\n A r 1\n B r 2\n A r 3\nENDATA\n", -1447,
     "VARNO Error  1447: Line 10: RHS 'A' repeats.\n"},
    {"range repeats", HEAD COLS "RANGES\n R r 1\n R r 2\nENDATA\n", -1444,
     "VARNO Error  1444: RANGES 'R' has repeated row 'r'.\n"},
    {"UP twice", HEAD COLS "BOUNDS\n UP B x 1\n UP B x 2\nENDATA\n", -1458,
     "VARNO Error  1458: Line 9: Repeated upper bound.\n"},
    {"FX after LO", HEAD COLS "BOUNDS\n LO B x 1\n FX B x 2\nENDATA\n", -1454, nullptr},
    {"unknown bound column", HEAD COLS "BOUNDS\n UP B y 1\nENDATA\n", -1449,
     "VARNO Error  1449: Line 8: 'y' is not a column name.\n"},
    {"short SOS line", HEAD COLS "SOS\n S\nENDATA\n", -3301, "VARNO Error  3301: Line 8: Missing SOS type.\n"},
    {"indicator on a cut", "NAME\nROWS\n N obj\n L r\nUSERCUTS\n L c\n" COLS "INDICATORS\n IF c x 1\nENDATA\n",
     -1439, nullptr},
    {"indicator without column", HEAD COLS "INDICATORS\n IF r 1\nENDATA\n", -1439,
     "VARNO Error  1439: Line 8: Illegal indicator constraint.\n"},
    {"QCMATRIX on a ranged row", HEAD COLS "RANGES\n R r 1\nQCMATRIX r\n x x 1\nENDATA\n", -1605,
     "VARNO Error  1605: Line 9: Illegal quadratic term in a constraint.\n"},
    {"QCMATRIX on the objective", HEAD COLS "QCMATRIX obj\n x x 1\nENDATA\n", -1605, nullptr},
    {"PWL name missing", HEAD COLS "PWLNAM\n p x x 0 0\nPWLCON\n q 1 1\nENDATA\n", 1210, nullptr},
    {"PWL field missing", HEAD COLS "PWLNAM\n p x x 0\nENDATA\n", 1213, nullptr},
    {"bad number", HEAD "COLUMNS\n x r 1e999\n", -1435, nullptr},
    {"after ENDATA expected", HEAD COLS "FOO\n", -1473, nullptr},
    {"unknown section at end", HEAD COLS "BOUNDS\nSOS\nFOO\n", -1462, nullptr},
};
#undef HEAD
#undef COLS

TEST(MpsRead, ErrorsArePrintedOnceAndNothingIsHandedBack) {
  for (const ErrorCase& c : kErrors) {
    ReadMpsread m(c.text);
    EXPECT_EQ(m.status, c.status) << c.what << "\n" << m.fe.errors;
    if (c.error != nullptr) {
      EXPECT_EQ(m.fe.errors, c.error) << c.what;
    }
    EXPECT_EQ(m.res.cols, 0) << c.what;
    EXPECT_EQ(m.res.matbeg, nullptr) << c.what;
    EXPECT_EQ(m.res.objs, nullptr) << c.what;
  }
}

TEST(MpsRead, RepeatedRowMessagesAreCapped) {
  std::string text = "NAME\nROWS\n N o\n";
  for (int k = 0; k < 25; ++k) text += " L r" + std::to_string(k) + "\n L r" + std::to_string(k) + "\n";
  ReadMpsread m(text + "COLUMNS\n");
  EXPECT_EQ(m.status, -1445);
  size_t n = 0;
  for (size_t p = m.fe.errors.find("repeats."); p != std::string::npos; p = m.fe.errors.find("repeats.", p + 1)) ++n;
  EXPECT_EQ(n, 20u);
  EXPECT_NE(m.fe.errors.find("VARNO Error  1477: 5 Row repeats messages not printed.\n"), std::string::npos);
}

TEST(MpsRead, WarningsForMissingPiecesAndEmptyNumbers) {
  ReadMpsread m("NAME\nROWS\n N o\n L r\nCOLUMNS\n x o 1 r\nBOUNDS\n UP B x 3\n");
  ASSERT_EQ(m.status, 0) << m.fe.errors;
  EXPECT_STREQ(m.res.rhsname, "rhs");
  EXPECT_EQ(m.res.range, nullptr);
  EXPECT_NE(m.fe.warnings.find("Warning, line 7:  RHS section missing or out of order.\n"), std::string::npos);
  EXPECT_NE(m.fe.warnings.find("'ENDATA' missing.\n"), std::string::npos);
  EXPECT_NE(m.fe.warnings.find("Warning:  Empty numeric fields read as zeros.\n"), std::string::npos);
  EXPECT_NE(m.fe.warnings.find("Warning:  Blank RHS name changed to 'rhs'.\n"), std::string::npos);
}

TEST(MpsRead, EveryAllocationFailureIsCleanOrOutOfMemory) {
  const std::string text(kFixed);
  for (int k = 1;; ++k) {
    FormatsEnv fe;
    vrntextstream* s = fe.open_text(text);
    mpsread_result res{};
    fe.alloc.arm(k, false);
    const int st = mpsread_file(fe.env, "m.mps", s, 1, 1, 1, &res);
    const int64_t injected = fe.alloc.injected;
    fe.alloc.disarm();
    EXPECT_TRUE(st == 0 || st == VRNERR_NO_MEMORY) << "k=" << k << " status " << st;
    if (st != 0) EXPECT_EQ(res.matbeg, nullptr);
    mpsread_result_free(fe.env, &res);
    fe.close(&s);
    if (injected == 0) break;
  }
}

}  // namespace
