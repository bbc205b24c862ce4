// Sort of records of any size under a caller's comparison function, by the
// same procedure as the typed sorts, so that equal records end up in the same
// order they would there.
#include <string.h>

#include "runtime/sort.h"

namespace {

template <class Word>
struct WordSeq {
  unsigned char* base;
  int (*compare)(const void*, const void*);
  unsigned char* at(int64_t i) const { return base + sizeof(Word) * i; }
  int cmp(int64_t i, int64_t j) const { return compare(at(i), at(j)); }
  void swap(int64_t i, int64_t j) const {
    Word a, b;
    memcpy(&a, at(i), sizeof a);
    memcpy(&b, at(j), sizeof b);
    memcpy(at(i), &b, sizeof b);
    memcpy(at(j), &a, sizeof a);
  }
};

struct BytesSeq {
  unsigned char* base;
  size_t size;
  int (*compare)(const void*, const void*);
  unsigned char* at(int64_t i) const { return base + size * i; }
  int cmp(int64_t i, int64_t j) const { return compare(at(i), at(j)); }
  void swap(int64_t i, int64_t j) const {
    unsigned char* x = at(i);
    unsigned char* y = at(j);
    for (size_t b = 0; b < size; ++b) {
      const unsigned char t = x[b];
      x[b] = y[b];
      y[b] = t;
    }
  }
};

template <class Seq>
void run(int64_t n, Seq s) {
  sort_exchange(n, s);
}

}  // namespace

void sort_generic(void* base, int64_t n, size_t size, int (*cmp)(const void*, const void*),
                  detclock* clock) {
  if (n < 2) return;
  auto* b = static_cast<unsigned char*>(base);
  switch (size) {
    case 1:
      run(n, WordSeq<uint8_t>{b, cmp});
      break;
    case 2:
      run(n, WordSeq<uint16_t>{b, cmp});
      break;
    case 4:
      run(n, WordSeq<uint32_t>{b, cmp});
      break;
    case 8:
      run(n, WordSeq<uint64_t>{b, cmp});
      break;
    default:
      run(n, BytesSeq{b, size, cmp});
      break;
  }
  if (n >= 4) ticks_charge(clock, 2 * static_cast<uint64_t>(n));
}
