// The MPS reader over arbitrary bytes: it must answer 0 or a documented
// reader status, hand back a consistent model when it succeeds, hand back
// nothing when it fails, and leave no block behind: the environment
// frees what it took. Screen output is switched off so that runs stay quiet.
#include <stddef.h>
#include <stdint.h>

#include "fuzz_env.h"
#include "formats/mpsread.h"
#include "io/textstream.h"
#include "runtime/chan.h"
#include "runtime/env.h"
#include "varno.h"

namespace {

bool documented(int rc) {
  if (rc < 0) rc = -rc;
  switch (rc) {
    case 0:
    case 1001: case 1012: case 1210: case 1213: case 1235: case 1426: case 1431: case 1432:
    case 1433: case 1434: case 1435: case 1438: case 1439: case 1441: case 1442: case 1443:
    case 1444: case 1445: case 1446: case 1447: case 1448: case 1449: case 1453: case 1454:
    case 1455: case 1456: case 1457: case 1458: case 1459: case 1460: case 1462: case 1465:
    case 1471: case 1472: case 1473: case 1474: case 1475: case 1476: case 1480: case 1481:
    case 1482: case 1483: case 1486: case 1487: case 1488: case 1605: case 3301:
      return true;
    default:
      return false;
  }
}

void check_model(const mpsread_result& r) {
  if (r.cols < 0 || r.rows < 0 || r.matbeg == nullptr) __builtin_trap();
  if (r.matbeg[0] != 0 || r.matbeg[r.cols] != r.nnz) __builtin_trap();
  for (int j = 0; j < r.cols; ++j) {
    if (r.matbeg[j + 1] - r.matbeg[j] != r.matcnt[j]) __builtin_trap();
    for (int64_t k = r.matbeg[j]; k < r.matbeg[j + 1]; ++k) {
      if (r.matind[k] < 0 || r.matind[k] >= r.rows) __builtin_trap();
      if (k > r.matbeg[j] && r.matind[k - 1] >= r.matind[k]) __builtin_trap();
    }
    if (r.colnames[j] == nullptr) __builtin_trap();
  }
  for (int i = 0; i < r.rows; ++i) {
    if (r.rownames[i] == nullptr) __builtin_trap();
  }
  for (int s = 0; s < r.nsos; ++s) {
    for (int64_t k = r.sosbeg[s]; k < r.sosbeg[s + 1]; ++k) {
      if (r.sosind[k] < 0 || r.sosind[k] >= r.cols) __builtin_trap();
    }
  }
}

}  // namespace

// One environment serves every input (opening one per input would dominate
// the run time); each input must give back every block it took.
struct FuzzEnv : QuietFuzzEnv {
  FuzzEnv() {
    // Small starting sizes: inputs are small, and growth gets exercised.
    VRNsetintparam(handle, VRN_PARAM_ROWREADLIM, 3);
    VRNsetintparam(handle, VRN_PARAM_COLREADLIM, 3);
    VRNsetlongparam(handle, VRN_PARAM_NZREADLIM, 3);
  }
};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 16)) return 0;
  static FuzzEnv fz;
  vrnenv* env = fz.env;
  const int64_t live = fz.ta.live;
  vrntextstream* s = nullptr;
  if (textstream_open(nullptr, env, nullptr, data, nullptr, nullptr, nullptr, "r", nullptr, size,
                      nullptr, "no_encoding", 4, &s) == 0) {
    mpsread_result res{};
    const int rc = mpsread_file(env, "fuzz.mps", s, 2, 2, 2, &res);
    if (!documented(rc)) __builtin_trap();
    if (rc == 0) check_model(res);
    if (rc != 0 && (res.matbeg != nullptr || res.cols != 0 || res.objs != nullptr)) __builtin_trap();
    mpsread_result_free(env, &res);
    textstream_close(env->allocator, 0, &s);
  }
  if (fz.ta.live != live) __builtin_trap();  // every block of the reading freed
  return 0;
}
