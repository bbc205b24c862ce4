// A small model built from a row-wise description for the modelling-assistance
// tests, in an environment over a counting allocator with the checks switched
// on and the warning channel captured.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../runtime/test_allocator.h"
#include "api/datacheck.h"
#include "api/datacheck_scans.h"
#include "params/params.h"
#include "problem/lp.h"
#include "runtime/chan.h"
#include "runtime/env.h"
#include "varno.h"

struct DcCol {
  double obj = 0, lb = 0, ub = 10;
  char type = 'C';
};
struct DcRow {
  char sense = 'L';
  double rhs = 0;
  std::vector<std::pair<int, double>> entries;  // {column, coefficient}
};
struct DcModel {
  std::vector<DcCol> cols;
  std::vector<DcRow> rows;
  std::vector<std::string> colnames;  // empty: no column names
  std::vector<std::string> rownames;  // empty: no row names
};

inline void dc_capture(void* handle, const char* text) {
  *static_cast<std::string*>(handle) += text;
}

struct DcEnv {
  TestAllocator alloc;
  VRNENV handle = nullptr;
  vrnenv* env = nullptr;
  vrnlp* lp = nullptr;
  std::string out;  // everything printed on the warning channel

  DcEnv() {
    int status = -1;
    handle = VRNEopenVARNOallocator(alloc.get(), &status);
    EXPECT_EQ(status, 0);
    env = handle->internal;
    env->params->datacheck = 2;
    chan_disconnect(env, env->chan_warning);
    chan_add_func_dest(env, env->chan_warning, &out, dc_capture);
  }
  explicit DcEnv(const DcModel& m) : DcEnv() { load(m); }
  ~DcEnv() {
    lp_free(env, &lp);
    EXPECT_EQ(VRNcloseVARNO(&handle), 0);
    EXPECT_EQ(alloc.live, 0) << "blocks leaked";
  }

  void load(const DcModel& m) {
    lp_free(env, &lp);
    int status = -1;
    lp = lp_create(env, &status, "dc");
    ASSERT_EQ(status, 0);
    const int n = static_cast<int>(m.cols.size()), r = static_cast<int>(m.rows.size());
    std::vector<double> obj, lb, ub, rhs, val;
    std::vector<char> sense;
    std::vector<int64_t> beg;
    std::vector<int32_t> cnt, ind;
    for (const DcCol& c : m.cols) obj.push_back(c.obj), lb.push_back(c.lb), ub.push_back(c.ub);
    for (const DcRow& row : m.rows) rhs.push_back(row.rhs), sense.push_back(row.sense);
    for (int j = 0; j < n; ++j) {
      beg.push_back(static_cast<int64_t>(ind.size()));
      for (int i = 0; i < r; ++i) {
        for (const auto& e : m.rows[i].entries) {
          if (e.first == j) ind.push_back(i), val.push_back(e.second);
        }
      }
      cnt.push_back(static_cast<int32_t>(ind.size() - beg.back()));
    }
    std::vector<const char*> cn, rn;
    for (const auto& s : m.colnames) cn.push_back(s.c_str());
    for (const auto& s : m.rownames) rn.push_back(s.c_str());
    ASSERT_EQ(lp_copylp(env, lp, n, r, 1, obj.data(), rhs.data(), sense.data(), beg.data(),
                        cnt.data(), ind.data(), val.data(), lb.data(), ub.data(), nullptr,
                        cn.empty() ? nullptr : cn.data(), rn.empty() ? nullptr : rn.data()),
              0);
    bool mip = false;
    for (const DcCol& c : m.cols) mip = mip || c.type != 'C';
    if (mip) {
      ASSERT_EQ(lp_chg_probtype(env, lp, VRN_PROB_MILP), 0);
      for (int j = 0; j < n; ++j) lp->data->ctype[j] = m.cols[j].type;
    }
  }
  int before() { return api_datacheck_before_solve(env, lp); }
  // One scan alone, after the reset the before-solve entry makes.
  int scan(int (*fn)(vrnenv*, vrnlp*)) {
    warning_counters_reset(datacheck_counters(env), lp);
    return fn(env, lp);
  }
};
