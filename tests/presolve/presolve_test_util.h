// Shared pieces of the presolve tests: an environment over a counting
// allocator that captures the results channel, a synthetic presolve record
// built from a small dense matrix (not attached to a problem), and the record
// checker that every test runs after every operation. The checker's activity
// test is exact: sums of products of doubles are carried as expansions of
// non-overlapping doubles, so a stored bound that misses the true minimum or
// maximum by one unit in the last place is caught.
#pragma once

#include <gtest/gtest.h>
#include <math.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "../runtime/test_allocator.h"
#include "params/params.h"
#include "presolve/presolve_internal.h"
#include "runtime/env.h"
#include "runtime/mem.h"
#include "varno.h"

struct PresolveEnv {
  TestAllocator alloc;
  VRNENV handle = nullptr;
  vrnenv* env = nullptr;
  std::string results;  // what the results channel printed
  PresolveEnv() {
    int status = -1;
    handle = VRNEopenVARNOallocator(alloc.get(), &status);
    EXPECT_EQ(status, 0);
    env = handle->internal;
    VRNCHNL res = nullptr, warn = nullptr, err = nullptr, log = nullptr;
    EXPECT_EQ(VRNgetchannels(handle, &res, &warn, &err, &log), 0);
    EXPECT_EQ(VRNaddfuncdest(handle, res, &results, &PresolveEnv::take), 0);
  }
  ~PresolveEnv() {
    EXPECT_EQ(VRNcloseVARNO(&handle), 0);
    EXPECT_EQ(alloc.live, 0) << "blocks leaked";
  }
  static void take(void* handle, const char* msg) { *static_cast<std::string*>(handle) += msg; }
};

// An exact sum of doubles: non-overlapping components of increasing
// magnitude (two-sum growth with zero elimination).
struct ExactSum {
  std::vector<double> comp;
  void add(double b) {
    std::vector<double> h;
    double q = b;
    for (double e : comp) {
      const double s = q + e;
      const double bv = s - q;
      const double av = s - bv;
      const double err = (q - av) + (e - bv);
      if (err != 0.0) h.push_back(err);
      q = s;
    }
    if (q != 0.0) h.push_back(q);
    comp = std::move(h);
  }
  // a * b exactly: the rounded product and its error (fma).
  void add_product(double a, double b) {
    const double p = a * b;
    add(p);
    add(fma(a, b, -p));
  }
  int sign() const {
    for (size_t k = comp.size(); k-- > 0;)
      if (comp[k] != 0.0) return comp[k] > 0 ? 1 : -1;
    return 0;
  }
};

// A presolve record over m rows and n columns of a dense matrix (zeros are
// not entries), every array sized by the given capacities, the pool set up
// as preparation sets it, the activities computed.
struct SyntheticRecord {
  vrnenv* env;
  vrnpresolveinfo* info = nullptr;
  std::vector<double> orig_lb, orig_ub;  // the "caller's" bounds the record points at
  std::vector<double> cost0;             // objective as built

  SyntheticRecord(vrnenv* e, int32_t m, int32_t n, const std::vector<double>& dense,
                  const std::vector<double>& lb, const std::vector<double>& ub,
                  const std::vector<double>& obj, const std::vector<double>& rhs,
                  const std::string& sense, int32_t extra_rows = 0, int32_t extra_cols = 0,
                  int64_t extra_nnz = 0)
      : env(e), orig_lb(lb), orig_ub(ub), cost0(obj) {
    vrnallocator* a = env->allocator;
    info = static_cast<vrnpresolveinfo*>(mem_calloc(a, 1, sizeof(vrnpresolveinfo)));
    int64_t nz = 0;
    for (double v : dense) nz += v != 0.0;
    info->n_rows = m;
    info->n_cols = info->n_cols_struct = info->n_cols_initial = info->n_cols_orig = n;
    info->row_cap = std::max(m + extra_rows, 1);
    info->col_cap = std::max(n + extra_cols, 1);
    info->nnz = nz;
    info->nnz_cap = std::max<int64_t>(nz + extra_nnz, 1);
    info->reduce = 3;
    info->obj_sense = 1.0;
    info->feas_tol = 1e-6;
    info->opt_tol = 1e-6;
    info->round_limit = 2100000000;
    info->benders_part_len = -1;
    info->trans_mark_a = info->trans_mark_b = -1;
    info->qc_duals_off = 1;
    const size_t rc = static_cast<size_t>(info->row_cap), cc = static_cast<size_t>(info->col_cap),
                 zc = static_cast<size_t>(info->nnz_cap);
    info->col_beg = arr<int64_t>(cc + 1);
    info->col_end = arr<int64_t>(cc);
    info->col_len0 = arr<int32_t>(cc);
    info->col_cnt = arr<int32_t>(cc);
    info->col_map = arr<int32_t>(cc);
    info->lb = arr<double>(cc);
    info->ub = arr<double>(cc);
    info->obj = arr<double>(cc);
    info->rhs = arr<double>(rc);
    info->sense = arr<char>(rc);
    info->row_map = arr<int32_t>(rc);
    info->row_beg = arr<int64_t>(rc + 1);
    info->row_end = arr<int64_t>(rc);
    info->row_cnt = arr<int32_t>(rc);
    info->row_act = arr<vrnrowact>(rc);
    info->row_act_len = m;
    info->col_ind = arr<int32_t>(zc);
    info->col_val = arr<double>(zc);
    info->row_ind = arr<int32_t>(zc);
    info->row_val = arr<double>(zc);
    info->orig_lb = orig_lb.data();
    info->orig_ub = orig_ub.data();
    int64_t p = 0;
    for (int32_t j = 0; j < n; ++j) {
      info->col_beg[j] = p;
      for (int32_t i = 0; i < m; ++i) {
        const double v = dense[static_cast<size_t>(i) * n + j];
        if (v == 0.0) continue;
        info->col_ind[p] = i;
        info->col_val[p++] = v;
        ++info->row_cnt[i];
      }
      info->col_end[j] = p;
      info->col_cnt[j] = info->col_len0[j] = static_cast<int32_t>(p - info->col_beg[j]);
      info->lb[j] = lb[j];
      info->ub[j] = ub[j];
      info->obj[j] = obj[j];
    }
    info->col_beg[n] = p;
    p = 0;
    for (int32_t i = 0; i < m; ++i) {
      info->row_beg[i] = p;
      for (int32_t j = 0; j < n; ++j) {
        const double v = dense[static_cast<size_t>(i) * n + j];
        if (v == 0.0) continue;
        info->row_ind[p] = j;
        info->row_val[p++] = v;
      }
      info->row_end[i] = p;
      info->rhs[i] = rhs[i];
      info->sense[i] = sense[i];
    }
    info->row_beg[m] = p;
    EXPECT_EQ(presolve_pool_init(env, info, m + n, nz, 0.1), 0);
    presolve_row_activity_bounds(info, default_tick_counter());
  }
  ~SyntheticRecord() {
    presolve_free_contents(env, info);
    mem_free_null(env->allocator, &info);
  }
  SyntheticRecord(const SyntheticRecord&) = delete;
  SyntheticRecord& operator=(const SyntheticRecord&) = delete;

  template <class T>
  T* arr(size_t n) {
    return static_cast<T*>(mem_calloc(env->allocator, n > 0 ? n : 1, sizeof(T)));
  }
  // Change-tracking lists as the driver fills them: every line listed.
  void start_tracking(int mode) {
    info->track_mode = mode;
    const char mark = mode == 1 ? 1 : 2;
    char*& rm = mode == 1 ? info->row_round_mark : info->row_cum_mark;
    char*& cm = mode == 1 ? info->col_round_mark : info->col_cum_mark;
    int32_t*& rl = mode == 1 ? info->row_round : info->row_cum;
    int32_t*& cl = mode == 1 ? info->col_round : info->col_cum;
    int32_t& rlen = mode == 1 ? info->row_round_len : info->row_cum_len;
    int32_t& clen = mode == 1 ? info->col_round_len : info->col_cum_len;
    // Room for each line twice: a list refilled between rounds keeps its
    // head, and a line touched again is appended once more at most.
    rm = arr<char>(info->row_cap);
    cm = arr<char>(info->col_cap);
    rl = arr<int32_t>(2 * static_cast<size_t>(info->row_cap));
    cl = arr<int32_t>(2 * static_cast<size_t>(info->col_cap));
    for (int32_t i = 0; i < info->n_rows; ++i) rm[i] = mark, rl[rlen++] = i;
    for (int32_t j = 0; j < info->n_cols; ++j) cm[j] = mark, cl[clen++] = j;
  }
};

// Every invariant of the record that an operation must keep; "" when all
// hold, else one line per violation. expected_offset: the objective constant
// the removed columns must have left (NAN: not checked).
inline std::string check_presolve_record(const vrnpresolveinfo* p, double expected_offset = NAN) {
  std::string out;
  auto bad = [&](const std::string& s) { out += s + "\n"; };
  if (p->n_rows > p->row_cap) bad("n_rows above row_cap");
  if (p->n_cols > p->col_cap) bad("n_cols above col_cap");
  for (int32_t j = 0; j < p->n_cols; ++j) {
    if (p->col_beg[j] > p->col_end[j] || p->col_end[j] > p->nnz_cap)
      bad("column segment past nnz_cap");
  }
  for (int32_t i = 0; i < p->n_rows; ++i) {
    if (p->row_beg[i] > p->row_end[i] || p->row_end[i] > p->nnz_cap)
      bad("row segment past nnz_cap");
  }
  if (!out.empty()) return out;
  // Both copies over live lines, as sorted (row, column, value) triples.
  std::vector<std::tuple<int32_t, int32_t, double>> by_col, by_row;
  for (int32_t j = 0; j < p->n_cols; ++j) {
    if (p->col_cnt[j] <= 0) continue;
    int32_t live = 0;
    for (int64_t k = p->col_beg[j]; k < p->col_end[j]; ++k) {
      const int32_t i = p->col_ind[k];
      if (p->row_cnt[i] <= 0) continue;
      ++live;
      by_col.emplace_back(i, j, p->col_val[k]);
    }
    if (live != p->col_cnt[j])
      bad("col_cnt of column " + std::to_string(j) + " not its live entries");
  }
  for (int32_t i = 0; i < p->n_rows; ++i) {
    if (p->row_cnt[i] < 0) continue;
    int32_t live = 0;
    for (int64_t k = p->row_beg[i]; k < p->row_end[i]; ++k) {
      const int32_t j = p->row_ind[k];
      if (p->col_cnt[j] <= 0) continue;
      ++live;
      if (p->row_cnt[i] > 0) by_row.emplace_back(i, j, p->row_val[k]);
    }
    if (live != p->row_cnt[i]) bad("row_cnt of row " + std::to_string(i) + " not its live entries");
  }
  std::sort(by_col.begin(), by_col.end());
  std::sort(by_row.begin(), by_row.end());
  if (by_col != by_row) bad("column-wise and row-wise copies differ on live lines");
  // Activities: exact sums against the stored finite parts, counts exact.
  for (int32_t i = 0; i < p->n_rows && i < p->row_act_len; ++i) {
    if (p->row_cnt[i] <= 0) continue;
    ExactSum lo, hi;
    int32_t inf_lo = 0, inf_hi = 0;
    for (int64_t k = p->row_beg[i]; k < p->row_end[i]; ++k) {
      const int32_t j = p->row_ind[k];
      if (p->col_cnt[j] <= 0) continue;
      const double a = p->row_val[k];
      const double l = p->lb[j], u = p->ub[j];
      const double vlo = a > 0 ? l : u, vhi = a > 0 ? u : l;
      if (fabs(vlo) >= 1e20) {
        ++inf_lo;
      } else {
        lo.add_product(a, vlo);
      }
      if (fabs(vhi) >= 1e20) {
        ++inf_hi;
      } else {
        hi.add_product(a, vhi);
      }
    }
    const vrnrowact& r = p->row_act[i];
    if (r.n_inf_min != inf_lo) bad("row " + std::to_string(i) + " n_inf_min not exact");
    if (r.n_inf_max != inf_hi) bad("row " + std::to_string(i) + " n_inf_max not exact");
    lo.add(-r.min_act);
    hi.add(-r.max_act);
    if (lo.sign() < 0) bad("row " + std::to_string(i) + " min_act above the true minimum");
    if (hi.sign() > 0) bad("row " + std::to_string(i) + " max_act below the true maximum");
  }
  for (int32_t j = 0; j < p->n_cols; ++j) {
    if (p->col_cnt[j] >= 0) continue;
    if (p->col_cnt[j] != -1) bad("removed column " + std::to_string(j) + " count not -1");
    if (p->col_map[j] >= 0) bad("removed column " + std::to_string(j) + " without a fate code");
    if (p->obj[j] != 0.0) bad("removed column " + std::to_string(j) + " keeps its cost");
  }
  if (!std::isnan(expected_offset) &&
      fabs(p->obj_offset - expected_offset) > 1e-9 * (1 + fabs(expected_offset)))
    bad("obj_offset " + std::to_string(p->obj_offset) + " not " + std::to_string(expected_offset));
  // Change-tracking marks against their lists.
  auto lists = [&](const char* mark, const int32_t* list, int32_t len, int32_t n, char listed,
                   const char* what) {
    if (mark == nullptr || list == nullptr) return;
    std::vector<int> seen(static_cast<size_t>(n), 0);
    for (int32_t k = 0; k < len; ++k) {
      if (list[k] < 0 || list[k] >= n) {
        bad(std::string(what) + " list holds a bad index");
        return;
      }
      if (++seen[list[k]] > 1) bad(std::string(what) + " list holds a line twice");
    }
    for (int32_t k = 0; k < n; ++k) {
      if ((mark[k] >= listed) != (seen[k] > 0))
        bad(std::string(what) + " mark disagrees with list");
    }
  };
  lists(p->row_round_mark, p->row_round, p->row_round_len, p->n_rows, 1, "row round");
  lists(p->col_round_mark, p->col_round, p->col_round_len, p->n_cols, 1, "column round");
  lists(p->row_cum_mark, p->row_cum, p->row_cum_len, p->n_rows, 2, "row cumulative");
  lists(p->col_cum_mark, p->col_cum, p->col_cum_len, p->n_cols, 2, "column cumulative");
  return out;
}
