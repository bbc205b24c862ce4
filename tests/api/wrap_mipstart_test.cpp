// MIP starts through the exported functions: entries stored once per column
// in column order, merging changes, names, deletions, column deletion
// renumbering the entries, clones carrying the starts, and a refused
// addition keeping the starts held before.
#include <gtest/gtest.h>

#include <vector>

#include "problem_test_env.h"

namespace {

struct Start {
  std::vector<int> ind;
  std::vector<double> val;
  int effort = -99;
};

class WrapMipStart : public ::testing::Test {
 protected:
  void SetUp() override {
    lp = VRNcreateprob(e.env, nullptr, "ms");
    const char ctype[] = "CICIBCCCCC";
    ASSERT_EQ(VRNnewcols(e.env, lp, 10, nullptr, nullptr, nullptr, ctype, nullptr), 0);
  }
  void TearDown() override { EXPECT_EQ(VRNfreeprob(e.env, &lp), 0); }

  std::vector<Start> read(VRNLP p = nullptr) {
    if (p == nullptr) p = lp;
    std::vector<Start> out;
    const int n = VRNgetnummipstarts(e.env, p);
    if (n == 0) return out;
    int nz = 0, surplus = 0;
    std::vector<int> beg(n), ind(10 * n), eff(n);
    std::vector<double> val(10 * n);
    EXPECT_EQ(VRNgetmipstarts(e.env, p, &nz, beg.data(), ind.data(), val.data(), eff.data(),
                              10 * n, &surplus, 0, n - 1),
              0);
    for (int s = 0; s < n; ++s) {
      const int end = s + 1 < n ? beg[s + 1] : nz;
      Start st;
      st.ind.assign(ind.begin() + beg[s], ind.begin() + end);
      st.val.assign(val.begin() + beg[s], val.begin() + end);
      st.effort = eff[s];
      out.push_back(st);
    }
    return out;
  }

  // Two starts: {7:1, 2:5, 7:3} (column 7 twice) and {0:4, 5:6}, effort 3 and 0.
  int add_two(char** names = nullptr) {
    const int beg[] = {0, 3};
    const int ind[] = {7, 2, 7, 0, 5};
    const double val[] = {1, 5, 3, 4, 6};
    const int eff[] = {3, 0};
    return VRNaddmipstarts(e.env, lp, 2, 5, beg, ind, val, eff, names);
  }

  ProblemEnv e;
  VRNLP lp = nullptr;
};

TEST_F(WrapMipStart, EntriesComeBackOncePerColumnInColumnOrderAndChangesMerge) {
  ASSERT_EQ(add_two(), 0);
  auto s = read();
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].ind, (std::vector<int>{2, 7}));
  EXPECT_EQ(s[0].val, (std::vector<double>{5, 3}));
  EXPECT_EQ(s[0].effort, 3);
  EXPECT_EQ(s[1].ind, (std::vector<int>{0, 5}));

  // A new value replaces the old one; other columns stay; effort set.
  const int list[] = {1};
  const int beg[] = {0};
  const int ind[] = {5, 9};
  const double val[] = {8, 1};
  const int eff[] = {5};
  ASSERT_EQ(VRNchgmipstarts(e.env, lp, 1, list, 2, beg, ind, val, eff), 0);
  s = read();
  EXPECT_EQ(s[1].ind, (std::vector<int>{0, 5, 9}));
  EXPECT_EQ(s[1].val, (std::vector<double>{4, 8, 1}));
  EXPECT_EQ(s[1].effort, 5);

  // Without entries and effort levels: empty starts with effort 0.
  const int beg0[] = {0, 0};
  ASSERT_EQ(VRNaddmipstarts(e.env, lp, 2, 0, beg0, nullptr, nullptr, nullptr, nullptr), 0);
  s = read();
  ASSERT_EQ(s.size(), 4u);
  EXPECT_TRUE(s[3].ind.empty());
  EXPECT_EQ(s[3].effort, 0);

  // Too little space: 1207, the surplus says by how much, no entries.
  int nz = -1, surplus = 0;
  std::vector<int> b(4), i(10);
  std::vector<double> v(10);
  EXPECT_EQ(VRNgetmipstarts(e.env, lp, &nz, b.data(), i.data(), v.data(), nullptr, 2, &surplus,
                            0, 3),
            1207);
  EXPECT_EQ(nz, 0);
  EXPECT_EQ(surplus, -3);
}

TEST_F(WrapMipStart, RefusedAdditionsKeepTheStartsHeldBefore) {
  ASSERT_EQ(add_two(), 0);
  const int beg[] = {0};
  const int bad_col[] = {10};
  const double val[] = {1};
  EXPECT_EQ(VRNaddmipstarts(e.env, lp, 1, 1, beg, bad_col, val, nullptr, nullptr), 1201);
  EXPECT_EQ(VRNaddmipstarts(e.env, lp, 1, 0, nullptr, nullptr, nullptr, nullptr, nullptr), 1003);
  EXPECT_EQ(read().size(), 2u);
  const int list[] = {2};
  const int ok_col[] = {1};
  EXPECT_EQ(VRNchgmipstarts(e.env, lp, 1, list, 1, beg, ok_col, val, nullptr), 1200);
  EXPECT_EQ(read()[0].ind, (std::vector<int>{2, 7}));
}

TEST_F(WrapMipStart, NamesDefaultForEarlierStartsOnceOneIsNamed) {
  ASSERT_EQ(add_two(), 0);
  int idx = -1;
  EXPECT_EQ(VRNgetmipstartindex(e.env, lp, "m1", &idx), 1219);
  char* name = const_cast<char*>("late");
  const int beg[] = {0};
  ASSERT_EQ(VRNaddmipstarts(e.env, lp, 1, 0, beg, nullptr, nullptr, nullptr, &name), 0);
  char* ptr[3];
  char store[32];
  int surplus = 0;
  ASSERT_EQ(VRNgetmipstartname(e.env, lp, ptr, store, sizeof store, &surplus, 0, 2), 0);
  EXPECT_STREQ(ptr[0], "m1");
  EXPECT_STREQ(ptr[1], "m2");
  EXPECT_STREQ(ptr[2], "late");
  EXPECT_EQ(VRNgetmipstartindex(e.env, lp, "late", &idx), 0);
  EXPECT_EQ(idx, 2);
  EXPECT_EQ(VRNgetmipstartindex(e.env, lp, "none", &idx), 1210);
}

TEST_F(WrapMipStart, DeletionsRemoveStartsAndTheLastOneTheSet) {
  ASSERT_EQ(add_two(), 0);
  EXPECT_EQ(VRNdelmipstarts(e.env, lp, 1, 0), 1200);
  ASSERT_EQ(VRNdelmipstarts(e.env, lp, 0, 0), 0);
  ASSERT_EQ(read().size(), 1u);
  EXPECT_EQ(read()[0].ind, (std::vector<int>{0, 5}));
  ASSERT_EQ(add_two(), 0);
  int del[] = {1, 0, 1};
  ASSERT_EQ(VRNdelsetmipstarts(e.env, lp, del), 0);
  EXPECT_EQ(del[0], -1);
  EXPECT_EQ(del[1], 0);
  EXPECT_EQ(del[2], -1);
  ASSERT_EQ(VRNdelmipstarts(e.env, lp, 0, 0), 0);
  int nz = 0, surplus = 0;
  EXPECT_EQ(VRNgetmipstarts(e.env, lp, &nz, nullptr, nullptr, nullptr, nullptr, 0, &surplus, 0,
                            -1),
            3020);
  EXPECT_EQ(VRNdelmipstarts(e.env, lp, 0, 0), 3020);
}

TEST_F(WrapMipStart, ColumnDeletionRenumbersAndDropsEntries) {
  const int beg[] = {0};
  const int ind[] = {2, 3, 5, 7};
  const double val[] = {1, 2, 3, 4};
  ASSERT_EQ(VRNaddmipstarts(e.env, lp, 1, 4, beg, ind, val, nullptr, nullptr), 0);
  ASSERT_EQ(VRNdelcols(e.env, lp, 3, 5), 0);
  EXPECT_EQ(read()[0].ind, (std::vector<int>{2, 4}));
  EXPECT_EQ(read()[0].val, (std::vector<double>{1, 4}));
  int mark[7] = {1, 0, 0, 0, 0, 0, 0};
  ASSERT_EQ(VRNdelsetcols(e.env, lp, mark), 0);
  EXPECT_EQ(read()[0].ind, (std::vector<int>{1, 3}));
}

TEST_F(WrapMipStart, ClonesCarryStartsAndContinuousProblemsHaveNone) {
  char* names[] = {const_cast<char*>("a"), const_cast<char*>("b")};
  ASSERT_EQ(add_two(names), 0);
  int status = -1;
  VRNLP copy = VRNcloneprob(e.env, lp, &status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(read(copy)[1].val, read()[1].val);
  int idx = -1;
  EXPECT_EQ(VRNgetmipstartindex(e.env, copy, "b", &idx), 0);
  EXPECT_EQ(idx, 1);
  EXPECT_EQ(VRNfreeprob(e.env, &copy), 0);

  ASSERT_EQ(VRNchgprobtype(e.env, lp, 0), 0);
  EXPECT_EQ(VRNgetnummipstarts(e.env, lp), 0);
  EXPECT_EQ(add_two(), 3003);
  ASSERT_EQ(VRNchgprobtype(e.env, lp, 1), 0);
  EXPECT_EQ(VRNgetnummipstarts(e.env, lp), 0);
}

}  // namespace
