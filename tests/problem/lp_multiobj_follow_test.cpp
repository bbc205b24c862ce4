// The objective list follows its problem: deleting columns (a range or a
// set) renumbers the other objectives' coefficients, a clone carries every
// objective with its attributes and names and is independent of its source,
// deleting names drops the objective names and every other part's, a permutation renumbers and
// re-sorts, and a file written after a deletion reads back the same. No
// allocation failure leaves a half-changed problem or a leak.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "../api/problem_test_env.h"
#include "mip/sos.h"
#include "model/gc_store.h"
#include "model/multiobj.h"
#include "qp/qcset.h"
#include "problem/lp.h"
#include "varno.h"

namespace {

constexpr int kCols = 7;

// The objectives of the problem: coefficients over all columns (0 = none),
// then the attributes. Objective 1 has columns 1, 3 and 6.
struct Objective {
  double coef[kCols];
  double offset, weight;
  int priority;
  double abstol, reltol;
  const char* name;
};

constexpr Objective kObjectives[] = {
    {{1, 0, 2, 0, 3, 0, 4}, 5.0, 2.0, 2, 1e-6, 0.01, "cost"},
    {{0, 1.5, 0, -2, 0, 0, 7}, -3.0, 1.0, 1, 0.0, 0.125, "risk"},
    {{9, 0, 8, 0, 0, 6, 0}, 0.25, -0.5, 0, 2.0, 0.0, "time"},
};
constexpr int kNumObjs = 3;

struct MoProblem : ProblemEnv {
  VRNLP lp = nullptr;
  MoProblem() {
    lp = VRNcreateprob(env, nullptr, "mo");
    build();
  }
  ~MoProblem() {
    if (lp != nullptr) EXPECT_EQ(VRNfreeprob(env, &lp), 0);
  }

  // One row over every column, named columns, and the three objectives.
  void build() {
    double obj[kCols] = {}, lb[kCols] = {}, ub[kCols], val[kCols];
    int beg[kCols], cnt[kCols], ind[kCols];
    char* names[kCols];
    std::vector<std::string> keep;
    for (int j = 0; j < kCols; ++j) {
      ub[j] = 10;
      val[j] = 1;
      beg[j] = j;
      cnt[j] = 1;
      ind[j] = 0;
      keep.push_back("x" + std::to_string(j));
    }
    for (int j = 0; j < kCols; ++j) names[j] = keep[j].data();
    const double rhs[1] = {20};
    const char sense[1] = {'L'};
    char row[] = "cap";
    char* rownames[1] = {row};
    ASSERT_EQ(VRNcopylpwnames(env, lp, kCols, 1, 1, obj, rhs, sense, beg, cnt, ind, val, lb, ub,
                              nullptr, names, rownames),
              0);
    ASSERT_EQ(VRNsetnumobjs(env, lp, kNumObjs), 0);
    for (int k = 0; k < kNumObjs; ++k) {
      const Objective& o = kObjectives[k];
      int all[kCols];
      for (int j = 0; j < kCols; ++j) all[j] = j;
      ASSERT_EQ(VRNmultiobjsetobj(env, lp, k, kCols, all, o.coef, o.offset, o.weight, o.priority,
                                  o.abstol, o.reltol, o.name),
                0)
          << errors;
    }
  }
};

std::string objname(VRNENV env, VRNLP lp, int k) {
  char buf[32];
  const int rc = VRNmultiobjgetname(env, lp, k, buf, sizeof buf, nullptr);
  return rc == 0 ? std::string(buf) : "<" + std::to_string(rc) + ">";
}

// The original number of each column, from its name "x<number>": a file
// reader may order the columns differently.
std::vector<int> original_columns(VRNENV env, VRNLP lp) {
  const int n = VRNgetnumcols(env, lp);
  std::vector<int> out;
  for (int j = 0; j < n; ++j) {
    char* name = nullptr;
    char store[16];
    int surplus = 0;
    EXPECT_EQ(VRNgetcolname(env, lp, &name, store, sizeof store, &surplus, j, j), 0);
    out.push_back(std::stoi(std::string(store).substr(1)));
  }
  return out;
}

// Every objective of lp against the table with only the columns in kept
// (original column numbers, in increasing order).
void expect_objectives(VRNENV env, VRNLP lp, std::vector<int> kept, const std::string& where) {
  ASSERT_EQ(VRNgetnumobjs(env, lp), kNumObjs) << where;
  const int n = static_cast<int>(kept.size());
  ASSERT_EQ(VRNgetnumcols(env, lp), n) << where;
  const std::vector<int> have = original_columns(env, lp);
  std::vector<int> sorted = have;
  std::sort(sorted.begin(), sorted.end());
  ASSERT_EQ(sorted, kept) << where;
  kept = have;
  for (int k = 0; k < kNumObjs; ++k) {
    const Objective& o = kObjectives[k];
    std::vector<double> coef(kCols, -99);
    double offset = 0, weight = 0, abstol = -1, reltol = -1;
    int priority = -9;
    ASSERT_EQ(VRNmultiobjgetobj(env, lp, k, coef.data(), 0, n - 1, &offset, &weight, &priority,
                                &abstol, &reltol),
              0)
        << where;
    for (int j = 0; j < n; ++j) {
      EXPECT_EQ(coef[j], o.coef[kept[j]]) << where << ": objective " << k << " column " << j;
    }
    EXPECT_EQ(offset, o.offset) << where << " " << k;
    EXPECT_EQ(weight, o.weight) << where << " " << k;
    EXPECT_EQ(priority, o.priority) << where << " " << k;
    EXPECT_EQ(abstol, o.abstol) << where << " " << k;
    EXPECT_EQ(reltol, o.reltol) << where << " " << k;
    EXPECT_EQ(objname(env, lp, k), o.name) << where;
  }
}

const std::vector<int> kAllCols = {0, 1, 2, 3, 4, 5, 6};

struct Deletion {
  const char* label;
  int (*run)(VRNENV, VRNLP);
  std::vector<int> kept;
};

const Deletion kDeletions[] = {
    {"range 2..4", [](VRNENV e, VRNLP lp) { return VRNdelcols(e, lp, 2, 4); }, {0, 1, 5, 6}},
    {"set 2, 3, 4",
     [](VRNENV e, VRNLP lp) {
       int del[kCols] = {0, 0, 1, 1, 1, 0, 0};
       return VRNdelsetcols(e, lp, del);
     },
     {0, 1, 5, 6}},
    {"set 0, 3, 6",
     [](VRNENV e, VRNLP lp) {
       int del[kCols] = {1, 0, 0, 1, 0, 0, 1};
       return VRNdelsetcols(e, lp, del);
     },
     {1, 2, 4, 5}},
    {"last column", [](VRNENV e, VRNLP lp) { return VRNdelcols(e, lp, 6, 6); },
     {0, 1, 2, 3, 4, 5}},
};

TEST(MultiobjFollow, DeletedColumnsLeaveTheOtherObjectivesRenumbered) {
  for (const Deletion& c : kDeletions) {
    MoProblem t;
    ASSERT_EQ(c.run(t.env, t.lp), 0) << c.label << t.errors;
    expect_objectives(t.env, t.lp, c.kept, c.label);
  }
  // The stored entries themselves: columns 1, 3, 6 of objective 1 with 2..4
  // gone leave columns 1 and 3 (the former 6), in order.
  MoProblem t;
  ASSERT_EQ(VRNdelcols(t.env, t.lp, 2, 4), 0);
  const vrnobjective& o = t.lp->data->objlist->objs[1];
  ASSERT_EQ(o.nz, 2);
  EXPECT_EQ(o.ind[0], 1);
  EXPECT_EQ(o.val[0], 1.5);
  EXPECT_EQ(o.ind[1], 3);
  EXPECT_EQ(o.val[1], 7.0);
}

// A set deletion allocates its map: each failure leaves every objective and
// the columns as they were.
TEST(MultiobjFollow, FailedSetDeletionChangesNothing) {
  for (int k = 1;; ++k) {
    MoProblem t;
    int del[kCols] = {0, 0, 1, 1, 1, 0, 0};
    t.alloc.arm(k, false);
    const int rc = VRNdelsetcols(t.env, t.lp, del);
    t.alloc.disarm();
    if (t.alloc.injected == 0) {
      EXPECT_EQ(rc, 0);
      expect_objectives(t.env, t.lp, {0, 1, 5, 6}, "unfailed");
      break;
    }
    if (rc == 0) continue;
    EXPECT_EQ(rc, 1001) << k;
    EXPECT_EQ(del[2], 1) << k;
    expect_objectives(t.env, t.lp, kAllCols, "failure " + std::to_string(k));
  }
}

TEST(MultiobjFollow, CloneKeepsEveryObjectiveAndIsIndependent) {
  MoProblem t;
  int status = -1;
  VRNLP copy = VRNcloneprob(t.env, t.lp, &status);
  ASSERT_EQ(status, 0) << t.errors;
  ASSERT_NE(copy, nullptr);
  expect_objectives(t.env, copy, kAllCols, "clone");
  // Changing the copy leaves the source alone, and the copy outlives it.
  const int col[1] = {0};
  const double one[1] = {1};
  ASSERT_EQ(VRNmultiobjsetobj(t.env, copy, 1, 1, col, one, NAN, 4.0, -1, NAN, NAN, "other"), 0);
  ASSERT_EQ(VRNdelcols(t.env, copy, 0, 0), 0);
  expect_objectives(t.env, t.lp, kAllCols, "source after the copy changed");
  EXPECT_EQ(VRNfreeprob(t.env, &t.lp), 0);
  EXPECT_EQ(objname(t.env, copy, 1), "other");
  EXPECT_EQ(VRNfreeprob(t.env, &copy), 0);
}

TEST(MultiobjFollow, FailedCloneLeaksNothing) {
  for (int k = 1;; ++k) {
    MoProblem t;
    int status = -1;
    t.alloc.arm(k, false);
    VRNLP copy = VRNcloneprob(t.env, t.lp, &status);
    t.alloc.disarm();
    if (t.alloc.injected == 0) {
      ASSERT_EQ(status, 0);
      expect_objectives(t.env, copy, kAllCols, "unfailed clone");
      EXPECT_EQ(VRNfreeprob(t.env, &copy), 0);
      break;
    }
    if (status == 0) {
      EXPECT_EQ(VRNfreeprob(t.env, &copy), 0);
      continue;
    }
    EXPECT_EQ(status, 1001) << k;
    EXPECT_EQ(copy, nullptr) << k;
    expect_objectives(t.env, t.lp, kAllCols, "source, failure " + std::to_string(k));
  }
}

TEST(MultiobjFollow, DeletingNamesDropsTheNamesOfEveryPart) {
  MoProblem t;
  ASSERT_EQ(VRNdelnames(t.env, t.lp), 0) << t.errors;
  for (int k = 0; k < kNumObjs; ++k) EXPECT_EQ(objname(t.env, t.lp, k), "<1219>");
  int index = -1;
  EXPECT_EQ(VRNmultiobjgetindex(t.env, t.lp, "risk", &index), 1210);
  // Naming one again gives the list names anew.
  ASSERT_EQ(VRNmultiobjchgattribs(t.env, t.lp, 2, NAN, NAN, -1, NAN, NAN, "again"), 0);
  EXPECT_EQ(objname(t.env, t.lp, 2), "again");

  // Every other part drops its names as well.
  MoProblem s;
  const int beg[1] = {0}, ind[2] = {0, 1};
  const double wt[2] = {1, 2}, bx[2] = {0, 1}, by[2] = {0, 1};
  char type[] = "1", sosname[] = "s";
  char* sosnames[1] = {sosname};
  ASSERT_EQ(VRNaddsos(s.env, s.lp, 1, 2, type, beg, ind, wt, sosnames), 0) << s.errors;
  ASSERT_EQ(VRNaddqconstr(s.env, s.lp, 1, 0, 1.0, 'L', ind, wt, nullptr, nullptr, nullptr, "q"),
            0)
      << s.errors;
  ASSERT_EQ(VRNaddpwl(s.env, s.lp, 2, 3, 0, 0, 2, bx, by, "pw"), 0) << s.errors;
  ASSERT_NE(s.lp->data->sos->names, nullptr);
  ASSERT_NE(s.lp->qconstrs->names, nullptr);
  int named_kinds = 0;
  for (const vrngckindslot& slot : s.lp->data->gcs->slots) named_kinds += slot.names != nullptr;
  ASSERT_EQ(named_kinds, 1);
  ASSERT_EQ(VRNdelnames(s.env, s.lp), 0) << s.errors;
  EXPECT_EQ(s.lp->data->sos->names, nullptr);
  EXPECT_EQ(s.lp->qconstrs->names, nullptr);
  for (const vrngckindslot& slot : s.lp->data->gcs->slots) EXPECT_EQ(slot.names, nullptr);
  EXPECT_EQ(objname(s.env, s.lp, 1), "<1219>");
  EXPECT_EQ(s.lp->data->colnames, nullptr);
}

// Permuting: map[old] = new, the entries sorted by column again; objective
// 0 holds no entries of its own.
TEST(MultiobjFollow, PermutationRenumbersAndSorts) {
  MoProblem t;
  vrnenv* env = t.env->internal;
  vrnmultiobj* list = t.lp->data->objlist;
  const int32_t map[kCols] = {6, 5, 4, 3, 2, 1, 0};
  multiobj_list_permute_cols(env, list, map);
  const vrnobjective& o = list->objs[1];
  ASSERT_EQ(o.nz, 3);
  const int32_t want_ind[3] = {0, 3, 5};
  const double want_val[3] = {7, -2, 1.5};
  for (int p = 0; p < 3; ++p) {
    EXPECT_EQ(o.ind[p], want_ind[p]);
    EXPECT_EQ(o.val[p], want_val[p]);
  }
  EXPECT_EQ(list->objs[0].nz, 0);
  multiobj_list_permute_cols(env, nullptr, map);  // no list: nothing
}

// A file read, columns deleted, written and read again: the objectives of
// the kept columns, in LP and MPS form.
TEST(MultiobjFollow, FileAfterDeletionReadsBackTheSame) {
  for (const char* file : {"mobj_follow.lp", "mobj_follow.mps"}) {
    const std::string first = testing::TempDir() + "first_" + file;
    const std::string second = testing::TempDir() + file;
    {
      MoProblem w;
      ASSERT_EQ(VRNwriteprob(w.env, w.lp, first.c_str(), nullptr), 0) << w.errors;
    }
    MoProblem r;
    ASSERT_EQ(VRNreadcopyprob(r.env, r.lp, first.c_str(), nullptr), 0) << r.errors;
    // x0 and x3 as a set, then x4 alone, wherever the reader put them.
    std::vector<int> orig = original_columns(r.env, r.lp);
    int del[kCols];
    for (int j = 0; j < kCols; ++j) del[j] = orig[j] == 0 || orig[j] == 3;
    ASSERT_EQ(VRNdelsetcols(r.env, r.lp, del), 0);
    orig = original_columns(r.env, r.lp);
    const int x4 = static_cast<int>(std::find(orig.begin(), orig.end(), 4) - orig.begin());
    ASSERT_EQ(VRNdelcols(r.env, r.lp, x4, x4), 0);
    ASSERT_EQ(VRNwriteprob(r.env, r.lp, second.c_str(), nullptr), 0) << r.errors;
    MoProblem back;
    ASSERT_EQ(VRNreadcopyprob(back.env, back.lp, second.c_str(), nullptr), 0) << back.errors;
    expect_objectives(back.env, back.lp, {1, 2, 5, 6}, file);
    std::remove(first.c_str());
    std::remove(second.c_str());
  }
}

}  // namespace
