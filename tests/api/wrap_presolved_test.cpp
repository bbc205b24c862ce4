// Functions that read what a problem keeps of a presolve or of a conflict
// refinement, and the file functions: what an unsolved problem answers, the
// checks of the wrappers, and each failure printed once.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../presolve/record_builder.h"
#include "problem/lp.h"
#include "problem/lp_parts.h"
#include "problem_test_env.h"
#include "runtime/mem.h"

namespace {

int count_of(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

using OptEnv = ModelEnv;

struct Case {
  const char* what;
  std::function<int(OptEnv&)> call;
  int status;
  int printed;  // error lines, each of them with the status
};

// An unsolved, unpresolved problem answers what is not there, never 1811
// for a query; solvers and writers not in the library answer 1811.
TEST(WrapPresolved, UnsolvedProblemAnswers) {
  double x[2] = {0, 0}, y[3] = {0, 0, 0}, off = 0;
  int ind[2] = {0, 1}, n = 0;
  const Case cases[] = {
      {"crushx", [&](OptEnv& t) { return VRNcrushx(t.env, t.lp, x, x); }, 1103, 1},
      {"crushpi", [&](OptEnv& t) { return VRNScrushpi(t.env, t.lp, y, y); }, 1103, 1},
      {"crushform",
       [&](OptEnv& t) { return VRNLcrushform(t.env, t.lp, 2, ind, x, &n, &off, ind, x); }, 1103,
       1},
      {"uncrushx", [&](OptEnv& t) { return VRNuncrushx(t.env, t.lp, x, x); }, 1103, 1},
      {"uncrushpi", [&](OptEnv& t) { return VRNuncrushpi(t.env, t.lp, y, y); }, 1103, 1},
      {"uncrushform",
       [&](OptEnv& t) { return VRNuncrushform(t.env, t.lp, 2, ind, x, &n, &off, ind, x); }, 1103,
       1},
      {"crushx without output", [&](OptEnv& t) { return VRNcrushx(t.env, t.lp, x, nullptr); },
       1004, 1},
      {"qpuncrushpi on an LP", [&](OptEnv& t) { return VRNqpuncrushpi(t.env, t.lp, y, y, x); },
       5004, 1},
      {"uncrushform negative", [&](OptEnv& t) {
         return VRNuncrushform(t.env, t.lp, -1, ind, x, &n, &off, ind, x);
       }, 1003, 1},
      {"getprestat nothing asked",
       [&](OptEnv& t) {
         return VRNgetprestat(t.env, t.lp, nullptr, nullptr, nullptr, nullptr, nullptr);
       },
       1004, 1},
      {"getconflictext", [&](OptEnv& t) { return VRNLgetconflictext(t.env, t.lp, &n, 0, 0); },
       1719, 1},
      {"mdleave of nothing",
       [&](OptEnv& t) { return VRNmdleave(t.env, t.lp, ind, 0, x, x); }, 0, 0},
      {"mdleave", [&](OptEnv& t) { return VRNmdleave(t.env, t.lp, ind, 1, x, x); }, 1811, 1},
      {"basicpresolve",
       [&](OptEnv& t) { return VRNbasicpresolve(t.env, t.lp, x, x, ind); }, 1811, 1},
      {"freepresolve", [&](OptEnv& t) { return VRNfreepresolve(t.env, t.lp); }, 0, 0},
      {"crushx of no problem", [&](OptEnv& t) { return VRNcrushx(t.env, nullptr, x, x); }, 1009,
       1},
      {"crushx without environment", [&](OptEnv& t) { return VRNcrushx(nullptr, t.lp, x, x); },
       1002, 0},
  };
  for (const Case& c : cases) {
    OptEnv t;
    EXPECT_EQ(c.call(t), c.status) << c.what;
    const std::string errors = t.take_errors();
    EXPECT_EQ(count_of(errors, "Error"), c.printed) << c.what << ": " << errors;
    EXPECT_EQ(count_of(errors, std::to_string(c.status) + ":"), c.printed)
        << c.what << ": " << errors;
  }
}

TEST(WrapPresolved, QueriesWithNothingThere) {
  OptEnv t;
  CVRNLPptr red = reinterpret_cast<CVRNLPptr>(&t);
  EXPECT_EQ(VRNgetredlp(t.env, t.lp, &red), 0);
  EXPECT_EQ(red, nullptr);
  EXPECT_EQ(VRNgetredlp(t.env, t.lp, nullptr), 1004);
  int prestat = 9;
  EXPECT_EQ(VRNSgetprestat(t.env, t.lp, &prestat, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(prestat, 0);

  int confstat = -7, rows = -7;
  t.take_errors();
  EXPECT_EQ(VRNgetconflict(t.env, t.lp, &confstat, nullptr, nullptr, &rows, nullptr, nullptr,
                           nullptr),
            1719);
  EXPECT_EQ(count_of(t.take_errors(), "1719"), 1) << "printed once";
  EXPECT_EQ(confstat, -7);
  EXPECT_EQ(rows, -7);

  EXPECT_EQ(VRNgetmethod(t.env, t.lp), 0);
  EXPECT_EQ(count_of(t.take_errors(), "1217"), 1);
}

// A presolved problem made by hand stands for what presolve leaves behind.
struct PresolvedEnv : OptEnv {
  VRNLP red = nullptr;
  PresolvedEnv() {
    int status = -1;
    red = VRNcreateprob(env, &status, "reduced");
    PresolveRecordParts parts;
    parts.reduced = red;
    parts.keep_mark = 2;
    attach_presolve_record(env, lp, parts);
  }
};

TEST(WrapPresolved, PresolvedProblemIsReadAndFreedWhateverItsMark) {
  PresolvedEnv t;
  CVRNLPptr red = nullptr;
  EXPECT_EQ(VRNLgetredlp(t.env, t.lp, &red), 0);
  EXPECT_EQ(red, t.red);
  double x[2] = {1, 2}, px[2] = {0, 0};
  EXPECT_EQ(VRNcrushx(t.env, t.lp, x, px), 1811) << "the mapping itself is not built";
  EXPECT_EQ(count_of(t.take_errors(), "1811"), 1);
  EXPECT_EQ(VRNfreepresolve(t.env, t.lp), 0);
  EXPECT_EQ(VRNgetredlp(t.env, t.lp, &red), 0);
  EXPECT_EQ(red, nullptr);
  EXPECT_EQ(VRNcrushx(t.env, t.lp, x, px), 1103);
}

TEST(WrapPresolved, RowsAddedDropThePresolvedProblem) {
  const double rhs[1] = {3};
  const char sense[1] = {'L'};
  const int beg[1] = {0}, ind[2] = {0, 1};
  const long long lbeg[1] = {0};
  const double val[2] = {1, 1};
  char name[] = "extra";
  char* names[1] = {name};
  {
    PresolvedEnv t;
    EXPECT_EQ(VRNpreaddrows(t.env, t.lp, 1, 2, rhs, sense, beg, ind, val, names), 0);
    EXPECT_EQ(VRNgetnumrows(t.env, t.lp), 4);
    EXPECT_NE(t.warnings.find("Warning: Adding rows to the presolved model fails.\n"),
              std::string::npos);
    CVRNLPptr red = nullptr;
    EXPECT_EQ(VRNgetredlp(t.env, t.lp, &red), 0);
    EXPECT_EQ(red, nullptr);
  }
  {
    OptEnv t;
    EXPECT_EQ(VRNLpreaddrows(t.env, t.lp, 1, 2, rhs, sense, lbeg, ind, val, nullptr), 0);
    EXPECT_EQ(VRNgetnumrows(t.env, t.lp), 4);
    EXPECT_EQ(t.warnings, "") << "nothing to keep in step";
    EXPECT_EQ(VRNSpreaddrows(t.env, t.lp, -1, 0, rhs, sense, beg, ind, val, nullptr), 1003);
    char bad[] = "a\tb";
    char* bad_names[1] = {bad};
    EXPECT_EQ(VRNpreaddrows(t.env, t.lp, 1, 2, rhs, sense, beg, ind, val, bad_names), 1236);
    EXPECT_EQ(VRNgetnumrows(t.env, t.lp), 4) << "refused before anything changed";
  }
}

// File functions: the format choice and the wrappers' own checks come
// before the writers, which are not in the library yet.
TEST(WrapFiles, WriteAndReadChecks) {
  struct FileCase {
    const char* what;
    std::function<int(OptEnv&)> call;
    int status;
  };
  const FileCase cases[] = {
      {"no name", [](OptEnv& t) { return VRNwriteprob(t.env, t.lp, nullptr, nullptr); }, 1421},
      {"unknown extension",
       [](OptEnv& t) { return VRNwriteprob(t.env, t.lp, "m.xyz", nullptr); }, 1424},
      {"compression dot only",
       [](OptEnv& t) { return VRNSwriteprob(t.env, t.lp, "m.gz", nullptr); }, 1424},
      {"type too long", [](OptEnv& t) { return VRNLwriteprob(t.env, t.lp, "m.lp", "LPXX"); },
       1424},
      {"SAV through gzip",
       [](OptEnv& t) { return VRNwriteprob(t.env, t.lp, "m.sav.gz", nullptr); }, 1811},
      {"lpwrite without name", [](OptEnv& t) { return VRNlpwrite(t.env, t.lp, nullptr); }, 1421},
      {"dualwrite empty name",
       [](OptEnv& t) { return VRNdualwrite(t.env, t.lp, "", nullptr); }, 1421},
      {"readcopybase without name",
       [](OptEnv& t) { return VRNreadcopybase(t.env, t.lp, nullptr); }, 1004},
      {"readcopyprob unknown type",
       [](OptEnv& t) { return VRNreadcopyprob(t.env, t.lp, "m.lp", "XYZ"); }, 1424},
      {"readcopyprob network",
       [](OptEnv& t) { return VRNreadcopyprob(t.env, t.lp, "m.lp", "netx"); }, 1811},
      {"writeannotations without name",
       [](OptEnv& t) { return VRNwriteannotations(t.env, t.lp, nullptr); }, 1004},
      {"solwrite without solution", [](OptEnv& t) { return VRNsolwrite(t.env, t.lp, "s.sol"); },
       1217},
      {"clpwrite without conflict", [](OptEnv& t) { return VRNclpwrite(t.env, t.lp, "c.lp"); },
       1719},
      {"mbasewrite without basis", [](OptEnv& t) { return VRNmbasewrite(t.env, t.lp, "b.bas"); },
       1262},
      {"invalid problem", [](OptEnv& t) { return VRNmpswrite(t.env, nullptr, "m.mps"); }, 1009},
  };
  for (const FileCase& c : cases) {
    OptEnv t;
    EXPECT_EQ(c.call(t), c.status) << c.what;
    EXPECT_EQ(count_of(t.take_errors(), std::to_string(c.status) + ":"), 1) << c.what;
  }
}

}  // namespace
