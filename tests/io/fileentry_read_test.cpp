// Reading a whole model from a file through the exported entry point: MPS
// models of the shared data folder (skipped when absent), LP text written
// here, a refused file and a missing one.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "../api/problem_test_env.h"
#include "params/params.h"
#include "problem/lp.h"
#include "varno.h"

namespace {

struct ReadProblem : ProblemEnv {
  VRNLP lp = nullptr;
  ReadProblem() {
    int status = -1;
    lp = VRNcreateprob(env, &status, "before");
    EXPECT_EQ(status, 0);
  }
  ~ReadProblem() { EXPECT_EQ(VRNfreeprob(env, &lp), 0); }
  std::string colname(int j) {
    char* p[1];
    char buf[64];
    int surplus = 0;
    const int rc = VRNgetcolname(env, lp, p, buf, sizeof buf, &surplus, j, j);
    return rc == 0 ? std::string(p[0]) : "<" + std::to_string(rc) + ">";
  }
  std::string probname() {
    char buf[512];
    int surplus = 0;
    const int rc = VRNgetprobname(env, lp, buf, sizeof buf, &surplus);
    return rc == 0 ? std::string(buf) : "<" + std::to_string(rc) + ">";
  }
  // The integer-count query is not exported yet: the column types are
  // counted in the problem itself.
  int ints() {
    const vrnlpdata* d = lp->data;
    int n = 0;
    for (int j = 0; d->ctype != nullptr && j < d->cols; ++j) n += d->ctype[j] != 'C';
    return n;
  }
  double obj(int j) {
    double v = 0;
    EXPECT_EQ(VRNgetobj(env, lp, &v, j, j), 0);
    return v;
  }
  double ub(int j) {
    double v = 0;
    EXPECT_EQ(VRNgetub(env, lp, &v, j, j), 0);
    return v;
  }
};

std::string temp_file(const char* name, const char* text) {
  const std::string path = testing::TempDir() + name;
  std::ofstream(path) << text;
  return path;
}

struct ModelCase {
  const char* file;  // under the shared data folder
  int rows, cols, nz, ints;
  int col;           // a column checked by name, objective and upper bound
  const char* name;
  double obj, ub;
};

constexpr ModelCase kModels[] = {
    {"netlib/afiro.mps.gz", 27, 32, 83, 0, 1, "X02", -0.4, 1e20},
    {"miplib/flugpl.mps.gz", 18, 18, 46, 11, 1, "ANM1", 1500, 18},
};

TEST(FileReadProblem, SharedModelsLoadWithCountsNamesAndValues) {
  for (const ModelCase& c : kModels) {
    const std::string path = std::string(VARNO_MODEL_DATA_DIR) + "/" + c.file;
    ASSERT_TRUE(std::ifstream(path).good()) << "missing test model " << path;
    ReadProblem p;
    ASSERT_EQ(VRNreadcopyprob(p.env, p.lp, path.c_str(), nullptr), 0) << c.file << p.errors;
    EXPECT_EQ(VRNgetnumrows(p.env, p.lp), c.rows) << c.file;
    EXPECT_EQ(VRNgetnumcols(p.env, p.lp), c.cols) << c.file;
    EXPECT_EQ(VRNgetnumnz(p.env, p.lp), c.nz) << c.file;
    EXPECT_EQ(p.ints(), c.ints) << c.file;
    EXPECT_EQ(VRNgetprobtype(p.env, p.lp), c.ints > 0 ? 1 : 0) << c.file;
    EXPECT_EQ(p.colname(c.col), c.name) << c.file;
    EXPECT_EQ(p.obj(c.col), c.obj) << c.file;
    EXPECT_EQ(p.ub(c.col), c.ub) << c.file;
    EXPECT_EQ(p.probname(), path);
  }
}

constexpr const char* kSmallLp =
    "\\ small test model\n"
    "Maximize\n"
    " profit: 3 x + 2 y - z + 5\n"
    "Subject To\n"
    " cap: x + y + z <= 4\n"
    " mix: 2 x - y >= -1\n"
    "Bounds\n"
    " y <= 7\n"
    "General\n"
    " z\n"
    "End\n";

TEST(FileReadProblem, LpTextLoadsByTypeArgument) {
  ReadProblem p;
  const std::string path = temp_file("small_model.txt", kSmallLp);
  ASSERT_EQ(VRNreadcopyprob(p.env, p.lp, path.c_str(), "LP"), 0) << p.errors;
  EXPECT_EQ(VRNgetnumrows(p.env, p.lp), 2);
  EXPECT_EQ(VRNgetnumcols(p.env, p.lp), 3);
  EXPECT_EQ(VRNgetnumnz(p.env, p.lp), 5);
  EXPECT_EQ(p.ints(), 1);
  EXPECT_EQ(VRNgetobjsen(p.env, p.lp), -1);
  EXPECT_EQ(p.colname(2), "z");
  EXPECT_EQ(p.obj(2), -1.0);
  EXPECT_EQ(p.ub(1), 7.0);
  double offset = 0, coef = 0;
  EXPECT_EQ(VRNgetobjoffset(p.env, p.lp, &offset), 0);
  EXPECT_EQ(offset, 5.0);
  EXPECT_EQ(VRNgetcoef(p.env, p.lp, 1, 1, &coef), 0);
  EXPECT_EQ(coef, -1.0);
  char sense[2] = {};
  EXPECT_EQ(VRNgetsense(p.env, p.lp, sense, 0, 1), 0);
  EXPECT_EQ(std::string(sense, 2), "LG");
  std::remove(path.c_str());
}

// A column named twice in one row is one entry with the sum, by both LP
// readers, whether or not an earlier row leaves room for a second entry.
TEST(FileReadProblem, ColumnRepeatedInARowAddsUp) {
  const char* const texts[] = {
      "Minimize\n obj: z\nSubject To\n c2: x + s + x >= 1\nEnd\n",
      "Minimize\n obj: z\nSubject To\n c1: x >= 2\n c2: x + s + 3 x >= 1\nEnd\n",
  };
  const double expected[] = {2, 4};
  for (int generated = 0; generated < 2; ++generated) {
    for (int t = 0; t < 2; ++t) {
      ReadProblem p;
      ASSERT_EQ(VRNsetintparam(p.env, 1152, generated), 0);
      ASSERT_EQ(VRNEreadcopyprob(p.env, p.lp, "dup", texts[t],
                                 static_cast<VRNLONG>(strlen(texts[t])), "LP"),
                0)
          << p.errors;
      const int rows = VRNgetnumrows(p.env, p.lp);
      double coef = 0;
      EXPECT_EQ(VRNgetnumnz(p.env, p.lp), rows + 1) << t;
      EXPECT_EQ(VRNgetcoef(p.env, p.lp, rows - 1, 1, &coef), 0);
      EXPECT_EQ(coef, expected[t]) << t << " generated " << generated;
    }
  }
}

// A set name beyond 255 bytes is cut before a character, never inside one,
// so the name stays valid text (before, the cut byte made it unreadable and
// a file written from the model could not be made).
TEST(FileReadProblem, LongSetNameIsCutAtACharacter) {
  std::string text = "Minimize\n obj: x + y\nSubject To\n c1: x + y <= 1\nSOS\n sx";
  text += std::string(200, '\xe9');  // two bytes each once read as UTF-8
  text += ": S1:: x:1 y:2\nEnd\n";
  ReadProblem p;
  std::string warnings;
  VRNCHNL results, warning, error, log;
  ASSERT_EQ(VRNgetchannels(p.env, &results, &warning, &error, &log), 0);
  ASSERT_EQ(VRNaddfuncdest(p.env, warning, &warnings, problem_test_capture), 0);
  ASSERT_EQ(VRNEreadcopyprob(p.env, p.lp, "sets", text.data(), static_cast<VRNLONG>(text.size()),
                             "LP"),
            0)
      << p.errors;
  EXPECT_NE(warnings.find("truncated"), std::string::npos) << warnings;
  ASSERT_EQ(VRNdelfuncdest(p.env, warning, &warnings, problem_test_capture), 0);
  char buf[400];
  char* name = nullptr;
  int surplus = 0;
  ASSERT_EQ(VRNgetsosname(p.env, p.lp, &name, buf, sizeof buf, &surplus, 0, 0), 0) << p.errors;
  EXPECT_EQ(std::string(name), "sx" + std::string(126, '\xe9'));
}

// Hidden parameters 1108 and 1088 disturb every model read: values move in
// their last digits, rows and columns change places; at 0 nothing changes.
TEST(FileReadProblem, PerturbationAndPermutationSeedsDisturbTheModelRead) {
  const std::string path = temp_file("disturbed.lp", kSmallLp);
  ReadProblem plain, perturbed, permuted;
  ASSERT_EQ(VRNreadcopyprob(plain.env, plain.lp, path.c_str(), nullptr), 0) << plain.errors;
  ASSERT_EQ(param_set_int(perturbed.env, 1108, 7), 0);
  ASSERT_EQ(VRNreadcopyprob(perturbed.env, perturbed.lp, path.c_str(), nullptr), 0) << perturbed.errors;
  ASSERT_EQ(param_set_int(permuted.env, 1088, 7), 0);
  ASSERT_EQ(VRNreadcopyprob(permuted.env, permuted.lp, path.c_str(), nullptr), 0) << permuted.errors;
  bool moved = false, renamed = false;
  for (int j = 0; j < 3; ++j) {
    EXPECT_NEAR(perturbed.obj(j), plain.obj(j), 1e-13 * (1 + std::fabs(plain.obj(j))));
    moved |= plain.obj(j) != 0 && perturbed.obj(j) != plain.obj(j);
    renamed |= permuted.colname(j) != plain.colname(j);
  }
  EXPECT_TRUE(moved);
  EXPECT_TRUE(renamed);
  EXPECT_EQ(VRNgetnumnz(permuted.env, permuted.lp), VRNgetnumnz(plain.env, plain.lp));
  std::remove(path.c_str());
}

// A negative block length reads an empty block, which no content can type.
TEST(FileReadProblem, NegativeBlockLengthReadsAsEmpty) {
  ReadProblem p;
  const char text[] = "Minimize\n obj: x\nEnd\n";
  EXPECT_EQ(VRNEreadcopyprob(p.env, p.lp, "m.lp", reinterpret_cast<const VRNBYTE*>(text), -5, nullptr), 1424);
  EXPECT_EQ(VRNgetnumcols(p.env, p.lp), 0);
}

TEST(FileReadProblem, FirstCharacterTellsTheFormatOfANameWithoutExtension) {
  struct Case {
    const char* file;
    const char* text;
    int rows, cols;
  } cases[] = {
      {"lp_without_extension", kSmallLp, 2, 3},
      {"mps_without_extension",
       "NAME tiny\nROWS\n N obj\n L r1\nCOLUMNS\n a obj 1 r1 2\nRHS\n rhs r1 4\nENDATA\n", 1, 1},
  };
  for (const Case& c : cases) {
    ReadProblem p;
    const std::string path = temp_file(c.file, c.text);
    EXPECT_EQ(VRNreadcopyprob(p.env, p.lp, path.c_str(), nullptr), 0) << c.file << p.errors;
    EXPECT_EQ(VRNgetnumrows(p.env, p.lp), c.rows) << c.file;
    EXPECT_EQ(VRNgetnumcols(p.env, p.lp), c.cols) << c.file;
    std::remove(path.c_str());
  }
}

TEST(FileReadProblem, RefusedOrMissingFileLeavesTheProblemAsItWas) {
  ReadProblem p;
  const std::string good = temp_file("kept_model.lp", kSmallLp);
  ASSERT_EQ(VRNreadcopyprob(p.env, p.lp, good.c_str(), nullptr), 0) << p.errors;
  // Two members of one set with the same weight: the sets are refused after
  // the linear part was read without fault.
  const std::string sos = temp_file("with_sets.lp",
                                    "Minimize\n obj: x + y\nSubject To\n c: x + y >= 1\n"
                                    "SOS\n s1: S1:: x:1 y:1\nEnd\n");
  const std::string missing = testing::TempDir() + "no_such_model.mps";
  struct Case {
    const std::string* file;
    int status;
  } cases[] = {{&sos, 3010}, {&missing, 1423}};
  for (const Case& c : cases) {
    p.take_errors();
    EXPECT_EQ(VRNreadcopyprob(p.env, p.lp, c.file->c_str(), nullptr), c.status) << *c.file;
    EXPECT_NE(p.take_errors(), "") << *c.file;
    EXPECT_EQ(VRNgetnumrows(p.env, p.lp), 2);
    EXPECT_EQ(VRNgetnumcols(p.env, p.lp), 3);
    EXPECT_EQ(p.ints(), 1);
    EXPECT_EQ(p.probname(), good);
  }
  std::remove(good.c_str());
  std::remove(sos.c_str());
}

}  // namespace
