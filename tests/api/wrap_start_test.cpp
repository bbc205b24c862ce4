// The start functions through the exported interface: basis statuses in and
// out, a full start with values computed from their partners, dual norms with
// their header (length rules, header checks at every data-check level,
// renumbering after deletions), a basis with its norms, primal norms and the
// functions that drop norms.
#include <gtest/gtest.h>

#include <math.h>

#include <string>
#include <vector>

#include "problem/lp.h"
#include "problem_test_env.h"

namespace {

std::string error_line_wrap_start(int code) {
  char buffer[VRN_ERRORSTRING_SIZE];
  const char* text = VRNgeterrorstring(nullptr, code, buffer);
  return text != nullptr ? std::string(text) : std::string();
}

class WrapStart : public ::testing::Test {
 protected:
  void SetUp() override {
    lp = VRNcreateprob(e.env, nullptr, "small");
    ASSERT_EQ(m.load(e.env, lp), 0);
  }
  void TearDown() override { EXPECT_EQ(VRNfreeprob(e.env, &lp), 0); }
  void set_datacheck(int level) {
    ASSERT_EQ(VRNsetintparam(e.env, VRN_PARAM_DATACHECK, level), 0);
  }
  // Column 0 and the slacks of rows 0 and 2 basic: three basic variables.
  void copy_basis() {
    const int cstat[2] = {1, 0}, rstat[3] = {1, 0, 1};
    ASSERT_EQ(VRNcopybase(e.env, lp, cstat, rstat), 0);
  }
  ProblemEnv e;
  SmallModel m;
  VRNLP lp = nullptr;
};

TEST_F(WrapStart, BasisRoundTripAndMissingArrays) {
  const int cstat[2] = {1, 2}, rstat[3] = {1, 0, 3};
  ASSERT_EQ(VRNcopybase(e.env, lp, cstat, rstat), 0);
  int c[2] = {-1, -1}, r[3] = {-1, -1, -1};
  ASSERT_EQ(VRNSgetbase(e.env, lp, c, r), 0);
  EXPECT_EQ(std::vector<int>(c, c + 2), std::vector<int>(cstat, cstat + 2));
  EXPECT_EQ(std::vector<int>(r, r + 3), std::vector<int>(rstat, rstat + 3));
  EXPECT_EQ(VRNgetbase(e.env, lp, nullptr, nullptr), 0);
  EXPECT_EQ(e.take_errors(), "");
  EXPECT_EQ(VRNcopybase(e.env, lp, cstat, nullptr), 1004);
  EXPECT_EQ(e.take_errors(), error_line_wrap_start(1004));
  ASSERT_EQ(VRNLgetbase(e.env, lp, c, nullptr), 0);  // the refused copy changed nothing
  EXPECT_EQ(c[1], 2);
}

TEST_F(WrapStart, StatusesCheckedOnlyWithDataChecking) {
  const int cstat[2] = {4, 0}, rstat[3] = {1, -1, 0};
  set_datacheck(1);
  EXPECT_EQ(VRNcopybase(e.env, lp, cstat, rstat), 1253);
  // Rows are checked first: the entry at position 1 of the row statuses.
  EXPECT_EQ(e.take_errors(),
            "VARNO Error  1253: Invalid status entry 1 for basis specification.\n");
  EXPECT_EQ(VRNgetbase(e.env, lp, nullptr, nullptr), 1262);
  e.take_errors();
  set_datacheck(0);
  ASSERT_EQ(VRNcopybase(e.env, lp, cstat, rstat), 0);
  int c[2];
  ASSERT_EQ(VRNgetbase(e.env, lp, c, nullptr), 0);
  EXPECT_EQ(c[0], 4);
}

TEST_F(WrapStart, StartValuesComeWithTheirPartners) {
  const int cstat[2] = {1, 0};
  const double x[2] = {1.0, 2.0};
  ASSERT_EQ(VRNcopystart(e.env, lp, cstat, nullptr, x, nullptr, nullptr, nullptr), 0);
  // Statuses come only as a pair; the slacks are computed from x.
  EXPECT_EQ(VRNgetbase(e.env, lp, nullptr, nullptr), 1262);
  e.take_errors();
  ASSERT_NE(lp->start, nullptr);
  ASSERT_NE(lp->start->rprim, nullptr);
  EXPECT_EQ(lp->start->cprim[1], 2.0);
  EXPECT_EQ(lp->start->rprim[0], -3.0);
  EXPECT_EQ(lp->start->rprim[1], 7.0);
  EXPECT_EQ(lp->start->cdual, nullptr);

  const double pi[3] = {1.0, 1.0, 1.0};
  ASSERT_EQ(VRNcopystart(e.env, lp, nullptr, nullptr, nullptr, nullptr, nullptr, pi), 0);
  ASSERT_NE(lp->start->cdual, nullptr);
  EXPECT_EQ(lp->start->cdual[0], -2.0);
  EXPECT_EQ(lp->start->cprim, nullptr);  // the whole record was replaced

  EXPECT_EQ(VRNcopystart(e.env, lp, cstat, nullptr, nullptr, x, nullptr, nullptr), 1004);
  EXPECT_EQ(e.take_errors(), error_line_wrap_start(1004));
  set_datacheck(1);
  const double bad[2] = {1.0, NAN};
  EXPECT_EQ(VRNcopystart(e.env, lp, nullptr, nullptr, bad, nullptr, nullptr, nullptr), 1225);
  e.take_errors();
  EXPECT_EQ(lp->start->rdual[2], 1.0);  // the refused start left the old one
}

TEST_F(WrapStart, DualNormLengthAndHeaderRules) {
  const double norm[4] = {1, 2, 3, 4};
  const int head[4] = {0, -1, -3, 1};
  EXPECT_EQ(VRNcopydnorms(e.env, lp, norm, head, 2), 1262);  // no basis yet
  e.take_errors();
  copy_basis();
  EXPECT_EQ(VRNcopydnorms(e.env, lp, norm, head, 4), 1208);
  EXPECT_EQ(e.take_errors(), error_line_wrap_start(1208));
  EXPECT_EQ(VRNcopydnorms(e.env, lp, norm, nullptr, 2), 1004);
  e.take_errors();
  const struct {
    int entry, status;
    const char* line;
  } bad_heads[] = {  // the message gives the entry's position
      {2, 1201, "VARNO Error  1201: Column index 1 out of range.\n"},
      {-4, 1203, "VARNO Error  1203: Row index 1 out of range.\n"},
  };
  for (int level : {0, 1, 2}) {
    set_datacheck(level);
    for (const auto& b : bad_heads) {
      const int h[2] = {0, b.entry};
      EXPECT_EQ(VRNScopydnorms(e.env, lp, norm, h, 2), b.status) << level;
      EXPECT_EQ(e.take_errors(), b.line) << level;
    }
  }
  const double nan_norm[1] = {NAN};
  set_datacheck(0);
  EXPECT_EQ(VRNcopydnorms(e.env, lp, nan_norm, head, 1), 0);
  set_datacheck(1);
  EXPECT_EQ(VRNcopydnorms(e.env, lp, nan_norm, head, 1), 1225);
  e.take_errors();

  ASSERT_EQ(VRNcopydnorms(e.env, lp, norm, head, 2), 0);
  double n_out[3] = {0, 0, 0};
  int h_out[3] = {9, 9, 9}, len = 0;
  ASSERT_EQ(VRNLgetdnorms(e.env, lp, n_out, h_out, &len), 0);
  EXPECT_EQ(len, 2);
  EXPECT_EQ(n_out[1], 2.0);
  EXPECT_EQ(h_out[1], -1);
  EXPECT_EQ(h_out[2], 9);
  // A length below the row count is stored but cannot be read per basis.
  int c[2], r[3];
  EXPECT_EQ(VRNgetbasednorms(e.env, lp, c, r, n_out), 1264);
  e.take_errors();
  // A new basis drops the norms.
  copy_basis();
  EXPECT_EQ(VRNgetdnorms(e.env, lp, n_out, h_out, &len), 1264);
  EXPECT_EQ(e.take_errors(), error_line_wrap_start(1264));
}

TEST_F(WrapStart, DualNormHeaderFollowsDeletions) {
  copy_basis();
  const double norm[3] = {5, 6, 7};
  const int head[3] = {0, 1, -3};
  ASSERT_EQ(VRNcopydnorms(e.env, lp, norm, head, 3), 0);
  ASSERT_EQ(VRNdelcols(e.env, lp, 0, 0), 0);
  ASSERT_EQ(VRNdelrows(e.env, lp, 1, 1), 0);
  double n_out[3];
  int h_out[3], len = 0;
  ASSERT_EQ(VRNgetdnorms(e.env, lp, n_out, h_out, &len), 0);
  ASSERT_EQ(len, 2);
  EXPECT_EQ(h_out[0], 0);   // column 1 became column 0
  EXPECT_EQ(h_out[1], -2);  // row 2 became row 1
  EXPECT_EQ(n_out[0], 6.0);
  EXPECT_EQ(n_out[1], 7.0);
}

TEST_F(WrapStart, BasisWithDualNorms) {
  const int cstat[2] = {1, 0}, rstat[3] = {1, 0, 1};
  const double norm[3] = {10, 20, 30};
  ASSERT_EQ(VRNcopybasednorms(e.env, lp, cstat, rstat, norm), 0);
  double n_out[3];
  int h_out[3], len = 0;
  ASSERT_EQ(VRNgetdnorms(e.env, lp, n_out, h_out, &len), 0);
  EXPECT_EQ(len, 3);
  EXPECT_EQ(std::vector<int>(h_out, h_out + 3), (std::vector<int>{0, -1, -3}));
  int c[2], r[3];
  double back[3];
  ASSERT_EQ(VRNSgetbasednorms(e.env, lp, c, r, back), 0);
  EXPECT_EQ(std::vector<double>(back, back + 3), (std::vector<double>{10, 20, 30}));
  EXPECT_EQ(r[2], 1);
  const int too_few[3] = {1, 0, 0};
  EXPECT_EQ(VRNcopybasednorms(e.env, lp, cstat, too_few, norm), 1262);
  EXPECT_EQ(e.take_errors(), error_line_wrap_start(1262));
  EXPECT_EQ(VRNcopybasednorms(e.env, lp, cstat, rstat, nullptr), 1004);
  e.take_errors();
}

TEST_F(WrapStart, PrimalNormsAndKilling) {
  const double cn[3] = {1.5, 2.5, 3.5}, rn[3] = {4, 5, 6};
  EXPECT_EQ(VRNcopypnorms(e.env, lp, cn, rn, 1), 1262);
  e.take_errors();
  copy_basis();
  EXPECT_EQ(VRNcopypnorms(e.env, lp, cn, rn, 3), 1208);
  e.take_errors();
  ASSERT_EQ(VRNcopypnorms(e.env, lp, cn, rn, 1), 0);
  double c_out[2] = {0, 0}, r_out[3];
  int len = -1;
  ASSERT_EQ(VRNgetpnorms(e.env, lp, c_out, r_out, &len), 0);
  EXPECT_EQ(len, 1);
  EXPECT_EQ(c_out[0], 1.5);
  EXPECT_EQ(c_out[1], 0.0);
  EXPECT_EQ(r_out[2], 6.0);
  EXPECT_EQ(VRNkillpnorms(lp), 0);
  EXPECT_EQ(VRNgetpnorms(e.env, lp, c_out, r_out, &len), 1264);
  EXPECT_EQ(len, 0);
  e.take_errors();

  const double norm[1] = {1};
  const int head[1] = {0};
  ASSERT_EQ(VRNcopydnorms(e.env, lp, norm, head, 1), 0);
  EXPECT_EQ(VRNLkilldnorms(lp), 0);
  EXPECT_EQ(VRNkilldnorms(lp), 0);  // nothing stored any more
  EXPECT_EQ(VRNgetdnorms(e.env, lp, nullptr, nullptr, nullptr), 1264);
  e.take_errors();
  EXPECT_EQ(VRNkilldnorms(nullptr), 1002);
  EXPECT_EQ(VRNSkillpnorms(nullptr), 1002);
  EXPECT_EQ(e.take_errors(), "");
}

// Every allocation of an installer failing in turn: the call reports 1001
// once, or succeeds. A failed start leaves the stored basis as it was; a
// basis with norms may keep its new basis but then holds no dual norms.
TEST_F(WrapStart, AllocationFailuresKeepTheStoredBasis) {
  const int cstat[2] = {1, 0}, rstat[3] = {1, 0, 1};
  const int cnew[2] = {0, 1}, rnew[3] = {1, 1, 0};
  const double x[2] = {1, 2}, pi[3] = {1, 1, 1}, norms[3] = {1, 2, 3};
  const struct {
    const char* name;
    bool keeps_old;
    int (*call)(VRNENV, VRNLP, const int*, const int*, const double*, const double*,
                const double*);
  } calls[] = {
      {"copystart", true,
       [](VRNENV env, VRNLP p, const int* c, const int* r, const double* xv, const double* pv,
          const double*) { return VRNcopystart(env, p, c, r, xv, nullptr, nullptr, pv); }},
      {"copybasednorms", false,
       [](VRNENV env, VRNLP p, const int* c, const int* r, const double*, const double*,
          const double* n) { return VRNcopybasednorms(env, p, c, r, n); }},
  };
  for (const auto& c : calls) {
    int64_t failures = 0;
    for (int64_t k = 1;; ++k) {
      ASSERT_EQ(VRNcopybase(e.env, lp, cstat, rstat), 0);
      e.alloc.arm(k, false);
      const int rc = c.call(e.env, lp, cnew, rnew, x, pi, norms);
      e.alloc.disarm();
      const bool injected = e.alloc.injected != 0;
      int got[2];
      ASSERT_EQ(VRNgetbase(e.env, lp, got, nullptr), 0);
      if (rc == 0) {
        EXPECT_EQ(got[1], 1) << c.name << " k=" << k;
      } else {
        EXPECT_EQ(rc, 1001) << c.name << " k=" << k;
        EXPECT_EQ(e.take_errors(), error_line_wrap_start(1001)) << c.name << " k=" << k;
        if (c.keeps_old) {
          EXPECT_EQ(got[1], 0) << c.name << " k=" << k;
        } else if (got[1] == 1) {
          EXPECT_EQ(VRNgetdnorms(e.env, lp, nullptr, nullptr, nullptr), 1264);
          e.take_errors();
        }
      }
      if (!injected) break;
      ++failures;
    }
    EXPECT_GT(failures, 2) << c.name;
  }
}

// A fixed copy answers and takes starts for the problem it was made from;
// the kill functions and the Farkas certificate look at the copy itself.
TEST_F(WrapStart, FixedCopyWorksOnItsSource) {
  VRNLP copy = VRNcreateprob(e.env, nullptr, "copy");
  copy->type = VRN_PROB_FIXEDMILP;
  copy->source = lp;
  const int cstat[2] = {0, 1}, rstat[3] = {1, 1, 0};
  ASSERT_EQ(VRNcopybase(e.env, copy, cstat, rstat), 0);
  int c[2] = {-1, -1};
  ASSERT_EQ(VRNgetbase(e.env, lp, c, nullptr), 0);
  EXPECT_EQ(c[1], 1);
  EXPECT_EQ(copy->start, nullptr);
  const double x[2] = {1.0, 2.0};
  double slack[3];
  EXPECT_EQ(VRNgetrowinfeas(e.env, copy, x, slack, 0, 2), 0);
  EXPECT_EQ(VRNkilldnorms(copy), 1023);
  EXPECT_EQ(VRNslackfromx(e.env, copy, x, slack), 1023);
  EXPECT_EQ(VRNdualfarkas(e.env, copy, nullptr, nullptr), 1265);
  EXPECT_EQ(e.take_errors(), error_line_wrap_start(1023) + error_line_wrap_start(1265));
  copy->source = nullptr;
  EXPECT_EQ(VRNgetbase(e.env, copy, c, nullptr), 1009);
  EXPECT_EQ(e.take_errors(), error_line_wrap_start(1009));
  copy->type = VRN_PROB_LP;
  EXPECT_EQ(VRNfreeprob(e.env, &copy), 0);
}

// The column primal norms keep their own count through deletions.
TEST_F(WrapStart, PrimalNormCountFollowsDeletions) {
  const struct {
    const char* name;
    int col, count_before, count_after;
    double first_after;
    bool by_set;
  } cases[] = {
      {"range below the count", 0, 2, 1, 2.5, false},
      {"range beyond the count", 1, 1, 1, 1.5, false},
      {"set below the count", 0, 2, 1, 2.5, true},
      {"set beyond the count", 1, 1, 1, 1.5, true},
      {"set of the only counted column", 0, 1, 0, 0.0, true},
  };
  for (const auto& c : cases) {
    VRNLP p = VRNcreateprob(e.env, nullptr, "pn");
    ASSERT_EQ(m.load(e.env, p), 0);
    const int cstat[2] = {1, 0}, rstat[3] = {1, 0, 1};
    ASSERT_EQ(VRNcopybase(e.env, p, cstat, rstat), 0);
    const double cn[2] = {1.5, 2.5}, rn[3] = {4, 5, 6};
    ASSERT_EQ(VRNcopypnorms(e.env, p, cn, rn, c.count_before), 0);
    if (c.by_set) {
      int delstat[2] = {0, 0};
      delstat[c.col] = 1;
      ASSERT_EQ(VRNdelsetcols(e.env, p, delstat), 0);
    } else {
      ASSERT_EQ(VRNdelcols(e.env, p, c.col, c.col), 0);
    }
    double c_out[2] = {0, 0}, r_out[3];
    int len = -1;
    ASSERT_EQ(VRNgetpnorms(e.env, p, c_out, r_out, &len), 0) << c.name;
    EXPECT_EQ(len, c.count_after) << c.name;
    EXPECT_EQ(c_out[0], c.first_after) << c.name;
    EXPECT_EQ(VRNfreeprob(e.env, &p), 0);
  }
  EXPECT_EQ(e.take_errors(), "");
}

}  // namespace

namespace {

int generic_cb_wrap_start(VRNCALLBACKCONTEXTptr, VRNLONG, void*) { return 0; }
int legacy_cb(CVRNENVptr, void*, int, void*) { return 0; }

// Pivoting lists: counts, indices and columns that are not fixed are refused
// before any pivot, a bad index is printed once with its value, lists with
// nothing to do succeed after a notice, and callbacks stop the call.
TEST_F(WrapStart, PivotListsCheckedAgainstTheStoredBasis) {
  std::string warnings;
  VRNCHNL results, warning, error, log;
  ASSERT_EQ(VRNgetchannels(e.env, &results, &warning, &error, &log), 0);
  ASSERT_EQ(VRNaddfuncdest(e.env, warning, &warnings, problem_test_capture), 0);
  ASSERT_EQ(VRNsetintparam(e.env, VRN_PARAM_SIMDISPLAY, 1), 0);
  const int rows[2] = {0, 2};
  EXPECT_EQ(VRNpivotin(e.env, lp, rows, 2), 1262);
  EXPECT_EQ(e.take_errors(), error_line_wrap_start(1262));
  copy_basis();  // column 0 and the slacks of rows 0 and 2 basic
  EXPECT_EQ(VRNpivotin(e.env, lp, rows, 4), 1003);
  EXPECT_EQ(e.take_errors(), error_line_wrap_start(1003));
  const int bad_row[2] = {0, 3};
  EXPECT_EQ(VRNSpivotin(e.env, lp, bad_row, 2), 1203);
  EXPECT_EQ(e.take_errors(), "VARNO Error  1203: Row index 3 out of range.\n");
  EXPECT_EQ(VRNpivotin(e.env, lp, rows, 0), 0);
  EXPECT_EQ(VRNpivotin(e.env, lp, rows, 2), 0);
  const int col1[1] = {1}, col9[1] = {9};
  EXPECT_EQ(VRNLpivotout(e.env, lp, col9, 1), 1201);
  EXPECT_EQ(e.take_errors(), "VARNO Error  1201: Column index 9 out of range.\n");
  EXPECT_EQ(VRNpivotout(e.env, lp, col1, 1), 1221);
  EXPECT_EQ(e.take_errors(), error_line_wrap_start(1221));
  const double zero = 0.0;
  const char lower = 'U';
  ASSERT_EQ(VRNchgbds(e.env, lp, 1, col1, &lower, &zero), 0);
  EXPECT_EQ(VRNpivotout(e.env, lp, col1, 1), 0);
  EXPECT_EQ(VRNpivotout(e.env, lp, col1, 0), 0);
  EXPECT_EQ(warnings,
            "No rows to pivot in.\nAll indicated row variables are basic.\n"
            "All indicated variables are nonbasic.\nNo variables to pivot out.\n");

  ASSERT_EQ(VRNcallbacksetfunc(e.env, lp, 1, generic_cb_wrap_start, nullptr), 0);
  EXPECT_EQ(VRNpivotin(e.env, lp, rows, 2), 1811);
  ASSERT_EQ(VRNsetlpcallbackfunc(e.env, legacy_cb, nullptr), 0);
  EXPECT_EQ(VRNpivotin(e.env, lp, rows, 2), 1060);
  EXPECT_EQ(e.take_errors(), error_line_wrap_start(1811) + error_line_wrap_start(1060));
  EXPECT_EQ(VRNdelfuncdest(e.env, warning, &warnings, problem_test_capture), 0);
}

}  // namespace
