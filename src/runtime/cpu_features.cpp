// Processor features from the identification instruction. The vector
// extensions are reported only when the operating system saves their register
// state, as XGETBV shows: a processor with AVX2 on a system that does not
// enable the YMM state must not run AVX2 code.
#include "runtime/cpu.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#define VARNO_HAVE_CPUID 1
#endif

namespace {
constexpr uint32_t bit(int k) { return uint32_t{1} << k; }
constexpr uint64_t kXcr0Ymm = 0x6;   // SSE and AVX state
constexpr uint64_t kXcr0Zmm = 0xE6;  // plus opmask and the upper ZMM registers

#ifdef VARNO_HAVE_CPUID
uint64_t read_xcr0() {
  uint32_t lo = 0, hi = 0;
  __asm__ volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(0));
  return (uint64_t{hi} << 32) | lo;
}

vrncpuid identify() {
  vrncpuid id{};
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (!__get_cpuid(1, &a, &b, &c, &d)) return id;
  id.leaf1_ecx = c;
  id.leaf1_edx = d;
  if (c & bit(27)) id.xcr0 = read_xcr0();  // OSXSAVE: XGETBV is available
  if (__get_cpuid_max(0, nullptr) >= 7) {
    __cpuid_count(7, 0, a, b, c, d);
    id.leaf7_ebx = b;
  }
  return id;
}
#endif
}  // namespace

int cpu_features_from(const vrncpuid* id) {
  const uint32_t ecx = id->leaf1_ecx, edx = id->leaf1_edx, ebx7 = id->leaf7_ebx;
  const bool ymm = (id->xcr0 & kXcr0Ymm) == kXcr0Ymm;
  const bool zmm = (id->xcr0 & kXcr0Zmm) == kXcr0Zmm;
  int f = 0;
  if (edx & bit(23)) f |= VRN_CPU_MMX;
  if (edx & bit(25)) f |= VRN_CPU_SSE;
  if (edx & bit(26)) f |= VRN_CPU_SSE2;
  if (ecx & bit(0)) f |= VRN_CPU_SSE3;
  if (ecx & bit(9)) f |= VRN_CPU_SSSE3;
  if (ecx & bit(19)) f |= VRN_CPU_SSE41;
  if (ecx & bit(20)) f |= VRN_CPU_SSE42;
  if ((ecx & bit(28)) && ymm) f |= VRN_CPU_AVX;
  if ((ebx7 & bit(5)) && ymm) f |= VRN_CPU_AVX2;
  if ((ebx7 & bit(16)) && zmm) f |= VRN_CPU_AVX512F;
  return f;
}

int cpu_features(void) {
#ifdef VARNO_HAVE_CPUID
  static const vrncpuid id = identify();
  return cpu_features_from(&id);
#else
  return 0;
#endif
}
