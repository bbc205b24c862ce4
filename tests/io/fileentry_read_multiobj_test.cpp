// Several objectives written to LP and MPS files and read back: every
// objective keeps its coefficients, constant, weight, priority, tolerances
// and name, for minimisation and maximisation, with short names (fixed MPS
// columns) and long ones (free MPS layout). A faulty file leaves the problem
// as it was, a file with the one default objective keeps only its name, and no
// allocation failure during a read leaks or half-installs a list.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "../api/problem_test_env.h"
#include "varno.h"

namespace {

constexpr int kCols = 3;

struct Objective {
  double coef[kCols];
  double offset, weight;
  int priority;
  double abstol, reltol;
};

// Objective 0 is the problem's own; 1 and 2 leave a column out.
constexpr Objective kReadMultiobjObjectives[] = {
    {{1.0, 2.0, 0.0}, 5.0, 2.5, 2, 1e-6, 0.01},
    {{0.0, -1.5, 4.0}, -3.0, 1.0, 1, 0.0, 0.125},
    {{7.0, 0.0, 0.5}, 0.25, -0.5, 0, 2.0, 0.0},
};

struct Layout {
  const char* label;
  const char* names[3];
  const char* columns[kCols];
};

constexpr Layout kShort = {"short names", {"cost", "risk", "time"}, {"x", "y", "z"}};
constexpr Layout kLong = {"long names",
                          {"total_cost_of_the_plan", "risk_exposure_overall", "completion_time"},
                          {"first_column_name", "second_column_name", "third_column_name"}};

struct Problem : ProblemEnv {
  VRNLP lp = nullptr;
  Problem() { lp = VRNcreateprob(env, nullptr, "before"); }
  ~Problem() { EXPECT_EQ(VRNfreeprob(env, &lp), 0); }

  // Two rows over three columns and the three objectives.
  void build(const Layout& l, int objsen) {
    const double obj[kCols] = {0, 0, 0}, rhs[2] = {4, 1}, lb[kCols] = {0, 0, 0};
    const double ub[kCols] = {10, 10, 10}, val[4] = {1, 1, 1, -1};
    const char sense[2] = {'L', 'G'};
    const int beg[kCols] = {0, 2, 3}, cnt[kCols] = {2, 1, 1}, ind[4] = {0, 1, 0, 1};
    ASSERT_EQ(VRNcopylp(env, lp, kCols, 2, objsen, obj, rhs, sense, beg, cnt, ind, val, lb, ub,
                        nullptr),
              0);
    char* cols[kCols];
    int idx[kCols];
    for (int j = 0; j < kCols; ++j) {
      cols[j] = const_cast<char*>(l.columns[j]);
      idx[j] = j;
    }
    ASSERT_EQ(VRNchgcolname(env, lp, kCols, idx, cols), 0);
    ASSERT_EQ(VRNsetnumobjs(env, lp, 3), 0);
    for (int k = 0; k < 3; ++k) {
      const Objective& o = kReadMultiobjObjectives[k];
      ASSERT_EQ(VRNmultiobjsetobj(env, lp, k, kCols, idx, o.coef, o.offset, o.weight, o.priority,
                                  o.abstol, o.reltol, l.names[k]),
                0)
          << errors;
    }
  }

  std::string name(int k) {
    char buf[64];
    int surplus = 0;
    const int rc = VRNmultiobjgetname(env, lp, k, buf, sizeof buf, &surplus);
    return rc == 0 ? std::string(buf) : "<" + std::to_string(rc) + ">";
  }

  // Everything the getters tell about the objectives, against the table.
  void expect_objectives(const Layout& l, int objsen, const std::string& where) {
    ASSERT_EQ(VRNgetnumobjs(env, lp), 3) << where;
    EXPECT_EQ(VRNgetobjsen(env, lp), objsen) << where;
    EXPECT_EQ(VRNgetnumcols(env, lp), kCols) << where;
    for (int k = 0; k < 3; ++k) {
      const Objective& o = kReadMultiobjObjectives[k];
      double coef[kCols], offset = 0, weight = 0, abstol = -1, reltol = -1;
      int priority = -9;
      ASSERT_EQ(VRNmultiobjgetobj(env, lp, k, coef, 0, kCols - 1, &offset, &weight, &priority,
                                  &abstol, &reltol),
                0)
          << where;
      for (int j = 0; j < kCols; ++j) EXPECT_EQ(coef[j], o.coef[j]) << where << " obj " << k;
      EXPECT_EQ(offset, o.offset) << where << " obj " << k;
      EXPECT_EQ(weight, o.weight) << where << " obj " << k;
      EXPECT_EQ(priority, o.priority) << where << " obj " << k;
      EXPECT_EQ(abstol, o.abstol) << where << " obj " << k;
      EXPECT_EQ(reltol, o.reltol) << where << " obj " << k;
      EXPECT_EQ(name(k), l.names[k]) << where;
    }
  }

  int read(const std::string& path, int generated) {
    EXPECT_EQ(VRNsetintparam(env, 1152, generated), 0);
    return VRNreadcopyprob(env, lp, path.c_str(), nullptr);
  }
};

// Per process, so that two test runs at once do not share a file.
std::string temp_path(const std::string& name) {
  return testing::TempDir() + "varno_" + std::to_string(getpid()) + "_" + name;
}

struct RoundTrip {
  const char* file;
  const Layout* layout;
  int objsen;
};

constexpr RoundTrip kReadMultiobjRoundTrips[] = {
    {"mobj_min.lp", &kShort, 1},        {"mobj_max.lp", &kLong, -1},
    {"mobj_min_fixed.mps", &kShort, 1}, {"mobj_max_fixed.mps", &kShort, -1},
    {"mobj_min_free.mps", &kLong, 1},   {"mobj_max_free.mps", &kLong, -1},
};

class MultiObjectiveRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(MultiObjectiveRoundTrip, ObjectivesReadBackAsWritten) {
  const RoundTrip& c = GetParam();
  const std::string path = temp_path(c.file);
  {
    Problem w;
    w.build(*c.layout, c.objsen);
    ASSERT_EQ(VRNwriteprob(w.env, w.lp, path.c_str(), nullptr), 0) << w.errors;
  }
  Problem r;
  ASSERT_EQ(r.read(path, 0), 0) << r.errors;
  r.expect_objectives(*c.layout, c.objsen, c.file);
  std::remove(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(Files, MultiObjectiveRoundTrip,
                         ::testing::ValuesIn(kReadMultiobjRoundTrips), [](const auto& info) {
                           std::string s = info.param.file;
                           for (char& ch : s) {
                             if (ch == '.') ch = '_';
                           }
                           return s;
                         });

// One objective that carries attributes is a multi-objective model all the
// same; one without them reads as the default objective with the name the
// file gives it (none for an unlabelled LP objective), whatever the problem
// held before.
TEST(FileReadMultiObjective, SingleObjectiveKeepsItsAttributesOrHasNone) {
  const char* files[] = {"single_attr.lp", "single_attr.mps"};
  for (const char* file : files) {
    const std::string path = temp_path(file);
    {
      Problem w;
      w.build(kShort, 1);
      ASSERT_EQ(VRNsetnumobjs(w.env, w.lp, 1), 0);
      ASSERT_EQ(VRNwriteprob(w.env, w.lp, path.c_str(), nullptr), 0) << w.errors;
    }
    Problem r;
    r.build(kLong, -1);
    ASSERT_EQ(r.read(path, 0), 0) << r.errors;
    ASSERT_EQ(VRNgetnumobjs(r.env, r.lp), 1) << file;
    double weight = 0, abstol = 0, reltol = 0;
    int priority = 0;
    ASSERT_EQ(VRNmultiobjgetobj(r.env, r.lp, 0, nullptr, 0, -1, nullptr, &weight, &priority,
                                &abstol, &reltol),
              0);
    EXPECT_EQ(weight, 2.5) << file;
    EXPECT_EQ(priority, 2) << file;
    EXPECT_EQ(abstol, 1e-6) << file;
    EXPECT_EQ(reltol, 0.01) << file;
    EXPECT_EQ(r.name(0), "cost") << file;
    std::remove(path.c_str());
  }
  constexpr const char* kPlainLp = "Minimize\n obj: x + y\nSubject To\n c: x + y >= 1\nEnd\n";
  constexpr const char* kUnlabelledLp = "Minimize\n x + y\nSubject To\n c: x + y >= 1\nEnd\n";
  struct Plain {
    const char* file;
    const char* text;
    int generated;
    const char* name;  // as the name getters give it
  } plain[] = {{"plain.lp", kPlainLp, 0, "obj"},
               {"plain_generated.lp", kPlainLp, 1, "obj"},
               {"unlabelled.lp", kUnlabelledLp, 0, "<1219>"},
               {"unlabelled_generated.lp", kUnlabelledLp, 1, "<1219>"},
               {"plain.mps",
                "NAME p\nROWS\n N obj\n G c\nCOLUMNS\n x obj 1 c 1\n y obj 1 c 1\n"
                "RHS\n rhs c 1\nENDATA\n",
                0, "obj"}};
  for (const Plain& f : plain) {
    const std::string path = temp_path(f.file);
    std::ofstream(path) << f.text;
    Problem r;
    r.build(kShort, 1);
    ASSERT_EQ(r.read(path, f.generated), 0) << r.errors;
    EXPECT_EQ(VRNgetnumobjs(r.env, r.lp), 1) << f.file;
    EXPECT_EQ(r.name(0), f.name) << f.file;
    double weight = 0;
    ASSERT_EQ(VRNmultiobjgetobj(r.env, r.lp, 0, nullptr, 0, -1, nullptr, &weight, nullptr, nullptr,
                                nullptr),
              0);
    EXPECT_EQ(weight, 1.0) << f.file << ": the attributes of the file before are gone";
    // A name alone is no further objective: columns can be deleted again.
    EXPECT_EQ(VRNdelcols(r.env, r.lp, 0, 0), 0) << f.file;
    std::remove(path.c_str());
  }
}

// Repeated columns of an objective add up; what adds up to zero is no
// coefficient.
TEST(FileReadMultiObjective, RepeatedColumnsOfAnObjectiveAddUp) {
  const std::string path = temp_path("repeats.lp");
  std::ofstream(path) << "Minimize multi-objectives\n"
                         " a: Priority=1 Weight=1 AbsTol=0 RelTol=0\n x + y\n"
                         " b: Priority=0 Weight=2 AbsTol=0 RelTol=0\n x + 2 y - x + y + 3\n"
                         "Subject To\n c: x + y >= 1\nEnd\n";
  Problem r;
  ASSERT_EQ(r.read(path, 0), 0) << r.errors;
  ASSERT_EQ(VRNgetnumobjs(r.env, r.lp), 2);
  double coef[2] = {-1, -1}, offset = 0;
  ASSERT_EQ(VRNmultiobjgetobj(r.env, r.lp, 1, coef, 0, 1, &offset, nullptr, nullptr, nullptr,
                              nullptr),
            0);
  EXPECT_EQ(coef[0], 0.0);
  EXPECT_EQ(coef[1], 3.0);
  EXPECT_EQ(offset, 3.0);
  std::remove(path.c_str());
}

// Faults inside the objectives and after them: the problem read before keeps
// its model and objectives.
TEST(FileReadMultiObjective, FaultyFileLeavesTheProblemAsItWas) {
  struct Faulty {
    const char* file;
    const char* text;
    int generated;
  } cases[] = {
      {"bad_reltol.lp",
       "Minimize multi-objectives\n a: Priority=1 Weight=1 AbsTol=0 RelTol=2\n x\n"
       "Subject To\n c: x >= 1\nEnd\n",
       0},
      {"bad_row.lp",
       "Minimize multi-objectives\n a: Priority=1 Weight=1 AbsTol=0 RelTol=0\n x\n"
       " b: Priority=0 Weight=1 AbsTol=0 RelTol=0\n y\nSubject To\n c: x + + y >= 1\nEnd\n",
       0},
      {"multi_by_generated.lp",
       "Minimize multi-objectives\n a: Priority=1 Weight=1 AbsTol=0 RelTol=0\n x\n"
       " b: Priority=0 Weight=1 AbsTol=0 RelTol=0\n y\nSubject To\n c: x + y >= 1\nEnd\n",
       1},
      {"missing_attr.mps", "NAME f\nROWS\n N a 1 1\n N b 0 1 0 0\n G c\nCOLUMNS\n x a 1 c 1\n"
                           "RHS\n rhs c 1\nENDATA\n",
       0},
      {"bad_column.mps", "NAME f\nROWS\n N a 1 1 0 0\n N b 0 1 0 0\n G c\nCOLUMNS\n x a 1 c 1\n"
                         " y b 1 d 1\nRHS\n rhs c 1\nENDATA\n",
       0},
  };
  const std::string good = temp_path("good_multi.lp");
  {
    Problem w;
    w.build(kShort, -1);
    ASSERT_EQ(VRNwriteprob(w.env, w.lp, good.c_str(), nullptr), 0) << w.errors;
  }
  for (const Faulty& c : cases) {
    const std::string path = temp_path(c.file);
    std::ofstream(path) << c.text;
    Problem r;
    ASSERT_EQ(r.read(good, 0), 0) << r.errors;
    r.take_errors();
    EXPECT_NE(r.read(path, c.generated), 0) << c.file;
    EXPECT_NE(r.take_errors(), "") << c.file;
    r.expect_objectives(kShort, -1, c.file);
    EXPECT_EQ(VRNgetnumrows(r.env, r.lp), 2) << c.file;
    std::remove(path.c_str());
  }
  std::remove(good.c_str());
}

// Every allocation of a read may fail: the read then answers 1001 and the
// problem keeps its default objective; nothing is left allocated.
TEST(FileReadMultiObjective, AllocationFailuresLeaveNoListAndNoLeak) {
  const std::string lp = temp_path("oom_multi.lp");
  const std::string mps = temp_path("oom_multi.mps");
  {
    Problem w;
    w.build(kShort, 1);
    ASSERT_EQ(VRNwriteprob(w.env, w.lp, lp.c_str(), nullptr), 0) << w.errors;
    ASSERT_EQ(VRNwriteprob(w.env, w.lp, mps.c_str(), nullptr), 0) << w.errors;
  }
  for (const std::string* path : {&lp, &mps}) {
    for (int k = 1;; ++k) {
      Problem r;
      r.alloc.arm(k, false);
      const int rc = VRNreadcopyprob(r.env, r.lp, path->c_str(), nullptr);
      r.alloc.disarm();
      const bool injected = r.alloc.injected > 0;
      ASSERT_TRUE(rc == 0 || rc == 1001) << *path << " k=" << k << " rc=" << rc;
      if (rc == 0) {
        r.expect_objectives(kShort, 1, *path + " k=" + std::to_string(k));
      } else {
        EXPECT_EQ(VRNgetnumobjs(r.env, r.lp), 1) << *path << " k=" << k;
        EXPECT_EQ(VRNgetnumcols(r.env, r.lp), 0) << *path << " k=" << k;
      }
      if (!injected) break;
    }
  }
  std::remove(lp.c_str());
  std::remove(mps.c_str());
}

}  // namespace
