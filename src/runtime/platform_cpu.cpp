// Linux processor counts. The processor count is what the process may run on
// (its affinity mask), the same number `nproc` reports; packages and cores
// describe the whole machine.
#include "runtime/platform_cpu.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sched.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

namespace {

// Room for 65536 processors; the kernel refuses a mask smaller than its own.
constexpr size_t kMaskWords = 1024;

// First decimal number in a small text file (a topology list such as "0-3,8"
// starts with its smallest processor); -1 when there is none.
long read_first_number(const char* path) {
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  char buf[64];
  const ssize_t n = read(fd, buf, sizeof buf - 1);
  close(fd);
  if (n <= 0) return -1;
  buf[n] = '\0';
  if (buf[0] < '0' || buf[0] > '9') return -1;
  return strtol(buf, nullptr, 10);
}

// Processor number of a directory entry named "cpuN"; -1 for any other name.
long cpu_dir_number(const char* name) {
  if (strncmp(name, "cpu", 3) != 0 || name[3] < '0' || name[3] > '9') return -1;
  char* end = nullptr;
  const long n = strtol(name + 3, &end, 10);
  return *end == '\0' ? n : -1;
}

// Reads the first readable of two topology files of processor cpu.
long topology_first(long cpu, const char* file, const char* old_file) {
  char path[128];
  snprintf(path, sizeof path, "/sys/devices/system/cpu/cpu%ld/topology/%s", cpu, file);
  long v = read_first_number(path);
  if (v >= 0) return v;
  snprintf(path, sizeof path, "/sys/devices/system/cpu/cpu%ld/topology/%s", cpu, old_file);
  return read_first_number(path);
}

// A processor is the first of its core (package) when it heads its sibling
// list, so counting heads counts cores (packages) without storing ids.
bool topology_from_sys(vrncputopology* out) {
  DIR* dir = opendir("/sys/devices/system/cpu");
  if (dir == nullptr) return false;
  int packages = 0, physical = 0, logical = 0;
  while (const dirent* e = readdir(dir)) {
    const long cpu = cpu_dir_number(e->d_name);
    if (cpu < 0) continue;
    const long core_head = topology_first(cpu, "core_cpus_list", "thread_siblings_list");
    const long pkg_head = topology_first(cpu, "package_cpus_list", "core_siblings_list");
    if (core_head < 0 || pkg_head < 0) continue;  // offline: no topology
    logical++;
    if (core_head == cpu) physical++;
    if (pkg_head == cpu) packages++;
  }
  closedir(dir);
  if (logical == 0) return false;
  out->packages = packages;
  out->physical = physical;
  out->logical = logical;
  return true;
}

// Value after the colon of a /proc/cpuinfo line starting with key; -1 otherwise.
long cpuinfo_field(const char* line, const char* key) {
  const size_t k = strlen(key);
  if (strncmp(line, key, k) != 0) return -1;
  const char* colon = strchr(line + k, ':');
  if (colon == nullptr) return -1;
  for (const char* p = line + k; p < colon; ++p)
    if (*p != ' ' && *p != '\t') return -1;
  return strtol(colon + 1, nullptr, 10);
}

bool topology_from_cpuinfo(vrncputopology* out) {
  FILE* f = fopen("/proc/cpuinfo", "re");
  if (f == nullptr) return false;
  constexpr int kMaxIds = 4096;
  long pkg_ids[kMaxIds];
  long core_ids[kMaxIds];  // package id * 2^20 + core id
  int npkg = 0, ncore = 0, logical = 0;
  bool overflow = false;
  long pkg = -1;
  char line[512];
  bool at_line_start = true;
  while (fgets(line, sizeof line, f) != nullptr) {
    const bool starts_line = at_line_start;
    at_line_start = strchr(line, '\n') != nullptr;
    if (!starts_line) continue;  // tail of a long line
    if (cpuinfo_field(line, "processor") >= 0) {
      logical++;
      pkg = -1;
    } else if (long v = cpuinfo_field(line, "physical id"); v >= 0) {
      pkg = v;
      bool seen = false;
      for (int i = 0; i < npkg && !seen; ++i) seen = pkg_ids[i] == v;
      if (!seen) {
        if (npkg < kMaxIds) pkg_ids[npkg++] = v; else overflow = true;
      }
    } else if (long c = cpuinfo_field(line, "core id"); c >= 0 && pkg >= 0) {
      const long key = pkg * (1L << 20) + c;
      bool seen = false;
      for (int i = 0; i < ncore && !seen; ++i) seen = core_ids[i] == key;
      if (!seen) {
        if (ncore < kMaxIds) core_ids[ncore++] = key; else overflow = true;
      }
    }
  }
  fclose(f);
  if (logical == 0) return false;
  out->logical = logical;
  out->packages = npkg > 0 && !overflow ? npkg : -1;
  out->physical = ncore > 0 && !overflow ? ncore : -1;
  return true;
}

}  // namespace

int platform_cpu_count(void) {
  unsigned long mask[kMaskWords];
  memset(mask, 0, sizeof mask);
  if (sched_getaffinity(0, sizeof mask, reinterpret_cast<cpu_set_t*>(mask)) == 0) {
    long n = 0;
    for (unsigned long w : mask) n += __builtin_popcountl(w);
    if (n > 0) return n > INT_MAX ? INT_MAX : static_cast<int>(n);
  }
  const long n = sysconf(_SC_NPROCESSORS_ONLN);
  if (n > 0) return n > INT_MAX ? INT_MAX : static_cast<int>(n);
  return -1;
}

void platform_cpu_topology(vrncputopology* out) {
  out->packages = -1;
  out->physical = -1;
  out->logical = -1;
  if (!topology_from_sys(out)) topology_from_cpuinfo(out);
}
