// Pricing candidate lists. A choice scans all n items, or, when few items
// change per choice, keeps the candidates in an indexed heap updated with
// the changed items only. The mode follows the decayed average number of
// changed items per choice: heap mode when n exceeds ten times it (five
// times to stay), so the switch has hysteresis and needs no timing. The heap
// orders by key, then by id, so that both modes choose the same item: the
// smallest key, the lowest id on ties.
#include "runtime/ticks.h"
#include "simplex/simplex.h"

namespace {

constexpr int32_t kModeHeap = 0;
constexpr int32_t kPricecandModeScan = 1;
constexpr int32_t kModeBackToScan = 2;
constexpr int64_t kMinCalls = 10;
constexpr int64_t kHalveAt = 100;

int64_t round16(int64_t bytes) { return (bytes + 15) & ~int64_t{15}; }

detclock* env_ticks(vrnenv* env) { return lp_ticks(env); }

void empty_heap(vrnpricecand* cand) { heap_clear(&cand->heap); }

double weight(const vrnpricecand* cand, int32_t i) {
  return cand->owner != nullptr ? cand->owner->weights[i] : 1.0;
}

// The keys of the two weighted criteria; divisor NULL is the plain one.
struct WeightedKey {
  const vrnpricecand* cand;
  const double* value;
  const double* divisor;
  double operator()(int32_t i) const {
    const double v = divisor != nullptr ? value[i] / divisor[i] : value[i];
    return v * weight(cand, i);
  }
  bool qualifies(double key, int32_t) const { return key < 0.0; }
};

struct BoundedKey {
  const double* value;
  const int32_t* eligible;
  const double* lower;
  const double* upper;
  double tol;
  double operator()(int32_t i) const { return value[i]; }
  bool qualifies(double key, int32_t i) const {
    return key < -tol && eligible[i] != 0 && upper[i] < kLpInfBound && lower[i] > -kLpInfBound;
  }
};

// Steps shared by both update variants up to the point where the changed
// items are keyed; false when the update ends there.
bool update_statistics(vrnpricecand* cand, int32_t count, bool bounded) {
  cand->total += count;
  if (cand->mode == kModeBackToScan) {
    cand->rebuild = 1;
    cand->mode = kPricecandModeScan;
    empty_heap(cand);
    return false;
  }
  if (cand->calls < kMinCalls) {
    if (cand->mode != kPricecandModeScan)
      return bounded ? cand->rebuild == 0 : cand->heap.count > 0;
    empty_heap(cand);
    if (bounded) cand->rebuild = 1;
    return false;
  }
  if (cand->calls >= kHalveAt) {
    cand->calls /= 2;
    cand->total *= 0.5;
  }
  const double n = cand->n;
  const double avg = (cand->total + (cand->heap.count == 0 ? n : 0.0)) / cand->calls;
  if (n > 10 * avg || (cand->mode == kModeHeap && n > 5 * avg)) {
    cand->mode = kModeHeap;
  } else {
    cand->mode = kPricecandModeScan;
    empty_heap(cand);
    if (bounded) cand->rebuild = 1;
    return false;
  }
  return bounded ? cand->rebuild == 0 : cand->heap.count > 0;
}

template <class Key>
void update_items(vrnpricecand* cand, const Key& key, int32_t count, const int32_t* changed,
                  bool bounded) {
  for (int32_t k = 0; k < count; ++k) {
    const int32_t i = changed[k];
    if (bounded && i >= cand->n) continue;
    const double x = key(i);
    if (key.qualifies(x, i)) {
      if (cand->pos[i] < 0) {
        heap_insert_tie(nullptr, &cand->heap, i, x);
      } else {
        heap_update_tie(&cand->heap, i, x);
      }
    } else if (cand->pos[i] >= 0) {
      heap_remove_tie(&cand->heap, i, 0.0);
    }
  }
}

// Lists every qualifying item (keys of the others 0, positions -1) and
// builds the heap over them.
template <class Key>
void build(vrnenv* env, vrnpricecand* cand, const Key& key) {
  int32_t listed = 0;
  for (int32_t i = 0; i < cand->n; ++i) {
    const double x = key(i);
    if (key.qualifies(x, i)) {
      cand->keys[i] = x;
      cand->pos[i] = listed;
      cand->list[listed++] = i;
    } else {
      cand->keys[i] = 0.0;
      cand->pos[i] = -1;
    }
  }
  heap_build_on_arrays(env, &cand->heap, listed, cand->list, cand->keys, cand->pos);
  ticks_charge(env_ticks(env), 3 * static_cast<uint64_t>(cand->n));
}

// Full scan: the smallest qualifying key, lowest id on ties; -1 when none.
template <class Key>
int32_t scan(vrnenv* env, const vrnpricecand* cand, const Key& key) {
  int32_t best = -1;
  double best_key = 0.0;
  for (int32_t i = 0; i < cand->n; ++i) {
    const double x = key(i);
    if (key.qualifies(x, i) && (best < 0 || x < best_key)) {
      best = i;
      best_key = x;
    }
  }
  ticks_charge(env_ticks(env), 2 * static_cast<uint64_t>(cand->n));
  return best;
}

int32_t heap_top(const vrnpricecand* cand) { return cand->heap.count > 0 ? cand->list[0] : -1; }

int32_t select_weighted(vrnenv* env, vrnpricecand* cand, const WeightedKey& key) {
  ++cand->calls;
  if (cand->rebuild) {
    cand->rebuild = 0;
    cand->total += cand->n;
  }
  int32_t chosen;
  if (cand->mode == kPricecandModeScan) {
    chosen = scan(env, cand, key);
  } else {
    if (cand->heap.count == 0) build(env, cand, key);
    chosen = heap_top(cand);
  }
  if (chosen < 0) {
    cand->calls = 0;
    cand->total = 0.0;
    cand->mode = kPricecandModeScan;
    cand->rebuild = 1;
  }
  return chosen;
}

void update_weighted(vrnenv* env, vrnpricecand* cand, const WeightedKey& key, int32_t count,
                     const int32_t* changed) {
  if (!update_statistics(cand, count, false)) return;
  update_items(cand, key, count, changed, false);
  ticks_charge(env_ticks(env), 3 * static_cast<uint64_t>(count > 0 ? count : 0));
}

}  // namespace

int64_t price_cand_bytes(int32_t n) {
  const int64_t k = n > 0 ? n : 0;
  return round16(8 * k) + 2 * round16(4 * k);
}

void price_cand_init(vrnpricecand* cand, void* block, int32_t n, const vrnpriceweights* owner) {
  if (block != nullptr) {
    char* b = static_cast<char*>(block);
    const int64_t k = n > 0 ? n : 0;
    cand->pos = reinterpret_cast<int32_t*>(b);
    cand->list = reinterpret_cast<int32_t*>(b + round16(4 * k));
    cand->keys = reinterpret_cast<double*>(b + 2 * round16(4 * k));
  }
  cand->n = n;
  cand->owner = owner;
  cand->heap.heap = cand->list;
  cand->heap.keys = cand->keys;
  cand->heap.pos = cand->pos;
  cand->heap.capacity = -1;
  price_cand_clear(cand);
}

void price_cand_clear(vrnpricecand* cand) {
  cand->total = 0.0;
  cand->calls = 0;
  cand->rebuild = 1;
  cand->mode = kPricecandModeScan;
  empty_heap(cand);
}

void price_cand_reset(vrnpricecand* cand) {
  cand->rebuild = 1;
  empty_heap(cand);
}

int32_t price_cand_count(const vrnpricecand* cand) {
  return cand->heap.count > 0 && cand->mode != kPricecandModeScan ? cand->heap.count : cand->n;
}

void heap_build_on_arrays(vrnenv* env, vrnheap* heap, int32_t count, int32_t* list, double* keys,
                          int32_t* pos) {
  heap->heap = list;
  heap->keys = keys;
  heap->pos = pos;
  heap->capacity = -1;
  heap->count = 0;
  for (int32_t k = 0; k < count; ++k) {
    const int32_t id = list[k];
    heap_insert_tie(env, heap, id, keys[id]);
  }
}

void price_cand_update_ratio(vrnenv* env, vrnpricecand* cand, const double* value,
                             const double* divisor, int32_t count, const int32_t* changed) {
  update_weighted(env, cand, WeightedKey{cand, value, divisor}, count, changed);
}

void price_cand_update(vrnenv* env, vrnpricecand* cand, const double* value, int32_t count,
                       const int32_t* changed) {
  update_weighted(env, cand, WeightedKey{cand, value, nullptr}, count, changed);
}

int32_t price_cand_select_ratio(vrnenv* env, vrnpricecand* cand, const double* value,
                                const double* divisor) {
  return select_weighted(env, cand, WeightedKey{cand, value, divisor});
}

int32_t price_cand_select(vrnenv* env, vrnpricecand* cand, const double* value) {
  return select_weighted(env, cand, WeightedKey{cand, value, nullptr});
}

void price_cand_update_bounded(vrnenv* env, vrnpricecand* cand, const double* value,
                               int32_t count, const int32_t* changed, const int32_t* eligible,
                               double tol, const double* lower, const double* upper) {
  if (!update_statistics(cand, count, true)) return;
  update_items(cand, BoundedKey{value, eligible, lower, upper, tol}, count, changed, true);
  ticks_charge(env_ticks(env), 2 * static_cast<uint64_t>(count > 0 ? count : 0));
}

int32_t price_cand_select_bounded(vrnenv* env, vrnpricecand* cand, const double* value,
                                  const int32_t* eligible, const double* lower,
                                  const double* upper, double tol) {
  ++cand->calls;
  const BoundedKey key{value, eligible, lower, upper, tol};
  if (cand->mode == kPricecandModeScan) return scan(env, cand, key);
  if (cand->rebuild) {
    build(env, cand, key);
    cand->rebuild = 0;
  }
  return heap_top(cand);
}
