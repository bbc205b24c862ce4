// Test support of the solution queries: the model the getter and quality
// tests share, a basis of it written into a solution record as the simplex
// leaves one (internal units, scaled or not), and scaling as an optimiser
// applies it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../simplex/dense_oracle.h"
#include "../simplex/spx_test_env.h"
#include "problem/lp_scale.h"

// The error line the error channel shows for code.
inline std::string error_line(int code) {
  char buffer[VRN_ERRORSTRING_SIZE];
  const char* text = VRNgeterrorstring(nullptr, code, buffer);
  return text != nullptr ? std::string(text) : std::string();
}

// A netlib model of data/netlib read into a new problem and flushed.
inline VRNLP read_netlib(SpxEnv& e, const char* model) {
  int status = 0;
  VRNLP lp = VRNcreateprob(e.handle, &status, model);
  const std::string path = std::string(VARNO_MODEL_DATA_DIR) + "/netlib/" + model + ".mps.gz";
  EXPECT_EQ(VRNreadcopyprob(e.handle, lp, path.c_str(), nullptr), 0);
  EXPECT_EQ(lp_flush_pending(e.env, lp), 0);
  return lp;
}

// Rows: L, G, E (with a basic artificial), R (range 7). x1 is free and
// basic, x2 sits at its upper bound, x3 is superbasic at 1.5; the entries
// 100 and 0.01 make the equilibration scale the problem.
inline Model getter_model(int objsen) {
  Model m;
  m.objsen = objsen;
  m.obj = {1.0, -2.0, 3.0, 0.5};
  m.rhs = {40.0, 1.0, 10.0, 2.0};
  m.sense = "LGER";
  m.cols = {
      {100.0, 0.01, 0.0, 5.0}, {0.5, 0.0, 1.0, -1.0}, {0.0, 3.0, 1.0, 0.2}, {2.0, 0.0, 20.0, 0.0}};
  m.lb = {0.0, -1e30, 1.0, 0.0};
  m.ub = {10.0, 1e30, 5.0, 3.0};
  m.rng = {0.0, 0.0, 0.0, 7.0};
  return m;
}

// Working columns: x0..x3, range column 4 (row 3), slacks 5 (row 0) and 6
// (row 1), artificial 7 (row 2).
inline const std::vector<int> kHead = {0, 1, 6, 7};
inline const std::vector<int> kStat = {1, 1, 2, 3, 0, 0, 1, 1};
constexpr double kSuperbasic = 1.5;

// The problem scaled as VRN_PARAM_SCAIND says, as an optimiser scales it.
inline void scale_as_set(SpxEnv& e, VRNLP lp, int scaind) {
  ASSERT_EQ(VRNsetintparam(e.handle, VRN_PARAM_SCAIND, scaind), 0);
  lp_scale(e.env, lp, e.env->params->scaind);
}

struct Values {
  std::vector<double> x = std::vector<double>(4), pi = std::vector<double>(4),
                      slack = std::vector<double>(4), dj = std::vector<double>(4);
};

// A basis written into a solution record of the given kind as the simplex
// leaves one, in the problem's internal units: header, statuses (the
// artificials of artificial_rows added already), nonbasic columns at the
// bound their status names (free ones at 0), superbasic values (working
// column, internal value), and from the dense oracle the basic values, the
// duals, the reduced costs (negated at the upper bound, 1e37 for basic
// columns) and the basic costs.
inline oracle::BasisValues install_basis(SpxEnv& e, VRNLP lp, int kind,
                                         const std::vector<int>& head, const std::vector<int>& stat,
                                         const std::vector<int>& artificial_rows,
                                         const std::vector<std::pair<int, double>>& superbasic) {
  const vrnlpdata* d = lp->data;
  give_basis(e, lp, kind, head, stat);
  vrnspxsoln* s = lp->sol;
  const oracle::Working w = oracle::working_of(lp, artificial_rows);
  const size_t n = w.col.size();
  oracle::Vec value(n, 0.0L), cost(n, 0.0L);
  for (size_t j = 0; j < n; ++j) {
    if (stat[j] == 0) value[j] = w.lower[j];
    if (stat[j] == 2) value[j] = w.upper[j];
    if (stat[j] == 0 && w.lower[j] <= -1e20L) value[j] = 0.0L;
  }
  for (const auto& [j, v] : superbasic) {
    value[j] = v;
    EXPECT_EQ(mapvec_set(e.env, &s->psb, j, v), 0);
  }
  for (int j = 0; j < d->cols; ++j) cost[j] = d->objsen * w.cost[j];
  oracle::BasisValues b = oracle::basis_values(w, head, value, cost);
  EXPECT_FALSE(b.singular);
  if (b.singular) return b;
  for (int i = 0; i < d->rows; ++i) {
    s->xb[i] = static_cast<double>(b.xb[i]);
    s->pi[i] = static_cast<double>(b.pi[i]);
    s->cb[i] = static_cast<double>(cost[head[i]]);
  }
  for (size_t j = 0; j < n; ++j) {
    const double dj = static_cast<double>(b.d[j]);
    s->dj[j] = stat[j] == 1 ? 1e37 : stat[j] == 2 ? -dj : dj;
  }
  return b;
}

// The getter model's basis in a record of kind 2 (or 1 with phase 1 set).
inline void store_basis(SpxEnv& e, VRNLP lp, int kind, bool phase1) {
  const vrnlpdata* d = lp->data;
  ASSERT_EQ(spx_add_artificial(lp, 2), 7);
  const double scale3 = lp_is_scaled(lp) ? d->colscale_act[3] : 1.0;
  install_basis(e, lp, kind, kHead, kStat, {2}, {{3, kSuperbasic * scale3}});
  if (phase1) lp->sol->primal_feasible = 0;
  lp->sol->objective = 123.25;
}
