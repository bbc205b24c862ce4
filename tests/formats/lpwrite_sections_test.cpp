// The LP writer's sections beyond the linear model: the quadratic objective
// and quadratic constraints, indicator and piecewise-linear constraints,
// user cuts and lazy constraints. Small models are compared with their
// expected text; every model must read back through both LP readers to the
// same data and the same text; names of the new lists get their notices and
// their mending.
#include <math.h>

#include <map>
#include <string>
#include <vector>

#include "formats/lpwrite.h"
#include "lpwrite_test_env.h"
#include "mip/cutsets.h"
#include "model/gc_store.h"
#include "problem/lp.h"
#include "problem/names.h"

// Inside the helpers' namespace, so that they win over the same-named
// helpers of the MPS writer's tests.
namespace lpwtest {
namespace {

struct SectionCase {
  const char* name;
  const char* input;     // LP text
  const char* expected;  // after the header
};

const SectionCase kSections[] = {
    {"QuadraticObjectiveAndConstraints",
     "Minimize\n obj: x + y + [ 2 x ^2 + 2 x * y ] / 2 + 3\nSubject To\n c1: x + y >= 1\n"
     " q1: x + y + [ x ^2 + 2 x * y ] <= 5\n q2: [ x ^2 ] <= 1\n q3: y + [ ] >= -1\nEnd\n",
     "Minimize\n"
     " obj: x + y + [ 2 x ^2 + 2 x * y ] / 2 + 3\n"
     "Subject To\n"
     " c1: x + y >= 1\n"
     " q1: x + y + [ x ^2 + 2 x * y ] <= 5\n"
     " q2: [ x ^2 ] <= 1\n"
     " q3: y + [ ] >= -1\n"
     "End\n"},
    {"MaximisedSeparableQKeepsItsSign",
     "Maximize\n obj: 2 x - [ x ^2 + 3 z ^2 ] / 2\nSubject To\n c1: x + y <= 4\nEnd\n",
     "Maximize\n"
     " obj: 2 x + 0 z + [ - x ^2 - 3 z ^2 ] / 2\n"
     "Subject To\n"
     " c1: x + y <= 4\n"
     "End\n"},
    {"QuadraticOnlyObjective",
     "Minimize\n obj: [ x * y ] / 2\nSubject To\n c1: x + y >= 1\nEnd\n",
     "Minimize\n"
     " obj: [ x * y ] / 2\n"
     "Subject To\n"
     " c1: x + y >= 1\n"
     "End\n"},
    {"IndicatorsCutsAndLazyConstraints",
     "Minimize\n obj: x + y + b\nSubject To\n c1: x + y <= 10\n on: b = 1 -> x + y <= 5\n"
     " off: b = 0 -> x >= 2\n back: b = 1 <- y = 3\nUser Cuts\n u1: x + y <= 8\n"
     "Lazy Constraints\n l1: x - y >= -2\nBinaries\n b\nEnd\n",
     "Minimize\n"
     " obj: x + y + b\n"
     "Subject To\n"
     " c1: x + y <= 10\n"
     " on:   b = 1 -> x + y =< 5\n"
     " off:  b = 0 -> x => 2\n"
     " back: b = 1 <- y  = 3\n"
     "User Cuts\n"
     " u1: x + y <= 8\n"
     "Lazy Constraints\n"
     " l1: x - y >= -2\n"
     "Bounds\n"
     " 0 <= b <= 1\n"
     "Binaries\n"
     " b \n"
     "End\n"},
    {"PiecewiseLinearAfterTheSets",
     "Minimize\n obj: y\nSubject To\n c1: x + y >= 1\nSOS\n s1: S1 :: x : 1 y : 2\nPwl\n"
     " p1: y = x -1 (0, 0) (2, 3) 1\n f: y = x 0.5 (1, 2.5) -2\nEnd\n",
     "Minimize\n"
     " obj: y\n"
     "Subject To\n"
     " c1: y + x >= 1\n"
     "SOS\n"
     " s1: S1 ::  x : 1  y : 2\n"
     "Pwl\n"
     " p1: y = x -1 (0, 0) (2, 3) 1\n"
     " f:  y = x 0.5 (1, 2.5) -2\n"
     "End\n"},
};

class LpWriteSections : public ::testing::TestWithParam<SectionCase> {};

TEST_P(LpWriteSections, WritesTheExpectedText) {
  FormatsEnv fe;
  VRNLP lp = load(fe, GetParam().input, "lp");
  EXPECT_EQ(write_dev(fe, lp), std::string(kHead) + GetParam().expected);
  // A named file takes the same path as a device.
  const std::string path = temp_path("sections.lp");
  ASSERT_EQ(VRNwriteprob(fe.handle, lp, path.c_str(), nullptr), 0) << fe.errors;
  EXPECT_EQ(slurp(path), std::string(kHead) + GetParam().expected);
  VRNfreeprob(fe.handle, &lp);
}

INSTANTIATE_TEST_SUITE_P(Models, LpWriteSections, ::testing::ValuesIn(kSections),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LpWriteSectionsMemory, EveryFailedAllocationGives1001AndLeaksNothing) {
  for (const SectionCase& c : kSections) {
    FormatsEnv fe;
    VRNLP lp = load(fe, c.input, "lp");
    const std::string whole = write_dev(fe, lp);
    for (int64_t k = 1;; ++k) {
      fe.alloc.arm(k, false);
      int status = -1;
      const std::string text = write_dev(fe, lp, "LP", &status);
      fe.alloc.disarm();
      if (fe.alloc.injected == 0) {
        EXPECT_EQ(text, whole) << c.name;
        break;
      }
      ASSERT_TRUE(status == 0 || status == 1001) << c.name << " k=" << k << " status " << status;
    }
    VRNfreeprob(fe.handle, &lp);
  }
}

// ---- Round trips through both readers ----

using NameFn = int (*)(CVRNENVptr, CVRNLPptr, char*, int, int*, int);

std::string item_name(FormatsEnv& fe, VRNLP lp, NameFn fn, int i) {
  char buf[512] = "";
  int surplus = 0;
  EXPECT_EQ(fn(fe.handle, lp, buf, sizeof buf, &surplus, i), 0);
  return buf;
}

// Everything beyond the linear model, with columns by name so that two
// problems can be compared whatever their column order.
struct Extras {
  std::map<std::pair<std::string, std::string>, double> q;
  std::vector<std::string> qcs, inds, pwls, cuts;
};

std::string pair_key(const std::string& a, const std::string& b) { return a + "," + b; }

Extras extras(FormatsEnv& fe, VRNLP lp) {
  Extras e;
  const int cols = VRNgetnumcols(fe.handle, lp);
  auto name = [&](int j) { return col_name(fe, lp, j); };
  if (VRNgetnumqpnz(fe.handle, lp) > 0) {
    std::vector<int> beg(cols), ind(VRNgetnumqpnz(fe.handle, lp));
    std::vector<double> val(ind.size());
    int nz = 0, surplus = 0;
    EXPECT_EQ(VRNgetquad(fe.handle, lp, &nz, beg.data(), ind.data(), val.data(),
                         static_cast<int>(ind.size()), &surplus, 0, cols - 1),
              0);
    for (int j = 0; j < cols; ++j) {
      const int end = j + 1 < cols ? beg[j + 1] : nz;
      for (int k = beg[j]; k < end; ++k) e.q[{name(ind[k]), name(j)}] += val[k];
    }
  }
  for (int i = 0; i < VRNgetnumqconstrs(fe.handle, lp); ++i) {
    int linnz = 0, quadnz = 0, ls = 0, qs = 0;
    double rhs = 0;
    char sense = 0;
    VRNgetqconstr(fe.handle, lp, &linnz, &quadnz, &rhs, &sense, nullptr, nullptr, 0, &ls, nullptr,
                  nullptr, nullptr, 0, &qs, i);
    std::vector<int> li(-ls), qr(-qs), qc(-qs);
    std::vector<double> lv(-ls), qv(-qs);
    EXPECT_EQ(VRNgetqconstr(fe.handle, lp, &linnz, &quadnz, &rhs, &sense, li.data(), lv.data(),
                            -ls, &ls, qr.data(), qc.data(), qv.data(), -qs, &qs, i),
              0);
    std::map<std::string, double> terms;
    for (int k = 0; k < linnz; ++k) terms[name(li[k])] += lv[k];
    for (int k = 0; k < quadnz; ++k) {
      const std::string a = name(qr[k]), b = name(qc[k]);
      terms[a < b ? pair_key(a, b) : pair_key(b, a)] += qv[k];
    }
    std::string text = item_name(fe, lp, VRNgetqconstrname, i) + ":" + sense +
                       std::to_string(rhs);
    for (const auto& [k, v] : terms) text += " " + k + "=" + std::to_string(v);
    e.qcs.push_back(text);
  }
  for (int i = 0; i < VRNgetnumindconstrs(fe.handle, lp); ++i) {
    int32_t indvar = 0, nz = 0, surplus = 0, ind[8];
    int type = 0, compl_ = 0;
    double rhs = 0, tol = 0, val[8];
    char sense = 0;
    EXPECT_EQ(gc_get_indicator(fe.env, lp, i, &indvar, &compl_, &nz, &rhs, &sense, &type, &tol, ind,
                               val, 8, &surplus),
              0);
    std::string text = item_name(fe, lp, VRNgetindconstrname, i) + ":" + name(indvar) +
                       std::to_string(type) + std::to_string(compl_) + sense +
                       std::to_string(rhs);
    for (int k = 0; k < nz; ++k) text += " " + name(ind[k]) + "=" + std::to_string(val[k]);
    e.inds.push_back(text);
  }
  for (int i = 0; i < VRNgetnumpwl(fe.handle, lp); ++i) {
    int y = 0, x = 0, n = 0, surplus = 0;
    double pre = 0, post = 0, bx[8], by[8];
    EXPECT_EQ(VRNgetpwl(fe.handle, lp, i, &y, &x, &pre, &post, &n, bx, by, 8, &surplus), 0);
    std::string text = item_name(fe, lp, VRNgetpwlname, i) + ":" + name(y) + "=" + name(x) +
                       std::to_string(pre) + std::to_string(post);
    for (int k = 0; k < n; ++k) text += "(" + std::to_string(bx[k]) + "," + std::to_string(by[k]) + ")";
    e.pwls.push_back(text);
  }
  const vrnlpdata* d = lp->data;
  for (const vrnrowset* set : {d->usercuts, d->lazycons}) {
    e.cuts.push_back("set");
    for (int32_t i = 0; set != nullptr && i < set->count; ++i) {
      std::string text = std::string(names_get(set->names, i) ? names_get(set->names, i) : "") +
                         ":" + set->sense[i] + std::to_string(set->rhs[i]);
      for (int64_t k = set->beg[i]; k < set->beg[i + 1]; ++k) {
        text += " " + name(set->ind[k]) + "=" + std::to_string(set->val[k]);
      }
      e.cuts.push_back(text);
    }
  }
  return e;
}

struct RoundTrip {
  const char* name;
  int generated;  // hidden parameter 1152: 1 reads with the generated reader
};

class LpWriteSectionsRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(LpWriteSectionsRoundTrip, EveryModelReadsBackTheSame) {
  for (const SectionCase& c : kSections) {
    FormatsEnv fe;
    ASSERT_EQ(param_set_int(fe.env, 1152, GetParam().generated), 0);
    VRNLP a = load(fe, c.input, "lp");
    const std::string first = write_dev(fe, a);
    const std::string path = temp_path("again.lp");
    spit(path, first);
    int status = 0;
    VRNLP b = VRNcreateprob(fe.handle, &status, "t");
    ASSERT_EQ(VRNreadcopyprob(fe.handle, b, path.c_str(), nullptr), 0) << c.name << fe.errors;
    ASSERT_EQ(VRNchgprobname(fe.handle, b, "t"), 0);
    const Extras ea = extras(fe, a), eb = extras(fe, b);
    EXPECT_EQ(ea.q, eb.q) << c.name;
    EXPECT_EQ(ea.qcs, eb.qcs) << c.name;
    EXPECT_EQ(ea.inds, eb.inds) << c.name;
    EXPECT_EQ(ea.pwls, eb.pwls) << c.name;
    EXPECT_EQ(ea.cuts, eb.cuts) << c.name;
    EXPECT_EQ(write_dev(fe, b), first) << c.name;
    VRNfreeprob(fe.handle, &a);
    VRNfreeprob(fe.handle, &b);
  }
}

INSTANTIATE_TEST_SUITE_P(Readers, LpWriteSectionsRoundTrip,
                         ::testing::Values(RoundTrip{"HandReader", 0},
                                           RoundTrip{"GeneratedReader", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Names of the new lists ----

const char* const kBase =
    "Minimize\n obj: x + y + b\nSubject To\n c1: x + y <= 10\nBinaries\n b\nEnd\n";

// One of each kind, added through the interface without names but for two
// indicators of the same name.
void add_unnamed(FormatsEnv& fe, VRNLP lp) {
  const int ind[] = {0, 1};
  const double one[] = {1, 1};
  const int beg[] = {0};
  const double bx[] = {0, 2}, by[] = {0, 3};
  ASSERT_EQ(VRNaddqconstr(fe.handle, lp, 1, 1, 4, 'L', ind, one, ind, ind, one, nullptr), 0);
  ASSERT_EQ(VRNaddindconstr(fe.handle, lp, 2, 0, 1, 5, 'L', ind, one, "a"), 0);
  ASSERT_EQ(VRNaddindconstr(fe.handle, lp, 2, 1, 1, 1, 'G', ind + 1, one, "a"), 0);
  ASSERT_EQ(VRNaddpwl(fe.handle, lp, 1, 0, -1, 1, 2, bx, by, nullptr), 0);
  const double rhs[] = {8};
  ASSERT_EQ(VRNaddusercuts(fe.handle, lp, 1, 2, rhs, "L", beg, ind, one, nullptr), 0);
  ASSERT_EQ(VRNaddlazyconstraints(fe.handle, lp, 1, 2, rhs, "G", beg, ind, one, nullptr), 0);
}

TEST(LpWriteSectionNames, UnnamedListsGetNoticesAndRepeatsAreMended) {
  FormatsEnv fe;
  VRNLP lp = load(fe, kBase, "lp");
  add_unnamed(fe, lp);
  fe.clear();
  EXPECT_EQ(write_dev(fe, lp), std::string(kHead) +
                                   "Minimize\n"
                                   " obj: x + y + b\n"
                                   "Subject To\n"
                                   " c1: x + y <= 10\n"
                                   " q1: x + [ x ^2 ] <= 4\n"
                                   " a#0: b = 1 -> x =< 5\n"
                                   " a#1: b = 0 -> y => 1\n"
                                   "User Cuts\n"
                                   " u1: x + y <= 8\n"
                                   "Lazy Constraints\n"
                                   " l1: x + y >= 8\n"
                                   "Bounds\n"
                                   " 0 <= b <= 1\n"
                                   "Binaries\n"
                                   " b \n"
                                   "Pwl\n"
                                   " p1: y = x -1 (0, 0) (2, 3) 1\n"
                                   "End\n");
  EXPECT_EQ(fe.warnings,
            "Default quadratic constraint names q1, q2 ... being created.\n"
            "Default piecewise linear names p1, p2 ... being created.\n"
            "Default user cut names u1, u2 ... being created.\n"
            "Default lazy constraint names l1, l2 ... being created.\n"
            "Warning:  Output names have been modified due to duplicate names or characters "
            "invalid in LP format.\n");
  EXPECT_EQ(item_name(fe, lp, VRNgetindconstrname, 1), "a");
  VRNfreeprob(fe.handle, &lp);
}

TEST(LpWriteSectionNames, GenericNamesCoverEveryKindAndReadBack) {
  FormatsEnv fe;
  VRNLP lp = load(fe, kBase, "lp");
  add_unnamed(fe, lp);
  const std::string path = temp_path("generic_sections.lp");
  fe.clear();
  ASSERT_EQ(VRNlprewrite(fe.handle, lp, path.c_str()), 0) << fe.errors;
  EXPECT_EQ(fe.warnings,
            "Default variable names x1, x2 ... being created.\n"
            "Default row names c1, c2 ... being created.\n"
            "Default quadratic constraint names q1, q2 ... being created.\n"
            "Default indicator names i1, i2 ... being created.\n"
            "Default piecewise linear names p1, p2 ... being created.\n"
            "Default user cut names u1, u2 ... being created.\n"
            "Default lazy constraint names l1, l2 ... being created.\n");
  EXPECT_NE(slurp(path).find(" i2: x3 = 0 -> x2 => 1\n"), std::string::npos) << slurp(path);
  int status = 0;
  VRNLP b = VRNcreateprob(fe.handle, &status, "b");
  ASSERT_EQ(VRNreadcopyprob(fe.handle, b, path.c_str(), nullptr), 0) << fe.errors;
  EXPECT_EQ(VRNgetnumqconstrs(fe.handle, b), 1);
  EXPECT_EQ(VRNgetnumindconstrs(fe.handle, b), 2);
  EXPECT_EQ(VRNgetnumpwl(fe.handle, b), 1);
  EXPECT_EQ(usercuts_num(b), 1);
  EXPECT_EQ(lazycons_num(b), 1);
  EXPECT_EQ(item_name(fe, lp, VRNgetindconstrname, 0), "a");
  VRNfreeprob(fe.handle, &b);
  VRNfreeprob(fe.handle, &lp);
}

}  // namespace
}  // namespace lpwtest
