// The CPU-mask parameter: "auto" or "off", or a hexadecimal number whose bit k
// selects processor k. The package records the processor of each member but
// makes no binding call; setting the mask is refused, so "auto" is in force.
#include <stdint.h>
#include <string.h>

#include "runtime/cpu.h"
#include "runtime/thread.h"

namespace {
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

int thr_cpumask_is_auto(const char* mask) {
  return mask == nullptr || mask[0] == 'o' || (mask[0] == 'a' && mask[1] == 'u');
}

int thr_cpumask_parse(const char* mask, int ncpus, int want, int* out) {
  int count = 0;
  const size_t len = strlen(mask);
  // Digit d from the end covers processors 4d ... 4d+3; past the processor
  // count nothing more can be selected, however long the text.
  for (size_t d = 0; d < len && count < want && 4 * static_cast<uint64_t>(d) < static_cast<uint64_t>(ncpus);
       ++d) {
    const int v = hex_value(mask[len - 1 - d]);
    if (v < 0) continue;
    for (int b = 0; b < 4 && count < want; ++b) {
      const int64_t p = 4 * static_cast<int64_t>(d) + b;
      if ((v >> b & 1) && p < ncpus) out[count++] = static_cast<int>(p);
    }
  }
  return count;
}

int thr_cpumask_assign(const vrncpuconfig* cfg, const char* mask, int n, int* procs) {
  if (n <= 0) return 0;
  if (thr_cpumask_is_auto(mask)) {
    for (int i = 0; i < n; ++i) procs[i] = -1;
    return 0;
  }
  const int want = n < cfg->ncpus ? n : cfg->ncpus;
  const int got = thr_cpumask_parse(mask, cfg->ncpus, want, procs);
  if (got == 0) return VRNERR_THREAD_BINDING;
  for (int i = got; i < n; ++i) procs[i] = procs[i % got];
  return 0;
}

int thr_cpumask_validate(const char* mask) { return VRNERR_UNSUPPORTED_OPERATION; }
