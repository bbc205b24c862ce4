#include "runtime/sort.h"

#include <gtest/gtest.h>
#include <string.h>

#include <algorithm>
#include <vector>

namespace {

using Vec = std::vector<int64_t>;

// The ordering procedure written out independently on (key1, key2, id)
// triples; every sort must leave its elements in exactly this order,
// equal keys included.
struct Item {
  int k1, k2;
  int64_t id;
};
Vec reference_order(std::vector<Item> v, bool desc) {
  auto gt = [desc](const Item& a, const Item& b) {  // a belongs after b
    if (a.k1 != b.k1) return desc ? a.k1 < b.k1 : a.k1 > b.k1;
    return desc ? a.k2 < b.k2 : a.k2 > b.k2;
  };
  auto ge = [&](const Item& a, const Item& b) { return !gt(b, a); };
  const int64_t n = static_cast<int64_t>(v.size());
  if (n == 2 || n == 3) {
    if (gt(v[0], v[1])) std::swap(v[0], v[1]);
    if (n == 3 && gt(v[1], v[2])) {
      std::swap(v[1], v[2]);
      if (gt(v[0], v[1])) std::swap(v[0], v[1]);
    }
  } else if (n >= 4 && n < 500) {
    for (int64_t g = n / 2; g >= 1; g /= 2)
      for (int64_t i = 0; i + g < n; ++i)
        for (int64_t j = i; j >= 0 && gt(v[j], v[j + g]); j -= g) std::swap(v[j], v[j + g]);
  } else if (n >= 500) {
    auto sift = [&](int64_t p, int64_t last) {
      while (true) {
        int64_t c = p == 0 ? 1 : 2 * p;
        if (c > last) break;
        if (p > 0 && 2 * p + 1 <= last && !gt(v[2 * p], v[2 * p + 1])) c = 2 * p + 1;
        if (ge(v[p], v[c])) break;
        std::swap(v[p], v[c]);
        p = c;
      }
    };
    for (int64_t p = n / 2; p >= 0; --p) sift(p, n - 1);
    for (int64_t e = n - 1; e > 0; --e) {
      std::swap(v[0], v[e]);
      sift(0, e - 1);
    }
  }
  Vec order;
  for (const Item& it : v) order.push_back(it.id);
  return order;
}

// What one sort call produced: the primary keys in their final order and,
// for every companion array or index list, the original positions it names.
struct Result {
  std::vector<double> keys;
  std::vector<Vec> perms;
};
struct Input {
  std::vector<int> k1, k2;
  int64_t n() const { return static_cast<int64_t>(k1.size()); }
};

template <class T>
std::vector<T> as(const std::vector<int>& v) {
  return std::vector<T>(v.begin(), v.end());
}
template <class T>
std::vector<T> iota_of(int64_t n) {
  std::vector<T> v(n);
  for (int64_t i = 0; i < n; ++i) v[i] = static_cast<T>(i);
  return v;
}
template <class T>
Vec back(const std::vector<T>& v) {
  return Vec(v.begin(), v.end());
}
template <class T>
std::vector<double> dbl(const std::vector<T>& v) {
  return std::vector<double>(v.begin(), v.end());
}
// Bytes wrap at 256: compare their low 8 bits only.
Vec low_bytes(const std::vector<char>& v) {
  Vec r;
  for (char c : v) r.push_back(static_cast<unsigned char>(c));
  return r;
}

detclock dummy_clock{0, 0};

enum Kind { kKey, kTwoKey, kIndex };
struct SortCase {
  const char* name;
  bool desc;
  Kind kind;
  Result (*run)(const Input&);
};

// Index sorts read keys through the list; the expected order of the list is
// the reference order of the keys.
template <class K, class I, void (*F)(int64_t, const K*, I*, detclock*)>
Result index_case(const Input& in) {
  auto keys = as<K>(in.k1);
  auto list = iota_of<I>(in.n());
  F(in.n(), keys.data(), list.data(), &dummy_clock);
  Result r;
  for (I i : list) r.keys.push_back(static_cast<double>(keys[i]));
  r.perms.push_back(back(list));
  EXPECT_EQ(keys, as<K>(in.k1)) << "keys must stay untouched";
  return r;
}

const SortCase kCases[] = {
    {"idx_by_dbl_asc", false, kIndex, index_case<double, int, sort_idx_by_dbl_asc>},
    {"idx_by_dbl_desc", true, kIndex, index_case<double, int, sort_idx_by_dbl_desc>},
    {"idx_by_ldbl_asc", false, kIndex, index_case<long double, int, sort_idx_by_ldbl_asc>},
    {"lidx_by_dbl_asc", false, kIndex, index_case<double, int64_t, sort_lidx_by_dbl_asc>},
    {"lidx_by_dbl_desc", true, kIndex, index_case<double, int64_t, sort_lidx_by_dbl_desc>},
    {"idx_by_int_asc", false, kIndex, index_case<int, int, sort_idx_by_int_asc>},
    {"idx_by_int_desc", true, kIndex, index_case<int, int, sort_idx_by_int_desc>},
    {"lidx_by_int_asc", false, kIndex, index_case<int, int64_t, sort_lidx_by_int_asc>},
    {"idx_by_long_asc", false, kIndex, index_case<int64_t, int, sort_idx_by_long_asc>},
    {"lidx_by_long_asc", false, kIndex, index_case<int64_t, int64_t, sort_lidx_by_long_asc>},
    {"int_asc_with_int", false, kKey,
     [](const Input& in) {
       auto k = in.k1;
       auto c = iota_of<int>(in.n());
       sort_int_asc_with_int(in.n(), k.data(), c.data(), &dummy_clock);
       return Result{dbl(k), {back(c)}};
     }},
    {"int_desc_with_int", true, kKey,
     [](const Input& in) {
       auto k = in.k1;
       auto c = iota_of<int>(in.n());
       sort_int_desc_with_int(in.n(), k.data(), c.data(), &dummy_clock);
       return Result{dbl(k), {back(c)}};
     }},
    {"int_asc_with_dbl", false, kKey,
     [](const Input& in) {
       auto k = in.k1;
       auto c = iota_of<double>(in.n());
       sort_int_asc_with_dbl(in.n(), k.data(), c.data(), &dummy_clock);
       return Result{dbl(k), {back(c)}};
     }},
    {"int_asc_with_int_dbl", false, kKey,
     [](const Input& in) {
       auto k = in.k1;
       auto c1 = iota_of<int>(in.n());
       auto c2 = iota_of<double>(in.n());
       sort_int_asc_with_int_dbl(in.n(), k.data(), c1.data(), c2.data(), &dummy_clock);
       return Result{dbl(k), {back(c1), back(c2)}};
     }},
    {"int_asc_with_8_byte", false, kKey,
     [](const Input& in) {
       auto k = in.k1;
       auto c1 = iota_of<int64_t>(in.n());
       auto c2 = iota_of<char>(in.n());
       sort_int_asc_with_8_byte(in.n(), k.data(), c1.data(), c2.data(), &dummy_clock);
       return Result{dbl(k), {back(c1), low_bytes(c2)}};
     }},
    {"long_asc_with_8_8", false, kKey,
     [](const Input& in) {
       auto k = as<int64_t>(in.k1);
       auto c1 = iota_of<int64_t>(in.n());
       auto c2 = iota_of<double>(in.n());
       sort_long_asc_with_8_8(in.n(), k.data(), c1.data(), c2.data(), &dummy_clock);
       return Result{dbl(k), {back(c1), back(c2)}};
     }},
    {"long_asc_with_int_8", false, kKey,
     [](const Input& in) {
       auto k = as<int64_t>(in.k1);
       auto c1 = iota_of<int>(in.n());
       auto c2 = iota_of<int64_t>(in.n());
       sort_long_asc_with_int_8(in.n(), k.data(), c1.data(), c2.data(), &dummy_clock);
       return Result{dbl(k), {back(c1), back(c2)}};
     }},
    {"dbl_asc_with_8_int_8", false, kKey,
     [](const Input& in) {
       auto k = as<double>(in.k1);
       auto c1 = iota_of<int64_t>(in.n());
       auto c2 = iota_of<int>(in.n());
       auto c3 = iota_of<double>(in.n());
       sort_dbl_asc_with_8_int_8(in.n(), k.data(), c1.data(), c2.data(), c3.data(), &dummy_clock);
       return Result{k, {back(c1), back(c2), back(c3)}};
     }},
    {"dbl_asc_with_int_int_dbl", false, kKey,
     [](const Input& in) {
       auto k = as<double>(in.k1);
       auto c1 = iota_of<int>(in.n());
       auto c2 = iota_of<int>(in.n());
       auto c3 = iota_of<double>(in.n());
       sort_dbl_asc_with_int_int_dbl(in.n(), k.data(), c1.data(), c2.data(), c3.data(),
                                     &dummy_clock);
       return Result{k, {back(c1), back(c2), back(c3)}};
     }},
    {"dbl_desc_with_int_dbl", true, kKey,
     [](const Input& in) {
       auto k = as<double>(in.k1);
       auto c1 = iota_of<int>(in.n());
       auto c2 = iota_of<double>(in.n());
       sort_dbl_desc_with_int_dbl(in.n(), k.data(), c1.data(), c2.data(), &dummy_clock);
       return Result{k, {back(c1), back(c2)}};
     }},
    {"dbl_desc_with_int_8_8_8", true, kKey,
     [](const Input& in) {
       auto k = as<double>(in.k1);
       auto c1 = iota_of<int>(in.n());
       auto c2 = iota_of<int64_t>(in.n());
       auto c3 = iota_of<double>(in.n());
       std::vector<const void*> c4(in.n());
       for (int64_t i = 0; i < in.n(); ++i) c4[i] = &in.k1[i];
       sort_dbl_desc_with_int_8_8_8(in.n(), k.data(), c1.data(), c2.data(), c3.data(), c4.data(),
                                    &dummy_clock);
       Vec p4;
       for (const void* p : c4) p4.push_back(static_cast<const int*>(p) - in.k1.data());
       return Result{k, {back(c1), back(c2), back(c3), p4}};
     }},
    {"dbl_desc_with_8_8_8_8", true, kKey,
     [](const Input& in) {
       auto k = as<double>(in.k1);
       std::vector<Vec> c(4, iota_of<int64_t>(in.n()));
       sort_dbl_desc_with_8_8_8_8(in.n(), k.data(), c[0].data(), c[1].data(), c[2].data(),
                                  c[3].data(), &dummy_clock);
       return Result{k, c};
     }},
    {"int_int_asc_with_long", false, kTwoKey,
     [](const Input& in) {
       auto k1 = in.k1;
       auto k2 = in.k2;
       auto c = iota_of<int64_t>(in.n());
       sort_int_int_asc_with_long(in.n(), k1.data(), k2.data(), c.data(), &dummy_clock);
       return Result{dbl(k1), {back(c)}};
     }},
    {"int_dbl_asc_with_int", false, kTwoKey,
     [](const Input& in) {
       auto k1 = in.k1;
       auto k2 = as<double>(in.k2);
       auto c = iota_of<int>(in.n());
       sort_int_dbl_asc_with_int(in.n(), k1.data(), k2.data(), c.data(), &dummy_clock);
       return Result{dbl(k1), {back(c)}};
     }},
    {"dbl_dbl_asc_with_int", false, kTwoKey,
     [](const Input& in) {
       auto k1 = as<double>(in.k1);
       auto k2 = as<double>(in.k2);
       auto c = iota_of<int>(in.n());
       sort_dbl_dbl_asc_with_int(in.n(), k1.data(), k2.data(), c.data(), &dummy_clock);
       return Result{k1, {back(c)}};
     }},
    {"long_long_asc_with_8", false, kTwoKey,
     [](const Input& in) {
       auto k1 = as<int64_t>(in.k1);
       auto k2 = as<int64_t>(in.k2);
       auto c = iota_of<int64_t>(in.n());
       sort_long_long_asc_with_8(in.n(), k1.data(), k2.data(), c.data(), &dummy_clock);
       return Result{dbl(k1), {back(c)}};
     }},
};

class SortOrder : public ::testing::TestWithParam<SortCase> {};

// Few distinct keys, so that ties decide much of the order, across every
// method: fixed exchanges, shell sort and heap sort around its threshold.
TEST_P(SortOrder, MatchesTheReferenceOrderIncludingTies) {
  const SortCase& c = GetParam();
  uint64_t state = 12345;
  for (int64_t n : {0, 1, 2, 3, 4, 9, 120, 499, 500, 501, 1300}) {
    Input in;
    std::vector<Item> items;
    for (int64_t i = 0; i < n; ++i) {
      const int a = static_cast<int>(rand_bounded(&state, 6)) - 3;
      const int b = static_cast<int>(rand_bounded(&state, 3));
      in.k1.push_back(a);
      in.k2.push_back(b);
      items.push_back({a, c.kind == kTwoKey ? b : 0, i});
    }
    const Vec want = reference_order(items, c.desc);
    const Result got = c.run(in);
    for (size_t p = 0; p < got.perms.size(); ++p) {
      Vec w = want;
      if (c.kind == kKey && p == 1 && strcmp(c.name, "int_asc_with_8_byte") == 0) {
        for (int64_t& v : w) v &= 0xFF;
      }
      ASSERT_EQ(got.perms[p], w) << c.name << " n=" << n << " companion " << p;
    }
    for (int64_t i = 0; i < n; ++i) ASSERT_EQ(got.keys[i], in.k1[want[i]]) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(AllShapes, SortOrder, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Sort, EqualKeysFollowTheGapTwoExchange) {
  int keys[] = {1, 2, 1, 1};
  int comp[] = {10, 20, 30, 40};
  sort_int_asc_with_int(4, keys, comp, &dummy_clock);
  EXPECT_EQ(std::vector<int>(keys, keys + 4), (std::vector<int>{1, 1, 1, 2}));
  EXPECT_EQ(std::vector<int>(comp, comp + 4), (std::vector<int>{10, 40, 30, 20}));

  double d[] = {3.0, 3.0, 1.0};
  sort_dbl_desc(3, d, &dummy_clock);
  EXPECT_EQ(std::vector<double>(d, d + 3), (std::vector<double>{3.0, 3.0, 1.0}));
  sort_dbl_asc(3, d, &dummy_clock);
  EXPECT_EQ(std::vector<double>(d, d + 3), (std::vector<double>{1.0, 3.0, 3.0}));
}

TEST(Sort, WorkIsChargedFromFourElementsOn) {
  struct Case {
    int64_t n;
    uint64_t key_units, index_units;
  };
  constexpr Case kCharges[] = {{0, 0, 0},  {1, 0, 0},        {2, 0, 0},        {3, 0, 0},
                               {4, 8, 16}, {499, 998, 1996}, {500, 1000, 2000}};
  for (const Case& c : kCharges) {
    std::vector<int> keys(c.n);
    for (int64_t i = 0; i < c.n; ++i) keys[i] = static_cast<int>((i * 7919) % 13);
    std::vector<int> list = iota_of<int>(c.n);
    detclock key_clock{0, 0};
    detclock index_clock{0, 1};  // weight 2: the charge is shifted
    sort_idx_by_int_asc(c.n, keys.data(), list.data(), &index_clock);
    sort_int_asc(c.n, keys.data(), &key_clock);
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    EXPECT_EQ(key_clock.count, c.key_units) << c.n;
    EXPECT_EQ(index_clock.count, 2 * c.index_units) << c.n;
  }
}

TEST(Sort, IndexSortOfASubsetTouchesOnlyTheList) {
  const double keys[10] = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
  int list[] = {7, 3, 5};
  sort_idx_by_dbl_asc(3, keys, list, &dummy_clock);
  EXPECT_EQ(std::vector<int>(list, list + 3), (std::vector<int>{7, 5, 3}));
  EXPECT_EQ(keys[0], 9);
  EXPECT_EQ(keys[9], 0);
}

struct Rec12 {
  int key;
  int id;
  int pad;
};
int cmp_rec12(const void* a, const void* b) {
  const int x = static_cast<const Rec12*>(a)->key;
  const int y = static_cast<const Rec12*>(b)->key;
  return (x > y) - (x < y);
}
int cmp_byte(const void* a, const void* b) {
  return *static_cast<const unsigned char*>(a) - *static_cast<const unsigned char*>(b);
}

TEST(SortGeneric, RecordsOfAnySizeFollowTheSameOrder) {
  uint64_t state = 99;
  for (int64_t n : {1, 3, 40, 700}) {
    std::vector<Rec12> recs;
    std::vector<Item> items;
    for (int64_t i = 0; i < n; ++i) {
      const int k = static_cast<int>(rand_bounded(&state, 4));
      recs.push_back({k, static_cast<int>(i), 0});
      items.push_back({k, 0, i});
    }
    detclock clock{0, 0};
    sort_generic(recs.data(), n, sizeof(Rec12), cmp_rec12, &clock);
    const Vec want = reference_order(items, false);
    for (int64_t i = 0; i < n; ++i) ASSERT_EQ(recs[i].id, want[i]) << "n=" << n;
    EXPECT_EQ(clock.count, n >= 4 ? 2u * n : 0u);
  }
  unsigned char bytes[] = {5, 1, 4, 1, 3, 200};
  sort_generic(bytes, 6, 1, cmp_byte, &dummy_clock);
  EXPECT_EQ(std::vector<int>(bytes, bytes + 6), (std::vector<int>{1, 1, 3, 4, 5, 200}));
}

int cmp_int(const void* key, const void* elem) {
  const int x = *static_cast<const int*>(key);
  const int y = *static_cast<const int*>(elem);
  return (x > y) - (x < y);
}
int calls = 0;
int counting_cmp(const void* key, const void* elem) {
  ++calls;
  return cmp_int(key, elem);
}

int always_after(const void*, const void*) {
  ++calls;
  return 1;
}

TEST(SortSearch, BinarySearch) {
  const int table[] = {2, 4, 6, 8, 10, 12};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(sort_bsearch(&table[i], table, 0, 5, sizeof(int), cmp_int), &table[i]);
    int status = -1;
    EXPECT_EQ(sort_bsearch_index(&table[i], table, 0, 5, sizeof(int), cmp_int, &status), i);
    EXPECT_EQ(status, 0);
  }
  for (int absent : {1, 5, 13}) {
    EXPECT_EQ(sort_bsearch(&absent, table, 0, 5, sizeof(int), cmp_int), nullptr);
    int status = -1;
    EXPECT_EQ(sort_bsearch_index(&absent, table, 0, 5, sizeof(int), cmp_int, &status), 0);
    EXPECT_EQ(status, 1200);
  }
  calls = 0;
  const int two = 2;
  EXPECT_EQ(sort_bsearch(&two, table, 3, 2, sizeof(int), counting_cmp), nullptr);
  EXPECT_EQ(calls, 0);
  // Only the last position of the 32-bit range, every element smaller than
  // the key: one comparison, and the search must not wrap back to position 0.
  calls = 0;
  EXPECT_EQ(sort_bsearch(&two, table, UINT32_MAX, UINT32_MAX, 0, always_after), nullptr);
  EXPECT_EQ(calls, 1);
}

TEST(SortSearch, LargestElementAndItsCharge) {
  const int a[] = {5, -3, 9};
  detclock clock{0, 0};
  EXPECT_EQ(arr_max_int(3, a, &clock), 9);
  EXPECT_EQ(clock.count, 3u);
  EXPECT_EQ(arr_max_int(0, a, &clock), INT32_MIN);
  EXPECT_EQ(clock.count, 3u);
  const int64_t b[] = {-7, -2, -9, INT64_MIN};
  EXPECT_EQ(arr_max_long(4, b, &clock), -2);
  EXPECT_EQ(arr_max_long(-1, b, &clock), INT64_MIN);
  EXPECT_EQ(clock.count, 7u);
}

TEST(SortSearch, BoundedRandomAdvancesTwoGeneratorSteps) {
  constexpr uint64_t kA = 0x5851F42D4C957F2Dull, kC = 0x14057B7EF767814Full;
  uint64_t state = 42;
  EXPECT_EQ(rand_bounded(&state, 0), 0u);
  EXPECT_EQ(state, kA * (kA * 42 + kC) + kC);
  uint64_t s = 7;
  const uint64_t s1 = kA * 7 + kC, s2 = kA * s1 + kC;
  const uint64_t v = (((s1 >> 32) & 0x7FFFFFFF) << 31) + ((s2 >> 32) & 0x7FFFFFFF);
  EXPECT_EQ(rand_bounded(&s, 999), v % 1000);
  s = 7;
  EXPECT_EQ(rand_bounded(&s, UINT64_MAX), v);
}

}  // namespace
