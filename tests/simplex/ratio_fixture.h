// One-row fixtures of the ratio tests: a problem with one 'L' row, the
// candidate columns with the bounds a case gives, then one more column that
// holds the basis; a solution record whose statuses and reduced costs the
// case sets, the dual and primal states the tests read, a workspace of
// each side, a pivot row over the working variables and a column over the
// basis positions. The row's slack is variable cols + 1.
#pragma once

#include <utility>
#include <vector>

#include "simplex/ratio_ws.h"
#include "spx_test_env.h"

constexpr double kInf = 1e30;

struct RatioRow {
  SpxEnv e;
  VRNLP lp = nullptr;
  vrnratiotest* dws = nullptr;
  vrnratiotest* pws = nullptr;
  vrnidxvec row{};  // pivot row, by variable
  vrnidxvec col{};  // transformed column, by basis position
  int n = 0;        // candidate columns
  int slack = 0;

  // bounds of the candidate columns; rows: number of rows (all 'L', each
  // column has a 1 in every row) so that primal cases can have positions.
  explicit RatioRow(const std::vector<std::pair<double, double>>& bounds, int rows = 1) {
    n = static_cast<int>(bounds.size());
    Model m;
    m.rhs.assign(rows, 0.0);
    m.sense.assign(rows, 'L');
    for (const auto& b : bounds) {
      m.obj.push_back(0.0);
      m.cols.push_back(std::vector<double>(rows, 1.0));
      m.lb.push_back(b.first);
      m.ub.push_back(b.second);
    }
    m.obj.push_back(0.0);
    m.cols.push_back(std::vector<double>(rows, 1.0));
    m.lb.push_back(0.0);
    m.ub.push_back(kInf);
    lp = m.load(e);
    vrnlpdata* d = lp->data;
    slack = d->icols;
    EXPECT_EQ(lp_work_init(e.env, lp, d->slack_end, 0.01), 0);
    std::vector<int> head(rows);
    for (int i = 0; i < rows; ++i) head[i] = i == 0 ? n : d->icols + i;
    std::vector<int> stat(d->slack_end, 0);
    for (int i = 0; i < rows; ++i) stat[head[i]] = 1;
    give_basis(e, lp, VRN_SOL_DUAL, head, stat);
    for (int j = 0; j < d->slack_end; ++j) lp->sol->dj[j] = 0.0;
    give_dual_state(e, lp);
    give_primal_state(e, lp);
    int st = -1;
    dws = ratio_ws_create(e.env, d->nvars, &st);
    EXPECT_EQ(st, 0);
    pws = ratio_ws_create(e.env, d->nvars, &st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(ratio_ws_init_dual(e.env, dws, lp), 0);
    EXPECT_EQ(ratio_ws_init_primal(e.env, pws, lp), 0);
    EXPECT_EQ(idxvec_alloc(e.env, &row, d->nvars), 0);
    EXPECT_EQ(idxvec_alloc(e.env, &col, d->rows), 0);
  }
  ~RatioRow() {
    ratio_ws_free(e.env, &dws);
    ratio_ws_free(e.env, &pws);
    idxvec_free(e.env, &row);
    idxvec_free(e.env, &col);
    EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
  }
  // Variable j in the pivot row with entry a, reduced cost d, status.
  void put(int j, double a, double d, int status = 0) {
    idxvec_push(&row, j, a);
    lp->sol->dj[j] = d;
    lp->sol->stat[j] = status;
  }
  // Basis position i with entry a, basic value x and working bounds.
  void put_pos(int i, double a, double x, double lo, double up) {
    idxvec_push(&col, i, a);
    lp->sol->xb[i] = x;
    lp->sol->lbb[i] = lo;
    lp->sol->ubb[i] = up;
  }
  std::vector<int> flips() const {
    std::vector<int> out(2 * dws->capacity + 1);
    out.resize(ratio_ws_copy_flips(dws, out.data()));
    return out;
  }
  void no_shifting() {
    perturb_rec_set_shifting(&lp->dual->perturb, 0);
    perturb_rec_set_shifting(&lp->primal->perturb, 0);
  }
};
