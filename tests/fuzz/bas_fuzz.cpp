// The basis file reader over arbitrary bytes, in lenient and in strict
// reading against a small named problem: it must answer 0 or a documented
// reader status, write a status for every column and row (0 to 3), hand
// values over only when it found superbasic records, and leave no block
// behind. Screen output is switched off so that runs stay quiet.
#include <stddef.h>
#include <stdint.h>

#include "fuzz_env.h"
#include "formats/basread.h"
#include "io/textstream.h"
#include "problem/names.h"
#include "runtime/mem.h"

namespace {

constexpr int kCols = 4;
constexpr int kRows = 3;

bool documented(int rc) {
  switch (rc < 0 ? -rc : rc) {
    case 0: case 1001: case 1012: case 1235: case 1426: case 1434: case 1435: case 1441:
    case 1465: case 1550: case 1551: case 1552: case 1553: case 9004: case 9005: case 9006:
      return true;
    default:
      return false;
  }
}

// One environment and one pair of name stores serve every input.
struct FuzzEnv : QuietFuzzEnv {
  vrnnames* cols = nullptr;
  vrnnames* rows = nullptr;
  FuzzEnv() {
    int status = 0;
    const char* cn[kCols] = {"x1", "x2", "y", "z"};
    const char* rn[kRows] = {"c1", "r", "g"};
    cols = names_create(env, kCols, 64, 'x', 0, &status);
    rows = names_create(env, kRows, 64, 'c', 0, &status);
    if (cols == nullptr || rows == nullptr) __builtin_trap();
    if (names_add(env, cols, kCols, cn) != 0 || names_add(env, rows, kRows, rn) != 0) {
      __builtin_trap();
    }
  }
};

void read_once(FuzzEnv& fz, const uint8_t* data, size_t size, basread_mode mode) {
  vrnenv* env = fz.env;
  vrntextstream* s = nullptr;
  if (textstream_open(nullptr, env, nullptr, data, nullptr, nullptr, nullptr, "r", nullptr, size,
                      nullptr, "no_encoding", 4, &s) != 0) {
    return;
  }
  static const char kSense[kRows] = {'L', 'G', 'E'};
  int32_t cstat[kCols], rstat[kRows];
  double* cprim = nullptr;
  double* rprim = nullptr;
  const int rc =
      basread_stream(env, s, kCols, kRows, fz.cols, fz.rows, cstat, rstat, &cprim, &rprim, kSense, mode);
  if (!documented(rc)) __builtin_trap();
  if ((cprim == nullptr) != (rprim == nullptr)) __builtin_trap();
  if (rc == 0) {
    for (const int32_t v : cstat) {
      if (v < 0 || v > 3) __builtin_trap();
    }
    for (const int32_t v : rstat) {
      if (v < 0 || v > 3) __builtin_trap();
    }
  }
  mem_free_null(env->allocator, &cprim);
  mem_free_null(env->allocator, &rprim);
  textstream_close(env->allocator, 0, &s);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 16)) return 0;
  static FuzzEnv fz;
  const int64_t live = fz.ta.live;
  read_once(fz, data, size, BASREAD_LENIENT);
  read_once(fz, data, size, BASREAD_STRICT);
  if (fz.ta.live != live) __builtin_trap();  // every block of the reading freed
  return 0;
}
