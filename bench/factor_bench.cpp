// Basis factorisation timings: random sparse bases of three sizes and
// nucleus shares, and bases formed from the slack and triangular columns of
// netlib models. Prints one line per basis: its size, the factor's shape and
// the time of one factorisation (best of several runs of at least 0.2 s);
// then FTRAN and BTRAN times at fixed right-hand-side densities, and the
// time of 100 column replacements (updates) on each netlib basis.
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

// Refactorisations the updates hand over to: the LU driver, counted.
int bench_refactors = 0;
int bench_refactor(vrnenv* env, vrnlp* lp) {
  ++bench_refactors;
  double thr = 0.01;
  const int rc = factor_lu(env, lp, &thr, 1, nullptr, 1e-11);
  return rc == 9002 ? 0 : rc;
}

// 100 random column replacements on the basis's factor: a nonbasic column
// enters (FTRAN keeping its spike), a position whose pivot is at least half
// the largest leaves (pivot check), and the update is timed. Prints the
// time per update against one refactorisation of the final basis and how
// the update file and the factor grew.
void report_updates(vrnenv* env, const Basis& b) {
  vrnlp* lp = b.lp;
  vrnfactor* f = lp->factor;
  if (f == nullptr || factor_head(f)->valid == 0 || factor_head(f)->narrow == 0) return;
  const auto* fb = reinterpret_cast<const varno::FactorRec<varno::FactorCopyB>*>(f);
  const int32_t m = lp->data->rows;
  const int32_t nv = lp->data->slack_end;
  if (lp_work_init(env, lp, m, 0.01) != 0) return;
  detclock* clock = varno::factor_clock(env);
  std::mt19937 gen(7);
  std::vector<int32_t> oi(m), ind(m);
  std::vector<double> alpha(m, 0.0), vals(m);
  const double size0 = fb->factor_size;
  bench_refactors = 0;
  double seconds = 0.0;
  int made = 0, tries = 0, timed = 0;
  while (made < 100 && tries < 5000) {
    ++tries;
    const int32_t v = static_cast<int32_t>(gen() % nv);
    varno::WorkColumn col{};
    if (lp->sol->stat[v] == 1 || !varno::factor_work_column(lp->data, v, &col) || col.cnt == 0) {
      continue;
    }
    for (int32_t t = 0; t < col.cnt; ++t) ind[t] = col.ind[t], vals[t] = col.val[t];
    vrnsvec in{col.cnt, ind.data(), vals.data()};
    vrnidxvec out{m, -1, oi.data(), alpha.data()};
    factor_ftran_spike(lp->factor, &out, &in, clock);
    double big = 0.0;
    for (int32_t t = 0; t < out.count; ++t) big = std::max(big, fabs(alpha[out.indices[t]]));
    if (big < 1e-3) continue;
    int32_t pos = -1;
    const int32_t start = static_cast<int32_t>(gen() % m);
    for (int32_t k = 0; k < m && pos < 0; ++k) {
      const int32_t i = (start + k) % m;
      if (fabs(alpha[i]) >= 0.5 * big) pos = i;
    }
    int status = 0;
    factor_check_pivot_at(lp, pos, v, 0, &status, clock, alpha[pos]);
    if (status != 0) continue;
    const int32_t leaving = lp->sol->head[pos];
    lp->sol->head[pos] = v;
    lp->sol->stat[v] = 1;
    lp->sol->stat[leaving] = 0;
    const int before = bench_refactors;
    const auto t0 = std::chrono::steady_clock::now();
    const int rc = factor_update_at(env, lp, pos, v, leaving, alpha[pos]);
    const double took = seconds_since(t0);
    if (rc != 0) {
      printf("   update failed (%d)\n", rc);
      return;
    }
    // An update that refactorised is counted apart.
    if (bench_refactors == before) {
      seconds += took;
      ++timed;
    }
    ++made;
  }
  fb = reinterpret_cast<const varno::FactorRec<varno::FactorCopyB>*>(lp->factor);
  const int64_t eta = fb->eta.count > 0 ? fb->eta.starts[fb->eta.count] : 0;
  const int32_t records = fb->eta.count;
  const double size1 = fb->factor_size;
  // One refactorisation of the final basis, best of several.
  double best = 1e30;
  for (int rep = 0; rep < 3; ++rep) {
    int runs = 0;
    const auto t0 = std::chrono::steady_clock::now();
    do {
      double thr = 0.01;
      factor_invalidate(lp);
      factor_lu(env, lp, &thr, 1, nullptr, 1e-11);
      ++runs;
    } while (seconds_since(t0) < 0.1);
    best = std::min(best, seconds_since(t0) / runs);
  }
  const double per = timed > 0 ? seconds / timed : 0.0;
  printf("   %d updates: %8.2f us per update, refactorisation %9.1f us (%.0f updates), "
         "update file %lld entries in %d records (%.1f per record), factor %.0f -> %.0f "
         "entries, %d refactorisations on the way\n",
         made, per * 1e6, best * 1e6, per > 0 ? best / per : 0.0, static_cast<long long>(eta),
         records, records > 0 ? static_cast<double>(eta) / records : 0.0, size0, size1,
         bench_refactors);
}

}  // namespace

int main(int argc, char** argv) {
  int status = 0;
  VRNENV handle = VRNopenVARNO(&status);
  if (handle == nullptr) return 1;
  vrnenv* env = handle->internal;
  vrnrefactorslots slots{};
  slots.primal = slots.dual = slots.qp = bench_refactor;
  factor_refactor_install(&slots);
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
      if (m == 5000) {
        report_solves(env, b);
        if (lp_sol_alloc(env, b.lp, 1) == 0) {
          for (int32_t v = 0; v < b.lp->data->nvars; ++v) b.lp->sol->stat[v] = 0;
          for (int32_t j = 0; j < m; ++j) {
            b.lp->sol->head[j] = j;
            b.lp->sol->stat[j] = 1;
          }
          double thr = 0.01;
          if (factor_lu(env, b.lp, &thr, 0, nullptr, 1e-11) == 0) report_updates(env, b);
        }
      }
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
      report_updates(env, b);
    }
    VRNfreeprob(handle, &lp);
  }
  VRNcloseVARNO(&handle);
  return 0;
}
