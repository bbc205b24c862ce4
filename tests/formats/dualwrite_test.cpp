// The dual-problem writer: the dual of small linear programs as text, the
// objective shift of fixed columns, ranged rows, and the refusals that leave
// an existing file alone.
#include "formats/mpswrite.h"
#include "mpswrite_test_model.h"

namespace {

// min x1 + x2 s.t. r1: x1 + x2 >= 2, x >= 0.
SmallModel two_columns() {
  SmallModel m;
  m.cols = {"x1", "x2"};
  m.rows = {"r1"};
  m.obj = {1, 1};
  m.lb = {0, 0};
  m.ub = {1e20, 1e20};
  m.sense = "G";
  m.rhs = {2};
  m.entries = {{{0, 1}}, {{0, 1}}};
  return m;
}

struct DualCase {
  const char* label;
  SmallModel model;
  double shift;
  const char* text;
};

std::vector<DualCase> dual_cases() {
  std::vector<DualCase> cases;
  cases.push_back({"minimisation", two_columns(), 0.0,
                   "NAME          small.dual\n"
                   "ROWS\n"
                   " N  rhs     \n"
                   " G  x1      \n"
                   " G  x2      \n"
                   "COLUMNS\n"
                   "    r1        rhs                            -2\n"
                   "    r1        x1                             -1\n"
                   "    r1        x2                             -1\n"
                   "RHS\n"
                   "    obj       x1                             -1\n"
                   "    obj       x2                             -1\n"
                   "ENDATA\n"});
  {
    SmallModel m = two_columns();
    m.objsen = -1;
    cases.push_back({"maximisation", m, 0.0,
                     "NAME          small.dual\n"
                     "ROWS\n"
                     " N  rhs     \n"
                     " G  x1      \n"
                     " G  x2      \n"
                     "COLUMNS\n"
                     "    r1        rhs                            -2\n"
                     "    r1        x1                             -1\n"
                     "    r1        x2                             -1\n"
                     "RHS\n"
                     "    obj       x1                              1\n"
                     "    obj       x2                              1\n"
                     "ENDATA\n"});
  }
  {
    // x3 fixed at 3 with cost 2 and entry 1 in r1: the row's objective
    // coefficient becomes 2 - 3 (then negated), the shift -6.
    SmallModel m = two_columns();
    m.cols.push_back("x3");
    m.obj.push_back(2);
    m.lb.push_back(3);
    m.ub.push_back(3);
    m.entries.push_back({{0, 1}});
    cases.push_back({"fixed column", m, -6.0,
                     "NAME          small.dual (objshift =  -6.0000000000e+00)\n"
                     "ROWS\n"
                     " N  rhs     \n"
                     " G  x1      \n"
                     " G  x2      \n"
                     "COLUMNS\n"
                     "    r1        rhs                             1\n"
                     "    r1        x1                             -1\n"
                     "    r1        x2                             -1\n"
                     "RHS\n"
                     "    obj       x1                             -1\n"
                     "    obj       x2                             -1\n"
                     "ENDATA\n"});
  }
  {
    // A column on [1, 5] and an equality row: variables l1 and u1, and the
    // row's free variable.
    SmallModel m;
    m.cols = {"y"};
    m.rows = {"e"};
    m.obj = {4};
    m.lb = {1};
    m.ub = {5};
    m.sense = "E";
    m.rhs = {3};
    m.entries = {{{0, 2}}};
    cases.push_back({"bounded column", m, 0.0,
                     "NAME          small.dual\n"
                     "ROWS\n"
                     " N  rhs     \n"
                     " E  y       \n"
                     "COLUMNS\n"
                     "    e         rhs                             3\n"
                     "    e         y                               2\n"
                     "    l1        rhs                            -1\n"
                     "    l1        y                              -1\n"
                     "    u1        rhs                             5\n"
                     "    u1        y                               1\n"
                     "RHS\n"
                     "    obj       y                              -4\n"
                     "BOUNDS\n"
                     " FR BOUND     e       \n"
                     "ENDATA\n"});
  }
  {
    // A ranged row 2 <= z <= 6 (rhs 2, range 4) over a free column: its
    // lower side is the row's variable, its upper side a variable of its own.
    SmallModel m;
    m.cols = {"z"};
    m.rows = {"g"};
    m.obj = {1};
    m.lb = {-1e20};
    m.ub = {1e20};
    m.sense = "R";
    m.rhs = {2};
    m.rng = {4};
    m.entries = {{{0, 1}}};
    cases.push_back({"ranged row", m, 0.0,
                     "NAME          small.dual\n"
                     "ROWS\n"
                     " N  rhs     \n"
                     " E  z       \n"
                     "COLUMNS\n"
                     "    g         rhs                            -2\n"
                     "    g         z                              -1\n"
                     "    rng1      rhs                             6\n"
                     "    rng1      z                               1\n"
                     "RHS\n"
                     "    obj       z                              -1\n"
                     "ENDATA\n"});
  }
  return cases;
}

TEST(DualWrite, SmallProgramsGiveTheirDual) {
  for (const DualCase& c : dual_cases()) {
    FormatsEnv fe;
    VRNLP lp = build_model(fe.handle, c.model);
    const std::string path = temp_path("dualwrite_case.mps");
    double shift = 99;
    ASSERT_EQ(VRNdualwrite(fe.handle, lp, path.c_str(), &shift), 0) << c.label << fe.errors;
    EXPECT_EQ(shift, c.shift) << c.label;
    EXPECT_EQ(slurp(path), c.text) << c.label;
    // The device form writes the same text.
    VRNIODEV* dev = nullptr;
    ASSERT_EQ(VRNEiodeviceOpenMemory(nullptr, 0, 2, &dev), 0);
    shift = 99;
    ASSERT_EQ(VRNEdualwritedev(fe.handle, lp, "dual.mps", dev, &shift), 0) << c.label;
    EXPECT_EQ(shift, c.shift);
    EXPECT_EQ(std::string(static_cast<const char*>(VRNEiodeviceMemoryData(dev)),
                          VRNEiodeviceMemoryLength(dev)),
              c.text)
        << c.label;
    VRNEiodeviceClose(&dev);
    EXPECT_EQ(VRNfreeprob(fe.handle, &lp), 0);
  }
}

// Refusals come before the file is opened: an existing file keeps its text.
TEST(DualWrite, RefusalsLeaveAnExistingFileAlone) {
  FormatsEnv fe;
  const std::string path = temp_path("dualwrite_keep.mps");
  {
    std::ofstream out(path);
    out << "keep\n";
  }
  VRNLP mip = build_model(fe.handle, two_columns());
  const char ctype[] = {'I', 'C'};
  ASSERT_EQ(VRNcopyctype(fe.handle, mip, ctype), 0);
  double shift = 0;
  EXPECT_EQ(VRNdualwrite(fe.handle, mip, path.c_str(), &shift), 1017);
  EXPECT_EQ(slurp(path), "keep\n");

  VRNLP multi = build_model(fe.handle, two_columns());
  ASSERT_EQ(VRNsetnumobjs(fe.handle, multi, 2), 0);
  EXPECT_EQ(VRNdualwrite(fe.handle, multi, path.c_str(), &shift), 1070);
  EXPECT_EQ(slurp(path), "keep\n");

  EXPECT_EQ(VRNdualwrite(fe.handle, multi, nullptr, &shift), 1421);
  VRNLP lp = build_model(fe.handle, two_columns());
  EXPECT_EQ(VRNdualwrite(fe.handle, lp, path.c_str(), nullptr), 1004);
  EXPECT_EQ(VRNEdualwritedev(fe.handle, lp, "x.mps", nullptr, &shift), 1004);
  fe.clear();
  const std::string bad = temp_path("no_such_folder/d.mps");
  EXPECT_EQ(VRNdualwrite(fe.handle, lp, bad.c_str(), &shift), 1422);
  EXPECT_EQ(fe.errors, "VARNO Error  1422: Could not open file '" + bad + "' for writing.\n");
  for (VRNLP* p : {&mip, &multi, &lp}) EXPECT_EQ(VRNfreeprob(fe.handle, p), 0);
}

// Without names the dual rows and variables get default names, announced.
TEST(DualWrite, MissingNamesAreAnnounced) {
  FormatsEnv fe;
  SmallModel m = two_columns();
  m.cols.clear();
  m.rows.clear();
  VRNLP lp = build_model(fe.handle, m);
  double shift = 0;
  const std::string path = temp_path("dualwrite_defaults.mps");
  ASSERT_EQ(VRNdualwrite(fe.handle, lp, path.c_str(), &shift), 0);
  EXPECT_EQ(fe.warnings,
            "Default row names x1, x2 ... being created.\n"
            "Default variable names c1, c2 ... being created.\n");
  const std::string text = slurp(path);
  EXPECT_NE(text.find(" G  x2      \n"), std::string::npos) << text;
  EXPECT_NE(text.find("    c1        rhs "), std::string::npos) << text;
  EXPECT_EQ(VRNfreeprob(fe.handle, &lp), 0);
}

// A column name with a blank, and a row named like the generated variable
// of a bound, are mended so that the file reads back.
TEST(DualWrite, UnreadableAndRepeatedNamesAreMended) {
  FormatsEnv fe;
  SmallModel m = two_columns();
  m.cols = {"x 1", "x2"};
  m.rows = {"u2"};
  m.ub = {1e20, 4};
  VRNLP lp = build_model(fe.handle, m);
  double shift = 0;
  const std::string path = temp_path("dualwrite_mended.mps");
  ASSERT_EQ(VRNdualwrite(fe.handle, lp, path.c_str(), &shift), 0);
  EXPECT_EQ(fe.warnings, "Warning:  Output names have been modified due to duplicate names.\n");
  const std::string text = slurp(path);
  EXPECT_NE(text.find(" G  x#0     \n G  x2#1    \n"), std::string::npos) << text;
  EXPECT_NE(text.find("    u2#0      rhs "), std::string::npos) << text;
  EXPECT_NE(text.find("    u2#1      x2#1 "), std::string::npos) << text;
  int st = 0;
  VRNLP back = VRNcreateprob(fe.handle, &st, "back");
  ASSERT_EQ(VRNreadcopyprob(fe.handle, back, path.c_str(), nullptr), 0) << fe.errors;
  EXPECT_EQ(VRNgetnumcols(fe.handle, back), 2);
  EXPECT_EQ(VRNgetnumrows(fe.handle, back), 2);
  EXPECT_EQ(VRNfreeprob(fe.handle, &back), 0);
  EXPECT_EQ(VRNfreeprob(fe.handle, &lp), 0);
}

}  // namespace
