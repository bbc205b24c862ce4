// The solve sequence of the optimisers through the interface: the wrapper's
// own tests, the parameter listing, the data checks before the solve, the
// callback-consistency check and the core, in that order, each ending the
// call when it fails; every failure printed once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "problem_test_env.h"

namespace {

int generic_cb(VRNCALLBACKCONTEXTptr, VRNLONG, void*) { return 0; }
int lp_cb(CVRNENVptr, void*, int, void*) { return 0; }

// Every channel into one text, so that the order of the steps shows.
struct SolveEnv : ProblemEnv {
  VRNLP lp = nullptr;
  std::string all;
  SolveEnv() {
    int status = -1;
    lp = VRNcreateprob(env, &status, "solve");
    EXPECT_EQ(SmallModel{}.load(env, lp), 0);
    VRNCHNL ch[4];
    EXPECT_EQ(VRNgetchannels(env, &ch[0], &ch[1], &ch[2], &ch[3]), 0);
    for (VRNCHNL c : ch) {
      EXPECT_EQ(VRNdisconnectchannel(env, c), 0);
      EXPECT_EQ(VRNaddfuncdest(env, c, &all, problem_test_capture), 0);
    }
  }
  ~SolveEnv() { EXPECT_EQ(VRNfreeprob(env, &lp), 0); }
};

struct Row {
  const char* what;
  std::function<void(SolveEnv&)> setup;
  std::function<int(SolveEnv&)> call;
  int status;
  std::vector<std::string> in_order;  // texts that appear, in this order
  std::vector<std::string> absent;
};

const char* const kVersion = "Version identifier";
const char* const kNotBuilt = " 1811:";

void display_on(SolveEnv& t) {
  ASSERT_EQ(VRNsetintparam(t.env, VRN_PARAM_PARAMDISPLAY, 1), 0);
  ASSERT_EQ(VRNsetdblparam(t.env, VRN_PARAM_EPRHS, 1e-5), 0);  // something to list
}

TEST(WrapOpt, SolveSequenceOrder) {
  double d[2];
  const int ind[2] = {0, 1};
  const Row rows[] = {
      {"display, then the core", display_on, [](SolveEnv& t) { return VRNlpopt(t.env, t.lp); },
       0, {kVersion, "Feasibility", "Iteration log"}, {kNotBuilt}},
      {"no display when it is off",
       [](SolveEnv& t) { ASSERT_EQ(VRNsetintparam(t.env, VRN_PARAM_PARAMDISPLAY, 0), 0); },
       [](SolveEnv& t) { return VRNSprimopt(t.env, t.lp); }, 0, {}, {kVersion, kNotBuilt}},
      {"data check warns before the core",
       [](SolveEnv& t) {
         display_on(t);
         ASSERT_EQ(VRNsetintparam(t.env, VRN_PARAM_DATACHECK, 2), 0);
         const int j[1] = {0};
         const double big[1] = {1e21};
         ASSERT_EQ(VRNchgobj(t.env, t.lp, 1, j, big), 0);
       },
       [](SolveEnv& t) { return VRNLdualopt(t.env, t.lp); }, 0,
       {kVersion, "Warning  1001:", "Iteration log"}, {kNotBuilt}},
      {"callback conflict stops before the core",
       [](SolveEnv& t) {
         display_on(t);
         ASSERT_EQ(VRNcallbacksetfunc(t.env, t.lp, 2, generic_cb, nullptr), 0);
         ASSERT_EQ(VRNsetlpcallbackfunc(t.env, lp_cb, nullptr), 0);
       },
       [](SolveEnv& t) { return VRNsiftopt(t.env, t.lp); }, 1060, {kVersion, " 1060:"},
       {kNotBuilt}},
      {"iteration limit 0 before any display", display_on,
       [&](SolveEnv& t) { return VRNstrongbranch(t.env, t.lp, ind, 2, d, d, 0); }, 1003,
       {" 1003:"}, {kVersion, kNotBuilt}},
      {"S-family limit of 2^32 passes",
       [](SolveEnv& t) { ASSERT_EQ(VRNsetintparam(t.env, VRN_PARAM_PARAMDISPLAY, 0), 0); },
       [&](SolveEnv& t) { return VRNSstrongbranch(t.env, t.lp, ind, 2, d, d, 1LL << 32); }, 1252,
       {" 1252:"}, {" 1003:"}},
      {"offset pointer before any display", display_on,
       [](SolveEnv& t) { return VRNpreslvwrite(t.env, t.lp, "p.sav", nullptr); }, 1004,
       {" 1004:"}, {kVersion}},
      {"groups without begins reach the core", display_on,
       [](SolveEnv& t) {
         return VRNfeasoptext(t.env, t.lp, 1, 1, nullptr, nullptr, nullptr, nullptr);
       },
       1811, {kVersion, kNotBuilt}, {}},
      {"L-family groups", display_on,
       [](SolveEnv& t) {
         const double pref[1] = {1};
         const long long beg[1] = {0};
         const int members[1] = {0};
         const char kind[1] = {'c'};
         return VRNLrefineconflictext(t.env, t.lp, 1, 1, pref, beg, members, kind);
       },
       1811, {kVersion, kNotBuilt}, {}},
      {"presolve of an invalid problem", display_on,
       [](SolveEnv& t) { return VRNpresolve(t.env, nullptr, 1); }, 1009, {" 1009:"}, {kVersion}},
      {"multiple objectives", display_on,
       [](SolveEnv& t) { return VRNmultiobjopt(t.env, t.lp, nullptr); }, 1811,
       {kVersion, kNotBuilt}, {}},
      {"network and hybrid", display_on,
       [](SolveEnv& t) { return VRNhybnetopt(t.env, t.lp, 'd'); }, 1811, {kVersion, kNotBuilt},
       {}},
  };
  for (const Row& r : rows) {
    SolveEnv t;
    r.setup(t);
    t.all.clear();
    EXPECT_EQ(r.call(t), r.status) << r.what;
    size_t at = 0;
    for (const std::string& s : r.in_order) {
      const size_t found = t.all.find(s, at);
      ASSERT_NE(found, std::string::npos) << r.what << ": '" << s << "' in order in\n" << t.all;
      at = found + s.size();
      EXPECT_EQ(t.all.find(s, at), std::string::npos) << r.what << ": '" << s << "' twice";
    }
    for (const std::string& s : r.absent) {
      EXPECT_EQ(t.all.find(s), std::string::npos) << r.what << ": '" << s << "' in\n" << t.all;
    }
  }
}

}  // namespace
