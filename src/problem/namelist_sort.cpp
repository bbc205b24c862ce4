// Name order for stores without a hash index: an index permutation sorted by
// name and binary search through it.
#include <string.h>

#include <algorithm>

#include "problem/namelist.h"
#include "problem/names.h"

namespace {

int compare(const char* a, const char* b) {
  if (a == nullptr || b == nullptr) return (a != nullptr) - (b != nullptr);
  return strcmp(a, b);
}

}  // namespace

void names_sort_index(const vrnnames* s, int* perm) {
  for (int i = 0; i < s->count; ++i) perm[i] = i;
  std::sort(perm, perm + s->count, [s](int a, int b) {
    const int c = compare(s->names[a], s->names[b]);
    return c != 0 ? c < 0 : a < b;
  });
}

int names_find_sorted(const vrnnames* s, const int* perm, const char* name) {
  if (name == nullptr) return -1;
  int lo = 0;
  int hi = s->count;
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (compare(s->names[perm[mid]], name) < 0) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return lo < s->count && compare(s->names[perm[lo]], name) == 0 ? perm[lo] : -1;
}
