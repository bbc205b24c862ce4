// A hand-built state of the second procedure's elimination for the tests of
// its line routines: rows given entry by entry in storage order, column
// blocks derived from them (rows in increasing order unless a test gives the
// order), pivoted rows left in the blocks as pending removals, dropped
// candidates released from the column file with pending flags on their rows,
// and both candidate sets built from the counts.
#pragma once

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "factor/factor_cand_impl.h"
#include "factor/factor_copies.h"
#include "factor/factor_internal.h"
#include "factor_test_env.h"
#include "runtime/ticks.h"

namespace lu2test {

using C = varno::FactorCopyA;
using S = int64_t;
using St = varno::Lu2State<C>;
using Ops = varno::Lu2<C>;
using Row = std::vector<std::pair<int32_t, double>>;

struct Lu2Fix {
  ftest::FactorEnv e;
  varno::FactorRec<C> f{};
  St st{};
  detclock clock{0, 0};
  int32_t m = 0;
  int32_t c = 0;
  std::vector<Row> rows;
  std::vector<int32_t> done_rows, done_cands, dead, masked;
  std::vector<std::vector<int32_t>> order;  // per candidate: a block order, or empty
  double u = 0.1;
  double tol = 1e-9;

  std::vector<S> row_beg, cf_beg;
  std::vector<int32_t> row_cnt, rf_ind, cf, colcnt, pending, rowdone, coldone, rpend, mask, cand;
  std::vector<double> rf_val, rowpri, colpri, drop_range;
  varno::vrncandset* rset = nullptr;
  varno::vrncandset* cset = nullptr;

  Lu2Fix(int32_t c_, std::vector<Row> r) : m(static_cast<int32_t>(r.size())), c(c_), rows(r) {
    order.resize(c);
    rowpri.assign(m, 0.0);
    colpri.assign(c, 0.0);
  }
  ~Lu2Fix() {
    varno::factor_cand_free(e.env, &rset);
    varno::factor_cand_free(e.env, &cset);
  }

  // Lays out both files and builds the sets; call once the lists are set.
  void ready() {
    rowdone.assign(m, 0);
    coldone.assign(c, 0);
    rpend.assign(m, 0);
    mask.assign(m, 0);
    drop_range.assign(m, 0.0);
    for (int32_t i : done_rows) rowdone[i] = 1;
    for (int32_t p : done_cands) coldone[p] = 1;
    for (int32_t i : masked) mask[i] = 1;
    std::vector<char> is_dead(c, 0);
    for (int32_t p : dead) is_dead[p] = 1;
    cand.resize(c);
    for (int32_t p = 0; p < c; ++p) cand[p] = p;
    // Row file: [header i][entries] per row.
    row_beg.assign(m, -1);
    row_cnt.assign(m, 0);
    for (int32_t i = 0; i < m; ++i) {
      rf_ind.push_back(static_cast<int32_t>(rows[i].empty() ? -1 : i));
      rf_val.push_back(0.0);
      row_beg[i] = static_cast<S>(rf_ind.size());
      row_cnt[i] = static_cast<int32_t>(rows[i].size());
      for (const auto& [p, v] : rows[i]) {
        rf_ind.push_back(p);
        rf_val.push_back(v);
        if (is_dead[p] && rowdone[i] == 0) rpend[i] = 1;
      }
    }
    rf_ind.push_back(-1);
    // Column file: [header p][rows] per live candidate.
    cf_beg.assign(c + 1, -1);
    colcnt.assign(c, 0);
    pending.assign(c, 0);
    for (int32_t p = 0; p < c; ++p) {
      if (is_dead[p]) continue;
      std::vector<int32_t> blk = order[p];
      if (blk.empty()) {
        for (int32_t i = 0; i < m; ++i) {
          for (const auto& en : rows[i]) {
            if (en.first == p) blk.push_back(i);
          }
        }
      }
      if (blk.empty()) continue;
      cf.push_back(p);
      cf_beg[p] = static_cast<S>(cf.size());
      for (int32_t i : blk) {
        cf.push_back(i);
        if (rowdone[i] != 0) ++pending[p];
        else ++colcnt[p];
      }
    }
    cf.push_back(-1);
    f.row_beg = row_beg.data();
    f.row_cnt = row_cnt.data();
    f.rf_ind = rf_ind.data();
    f.rf_val = rf_val.data();
    st.env = e.env;
    st.f = &f;
    st.clock = &clock;
    st.m = m;
    st.room = c;
    st.c = c;
    st.cand = cand.data();
    st.u = u;
    st.tol = tol;
    st.rowpri = rowpri.data();
    st.colpri = colpri.data();
    st.rowmask = masked.empty() ? nullptr : mask.data();
    st.rowdone = rowdone.data();
    st.coldone = coldone.data();
    st.rpend = rpend.data();
    st.drop_range = drop_range.data();
    st.cf = cf.data();
    st.cf_beg = cf_beg.data();
    st.cf_cap = static_cast<S>(cf.size()) - 1;
    st.cf_used = st.cf_cap;
    st.colcnt = colcnt.data();
    st.pending = pending.data();
    st.k = static_cast<int32_t>(done_rows.size());
    ASSERT_EQ(varno::factor_cand_create(e.env, m, c, 'r', &rset), 0);
    ASSERT_EQ(varno::factor_cand_create(e.env, c, m, 'c', &cset), 0);
    varno::factor_cand_build(rset, m, c - st.k, row_cnt.data(), rowdone.data(), st.rowmask,
                             &clock);
    varno::factor_cand_build(cset, c, m, colcnt.data(), coldone.data(), nullptr, &clock);
    st.rset = rset;
    st.cset = cset;
  }

  // Row i's (candidate, value) entries as they are stored now.
  Row row(int32_t i) const {
    Row r;
    for (S t = row_beg[i]; t < row_beg[i] + row_cnt[i]; ++t) r.emplace_back(rf_ind[t], rf_val[t]);
    return r;
  }
  // Candidate p's block (its count plus pending removals) as stored now.
  std::vector<int32_t> block(int32_t p) const {
    if (cf_beg[p] < 0) return {};
    return std::vector<int32_t>(cf.begin() + cf_beg[p],
                                cf.begin() + cf_beg[p] + colcnt[p] + pending[p]);
  }
  // Lines a set would search, lowest count first (the search order).
  static std::vector<int32_t> active(varno::vrncandset* s) {
    std::vector<int32_t> out;
    for (int32_t k = 1; k <= s->maxcount; ++k) {
      for (varno::vrncountnode* n = s->heads[k]; n != nullptr; n = n->next) out.push_back(n->tag);
    }
    return out;
  }
};

}  // namespace lu2test
