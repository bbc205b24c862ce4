// A hand-made state of the second procedure's core after k pivots, for the
// admission and row-wise L tests: candidates are the first columns of a
// small matrix, pivots are taken by dense elimination in the test (the L
// columns written downward from the top of the shared file, the U rows and
// active rows laid out below with their largest entry first), and the
// column file holds the open rows of every open candidate.
#pragma once

#include <gtest/gtest.h>
#include <math.h>

#include <algorithm>
#include <vector>

#include "factor/factor_arrays.h"
#include "factor/factor_cand_impl.h"
#include "factor_test_env.h"

namespace lu2test {

using C = varno::FactorCopyA;
using St = varno::Lu2State<C>;
using Ops = varno::Lu2<C>;
using Eng = varno::FactorEngine<C>;

struct Core {
  ftest::FactorEnv& fe;
  vrnlp* lp = nullptr;
  varno::FactorRec<C>* f = nullptr;
  St st{};
  int32_t m = 0, ncand = 0;
  std::vector<std::vector<double>> a;             // active values, a[row][candidate]
  std::vector<std::vector<std::pair<int32_t, double>>> urow;  // U row of each pivoted row
  std::vector<int32_t> cand, rowdone, coldone, rpend, colcnt, pending, marks, prow, pcol;
  std::vector<int64_t> cf_beg;
  std::vector<double> rowpri, colpri, growth;
  std::vector<int64_t> lr_beg;
  std::vector<int32_t> lr_cnt, lr_room;
  varno::Lu2Lrows lr{};
  double fill_c = 1.0, fill_r = 1.0;
  int32_t gap = 0;  // free slots materialize leaves after each row

  // ncand candidates (matrix columns 0 .. ncand-1) and room for `room`;
  // the shared file holds rf_cap slots, the column file cf_cap.
  Core(ftest::FactorEnv& e, const ftest::Matrix& mat, int32_t nc, int32_t room, int64_t rf_cap,
       int64_t cf_cap)
      : fe(e), m(mat.m), ncand(nc) {
    lp = e.problem(mat);
    EXPECT_EQ(Eng::create(e.env, lp), 0);
    f = reinterpret_cast<varno::FactorRec<C>*>(lp->factor);
    EXPECT_TRUE(varno::factor_detail::resize_array(f->alloc, &f->rf_ind, rf_cap + 1));
    EXPECT_TRUE(varno::factor_detail::resize_array(f->alloc, &f->rf_val, rf_cap));
    std::fill(f->rf_ind, f->rf_ind + rf_cap + 1, -1);
    f->lind = f->rf_ind;
    f->lval = f->rf_val;
    f->rf_cap = rf_cap;
    a.assign(m, std::vector<double>(nc, 0.0));
    for (int32_t j = 0; j < nc; ++j) {
      for (size_t t = 0; t < mat.cols[j].rows.size(); ++t) {
        a[mat.cols[j].rows[t]][j] = mat.cols[j].vals[t];
      }
    }
    urow.resize(m);
    cand.assign(room, -1);
    for (int32_t j = 0; j < nc; ++j) cand[j] = j;
    rowdone.assign(m, 0);
    coldone.assign(room, 0);
    rpend.assign(m, 0);
    colcnt.assign(room, 0);
    pending.assign(room, 0);
    marks.assign(std::max(m, room), 0);
    cf_beg.assign(room + 1, -1);
    rowpri.assign(m, 0.0);
    colpri.assign(lp->data->nvars, 1.0);
    growth.assign(lp->data->nvars, 1.0);
    lr_beg.assign(m, 0);
    lr_cnt.assign(m, 0);
    lr_room.assign(m, 0);
    lr.beg = lr_beg.data();
    lr.cnt = lr_cnt.data();
    lr.room = lr_room.data();
    st.env = e.env;
    st.lp = lp;
    st.f = f;
    st.clock = varno::factor_clock(e.env);
    st.m = m;
    st.room = room;
    st.c = nc;
    st.cand = cand.data();
    st.cut = 1.0;
    st.u = 1e-12;
    st.tol = 1e-9;
    st.rowpri = rowpri.data();
    st.colpri = colpri.data();
    st.growth = growth.data();
    st.tick_limit = ~uint64_t{0};
    st.fill_col = &fill_c;
    st.fill_row = &fill_r;
    st.rowdone = rowdone.data();
    st.coldone = coldone.data();
    st.rpend = rpend.data();
    st.rf_cap = rf_cap;
    st.ltop = rf_cap - 1;
    EXPECT_TRUE(varno::factor_detail::resize_array(f->alloc, &st.cf, cf_cap + 1));
    st.cf_beg = cf_beg.data();
    st.cf_cap = cf_cap;
    st.colcnt = colcnt.data();
    st.pending = pending.data();
    st.marks = marks.data();
    st.lrows = &lr;
    EXPECT_EQ(varno::factor_cand_create(e.env, room, m, 'c', &st.cset), 0);
    EXPECT_EQ(varno::factor_cand_create(e.env, m, room, 'r', &st.rset), 0);
  }
  ~Core() {
    mem_free_null(fe.env->allocator, &st.cf);
    mem_free_null(fe.env->allocator, &lr.step);
    mem_free_null(fe.env->allocator, &lr.val);
    varno::factor_cand_free(fe.env, &st.cset);
    varno::factor_cand_free(fe.env, &st.rset);
  }

  // Pivot on (row i, candidate j): the L column (open rows with an entry)
  // goes below the L top, the open rows are updated, row i becomes a U row.
  void pivot(int32_t i, int32_t j) {
    const int32_t k = st.k;
    const double piv = a[i][j];
    ASSERT_NE(piv, 0.0);
    int32_t n = 0;
    for (int32_t r = 0; r < m; ++r) {
      if (r == i || rowdone[r] != 0 || a[r][j] == 0.0) continue;
      const double l = -a[r][j] / piv;
      f->rf_ind[st.ltop] = r;
      f->rf_val[st.ltop] = l;
      --st.ltop;
      ++n;
      for (int32_t p = 0; p < ncand; ++p) {
        if (coldone[p] == 0 && p != j) a[r][p] += l * a[i][p];
      }
      a[r][j] = 0.0;
    }
    f->lbeg[k] = st.ltop + 1;
    f->inv_pivot[k] = 1.0 / piv;
    f->pos_row[k] = i;
    f->step_col[k] = j;
    colcnt[j] = n + 1;
    for (int32_t p = 0; p < ncand; ++p) {
      if (coldone[p] == 0 && p != j && a[i][p] != 0.0) urow[i].push_back({p, a[i][p] / piv});
    }
    rowdone[i] = 1;
    coldone[j] = 1;
    prow.push_back(i);
    pcol.push_back(j);
    ++st.k;
  }

  // Lays out the row file and the column file and sets the counters.
  void materialize() {
    int64_t w = 0;
    st.act = 0;
    for (int32_t r = 0; r < m; ++r) {
      std::vector<std::pair<int32_t, double>> e = urow[r];
      if (rowdone[r] == 0) {
        for (int32_t p = 0; p < ncand; ++p) {
          if (coldone[p] == 0 && a[r][p] != 0.0) e.push_back({p, a[r][p]});
        }
        st.act += static_cast<int64_t>(e.size());
      }
      std::stable_sort(e.begin(), e.end(),
                       [](auto& x, auto& y) { return fabs(x.second) > fabs(y.second); });
      f->row_cnt[r] = static_cast<int32_t>(e.size());
      if (e.empty() && rowdone[r] != 0) {
        f->row_beg[r] = -1;
        continue;
      }
      f->rf_ind[w] = r;
      f->row_beg[r] = w + 1;
      for (size_t t = 0; t < e.size(); ++t) {
        f->rf_ind[w + 1 + t] = e[t].first;
        f->rf_val[w + 1 + t] = e[t].second;
      }
      w += 1 + static_cast<int64_t>(e.size());
      for (int32_t t = 0; t < gap; ++t) f->rf_ind[w++] = -1;
    }
    st.rf_used = w;
    ASSERT_LE(w, st.ltop + 1);
    int64_t cw = 0;
    st.ucnt = 0;
    for (int32_t p = 0; p < ncand; ++p) {
      st.ucnt += lp->data->matcnt[p];
      if (coldone[p] != 0) continue;
      st.cf[cw] = p;
      cf_beg[p] = cw + 1;
      int32_t n = 0;
      for (int32_t r = 0; r < m; ++r) {
        if (rowdone[r] == 0 && a[r][p] != 0.0) st.cf[cw + 1 + n++] = r;
      }
      colcnt[p] = n;
      cw += 1 + n;
    }
    st.cf_used = cw;
    st.bal = 0;
    varno::factor_cand_build(st.cset, st.c, m, colcnt.data(), coldone.data(), nullptr, st.clock);
    varno::factor_cand_build(st.rset, m, st.room - st.k, f->row_cnt, rowdone.data(),
                             st.rowmask, st.clock);
  }

  // Value of candidate p in row r's block; found tells whether it is there.
  double entry(int32_t r, int32_t p, bool* found) const {
    *found = false;
    for (int64_t t = f->row_beg[r]; t < f->row_beg[r] + f->row_cnt[r]; ++t) {
      if (f->rf_ind[t] == p) {
        *found = true;
        return f->rf_val[t];
      }
    }
    return 0.0;
  }

  // Every row block lies in the used part under its header, blocks do not
  // overlap, and the used part stays below the L top.
  void expect_row_file_sound() const {
    std::vector<char> used(static_cast<size_t>(st.rf_used), 0);
    EXPECT_LE(st.rf_used, st.ltop + 1);
    for (int32_t r = 0; r < m; ++r) {
      if (f->row_cnt[r] == 0) continue;
      const int64_t b = f->row_beg[r];
      ASSERT_GE(b, 1);
      ASSERT_LE(b + f->row_cnt[r], st.rf_used) << "row " << r;
      EXPECT_EQ(f->rf_ind[b - 1], r);
      for (int64_t t = b - 1; t < b + f->row_cnt[r]; ++t) {
        EXPECT_EQ(used[t], 0) << "slot " << t << " shared";
        used[t] = 1;
      }
    }
  }
};

// The column a of the working matrix through the pivots of core x, by
// long-double dense elimination of the original candidates: open rows
// transformed, pivoted rows divided by their pivot.
inline std::vector<long double> dense_transform(const ftest::Matrix& mat, int32_t ncand,
                                                const std::vector<int32_t>& prow,
                                                const std::vector<int32_t>& pcol,
                                                std::vector<long double> col) {
  const int32_t m = mat.m;
  std::vector<std::vector<long double>> b(m, std::vector<long double>(ncand, 0.0L));
  for (int32_t j = 0; j < ncand; ++j) {
    for (size_t t = 0; t < mat.cols[j].rows.size(); ++t) b[mat.cols[j].rows[t]][j] = mat.cols[j].vals[t];
  }
  std::vector<char> done(m, 0);
  for (size_t s = 0; s < prow.size(); ++s) {
    const int32_t i = prow[s], j = pcol[s];
    const long double piv = b[i][j];
    const long double z = col[i];
    for (int32_t r = 0; r < m; ++r) {
      if (r == i || done[r] || b[r][j] == 0.0L) continue;
      const long double l = b[r][j] / piv;
      col[r] -= l * z;
      for (int32_t p = 0; p < ncand; ++p) b[r][p] -= l * b[i][p];
    }
    col[i] = z / piv;
    done[i] = 1;
  }
  return col;
}

}  // namespace lu2test
