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
  EXPECT_EQ(VRNmultiobjgetobj(t.env, t.lp, index, nullptr, 0, -1, &a.offset, &a.weight,
                              &a.priority, &a.abstol, &a.reltol),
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
    EXPECT_EQ(VRNmultiobjgetobj(t.env, t.lp, k, coef, 0, 1, nullptr, nullptr, nullptr, nullptr,
                                nullptr),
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
  EXPECT_EQ(VRNSmultiobjgetobj(t.env, t.lp, 0, coef, 0, 1, &off, nullptr, nullptr, nullptr,
                               nullptr),
            0);
  EXPECT_EQ(coef[1], 0.0) << "read back from the problem";
  EXPECT_EQ(off, 2.5);
  EXPECT_EQ(VRNmultiobjsetobj(t.env, t.lp, 0, 0, nullptr, nullptr, NAN, NAN, -1, NAN, NAN,
                              nullptr),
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
  EXPECT_EQ(VRNmultiobjsetobj(t.env, t.lp, 1, 1, bad, val, NAN, NAN, -1, NAN, NAN, nullptr),
            1200)
      << "a column outside the problem is refused";
  EXPECT_EQ(VRNmultiobjsetobj(t.env, t.lp, 2, 0, nullptr, nullptr, NAN, NAN, -1, NAN, NAN,
                              nullptr),
            1200);
  EXPECT_EQ(VRNmultiobjsetobj(t.env, t.lp, 1, 0, nullptr, nullptr, NAN, NAN, -1, NAN, NAN,
                              nullptr),
            0);
  EXPECT_EQ(VRNmultiobjgetobj(t.env, t.lp, 1, coef, 0, 1, nullptr, nullptr, nullptr, nullptr,
                              nullptr),
            0);
  EXPECT_EQ(coef[1], 0.0) << "count 0 leaves no coefficients";
  EXPECT_EQ(attribs_of(t, 1).weight, 2.0) << "NaN and -1 keep the attributes";

  t.take_errors();
  EXPECT_EQ(VRNmultiobjgetobj(t.env, t.lp, 1, coef, 0, 2, nullptr, nullptr, nullptr, nullptr,
                              nullptr),
            1200);
  const std::string errors = t.take_errors();
  EXPECT_NE(errors.find("VRNmultiobjgetobj"), std::string::npos) << errors;
  EXPECT_EQ(VRNLmultiobjgetobj(t.env, t.lp, 1, coef, 0, 2, nullptr, nullptr, nullptr, nullptr,
                               nullptr),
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
      {1, -2, NAN, NAN, 3006}, {2, 0, NAN, NAN, 1200}, {-1, 0, NAN, NAN, 1200},
      {1, 0, -1.0, NAN, 1014}, {1, 0, NAN, -1.0, 1014}, {1, 0, NAN, 2.0, 1015},
  };
  for (const Refusal& r : refusals) {
    EXPECT_EQ(VRNmultiobjchgattribs(t.env, t.lp, r.index, 9.0, 9.0, r.priority, r.abstol,
                                    r.reltol, "changed"),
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
