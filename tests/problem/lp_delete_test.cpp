// Deletion cores on a problem carrying what the interface cannot show: a
// start with statuses, values and norms, dual norms of rows and columns,
// range columns, the slack list, names, column types, scaling and the
// protected-column list.
#include <gtest/gtest.h>

#include <string>

#include "lp_test_env.h"
#include "problem/lp_delete.h"
#include "problem/lp_scale.h"
#include "problem/names.h"

namespace {

// m rows, n columns: column j holds every row i with value i + 1 (so the
// value tells the original row), rows alternate 'L', 'G', 'E'; named.
struct DelCore : ::testing::Test {
  LpEnv e;
  vrnlp* lp = nullptr;

  void load(int n, int m, bool ranged = false) {
    lp = lp_create(e.env, nullptr, "p");
    ASSERT_NE(lp, nullptr);
    std::vector<double> obj(n), lb(n, 0.0), ub(n, 1.0), rhs(m), val, rng(m, 0.0);
    std::vector<int64_t> beg(n);
    std::vector<int32_t> cnt(n, m), ind;
    std::vector<char> sense(m);
    std::vector<std::string> cn(n), rn(m);
    std::vector<const char*> cp(n), rp(m);
    for (int j = 0; j < n; ++j) {
      obj[j] = j;
      beg[j] = int64_t{j} * m;
      cn[j] = "c" + std::to_string(j);
      cp[j] = cn[j].c_str();
      for (int i = 0; i < m; ++i) {
        ind.push_back(i);
        val.push_back(i + 1);
      }
    }
    for (int i = 0; i < m; ++i) {
      rhs[i] = i;
      sense[i] = "LGE"[i % 3];
      if (ranged && i % 3 == 2) {
        sense[i] = 'R';
        rng[i] = 1.0 + i;
      }
      rn[i] = "r" + std::to_string(i);
      rp[i] = rn[i].c_str();
    }
    ASSERT_EQ(lp_copylp(e.env, lp, n, m, 1, obj.data(), rhs.data(), sense.data(), beg.data(),
                        cnt.data(), ind.data(), val.data(), lb.data(), ub.data(),
                        ranged ? rng.data() : nullptr, cp.data(), rp.data()),
              0);
  }
  void TearDown() override { lp_free(e.env, &lp); }

  // A start with statuses and values equal to the index, dual norms given.
  void add_start(std::initializer_list<int32_t> heads) {
    ASSERT_EQ(lp_start_alloc(e.env, lp), 0);
    vrnstart* s = lp->start;
    const vrnlpdata* d = lp->data;
    s->cstat = e.array<int32_t>({}, d->col_cap);
    s->rstat = e.array<int32_t>({}, d->row_cap);
    s->cprim = e.array<double>({}, d->col_cap);
    s->rdual = e.array<double>({}, d->row_cap);
    for (int j = 0; j < d->cols; ++j) s->cstat[j] = j, s->cprim[j] = j;
    for (int i = 0; i < d->rows; ++i) s->rstat[i] = i, s->rdual[i] = i;
    s->dnorm = e.array<double>({}, d->row_cap);
    s->dnorm_head = e.array<int32_t>({}, d->row_cap);
    for (int32_t h : heads) {
      s->dnorm_head[s->ndnorm] = h;
      s->dnorm[s->ndnorm] = h;
      ++s->ndnorm;
    }
  }
  std::string rownames() {
    std::string s;
    for (int i = 0; i < names_count(lp->data->rownames); ++i) s += std::string(names_get(lp->data->rownames, i)) + " ";
    return s;
  }
  std::string colnames() {
    std::string s;
    for (int i = 0; i < names_count(lp->data->colnames); ++i) s += std::string(names_get(lp->data->colnames, i)) + " ";
    return s;
  }
};

TEST_F(DelCore, RowRangeRenumbersStartNormsAndNames) {
  load(2, 10);
  add_start({~7, 1, ~3, ~9, 0});
  ASSERT_EQ(lp_delrows(e.env, lp, 2, 4), 0);
  const vrnstart* s = lp->start;
  ASSERT_EQ(s->ndnorm, 4);
  EXPECT_EQ(s->dnorm_head[0], ~4) << "row 7 becomes row 4";
  EXPECT_EQ(s->dnorm[0], ~7);
  EXPECT_EQ(s->dnorm_head[1], 1) << "column entries stay";
  EXPECT_EQ(s->dnorm_head[2], ~6);
  EXPECT_EQ(s->dnorm_head[3], 0);
  EXPECT_EQ(s->rstat[2], 5);
  EXPECT_EQ(s->rdual[6], 9.0);
  EXPECT_EQ(rownames(), "r0 r1 r5 r6 r7 r8 r9 ");
  const vrnlpdata* d = lp->data;
  EXPECT_EQ(d->rows, 7);
  EXPECT_EQ(d->matcnt[1], 7);
  EXPECT_EQ(d->matind[d->matbeg[1] + 2], 2);
  EXPECT_EQ(d->matval[d->matbeg[1] + 2], 6.0) << "old row 5";
}

TEST_F(DelCore, SlackListFollowsTheRowsLeft) {
  load(1, 6);  // senses L G E L G E
  ASSERT_EQ(lp_build_slack_list(e.env, lp), 0);
  ASSERT_EQ(lp_delrows(e.env, lp, 1, 2), 0);  // L L G E
  const vrnlpdata* d = lp->data;
  ASSERT_EQ(d->slack_end - d->icols, 3);
  EXPECT_EQ(d->slack_row[1], 1);
  EXPECT_EQ(d->slack_row[2], 2);
  EXPECT_EQ(d->slack_sign[2], -1.0);
  EXPECT_EQ(d->nvars, d->slack_end);
}

TEST_F(DelCore, RangeColumnsFollowTheKeptColumns) {
  load(3, 3, true);  // row 2 ranged: one range column behind the structural ones
  ASSERT_EQ(lp_build_range_columns(e.env, lp), 0);
  ASSERT_EQ(lp->data->icols, 4);
  int32_t delstat[3] = {1, 0, 1};
  ASSERT_EQ(lp_delsetcols(e.env, lp, delstat), 0);
  const vrnlpdata* d = lp->data;
  EXPECT_EQ(d->cols, 1);
  EXPECT_EQ(d->icols, 2);
  EXPECT_EQ(d->obj[0], 1.0);
  EXPECT_EQ(d->matcnt[1], 1);
  EXPECT_EQ(d->matval[d->matbeg[1]], -1.0) << "the range column's coefficient";
  EXPECT_EQ(d->ub[1], 3.0);
  EXPECT_EQ(colnames(), "c1 ");
  // Deleting a row drops the built range columns until they are built again.
  ASSERT_EQ(lp_delrows(e.env, lp, 0, 0), 0);
  EXPECT_EQ(lp->data->icols, 1);
  EXPECT_EQ(lp->data->slacks_current, 0);
}

TEST_F(DelCore, ColumnSetRenumbersStartTypesAndProtectedColumns) {
  load(5, 2);
  ASSERT_EQ(mip_ctype_create(e.env, lp), 0);
  lp->data->ctype[1] = 'I';
  lp->data->ctype[2] = 'B';
  lp->data->noncont = 2;
  add_start({4, ~1, 1, 3});
  lp->protected_cols = static_cast<vrnprotected*>(mem_calloc(e.env->allocator, 1, sizeof(vrnprotected)));
  lp->protected_cols->ind = e.array<int32_t>({0, 1, 4}, 3);
  lp->protected_cols->count = 3;
  int32_t delstat[5] = {0, 1, 0, 1, 0};
  ASSERT_EQ(lp_delsetcols(e.env, lp, delstat), 0);
  EXPECT_EQ(std::vector<int32_t>(delstat, delstat + 5), (std::vector<int32_t>{0, -1, 1, -1, 2}));
  const vrnlpdata* d = lp->data;
  EXPECT_EQ(d->noncont, 1);
  EXPECT_EQ(d->ctype[1], 'B');
  EXPECT_EQ(lp->start->cstat[2], 4);
  EXPECT_EQ(lp->start->cprim[1], 2.0);
  ASSERT_EQ(lp->start->ndnorm, 2);
  EXPECT_EQ(lp->start->dnorm_head[0], 2);
  EXPECT_EQ(lp->start->dnorm_head[1], ~1);
  ASSERT_EQ(lp->protected_cols->count, 2);
  EXPECT_EQ(lp->protected_cols->ind[1], 2);
  EXPECT_EQ(colnames(), "c0 c2 c4 ");
}

TEST_F(DelCore, DeletingEverythingDropsNamesAndScaling) {
  load(2, 3);
  lp->data->matval[0] = 1024.0;  // something to scale
  lp_scale(e.env, lp, 0);
  ASSERT_TRUE(lp_is_scaled(lp));
  ASSERT_EQ(lp_delrows(e.env, lp, 0, 2), 0);
  EXPECT_EQ(lp->data->rownames, nullptr);
  EXPECT_EQ(lp->data->rowscale, nullptr);
  EXPECT_EQ(lp->data->scale_mode, -1);
  ASSERT_EQ(lp_delcols(e.env, lp, 0, 1), 0);
  EXPECT_EQ(lp->data->colnames, nullptr);
}

TEST_F(DelCore, PartsThatCannotBeRenumberedAreRefusedUntouched) {
  load(2, 2);
  int marker = 0;
  lp->data->indicators = reinterpret_cast<vrnindicators*>(&marker);
  int32_t delstat[2] = {1, 1};
  EXPECT_EQ(lp_delsetcols(e.env, lp, delstat), 1811);
  EXPECT_EQ(lp_delcols(e.env, lp, 0, 0), 1811);
  EXPECT_EQ(delstat[0], 1);
  EXPECT_EQ(lp->data->cols, 2);
  EXPECT_EQ(lp_delrows(e.env, lp, 0, 0), 0) << "rows do not touch indicator columns";
  lp->data->indicators = nullptr;
}

}  // namespace
