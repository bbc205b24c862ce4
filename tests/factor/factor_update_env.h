// Fixtures of the update tests: a problem with a factored basis header, the
// refactorisation slots of the update filled with the LU driver (counting
// calls), random or netlib-derived bases, and simplex-like pivots (a random
// nonbasic entering variable, a leaving position whose pivot is at least half
// the largest) made through the pivot check and the update.
#pragma once

#include <gtest/gtest.h>
#include <math.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "factor/factor_engine.h"
#include "factor_test_env.h"
#include "problem/lp.h"
#include "simplex/simplex.h"
#include "sparse/sparse.h"

namespace ftest {

// What the refactorisation slots saw.
struct RefactorLog {
  int calls = 0;
  int valid_at_call = 0;  // calls that found a valid factor
  int last_status = 0;
};

inline RefactorLog& refactor_log() {
  static RefactorLog log;
  return log;
}

inline int lu_slot(vrnenv* env, vrnlp* lp) {
  RefactorLog& log = refactor_log();
  ++log.calls;
  if (lp_has_factor(lp)) ++log.valid_at_call;
  double thr = 0.01;
  log.last_status = factor_lu(env, lp, &thr, 1, nullptr, 1e-11);
  return log.last_status;
}

// Installs the LU driver in the primal, dual and QP slots (and a weight when
// given) for the life of the object.
struct RefactorSlots {
  vrnrefactorslots table{};
  explicit RefactorSlots(double (*weight)(const vrnlp*) = nullptr) {
    table.primal = table.dual = table.qp = lu_slot;
    table.weight = weight;
    refactor_log() = RefactorLog{};
    factor_refactor_install(&table);
  }
  ~RefactorSlots() { factor_refactor_install(nullptr); }
};

// Structural columns: the matrix's; random extra columns to enter with.
inline Matrix with_extra_columns(Matrix a, int32_t extra, uint32_t seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> val(-1.0, 1.0);
  for (int32_t j = 0; j < extra; ++j) {
    Column c;
    std::vector<char> used(a.m, 0);
    const int32_t k = 1 + static_cast<int32_t>(gen() % 5);
    for (int32_t t = 0; t < k; ++t) {
      const int32_t r = static_cast<int32_t>(gen() % a.m);
      if (used[r]) continue;
      used[r] = 1;
      c.rows.push_back(r);
      c.vals.push_back(val(gen) + (val(gen) > 0 ? 0.5 : -0.5));
    }
    a.cols.push_back(c);
  }
  return a;
}

struct UpdateFix {
  FactorEnv e;
  RefactorSlots slots;
  vrnlp* lp = nullptr;
  int32_t m = 0;
  std::mt19937 gen;
  std::vector<int32_t> oi;
  std::vector<double> ov;
  int32_t last_pos = -1;  // leaving position of the last pivot

  // copy: the factor copy by index (A 0, B 1, C 2, D 3; 0 and 1 are also
  // the 32-bit flag of the double copies).
  // Basis: the first m columns of the matrix (or the given header; -1 - r
  // stands for the slack of row r).
  // prepare (may be empty) changes the problem before the first factorisation.
  UpdateFix(const Matrix& a, int copy, uint32_t seed, double (*weight)(const vrnlp*) = nullptr,
            const std::string& senses = "", std::vector<int32_t> head = {},
            const std::function<void(vrnlp*)>& prepare = {})
      : slots(weight), gen(seed) {
    choose_copy(copy);
    lp = e.problem(a, senses);
    if (prepare) prepare(lp);
    m = a.m;
    if (head.empty()) {
      for (int32_t j = 0; j < m; ++j) head.push_back(j);
    }
    for (int32_t& v : head) {
      if (v < 0) v = slack_of(lp, -1 - v);
    }
    setup(head);
  }
  // A netlib model with a slack basis (artificials for rows without one).
  UpdateFix(const std::string& model, int copy, uint32_t seed,
            double (*weight)(const vrnlp*) = nullptr)
      : slots(weight), gen(seed) {
    choose_copy(copy);
    const std::string path = std::string(VARNO_MODEL_DATA_DIR) + "/netlib/" + model + ".mps.gz";
    int status = 0;
    lp = lp_create(e.env, &status, model.c_str());
    e.problems.push_back(lp);
    EXPECT_EQ(VRNreadcopyprob(e.handle, lp, path.c_str(), nullptr), 0);
    EXPECT_EQ(lp_flush_pending(e.env, lp), 0);
    m = lp->data->rows;
    EXPECT_EQ(lp_sol_alloc(e.env, lp, 1), 0);
    std::vector<int32_t> head(m);
    detclock* clock = varno::factor_clock(e.env);
    for (int32_t r = 0; r < m; ++r) head[r] = spx_row_column_or_artificial(lp, r, clock);
    setup(head);
  }

  void choose_copy(int copy) {
    e.set_int(1133, (copy & 1) != 0 ? 0 : 1);
    e.set_int(1093, copy >> 1);
  }

  void setup(const std::vector<int32_t>& head) {
    if (lp->sol == nullptr) EXPECT_EQ(lp_sol_alloc(e.env, lp, 1), 0);
    EXPECT_EQ(lp_work_init(e.env, lp, m, 0.01), 0);
    lp->work->singtol = 1e-11;
    lp->work->repair_limit = 10;
    for (int32_t v = 0; v < lp->data->nvars; ++v) lp->sol->stat[v] = 0;
    for (int32_t i = 0; i < m; ++i) {
      lp->sol->head[i] = head[i];
      lp->sol->stat[head[i]] = 1;
    }
    oi.assign(m, 0);
    ov.assign(m, 0.0);
    EXPECT_EQ(refactor(), 0);
  }
  int refactor() {
    double thr = 0.01;
    const int rc = factor_lu(e.env, lp, &thr, 1, nullptr, 1e-11);
    return rc == 9002 ? 0 : rc;
  }
  std::vector<int32_t> head() const { return std::vector<int32_t>(lp->sol->head, lp->sol->head + m); }
  detclock* clock() { return varno::factor_clock(e.env); }

  vrnsvec column(int32_t v) {
    varno::WorkColumn c{};
    varno::factor_work_column(lp->data, v, &c);
    return vrnsvec{c.cnt, const_cast<int32_t*>(c.ind), const_cast<double*>(c.val)};
  }
  // Column v as a packed vector the caller may keep (the logical's storage
  // of WorkColumn does not outlive the call).
  struct Packed {
    std::vector<int32_t> ind;
    std::vector<double> val;
    vrnsvec vec() { return vrnsvec{static_cast<int32_t>(ind.size()), ind.data(), val.data()}; }
  };
  Packed packed(int32_t v) {
    varno::WorkColumn c{};
    varno::factor_work_column(lp->data, v, &c);
    return Packed{std::vector<int32_t>(c.ind, c.ind + c.cnt), std::vector<double>(c.val, c.val + c.cnt)};
  }

  // A random nonbasic, non-artificial variable whose column is not empty.
  int32_t pick_entering() {
    const int32_t nv = lp->data->slack_end;
    for (;;) {
      const int32_t v = static_cast<int32_t>(gen() % nv);
      if (lp->sol->stat[v] == 1) continue;
      varno::WorkColumn c{};
      if (varno::factor_work_column(lp->data, v, &c) && c.cnt > 0) return v;
    }
  }

  // One pivot through the pivot check and the update; returns the update's
  // status (-1 when no acceptable pivot was found in 50 tries).
  int pivot() {
    for (int tries = 0; tries < 50; ++tries) {
      const int32_t v = pick_entering();
      Packed col = packed(v);
      vrnsvec in = col.vec();
      std::vector<double> alpha(m, 0.0);
      vrnidxvec out{m, -1, oi.data(), alpha.data()};
      factor_ftran_spike(lp->factor, &out, &in, clock());
      double big = 0.0;
      for (int32_t t = 0; t < out.count; ++t) big = fmax(big, fabs(alpha[out.indices[t]]));
      if (big < 1e-3) continue;
      const int32_t start = static_cast<int32_t>(gen() % m);
      int32_t pos = -1;
      for (int32_t k = 0; k < m && pos < 0; ++k) {
        const int32_t i = (start + k) % m;
        if (fabs(alpha[i]) >= 0.5 * big) pos = i;
      }
      int status = 0;
      factor_check_pivot_at(lp, pos, v, 0, &status, clock(), alpha[pos]);
      if (status != 0) continue;
      const int32_t leaving = lp->sol->head[pos];
      lp->sol->head[pos] = v;
      lp->sol->stat[v] = 1;
      lp->sol->stat[leaving] = 0;
      last_pos = pos;
      return factor_update_at(e.env, lp, pos, v, leaving, alpha[pos]);
    }
    return -1;
  }

  // Dense and packed FTRAN and BTRAN against the dense reference of the
  // current header, within tol relative to the largest reference value.
  void expect_solves(double tol, const char* where) {
    const std::vector<int32_t> h = head();
    DenseRef ref(lp, h);
    std::uniform_real_distribution<double> val(-1.0, 1.0);
    std::vector<int32_t> rows(m);
    for (int32_t i = 0; i < m; ++i) rows[i] = i;
    for (int32_t nz : {1, 3, m / 10 + 1, m}) {
      std::shuffle(rows.begin(), rows.end(), gen);
      std::vector<long double> b(m, 0.0L);
      std::vector<int32_t> ind(nz);
      std::vector<double> vals(nz), bd(m, 0.0), x(m), dense(m, 0.0);
      for (int32_t t = 0; t < nz; ++t) {
        ind[t] = rows[t];
        vals[t] = val(gen);
        b[rows[t]] = vals[t];
        bd[rows[t]] = vals[t];
      }
      const std::vector<long double> xr = ref.solve(b), yr = ref.solve_t(b);
      const double sx = tol * fmax(1.0, max_abs(xr)), sy = tol * fmax(1.0, max_abs(yr));
      factor_ftran(lp->factor, x.data(), bd.data(), clock());
      for (int32_t i = 0; i < m; ++i) ASSERT_NEAR(x[i], static_cast<double>(xr[i]), sx) << where;
      vrnsvec in{nz, ind.data(), vals.data()};
      vrnidxvec out{m, -1, oi.data(), dense.data()};
      factor_ftran_sparse(lp->factor, &out, &in, clock());
      for (int32_t i = 0; i < m; ++i) ASSERT_NEAR(dense[i], static_cast<double>(xr[i]), sx) << where;
      factor_btran(lp->factor, x.data(), bd.data(), clock());
      for (int32_t i = 0; i < m; ++i) ASSERT_NEAR(x[i], static_cast<double>(yr[i]), sy) << where;
      std::vector<int32_t> bi(m);
      std::vector<double> bv(m);
      for (int32_t t = 0; t < nz; ++t) bi[t] = ind[t], bv[t] = vals[t];
      vrnsvec io{nz, bi.data(), bv.data()};
      factor_btran_sparse(lp->factor, &io, &io, clock());
      std::vector<double> y(m, 0.0);
      for (int32_t t = 0; t < io.length; ++t) y[io.indices[t]] = io.values[t];
      for (int32_t i = 0; i < m; ++i) ASSERT_NEAR(y[i], static_cast<double>(yr[i]), sy) << where;
    }
    ASSERT_EQ(debug_check(lp), "") << where;
  }
};

}  // namespace ftest
