// Group lists of the conflict refiner and the feasibility relaxation: each
// member names one constraint by kind and index, and a constraint may belong
// to one group only over the whole call.
#include <string.h>

#include "problem/argcheck_internal.h"
#include "runtime/env.h"
#include "runtime/mem.h"

using namespace varno::argcheck;

namespace {

constexpr int kArgcheckGroupsNoMemory = 1001;
constexpr int kArgcheckGroupsNullPointer = 1004;
constexpr int kUnsupportedKind = 1212;
constexpr int kGroupsDuplicate = 1222;
constexpr int kRowKind = 3;  // members of a list without kinds are rows

int member_kind(const char* kind, int64_t j) { return kind != nullptr ? kind[j] : kRowKind; }

}  // namespace

int api_check_conflict_groups_counts(vrnenv* env, const int64_t* kind_count, int ngroups,
                                     int64_t nmembers, const int64_t* beg, const int* ind,
                                     const char* kind, int dup_check) {
  if (kind_count == nullptr) return kArgcheckGroupsNullPointer;
  int64_t first = 0;  // members before the first group belong to none
  if (ngroups > 0) {
    if (beg == nullptr) return kArgcheckGroupsNullPointer;
    if (const int rc = scan_ascending(env, ngroups, beg); rc != 0) return rc;
    if (beg[0] < 0 || nmembers < beg[ngroups - 1]) return kIndexRange;
    first = beg[0];
  }
  if (kind != nullptr) {
    for (int64_t j = 0; j < nmembers; ++j) {
      if (kind[j] < kConflictKindFirst || kind[j] > kConflictKindLast) {
        return report_plain(env, kUnsupportedKind);
      }
    }
  }
  if (ngroups <= 0 || first >= nmembers) return 0;
  if (ind == nullptr) return kArgcheckGroupsNullPointer;

  // One flag byte per constraint, the kinds one after another.
  int64_t offset[kConflictKindLast + 1] = {};
  uint64_t total = 0;
  for (int k = kConflictKindFirst; k <= kConflictKindLast; ++k) {
    offset[k] = static_cast<int64_t>(total);
    if (kind_count[k] > 0 && !mem_size_add(&total, 1, 1, kind_count[k]))
      return kArgcheckGroupsNoMemory;
  }
  unsigned char* seen = nullptr;
  if (dup_check) {
    if (total > SIZE_MAX) return kArgcheckGroupsNoMemory;
    seen = static_cast<unsigned char*>(mem_calloc(env->allocator, 1, total > 0 ? total : 1));
    if (seen == nullptr) return kArgcheckGroupsNoMemory;
  }
  int result = 0;
  for (int64_t j = first; j < nmembers; ++j) {
    const int k = member_kind(kind, j);
    if (ind[j] < 0 || ind[j] >= kind_count[k]) {
      result = kIndexRange;
      break;
    }
    if (seen == nullptr) continue;
    unsigned char& flag = seen[offset[k] + ind[j]];
    if (flag != 0) {
      result = kGroupsDuplicate;
      break;
    }
    flag = 1;
  }
  if (seen != nullptr) mem_free_null(env->allocator, &seen);
  return result;
}
