// The typed sorts: one exchange sequence per shape (key sort with companion
// arrays, two-key sort, index sort) run through sort_exchange, so that every
// comparison is a direct compare of values, never a call.
#include <string.h>

#include <tuple>
#include <utility>

#include "runtime/sort.h"

namespace {

// Three-way comparisons by relational operators rather than x - y: an int
// difference can overflow, and two equal infinities would give NaN.
template <bool Desc, class K>
int cmp3(const K& x, const K& y) {
  return Desc ? (y > x) - (y < x) : (x > y) - (x < y);
}

// A companion array: typed arrays swap their elements; an 8-byte array of
// any type moves its entries as raw 8-byte units.
template <class T>
struct Col {
  T* a;
  void swap(int64_t i, int64_t j) const { std::swap(a[i], a[j]); }
};
struct Col8 {
  unsigned char* a;
  void swap(int64_t i, int64_t j) const {
    unsigned char t[8];
    memcpy(t, a + 8 * i, 8);
    memcpy(a + 8 * i, a + 8 * j, 8);
    memcpy(a + 8 * j, t, 8);
  }
};

template <class T>
Col<T> col(T* a) {
  return {a};
}
Col8 col(void* a) { return {static_cast<unsigned char*>(a)}; }

template <bool Desc, class K, class... C>
struct KeySeq {
  K* keys;
  std::tuple<C...> comps;
  int cmp(int64_t i, int64_t j) const { return cmp3<Desc>(keys[i], keys[j]); }
  void swap(int64_t i, int64_t j) const {
    std::swap(keys[i], keys[j]);
    std::apply([&](const C&... c) { (c.swap(i, j), ...); }, comps);
  }
};

template <class K1, class K2, class C>
struct TwoKeySeq {
  K1* key1;
  K2* key2;
  C comp;
  int cmp(int64_t i, int64_t j) const {
    const int r = cmp3<false>(key1[i], key1[j]);
    return r != 0 ? r : cmp3<false>(key2[i], key2[j]);
  }
  void swap(int64_t i, int64_t j) const {
    std::swap(key1[i], key1[j]);
    std::swap(key2[i], key2[j]);
    comp.swap(i, j);
  }
};

template <bool Desc, class K, class I>
struct IndexSeq {
  const K* keys;
  I* list;
  int cmp(int64_t i, int64_t j) const { return cmp3<Desc>(keys[list[i]], keys[list[j]]); }
  void swap(int64_t i, int64_t j) const { std::swap(list[i], list[j]); }
};

template <class Seq>
void run(int64_t n, Seq s, detclock* clock, uint64_t units_per_element) {
  sort_exchange(n, s);
  if (n >= 4) ticks_charge(clock, units_per_element * static_cast<uint64_t>(n));
}

template <bool Desc, class K, class... A>
void key_sort(int64_t n, detclock* clock, K* keys, A*... comps) {
  run(n, KeySeq<Desc, K, decltype(col(comps))...>{keys, {col(comps)...}}, clock, 2);
}

template <class K1, class K2, class A>
void two_key_sort(int64_t n, detclock* clock, K1* key1, K2* key2, A* comp) {
  run(n, TwoKeySeq<K1, K2, decltype(col(comp))>{key1, key2, col(comp)}, clock, 2);
}

template <bool Desc, class K, class I>
void index_sort(int64_t n, detclock* clock, const K* keys, I* list) {
  run(n, IndexSeq<Desc, K, I>{keys, list}, clock, 4);
}

constexpr bool kAsc = false;
constexpr bool kDesc = true;

}  // namespace

void sort_idx_by_dbl_asc(int64_t n, const double* keys, int* list, detclock* clock) {
  index_sort<kAsc>(n, clock, keys, list);
}
void sort_idx_by_dbl_desc(int64_t n, const double* keys, int* list, detclock* clock) {
  index_sort<kDesc>(n, clock, keys, list);
}
void sort_idx_by_ldbl_asc(int64_t n, const long double* keys, int* list, detclock* clock) {
  index_sort<kAsc>(n, clock, keys, list);
}
void sort_lidx_by_dbl_asc(int64_t n, const double* keys, int64_t* list, detclock* clock) {
  index_sort<kAsc>(n, clock, keys, list);
}
void sort_lidx_by_dbl_desc(int64_t n, const double* keys, int64_t* list, detclock* clock) {
  index_sort<kDesc>(n, clock, keys, list);
}
void sort_idx_by_int_asc(int64_t n, const int* keys, int* list, detclock* clock) {
  index_sort<kAsc>(n, clock, keys, list);
}
void sort_idx_by_int_desc(int64_t n, const int* keys, int* list, detclock* clock) {
  index_sort<kDesc>(n, clock, keys, list);
}
void sort_lidx_by_int_asc(int64_t n, const int* keys, int64_t* list, detclock* clock) {
  index_sort<kAsc>(n, clock, keys, list);
}
void sort_idx_by_long_asc(int64_t n, const int64_t* keys, int* list, detclock* clock) {
  index_sort<kAsc>(n, clock, keys, list);
}
void sort_lidx_by_long_asc(int64_t n, const int64_t* keys, int64_t* list, detclock* clock) {
  index_sort<kAsc>(n, clock, keys, list);
}

void sort_int_asc(int64_t n, int* keys, detclock* clock) { key_sort<kAsc>(n, clock, keys); }
void sort_int_desc(int64_t n, int* keys, detclock* clock) { key_sort<kDesc>(n, clock, keys); }
void sort_long_asc(int64_t n, int64_t* keys, detclock* clock) { key_sort<kAsc>(n, clock, keys); }
void sort_dbl_asc(int64_t n, double* keys, detclock* clock) { key_sort<kAsc>(n, clock, keys); }
void sort_dbl_desc(int64_t n, double* keys, detclock* clock) { key_sort<kDesc>(n, clock, keys); }
void sort_int_asc_with_int(int64_t n, int* keys, int* c1, detclock* clock) {
  key_sort<kAsc>(n, clock, keys, c1);
}
void sort_int_desc_with_int(int64_t n, int* keys, int* c1, detclock* clock) {
  key_sort<kDesc>(n, clock, keys, c1);
}
void sort_int_asc_with_dbl(int64_t n, int* keys, void* c1, detclock* clock) {
  key_sort<kAsc>(n, clock, keys, c1);
}
void sort_int_asc_with_int_dbl(int64_t n, int* keys, int* c1, void* c2, detclock* clock) {
  key_sort<kAsc>(n, clock, keys, c1, c2);
}
void sort_int_asc_with_8_byte(int64_t n, int* keys, void* c1, char* c2, detclock* clock) {
  key_sort<kAsc>(n, clock, keys, c1, c2);
}
void sort_long_asc_with_8(int64_t n, int64_t* keys, void* c1, detclock* clock) {
  key_sort<kAsc>(n, clock, keys, c1);
}
void sort_long_asc_with_8_8(int64_t n, int64_t* keys, void* c1, void* c2, detclock* clock) {
  key_sort<kAsc>(n, clock, keys, c1, c2);
}
void sort_long_asc_with_int_8(int64_t n, int64_t* keys, int* c1, void* c2, detclock* clock) {
  key_sort<kAsc>(n, clock, keys, c1, c2);
}
void sort_dbl_asc_with_int(int64_t n, double* keys, int* c1, detclock* clock) {
  key_sort<kAsc>(n, clock, keys, c1);
}
void sort_dbl_asc_with_long(int64_t n, double* keys, int64_t* c1, detclock* clock) {
  key_sort<kAsc>(n, clock, keys, c1);
}
void sort_dbl_asc_with_dbl(int64_t n, double* keys, void* c1, detclock* clock) {
  key_sort<kAsc>(n, clock, keys, c1);
}
void sort_dbl_asc_with_int_int(int64_t n, double* keys, int* c1, int* c2, detclock* clock) {
  key_sort<kAsc>(n, clock, keys, c1, c2);
}
void sort_dbl_asc_with_int_8(int64_t n, double* keys, int* c1, void* c2, detclock* clock) {
  key_sort<kAsc>(n, clock, keys, c1, c2);
}
void sort_dbl_asc_with_8_int_8(int64_t n, double* keys, void* c1, int* c2, void* c3,
                               detclock* clock) {
  key_sort<kAsc>(n, clock, keys, c1, c2, c3);
}
void sort_dbl_asc_with_int_int_dbl(int64_t n, double* keys, int* c1, int* c2, double* c3,
                                   detclock* clock) {
  key_sort<kAsc>(n, clock, keys, c1, c2, c3);
}
void sort_dbl_desc_with_int(int64_t n, double* keys, int* c1, detclock* clock) {
  key_sort<kDesc>(n, clock, keys, c1);
}
void sort_dbl_desc_with_long(int64_t n, double* keys, int64_t* c1, detclock* clock) {
  key_sort<kDesc>(n, clock, keys, c1);
}
void sort_dbl_desc_with_int_int(int64_t n, double* keys, int* c1, int* c2, detclock* clock) {
  key_sort<kDesc>(n, clock, keys, c1, c2);
}
void sort_dbl_desc_with_int_dbl(int64_t n, double* keys, int* c1, double* c2, detclock* clock) {
  key_sort<kDesc>(n, clock, keys, c1, c2);
}
void sort_dbl_desc_with_8_int(int64_t n, double* keys, void* c1, int* c2, detclock* clock) {
  key_sort<kDesc>(n, clock, keys, c1, c2);
}
void sort_dbl_desc_with_8_8(int64_t n, double* keys, void* c1, void* c2, detclock* clock) {
  key_sort<kDesc>(n, clock, keys, c1, c2);
}
void sort_dbl_desc_with_int_8_8_8(int64_t n, double* keys, int* c1, void* c2, void* c3, void* c4,
                                  detclock* clock) {
  key_sort<kDesc>(n, clock, keys, c1, c2, c3, c4);
}
void sort_dbl_desc_with_8_8_8_8(int64_t n, double* keys, void* c1, void* c2, void* c3, void* c4,
                                detclock* clock) {
  key_sort<kDesc>(n, clock, keys, c1, c2, c3, c4);
}

void sort_int_int_asc_with_long(int64_t n, int* key1, int* key2, int64_t* c1, detclock* clock) {
  two_key_sort(n, clock, key1, key2, c1);
}
void sort_int_dbl_asc_with_int(int64_t n, int* key1, double* key2, int* c1, detclock* clock) {
  two_key_sort(n, clock, key1, key2, c1);
}
void sort_dbl_dbl_asc_with_int(int64_t n, double* key1, double* key2, int* c1, detclock* clock) {
  two_key_sort(n, clock, key1, key2, c1);
}
void sort_long_long_asc_with_8(int64_t n, int64_t* key1, int64_t* key2, void* c1, detclock* clock) {
  two_key_sort(n, clock, key1, key2, c1);
}
