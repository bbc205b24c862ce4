// Numbering of new default names: the prefix, the trusted-cache rule and the
// scan for the highest number existing names already use, so that new
// default names never repeat a name that is there.
#include <stdio.h>
#include <string.h>

#include "problem/defnames.h"
#include "runtime/env.h"
#include "runtime/ticks.h"
#include "varno.h"

namespace {

// A number of more than 13 significant digits would not survive the 64-bit
// arithmetic of start + count, so such a name makes numbering impossible.
constexpr int kMaxScanDigits = 13;
constexpr int64_t kCacheTrustedMax = 999999999;
constexpr int64_t kCacheNumberMax = 2099999999;
constexpr int64_t kFirstLongNumber = 10000000000000;  // the smallest number of 14 digits

int decimal_digits(int64_t v) {
  int d = 1;
  while (v >= 10) {
    v /= 10;
    ++d;
  }
  return d;
}

}  // namespace

int names_default_prefix(int letter, char prefix[4]) {
  if (letter == 'o') {
    memcpy(prefix, "obj", 4);
    return 3;
  }
  prefix[0] = static_cast<char>(letter);
  prefix[1] = '\0';
  return 1;
}

int names_default_format(char* out, int letter, int64_t number) {
  char prefix[4];
  names_default_prefix(letter, prefix);
  const int n = snprintf(out, kDefaultNameMax, "%s%lld", prefix, static_cast<long long>(number));
  return n < kDefaultNameMax ? n : kDefaultNameMax - 1;
}

int names_default_cache_trusted(int64_t cache, int64_t count) {
  return cache >= 0 && cache <= kCacheTrustedMax && count >= 0 &&
         count <= kCacheNumberMax - cache;
}

detclock* names_env_clock(vrnenv* env) {
  if (env != nullptr && env->tickctx != nullptr && env->tickctx->current != nullptr)
    return env->tickctx->current;
  return &detclock_dummy;
}

namespace {

// The highest number a name of the form prefix + digits uses among the
// existing names, 0 when none does. A number of more than 13 significant
// digits gives 1209, or is passed over with skip_long.
int scan_highest(int64_t existing, int letter, const char* const* existing_names, bool skip_long,
                 int64_t* highest, detclock* clock) {
  char prefix[4];
  const int plen = names_default_prefix(letter, prefix);
  // The kept number as its significant digits: longer is larger, equal
  // lengths compare byte by byte, so no conversion is needed per name.
  const char* best = nullptr;
  int64_t best_len = 0;
  int64_t work = 0;
  int status = 0;
  for (int64_t i = 0; i < existing && existing_names != nullptr; ++i) {
    const char* name = existing_names[i];
    if (name == nullptr || strncmp(name, prefix, static_cast<size_t>(plen)) != 0) continue;
    const char* digits = name + plen;
    const char* p = digits;
    while (*p != '\0' && static_cast<unsigned char>(*p) < 128 &&
           VRNisdigitlookup[static_cast<unsigned char>(*p)] != 0)
      ++p;
    work += p - name + 1;
    if (*p != '\0') continue;
    while (*digits == '0') ++digits;
    const int64_t len = p - digits;
    if (len > kMaxScanDigits) {
      if (skip_long) continue;
      status = 1209;
      break;
    }
    if (best == nullptr || len > best_len ||
        (len == best_len && memcmp(digits, best, static_cast<size_t>(len)) > 0)) {
      best = digits;
      best_len = len;
    }
  }
  if (clock != nullptr) ticks_charge(clock, static_cast<uint64_t>(work));
  if (status != 0) return status;
  int64_t start = 0;
  for (int64_t k = 0; k < best_len; ++k) start = start * 10 + (best[k] - '0');
  *highest = start;
  return 0;
}

int64_t bytes_for(int letter, int64_t start, int64_t fresh) {
  char prefix[4];
  return names_default_prefix(letter, prefix) + decimal_digits(fresh > 0 ? start + fresh : start) +
         1;
}

}  // namespace

int names_default_start64(int64_t existing, int64_t total, int letter,
                          const char* const* existing_names, int64_t* cache,
                          int64_t* bytes_per_name, detclock* clock) {
  const int64_t fresh = total - existing;
  int64_t start = 0;
  if (names_default_cache_trusted(*cache, fresh)) {
    start = *cache;
  } else if (existing_names != nullptr) {
    if (int rc = scan_highest(existing, letter, existing_names, false, &start, clock)) return rc;
  }
  if (bytes_per_name != nullptr) *bytes_per_name = bytes_for(letter, start, fresh);
  *cache = start;
  return 0;
}

int names_default_start_past_long(int64_t existing, int64_t total, int letter,
                                  const char* const* existing_names, int64_t* start,
                                  int64_t* bytes_per_name, detclock* clock) {
  const int64_t fresh = total - existing;
  int64_t highest = 0;
  if (int rc = scan_highest(existing, letter, existing_names, true, &highest, clock)) return rc;
  // A passed-over name has at least 14 significant digits; new names have no
  // leading zeros and stay clear of it while their numbers keep 13 digits.
  if (fresh > kFirstLongNumber - 1 - highest) return 1209;
  if (bytes_per_name != nullptr) *bytes_per_name = bytes_for(letter, highest, fresh);
  *start = highest;
  return 0;
}

int names_default_start(int64_t existing, int64_t total, int letter,
                        const char* const* existing_names, int32_t* cache,
                        int64_t* bytes_per_name, detclock* clock) {
  int64_t wide = *cache;
  const int status =
      names_default_start64(existing, total, letter, existing_names, &wide, bytes_per_name, clock);
  if (status == 0) *cache = wide <= INT32_MAX ? static_cast<int32_t>(wide) : -1;
  return status;
}
