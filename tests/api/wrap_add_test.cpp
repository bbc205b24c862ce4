// Adding rows and columns through the exported functions of the three
// families, and the pending-additions entry points: defaults, names, counts
// that include pending additions, the edge cases of counts and arrays, index
// checks at every data-check level, and allocation failures that leave the
// problem as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "problem/lp.h"
#include "problem/lp_cache.h"
#include "problem/names.h"
#include "problem_test_env.h"

namespace {

class WrapAdd : public ::testing::Test {
 protected:
  void SetUp() override {
    lp = VRNcreateprob(e.env, nullptr, "small");
    ASSERT_EQ(m.load(e.env, lp), 0);
  }
  void TearDown() override { EXPECT_EQ(VRNfreeprob(e.env, &lp), 0); }
  // The model as a few queries see it.
  std::string snapshot() {
    std::string s = std::to_string(VRNgetnumcols(e.env, lp)) + "/" +
                    std::to_string(VRNgetnumrows(e.env, lp)) + "/" +
                    std::to_string(VRNgetnumnz(e.env, lp));
    const int n = VRNgetnumcols(e.env, lp);
    std::vector<double> ub(n);
    if (n > 0 && VRNgetub(e.env, lp, ub.data(), 0, n - 1) == 0) {
      for (double v : ub) s += " " + std::to_string(v);
    }
    return s;
  }
  ProblemEnv e;
  SmallModel m;
  VRNLP lp = nullptr;
};

TEST_F(WrapAdd, CachedColumnsCountAndFlushOnQuery) {
  ASSERT_EQ(VRNEcacheNewCols(e.env, lp, 3, nullptr, nullptr, nullptr, "BIC", nullptr), 0);
  EXPECT_TRUE(cache_holds(lp));
  EXPECT_EQ(VRNgetnumcols(e.env, lp), 5);
  EXPECT_TRUE(cache_holds(lp)) << "counting does not flush";
  double ub[3];
  ASSERT_EQ(VRNgetub(e.env, lp, ub, 2, 4), 0);
  EXPECT_EQ(ub[0], 1.0);
  EXPECT_EQ(ub[1], 1e20);
  EXPECT_EQ(ub[2], 1e20);
  EXPECT_FALSE(cache_holds(lp));
  EXPECT_EQ(VRNEgetCache(lp), static_cast<void*>(lp->data->cache));
}

TEST_F(WrapAdd, PendingTripletsFlushForTheNonzeroCount) {
  const int r[3] = {0, 2, 2}, c[3] = {0, 1, 1};
  const double v[3] = {5.0, 7.0, 8.0};
  ASSERT_EQ(VRNEcacheNewNZsByNZ(e.env, lp, 3, r, c, v), 0);
  EXPECT_EQ(VRNgetnumnz(e.env, lp), 5);
  double x = 0;
  ASSERT_EQ(VRNgetcoef(e.env, lp, 0, 0, &x), 0);
  EXPECT_EQ(x, 5.0);
  ASSERT_EQ(VRNgetcoef(e.env, lp, 2, 1, &x), 0);
  EXPECT_EQ(x, 8.0);
  // Row lists count without a flush: the first addition through the cache.
  ASSERT_EQ(VRNEcacheNewRows(e.env, lp, 1, nullptr, nullptr, nullptr, nullptr), 0);
  const int beg[1] = {0}, ind[2] = {0, 1};
  const double val[2] = {1, 1};
  ASSERT_EQ(VRNaddrows(e.env, lp, 0, 1, 2, nullptr, "E", beg, ind, val, nullptr, nullptr), 0);
  EXPECT_EQ(VRNgetnumnz(e.env, lp), 7);
  EXPECT_TRUE(cache_holds(lp));
  EXPECT_EQ(VRNgetnumrows(e.env, lp), 5);
  ASSERT_EQ(VRNgetcoef(e.env, lp, 4, 1, &x), 0);
  EXPECT_EQ(x, 1.0);
  EXPECT_EQ(VRNEcacheNewNZsByNZ(e.env, lp, 1, r, &c[2] + 0, v), 0);
  const int bad_row[1] = {5}, col[1] = {0};
  EXPECT_EQ(VRNEcacheNewNZsByNZ(e.env, lp, 1, bad_row, col, v), 1203);
  EXPECT_NE(e.take_errors().find("1203"), std::string::npos);
}

// The same additions through each family.
template <class Nnz>
struct Family {
  int (*addcols)(CVRNENVptr, VRNLP, int, Nnz, const double*, const Nnz*, const int*,
                 const double*, const double*, const double*, char**);
  int (*addrows)(CVRNENVptr, VRNLP, int, int, Nnz, const double*, const char*, const Nnz*,
                 const int*, const double*, char**, char**);
  int (*newcols)(CVRNENVptr, VRNLP, int, const double*, const double*, const double*,
                 const char*, char**);
  int (*newrows)(CVRNENVptr, VRNLP, int, const double*, const char*, const double*, char**);
};

template <class Nnz>
void run_family(ProblemEnv& e, VRNLP lp, const Family<Nnz>& f) {
  // Two columns with coefficients in rows 0 and 2, one of them a zero.
  const Nnz cbeg[2] = {0, 2};
  const int cind[3] = {0, 2, 2};
  const double cval[3] = {1.5, 0.0, 2.5};
  char* cn[2] = {const_cast<char*>("a"), nullptr};
  ASSERT_EQ(f.addcols(e.env, lp, 2, 3, nullptr, cbeg, cind, cval, nullptr, nullptr, cn), 0);
  // A row over an old, a new and a column the same call makes.
  const Nnz rbeg[1] = {0};
  const int rind[3] = {0, 3, 4};
  const double rval[3] = {1, 2, 3};
  ASSERT_EQ(f.addrows(e.env, lp, 1, 1, 3, nullptr, "G", rbeg, rind, rval, nullptr, nullptr), 0);
  ASSERT_EQ(f.newcols(e.env, lp, 1, nullptr, nullptr, nullptr, "B", nullptr), 0);
  ASSERT_EQ(f.newrows(e.env, lp, 2, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(VRNgetnumcols(e.env, lp), 6);
  EXPECT_EQ(VRNgetnumrows(e.env, lp), 6);
  EXPECT_EQ(VRNLgetnumnz(e.env, lp), 4 + 2 + 3);
  double x = -1;
  ASSERT_EQ(VRNgetcoef(e.env, lp, 2, 3, &x), 0);
  EXPECT_EQ(x, 2.5);
  ASSERT_EQ(VRNgetcoef(e.env, lp, 3, 4, &x), 0);
  EXPECT_EQ(x, 3.0);
  double lb[6], ub[6], rhs[2];
  char sense[3];
  ASSERT_EQ(VRNgetlb(e.env, lp, lb, 0, 5), 0);
  ASSERT_EQ(VRNgetub(e.env, lp, ub, 0, 5), 0);
  EXPECT_EQ(lb[4], 0.0);
  EXPECT_EQ(ub[4], 1e20);
  EXPECT_EQ(ub[5], 1.0);
  ASSERT_EQ(VRNgetsense(e.env, lp, sense, 3, 5), 0);
  EXPECT_EQ(std::string(sense, 3), "GEE");
  ASSERT_EQ(VRNgetrhs(e.env, lp, rhs, 4, 5), 0);
  EXPECT_EQ(rhs[1], 0.0);
  EXPECT_EQ(VRNgetprobtype(e.env, lp), 1);
  const vrnnames* names = lp->data->colnames;
  ASSERT_NE(names, nullptr);
  EXPECT_STREQ(names_get(names, 2), "a");
  char buf[kNamesDefaultBuffer];
  EXPECT_STREQ(names_get_or_default(names, 3, buf), "x4");
  EXPECT_STREQ(names_get_or_default(names, 0, buf), "x1");
  EXPECT_EQ(e.take_errors(), "");
}

TEST_F(WrapAdd, IntFamily) {
  run_family<int>(e, lp, {VRNaddcols, VRNaddrows, VRNnewcols, VRNnewrows});
}
TEST_F(WrapAdd, SFamily) {
  run_family<int>(e, lp, {VRNSaddcols, VRNSaddrows, VRNSnewcols, VRNSnewrows});
}
TEST_F(WrapAdd, LFamily) {
  run_family<long long>(e, lp, {VRNLaddcols, VRNLaddrows, VRNLnewcols, VRNLnewrows});
}

TEST_F(WrapAdd, EdgeCasesOfCountsAndArrays) {
  const std::string before = snapshot();
  EXPECT_EQ(VRNaddcols(e.env, lp, 0, 5, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr),
            0);
  EXPECT_EQ(VRNaddrows(e.env, lp, 2, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr),
            0);
  EXPECT_EQ(VRNnewcols(e.env, lp, 0, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(VRNnewrows(e.env, lp, -1, nullptr, nullptr, nullptr, nullptr), 1003);
  EXPECT_EQ(VRNLaddcols(e.env, lp, 1, -1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr),
            1003);
  EXPECT_EQ(VRNaddrows(e.env, lp, 0, 1, 1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr),
            1004);
  char* tab[1] = {const_cast<char*>("a\tb")};
  EXPECT_EQ(VRNnewcols(e.env, lp, 1, nullptr, nullptr, nullptr, nullptr, tab), 1236);
  EXPECT_EQ(VRNnewrows(e.env, nullptr, 1, nullptr, nullptr, nullptr, nullptr), 1009);
  EXPECT_EQ(snapshot(), before);
  e.take_errors();
}

// An index outside the model is refused whatever the data-check level.
TEST_F(WrapAdd, IndicesCheckedAtEveryDataCheckLevel) {
  for (int level : {0, 1, 2}) {
    ASSERT_EQ(VRNsetintparam(e.env, VRN_PARAM_DATACHECK, level), 0);
    const int beg[1] = {0}, rind[1] = {2};
    const double val[1] = {1};
    EXPECT_EQ(VRNaddrows(e.env, lp, 0, 1, 1, nullptr, "L", beg, rind, val, nullptr, nullptr),
              1201);
    EXPECT_NE(e.take_errors().find("1201"), std::string::npos) << level;
    const int cind[1] = {3};
    EXPECT_EQ(VRNaddcols(e.env, lp, 1, 1, nullptr, beg, cind, val, nullptr, nullptr, nullptr),
              1203);
    EXPECT_NE(e.take_errors().find("1203"), std::string::npos) << level;
  }
  EXPECT_EQ(VRNgetnumrows(e.env, lp), 3);
  EXPECT_EQ(VRNgetnumcols(e.env, lp), 2);
}

TEST_F(WrapAdd, FixedCopyRefusesAdditions) {
  const int type = lp->type;
  lp->type = VRN_PROB_FIXEDMILP;
  EXPECT_EQ(VRNnewrows(e.env, lp, 1, nullptr, nullptr, nullptr, nullptr), 1023);
  EXPECT_EQ(VRNEcacheNewCols(e.env, lp, 1, nullptr, nullptr, nullptr, nullptr, nullptr), 1023);
  lp->type = type;
  e.take_errors();
}

// Additions made in place and through the cache.
int add_rows_cached(VRNENV env, VRNLP lp) {
  const int beg[2] = {0, 2}, ind[4] = {0, 2, 1, 2};
  const double val[4] = {1, 2, 3, 4};
  char* rn[2] = {const_cast<char*>("r1"), nullptr};
  char* cn[1] = {const_cast<char*>("new")};
  return VRNaddrows(env, lp, 1, 2, 4, nullptr, "LR", beg, ind, val, cn, rn);
}
int add_cols_in_place(VRNENV env, VRNLP lp) {
  const int beg[2] = {0, 1}, ind[3] = {0, 1, 2};
  const double val[3] = {1, 2, 3};
  char* cn[2] = {const_cast<char*>("a"), const_cast<char*>("b")};
  return VRNaddcols(env, lp, 2, 3, nullptr, beg, ind, val, nullptr, nullptr, cn);
}
int new_rows_in_place(VRNENV env, VRNLP lp) {
  char* rn[1] = {const_cast<char*>("n")};
  return VRNnewrows(env, lp, 1, nullptr, "R", nullptr, rn);
}
struct AddCall {
  const char* name;
  int (*call)(VRNENV, VRNLP);
};
constexpr AddCall kAddCalls[] = {{"rows through the cache", add_rows_cached},
                                 {"columns in place", add_cols_in_place},
                                 {"new rows in place", new_rows_in_place}};

// Every allocation of an addition fails in turn: a failing call leaves the
// problem as it was, and the last run adds everything.
TEST_F(WrapAdd, AllocationFailuresLeaveTheProblemAsItWas) {
  const std::string before = snapshot();
  for (const AddCall& c : kAddCalls) {
    for (int64_t k = 1;; ++k) {
      e.alloc.arm(k, false);
      const int rc = c.call(e.env, lp);
      e.alloc.disarm();
      const int64_t injected = e.alloc.injected;
      if (rc != 0) {
        EXPECT_EQ(rc, 1001) << c.name << " k=" << k;
        EXPECT_EQ(snapshot(), before) << c.name << " k=" << k;
        EXPECT_EQ(lp->data->colnames, nullptr) << c.name << " k=" << k;
        EXPECT_EQ(lp->data->rownames, nullptr) << c.name << " k=" << k;
      } else {
        EXPECT_NE(snapshot(), before) << c.name;
      }
      e.take_errors();
      EXPECT_EQ(VRNfreeprob(e.env, &lp), 0);
      lp = VRNcreateprob(e.env, nullptr, "small");
      ASSERT_EQ(m.load(e.env, lp), 0);
      if (injected == 0) break;
    }
  }
}

}  // namespace
