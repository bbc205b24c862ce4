// The objective list through the interface: objective 0 tied to the
// problem's objective, attributes with their unchanged values and refusals
// that change nothing, names, and the run information's statuses.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/multiobj.h"
#include "problem/lp.h"
#include "problem_test_env.h"
#include "runtime/mem.h"

namespace {

struct MoEnv : ProblemEnv {
  VRNLP lp = nullptr;
  MoEnv() {
    int status = -1;
    lp = VRNcreateprob(env, &status, "mo");
    EXPECT_EQ(SmallModel{}.load(env, lp), 0);
  }
  ~MoEnv() { EXPECT_EQ(VRNfreeprob(env, &lp), 0); }
};

struct Attribs {
  double offset = -1, weight = -1, abstol = -1, reltol = -1;
  int priority = -9;
};

Attribs attribs_of(MoEnv& t, int index) {
  Attribs a;
  EXPECT_EQ(VRNmultiobjgetobj(t.env, t.lp, index, nullptr, 0, -1, &a.offset, &a.weight, &a.priority,
                              &a.abstol, &a.reltol),
            0);
  return a;
}

TEST(WrapMultiobj, NewProblemHasOneDefaultObjective) {
  MoEnv t;
  EXPECT_EQ(VRNgetnumobjs(t.env, t.lp), 1);
  EXPECT_EQ(VRNmultiobjgetnumsolves(t.env, t.lp), 0);
  int v = 0;
  EXPECT_EQ(VRNmultiobjgetintinfo(t.env, t.lp, 0, &v, 0), 1217);
  EXPECT_EQ(VRNmultiobjgetintinfo(t.env, t.lp, 0, &v, 21), 1200);
  EXPECT_EQ(VRNmultiobjgetintinfo(t.env, t.lp, 0, nullptr, 0), 1004);
  const Attribs a = attribs_of(t, 0);
  EXPECT_EQ(a.weight, 1.0);
  EXPECT_EQ(a.priority, 0);
  EXPECT_EQ(a.abstol, 0.0);
  char buf[8];
  EXPECT_EQ(VRNmultiobjgetname(t.env, t.lp, 0, buf, sizeof buf, nullptr), 1219);
  EXPECT_EQ(VRNmultiobjopt(t.env, t.lp, nullptr), 1811);
}

TEST(WrapMultiobj, CountGrowsAndShrinks) {
  MoEnv t;
  t.take_errors();
  EXPECT_EQ(VRNsetnumobjs(t.env, t.lp, 0), 1003);
  EXPECT_EQ(t.take_errors(), "") << "the count's status is not printed";
  EXPECT_EQ(VRNsetnumobjs(t.env, t.lp, 3), 0);
  EXPECT_EQ(VRNLgetnumobjs(t.env, t.lp), 3);
  double coef[2] = {7, 7};
  for (int k : {1, 2}) {
    const Attribs a = attribs_of(t, k);
    EXPECT_EQ(a.weight, 1.0);
    EXPECT_EQ(a.priority, 0);
    EXPECT_EQ(
        VRNmultiobjgetobj(t.env, t.lp, k, coef, 0, 1, nullptr, nullptr, nullptr, nullptr, nullptr),
        0);
    EXPECT_EQ(coef[0], 0.0);
    EXPECT_EQ(coef[1], 0.0);
  }
  EXPECT_EQ(VRNsetnumobjs(t.env, t.lp, 1), 0);
  EXPECT_EQ(VRNgetnumobjs(t.env, t.lp), 1);
  EXPECT_EQ(VRNsetnumobjs(nullptr, t.lp, 2), 0) << "no environment answers 0";
}

TEST(WrapMultiobj, ObjectiveZeroIsTheProblemsObjective) {
  MoEnv t;
  const int ind[1] = {1};
  const double val[1] = {5};
  EXPECT_EQ(VRNmultiobjsetobj(t.env, t.lp, 0, 1, ind, val, 2.5, NAN, -1, NAN, NAN, nullptr), 0);
  double obj[2] = {9, 9}, off = 0;
  EXPECT_EQ(VRNgetobj(t.env, t.lp, obj, 0, 1), 0);
  EXPECT_EQ(obj[0], 0.0) << "columns not given get 0";
  EXPECT_EQ(obj[1], 5.0);
  EXPECT_EQ(VRNgetobjoffset(t.env, t.lp, &off), 0);
  EXPECT_EQ(off, 2.5);
  EXPECT_EQ(VRNchgobj(t.env, t.lp, 1, ind, obj), 0);  // obj = {0, 5}: coefficient of 1 to 0
  double coef[2] = {9, 9};
  EXPECT_EQ(
      VRNSmultiobjgetobj(t.env, t.lp, 0, coef, 0, 1, &off, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(coef[1], 0.0) << "read back from the problem";
  EXPECT_EQ(off, 2.5);
  EXPECT_EQ(VRNmultiobjsetobj(t.env, t.lp, 0, 0, nullptr, nullptr, NAN, NAN, -1, NAN, NAN, nullptr),
            0);
  EXPECT_EQ(VRNgetobj(t.env, t.lp, obj, 0, 1), 0);
  EXPECT_EQ(obj[0], 0.0);
  EXPECT_EQ(obj[1], 0.0);
}

TEST(WrapMultiobj, OtherObjectivesKeepTheirCoefficients) {
  MoEnv t;
  ASSERT_EQ(VRNsetnumobjs(t.env, t.lp, 2), 0);
  const int ind[2] = {1, 0};
  const double val[2] = {4, 0};
  EXPECT_EQ(VRNmultiobjsetobj(t.env, t.lp, 1, 2, ind, val, 1.5, 2.0, 3, 0.5, 0.25, "second"), 0);
  double coef[2] = {9, 9};
  Attribs a;
  EXPECT_EQ(VRNmultiobjgetobj(t.env, t.lp, 1, coef, 0, 1, &a.offset, &a.weight, &a.priority,
                              &a.abstol, &a.reltol),
            0);
  EXPECT_EQ(coef[0], 0.0);
  EXPECT_EQ(coef[1], 4.0);
  EXPECT_EQ(a.offset, 1.5);
  EXPECT_EQ(a.weight, 2.0);
  EXPECT_EQ(a.priority, 3);
  EXPECT_EQ(a.abstol, 0.5);
  EXPECT_EQ(a.reltol, 0.25);
  double obj[2];
  EXPECT_EQ(VRNgetobj(t.env, t.lp, obj, 0, 1), 0);
  EXPECT_EQ(obj[1], 2.0) << "the problem's objective is untouched";

  EXPECT_EQ(VRNmultiobjsetobj(t.env, t.lp, 1, 2, ind, nullptr, NAN, NAN, -1, NAN, NAN, nullptr),
            1004);
  const int bad[1] = {2};
  EXPECT_EQ(VRNmultiobjsetobj(t.env, t.lp, 1, 1, bad, val, NAN, NAN, -1, NAN, NAN, nullptr), 1200)
      << "a column outside the problem is refused";
  EXPECT_EQ(VRNmultiobjsetobj(t.env, t.lp, 2, 0, nullptr, nullptr, NAN, NAN, -1, NAN, NAN, nullptr),
            1200);
  EXPECT_EQ(VRNmultiobjsetobj(t.env, t.lp, 1, 0, nullptr, nullptr, NAN, NAN, -1, NAN, NAN, nullptr),
            0);
  EXPECT_EQ(
      VRNmultiobjgetobj(t.env, t.lp, 1, coef, 0, 1, nullptr, nullptr, nullptr, nullptr, nullptr),
      0);
  EXPECT_EQ(coef[1], 0.0) << "count 0 leaves no coefficients";
  EXPECT_EQ(attribs_of(t, 1).weight, 2.0) << "NaN and -1 keep the attributes";

  t.take_errors();
  EXPECT_EQ(
      VRNmultiobjgetobj(t.env, t.lp, 1, coef, 0, 2, nullptr, nullptr, nullptr, nullptr, nullptr),
      1200);
  const std::string errors = t.take_errors();
  EXPECT_NE(errors.find("VRNmultiobjgetobj"), std::string::npos) << errors;
  EXPECT_EQ(
      VRNLmultiobjgetobj(t.env, t.lp, 1, coef, 0, 2, nullptr, nullptr, nullptr, nullptr, nullptr),
      1200);
  EXPECT_NE(t.take_errors().find("VRNLmultiobjgetobj"), std::string::npos);
}

TEST(WrapMultiobj, AttributeChangesCheckedWhole) {
  MoEnv t;
  ASSERT_EQ(VRNsetnumobjs(t.env, t.lp, 2), 0);
  ASSERT_EQ(VRNmultiobjchgattribs(t.env, t.lp, 1, 1.0, 3.0, 2, 0.1, 0.01, "b"), 0);
  struct Refusal {
    int index;
    int priority;
    double abstol, reltol;
    int status;
  };
  const Refusal refusals[] = {
      {1, -2, NAN, NAN, 3006}, {2, 0, NAN, NAN, 1200},  {-1, 0, NAN, NAN, 1200},
      {1, 0, -1.0, NAN, 1014}, {1, 0, NAN, -1.0, 1014}, {1, 0, NAN, 2.0, 1015},
  };
  for (const Refusal& r : refusals) {
    EXPECT_EQ(VRNmultiobjchgattribs(t.env, t.lp, r.index, 9.0, 9.0, r.priority, r.abstol, r.reltol,
                                    "changed"),
              r.status);
    const Attribs a = attribs_of(t, 1);
    EXPECT_EQ(a.offset, 1.0);
    EXPECT_EQ(a.weight, 3.0);
    EXPECT_EQ(a.priority, 2);
    int index = -1;
    EXPECT_EQ(VRNmultiobjgetindex(t.env, t.lp, "changed", &index), 1210);
  }
  EXPECT_EQ(VRNmultiobjchgattribs(t.env, t.lp, 1, NAN, NAN, -1, NAN, NAN, nullptr), 0);
  const Attribs a = attribs_of(t, 1);
  EXPECT_EQ(a.weight, 3.0);
  EXPECT_EQ(a.abstol, 0.1);
  EXPECT_EQ(a.reltol, 0.01);
  EXPECT_EQ(VRNmultiobjchgattribs(t.env, t.lp, 0, 4.0, NAN, -1, NAN, NAN, nullptr), 0);
  double off = 0;
  EXPECT_EQ(VRNgetobjoffset(t.env, t.lp, &off), 0);
  EXPECT_EQ(off, 4.0) << "objective 0's offset is the problem's";
}

// The edge values of the attribute checks, for both changes: the first
// failure is the result and nothing changes, neither the attributes nor the
// coefficients of the objective.
TEST(WrapMultiobj, EdgeValuesAreRefusedByBothChanges) {
  struct Row {
    const char* what;
    int priority;
    double abstol, reltol;
    int status;
  };
  const Row rows[] = {
      {"absolute tolerance below 0", 0, -1e-9, NAN, 1014},
      {"absolute tolerance above 1e20", 0, 1e21, NAN, 1015},
      {"relative tolerance above 1", 0, NAN, 1.5, 1015},
      {"relative tolerance below 0", 0, NAN, -1e-9, 1014},
      {"priority below -1", -2, NAN, NAN, 3006},
      {"tolerances at their bounds", 0, 1e20, 1.0, 0},
  };
  using Change = int (*)(MoEnv&, const Row&);
  const Change changes[] = {
      [](MoEnv& t, const Row& r) {
        const int ind[1] = {0};
        const double val[1] = {9.0};
        return VRNmultiobjsetobj(t.env, t.lp, 1, 1, ind, val, 9.0, 9.0, r.priority, r.abstol,
                                 r.reltol, "changed");
      },
      [](MoEnv& t, const Row& r) {
        return VRNmultiobjchgattribs(t.env, t.lp, 1, 9.0, 9.0, r.priority, r.abstol, r.reltol,
                                     "changed");
      },
  };
  for (const Change change : changes) {
    for (const Row& r : rows) {
      MoEnv t;
      ASSERT_EQ(VRNsetnumobjs(t.env, t.lp, 2), 0);
      const int ind[1] = {1};
      const double val[1] = {4.0};
      ASSERT_EQ(VRNmultiobjsetobj(t.env, t.lp, 1, 1, ind, val, 1.0, 3.0, 2, 0.0, 0.0, "b"), 0);
      EXPECT_EQ(change(t, r), r.status) << r.what;
      if (r.status == 0) continue;
      double coef[2] = {-1, -1};
      Attribs a;
      ASSERT_EQ(VRNmultiobjgetobj(t.env, t.lp, 1, coef, 0, 1, &a.offset, &a.weight, &a.priority,
                                  &a.abstol, &a.reltol),
                0);
      EXPECT_EQ(coef[0], 0.0) << r.what;
      EXPECT_EQ(coef[1], 4.0) << r.what;
      EXPECT_EQ(a.offset, 1.0) << r.what;
      EXPECT_EQ(a.weight, 3.0) << r.what;
      EXPECT_EQ(a.priority, 2) << r.what;
      int index = -1;
      EXPECT_EQ(VRNmultiobjgetindex(t.env, t.lp, "changed", &index), 1210) << r.what;
    }
  }
}

// Coefficients the list could not hold are refused before anything changes:
// a missing array with a positive count, a column outside the problem.
TEST(WrapMultiobj, SetObjectiveRefusesCoefficientsItCannotHold) {
  struct Row {
    const char* what;
    int nz;
    bool ind_null, val_null;
    int column;
    int status;
  };
  const Row rows[] = {
      {"indices missing", 1, true, false, 0, 1004},
      {"values missing", 1, false, true, 0, 1004},
      {"column equal to the column count", 1, false, false, 2, 1200},
      {"negative column", 1, false, false, -1, 1200},
      {"negative count", -1, false, false, 0, 1003},
      {"count 0 without arrays", 0, true, true, 0, 0},
  };
  for (int objective : {0, 1}) {
    for (const Row& r : rows) {
      MoEnv t;
      ASSERT_EQ(VRNsetnumobjs(t.env, t.lp, 2), 0);
      const int one[1] = {1};
      const double four[1] = {4.0};
      ASSERT_EQ(VRNmultiobjsetobj(t.env, t.lp, 1, 1, one, four, NAN, NAN, -1, NAN, NAN, nullptr),
                0);
      const int ind[1] = {r.column};
      const double val[1] = {7.0};
      EXPECT_EQ(VRNmultiobjsetobj(t.env, t.lp, objective, r.nz, r.ind_null ? nullptr : ind,
                                  r.val_null ? nullptr : val, 5.0, NAN, -1, NAN, NAN, nullptr),
                r.status)
          << objective << ": " << r.what;
      if (r.status == 0) continue;
      double coef[2] = {-1, -1};
      double offset = -1;
      ASSERT_EQ(VRNmultiobjgetobj(t.env, t.lp, objective, coef, 0, 1, &offset, nullptr, nullptr,
                                  nullptr, nullptr),
                0);
      const double want1 = objective == 0 ? 2.0 : 4.0;  // the model's objective is {1, 2}
      EXPECT_EQ(coef[0], objective == 0 ? 1.0 : 0.0) << objective << ": " << r.what;
      EXPECT_EQ(coef[1], want1) << objective << ": " << r.what;
      EXPECT_EQ(offset, 0.0) << objective << ": " << r.what;
    }
  }
}

// A fixed copy stands for the problem it was made from, which is not changed
// through it.
TEST(WrapMultiobj, FixedCopyRefusesObjectiveChanges) {
  MoEnv t;
  FixedCopy fixed(t.env, t.lp);
  VRNLP copy = fixed.lp;
  t.take_errors();
  const int ind[1] = {0};
  const double val[1] = {3.0};
  EXPECT_EQ(VRNmultiobjsetobj(t.env, copy, 0, 1, ind, val, NAN, NAN, -1, NAN, NAN, nullptr), 1023);
  EXPECT_EQ(t.take_errors(), "VARNO Error  1023: Not a single problem.\n");
  EXPECT_EQ(VRNmultiobjchgattribs(t.env, copy, 0, 1.0, 2.0, -1, NAN, NAN, nullptr), 1023);
  EXPECT_EQ(t.take_errors(), "VARNO Error  1023: Not a single problem.\n");
  EXPECT_FALSE(multiobj_is_nontrivial(t.lp));
  double weight = 0;
  EXPECT_EQ(VRNmultiobjgetobj(t.env, copy, 0, nullptr, 0, -1, nullptr, &weight, nullptr, nullptr,
                              nullptr),
            0)
      << "queries read the source";
  EXPECT_EQ(weight, 1.0);
}

// Only a list of one objective of weight 1, priority 0 and no tolerances is
// an ordinary problem; the offset plays no part.
TEST(WrapMultiobj, TrivialityTable) {
  struct Row {
    const char* what;
    int count;
    double weight;
    int priority;
    double abstol, reltol, offset;
    bool nontrivial;
  };
  const Row rows[] = {
      {"defaults", 1, 1.0, 0, 0.0, 0.0, 0.0, false},
      {"offset 5", 1, 1.0, 0, 0.0, 0.0, 5.0, false},
      {"weight 2", 1, 2.0, 0, 0.0, 0.0, 0.0, true},
      {"weight NaN", 1, NAN, 0, 0.0, 0.0, 0.0, true},
      {"priority 1", 1, 1.0, 1, 0.0, 0.0, 0.0, true},
      {"absolute tolerance 1e-6", 1, 1.0, 0, 1e-6, 0.0, 0.0, true},
      {"relative tolerance 1e-6", 1, 1.0, 0, 0.0, 1e-6, 0.0, true},
      {"relative tolerance NaN", 1, 1.0, 0, 0.0, NAN, 0.0, true},
      {"two default objectives", 2, 1.0, 0, 0.0, 0.0, 0.0, true},
  };
  MoEnv t;
  vrnenv* env = t.env;
  for (const Row& r : rows) {
    vrnmultiobj* list = nullptr;
    ASSERT_EQ(multiobj_list_create(env, r.count, &list), 0);
    vrnobjective& o = list->objs[0];
    o.weight = r.weight;
    o.priority = r.priority;
    o.abstol = r.abstol;
    o.reltol = r.reltol;
    o.offset = r.offset;
    EXPECT_EQ(multiobj_list_nontrivial(list), r.nontrivial) << r.what;
    multiobj_list_free(env, &list);
  }
  EXPECT_FALSE(multiobj_list_nontrivial(nullptr));
  EXPECT_FALSE(multiobj_is_nontrivial(nullptr));
  EXPECT_FALSE(multiobj_is_nontrivial(t.lp)) << "a new problem is an ordinary one";
  ASSERT_EQ(VRNsetnumobjs(t.env, t.lp, 3), 0);
  EXPECT_TRUE(multiobj_is_nontrivial(t.lp)) << "three default objectives";
}

// A change that makes the list and then runs out of memory drops the list
// again: the problem keeps no list, so columns can still be deleted.
TEST(WrapMultiobj, FailedFirstChangeLeavesNoList) {
  using Change = int (*)(MoEnv&);
  const Change changes[] = {
      [](MoEnv& t) { return VRNsetnumobjs(t.env, t.lp, 3); },
      [](MoEnv& t) {
        const int ind[1] = {1};
        const double val[1] = {4.0};
        return VRNmultiobjsetobj(t.env, t.lp, 0, 1, ind, val, 2.0, 3.0, 1, 0.0, 0.0, "first");
      },
      [](MoEnv& t) {
        return VRNmultiobjchgattribs(t.env, t.lp, 0, 2.0, 3.0, 1, 0.0, 0.0, "first");
      },
  };
  for (size_t c = 0; c < sizeof changes / sizeof changes[0]; ++c) {
    for (int k = 1;; ++k) {
      MoEnv t;
      t.alloc.arm(k, false);
      const int rc = changes[c](t);
      t.alloc.disarm();
      if (t.alloc.injected == 0) {
        EXPECT_EQ(rc, 0) << "change " << c;
        break;
      }
      if (rc == 0) continue;
      EXPECT_EQ(rc, 1001) << "change " << c << " k=" << k;
      EXPECT_EQ(t.lp->data->objlist, nullptr) << "change " << c << " k=" << k;
      EXPECT_EQ(VRNdelcols(t.env, t.lp, 0, 0), 0) << "change " << c << " k=" << k;
    }
  }
}

TEST(WrapMultiobj, NamesAndLookup) {
  MoEnv t;
  ASSERT_EQ(VRNsetnumobjs(t.env, t.lp, 3), 0);
  ASSERT_EQ(VRNmultiobjchgattribs(t.env, t.lp, 2, NAN, NAN, -1, NAN, NAN, "cost"), 0);
  int index = -1;
  t.take_errors();
  EXPECT_EQ(VRNmultiobjgetindex(t.env, t.lp, "cost", &index), 0);
  EXPECT_EQ(index, 2);
  EXPECT_EQ(VRNmultiobjgetindex(t.env, t.lp, "nothing", &index), 1210);
  EXPECT_EQ(t.take_errors(), "") << "an unknown name is not an error to print";
  EXPECT_EQ(VRNmultiobjgetindex(t.env, t.lp, "cost", nullptr), 1004);
  EXPECT_NE(t.take_errors().find("1004"), std::string::npos);
  EXPECT_EQ(VRNmultiobjchgattribs(t.env, t.lp, 1, NAN, NAN, -1, NAN, NAN, "a\tb"), 1236);
  EXPECT_NE(t.take_errors().find("1236"), std::string::npos);

  char buf[16] = {};
  int surplus = 99;
  EXPECT_EQ(VRNmultiobjgetname(t.env, t.lp, 2, buf, 0, &surplus), 1207);
  EXPECT_LE(surplus, -5) << "at least the 5 bytes of the name";
  EXPECT_EQ(t.take_errors(), "") << "a size query is not printed";
  EXPECT_EQ(VRNmultiobjgetname(t.env, t.lp, 2, buf, sizeof buf, &surplus), 0);
  EXPECT_STREQ(buf, "cost");
  EXPECT_EQ(surplus, 11);
  long long lsurplus = 0;
  EXPECT_EQ(VRNLmultiobjgetname(t.env, t.lp, 2, buf, 3, &lsurplus), 1207);
  EXPECT_EQ(lsurplus, -2);
  EXPECT_NE(t.take_errors().find("1207"), std::string::npos);
  EXPECT_EQ(VRNSmultiobjgetname(t.env, t.lp, 3, buf, sizeof buf, &lsurplus), 1200);
}

TEST(WrapMultiobj, ValuesNeedASolution) {
  MoEnv t;
  double v = 0;
  EXPECT_EQ(VRNmultiobjgetobjval(t.env, t.lp, 0, &v), 1217);
  EXPECT_EQ(VRNmultiobjgetobjvalbypriority(t.env, t.lp, 7, &v), 1217);
  EXPECT_EQ(VRNmultiobjgetobjval(t.env, t.lp, 0, nullptr), 1004);
}

// The run record is made by the multi-objective driver; one made by hand
// stands for it here.
TEST(WrapMultiobj, RunInformationByKind) {
  MoEnv t;
  const size_t bytes = sizeof(vrnmultiobjwork) + sizeof(vrnmultiobjsolve);
  auto* run = static_cast<vrnmultiobjwork*>(mem_calloc(t.env->allocator, 1, bytes));
  run->nsolves = 1;
  run->solves = reinterpret_cast<vrnmultiobjsolve*>(run + 1);
  vrnmultiobjsolve& s = run->solves[0];
  s.present = (1u << 0) | (1u << 8) | (1u << 14) | (1u << 17);
  s.ivalue[0] = 0;
  s.ivalue[8] = 3000000000LL;
  s.dvalue[14] = 1.25;
  s.ivalue[17] = 4;
  t.lp->multiobj_work = run;

  EXPECT_EQ(VRNmultiobjgetnumsolves(t.env, t.lp), 1);
  int i = 0;
  long long l = 0;
  double d = 0;
  int dim = 0;
  EXPECT_EQ(VRNmultiobjgetintinfo(t.env, t.lp, 0, &i, 8), 1810);
  EXPECT_EQ(i, 2147483647) << "saturated";
  EXPECT_EQ(VRNmultiobjgetlonginfo(t.env, t.lp, 0, &l, 8), 0);
  EXPECT_EQ(l, 3000000000LL);
  EXPECT_EQ(VRNSmultiobjgetcntinfo(t.env, t.lp, 0, &l, 8), 0);
  EXPECT_EQ(VRNmultiobjgetdblinfo(t.env, t.lp, 0, &d, 8), 1217) << "not a double item";
  EXPECT_EQ(VRNmultiobjgetdblinfo(t.env, t.lp, 0, &d, 14), 0);
  EXPECT_EQ(d, 1.25);
  EXPECT_EQ(VRNLmultiobjgetdiminfo(t.env, t.lp, 0, &dim, 17), 0);
  EXPECT_EQ(dim, 4);
  EXPECT_EQ(VRNLmultiobjgetdiminfo(t.env, t.lp, 0, &dim, 8), 1217) << "a counter";
  EXPECT_EQ(VRNSmultiobjgetcntinfo(t.env, t.lp, 0, &l, 0), 1217) << "an int";
  EXPECT_EQ(VRNmultiobjgetintinfo(t.env, t.lp, 0, &i, 17), 0);
  EXPECT_EQ(i, 4);
  EXPECT_EQ(VRNmultiobjgetintinfo(t.env, t.lp, 0, &i, 19), 1217) << "not recorded";
  EXPECT_EQ(VRNmultiobjgetintinfo(t.env, t.lp, 1, &i, 0), 1217) << "no such solve";
}

}  // namespace
