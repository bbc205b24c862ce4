// Basis file reader: the records and their statuses in lenient reading, its
// failures and messages, values of a superbasic file (the 'G' row's sign,
// nonbasic columns put at a bound), default names, the warning limit, and
// the strict reading of a restart basis.
#include <string.h>

#include <string>
#include <vector>

#include "bas_test_env.h"
#include "formats/basread.h"
#include "problem/names.h"

namespace {

using Ints = std::vector<int>;

struct LoadCase {
  const char* label;
  const char* text;
  int status;
  Ints cstat, rstat;    // checked when the status is 0
  const char* message;  // expected in the errors (failure) or warnings (success); "" none
};

const LoadCase kLoadCases[] = {
    {"only NAME and ENDATA", "NAME\nENDATA\n", 0, {0, 0, 0}, {1, 1, 1}, ""},
    {"records in any case", "* comment\nNAME  m\n xu x r1\n Xl y r2\n ul z\nendata\n", 0,
     {1, 1, 2}, {2, 0, 1}, ""},
    {"BS and LL; later record wins", "NAME\n UL x\n LL x\n BS y\n XL z r3\nENDATA\n", 0,
     {0, 1, 1}, {1, 1, 0}, ""},
    {"three-letter code cut to two", "NAME\n XUA x r1\nENDATA\n", 0, {1, 0, 0}, {2, 1, 1},
     "Warning, line 2:  'XU' truncated.\n"},
    {"unknown column still moves its row", "NAME\n XU q r2\nENDATA\n", 0, {0, 0, 0}, {1, 2, 1},
     "Warning, line 2: 'q' is not a variable.\n"},
    {"unknown row", "NAME\n XL x q\nENDATA\n", 0, {1, 0, 0}, {1, 1, 1},
     "Warning, line 2: 'q' is not a row.\n"},
    {"missing ENDATA", "NAME\n UL x\n", 0, {2, 0, 0}, {1, 1, 1}, "Warning: 'ENDATA' missing.\n"},
    {"SC without a number", "NAME\n SC x\nENDATA\n", 0, {0, 0, 0}, {1, 1, 1},
     "Line 2: Missing basic value.\n"},
    {"values dropped without SC or SR", "NAME\n XU x r1 3\n BR r2 1\nENDATA\n", 0, {1, 0, 0},
     {2, 1, 1}, ""},
    {"no NAME line", " XU x r1\nENDATA\n", 1441, {}, {},
     "VARNO Error  1441: Line 1: No NAME section.\n"},
    {"empty file", "", 1441, {}, {}, "No NAME section"},
    {"unknown marker", "NAME\n ZZ x\n", 1551, {}, {},
     "VARNO Error  1551: Line 2: Unrecognized basis marker 'ZZ'.\n"},
    {"code without a name", "NAME\n XU\n", 1553, {}, {},
     "VARNO Error  1553: Line 2: Wrong number of entries.\n"},
    {"bad number on an LL line", "NAME\n LL x r1 1x\n", 1434, {}, {}, "1434"},
    {"superbasic file short of basic values", "NAME\n SC x 1\nENDATA\n", 1550, {}, {},
     "VARNO Error  1550: Basis missing some basic variables.\n"},
};

class LoadTable : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadTable, StatusesOrMessage) {
  const LoadCase& c = GetParam();
  BasProblem p;
  const int before_c[3] = {1, 1, 1}, before_r[3] = {0, 0, 0};
  ASSERT_EQ(VRNcopybase(p.fe.handle, p.lp, before_c, before_r), 0);
  ASSERT_EQ(p.load(c.text), c.status) << p.fe.errors;
  if (c.status == 0) {
    EXPECT_EQ(p.cstat(), c.cstat);
    EXPECT_EQ(p.rstat(), c.rstat);
    EXPECT_EQ(p.fe.errors, "");
    EXPECT_NE(p.fe.warnings.find(c.message), std::string::npos) << p.fe.warnings;
  } else {
    // Reported once, and the start is as it was.
    EXPECT_NE(p.fe.errors.find(c.message), std::string::npos) << p.fe.errors;
    EXPECT_EQ(p.fe.errors.find("VARNO Error"), p.fe.errors.rfind("VARNO Error"));
    EXPECT_EQ(p.cstat(), Ints({1, 1, 1}));
    EXPECT_EQ(p.rstat(), Ints({0, 0, 0}));
  }
}

INSTANTIATE_TEST_SUITE_P(Basis, LoadTable, ::testing::ValuesIn(kLoadCases),
                         [](const auto& info) {
                           std::string s = info.param.label;
                           for (char& ch : s) {
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return s;
                         });

TEST(BasisRead, SuperbasicValuesWithTheGRowSignAndBoundsForNonbasics) {
  BasProblem p;
  // y and z nonbasic: y at its lower bound -5; z asks for its infinite lower
  // bound and goes to its finite upper bound 4; x superbasic at 7.
  ASSERT_EQ(p.load("NAME\n BR r1 1.5\n br r2 4\n BR r3 2\n sc x 7\n LL z\nENDATA\n"), 0)
      << p.fe.errors;
  EXPECT_EQ(p.cstat(), Ints({3, 0, 2}));
  EXPECT_EQ(p.rstat(), Ints({1, 1, 1}));
  const vrnstart* st = p.lp->start;
  ASSERT_NE(st->cprim, nullptr);
  EXPECT_DOUBLE_EQ(st->cprim[0], 7.0);
  EXPECT_DOUBLE_EQ(st->cprim[1], -5.0);
  EXPECT_DOUBLE_EQ(st->cprim[2], 4.0);
  EXPECT_DOUBLE_EQ(st->rprim[0], 1.5);
  EXPECT_DOUBLE_EQ(st->rprim[1], -4.0);  // a 'G' row's file value is its negated slack
  EXPECT_DOUBLE_EQ(st->rprim[2], 2.0);
}

TEST(BasisRead, ProblemWithoutNamesReadsDefaultNamesAndKeepsNone) {
  BasProblem p(false);
  ASSERT_EQ(p.load("NAME\n XU x2 c3\n UL x1\nENDATA\n"), 0) << p.fe.errors;
  EXPECT_EQ(p.cstat(), Ints({2, 1, 0}));
  EXPECT_EQ(p.rstat(), Ints({1, 1, 2}));
  EXPECT_EQ(p.lp->data->colnames, nullptr);
  EXPECT_EQ(p.lp->data->rownames, nullptr);
}

TEST(BasisRead, EmptyProblemAcceptsAnything) {
  FormatsEnv fe;
  VRNLP lp = VRNcreateprob(fe.handle, nullptr, "empty");
  const char text[] = "not a basis";
  EXPECT_EQ(VRNEreadcopybase(fe.handle, lp, "b", text, sizeof text - 1), 0);
  EXPECT_EQ(VRNEreadcopybase(fe.handle, lp, "b", text, -5), 0);
  EXPECT_EQ(VRNEreadcopybase(fe.handle, lp, nullptr, text, 3), 1004);
  EXPECT_EQ(VRNreadcopybase(fe.handle, lp, nullptr), 1004);
  EXPECT_EQ(VRNfreeprob(fe.handle, &lp), 0);
}

TEST(BasisRead, TwentyWarningsPrintedThenACount) {
  BasProblem p;
  std::string text = "NAME\n";
  for (int k = 0; k < 25; ++k) text += " UL nosuch" + std::to_string(k) + "\n";
  ASSERT_EQ(p.load(text + "ENDATA\n"), 0);
  size_t printed = 0;
  for (size_t at = 0; (at = p.fe.warnings.find("is not a variable", at)) != std::string::npos; ++at)
    ++printed;
  EXPECT_EQ(printed, 20u);
  EXPECT_NE(p.fe.warnings.find("5 warnings not printed.\n"), std::string::npos);
}

TEST(BasisRead, MissingFileReportsTheOpenFailure) {
  BasProblem p;
  const std::string path = ::testing::TempDir() + "no_such_basis";
  EXPECT_EQ(VRNreadcopybase(p.fe.handle, p.lp, path.c_str()), 1423);
  EXPECT_NE(p.fe.errors.find("for reading"), std::string::npos);
}

// The strict reading of a restart basis, straight on the reader.
struct StrictCase {
  const char* label;
  const char* text;
  int status;
};

const StrictCase kStrictCases[] = {
    {"accepted", "NAME m Iterations 4 Rows 3 Cols 3\n XU x r1\nENDATA\n", 0},
    {"counts differ", "NAME m Iterations 4 Rows 2 Cols 3\nENDATA\n", 9004},
    {"count out of range", "NAME m Iterations 4 Rows 3 Cols 99999999999\nENDATA\n", 1012},
    {"no counts", "NAME\nENDATA\n", -1553},
    {"no ENDATA", "NAME m Iterations 4 Rows 3 Cols 3\n", 1552},
    {"unknown column", "NAME m Iterations 4 Rows 3 Cols 3\n UL q\nENDATA\n", 9005},
    {"unknown row of XL", "NAME m Iterations 4 Rows 3 Cols 3\n XL x q\nENDATA\n", 9005},
    {"unknown row of BR", "NAME m Iterations 4 Rows 3 Cols 3\n BR q 1\nENDATA\n", 9006},
    {"too few basic", "NAME m Iterations 4 Rows 3 Cols 3\n XU x r1\n XL y r2\n XL z r3\n"
                      " UL x\nENDATA\n", 1550},
};

TEST(BasisRead, StrictReadingRefusesEveryMismatch) {
  for (const StrictCase& c : kStrictCases) {
    BasProblem p;
    const std::string text = c.text;  // the stream reads it in place
    vrntextstream* s = p.fe.open_text(text);
    int32_t cstat[3], rstat[3];
    double* cprim = nullptr;
    double* rprim = nullptr;
    const vrnlpdata* d = p.data();
    EXPECT_EQ(basread_stream(p.fe.env, s, 3, 3, d->colnames, d->rownames, cstat, rstat, &cprim,
                             &rprim, d->sense, BASREAD_STRICT),
              c.status)
        << c.label;
    EXPECT_EQ(cprim, nullptr);
    p.fe.close(&s);
  }
}

TEST(BasisRead, OneNameRecordsNeedRowSensesAndArgumentsAreChecked) {
  BasProblem p;
  const vrnlpdata* d = p.data();
  int32_t cstat[3], rstat[3];
  double* cprim = nullptr;
  double* rprim = nullptr;
  const std::string text = "NAME\n sc x 1\nENDATA\n";
  vrntextstream* s = p.fe.open_text(text);
  EXPECT_EQ(basread_stream(p.fe.env, s, 3, 3, d->colnames, d->rownames, cstat, rstat, &cprim,
                           &rprim, nullptr, BASREAD_LENIENT),
            1554);
  EXPECT_EQ(basread_stream(p.fe.env, s, 3, 3, nullptr, d->rownames, cstat, rstat, &cprim, &rprim,
                           d->sense, BASREAD_LENIENT),
            1219);
  EXPECT_EQ(basread_stream(p.fe.env, s, -1, 3, d->colnames, d->rownames, cstat, rstat, &cprim,
                           &rprim, d->sense, BASREAD_LENIENT),
            1003);
  EXPECT_EQ(basread_stream(p.fe.env, s, 3, 3, d->colnames, d->rownames, nullptr, rstat, &cprim,
                           &rprim, d->sense, BASREAD_LENIENT),
            1004);
  p.fe.close(&s);
}

}  // namespace
