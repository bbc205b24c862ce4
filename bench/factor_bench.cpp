// Basis factorisation timings: random sparse bases of three sizes and
// nucleus shares, and bases formed from the slack and triangular columns of
// netlib models. Prints one line per basis: its size, the factor's shape and
// the time of one factorisation (best of several runs of at least 0.2 s);
// then FTRAN and BTRAN times at fixed right-hand-side densities.
// Usage: factor_bench [netlib model names...] (default: a fixed list).
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "factor/factor_engine.h"
#include "params/params.h"
#include "problem/lp.h"
#include "runtime/env.h"
#include "sparse/sparse.h"
#include "varno.h"

namespace {

struct Basis {
  std::string name;
  vrnlp* lp = nullptr;
  std::vector<int32_t> head;
};

double seconds_since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// A problem of m 'L' rows whose structural columns form a random basis: a
// permuted diagonal, 2..7 further entries per column below it, and coupled
// columns (rows anywhere) for the nucleus share.
vrnlp* random_problem(vrnenv* env, int32_t m, double share, uint32_t seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> val(-1.0, 1.0);
  std::vector<int32_t> perm(m);
  for (int32_t i = 0; i < m; ++i) perm[i] = i;
  std::shuffle(perm.begin(), perm.end(), gen);
  std::vector<int64_t> beg(m + 1, 0);
  std::vector<int32_t> cnt(m), ind;
  std::vector<double> vals;
  std::vector<char> used(m, 0);
  const int32_t nuc = static_cast<int32_t>(share * m);
  for (int32_t j = 0; j < m; ++j) {
    beg[j] = static_cast<int64_t>(ind.size());
    std::vector<int32_t> rows{perm[j]};
    used[perm[j]] = 1;
    ind.push_back(perm[j]);
    vals.push_back(2.0 + val(gen));
    const int32_t extra = 2 + static_cast<int32_t>(gen() % 6);
    for (int32_t t = 0; t < extra; ++t) {
      int32_t r = static_cast<int32_t>(gen() % m);
      if (j < nuc) r %= nuc;  // the nucleus columns couple among the nucleus rows
      if ((j < nuc || r > j) && !used[perm[r]]) {
        used[perm[r]] = 1;
        rows.push_back(perm[r]);
        ind.push_back(perm[r]);
        vals.push_back(val(gen));
      }
    }
    for (int32_t r : rows) used[r] = 0;
    cnt[j] = static_cast<int32_t>(rows.size());
  }
  int status = 0;
  vrnlp* lp = lp_create(env, &status, "random");
  std::vector<double> zero(m, 0.0), big(m, 1e20), one(m, 1.0);
  std::string sense(m, 'L');
  lp_copylp(env, lp, m, m, 1, zero.data(), one.data(), sense.data(), beg.data(), cnt.data(),
            ind.data(), vals.data(), zero.data(), big.data(), nullptr, nullptr, nullptr);
  lp_flush_pending(env, lp);
  return lp;
}

// Slacks of the rows that have one; the other rows get structural columns
// by a triangular crash (a column whose only entry among the uncovered rows
// is in the row). With structural_first the crash runs over every row first
// and slacks fill the rest. Rows left over take a column of theirs.
std::vector<int32_t> crash_basis(const vrnlp* lp, bool structural_first) {
  const vrnlpdata* d = lp->data;
  const int32_t m = d->rows;
  std::vector<int32_t> slack(m, -1), head;
  for (int32_t v = d->icols; v < d->slack_end; ++v) slack[d->slack_row[v - d->icols]] = v;
  std::vector<char> covered(m, 0);
  if (!structural_first) {
    for (int32_t r = 0; r < m; ++r) {
      if (slack[r] >= 0) {
        covered[r] = 1;
        head.push_back(slack[r]);
      }
    }
  }
  // Count of each column in the uncovered rows; repeatedly take singletons.
  std::vector<int32_t> cnt(d->icols, 0);
  std::vector<std::vector<int32_t>> rowcols(m);
  for (int32_t j = 0; j < d->icols; ++j) {
    for (int64_t t = d->matbeg[j]; t < d->matbeg[j] + d->matcnt[j]; ++t) {
      const int32_t r = d->matind[t];
      rowcols[r].push_back(j);
      if (!covered[r]) ++cnt[j];
    }
  }
  std::vector<int32_t> queue;
  for (int32_t j = 0; j < d->icols; ++j) {
    if (cnt[j] == 1) queue.push_back(j);
  }
  std::vector<char> taken(d->icols, 0);
  for (size_t q = 0; q < queue.size(); ++q) {
    const int32_t j = queue[q];
    if (taken[j] || cnt[j] != 1) continue;
    int32_t row = -1;
    double v = 0.0, big = 0.0;
    for (int64_t t = d->matbeg[j]; t < d->matbeg[j] + d->matcnt[j]; ++t) {
      big = std::max(big, fabs(d->matval[t]));
      if (!covered[d->matind[t]]) row = d->matind[t], v = d->matval[t];
    }
    if (row < 0 || fabs(v) < 0.01 * big) continue;
    taken[j] = 1;
    covered[row] = 1;
    head.push_back(j);
    for (int32_t c : rowcols[row]) {
      if (--cnt[c] == 1) queue.push_back(c);
    }
  }
  for (int32_t r = 0; r < m; ++r) {
    if (!covered[r] && slack[r] >= 0) {
      covered[r] = 1;
      head.push_back(slack[r]);
    }
  }
  // Rows still uncovered get the shortest free structural column of the row;
  // the LU driver repairs what this leaves singular.
  for (int32_t r = 0; r < m; ++r) {
    if (covered[r]) continue;
    int32_t best = -1;
    for (int32_t j : rowcols[r]) {
      if (!taken[j] && (best < 0 || d->matcnt[j] < d->matcnt[best])) best = j;
    }
    for (int32_t j = 0; best < 0 && j < d->icols; ++j) {
      if (!taken[j]) best = j;  // any free column: the repair gives the row an artificial
    }
    if (best < 0) return {};
    taken[best] = 1;
    covered[r] = 1;
    head.push_back(best);
  }
  return head;
}

// Installs the list as the problem's basis header and factors it through
// the driver, which repairs a singular crash; the list becomes the header
// factored. The status of the driver.
int install_basis(vrnenv* env, vrnlp* lp, std::vector<int32_t>* head) {
  if (lp_sol_alloc(env, lp, 1) != 0) return 1001;
  const int32_t m = lp->data->rows;
  for (int32_t v = 0; v < lp->data->nvars; ++v) lp->sol->stat[v] = 0;
  for (int32_t i = 0; i < m; ++i) {
    lp->sol->head[i] = (*head)[i];
    lp->sol->stat[(*head)[i]] = 1;
  }
  double thr = 0.01;
  const int rc = factor_lu(env, lp, &thr, 0, nullptr, 1e-11);
  head->assign(lp->sol->head, lp->sol->head + m);
  return rc;
}

struct Timing {
  int status = 0;
  double seconds = 0.0;
};

// One LU of the basis list into the problem's factor.
int factor_once(vrnenv* env, const Basis& b) {
  void* work = nullptr;
  int32_t *rc = nullptr, *ck = nullptr;
  vrnlpdata* d = b.lp->data;
  return factor_lu_core(env, b.lp, b.head.data(), static_cast<int32_t>(b.head.size()), &work,
                        &rc, 0.01, 1e-11, 1e60, &ck, 0, nullptr, nullptr, &d->lu_growth_col,
                        &d->lu_growth_row);
}

Timing time_factor(vrnenv* env, const Basis& b) {
  Timing t;
  double best = 1e30;
  for (int rep = 0; rep < 3; ++rep) {
    int runs = 0;
    const auto t0 = std::chrono::steady_clock::now();
    do {
      t.status = factor_once(env, b);
      ++runs;
    } while (seconds_since(t0) < 0.2 && t.status == 0);
    best = std::min(best, seconds_since(t0) / runs);
  }
  t.seconds = best;
  return t;
}

void report(vrnenv* env, const Basis& b) {
  if (factor_select_create(env, b.lp) != 0) return;
  const Timing t = time_factor(env, b);
  const vrnfactorhead* h = factor_head(b.lp->factor);
  const auto* f = reinterpret_cast<const varno::FactorRec<varno::FactorCopyB>*>(b.lp->factor);
  if (h->narrow == 0) {
    const vrnfactor* a = b.lp->factor;
    printf("%-28s m=%6d nnzB=%8lld tri=%6d L=%8lld U=%8lld status=%d  %10.1f us\n",
           b.name.c_str(), a->dim, static_cast<long long>(a->basis_nnz_fact), a->tri_count,
           static_cast<long long>(a->l_nnz),
           static_cast<long long>(a->factor_nnz_fact - a->dim - a->l_nnz), t.status,
           t.seconds * 1e6);
    return;
  }
  printf("%-28s m=%6d nnzB=%8lld tri=%6d L=%8lld U=%8lld status=%d  %10.1f us\n", b.name.c_str(),
         f->dim, static_cast<long long>(f->basis_nnz_fact), f->tri_count,
         static_cast<long long>(f->l_nnz),
         static_cast<long long>(f->factor_nnz_fact - f->dim - f->l_nnz), t.status,
         t.seconds * 1e6);
}

// FTRAN and BTRAN on the basis's factor at fixed right-hand-side densities:
// the packed (hypersparse-capable) solves against the dense ones. Prints
// microseconds per solve and the mean nonzeros of the results.
void report_solves(vrnenv* env, const Basis& b) {
  vrnfactor* f = b.lp->factor;
  if (f == nullptr || factor_head(f)->valid == 0) return;
  const int32_t m = b.lp->data->rows;
  std::mt19937 gen(99);
  std::uniform_real_distribution<double> val(-1.0, 1.0);
  std::vector<int32_t> rows(m), ind(m), oind(m);
  std::vector<double> vals(m), dense(m), x(m), idx(m, 0.0), ovals(m);
  for (int32_t i = 0; i < m; ++i) rows[i] = i;
  detclock* clock = varno::factor_clock(env);
  for (double density : {0.0, 0.001, 0.01, 0.1, 1.0}) {
    const int32_t nz = std::max<int32_t>(1, static_cast<int32_t>(density * m));
    double t_fs = 0, t_fd = 0, t_bs = 0, t_bd = 0;
    int64_t out_f = 0, out_b = 0;
    const int reps = std::max(20, 200000 / std::max(1, m));
    for (int r = 0; r < reps; ++r) {
      std::shuffle(rows.begin(), rows.end(), gen);
      std::fill(dense.begin(), dense.end(), 0.0);
      for (int32_t t = 0; t < nz; ++t) {
        ind[t] = rows[t];
        vals[t] = val(gen);
        dense[rows[t]] = vals[t];
      }
      vrnsvec in{nz, ind.data(), vals.data()};
      vrnidxvec out{m, -1, oind.data(), idx.data()};
      auto t0 = std::chrono::steady_clock::now();
      factor_ftran_sparse(f, &out, &in, clock);
      t_fs += seconds_since(t0);
      out_f += out.count;
      t0 = std::chrono::steady_clock::now();
      factor_ftran(f, x.data(), dense.data(), clock);
      t_fd += seconds_since(t0);
      vrnsvec bo{0, oind.data(), ovals.data()};
      t0 = std::chrono::steady_clock::now();
      factor_btran_sparse(f, &bo, &in, clock);
      t_bs += seconds_since(t0);
      out_b += bo.length;
      t0 = std::chrono::steady_clock::now();
      factor_btran(f, x.data(), dense.data(), clock);
      t_bd += seconds_since(t0);
    }
    printf("   rhs %6d nz: ftran packed %9.2f us (out %8.1f)  dense %9.2f us | btran packed %9.2f "
           "us (out %8.1f)  dense %9.2f us\n",
           nz, t_fs / reps * 1e6, static_cast<double>(out_f) / reps, t_fd / reps * 1e6,
           t_bs / reps * 1e6, static_cast<double>(out_b) / reps, t_bd / reps * 1e6);
  }
}

}  // namespace

int main(int argc, char** argv) {
  int status = 0;
  VRNENV handle = VRNopenVARNO(&status);
  if (handle == nullptr) return 1;
  vrnenv* env = handle->internal;
  printf("Random bases\n");
  for (int32_t m : {50, 500, 5000}) {
    for (double share : {0.0, 0.05, 0.2}) {
      Basis b;
      char name[64];
      snprintf(name, sizeof name, "random m=%d nucleus=%.0f%%", m, share * 100);
      b.name = name;
      b.lp = random_problem(env, m, share, 1234 + static_cast<uint32_t>(m));
      for (int32_t j = 0; j < m; ++j) b.head.push_back(j);
      report(env, b);
      if (m == 5000) report_solves(env, b);
      lp_free(env, &b.lp);
    }
  }
  std::vector<std::string> models;
  for (int i = 1; i < argc; ++i) models.push_back(argv[i]);
  if (models.empty()) {
    models = {"afiro", "sc205", "scfxm3", "ship12s", "sctap2", "25fv47", "pilot87",
              "80bau3b", "greenbea", "dfl001", "d2q06c"};
  }
  printf("Netlib bases (slack-heavy: slacks first; triangular: structural crash first)\n");
  for (const std::string& model : models) {
    const std::string path = std::string(VARNO_MODEL_DATA_DIR) + "/netlib/" + model + ".mps.gz";
    vrnlp* lp = VRNcreateprob(handle, &status, model.c_str());
    if (VRNreadcopyprob(handle, lp, path.c_str(), nullptr) != 0 ||
        lp_flush_pending(env, lp) != 0) {
      printf("%-28s cannot be read\n", model.c_str());
      VRNfreeprob(handle, &lp);
      continue;
    }
    for (int kind = 0; kind < 2; ++kind) {
      Basis b;
      b.name = model + (kind == 0 ? " slack-heavy" : " triangular");
      b.lp = lp;
      b.head = crash_basis(lp, kind == 1);
      if (b.head.empty()) {
        printf("%-28s no basis from slack and triangular columns\n", b.name.c_str());
        continue;
      }
      const int rc = install_basis(env, lp, &b.head);
      if (rc != 0 && rc != 9002) {
        printf("%-28s the crash basis could not be factored (%d)\n", b.name.c_str(), rc);
        continue;
      }
      if (rc == 9002) b.name += " (repaired)";
      report(env, b);
      report_solves(env, b);
    }
    VRNfreeprob(handle, &lp);
  }
  VRNcloseVARNO(&handle);
  return 0;
}
