// The MPS writer: number fields, whole files of small models compared with
// their expected text, names mended for the reader, and the failures.
#include <math.h>

#include <functional>

#include "formats/mpswrite.h"
#include "mpswrite_test_model.h"
#include "problem/lp.h"
#include "io/iodev.h"
#include "problem/lp_scale.h"

namespace {

// ---- Number fields ----

struct NumberCaseMpswrite {
  double value;
  int longform;
  const char* text;
};

constexpr NumberCaseMpswrite kMpswriteNumbers[] = {
    {0.0, 0, "           0"},
    {1234.5, 0, "      1234.5"},
    {1.0 / 3.0, 0, "0.3333333333"},
    {-2.0 / 3.0, 0, "-0.666666667"},
    {3.14159265358979, 0, "3.1415926536"},
    {0.00123456789, 0, "0.0012345679"},
    {1e-5, 0, "        1E-5"},
    {99999999999.9, 0, "       1E+11"},
    {123456789012.0, 0, "1.234568E+11"},
    {-12345678901.0, 0, "-1.23457E+10"},
    {1e20, 0, "       1E+20"},
    {-1e-100, 0, "     -1E-100"},
    {0.0, 1, "                      0"},
    {1.0 / 3.0, 1, "      0.333333333333333"},
    {123456789012.0, 1, "           123456789012"},
    {1e15, 1, "                  1e+15"},
    {1e-6, 1, "               0.000001"},
    {1e-7, 1, "                   1e-7"},
    {-1e20, 1, "                 -1e+20"},
    {INFINITY, 0, "    Infinity"},
    {-INFINITY, 0, "   -Infinity"},
    {NAN, 0, "         NaN"},
    {INFINITY, 1, "                      ?"},
    {-INFINITY, 1, "                     -?"},
};

TEST(MpsWriteNumber, FieldTextsMatchTheTable) {
  FormatsEnv fe;
  for (const NumberCaseMpswrite& c : kMpswriteNumbers) {
    char out[kMpsNumberRoom];
    int st = -1;
    mpswrite_number_field(fe.env, out, 0, c.longform, &st, c.value);
    EXPECT_EQ(st, 0) << c.text;
    EXPECT_STREQ(out, c.text) << c.value << (c.longform ? " long" : " short");
  }
}

TEST(MpsWriteNumber, DataCheckRefusesNonFiniteValues) {
  FormatsEnv fe;
  for (double v : {INFINITY, -INFINITY, NAN}) {
    char out[kMpsNumberRoom];
    int st = 0;
    mpswrite_number_field(fe.env, out, 1, 0, &st, v);
    EXPECT_EQ(st, 1650);
    mpswrite_number_field(fe.env, out, 2, 1, &st, v);
    EXPECT_EQ(st, 1650);
  }
}

// ---- Whole files ----

// min x1 + 2 x2 s.t. r1: x1 + x2 >= 2, r2: x1 - x2 in [-2, 1] (range -3 on
// rhs 1), r3: x2 = 4; x3 without entries; bounds as given.
SmallModel classic() {
  SmallModel m;
  m.cols = {"x1", "x2", "x3"};
  m.rows = {"r1", "r2", "r3"};
  m.obj = {1, 2, 0};
  m.lb = {0, 0, -1};
  m.ub = {1e20, 7, 7};
  m.sense = "GRE";
  m.rhs = {2, 1, 4};
  m.rng = {0, -3, 0};
  m.entries = {{{0, 1}, {1, 1}}, {{0, 1}, {1, -1}, {2, 1}}, {}};
  return m;
}

struct FileCaseMpswrite {
  const char* label;
  SmallModel model;
  int longnum;
  const char* text;
};

std::vector<FileCaseMpswrite> file_cases() {
  std::vector<FileCaseMpswrite> cases;
  cases.push_back({"classic fixed layout", classic(), 0,
                   "NAME          small\n"
                   "ROWS\n"
                   " N  obj1    \n"
                   " G  r1      \n"
                   " L  r2      \n"
                   " E  r3      \n"
                   "COLUMNS\n"
                   "    x1        obj1                 1   r1                   1\n"
                   "    x1        r2                   1\n"
                   "    x2        obj1                 2   r1                   1\n"
                   "    x2        r2                  -1   r3                   1\n"
                   "    x3        obj1      0\n"
                   "RHS\n"
                   "    rhs       r1                   2   r2                   1\n"
                   "    rhs       r3                   4\n"
                   "RANGES\n"
                   "    rng       r2                   3\n"
                   "BOUNDS\n"
                   " UP bnd       x2                   7\n"
                   " LO bnd       x3                  -1\n"
                   " UP bnd       x3                   7\n"
                   "ENDATA\n"});
  {
    // Maximised with a constant: OBJSENSE, objective and constant as stored.
    SmallModel m;
    m.objsen = -1;
    m.cols = {"a", "b"};
    m.rows = {"c"};
    m.obj = {3, -1};
    m.lb = {0, 0};
    m.ub = {1e20, 1e20};
    m.sense = "L";
    m.rhs = {10};
    m.entries = {{{0, 2}}, {{0, 1}}};
    m.offset = 5;
    cases.push_back({"maximisation", m, 1,
                     "NAME          small\n"
                     "OBJSENSE\n"
                     "    MAX\n"
                     "ROWS\n"
                     " N  obj1    \n"
                     " L  c       \n"
                     "COLUMNS\n"
                     "    a         obj1                            3\n"
                     "    a         c                               2\n"
                     "    b         obj1                           -1\n"
                     "    b         c                               1\n"
                     "RHS\n"
                     "    rhs       obj1                           -5\n"
                     "    rhs       c                              10\n"
                     "ENDATA\n"});
  }
  {
    // Bounds of every kind; integer markers around B, I and N columns.
    SmallModel m;
    m.cols = {"b01", "i0inf", "c", "free", "mi4", "fx2", "up7", "neg", "lo", "sc", "bfix", "i3"};
    m.rows = {"r"};
    m.obj = std::vector<double>(12, 0.0);
    m.lb = {0, 0, 0, -1e20, -1e20, 2, 0, 0, -1, 2, 1, 0};
    m.ub = {1, 1e20, 1e20, 1e20, 4, 2, 7, -3, 7, 10, 1, 3};
    m.sense = "E";
    m.rhs = {0};
    m.entries = std::vector<std::vector<std::pair<int, double>>>(12, {{0, 1}});
    m.ctype = "BICCCCCCCSBI";
    cases.push_back({"bounds and markers", m, 0,
                     "NAME          small\n"
                     "ROWS\n"
                     " N  obj1    \n"
                     " E  r       \n"
                     "COLUMNS\n"
                     "    MARK0000  'MARKER'                 'INTORG'\n"
                     "    b01       r                    1\n"
                     "    i0inf     r                    1\n"
                     "    MARK0001  'MARKER'                 'INTEND'\n"
                     "    c         r                    1\n"
                     "    free      r                    1\n"
                     "    mi4       r                    1\n"
                     "    fx2       r                    1\n"
                     "    up7       r                    1\n"
                     "    neg       r                    1\n"
                     "    lo        r                    1\n"
                     "    sc        r                    1\n"
                     "    MARK0002  'MARKER'                 'INTORG'\n"
                     "    bfix      r                    1\n"
                     "    i3        r                    1\n"
                     "    MARK0003  'MARKER'                 'INTEND'\n"
                     "RHS\n"
                     "BOUNDS\n"
                     " BV bnd       b01     \n"
                     " LI bnd       i0inf     0\n"
                     " FR bnd       free    \n"
                     " MI bnd       mi4     \n"
                     " UP bnd       mi4                  4\n"
                     " FX bnd       fx2                  2\n"
                     " UP bnd       up7                  7\n"
                     " LO bnd       neg                  0\n"
                     " UP bnd       neg                 -3\n"
                     " LO bnd       lo                  -1\n"
                     " UP bnd       lo                   7\n"
                     " SC bnd       sc                  10\n"
                     " LO bnd       sc                   2\n"
                     " FX bnd       bfix                 1\n"
                     " UP bnd       i3                   3\n"
                     "ENDATA\n"});
  }
  return cases;
}

// The text after the encoding comment.
std::string body_mpswrite(const std::string& text) {
  if (text.rfind("* ENCODING=", 0) != 0) return text;
  return text.substr(text.find('\n') + 1);
}

TEST(MpsWrite, SmallModelsGiveTheirExpectedText) {
  for (const FileCaseMpswrite& c : file_cases()) {
    FormatsEnv fe;
    ASSERT_EQ(VRNsetintparam(fe.handle, VRN_PARAM_MPSLONGNUM, c.longnum), 0);
    VRNLP lp = build_model(fe.handle, c.model);
    const std::string path = temp_path("mpswrite_case.mps");
    ASSERT_EQ(VRNmpswrite(fe.handle, lp, path.c_str()), 0) << c.label << fe.errors;
    const std::string text = slurp(path);
    EXPECT_EQ(text.rfind("* ENCODING=ISO-8859-1\n", 0), 0u) << c.label;
    EXPECT_EQ(body_mpswrite(text), c.text) << c.label;
    EXPECT_EQ(fe.warnings, "") << c.label;
    EXPECT_EQ(VRNfreeprob(fe.handle, &lp), 0);
  }
}

// Bounds of every kind, integer markers, a maximisation and its constant
// read back as they were stored.
TEST(MpsWrite, BoundsDirectionAndConstantReadBackAsStored) {
  FormatsEnv fe;
  SmallModel m = file_cases()[2].model;
  m.objsen = -1;
  m.offset = 5;
  for (size_t j = 0; j < m.obj.size(); ++j) m.obj[j] = 1.5 * static_cast<double>(j) - 4;
  VRNLP lp = build_model(fe.handle, m);
  const std::string path = temp_path("mpswrite_bounds.mps");
  ASSERT_EQ(VRNmpswrite(fe.handle, lp, path.c_str()), 0);
  int st = 0;
  VRNLP back = VRNcreateprob(fe.handle, &st, "back");
  ASSERT_EQ(VRNreadcopyprob(fe.handle, back, path.c_str(), nullptr), 0) << fe.errors;
  const int n = static_cast<int>(m.obj.size());
  EXPECT_EQ(VRNgetobjsen(fe.handle, back), -1);
  double offset = 0;
  ASSERT_EQ(VRNgetobjoffset(fe.handle, back, &offset), 0);
  EXPECT_EQ(offset, 5);
  std::vector<double> obj(n), lb(n), ub(n);
  std::string ctype(n, '?');
  ASSERT_EQ(VRNgetobj(fe.handle, back, obj.data(), 0, n - 1), 0);
  ASSERT_EQ(VRNgetlb(fe.handle, back, lb.data(), 0, n - 1), 0);
  ASSERT_EQ(VRNgetub(fe.handle, back, ub.data(), 0, n - 1), 0);
  ASSERT_EQ(VRNgetctype(fe.handle, back, ctype.data(), 0, n - 1), 0);
  EXPECT_EQ(obj, m.obj);
  EXPECT_EQ(lb, m.lb);
  EXPECT_EQ(ub, m.ub);
  // A binary column fixed at 1 can only be told as an integer one.
  EXPECT_EQ(ctype, "BICCCCCCCSII");
  EXPECT_EQ(VRNfreeprob(fe.handle, &back), 0);
  EXPECT_EQ(VRNfreeprob(fe.handle, &lp), 0);
}

// A name of nine bytes widens every name field and ends the paired layout.
TEST(MpsWrite, OneLongNameWidensEveryField) {
  FormatsEnv fe;
  ASSERT_EQ(VRNsetintparam(fe.handle, VRN_PARAM_MPSLONGNUM, 0), 0);
  SmallModel m = classic();
  m.cols[2] = "x3_long_9";
  VRNLP lp = build_model(fe.handle, m);
  const std::string path = temp_path("mpswrite_wide.mps");
  ASSERT_EQ(VRNmpswrite(fe.handle, lp, path.c_str()), 0);
  const std::string text = body_mpswrite(slurp(path));
  EXPECT_NE(text.find("    x1         obj1                  1\n    x1         r1                    1\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("    x3_long_9  obj1       0\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" N  obj1     \n"), std::string::npos) << text;
  EXPECT_EQ(VRNfreeprob(fe.handle, &lp), 0);
}

// Repeated names and names the reader could not take back whole (blanks, a
// leading '$', more than 255 bytes) are written with their index; the
// warning comes once.
TEST(MpsWrite, RepeatedAndBlankNamesAreMended) {
  struct Case {
    std::vector<std::string> cols, rows;
    const char* colnames[3];
    const char* rownames[1];
  };
  const Case cases[] = {
      {{"a", "a", "b"}, {"r"}, {"a#0", "a#1", "b#2"}, {"r"}},
      {{"p q", "$p", "z"}, {"r r"}, {"x#0", "x#1", "z#2"}, {"c#0"}},
      {{std::string(256, 'n'), "b", "c"}, {"r"}, {"x#0", "b#1", "c#2"}, {"r"}},
  };
  for (const Case& c : cases) {
    FormatsEnv fe;
    SmallModel m = classic();
    m.sense = "E";
    m.rhs = {1};
    m.rng.clear();
    m.entries = {{{0, 1}}, {{0, 1}}, {{0, 1}}};
    m.cols = c.cols;
    m.rows = c.rows;
    VRNLP lp = build_model(fe.handle, m);
    const std::string path = temp_path("mpswrite_mend.mps");
    ASSERT_EQ(VRNmpswrite(fe.handle, lp, path.c_str()), 0);
    EXPECT_EQ(fe.warnings, "Warning:  Output names have been modified due to duplicate names.\n");
    const std::string text = slurp(path);
    for (const char* name : c.colnames) {
      EXPECT_NE(text.find(std::string("    ") + name), std::string::npos) << name << text;
    }
    EXPECT_NE(text.find(std::string(" E  ") + c.rownames[0]), std::string::npos) << text;
    // The stored names are unchanged.
    char buf[300], *ptr[1];
    int surplus = 0;
    ASSERT_EQ(VRNgetcolname(fe.handle, lp, ptr, buf, sizeof buf, &surplus, 0, 0), 0);
    EXPECT_STREQ(ptr[0], c.cols[0].c_str());
    EXPECT_EQ(VRNfreeprob(fe.handle, &lp), 0);
  }
}

// SC already counts as a bound, after which the reader refuses FR.
TEST(MpsWrite, SemiContinuousColumnWithoutLowerBoundReadsBack) {
  FormatsEnv fe;
  SmallModel m = classic();
  m.ctype = "CCS";
  m.lb[2] = -1e20;
  m.ub[2] = 1e20;
  VRNLP lp = build_model(fe.handle, m);
  const std::string path = temp_path("mpswrite_scfree.mps");
  ASSERT_EQ(VRNmpswrite(fe.handle, lp, path.c_str()), 0) << fe.errors;
  int st = 0;
  VRNLP back = VRNcreateprob(fe.handle, &st, "back");
  ASSERT_EQ(VRNreadcopyprob(fe.handle, back, path.c_str(), nullptr), 0) << fe.errors;
  double lb = 0, ub = 0;
  char type = '?';
  ASSERT_EQ(VRNgetlb(fe.handle, back, &lb, 2, 2), 0);
  ASSERT_EQ(VRNgetub(fe.handle, back, &ub, 2, 2), 0);
  ASSERT_EQ(VRNgetctype(fe.handle, back, &type, 2, 2), 0);
  EXPECT_EQ(lb, -1e20);
  EXPECT_EQ(ub, 1e20);
  EXPECT_EQ(type, 'S');
  EXPECT_EQ(VRNfreeprob(fe.handle, &back), 0);
  EXPECT_EQ(VRNfreeprob(fe.handle, &lp), 0);
}

TEST(MpsWrite, GenericNamesAnnounceEachClass) {
  const std::string path = temp_path("mpswrite_generic.mps");
  const std::function<int(VRNENV, VRNLP)> writes[] = {
      [&](VRNENV e, VRNLP lp) { return VRNwriteprob(e, lp, path.c_str(), "RMP"); },
      [&](VRNENV e, VRNLP lp) { return VRNwriteprob(e, lp, path.c_str(), "REW"); },
      [&](VRNENV e, VRNLP lp) { return VRNmpsrewrite(e, lp, path.c_str()); },
  };
  for (const auto& write : writes) {
    FormatsEnv fe;
    VRNLP lp = build_model(fe.handle, classic());
    ASSERT_EQ(write(fe.handle, lp), 0);
    EXPECT_EQ(fe.warnings,
              "Default objective names obj1, obj2 ... being created.\n"
              "Default column names x1, x2 ... being created.\n"
              "Default row    names c1, c2 ... being created.\n");
    const std::string text = slurp(path);
    EXPECT_NE(text.find(" G  c1      \n"), std::string::npos) << text;
    EXPECT_NE(text.find("    x3        obj1      0\n"), std::string::npos) << text;
    EXPECT_EQ(VRNfreeprob(fe.handle, &lp), 0);
  }
}

// Marker numbers run from 0000 to 9998 and start again at 0000.
TEST(MpsWrite, MarkerNumbersWrapAfter9998) {
  FormatsEnv fe;
  SmallModel m;
  const int n = 10002;  // one marker per column: 0000 .. 9998, then 0000, 0001, 0002
  m.obj.assign(n, 0.0);
  m.lb.assign(n, 0.0);
  m.ub.assign(n, 5.0);
  m.entries.assign(n, {});
  for (int j = 0; j < n; ++j) m.ctype += j % 2 == 0 ? 'I' : 'C';
  VRNLP lp = build_model(fe.handle, m);
  const std::string path = temp_path("mpswrite_markers.mps");
  ASSERT_EQ(VRNmpswrite(fe.handle, lp, path.c_str()), 0);
  const std::string text = slurp(path);
  const size_t last = text.find("    MARK9998  'MARKER'                 'INTORG'\n");
  ASSERT_NE(last, std::string::npos);
  EXPECT_EQ(text.find("MARK9999"), std::string::npos);
  EXPECT_NE(text.find("    MARK0000  'MARKER'                 'INTEND'\n", last), std::string::npos);
  EXPECT_NE(text.find("    MARK0002  'MARKER'                 'INTEND'\n"
                      "    x10002    obj1      0\nRHS\n",
                      last),
            std::string::npos);
  EXPECT_EQ(VRNfreeprob(fe.handle, &lp), 0);
}

// Several objectives: one N line each with priority, weight and tolerances,
// their coefficients and constants in COLUMNS and RHS.
TEST(MpsWrite, FurtherObjectivesKeepTheirAttributes) {
  FormatsEnv fe;
  SmallModel m = classic();
  m.rng.clear();
  m.sense = "GLE";
  VRNLP lp = build_model(fe.handle, m);
  const int ind[] = {2};
  const double val[] = {-4};
  ASSERT_EQ(VRNsetnumobjs(fe.handle, lp, 2), 0);
  ASSERT_EQ(VRNmultiobjsetobj(fe.handle, lp, 1, 1, ind, val, 2.5, 0.5, 3, 0.0, 0.01, "cost2"), 0);
  const std::string path = temp_path("mpswrite_multi.mps");
  ASSERT_EQ(VRNmpswrite(fe.handle, lp, path.c_str()), 0) << fe.errors;
  const std::string text = slurp(path);
  EXPECT_NE(text.find(" N  obj1     0                       1                       0"
                      "                       0\n"
                      " N  cost2    3                     0.5                       0"
                      "                    0.01\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("    x3        cost2                          -4\n"), std::string::npos) << text;
  EXPECT_NE(text.find("    rhs       cost2                        -2.5\n"), std::string::npos) << text;
  EXPECT_EQ(VRNfreeprob(fe.handle, &lp), 0);
}

TEST(MpsWrite, SetsAreWrittenWithTheirMembersAndWeights) {
  FormatsEnv fe;
  SmallModel m = classic();
  m.ctype = "CIC";
  VRNLP lp = build_model(fe.handle, m);
  const char type[] = {'1', '2'};
  const int beg[] = {0, 2};
  const int ind[] = {0, 1, 1, 2};
  const double wt[] = {1, 2, 3, 4.5};
  char* names[] = {const_cast<char*>("set1"), const_cast<char*>("set2")};
  ASSERT_EQ(VRNaddsos(fe.handle, lp, 2, 4, type, beg, ind, wt, names), 0) << fe.errors;
  const std::string path = temp_path("mpswrite_sos.mps");
  ASSERT_EQ(VRNmpswrite(fe.handle, lp, path.c_str()), 0) << fe.errors;
  const std::string text = slurp(path);
  const std::string pad(22, ' ');
  EXPECT_NE(text.find("SOS\n S1 set1\n    x1        " + pad + "1\n    x2        " + pad +
                      "2\n S2 set2\n    x2        " + pad + "3\n    x3        " + pad.substr(2) +
                      "4.5\nENDATA\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(VRNfreeprob(fe.handle, &lp), 0);
}

// A scaled problem is written in the user's terms: the same file as before
// scaling.
TEST(MpsWrite, ScaledProblemIsWrittenUnscaled) {
  FormatsEnv fe;
  SmallModel m = classic();
  m.entries = {{{0, 1000}, {1, 0.001}}, {{0, 3}, {1, -250}, {2, 64}}, {}};
  m.rhs = {2000, 1, 4};
  VRNLP lp = build_model(fe.handle, m);
  const std::string before = temp_path("mpswrite_unscaled.mps");
  const std::string after = temp_path("mpswrite_scaled.mps");
  ASSERT_EQ(VRNmpswrite(fe.handle, lp, before.c_str()), 0);
  lp_scale(fe.env, lp, 0);
  ASSERT_TRUE(lp_is_scaled(lp));
  ASSERT_EQ(VRNmpswrite(fe.handle, lp, after.c_str()), 0);
  EXPECT_EQ(slurp(before), slurp(after));
  EXPECT_EQ(VRNfreeprob(fe.handle, &lp), 0);
}

TEST(MpsWrite, FailuresAreReportedBeforeOrWhileWriting) {
  FormatsEnv fe;
  VRNLP lp = build_model(fe.handle, classic());
  EXPECT_EQ(VRNmpswrite(fe.handle, lp, nullptr), 1421);
  EXPECT_EQ(VRNmpswrite(fe.handle, lp, ""), 1421);
  fe.clear();
  const std::string bad = temp_path("no_such_folder/x.mps");
  EXPECT_EQ(VRNmpswrite(fe.handle, lp, bad.c_str()), 1422);
  EXPECT_EQ(fe.errors, "VARNO Error  1422: Could not open file '" + bad + "' for writing.\n");
  // With the data check on, a NaN right-hand side stops the write.
  const int row[] = {0};
  const double nan[] = {NAN};
  ASSERT_EQ(VRNchgrhs(fe.handle, lp, 1, row, nan), 0);
  ASSERT_EQ(VRNsetintparam(fe.handle, VRN_PARAM_DATACHECK, 1), 0);
  EXPECT_EQ(VRNmpswrite(fe.handle, lp, temp_path("mpswrite_nan.mps").c_str()), 1650);
  EXPECT_EQ(VRNfreeprob(fe.handle, &lp), 0);
}

// A device that takes nothing: every write fails.
size_t refuse_write(const void*, size_t, vrniodev*) { return 0; }
int refuse_puts(const char*, vrniodev*) { return -1; }
int refuse_putc(int, vrniodev*) { return -1; }
int device_ok(vrniodev*) { return 0; }

TEST(MpsWrite, DevicesAndCompressedFilesGetTheSameModel) {
  FormatsEnv fe;
  VRNLP lp = build_model(fe.handle, classic());
  const std::string path = temp_path("mpswrite_plain.mps");
  ASSERT_EQ(VRNmpswrite(fe.handle, lp, path.c_str()), 0);
  VRNIODEV* dev = nullptr;
  ASSERT_EQ(VRNEiodeviceOpenMemory(nullptr, 0, 2, &dev), 0);
  ASSERT_EQ(mpswrite_dev(fe.env, lp, "m.mps", dev), 0);
  EXPECT_EQ(std::string(static_cast<const char*>(VRNEiodeviceMemoryData(dev)),
                        VRNEiodeviceMemoryLength(dev)),
            slurp(path));
  VRNEiodeviceClose(&dev);
  EXPECT_EQ(mpswrite_dev(fe.env, lp, "m.mps", nullptr), 1004);

  // A gzip file by its suffix reads back to the same model.
  const std::string gz = temp_path("mpswrite_packed.mps.gz");
  ASSERT_EQ(VRNmpswrite(fe.handle, lp, gz.c_str()), 0);
  EXPECT_EQ(slurp(gz).substr(0, 2), "\x1f\x8b");
  int st = 0;
  VRNLP back = VRNcreateprob(fe.handle, &st, "back");
  ASSERT_EQ(VRNreadcopyprob(fe.handle, back, gz.c_str(), nullptr), 0) << fe.errors;
  EXPECT_EQ(VRNgetnumrows(fe.handle, back), 3);
  EXPECT_EQ(VRNgetnumnz(fe.handle, back), 5);

  // A device that fails every write: the failure comes back, not success.
  vrniodev broken{};
  broken.eof = broken.error = broken.rewind = broken.flush = broken.close = device_ok;
  broken.putc = refuse_putc;
  broken.puts = refuse_puts;
  broken.write = refuse_write;
  EXPECT_EQ(mpswrite_dev(fe.env, lp, "m.mps", &broken), 1426);
  EXPECT_EQ(VRNfreeprob(fe.handle, &back), 0);
  EXPECT_EQ(VRNfreeprob(fe.handle, &lp), 0);
}

}  // namespace
