// The duplicate test: indices are copied into a scratch array, sorted and
// compared with their neighbours. Sorting is charged to the default tick
// counter, so checking a client's input never advances the environment's
// deterministic clock.
#include <string.h>

#include "problem/argcheck_internal.h"
#include "runtime/env.h"
#include "runtime/mem.h"
#include "runtime/sort.h"
#include "runtime/ticks.h"

namespace varno::argcheck {

namespace {
constexpr int kDuplicate = 1222;
constexpr int kNoMemory = 1001;
}  // namespace

DupScratch::~DupScratch() {
  if (buf_ != nullptr) mem_free_null(env_->allocator, &buf_);
}

int DupScratch::reserve(int64_t cap) {
  if (cap < 1) cap = 1;
  if (cap <= cap_) return 0;
  uint64_t total = 0;
  if (!mem_size_add(&total, 1, sizeof(int), cap) || total > SIZE_MAX) return kNoMemory;
  int* grown = static_cast<int*>(mem_malloc(env_->allocator, static_cast<size_t>(total)));
  if (grown == nullptr) return kNoMemory;
  if (buf_ != nullptr) mem_free_null(env_->allocator, &buf_);
  buf_ = grown;
  cap_ = cap;
  return 0;
}

int DupScratch::check(const int* idx, int64_t from, int64_t to) {
  const int64_t n = to - from;
  if (n < 2) return 0;
  memcpy(buf_, idx + from, static_cast<size_t>(n) * sizeof(int));
  sort_int_asc(n, buf_, default_tick_counter());
  for (int64_t i = 1; i < n; ++i) {
    if (buf_[i] == buf_[i - 1]) return kDuplicate;
  }
  return 0;
}

}  // namespace varno::argcheck

using namespace varno::argcheck;

int api_check_duplicates(vrnenv* env, int64_t n, const int* idx) {
  if (idx == nullptr || n < 2) return 0;
  DupScratch scratch(env);
  if (const int rc = scratch.reserve(n); rc != 0) return rc;
  return scratch.check(idx, 0, n);
}
