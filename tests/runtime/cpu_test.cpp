#include <gtest/gtest.h>
#include <sched.h>
#include <stdio.h>

#include "runtime/cpu.h"
#include "runtime/env.h"
#include "varno.h"

namespace {

TEST(Cpu, ProcessorCountIsTheAffinityCount) {
  ASSERT_EQ(thr_probe_cpus(), 0);
  cpu_set_t set;
  CPU_ZERO(&set);
  ASSERT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
  EXPECT_EQ(thr_cpuconfig()->ncpus, CPU_COUNT(&set));
  int n = 0;
  EXPECT_EQ(env_num_cores(nullptr, &n), 0);
  EXPECT_EQ(n, CPU_COUNT(&set));
  EXPECT_EQ(thr_num_cpus(nullptr), n);
  const int packages = thr_cpuconfig()->packages;
  EXPECT_TRUE(packages == -1 || packages >= 1);
}

TEST(Cpu, ProcessorCountIsWhatNprocReports) {
  ASSERT_EQ(thr_probe_cpus(), 0);
  FILE* p = popen("env -u OMP_NUM_THREADS -u OMP_THREAD_LIMIT nproc 2>/dev/null", "r");
  ASSERT_NE(p, nullptr);
  int n = 0;
  const int fields = fscanf(p, "%d", &n);
  pclose(p);
  if (fields != 1) GTEST_SKIP() << "nproc not available";
  EXPECT_EQ(thr_get_num_cores(nullptr), n);
}

TEST(Cpu, EnvironmentConfigurationIsClamped) {
  vrncpuconfig cfg{0, -1, 0, 0};
  vrnenv env{};
  env.cpu = &cfg;
  EXPECT_EQ(thr_num_cpus(&env), 1);
  EXPECT_EQ(thr_get_num_cores(&env), 0);
  cfg.ncpus = 2147483647;
  EXPECT_EQ(thr_num_cpus(&env), 2100000000);
}

#if defined(__x86_64__) || defined(__i386__)
TEST(Cpu, FeatureWordAgreesWithTheCompiler) {
  ASSERT_EQ(thr_probe_cpus(), 0);
  __builtin_cpu_init();
  const struct {
    int bit;
    bool has;
  } kFeatures[] = {
      {VRN_CPU_MMX, __builtin_cpu_supports("mmx") != 0},
      {VRN_CPU_SSE, __builtin_cpu_supports("sse") != 0},
      {VRN_CPU_SSE2, __builtin_cpu_supports("sse2") != 0},
      {VRN_CPU_SSE3, __builtin_cpu_supports("sse3") != 0},
      {VRN_CPU_SSSE3, __builtin_cpu_supports("ssse3") != 0},
      {VRN_CPU_SSE41, __builtin_cpu_supports("sse4.1") != 0},
      {VRN_CPU_SSE42, __builtin_cpu_supports("sse4.2") != 0},
      {VRN_CPU_AVX, __builtin_cpu_supports("avx") != 0},
      {VRN_CPU_AVX2, __builtin_cpu_supports("avx2") != 0},
      {VRN_CPU_AVX512F, __builtin_cpu_supports("avx512f") != 0},
  };
  for (const auto& f : kFeatures) EXPECT_EQ((VRNcpufeatures & f.bit) != 0, f.has) << f.bit;
  EXPECT_EQ(VRNcpufeatures >> 10, 0);
  EXPECT_EQ(thr_cpuconfig()->features, VRNcpufeatures);
}
#endif

TEST(Cpu, VectorFeaturesNeedOperatingSystemSupport) {
  vrncpuid id{};
  id.leaf1_edx = (1u << 23) | (1u << 25) | (1u << 26);
  id.leaf1_ecx = (1u << 0) | (1u << 9) | (1u << 19) | (1u << 20) | (1u << 28);
  id.leaf7_ebx = (1u << 5) | (1u << 16);
  id.xcr0 = 0x3;  // YMM state not enabled
  EXPECT_EQ(cpu_features_from(&id), 0x7F);
  id.xcr0 = 0x7;
  EXPECT_EQ(cpu_features_from(&id), 0x1FF);
  id.xcr0 = 0xE7;
  EXPECT_EQ(cpu_features_from(&id), 0x3FF);
}

}  // namespace
