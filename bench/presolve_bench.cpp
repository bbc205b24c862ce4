// LP presolve on netlib models through the C interface: each model is read
// and presolved (VRNpresolve with the dual simplex's method code, one
// thread) RUNS times, and one CSV row per model (keyed by its file stem)
// gives the size, the reduced size (0 0 0 when everything was eliminated,
// the original size when nothing was reduced), whether the dual was formed,
// the median wall seconds and deterministic ticks of a presolve, and the
// postsolve records per kind ("kind:count" pairs separated by ';').
// Usage: presolve_bench [-r RUNS] [-d PREDUAL] [model names or files...]
// (default: 3 runs, PREDUAL 0, every model of data/netlib).
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "presolve/presolve.h"
#include "problem/lp.h"
#include "varno.h"

namespace {

struct PresolveRow {
  int m = 0, n = 0, nnz = 0, rm = 0, rn = 0, rnnz = 0, dual = 0;
  bool reduced = false, eliminated = false;
  int status = 0;
  double seconds = 0, ticks = 0;
  std::map<int, int> kinds;
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

bool bench_one(VRNENV env, const std::string& file, int runs, PresolveRow* row) {
  std::vector<double> secs, ticks;
  for (int r = 0; r < runs; ++r) {
    int status = 0;
    VRNLP lp = VRNcreateprob(env, &status, "bench");
    if (lp == nullptr || VRNreadcopyprob(env, lp, file.c_str(), nullptr) != 0) {
      if (lp != nullptr) VRNfreeprob(env, &lp);
      return false;
    }
    row->m = VRNgetnumrows(env, lp);
    row->n = VRNgetnumcols(env, lp);
    row->nnz = VRNgetnumnz(env, lp);
    double t0 = 0, t1 = 0;
    VRNgetdettime(env, &t0);
    const auto w0 = std::chrono::steady_clock::now();
    row->status = VRNpresolve(env, lp, 2);
    const auto w1 = std::chrono::steady_clock::now();
    VRNgetdettime(env, &t1);
    secs.push_back(std::chrono::duration<double>(w1 - w0).count());
    ticks.push_back(t1 - t0);
    CVRNLPptr red = nullptr;
    VRNgetredlp(env, lp, &red);
    row->reduced = lp->presolve != nullptr;
    row->eliminated = row->reduced && red == nullptr;
    if (red != nullptr) {
      row->rm = VRNgetnumrows(env, red);
      row->rn = VRNgetnumcols(env, red);
      row->rnnz = VRNgetnumnz(env, red);
    } else if (!row->reduced) {
      row->rm = row->m, row->rn = row->n, row->rnnz = row->nnz;
    }
    row->dual = lp->presolve != nullptr && lp->presolve->dual_choice == 1;
    row->kinds.clear();
    if (lp->presolve != nullptr) {
      for (const vrnpsrecord* p = lp->presolve->red_records; p != nullptr; p = p->next)
        ++row->kinds[p->kind];
      for (const vrnpsrecord* p = lp->presolve->col_records; p != nullptr; p = p->next)
        ++row->kinds[0];
    }
    VRNfreeprob(env, &lp);
  }
  row->seconds = median(secs);
  row->ticks = median(ticks);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 3, predual = 0;
  std::vector<std::string> files;
  const std::string dir = std::string(VARNO_MODEL_DATA_DIR) + "/netlib";
  for (int k = 1; k < argc; ++k) {
    if (strcmp(argv[k], "-r") == 0 && k + 1 < argc) {
      runs = std::max(1, atoi(argv[++k]));
    } else if (strcmp(argv[k], "-d") == 0 && k + 1 < argc) {
      predual = atoi(argv[++k]);
    } else {
      std::string f = argv[k];
      if (!std::filesystem::exists(f)) f = dir + "/" + f + ".mps.gz";
      files.push_back(f);
    }
  }
  if (files.empty()) {
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
      const std::string p = e.path().string();
      if (p.size() > 7 && p.compare(p.size() - 7, 7, ".mps.gz") == 0) files.push_back(p);
    }
    std::sort(files.begin(), files.end());
  }
  int status = 0;
  VRNENV env = VRNopenVARNO(&status);
  if (env == nullptr) return 1;
  VRNsetintparam(env, VRN_PARAM_THREADS, 1);
  VRNsetintparam(env, VRN_PARAM_PREDUAL, predual);
  VRNsetintparam(env, 1043, 0);
  printf("model,m,n,nnz,red_m,red_n,red_nnz,dual,status,seconds,ticks,records\n");
  double worst = 0;
  for (const std::string& f : files) {
    std::string stem = std::filesystem::path(f).filename().string();
    stem = stem.substr(0, stem.find('.'));
    PresolveRow row;
    if (!bench_one(env, f, runs, &row)) {
      fprintf(stderr, "%s: cannot read\n", f.c_str());
      continue;
    }
    std::string kinds;
    for (const auto& [k, c] : row.kinds) {
      if (!kinds.empty()) kinds += ';';
      kinds += std::to_string(k) + ":" + std::to_string(c);
    }
    printf("%s,%d,%d,%d,%d,%d,%d,%d,%d,%.6f,%.2f,%s\n", stem.c_str(), row.m, row.n, row.nnz,
           row.rm, row.rn, row.rnnz, row.dual, row.status, row.seconds, row.ticks, kinds.c_str());
    worst = std::max(worst, row.seconds);
  }
  fprintf(stderr, "slowest presolve: %.6f s\n", worst);
  VRNcloseVARNO(&env);
  return 0;
}
