// The process-wide processor configuration and the exported feature word.
#include <limits.h>

#include "runtime/cpu.h"
#include "runtime/env.h"
#include "runtime/platform_cpu.h"
#include "varno.h"

int VRNcpufeatures = 0;

namespace {
vrncpuconfig cpuconfig = {1, -1, 0, 0};
constexpr int kMaxCpus = 2100000000;

const vrncpuconfig* config_of(const vrnenv* env) {
  return env != nullptr && env->cpu != nullptr ? env->cpu : &cpuconfig;
}
}  // namespace

int thr_probe_cpus(void) {
  int rc = 0;
  int n = platform_cpu_count();
  if (n < 1) {
    n = 1;
    rc = -1;
  }
  cpuconfig.ncpus = n;
  vrncputopology topo;
  platform_cpu_topology(&topo);
  cpuconfig.packages = topo.packages > 0 ? topo.packages : -1;
  cpuconfig.hyperthreading = topo.logical > 0 && topo.physical > 0 && topo.logical > topo.physical;
  cpuconfig.features = cpu_features();
  VRNcpufeatures = cpuconfig.features;
  return rc;
}

const vrncpuconfig* thr_cpuconfig(void) { return &cpuconfig; }

int thr_num_cpus(const vrnenv* env) {
  const int n = config_of(env)->ncpus;
  return n < 1 ? 1 : n > kMaxCpus ? kMaxCpus : n;
}

int thr_get_num_cores(const vrnenv* env) { return config_of(env)->ncpus; }

int env_num_cores(vrnenv* env, int* out) {
  *out = thr_get_num_cores(env);
  return 0;
}
