// The processor configuration probed once by the library initialisation and
// the exported processor-feature word. Every environment points at the one
// process-wide record; it is written before any environment exists and only
// read afterwards.
#pragma once

#include <stdint.h>

struct vrnenv;

struct vrncpuconfig {
  int ncpus;           // logical processors this process may run on; 1 when unreadable
  int packages;        // processor packages; -1 when unknown
  int hyperthreading;  // 1 when there are more logical than physical processors
  int features;        // the value of VRNcpufeatures
};

// Bits of VRNcpufeatures.
enum : int {
  VRN_CPU_MMX = 1 << 0,
  VRN_CPU_SSE = 1 << 1,
  VRN_CPU_SSE2 = 1 << 2,
  VRN_CPU_SSE3 = 1 << 3,
  VRN_CPU_SSSE3 = 1 << 4,
  VRN_CPU_SSE41 = 1 << 5,
  VRN_CPU_SSE42 = 1 << 6,
  VRN_CPU_AVX = 1 << 7,
  VRN_CPU_AVX2 = 1 << 8,
  VRN_CPU_AVX512F = 1 << 9,
};

// Registers of the processor identification that decide the feature word.
struct vrncpuid {
  uint32_t leaf1_ecx;
  uint32_t leaf1_edx;
  uint32_t leaf7_ebx;  // 0 when leaf 7 is not available
  uint64_t xcr0;       // 0 when the operating system does not use XSAVE
};

// Feature word from the given registers: the vector extensions count only when
// the operating system saves their register state (XCR0).
int cpu_features_from(const vrncpuid* id);
// Feature word of this processor; identified once per process.
int cpu_features(void);

// Fills the configuration and VRNcpufeatures: 0, or -1 when the processor
// count could not be read (it is then 1). Called under the library's
// once-control.
int thr_probe_cpus(void);
const vrncpuconfig* thr_cpuconfig(void);

// Processor count of env's configuration clamped to 1 ... 2100000000 (the
// process-wide one when env has none).
int thr_num_cpus(const vrnenv* env);
// The same count unclamped.
int thr_get_num_cores(const vrnenv* env);
// Stores thr_get_num_cores(env) in *out; 0.
int env_num_cores(vrnenv* env, int* out);
