// The generated LP reader: texts both readers take give the same model
// record; its own stricter language (fixed section order, blanks as
// separators, new columns from any section) and its errors with their
// codes and line numbers; reading through the public entry with hidden
// parameter 1152; read limits, allocation failures and concurrent reads.
#include <stdio.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "formats/lpgen.h"
#include "lp_model_render.h"
#include "lp_test_env.h"
#include "params/params.h"

namespace {

struct Read {
  int status = 0;
  std::string model;  // rendered when status is 0
  std::string errors;
};

Read read_with(const std::string& text, bool generated) {
  LpEnv e;
  vrntextstream* s = e.open(text);
  lpread_model* m = nullptr;
  Read r;
  r.status = generated ? lpgen_read_problem(e.env, 0, nullptr, s, &m)
                       : lpread_problem(e.env, nullptr, s, 0, &m);
  EXPECT_EQ(r.status == 0, m != nullptr);
  if (m != nullptr) r.model = render(m);
  r.errors = e.errors;
  lpread_model_free(e.env, &m);
  e.close(&s);
  return r;
}

struct SameCase {
  const char* name;
  const char* text;
};

// Texts inside the language both readers share.
const SameCase kSameCases[] = {
    {"KeywordSpellings",
     "MINIM\n obj: 3 x + 2 y - z\ns.t.\n c1: x + y >= 2\nsuch   that\n x - z <= 4\nEND\n"},
    {"RowsAcrossLinesAndSigns",
     "Maximize\n x + 2 y\n + 3 z + 4\nSubject To\n c1: x + y\n + z >= -\n 5\n c2: 2 x\n"
     " - 3.5e1 y = 1e-2\nEnd\n"},
    {"TermsWithExponentsAndHexLookalikes", "min\n 2e1x + 3ex + 0x1 + 1.5 y\nst\n x >= 1\nend\n"},
    {"QuadraticObjectiveAndConstraint",
     "min\n x + [ 2 x ^ 2 + 4 x * y ] / 2\nst\n q1: x + [ x ^ 2 + 2 x * y ] <= 4\nend\n"},
    {"ProductOfTwoCoefficients", "min\n [ 2 x * 3 y - x * y ] / 2\nst\n x + y >= 1\nend\n"},
    {"IndicatorsCutsAndLazy",
     "min\n x + y\nst\n i1: b = 1 -> x + y <= 3\n b = 0 <-> x - y >= 1\n c1: x >= 0\n"
     "user cuts\n u1: x + y <= 5\nlazy constraints\n x - y >= -2\nend\n"},
    {"BoundsAndTypes",
     "min\n x + y + z + w + v\nst\n c1: x + y + z + w + v >= 1\nbounds\n x <= 10\n"
     " -inf <= y <= inf\n z free\n 2 <= w <= 3\n v >= -infinity\nbinaries\n w\ngenerals\n x\n"
     "semi-continuous\n y\nend\n"},
    {"IntegersWithoutBoundsAreBinary", "min\n x + y\nst\n x + y >= 1\nbounds\n y <= 7\n"
                                       "integers\n x y\nend\n"},
    {"SetsAndPiecewiseLinear",
     "min\n x + y + z\nst\n c1: x + y + z <= 3\nsos\n s1: S1:: x:1 y:2\n S2:: y:1.5 z:-2\n"
     "pwl\n p1: y = x 1 (0, 0)\n (1, 1) -1\n z = x 0 (2,3) 0\nend\n"},
    {"WindowsLineEnds", "min\r\n x + y\r\nst\r\n c1: x + y >= 1\r\nbounds\r\n x <= 3\r\nend\r\n"},
    {"ShortKeywordsAndNamesLikeKeywords",
     "max obj: end + bin + free + w\nst\n c1: end + bin >= 1\nboun\n free <= 2\nbins\n w bin\n"
     "gens\n w end\nend\n"},
    {"NamesThatBeginWithKeywordsAtTheStartOfALine",
     "min\n obj: x + sosx + bins2 + endx + stock + intx\nst\n BOUND401: x + sosx >= 1\n"
     " SOS0: x - bins2 <= 3\n stock: x + stock >= 0\n intx + x >= 1\n bin1 = 1 -> x <= 2\n"
     "bounds\n bins2 <= 4\n endx <= 5\nbinaries\n bin1\n sosx\nend\n"},
    {"CommentsAndBlankLines",
     "\\ header\n\nminimize \\ objective\n\n x + y\n\nst\n\n c1: x + y >= 1 \\ row\n\nend\n"},
};

class BothReaders : public ::testing::TestWithParam<SameCase> {};

TEST_P(BothReaders, GiveTheSameModel) {
  const Read hand = read_with(GetParam().text, false);
  const Read generated = read_with(GetParam().text, true);
  ASSERT_EQ(hand.status, 0) << hand.errors;
  ASSERT_EQ(generated.status, 0) << generated.errors;
  EXPECT_EQ(generated.model, hand.model);
}

INSTANTIATE_TEST_SUITE_P(LpGen, BothReaders, ::testing::ValuesIn(kSameCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct OwnCase {
  const char* name;
  const char* text;
  int status;
  const char* model;   // the rendered model when status is 0
  const char* errors;  // the error channel
};

const OwnCase kOwnCases[] = {
    {"EmptyMaximiseIsMinimise", "Maximize\nSubject To\n x >= 1\nEnd\n", 0,
     "min\nobj obj1:\nrow c1: 1 x G 1\n", ""},
    {"RepeatedObjectiveColumnsAddUp", "min\n obj: x + y + x\nend\n", 0,
     "min\nobj obj: 1 x 1 y 1 x\n", ""},
    {"TextAfterEndIsNotRead", "min\n x\nEnd\n@@ anything [[ \x80\n", 0, "min\nobj obj1: 1 x\n",
     ""},
    {"NamesInLaterSectionsBecomeColumns",
     "min\n x\nbounds\n y <= 4\nbinaries\n b\nsos\n S1:: x:1 s:2\nend\n", 0,
     "min\nobj obj1: 1 x\ncol y 0 4 C\ncol b 0 1 B\nsos s1 S1: x:1 s:2\n", ""},
    {"PiecewiseLinearDefinition", "min\n x + y\npwl\n p1: y = x 0.5 (1,1) (2,3) 2\nend\n", 0,
     "min\nobj obj1: 1 x 1 y\npwl p1: y=x 0.5 (1,1) (2,3) 2\n", ""},
    {"IndicatorTypes", "min\nst\n b = 0 <- x >= 1\n b = 1 <-> x <= 2\nend\n", 0,
     "min\nobj obj1:\nind i1: b type -2 -> 1 x G 1\nind i2: b type 3 -> 1 x L 2\n"
     "col b 0 1 B\n",
     ""},
    {"MissingEnd", "min\n x\nst\n c1: x >= 1\n", -1427, "",
     "VARNO Error  1427: LP syntax error on line 5 near ''.\n"},
    {"GeneralsBeforeBinaries", "min\n x\ngenerals\n x\nbinaries\n x\nend\n", -1427, "",
     "VARNO Error  1427: LP syntax error on line 5 near 'binaries'.\n"},
    {"SenseAtTheEndOfALine", "min\n x\nst\n c1: x + y >=\n 2\nend\n", -1427, "",
     "VARNO Error  1427: LP syntax error on line 5 near '\n'.\n"},
    {"SignedInfinityNeedsNoBlank", "min\n x\nbounds\n x >= - inf\nend\n", -1427, "",
     "VARNO Error  1427: LP syntax error on line 4 near 'inf'.\n"},
    {"QuadraticTermInALazyConstraint", "min\n x\nlazy constraints\n l1: x + [ x ^ 2 ] <= 2\n"
                                       " x >= 1\nend\n",
     -1605, "", "VARNO Error  1605: Line 4: Illegal quadratic term in a constraint.\n"},
    {"IndicatorInUserCuts", "min\n x\nuser cuts\n b = 1 -> x <= 2\nend\n", -1439, "",
     "VARNO Error  1439: Line 4: Illegal indicator constraint.\n"},
    {"NumberBeyondTheDoubleRange", "min\n 1e400 x\nend\n", -1435, "",
     "VARNO Error  1435: Line 2: Exponent '1e400' out of range.\n"},
    {"BreakpointBeyondTheDoubleRange", "min\n x + y\npwl\n y = x 0 (1e999,1) 0\nend\n", -1435,
     "", "VARNO Error  1435: Line 4: Exponent '1e999' out of range.\n"},
    {"CharacterOutsideNames", "min\n x\nst\n c1: x + | >= 1\nend\n", -1427, "",
     "VARNO Error  1427: LP syntax error on line 4 near '|'.\n"},
};

class OwnLanguage : public ::testing::TestWithParam<OwnCase> {};

TEST_P(OwnLanguage, ModelOrMessage) {
  const OwnCase& c = GetParam();
  const Read r = read_with(c.text, true);
  EXPECT_EQ(r.status, c.status);
  EXPECT_EQ(r.model, c.model);
  EXPECT_EQ(r.errors, c.errors);
}

INSTANTIATE_TEST_SUITE_P(LpGen, OwnLanguage, ::testing::ValuesIn(kOwnCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The problem as text through the public queries.
std::string problem_text(VRNENV env, VRNLP lp) {
  const int rows = VRNgetnumrows(env, lp), cols = VRNgetnumcols(env, lp);
  std::string s = "sense " + std::to_string(VRNgetobjsen(env, lp)) + " rows " +
                  std::to_string(rows) + " cols " + std::to_string(cols) + "\n";
  for (int j = 0; j < cols; ++j) {
    char* name[1];
    char buf[256];
    int surplus = 0, nz = 0, beg = 0, ind[64];
    double obj = 0, lb = 0, ub = 0, val[64];
    char type = 'C';
    EXPECT_EQ(VRNgetcolname(env, lp, name, buf, sizeof buf, &surplus, j, j), 0);
    EXPECT_EQ(VRNgetobj(env, lp, &obj, j, j), 0);
    EXPECT_EQ(VRNgetlb(env, lp, &lb, j, j), 0);
    EXPECT_EQ(VRNgetub(env, lp, &ub, j, j), 0);
    (void)VRNgetctype(env, lp, &type, j, j);  // fails for a continuous problem
    EXPECT_EQ(VRNgetcols(env, lp, &nz, &beg, ind, val, 64, &surplus, j, j), 0);
    s += std::string(name[0]) + " " + num(obj) + " [" + num(lb) + "," + num(ub) + "] " + type;
    for (int k = 0; k < nz; ++k) s += " " + std::to_string(ind[k]) + ":" + num(val[k]);
    s += "\n";
  }
  for (int i = 0; i < rows; ++i) {
    double rhs = 0;
    char sense = '?';
    EXPECT_EQ(VRNgetrhs(env, lp, &rhs, i, i), 0);
    EXPECT_EQ(VRNgetsense(env, lp, &sense, i, i), 0);
    s += std::string(1, sense) + " " + num(rhs) + "\n";
  }
  return s;
}

struct FileCase {
  const char* name;
  const char* text;
};

const FileCase kFileCases[] = {
    {"LinearModel",
     "Maximize\n obj: 3 x + 2 y - z + 5\nSubject To\n c1: x + y + z <= 10\n c2: x - y >= -2\n"
     " c3: x + 3 y = 7\nBounds\n x <= 4\n -inf <= z <= 8\nEnd\n"},
    {"MixedIntegerModel",
     "min\n x + 2 y + 3 z\nst\n x + y >= 1\n y + z >= 1\nbounds\n z <= 5\nbinaries\n x\n"
     "generals\n z\nend\n"},
};

// With hidden parameter 1152 at 1 the read entry uses the generated reader;
// both readers load the same problem.
TEST(LpGenFile, ReadEntryLoadsTheSameProblemWithEitherReader) {
  for (const FileCase& c : kFileCases) {
    const std::string path = testing::TempDir() + "lpgen_" + c.name + ".lp";
    FILE* f = fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fputs(c.text, f);
    fclose(f);
    std::string seen[2];
    for (int generated = 0; generated < 2; ++generated) {
      LpEnv e;
      ASSERT_EQ(param_set_int(e.env, 1152, generated), 0);
      int status = 0;
      VRNLP lp = VRNcreateprob(e.env, &status, "p");
      ASSERT_EQ(status, 0);
      EXPECT_EQ(VRNreadcopyprob(e.env, lp, path.c_str(), nullptr), 0) << c.name << e.errors;
      seen[generated] = problem_text(e.env, lp);
      EXPECT_EQ(VRNfreeprob(e.env, &lp), 0);
    }
    EXPECT_EQ(seen[1], seen[0]) << c.name;
    EXPECT_EQ(seen[1].find("rows 0"), std::string::npos) << seen[1];
    unlink(path.c_str());
  }
}

TEST(LpGenFile, SyntaxErrorLeavesTheProblemAsItWas) {
  const std::string path = testing::TempDir() + "lpgen_bad.lp";
  FILE* f = fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr);
  fputs("min\n x + y\nst\n c1: x + y >=\n 2\nend\n", f);
  fclose(f);
  LpEnv e;
  ASSERT_EQ(param_set_int(e.env, 1152, 1), 0);
  int status = 0;
  VRNLP lp = VRNcreateprob(e.env, &status, "p");
  const double obj[] = {1, 1};
  ASSERT_EQ(VRNnewcols(e.env, lp, 2, obj, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(VRNreadcopyprob(e.env, lp, path.c_str(), "LP"), 1427);
  EXPECT_EQ(e.errors, "VARNO Error  1427: LP syntax error on line 5 near '\n'.\n");
  EXPECT_EQ(VRNgetnumcols(e.env, lp), 2);
  EXPECT_EQ(VRNfreeprob(e.env, &lp), 0);
  unlink(path.c_str());
}

TEST(LpGen, ColumnReadLimitTooLargeStopsBeforeReading) {
  LpEnv e;
  ASSERT_EQ(param_set_int(e.env, VRN_PARAM_COLREADLIM, 1073741824), 0);
  const std::string text = "min\n x\nend\n";
  vrntextstream* s = e.open(text);
  lpread_model* m = nullptr;
  EXPECT_EQ(lpgen_read_problem(e.env, 0, nullptr, s, &m), 1012);
  EXPECT_EQ(m, nullptr);
  int32_t c = 0;
  EXPECT_EQ(textstream_getchar(s, &c), 0);
  EXPECT_EQ(c, 'm');  // nothing was read
  e.close(&s);
}

// Long names are neither cut nor written past a field (definition and
// column names of piecewise-linear records included).
TEST(LpGen, LongNamesAreKeptWhole) {
  const std::string x(300, 'x'), y(400, 'y'), p(500, 'p');
  const std::string text = "min\n " + x + " + " + y + "\npwl\n " + p + ": " + y + " = " + x +
                           " 1 (0,0) (1,1) 2\nend\n";
  LpEnv e;
  vrntextstream* s = e.open(text);
  lpread_model* m = nullptr;
  ASSERT_EQ(lpgen_read_problem(e.env, 0, nullptr, s, &m), 0) << e.errors;
  int count = 0;
  vrnpwlrecord* records = nullptr;
  ASSERT_EQ(pwlbuf_to_records(e.env, m->pwl, m->columns, &count, &records), 0);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(records[0].name, p);
  EXPECT_EQ(records[0].xname, x);
  EXPECT_EQ(records[0].yname, y);
  pwlrecords_free(e.env, &records, count);
  lpread_model_free(e.env, &m);
  e.close(&s);
}

TEST(LpGen, EveryAllocationFailureGivesNothingAndLeaksNothing) {
  const std::string text =
      "max\n obj: x + [ x ^ 2 + 2 x * y ] / 2 + 3\nst\n q1: x + [ x * y ] <= 4\n"
      " i1: b = 1 -> x + y <= 3\n c2: x + z >= 1\nuser cuts\n x + y <= 5\n"
      "lazy constraints\n x - y >= -2\nbounds\n x <= 10\n y free\nintegers\n z\n"
      "sos\n s1: S1:: x:1 y:2\npwl\n p1: y = x 1 (0, 0) (1, 1) -1\nend\n";
  int fatal = 0;  // failures inside the scanner, reported as fatal scanner errors
  for (int persistent = 0; persistent < 2; ++persistent) {
    for (int k = 1;; ++k) {
      LpEnv e;
      vrntextstream* s = e.open(text);
      lpread_model* m = nullptr;
      e.alloc.arm(k, persistent != 0);
      const int rc = lpgen_read_problem(e.env, 0, nullptr, s, &m);
      const bool injected = e.alloc.injected > 0;
      e.alloc.disarm();
      EXPECT_TRUE(rc == 0 || rc == 1001) << "k=" << k << " rc=" << rc << e.errors;
      EXPECT_EQ(rc == 0, m != nullptr);
      if (rc == 1001 && !e.errors.empty()) {
        EXPECT_EQ(e.errors.rfind("Fatal error in LP reader: '", 0), 0u) << e.errors;
        ++fatal;
      }
      lpread_model_free(e.env, &m);
      e.close(&s);
      if (!injected) {
        EXPECT_EQ(rc, 0);
        break;
      }
    }
  }
  EXPECT_GT(fatal, 0);
}

// Two environments read at once: nothing of one read is shared with the other.
TEST(LpGen, ConcurrentReadsDoNotInterfere) {
  std::string text = "min\n x0";
  for (int j = 1; j < 400; ++j) text += " + " + std::to_string(j) + " x" + std::to_string(j);
  text += "\nst\n";
  for (int i = 0; i < 400; ++i)
    text += " c" + std::to_string(i) + ": x" + std::to_string(i) + " + x" +
            std::to_string((i + 1) % 400) + " >= " + std::to_string(i) + "\n";
  text += "end\n";
  const Read expected = read_with(text, true);
  ASSERT_EQ(expected.status, 0) << expected.errors;
  Read seen[4];
  std::thread threads[4];
  for (int t = 0; t < 4; ++t) threads[t] = std::thread([&, t] { seen[t] = read_with(text, true); });
  for (std::thread& t : threads) t.join();
  for (const Read& r : seen) EXPECT_EQ(r.model, expected.model);
}

}  // namespace
