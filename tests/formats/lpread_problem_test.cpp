// The whole-problem LP reader: a table of texts and the model each reads as
// (rendered as text), or the messages of a failed read; the console entry.
#include <stdio.h>
#include <unistd.h>

#include <string>

#include "formats/assembly.h"
#include "formats/lpcoll.h"
#include "formats/lpread_model.h"
#include "lp_model_render.h"
#include "lp_test_env.h"
#include "problem/names.h"
#include "qp/qcset.h"

namespace {

struct ReadCase {
  const char* name;
  const char* text;
  int status;
  const char* model;     // the rendered model when status is 0
  const char* errors;    // the error channel
  const char* warnings;  // the warning channel
};

const ReadCase kReadCases[] = {
    {"OnlyMinimizeAndEnd", "minimize\nend\n", 0, "min\nobj obj1:\n", "", ""},
    {"FirstKeywordNotObjective", "subject to\nc1: x >= 1\nend\n", -1436, "",
     "VARNO Error  1436: Max or Min missing.\n", ""},
    {"LinesBeforeTheObjectiveAreSkipped", "\\ a model\nnotes\nmax\n 2 x + 3 y\nend\n", 0,
     "max\nobj obj1: 2 x 3 y\n", "", ""},
    {"RowsAcrossLinesAndPendingCoefficients",
     "min\n obj: x + y + 4\nst\n c1: x + y\n >= 2\n c2: x + 3\n y >= 2\n c3: x "
     "+ y >= -\n 5\n"
     "end\n",
     0,
     "min\nobj obj: 1 x 1 y const 4\nrow c1: 1 x 1 y G 2\nrow c2: 1 x 3 y G 2\n"
     "row c3: 1 x 1 y G -5\n",
     "", ""},
    {"ExponentTermsAndKeywordRow", "min\n 2e1x + 2 e1 y + 3ex\nst + x\n =<1.5 \\ no\nend\n", 0,
     "min\nobj obj1: 20 x 20 y 3 ex\nrow c1: 1 x L 1.5\n", "", ""},
    {"ConstantOnTheLeftIsAnError", "min\n x\nst\n x + 2 >= 3\nend\n", -1616, "",
     "VARNO Error  1616: Line 4: Expected identifier, found '>'.\n", ""},
    {"NameThatReadsAsAnExponent", "min\n x + e1\nend\n", -1617, "",
     "VARNO Error  1617: Line 2: 'e1' not valid identifier.\n", ""},
    {"SignThenLetterOnTheNextLine", "min\n x\nst\n c1: x + y >= -\n z\nend\n", -1611, "",
     "VARNO Error  1611: Line 5: Expected number first.\n", ""},
    {"QuadraticObjective", "min\n x + [ 2 x ^ 2 + 4 x * y ] / 2\nend\n", 0,
     "min\nobj obj1: 1 x\nqobj 2 x*x\nqobj 4 x*y\n", "", ""},
    {"DeprecatedBracket", "min\n [ x ^ 2 ]\nend\n", 0, "min\nobj obj1:\nqobj 1 x*x\n", "",
     "Warning, line 3: Deprecated format, expecting '] / 2'.\n"},
    {"ProductKeepsBothCoefficients", "min\n [ 2 x * 3 y - x * y ] / 2\nend\n", 0,
     "min\nobj obj1:\nqobj 6 x*y\nqobj -1 x*y\n", "", ""},
    {"CubeIsAnError", "min\n [ x ^ 3 ] / 2\nend\n", -1613, "",
     "VARNO Error  1613: Line 2: Quadratic exponent must be 2.\n", ""},
    {"QuadraticConstraintAndIndicators",
     "min\n x\nst\n q1: x + [ x ^ 2 + 2 x * y ] <= 4\n i1: b = 1 -> x + y <= "
     "3\n"
     " b = 0\n <-> x - y >= 1\nend\n",
     0,
     "min\nobj obj1: 1 x\nind i1: b type 1 -> 1 x 1 y L 3\nind i2: b type -3 "
     "-> 1 x -1 y G 1\n"
     "qc q1: 1 x [ 1 x*x 2 x*y ] L 4\ncol b 0 1 B\n",
     "", ""},
    {"BadIndicatorCondition", "min\n x\nst\n 2 b = 1 -> x <= 3\nend\n", -1439, "",
     "VARNO Error  1439: Line 4: Illegal indicator constraint.\n", ""},
    {"QuadraticIndicatorConstraint", "min\n x\nst\n b = 1 -> [ x ^ 2 ] <= 1\nend\n", -1439, "",
     "VARNO Error  1439: Line 4: Illegal indicator constraint.\n", ""},
    {"CutsLazyBoundsTypes",
     "min\n x + y + z + w + v\nst\n c1: x + y >= 1\nuser cuts\n u1: x + y <= "
     "5\n"
     "lazy constraints\n x - y >= -2 -> z\nbounds\n x <= 10\n -inf <= y <= "
     "inf\n z free\n"
     " 2 <= w <= 3\n q >= 2\ngenerals\n x\nintegers\n z v\nbinaries\n "
     "w\nsemi-continuous\n y\n"
     "end\n",
     0,
     "min\nobj obj1: 1 x 1 y 1 z 1 w 1 v\nrow c1: 1 x 1 y G 1\ncut u1: 1 x 1 y "
     "L 5\n"
     "lazy l1: 1 x -1 y G -2\ncol x 0 10 I\ncol y -1e+20 1e+20 S\ncol z -1e+20 "
     "1e+20 I\n"
     "col w 2 3 B\ncol v 0 1 B\n",
     "",
     "Warning, line 8: Characters after RHS value are ignored.\n"
     "Warning, line 14: Name 'q' does not exist.\n"
     "Warning:  Binary variables declared with bounds other than 0 and 1.\n"},
    {"SosAndPwl",
     "min\n x + y + z\nst\n c1: x + y + z <= 3\nsos\n s1: S1:: x:1 y:2\n S2:: "
     "y z\n"
     "pwl\n p1: y = x 1 (0, 0)\n (1, 1) -1\n z = x 0 (2,3) 0\nend\n",
     0,
     "min\nobj obj1: 1 x 1 y 1 z\nrow c1: 1 x 1 y 1 z L 3\nsos s1 S1: x:1 y:2\n"
     "sos s2 S2: y:1 z:2\npwl p1: y=x 1 (0,0) (1,1) -1\npwl p2: z=x 0 (2,3) "
     "0\n",
     "", "Default weights 1, 2,... generated for set 's2'\n"},
    {"MultipleObjectives",
     "maximize multi-objectives\n o1: Priority=2 Weight=0.5 AbsTol=0 "
     "RelTol=0.1\n  x + y\n"
     " o2: priority=-1\n  2 y + 3\nst\n x + y <= 1\nend\n",
     0,
     "max\nobj o1: 1 x 1 y prio 2 weight 0.5 abstol 0 reltol 0.1\n"
     "obj o2: 2 y const 3 prio -1 weight 1 abstol 0 reltol 0\nrow c1: 1 x 1 y "
     "L 1\n",
     "", ""},
    {"SecondNameInSingleObjective", "min\n o1: x\n o2: y\nend\n", -1607, "",
     "VARNO Error  1607: Line 3: Expected '+' or '-', found 'o'.\n", ""},
    {"EndMissingAndUnfinishedRow", "min\n x\nst\n c1: x + y\n", 0, "min\nobj obj1: 1 x\n", "",
     "Warning, line 4: Unfinished constraint is discarded.\nWarning: 'End' "
     "missing.\n"},
    {"RepeatedRowNamesAreWarned", "min\n x\nst\n r: x >= 1\n r: x <= 2\nend\n", 0,
     "min\nobj obj1: 1 x\nrow r: 1 x G 1\nrow r: 1 x L 2\n", "", "Row 'r' repeats.\n"},
    {"UnfinishedBracketRow", "min\n x\nst\n [ x ^ 2\nbounds\nend\n", 0, "min\nobj obj1: 1 x\n", "",
     "Warning, line 5: Unfinished constraint is discarded.\n"},
    {"UnknownNamesInTypes", "min\n x\ngenerals\n ex 1z e2 x\nend\n", 0,
     "min\nobj obj1: 1 x\ncol x 0 1e+20 I\n", "",
     "Warning, line 4: Name 'ex' does not exist.\nWarning, line 4: '1z' not valid identifier.\n"
     "Warning, line 4: 'e2' not valid identifier.\n"},
    {"NonFiniteCoefficient", "min\n 9e308 x\nend\n", -1435, "",
     "VARNO Error  1435: Line 2: Exponent '9e308' out of range.\n", ""},
    {"IllDefinedPwl", "min\n x + y\npwl\n y = x 1 2\nend\n", -1213, "",
     "VARNO Error  1213: ill defined piecewise linear function.\n", ""},
};

class ReadTable : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadTable, ModelOrMessages) {
  const ReadCase& c = GetParam();
  LpEnv e;
  const std::string text = c.text;
  vrntextstream* s = e.open(text);
  lpread_model* m = nullptr;
  const int rc = lpread_problem(e.env, nullptr, s, 0, &m);
  EXPECT_EQ(rc, c.status);
  if (rc == 0) {
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(render(m), c.model);
  } else {
    EXPECT_EQ(m, nullptr);
  }
  EXPECT_EQ(e.errors, c.errors);
  EXPECT_EQ(e.warnings, c.warnings);
  lpread_model_free(e.env, &m);
  e.close(&s);
}

INSTANTIATE_TEST_SUITE_P(LpProblem, ReadTable, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LpProblem, NamesWarningsAreCountedAndSummarised) {
  LpEnv e;
  std::string text = "min\n x\nbounds\n";
  for (int i = 0; i < 25; ++i) text += " u" + std::to_string(i) + " <= 1\n";
  text += "end\n";
  vrntextstream* s = e.open(text);
  lpread_model* m = nullptr;
  ASSERT_EQ(lpread_problem(e.env, nullptr, s, 0, &m), 0);
  EXPECT_NE(e.warnings.find("Name 'u19' does not exist"), std::string::npos);
  EXPECT_EQ(e.warnings.find("Name 'u20' does not exist"), std::string::npos);
  EXPECT_NE(e.warnings.find("5 name warnings not printed.\n"), std::string::npos);
  lpread_model_free(e.env, &m);
  e.close(&s);
}

TEST(LpProblem, ConsoleTakesBackABadLineAndReadsTheRetypedOne) {
  LpEnv e;
  std::string prompts;
  VRNCHNL results, warning, error, log;
  ASSERT_EQ(VRNgetchannels(e.env, &results, &warning, &error, &log), 0);
  ASSERT_EQ(VRNdisconnectchannel(e.env, results), 0);
  ASSERT_EQ(VRNaddfuncdest(e.env, results, &prompts, lp_test_capture), 0);
  const std::string typed =
      "min\n x + y\nst\n c1: z + x + + y >= 1\n c1: x + "
      "y >= 1\nbounds\n x <=\n x <= 4\nend\n";
  vrntextstream* s = e.open(typed);
  lpread_model* m = nullptr;
  ASSERT_EQ(lpread_problem(e.env, results, s, 1, &m), 0);
  EXPECT_EQ(render(m), "min\nobj obj1: 1 x 1 y\nrow c1: 1 x 1 y G 1\ncol x 0 4 C\n");
  EXPECT_EQ(m->ncols, 2);  // z of the bad line is gone
  EXPECT_EQ(prompts,
            "Enter new problem ['end' on a separate line terminates]:\n"
            "Please reenter last line:\nPlease reenter last line:\n");
  EXPECT_EQ(e.errors,
            "VARNO Error  1602: Lines 4,4: Adjacent signs.\n"
            "VARNO Error  1623: Line 7: Missing bound number.\n");
  lpread_model_free(e.env, &m);
  e.close(&s);
}

// Console input through a pipe, as standard input is when it is piped.
TEST(LpProblem, ConsoleReadsFromAPipe) {
  LpEnv e;
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const std::string typed = "max\n 3 x\nst\n c1: x + ^ >= 1\n c1: x <= 4\nend\n";
  ASSERT_EQ(write(fds[1], typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
  close(fds[1]);
  FILE* in = fdopen(fds[0], "r");
  ASSERT_NE(in, nullptr);
  vrntextstream* s = nullptr;
  ASSERT_EQ(textstream_open(nullptr, e.env, nullptr, nullptr, in, nullptr, nullptr, "r", nullptr, 0,
                            nullptr, "no_encoding", VRN_TEXT_NO_COMPRESSION, &s),
            0);
  lpread_model* m = nullptr;
  ASSERT_EQ(lpread_problem(e.env, nullptr, s, 1, &m), 0);
  EXPECT_EQ(render(m), "max\nobj obj1: 3 x\nrow c1: 1 x L 4\n");
  EXPECT_EQ(e.errors, "VARNO Error  1606: Lines 4,4: Adjacent sign and quadratic character.\n");
  lpread_model_free(e.env, &m);
  e.close(&s);
  fclose(in);
}

// A bad line inside an indicator's constraint keeps its condition row: the
// retyped line makes the indicator, and no ordinary row is left behind.
TEST(LpProblem, ConsoleKeepsTheIndicatorConditionOfABadLine) {
  LpEnv e;
  const std::string typed = "min\nst\n b = 0\n <-> x -- y >= 1\n <-> x - y >= 1\nend\n";
  vrntextstream* s = e.open(typed);
  lpread_model* m = nullptr;
  ASSERT_EQ(lpread_problem(e.env, nullptr, s, 1, &m), 0);
  EXPECT_EQ(render(m), "min\nobj obj1:\nind i1: b type -3 -> 1 x -1 y G 1\ncol b 0 1 B\n");
  EXPECT_EQ(names_count(m->rows->names), 0);
  lpread_model_free(e.env, &m);
  e.close(&s);
}

TEST(LpProblem, EveryAllocationFailureGivesNothingAndLeaksNothing) {
  // Every section kind, quadratic parts and an indicator.
  const std::string text =
      "max multi-objectives\n o1: priority=1\n x + [ x ^ 2 ] / 2 + y\n o2:\n z + w + 1\n"
      "st\n q1: x + [ x * y ] <= 4\n i1: b = 1 -> x + y <= 3\n c2: x + z >= 1\n"
      "user cuts\n x + y <= 5\nlazy constraints\n x - y >= -2\n"
      "bounds\n x <= 10\n y free\nintegers\n z\nsos\n s1: S1:: x:1 y:2\n"
      "pwl\n p1: y = x 1 (0, 0) (1, 1) -1\nend\n";
  for (int k = 1;; ++k) {
    LpEnv e;
    vrntextstream* s = e.open(text);
    lpread_model* m = nullptr;
    e.alloc.arm(k, false);
    const int rc = lpread_problem(e.env, nullptr, s, 0, &m);
    const bool injected = e.alloc.injected > 0;
    e.alloc.disarm();
    if (!injected) {
      EXPECT_EQ(rc, 0);
    } else {
      EXPECT_TRUE(rc == 0 || rc == 1001 || rc == 1234) << "k=" << k << " rc=" << rc;
      if (rc != 0) EXPECT_EQ(m, nullptr);
    }
    lpread_model_free(e.env, &m);
    e.close(&s);
    if (!injected) break;
  }
}

}  // namespace

namespace {

std::string entries(const lpread_model* m) {
  std::string s;
  for (int64_t k = 0; k < m->bounds.count; ++k)
    s += "bound " + col(m, m->bounds.col[k]) + " " + m->bounds.kind[k] + " " +
         num(m->bounds.value[k]) + "\n";
  for (int64_t k = 0; k < m->types.count; ++k)
    s += "type " + col(m, m->types.col[k]) + " " + m->types.kind[k] + "\n";
  return s;
}

TEST(LpAdd, RowsNewColumnsAndRawBoundAndTypeEntries) {
  LpEnv e;
  int status = -1;
  VRNLP lp = VRNcreateprob(e.env, &status, "p");
  ASSERT_EQ(status, 0);
  char x[] = "x", y[] = "y";
  char* names[] = {x, y};
  ASSERT_EQ(VRNnewcols(e.env, lp, 2, nullptr, nullptr, nullptr, nullptr, names), 0);
  std::string prompts;
  VRNCHNL results, warning, error, log;
  ASSERT_EQ(VRNgetchannels(e.env, &results, &warning, &error, &log), 0);
  ASSERT_EQ(VRNdisconnectchannel(e.env, results), 0);
  ASSERT_EQ(VRNaddfuncdest(e.env, results, &prompts, lp_test_capture), 0);

  const std::string text = "c1: x + z >= 1\nbounds\n x9 >= 0\n y <= 4\nbinaries\n z\n y\nend\n";
  vrntextstream* s = e.open(text);
  lpread_model* m = nullptr;
  ASSERT_EQ(lpread_add_constraints(e.env, results, lp, nullptr, s, &m), 0);
  e.close(&s);
  EXPECT_EQ(m->old_cols, 2);
  ASSERT_EQ(names_count(m->columns), 3);
  EXPECT_STREQ(names_get(m->columns, 2), "z");
  EXPECT_EQ(terms(m, m->rows, 0), " 1 x 1 z");
  EXPECT_EQ(entries(m), "bound y U 4\nbound z U 1\ntype z B\ntype y B\n");
  EXPECT_EQ(e.warnings, "Warning, line 3: Name 'x9' does not exist.\n");
  EXPECT_EQ(prompts, "Enter new constraints and bounds ['end' terminates]:\n");
  lpread_model_free(e.env, &m);

  // From a file: the stream is opened and closed by the reader.
  const std::string path = ::testing::TempDir() + "lpread_added.lp";
  FILE* f = fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr);
  fputs("st\n c7: 2 y - x <= 3\n", f);
  fclose(f);
  prompts.clear();
  ASSERT_EQ(lpread_add_constraints(e.env, nullptr, lp, path.c_str(), nullptr, &m), 0);
  EXPECT_EQ(prompts, "Input file '" + path + "' successfully opened.\n");
  EXPECT_EQ(render(m).substr(render(m).find("row")), "row c7: 2 y -1 x L 3\n");
  lpread_model_free(e.env, &m);
  remove(path.c_str());

  // Unnamed new rows are numbered above the problem's own default-form names.
  char c7[] = "c7";
  char* rnames[] = {c7};
  ASSERT_EQ(VRNnewrows(e.env, lp, 1, nullptr, nullptr, nullptr, rnames), 0);
  const std::string unnamed = "x + y >= 1\nx - y <= 2\nc7: x >= 0\n";
  s = e.open(unnamed);
  ASSERT_EQ(lpread_add_constraints(e.env, nullptr, lp, nullptr, s, &m), 0);
  e.close(&s);
  EXPECT_STREQ(names_get(m->rows->names, 0), "c8");
  EXPECT_STREQ(names_get(m->rows->names, 1), "c9");
  EXPECT_NE(e.warnings.find("Row 'c7' repeats.\n"), std::string::npos) << e.warnings;
  lpread_model_free(e.env, &m);

  ASSERT_EQ(VRNfreeprob(e.env, &lp), 0);
  EXPECT_EQ(lpread_add_constraints(e.env, nullptr, nullptr, nullptr, nullptr, &m), 1009);
  EXPECT_EQ(m, nullptr);
  EXPECT_EQ(e.errors, "VARNO Error  1009: No problem exists.\n");
}

}  // namespace
