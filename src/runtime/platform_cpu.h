// What the operating system tells about the processors. Linux: the affinity
// mask of the process and the topology files under /sys (with /proc/cpuinfo
// when those are missing).
#pragma once

// Logical processors the process may run on; -1 when it cannot be read.
int platform_cpu_count(void);

// Processor packages, physical cores and logical processors of the machine;
// -1 for each number that cannot be read.
struct vrncputopology {
  int packages;
  int physical;
  int logical;
};
void platform_cpu_topology(vrncputopology* out);
