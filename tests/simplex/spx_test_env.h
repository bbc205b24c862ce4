// Test support for the simplex kit: an environment over a counting
// allocator whose results, warning and error channels go only to captures;
// small models loaded through the interface; a basic solution record and
// simplex states in the phase and with the tolerances a driver's set-up
// gives them. Closing the environment must leave no block behind.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../runtime/test_allocator.h"
#include "params/params.h"
#include "problem/lp.h"
#include "problem/lp_parts.h"
#include "runtime/mem.h"
#include "simplex/simplex.h"
#include "simplex/spx_state.h"
#include "varno.h"

inline void spx_test_capture(void* handle, const char* text) {
  *static_cast<std::string*>(handle) += text;
}

struct SpxEnv {
  TestAllocator alloc;
  VRNENV handle = nullptr;
  vrnenv* env = nullptr;
  std::string results, warnings, errors;
  SpxEnv() {
    int status = -1;
    handle = VRNEopenVARNOallocator(alloc.get(), &status);
    EXPECT_EQ(status, 0);
    env = handle->internal;
    VRNCHNL res, warn, err, log;
    EXPECT_EQ(VRNgetchannels(handle, &res, &warn, &err, &log), 0);
    route(res, &results);
    route(warn, &warnings);
    route(err, &errors);
  }
  ~SpxEnv() {
    EXPECT_EQ(VRNcloseVARNO(&handle), 0);
    EXPECT_EQ(alloc.live, 0) << "blocks leaked";
  }
  void route(VRNCHNL ch, std::string* sink) {
    EXPECT_EQ(VRNdisconnectchannel(handle, ch), 0);
    EXPECT_EQ(VRNaddfuncdest(handle, ch, sink, spx_test_capture), 0);
  }
  static std::string take(std::string& s) {
    std::string t;
    t.swap(s);
    return t;
  }
};

// A model in the interface's terms; columns are dense over the rows.
struct Model {
  int objsen = 1;
  std::vector<double> obj;
  std::vector<double> rhs;
  std::string sense;
  std::vector<std::vector<double>> cols;  // cols[j][i]
  std::vector<double> lb, ub;
  std::vector<double> rng;                // empty: no ranges

  // Loads into a new problem named name and flushes it; NULL on failure.
  VRNLP load(SpxEnv& e, const char* name = "model") const {
    int status = 0;
    VRNLP lp = VRNcreateprob(e.handle, &status, name);
    if (lp == nullptr) return nullptr;
    std::vector<int> beg, cnt, ind;
    std::vector<double> val;
    for (const auto& c : cols) {
      beg.push_back(static_cast<int>(ind.size()));
      for (size_t i = 0; i < c.size(); ++i) {
        if (c[i] == 0.0) continue;
        ind.push_back(static_cast<int>(i));
        val.push_back(c[i]);
      }
      cnt.push_back(static_cast<int>(ind.size()) - beg.back());
    }
    ind.push_back(0);
    val.push_back(0.0);
    const int rc = VRNcopylp(e.handle, lp, static_cast<int>(cols.size()),
                             static_cast<int>(rhs.size()), objsen, obj.data(), rhs.data(),
                             sense.data(), beg.data(), cnt.data(), ind.data(), val.data(),
                             lb.data(), ub.data(), rng.empty() ? nullptr : rng.data());
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(lp_flush_pending(e.env, lp), 0);
    return lp;
  }
};

// A valid basic solution record of the given kind with header head and a
// status per working column (the artificials must exist already).
inline void give_basis(SpxEnv& e, VRNLP lp, int kind, const std::vector<int>& head,
                       const std::vector<int>& stat) {
  ASSERT_EQ(lp_sol_alloc(e.env, lp, kind), 0);
  vrnspxsoln* s = lp->sol;
  for (size_t i = 0; i < head.size(); ++i) s->head[i] = head[i];
  for (size_t j = 0; j < stat.size(); ++j) s->stat[j] = stat[j];
  s->valid = 1;
  s->primal_feasible = s->dual_feasible = 1;
  lp->status = 1;
}

template <class T>
T* test_array(SpxEnv& e, size_t n, T fill = T()) {
  T* p = static_cast<T*>(mem_malloc(e.env->allocator, sizeof(T) * (n > 0 ? n : 1)));
  for (size_t k = 0; k < n; ++k) p[k] = fill;
  return p;
}

// A primal state as its constructor makes it (working bounds and
// right-hand sides equal to the problem's), in phase 2 with the tolerances
// the set-up gives it.
inline vrnprimalstate* give_primal_state(SpxEnv& e, VRNLP lp) {
  vrnlpdata* d = lp->data;
  EXPECT_EQ(spx_init_primal_state(e.env, lp), 0);
  vrnprimalstate* p = lp->primal;
  p->phase = 2;
  const vrnparams* par = e.env->params;
  p->tol_feas = par->eprhs;
  p->tol_feas_sec1 = p->tol_feas_sec2 = par->eprhs < d->tol_cap_primal ? par->eprhs : d->tol_cap_primal;
  p->tol_opt = par->epopt;
  return p;
}

// What a primal driver's set-up gives the primal loop: the work record, a
// primal solution record and state with its ratio workspace, the starting
// basis (advind as VRN_PARAM_ADVIND), the pricing of the code, checked.
inline void give_primal_loop_set_up(SpxEnv& e, VRNLP lp, int pricing, int advind) {
  vrnlpdata* d = lp->data;
  EXPECT_EQ(lp_work_init(e.env, lp, d->slack_end, 0.01), 0);
  vrnspxwork* w = lp->work;
  w->flags_in_use = 1;
  w->repair_limit = 10;
  w->price_tries = 5;
  w->obj_limit = -1e75;
  int64_t nz = d->slack_end - d->icols;
  for (int32_t j = 0; j < d->icols; ++j) nz += d->matcnt[j];
  w->unfixed_nz = nz;
  EXPECT_EQ(lp_sol_alloc(e.env, lp, VRN_SOL_PRIMAL), 0);
  give_primal_state(e, lp);
  EXPECT_EQ(ratio_ws_init_primal(e.env, lp->primal->ratio, lp), 0);
  spx_install_start_basis(e.env, lp, lp->sol->stat, lp->sol->head, advind);
  EXPECT_EQ(spx_primal_pricing_setup(e.env, lp, pricing), 0);
  EXPECT_EQ(spx_primal_pricing_check(e.env, lp), 0);
}

// A dual state as its constructor makes it (working costs equal to the
// objective, 0 for logicals), in phase 2 with the set-up's tolerances.
inline vrndualstate* give_dual_state(SpxEnv& e, VRNLP lp) {
  vrnlpdata* d = lp->data;
  EXPECT_EQ(spx_init_dual_state(e.env, lp), 0);
  vrndualstate* s = lp->dual;
  s->phase = 2;
  const vrnparams* par = e.env->params;
  s->tol_feas = par->eprhs;
  s->tol_opt = par->epopt;
  s->tol_opt_sec1 = s->tol_opt_sec2 = par->epopt < d->tol_cap_dual ? par->epopt : d->tol_cap_dual;
  return s;
}
