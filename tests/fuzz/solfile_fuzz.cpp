// The XML solution and MIP-start readers over arbitrary bytes, matched by
// name or by index: each must answer 0 or a documented status, hand back
// consistent arrays (the solution reader nothing after a failure), and leave
// no block behind. MIP starts that were read are also written and read back
// through the exported functions, which must give the same starts again.
#include <math.h>
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <string>
#include <vector>

#include "fuzz_env.h"
#include "formats/solfile.h"
#include "io/textstream.h"
#include "problem/names.h"
#include "runtime/chan.h"
#include "runtime/env.h"
#include "varno.h"

namespace {

constexpr int kCols = 6;
constexpr int kRows = 3;

bool documented(int rc) {
  if (rc < 0) rc = -rc;
  switch (rc) {
    case 0: case 1001: case 1235: case 1425: case 1426: case 1434: case 1435: case 1551:
      return true;
    default:
      return false;
  }
}

// One environment and one MIP for every input; each input must give back
// every block it took apart from the starts it leaves on the problem.
struct FuzzEnv : QuietFuzzEnv {
  vrnnames* cols = nullptr;
  vrnnames* rows = nullptr;
  VRNLP lp = nullptr;
  FuzzEnv() {
    int status = 0;
    const char* cn[kCols] = {"x0", "x1", "a&b", "x3", "y", "z"};
    const char* rn[kRows] = {"r0", "r1", "r2"};
    cols = names_create(env, kCols, 64, 'x', 0, &status);
    rows = names_create(env, kRows, 64, 'c', 0, &status);
    if (names_add(env, cols, kCols, cn) != 0 || names_add(env, rows, kRows, rn) != 0) {
      __builtin_trap();
    }
    lp = VRNcreateprob(handle, &status, "fuzz");
    if (VRNnewcols(handle, lp, kCols, nullptr, nullptr, nullptr, "CICIBS",
                   const_cast<char**>(cn)) != 0) {
      __builtin_trap();
    }
  }
};

struct Starts {
  std::vector<int> beg, ind, eff;
  std::vector<double> val;
};

Starts get_starts(FuzzEnv& fz) {
  Starts s;
  const int n = VRNgetnummipstarts(fz.handle, fz.lp);
  if (n == 0) return s;
  int nz = 0, surplus = 0;
  s.beg.resize(n);
  s.eff.resize(n);
  s.ind.resize(static_cast<size_t>(n) * kCols);
  s.val.resize(static_cast<size_t>(n) * kCols);
  if (VRNgetmipstarts(fz.handle, fz.lp, &nz, s.beg.data(), s.ind.data(), s.val.data(),
                      s.eff.data(), n * kCols, &surplus, 0, n - 1) != 0) {
    __builtin_trap();
  }
  s.ind.resize(nz);
  s.val.resize(nz);
  return s;
}

// Written at level 1 and read back, the starts must come back unchanged.
void round_trip(FuzzEnv& fz) {
  const Starts before = get_starts(fz);
  if (before.beg.empty()) return;
  VRNIODEV* dev = nullptr;
  if (VRNEiodeviceOpenMemory(nullptr, 0, 2, &dev) != 0) __builtin_trap();
  if (VRNEwritemipstartsdev(fz.handle, fz.lp, "f.mst", dev, 0,
                            static_cast<int>(before.beg.size()) - 1) != 0) {
    __builtin_trap();
  }
  const int rc = VRNEreadcopymipstarts(fz.handle, fz.lp, "f.mst",
                                       static_cast<const char*>(VRNEiodeviceMemoryData(dev)),
                                       static_cast<long long>(VRNEiodeviceMemoryLength(dev)));
  VRNEiodeviceClose(&dev);
  if (rc != 0) __builtin_trap();
  const Starts after = get_starts(fz);
  if (after.beg != before.beg || after.ind != before.ind || after.eff != before.eff) {
    __builtin_trap();
  }
  // Values pass through 17 significant digits and the reader's own number
  // conversion: equal up to the last bit or so.
  for (size_t k = 0; k < before.val.size(); ++k) {
    const double a = before.val[k], b = after.val[k];
    if (fabs(a - b) > 1e-15 * fabs(a)) __builtin_trap();
  }
}

void check_solution(const vrnsolread& r, int rc) {
  const bool any = r.cstat || r.rstat || r.x || r.slack || r.dj || r.pi;
  if (rc != 0 && any) __builtin_trap();
  if ((r.cstat == nullptr) != (r.rstat == nullptr)) __builtin_trap();
  for (int j = 0; r.cstat != nullptr && j < kCols; ++j) {
    if (r.cstat[j] < -1 || r.cstat[j] > 3) __builtin_trap();
  }
}

void check_starts(const vrnmipstartread& r) {
  for (int s = 0; s < r.count; ++s) {
    const int64_t end = s + 1 < r.count ? r.beg[s + 1] : r.nnz;
    if (r.beg[s] < 0 || r.beg[s] > end) __builtin_trap();
  }
  for (int64_t k = 0; k < r.nnz; ++k) {
    if (r.ind[k] < 0 || r.ind[k] >= kCols) __builtin_trap();
  }
  if (r.names != nullptr && names_count(r.names) != r.count) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 16)) return 0;
  static FuzzEnv fz;
  vrnenv* env = fz.env;
  const bool named = size > 0 && (data[0] & 1) != 0;
  const int64_t live = fz.ta.live;
  for (const bool starts : {false, true}) {
    vrntextstream* s = nullptr;
    if (textstream_open(nullptr, env, nullptr, data, nullptr, nullptr, nullptr, "rb", nullptr,
                        size, nullptr, "no_encoding", VRN_TEXT_NO_COMPRESSION, &s) != 0) {
      continue;
    }
    int rc;
    if (starts) {
      vrnmipstartread r{};
      rc = mipstart_file_read(env, s, kCols, named ? fz.cols : nullptr, &r);
      check_starts(r);
      mipstart_read_free(env, &r);
    } else {
      vrnsolread r{};
      rc = solfile_read(env, s, kCols, kRows, named ? fz.cols : nullptr,
                        named ? fz.rows : nullptr, &r);
      check_solution(r, rc);
      solfile_read_free(env, &r);
    }
    textstream_close(env->allocator, 0, &s);
    if (!documented(rc)) __builtin_trap();
  }
  if (fz.ta.live != live) __builtin_trap();
  // Through the exported reader into the problem, then written and read back.
  const int held = VRNgetnummipstarts(fz.handle, fz.lp);
  if (held > 0) VRNdelmipstarts(fz.handle, fz.lp, 0, held - 1);
  VRNsetintparam(fz.handle, VRN_PARAM_WRITELEVEL, 1);
  const int rc = VRNEreadcopymipstarts(fz.handle, fz.lp, "f.mst",
                                       reinterpret_cast<const char*>(data),
                                       static_cast<long long>(size));
  if (!documented(rc)) __builtin_trap();
  if (rc == 0) round_trip(fz);
  return 0;
}
