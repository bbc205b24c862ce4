// The row-wise copy of the nonbasic matrix against a brute-force transpose
// of the working matrix: after building and after random sequences of
// insertions, removals and sign changes every row holds exactly the signed
// entries of the nonbasic variables that are not taken out. The full form
// on wide problems, hiding and showing rows, and the bad-input answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "random_lp.h"
#include "simplex/hidden_rows.h"
#include "simplex/rowmat.h"
#include "simplex/spx_state.h"

namespace {

using Entries = std::vector<std::pair<int, double>>;

// Rows of the working matrix [A | range columns | slacks] as the nonbasic
// form must hold them (full: every variable, unsigned), sorted.
std::vector<Entries> transpose(const vrnlp* lp, bool full) {
  const vrnlpdata* d = lp->data;
  std::vector<Entries> rows(d->rows);
  const int32_t* st = lp->sol->stat;
  auto out = [&](int j) {
    return lp->work != nullptr && lp->work->flags_in_use && lp->work->flags[j] == 2;
  };
  for (int j = 0; j < d->icols; ++j) {
    if (out(j) || (!full && st[j] == 1)) continue;
    for (int64_t p = d->matbeg[j]; p < d->matbeg[j] + d->matcnt[j]; ++p) {
      const double a = !full && st[j] == 2 ? -d->matval[p] : d->matval[p];
      rows[d->matind[p]].push_back({j, a});
    }
  }
  for (int j = d->icols; j < d->slack_end; ++j) {
    if (!full && st[j] == 1) continue;
    rows[d->slack_row[j - d->icols]].push_back({j, d->slack_sign[j - d->icols]});
  }
  for (Entries& r : rows) std::sort(r.begin(), r.end());
  return rows;
}

std::vector<Entries> copy_rows(const vrnrowmat* rm) {
  std::vector<Entries> rows(rm->rows);
  for (int r = 0; r < rm->rows; ++r) {
    for (int64_t p = rm->start[r]; p < rm->end[r]; ++p) rows[r].push_back({rm->index[p], rm->value[p]});
    std::sort(rows[r].begin(), rows[r].end());
  }
  return rows;
}

struct FixtureRowmat {
  SpxEnv e;
  RandomLp gen;
  VRNLP lp = nullptr;
  explicit FixtureRowmat(uint32_t seed, int m = 8, int n = 12) : gen(seed) {
    lp = gen.make(m, n, 0.4).load(e);
    give_basis(e, lp, VRN_SOL_DUAL, std::vector<int>(lp->data->rows, 0), gen.statuses(lp));
    EXPECT_EQ(lp_work_init(e.env, lp, lp->data->slack_end, 0.01), 0);
    lp->work->flags_in_use = 1;
  }
  ~FixtureRowmat() { EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0); }
  int32_t* stat() { return lp->sol->stat; }
};

TEST(Rowmat, RandomUpdateSequencesKeepTheSignedNonbasicEntries) {
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    FixtureRowmat f(seed);
    vrnlpdata* d = f.lp->data;
    // Some columns taken out (fixed) before the build.
    for (int j = 0; j < d->icols; ++j) {
      if (f.gen.pick(0, 7) == 0) f.lp->work->flags[j] = 2;
    }
    ASSERT_EQ(rowmat_build(f.e.env, f.lp), 0);
    ASSERT_EQ(f.lp->rowmat->sections, 0);
    ASSERT_EQ(copy_rows(f.lp->rowmat), transpose(f.lp, false)) << seed;
    detclock* t = lp_ticks(f.e.env);
    std::vector<int32_t> mark(d->slack_end, 0);
    for (int step = 0; step < 60; ++step) {
      const int j = f.gen.pick(0, d->slack_end - 1);
      int32_t& st = f.stat()[j];
      const bool stored = j < d->icols;
      switch (f.gen.pick(0, 3)) {
        case 0:  // enters the basis
          if (st == 1) break;
          st = 1;
          rowmat_remove_col(f.lp, j, t);
          break;
        case 1:  // leaves it, at either bound
          if (st != 1) break;
          st = stored && f.gen.pick(0, 1) ? 2 : 0;
          rowmat_add_col(f.lp, j, t);
          break;
        case 2:  // a bound flip
          if (!stored || (st != 0 && st != 2)) break;
          st = 2 - st;
          rowmat_negate_col(f.lp, j, t);
          break;
        default: {  // several flips at once
          std::vector<int32_t> list;
          for (int k = 0; k < d->icols; ++k) {
            int32_t& s = f.stat()[k];
            if ((s == 0 || s == 2) && f.gen.pick(0, 2) == 0) {
              s = 2 - s;
              list.push_back(k);
            }
          }
          rowmat_negate_cols(f.lp, static_cast<int32_t>(list.size()), list.data(), mark.data(), t);
          EXPECT_TRUE(std::all_of(mark.begin(), mark.end(), [](int32_t v) { return v == 0; }));
        }
      }
      ASSERT_EQ(copy_rows(f.lp->rowmat), transpose(f.lp, false)) << seed << " step " << step;
    }
  }
}

// A whole-copy flip (the listed columns hold more than 1.5 m entries).
TEST(Rowmat, ManyFlipsAtOnceTakeTheScanningPath) {
  FixtureRowmat f(7, 4, 20);
  vrnlpdata* d = f.lp->data;
  ASSERT_EQ(rowmat_build(f.e.env, f.lp), 0);
  std::vector<int32_t> list, mark(d->slack_end, 0);
  int64_t entries = 0;
  for (int k = 0; k < d->icols; ++k) {
    int32_t& s = f.stat()[k];
    if (s != 0 && s != 2) continue;
    s = 2 - s;
    list.push_back(k);
    entries += d->matcnt[k];
  }
  ASSERT_GT(entries, 6);
  rowmat_negate_cols(f.lp, static_cast<int32_t>(list.size()), list.data(), mark.data(),
                     lp_ticks(f.e.env));
  EXPECT_EQ(copy_rows(f.lp->rowmat), transpose(f.lp, false));
}

TEST(Rowmat, BoundsPairReservesRoomOnlyForColumnsNotFixedInIt) {
  FixtureRowmat f(3);
  vrnlpdata* d = f.lp->data;
  std::vector<double> lo(d->lb, d->lb + d->icols), up(d->ub, d->ub + d->icols);
  int fixed_in_pair = -1, only_flagged = -1;
  for (int j = 0; j < d->icols && (fixed_in_pair < 0 || only_flagged < 0); ++j) {
    if (d->matcnt[j] == 0) continue;
    if (fixed_in_pair < 0) {
      fixed_in_pair = j;
      lo[j] = up[j] = 1.0;
    } else {
      only_flagged = j;
    }
    f.lp->work->flags[j] = 2;
    f.stat()[j] = 0;
  }
  ASSERT_GE(only_flagged, 0);
  vrnlinkrec link{};
  link.pair_lb = lo.data();
  link.pair_ub = up.data();
  link.fixed_count = -1;
  f.lp->linkrec = &link;
  ASSERT_EQ(rowmat_build(f.e.env, f.lp), 0);
  EXPECT_EQ(link.fixed_count, 1);
  int64_t room = 0;
  for (int j = 0; j < d->icols; ++j) room += j == fixed_in_pair ? 0 : d->matcnt[j];
  room += d->slack_end - d->icols;
  EXPECT_EQ(f.lp->rowmat->capacity, room);
  EXPECT_EQ(copy_rows(f.lp->rowmat), transpose(f.lp, false));
  // Taken out, it never enters, whatever its status says.
  rowmat_add_col(f.lp, only_flagged, lp_ticks(f.e.env));
  EXPECT_EQ(copy_rows(f.lp->rowmat), transpose(f.lp, false));
  f.lp->linkrec = nullptr;
}

TEST(Rowmat, TooSmallACopyIsReplacedOnce) {
  FixtureRowmat f(11);
  ASSERT_EQ(rowmat_alloc_empty(f.e.env, f.lp, 2), 0);
  ASSERT_EQ(rowmat_fill(f.e.env, f.lp->rowmat, f.lp, nullptr, nullptr, kRowmatNonbasic), 0);
  EXPECT_TRUE(f.lp->rowmat->valid);
  EXPECT_EQ(copy_rows(f.lp->rowmat), transpose(f.lp, false));
  // Invalidated: rebuilt on the same storage.
  const vrnrowmat* before = f.lp->rowmat;
  lp_invalidate(f.e.env, f.lp, 55);
  EXPECT_FALSE(f.lp->rowmat->valid);
  ASSERT_EQ(rowmat_build(f.e.env, f.lp), 0);
  EXPECT_EQ(f.lp->rowmat, before);
}

// A wide model: 4 rows, one entry of 2.0 per column (no row of all ones).
Model wide(int n) {
  Model m;
  m.rhs = {1, 2, 3, 4};
  m.sense = "LLGE";
  m.obj.assign(n, 1.0);
  m.lb.assign(n, 0.0);
  m.ub.assign(n, 1.0);
  m.cols.assign(n, std::vector<double>(4, 0.0));
  for (int j = 0; j < n; ++j) m.cols[j][j % 4] = 2.0;
  return m;
}

struct WideCase {
  int columns;
  int sections;  // 0: the nonbasic form
};

class WideForm : public ::testing::TestWithParam<WideCase> {};

TEST_P(WideForm, FullFormOnlyBeyondTheSizeRule) {
  SpxEnv e;
  VRNLP lp = wide(GetParam().columns).load(e);
  std::vector<int> st(lp->data->slack_end, 0);
  for (size_t j = 0; j < st.size(); j += 3) st[j] = 1;
  give_basis(e, lp, VRN_SOL_DUAL, {0, 3, 6, 9}, st);
  ASSERT_EQ(rowmat_build(e.env, lp), 0);
  vrnrowmat* rm = lp->rowmat;
  ASSERT_EQ(rm->sections, GetParam().sections);
  if (rm->sections == 0) {
    EXPECT_EQ(copy_rows(rm), transpose(lp, false));
  } else {
    EXPECT_EQ(copy_rows(rm), transpose(lp, true));
    const int64_t w = lp->data->slack_end / rm->sections;
    for (int r = 0; r < 4; ++r) {
      EXPECT_TRUE(std::is_sorted(rm->index + rm->start[r], rm->index + rm->end[r]));
      EXPECT_EQ(rm->section[r], rm->start[r]);
      EXPECT_EQ(rm->section[rm->sections * 4 + r], rm->end[r]);
      for (int s = 0; s < rm->sections; ++s) {
        for (int64_t p = rm->section[s * 4 + r]; p < rm->section[(s + 1) * 4 + r]; ++p) {
          EXPECT_GE(rm->index[p], s * w);
          if (s + 1 < rm->sections) EXPECT_LT(rm->index[p], (s + 1) * w);
        }
      }
    }
    // The full form is never updated.
    const std::vector<Entries> rows = copy_rows(rm);
    detclock* t = lp_ticks(e.env);
    lp->sol->stat[1] = 1;
    rowmat_remove_col(lp, 1, t);
    lp->sol->stat[0] = 2;
    rowmat_add_col(lp, 0, t);
    rowmat_negate_col(lp, 2, t);
    int32_t list[] = {4, 5};
    std::vector<int32_t> mark(lp->data->slack_end, 0);
    rowmat_negate_cols(lp, 2, list, mark.data(), t);
    EXPECT_EQ(copy_rows(rm), rows);
    // Row 0 hidden (its slack basic) and shown again: the same entries in
    // the same order, and the same sections.
    const int32_t slack0 = lp->data->icols;
    lp->sol->stat[slack0] = 1;
    ASSERT_EQ(lp_hide_rows_begin(e.env, lp), 0);
    const std::vector<int64_t> sections(rm->section, rm->section + 4 * (rm->sections + 1));
    const std::vector<int32_t> row0(rm->index + rm->start[0], rm->index + rm->end[0]);
    int32_t hidden_row = 0;
    ASSERT_EQ(rowmat_hide_rows(e.env, lp, 1, &hidden_row), 0);
    EXPECT_EQ(rm->end[0], rm->start[0] + 1);
    EXPECT_GE(rm->index[rm->start[0]], lp->data->icols);  // a logical stays in view
    for (int s = 1; s <= rm->sections; ++s) EXPECT_EQ(rm->section[s * 4], rm->section[0]);
    std::vector<int32_t> cols(lp->data->icols), counts(lp->data->icols, 0);
    const int32_t listed = rowmat_show_rows(e.env, lp, 1, &hidden_row, cols.data(), counts.data());
    EXPECT_EQ(listed, static_cast<int32_t>(row0.size()) - 1);  // every column but the slack
    EXPECT_EQ(std::vector<int32_t>(rm->index + rm->start[0], rm->index + rm->end[0]), row0);
    EXPECT_EQ(std::vector<int64_t>(rm->section, rm->section + 4 * (rm->sections + 1)), sections);
    for (int k = 0; k < listed; ++k) counts[cols[k]] = 0;
    lp_hide_rows_end(e.env, lp);
  }
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, WideForm,
                         ::testing::Values(WideCase{24576, 0}, WideCase{24577, 3}));

// Hidden rows inside a period: a row whose logical is basic goes out of the
// copy's view and comes back with exactly its nonbasic entries.
TEST(Rowmat, HidingThenShowingARowRestoresItsEntries) {
  int hidden = 0;
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    FixtureRowmat f(seed, 8, 12);
    vrnlpdata* d = f.lp->data;
    ASSERT_EQ(lp_hide_rows_begin(f.e.env, f.lp), 0);
    ASSERT_EQ(rowmat_build(f.e.env, f.lp), 0);
    const std::vector<Entries> before = copy_rows(f.lp->rowmat);
    // Rows whose slack is basic.
    std::vector<int32_t> rows;
    for (int j = d->icols; j < d->slack_end; ++j) {
      if (f.stat()[j] == 1) rows.push_back(d->slack_row[j - d->icols]);
    }
    if (rows.empty()) {
      lp_hide_rows_end(f.e.env, f.lp);
      continue;
    }
    ASSERT_EQ(rowmat_hide_rows(f.e.env, f.lp, static_cast<int32_t>(rows.size()), rows.data()), 0);
    hidden += static_cast<int>(rows.size());
    for (int32_t r : rows) {
      EXPECT_EQ(f.lp->rowmat->end[r], f.lp->rowmat->start[r]) << "row " << r << " out of view";
    }
    std::vector<int32_t> cols(d->icols), counts(d->icols, 0);
    const int32_t listed = rowmat_show_rows(f.e.env, f.lp, static_cast<int32_t>(rows.size()),
                                            rows.data(), cols.data(), counts.data());
    EXPECT_EQ(copy_rows(f.lp->rowmat), before) << seed;
    int64_t counted = 0;
    for (int k = 0; k < listed; ++k) counted += counts[cols[k]];
    int64_t structural = 0;
    for (int32_t r : rows) {
      for (int j = 0; j < d->icols; ++j) {
        for (int64_t p = d->matbeg[j]; p < d->matbeg[j] + d->matcnt[j]; ++p) {
          structural += d->matind[p] == r;
        }
      }
    }
    EXPECT_EQ(counted, structural);
    lp_hide_rows_end(f.e.env, f.lp);
  }
  EXPECT_GT(hidden, 5);
}

TEST(Rowmat, BadInputAndEmptyProblems) {
  SpxEnv e;
  vrnlp broken{};
  EXPECT_EQ(rowmat_build(e.env, &broken), 1009);
  EXPECT_EQ(rowmat_build(e.env, nullptr), 1009);
  int status = 0;
  vrnlp* empty = lp_create(e.env, &status, "empty");
  Model cols_only;
  cols_only.obj = {1.0, 2.0};
  cols_only.cols = {{}, {}};
  cols_only.lb = {0.0, 0.0};
  cols_only.ub = {1.0, 1.0};
  VRNLP no_rows = cols_only.load(e, "no_rows");
  Model rows_only;
  rows_only.rhs = {1.0, 2.0};
  rows_only.sense = "LG";
  VRNLP no_cols = rows_only.load(e, "no_cols");
  for (vrnlp* lp : {empty, static_cast<vrnlp*>(no_rows), static_cast<vrnlp*>(no_cols)}) {
    give_basis(e, lp, VRN_SOL_DUAL, std::vector<int>(lp->data->rows, 0),
               std::vector<int>(lp->data->slack_end, 0));
    ASSERT_EQ(rowmat_build(e.env, lp), 0);
    detclock* t = lp_ticks(e.env);
    for (int j = 0; j < lp->data->slack_end; ++j) {
      rowmat_remove_col(lp, j, t);
      rowmat_add_col(lp, j, t);
      rowmat_negate_col(lp, j, t);
    }
    EXPECT_EQ(copy_rows(lp->rowmat), transpose(lp, false));
    ASSERT_EQ(rowmat_realloc_accumulator(e.env, lp), 0);
    ASSERT_EQ(lp_hide_rows_begin(e.env, lp), 0);
    lp_hide_rows_end(e.env, lp);
    rowmat_free(e.env, lp);
    EXPECT_EQ(lp->rowmat, nullptr);
  }
  lp_free(e.env, &empty);
  EXPECT_EQ(VRNfreeprob(e.handle, &no_rows), 0);
  EXPECT_EQ(VRNfreeprob(e.handle, &no_cols), 0);
}

TEST(Rowmat, EveryAllocationFailureLeavesNoCopy) {
  for (int k = 1;; ++k) {
    FixtureRowmat f(5);
    f.e.alloc.arm(k, false);
    const int rc = rowmat_build(f.e.env, f.lp);
    const int64_t injected = f.e.alloc.injected;
    f.e.alloc.disarm();
    if (injected == 0) {
      EXPECT_EQ(rc, 0);
      break;
    }
    EXPECT_EQ(rc, 1001);
    EXPECT_EQ(f.lp->rowmat, nullptr);
  }
}

}  // namespace
