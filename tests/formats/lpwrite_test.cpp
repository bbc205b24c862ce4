// The LP writer: number text, whole files of small models compared with the
// expected text, name mending and default names, the refusals and their
// messages, and round trips of the netlib and MIPLIB models through the LP
// reader.
#include <math.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "formats/lpwrite.h"
#include "lpwrite_test_env.h"

// Inside the helpers' namespace, so that they win over the same-named
// helpers of the MPS writer's tests.
namespace lpwtest {
namespace {

// ---- Number text ----

struct NumberCase {
  double value;
  const char* text;
};

constexpr NumberCase kNumbers[] = {
    {3, "3"},           {0.5, "0.5"},     {1e-6, "0.000001"},
    {1e-7, "1e-7"},     {1e15, "1e+15"},  {1.0 / 3.0, "0.333333333333333"},
    {123456789012345, "123456789012345"}, {2.5e-10, "2.5e-10"},
    {1.5e100, "1.5e+100"}, {-2.5, "-2.5"}, {0.1 + 0.2, "0.3"},
    {1e14, "100000000000000"},
};

TEST(LpWriteNumber, WritesFifteenDigitsInTheShortestForm) {
  FormatsEnv fe;
  for (const NumberCase& c : kNumbers) {
    char out[kNumWriterRoom];
    int status = -1;
    const int n = num_format_writer(fe.env->allocator, out, 1, &status, c.value);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(std::string(out, n), c.text) << c.value;
  }
  char out[kNumWriterRoom];
  int status = -1;
  EXPECT_EQ(num_format_signcol(fe.env->allocator, out, 1, 1, &status, 2.0), 2);
  EXPECT_STREQ(out, " 2");
  num_format_writer(fe.env->allocator, out, 0, &status, INFINITY);
  EXPECT_EQ(status, 0);
  EXPECT_STREQ(out, "?");
  num_format_writer(fe.env->allocator, out, 1, &status, NAN);
  EXPECT_EQ(status, 1650);
}

// ---- Whole files ----

struct FileCase {
  const char* name;
  const char* ext;  // format of the input
  const char* input;
  const char* expected;  // after the header
  void (*extend)(VRNENV env, VRNLP lp);  // changes made through the interface, or NULL
};

// Two sets over the columns of "TypesAndSets", the first named.
void add_sets(VRNENV env, VRNLP lp) {
  const int beg[] = {0, 2};
  const int ind[] = {0, 1, 4, 2, 3};
  const double wt[] = {1, 2, 1.5, 2.5, 3};
  char name0[] = "set1";
  char name1[] = "s2";
  char* names[] = {name0, name1};
  EXPECT_EQ(VRNaddsos(env, lp, 2, 5, "12", beg, ind, wt, names), 0);
}

// A second objective with its attributes; the first gets a weight.
void add_objective(VRNENV env, VRNLP lp) {
  const int ind[] = {2};
  const double val[] = {1};
  EXPECT_EQ(VRNsetnumobjs(env, lp, 2), 0);
  EXPECT_EQ(VRNmultiobjchgattribs(env, lp, 0, NAN, 1, 2, 0, 0, "first"), 0);
  EXPECT_EQ(VRNmultiobjsetobj(env, lp, 1, 1, ind, val, -3, -1, 1, 0.5, 0, "second"), 0);
}

const FileCase kFiles[] = {
    {"PlainRowsNeedNoBounds", "lp",
     "Minimize\n obj: 3 x1 + 2 x2 + 4\nSubject To\n c1: x1 + x2 >= 2\n c2: x1 - x2 <= 1\n"
     " c3: x1 + x3 = 0\nEnd\n",
     "Minimize\n"
     " obj: 3 x1 + 2 x2 + 4\n"
     "Subject To\n"
     " c1: x1 + x2 >= 2\n"
     " c2: x1 - x2 <= 1\n"
     " c3: x1 + x3  = 0\n"
     "End\n",
     nullptr},
    {"RangedRowsGetARangeVariable", "mps",
     "NAME t\nROWS\n N obj\n L R1\n G R2\n E R3\nCOLUMNS\n x obj 1 R1 1\n x R2 1 R3 1\n"
     " y R1 1 R2 -1\n v obj 0\nRHS\n rhs R1 5 R2 -0.5\nRANGES\n rng R1 3 R2 2\n rng R3 -4\n"
     "ENDATA\n",
     "Minimize\n"
     " obj: x + 0 v\n"
     "Subject To\n"
     " R1: x + y - RgR1  = 5\n"
     " R2: x - y - RgR2  = -0.5\n"
     " R3: x - RgR3  = 0\n"
     "Bounds\n"
     "-3 <= RgR1 <= 0\n"
     " 0 <= RgR2 <= 2\n"
     "-4 <= RgR3 <= 0\n"
     "End\n",
     nullptr},
    {"MaximiseKeepsItsConstantAndBounds", "lp",
     "Maximize\n obj: - x + 2.5 y - 5\nSubject To\n c1: x + y + w + z + u <= 4\nBounds\n x free\n"
     " -3 <= y <= 4\n w = 2.5\n z <= 7\n z >= -1e25\n u >= 2\nEnd\n",
     "Maximize\n"
     " obj: - x + 2.5 y - 5\n"
     "Subject To\n"
     " c1: x + y + w + z + u <= 4\n"
     "Bounds\n"
     "      x Free\n"
     "-3 <= y <= 4\n"
     "      w = 2.5\n"
     " -Inf <= z <= 7\n"
     "      u >= 2\n"
     "End\n",
     nullptr},
    {"TypesAndSets", "lp",
     "Minimize\n obj: b1 + b2 + n + s + i\nSubject To\n c1: b1 + b2 + n + s + i >= 1\nBounds\n"
     " s <= 10\n n <= 8\n i <= 20\nBinaries\n b1 b2\nGenerals\n i n\nSemi-Continuous\n s n\n"
     "End\n",
     "Minimize\n"
     " obj: b1 + b2 + n + s + i\n"
     "Subject To\n"
     " c1: b1 + b2 + n + s + i >= 1\n"
     "Bounds\n"
     " 0 <= b1 <= 1\n"
     " 0 <= b2 <= 1\n"
     " 0 <= n <= 8\n"
     " 0 <= s <= 10\n"
     " 0 <= i <= 20\n"
     "Binaries\n"
     " b1  b2 \n"
     "Generals\n"
     " n  i \n"
     "Semi-Continuous\n"
     " n  s \n"
     "SOS\n"
     " set1: S1 ::  b1 : 1  b2 : 2\n"
     " s2:   S2 ::  i : 1.5  n : 2.5  s : 3\n"
     "End\n",
     add_sets},
    {"MultipleObjectives", "lp",
     "Maximize\n obj: x + 2 y\nSubject To\n c1: x + y + z <= 10\nEnd\n",
     "Maximize multi-objectives\n"
     " first: Priority=2 Weight=1 AbsTol=0 RelTol=0\n"
     "         x + 2 y\n"
     " second: Priority=1 Weight=-1 AbsTol=0.5 RelTol=0\n"
     "         z - 3\n"
     "Subject To\n"
     " c1: x + y + z <= 10\n"
     "End\n",
     add_objective},
};

class LpWriteFile : public ::testing::TestWithParam<FileCase> {};

TEST_P(LpWriteFile, WritesTheExpectedText) {
  FormatsEnv fe;
  VRNLP lp = load(fe, GetParam().input, GetParam().ext);
  if (GetParam().extend != nullptr) GetParam().extend(fe.handle, lp);
  EXPECT_EQ(write_dev(fe, lp), std::string(kHead) + GetParam().expected);
  VRNfreeprob(fe.handle, &lp);
}

INSTANTIATE_TEST_SUITE_P(Models, LpWriteFile, ::testing::ValuesIn(kFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// The reader takes an objective's attributes from its label's line only, so
// a long name must not push them onto a line of their own.
TEST(LpWriteFiles, LongObjectiveNameKeepsItsAttributesOnItsLine) {
  FormatsEnv fe;
  VRNLP lp = load(fe, "Maximize\n obj: x + 2 y\nSubject To\n c1: x + y <= 10\nEnd\n", "lp");
  const std::string name(120, 'o');
  ASSERT_EQ(VRNmultiobjchgattribs(fe.handle, lp, 0, NAN, 1, 3, 0, 0, name.c_str()), 0);
  const std::string text = write_dev(fe, lp);
  EXPECT_NE(text.find(" " + name + ": Priority=3 Weight=1 AbsTol=0 RelTol=0\n"), std::string::npos)
      << text;
  int status = 0;
  VRNLP back = VRNcreateprob(fe.handle, &status, "back");
  ASSERT_EQ(VRNEreadcopyprob(fe.handle, back, "back", text.data(),
                             static_cast<VRNLONG>(text.size()), "LP"),
            0)
      << fe.errors;
  char buf[200];
  int surplus = 0, priority = 0;
  ASSERT_EQ(VRNmultiobjgetname(fe.handle, back, 0, buf, sizeof buf, &surplus), 0);
  EXPECT_EQ(std::string(buf), name);
  ASSERT_EQ(VRNmultiobjgetobj(fe.handle, back, 0, nullptr, 0, -1, nullptr, nullptr, &priority,
                              nullptr, nullptr),
            0);
  EXPECT_EQ(priority, 3);
  VRNfreeprob(fe.handle, &back);
  VRNfreeprob(fe.handle, &lp);
}

// ---- Names ----

const char* const kSmall =
    "Minimize\n obj: x + y + z\nSubject To\n c1: x + y + z >= 1\n c2: x - y <= 3\nEnd\n";

TEST(LpWriteNames, MendsTheWrittenNamesOnceAndKeepsTheStoredOnes) {
  FormatsEnv fe;
  ASSERT_EQ(VRNsetintparam(fe.handle, VRN_PARAM_DATACHECK, 0), 0);
  VRNLP lp = load(fe, kSmall, "lp");
  const int cols[] = {0, 1, 2};
  char n0[] = "x y", n1[] = "2x", n2[] = "-y";
  char* cnames[] = {n0, n1, n2};
  ASSERT_EQ(VRNchgcolname(fe.handle, lp, 3, cols, cnames), 0);
  char r0[] = "r", r1[] = "r";
  char* rnames[] = {r0, r1};
  ASSERT_EQ(VRNchgrowname(fe.handle, lp, 2, cols, rnames), 0);
  fe.clear();
  EXPECT_EQ(write_dev(fe, lp), std::string(kHead) +
                                   "Minimize\n"
                                   " obj: x_y#0 + _2x#1 + _my#2\n"
                                   "Subject To\n"
                                   " r#0: x_y#0 + _2x#1 + _my#2 >= 1\n"
                                   " r#1: x_y#0 - _2x#1 <= 3\n"
                                   "End\n");
  EXPECT_EQ(fe.warnings,
            "Warning:  Output names have been modified due to duplicate names or characters "
            "invalid in LP format.\n");
  EXPECT_EQ(col_name(fe, lp, 0), "x y");
  EXPECT_EQ(col_name(fe, lp, 2), "-y");

  // Names the reader would cut or take for a keyword are mended too.
  char k0[] = "bounds", k2[] = "z";
  std::string long_name(300, 'a');
  char* knames[] = {k0, long_name.data(), k2};
  ASSERT_EQ(VRNchgcolname(fe.handle, lp, 3, cols, knames), 0);
  const std::string text = write_dev(fe, lp);
  EXPECT_NE(text.find(" obj: bounds#0\n      + " + std::string(252, 'a') + "#1\n      + z#2\n"),
            std::string::npos)
      << text;

  // With mending off the names go out as stored.
  ASSERT_EQ(param_set_int(fe.env, 1105, 0), 0);
  EXPECT_NE(write_dev(fe, lp).find(" obj: bounds\n"), std::string::npos);
  VRNfreeprob(fe.handle, &lp);
}

TEST(LpWriteNames, GenericModesNameEveryColumnAndRow) {
  FormatsEnv fe;
  VRNLP lp = load(fe, kSmall, "lp");
  const std::string path = temp_path("generic.lp");
  fe.clear();
  ASSERT_EQ(VRNlprewrite(fe.handle, lp, path.c_str()), 0);
  EXPECT_EQ(fe.warnings,
            "Default variable names x1, x2 ... being created.\n"
            "Default row names c1, c2 ... being created.\n");
  EXPECT_NE(slurp(path).find(" c2: x1 - x2 <= 3\n"), std::string::npos) << slurp(path);
  EXPECT_EQ(col_name(fe, lp, 1), "y");

  const int first[] = {0};
  const double lb[] = {-5};
  ASSERT_EQ(VRNchgbds(fe.handle, lp, 1, first, "L", lb), 0);
  ASSERT_EQ(VRNwriteprob(fe.handle, lp, path.c_str(), "ALP"), 0);
  EXPECT_NE(slurp(path).find(" c1: C1(~5,Inf) + C2(0,Inf) + C3(0,Inf) >= 1\n"),
            std::string::npos)
      << slurp(path);
  VRNfreeprob(fe.handle, &lp);
}

// ---- Line layout ----

TEST(LpWriteLines, LongSectionsBreakBeforeEightyBytesAtATokenStart) {
  FormatsEnv fe;
  std::string sum, list;
  for (int k = 1; k <= 30; ++k) {
    sum += (k > 1 ? " + b" : "b") + std::to_string(k);
    list += " b" + std::to_string(k);
  }
  VRNLP lp = load(fe, "Minimize\n obj: " + sum + "\nSubject To\n c1: " + sum + " >= 1\nBinaries\n" +
                          list + "\nEnd\n",
                  "lp");
  const std::string text = write_dev(fe, lp);
  std::istringstream in(text);
  std::string line, binaries;
  bool in_binaries = false;
  int lines = 0;
  while (std::getline(in, line)) {
    EXPECT_LT(line.size(), 80u) << line;
    if (line == "End") in_binaries = false;
    if (in_binaries) {
      EXPECT_EQ(line.rfind(" b", 0), 0u) << line;
      binaries += line;
      ++lines;
    }
    if (line == "Binaries") in_binaries = true;
  }
  EXPECT_GT(lines, 1);
  std::string expected;
  for (int k = 1; k <= 30; ++k) expected += " b" + std::to_string(k) + " ";
  EXPECT_EQ(binaries, expected);
  VRNfreeprob(fe.handle, &lp);
}

TEST(LpWriteLines, AConflictShowsItsLastRowAsComments) {
  FormatsEnv fe;
  VRNLP lp = load(fe, kSmall, "lp");
  VRNIODEV* dev = nullptr;
  ASSERT_EQ(VRNEiodeviceOpenMemory(nullptr, 0, 2, &dev), 0);
  ASSERT_EQ(lpwrite_conflict_dev(fe.env, lp, "c.lp", dev, 1), 0);
  EXPECT_EQ(std::string(static_cast<const char*>(VRNEiodeviceMemoryData(dev)),
                        VRNEiodeviceMemoryLength(dev)),
            std::string(kHead) +
                "Minimize\n"
                " obj: x + y + z\n"
                "Subject To\n"
                " c1: x + y + z >= 1\n"
                "\\Sum of equality rows in the conflict:\n"
                "\\ c2: x - y <= 3\n"
                "End\n");
  VRNEiodeviceClose(&dev);
  EXPECT_EQ(lpwrite_conflict_dev(fe.env, lp, "c.lp", nullptr, 1), 1004);
  VRNfreeprob(fe.handle, &lp);
}

// ---- Refusals and file handling ----

TEST(LpWriteFiles, ChoosesTheFormatByNameAndRefusesWhatItCannotWrite) {
  FormatsEnv fe;
  VRNLP lp = load(fe, kSmall, "lp");
  EXPECT_EQ(VRNlpwrite(fe.handle, lp, nullptr), 1421);
  EXPECT_EQ(VRNwriteprob(fe.handle, lp, temp_path("model").c_str(), nullptr), 1424);
  EXPECT_EQ(VRNwriteprob(fe.handle, lp, temp_path("model.lpxx").c_str(), nullptr), 1424);
  ASSERT_EQ(VRNwriteprob(fe.handle, lp, temp_path("model.lpt").c_str(), nullptr), 0);
  EXPECT_EQ(slurp(temp_path("model.lpt")).rfind("\\ENCODING=ISO-8859-1\n", 0), 0u);
  ASSERT_EQ(VRNwriteprob(fe.handle, lp, temp_path("model.lp.gz").c_str(), nullptr), 0);
  EXPECT_EQ(slurp(temp_path("model.lp.gz")).substr(0, 2), "\x1f\x8b");

  fe.clear();
  EXPECT_EQ(VRNlpwrite(fe.handle, lp, "/nonexistent-dir/x.lp"), 1422);
  EXPECT_EQ(fe.errors, "VARNO Error  1422: Could not open file '/nonexistent-dir/x.lp' for writing.\n");

  // Without a converter names cannot be checked: refused before the file
  // is touched. With mending off the file is written without an ENCODING
  // line. (The parameter setter refuses the name, so it is stored directly.)
  const std::string kept = temp_path("kept.lp");
  spit(kept, "old");
  strcpy(static_cast<char*>(param_value_ptr(param_find(VRN_PARAM_FILEENCODING), fe.env)),
         "no_encoding");
  EXPECT_EQ(VRNlpwrite(fe.handle, lp, kept.c_str()), 1235);
  EXPECT_EQ(slurp(kept), "old");
  ASSERT_EQ(param_set_int(fe.env, 1105, 0), 0);
  ASSERT_EQ(VRNlpwrite(fe.handle, lp, kept.c_str()), 0);
  EXPECT_EQ(slurp(kept).rfind("\\Problem name: t\n", 0), 0u);
  VRNfreeprob(fe.handle, &lp);
}

TEST(LpWriteFiles, NonFiniteNumbersFailOnlyUnderTheDataCheck) {
  FormatsEnv fe;
  ASSERT_EQ(VRNsetintparam(fe.handle, VRN_PARAM_DATACHECK, 0), 0);
  VRNLP lp = load(fe, kSmall, "lp");
  const int col[] = {1};
  const double inf[] = {INFINITY};
  ASSERT_EQ(VRNchgobj(fe.handle, lp, 1, col, inf), 0);
  EXPECT_NE(write_dev(fe, lp).find(" obj: x + ? y + z\n"), std::string::npos);
  ASSERT_EQ(VRNsetintparam(fe.handle, VRN_PARAM_DATACHECK, 1), 0);
  fe.clear();
  int status = 0;
  const std::string text = write_dev(fe, lp, "LP", &status);
  EXPECT_EQ(status, 1650);
  EXPECT_EQ(text, std::string(kHead) + "Minimize\nEnd\n");
  EXPECT_NE(fe.errors.find("1650"), std::string::npos);
  VRNfreeprob(fe.handle, &lp);
}

// ---- Round trips ----

struct Model {
  VRNLP lp = nullptr;
  int rows = 0, cols = 0;
};

// Everything the model data says, column by column in the order of map
// (original column j is column map[j] of the other problem).
void expect_same(FormatsEnv& fe, VRNLP a, VRNLP b, const std::string& name) {
  auto close = [](double x, double y) {
    return x == y || fabs(x - y) <= 1e-14 * std::max(fabs(x), fabs(y));
  };
  const int rows = VRNgetnumrows(fe.handle, a), cols = VRNgetnumcols(fe.handle, a);
  ASSERT_EQ(VRNgetnumrows(fe.handle, b), rows) << name;
  EXPECT_EQ(VRNgetobjsen(fe.handle, a), VRNgetobjsen(fe.handle, b)) << name;
  double oa = 0, ob = 0;
  VRNgetobjoffset(fe.handle, a, &oa);
  VRNgetobjoffset(fe.handle, b, &ob);
  EXPECT_TRUE(close(oa, ob)) << name;
  std::vector<char> sense(rows + 1);
  std::vector<double> rhs(rows + 1), rng(rows + 1);
  if (rows > 0) {
    VRNgetsense(fe.handle, a, sense.data(), 0, rows - 1);
    VRNgetrhs(fe.handle, a, rhs.data(), 0, rows - 1);
    VRNgetrngval(fe.handle, a, rng.data(), 0, rows - 1);
  }
  std::vector<char> sense_b(rows + 1);
  std::vector<double> rhs_b(rows + 1);
  if (rows > 0) {
    VRNgetsense(fe.handle, b, sense_b.data(), 0, rows - 1);
    VRNgetrhs(fe.handle, b, rhs_b.data(), 0, rows - 1);
  }
  int ranged = 0;
  for (int i = 0; i < rows; ++i) {
    EXPECT_EQ(sense_b[i], sense[i] == 'R' ? 'E' : sense[i]) << name << " row " << i;
    EXPECT_TRUE(close(rhs[i], rhs_b[i])) << name << " row " << i;
    ranged += sense[i] == 'R';
  }
  ASSERT_EQ(VRNgetnumcols(fe.handle, b), cols + ranged) << name;
  // The file is written with generic names, so column j reads back as x<j+1>
  // and the range variable of row i as Rgc<i+1>.
  auto column = [&](VRNLP lp, int j, std::vector<int>* ind, std::vector<double>* val) {
    int nz = 0, beg = 0, surplus = 0;
    VRNgetcols(fe.handle, lp, &nz, &beg, nullptr, nullptr, 0, &surplus, j, j);
    ind->assign(-surplus, 0);
    val->assign(-surplus, 0);
    VRNgetcols(fe.handle, lp, &nz, &beg, ind->data(), val->data(), -surplus, &surplus, j, j);
  };
  std::vector<int> ia, ib;
  std::vector<double> va, vb;
  for (int j = 0; j < cols; ++j) {
    int k = -1;
    ASSERT_EQ(VRNgetcolindex(fe.handle, b, ("x" + std::to_string(j + 1)).c_str(), &k), 0) << name;
    double v[4];
    VRNgetobj(fe.handle, a, v, j, j);
    VRNgetobj(fe.handle, b, v + 1, k, k);
    VRNgetlb(fe.handle, a, v + 2, j, j);
    VRNgetlb(fe.handle, b, v + 3, k, k);
    EXPECT_TRUE(close(v[0], v[1]) && close(v[2], v[3])) << name << " col " << j;
    VRNgetub(fe.handle, a, v, j, j);
    VRNgetub(fe.handle, b, v + 1, k, k);
    EXPECT_TRUE(close(v[0], v[1])) << name << " col " << j;
    column(a, j, &ia, &va);
    column(b, k, &ib, &vb);
    ASSERT_EQ(ia, ib) << name << " col " << j;
    for (size_t e = 0; e < va.size(); ++e) EXPECT_TRUE(close(va[e], vb[e])) << name << " col " << j;
  }
  for (int i = 0; i < rows; ++i) {
    if (sense[i] != 'R') continue;
    int k = -1;
    ASSERT_EQ(VRNgetcolindex(fe.handle, b, ("Rgc" + std::to_string(i + 1)).c_str(), &k), 0);
    double lo = 0, up = 0;
    VRNgetlb(fe.handle, b, &lo, k, k);
    VRNgetub(fe.handle, b, &up, k, k);
    EXPECT_TRUE(close(lo, std::min(0.0, rng[i])) && close(up, std::max(0.0, rng[i])))
        << name << " row " << i;
  }
}

class LpWriteRoundTrip : public ::testing::TestWithParam<const char*> {};

TEST_P(LpWriteRoundTrip, ModelsReadBackTheSame) {
  const std::string dir = std::string(VARNO_MODEL_DATA_DIR) + "/" + GetParam();
  ASSERT_TRUE(std::filesystem::is_directory(dir)) << "missing test models " << dir;
  const bool all = std::string(GetParam()) == "netlib";
  int seen = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string file = entry.path().filename().string();
    if (file.size() < 7 || file.substr(file.size() - 7) != ".mps.gz") continue;
    if (!all && file != "p0033.mps.gz") continue;
    FormatsEnv fe;
    int status = 0;
    VRNLP a = VRNcreateprob(fe.handle, &status, "a");
    VRNLP b = VRNcreateprob(fe.handle, &status, "b");
    ASSERT_EQ(VRNreadcopyprob(fe.handle, a, entry.path().c_str(), nullptr), 0) << file;
    const std::string lp = temp_path("round.lp");
    ASSERT_EQ(VRNlprewrite(fe.handle, a, lp.c_str()), 0) << file << fe.errors;
    ASSERT_EQ(VRNreadcopyprob(fe.handle, b, lp.c_str(), nullptr), 0) << file << fe.errors;
    expect_same(fe, a, b, file);
    VRNfreeprob(fe.handle, &a);
    VRNfreeprob(fe.handle, &b);
    ++seen;
  }
  EXPECT_GT(seen, 0);
}

INSTANTIATE_TEST_SUITE_P(Data, LpWriteRoundTrip, ::testing::Values("netlib", "miplib"));

}  // namespace
}  // namespace lpwtest
