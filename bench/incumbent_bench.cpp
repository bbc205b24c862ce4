// Costs of the incumbent store on its hot paths: a candidate refused above
// the parameter cutoff (every heuristic trial pays it), the locked cutoff
// read of node processing, and a worker's clone and merge of a store with
// 10^4 columns and a full recent list (every synchronisation pays it).
#include <stdio.h>

#include <chrono>
#include <vector>

#include "mip/incumbent/incumbent.h"
#include "params/params.h"
#include "problem/lp.h"
#include "runtime/env.h"
#include "varno.h"

namespace {

template <class F>
double incbench_ns(int64_t n, F&& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  const auto t1 = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::nano>(t1 - t0).count() / static_cast<double>(n);
}

vrnmipsol* incbench_candidate(vrnenv* env, int32_t n, double v) {
  std::vector<double> x(n, v);
  vrnmipsol* s = nullptr;
  mipsol_create_plain(env, nullptr, 0, 0, 0, n, v, x.data(), n, x.data(), 1, &s);
  mipsol_set_origin(s, 0, 1, 1, 0, 0);
  return s;
}

}  // namespace

int main() {
  int status = 0;
  VRNENV handle = VRNopenVARNO(&status);
  if (status != 0) return 1;
  vrnenv* env = handle->internal;
  constexpr int32_t kCols = 10000;
  VRNLP lp = VRNcreateprob(handle, &status, "bench");
  std::vector<double> obj(kCols, 1.0), lb(kCols, 0.0), ub(kCols, 1.0);
  std::vector<char> types(kCols, 'B');
  VRNnewcols(handle, lp, kCols, obj.data(), lb.data(), ub.data(), types.data(), nullptr);
  param_set_dbl(env, VRN_PARAM_CUTUP, 100);
  vrnincumbent* s = nullptr;
  if (incumbent_create(&s, env, lp) != 0) return 1;
  incumbent_set_recent_capacity(env, s, 9);
  for (int k = 0; k < 12; ++k) {
    vrnmipsol* c = incbench_candidate(env, kCols, 90 - k);
    incumbent_update(s, env, lp, nullptr, c, 0, 0, nullptr);
    mipsol_free(env, &c);
  }
  vrnmipsol* worse = incbench_candidate(env, kCols, 500);
  constexpr int64_t kReps = 10000000;
  volatile double sink = 0;
  const double reject = incbench_ns(kReps, [&] {
    for (int64_t i = 0; i < kReps; ++i) {
      int installed = 0;
      incumbent_update(s, env, lp, nullptr, worse, 0, 0, &installed);
      sink = sink + installed;
    }
  });
  const double read = incbench_ns(kReps, [&] {
    for (int64_t i = 0; i < kReps; ++i) sink = sink + incumbent_read(env, s);
  });
  constexpr int64_t kSyncs = 200;
  const double sync = incbench_ns(kSyncs, [&] {
    for (int64_t i = 0; i < kSyncs; ++i) {
      vrnincumbent* w = nullptr;
      incumbent_clone(env, &w, s);
      incumbent_merge(env, w, s);
      incumbent_free(env, &w);
    }
  });
  printf("operation,ns\n");
  printf("rejected_update,%.2f\n", reject);
  printf("incumbent_read,%.2f\n", read);
  printf("clone_merge_10k,%.0f\n", sync);
  mipsol_free(env, &worse);
  incumbent_free(env, &s);
  VRNfreeprob(handle, &lp);
  VRNcloseVARNO(&handle);
  return sink == -1 ? 1 : 0;
}
