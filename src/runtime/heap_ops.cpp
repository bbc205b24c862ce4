// Ordering operations of the indexed heaps: insert, change a key and remove
// under the three orders, and the heap built over caller arrays. Both sift
// loops carry the travelling item in a hole and write every moved id and its
// position once instead of swapping pairs.
#include <stdint.h>

#include "runtime/heap.h"

namespace {

enum class Order { kStandard, kTiesRise, kKeyThenId };

// Sift-up stop test: item x of key k may stay below its parent y.
template <Order O, class I>
bool stays_below(I x, double k, I y, const double* keys) {
  if constexpr (O == Order::kStandard) return k >= keys[y];
  if constexpr (O == Order::kTiesRise) return k > keys[y];
  return keys[y] < k || (keys[y] == k && y < x);
}

// x of key k belongs strictly after child c (sift down past a lone child).
template <Order O, class I>
bool after(I x, double k, I c, const double* keys) {
  if constexpr (O == Order::kKeyThenId) return k > keys[c] || (k == keys[c] && c < x);
  return k > keys[c];
}

// x of key k may stay above child c (sift-down stop test).
template <Order O, class I>
bool stays_above(I x, double k, I c, const double* keys) {
  if constexpr (O == Order::kKeyThenId) return k < keys[c] || (k == keys[c] && x < c);
  return k <= keys[c];
}

// Child l is strictly before child r; equal children under the key-only
// orders give the right child.
template <Order O, class I>
bool before(I l, I r, const double* keys) {
  if constexpr (O == Order::kKeyThenId) return keys[l] < keys[r] || (keys[l] == keys[r] && l < r);
  return keys[l] < keys[r];
}

template <Order O, class H, class I>
void sift_up(H* h, int64_t i, I x, double k) {
  while (i > 0) {
    const int64_t p = (i - 1) / 2;
    const I y = h->heap[p];
    if (stays_below<O>(x, k, y, h->keys)) break;
    h->heap[i] = y;
    h->pos[y] = static_cast<I>(i);
    i = p;
  }
  h->heap[i] = x;
  h->pos[x] = static_cast<I>(i);
}

template <Order O, class H, class I>
void sift_down(H* h, int64_t i, I x, double k) {
  const int64_t count = h->count;
  for (;;) {
    const int64_t l = 2 * i + 1;
    const int64_t r = 2 * i + 2;
    if (r >= count) {
      if (r == count && after<O>(x, k, h->heap[l], h->keys)) {
        h->heap[i] = h->heap[l];
        h->pos[h->heap[i]] = static_cast<I>(i);
        i = l;
      }
      break;
    }
    const int64_t c = before<O>(h->heap[l], h->heap[r], h->keys) ? l : r;
    if (stays_above<O>(x, k, h->heap[c], h->keys)) break;
    h->heap[i] = h->heap[c];
    h->pos[h->heap[i]] = static_cast<I>(i);
    i = c;
  }
  h->heap[i] = x;
  h->pos[x] = static_cast<I>(i);
}

template <Order O, class H, class I>
void push(H* h, I id, double key) {
  h->keys[id] = key;
  h->heap[h->count] = id;
  h->pos[id] = h->count;
  ++h->count;
  sift_up<O>(h, h->count - 1, id, key);
}

// Growth by a fifth plus one beyond the id. For the int heap the rule can
// exceed the int range; the capacity is then capped at the largest int,
// which still holds every id below it.
int grow_for(vrnenv* env, vrnheap* h, int32_t id) {
  double want = 1.2 * static_cast<double>(id) + 1.0;
  if (want > 2147483647.0) want = 2147483647.0;
  const int32_t capacity = static_cast<int32_t>(want);
  if (capacity <= id) return VRNERR_NO_MEMORY;
  return heap_reserve(env, h, capacity);
}
int grow_for(vrnenv* env, vrnlheap* h, int64_t id) {
  const double want = 1.2 * static_cast<double>(id) + 1.0;
  if (want >= static_cast<double>(kLHeapCapacityLimit)) return VRNERR_NO_MEMORY;
  return heap_reserve_l(env, h, static_cast<int64_t>(want));
}

template <Order O, class H, class I>
int insert(vrnenv* env, H* h, I id, double key) {
  if (h->capacity >= 0 && id >= h->capacity) {
    if (const int rc = grow_for(env, h, id); rc != 0) return rc;
  }
  push<O>(h, id, key);
  return 0;
}

template <Order O, class H, class I>
void update(H* h, I id, double key) {
  const int64_t p = h->pos[id];
  h->keys[id] = key;
  sift_up<O>(h, p, id, key);
  const I y = h->heap[p];
  sift_down<O>(h, p, y, h->keys[y]);
}

template <Order O, class H, class I>
void remove(H* h, I id, double leave) {
  const int64_t p = h->pos[id];
  h->pos[id] = -1;
  h->keys[id] = leave;
  --h->count;
  if (p == h->count) return;
  const I last = h->heap[h->count];
  sift_up<O>(h, p, last, h->keys[last]);
  const I y = h->heap[p];
  sift_down<O>(h, p, y, h->keys[y]);
}

}  // namespace

int heap_insert(vrnenv* env, vrnheap* heap, int id, double key) {
  return insert<Order::kStandard>(env, heap, id, key);
}
int heap_insert_l(vrnenv* env, vrnlheap* heap, int64_t id, double key) {
  return insert<Order::kStandard>(env, heap, id, key);
}
int heap_insert_up(vrnenv* env, vrnheap* heap, int id, double key) {
  return insert<Order::kTiesRise>(env, heap, id, key);
}
int heap_insert_up_l(vrnenv* env, vrnlheap* heap, int64_t id, double key) {
  return insert<Order::kTiesRise>(env, heap, id, key);
}
int heap_insert_tie(vrnenv* env, vrnheap* heap, int id, double key) {
  return insert<Order::kKeyThenId>(env, heap, id, key);
}
int heap_insert_tie_l(vrnenv* env, vrnlheap* heap, int64_t id, double key) {
  return insert<Order::kKeyThenId>(env, heap, id, key);
}

void heap_update(vrnheap* heap, int id, double key) { update<Order::kStandard>(heap, id, key); }
void heap_update_l(vrnlheap* heap, int64_t id, double key) {
  update<Order::kStandard>(heap, id, key);
}
void heap_update_up(vrnheap* heap, int id, double key) { update<Order::kTiesRise>(heap, id, key); }
void heap_update_up_l(vrnlheap* heap, int64_t id, double key) {
  update<Order::kTiesRise>(heap, id, key);
}
void heap_update_tie(vrnheap* heap, int id, double key) {
  update<Order::kKeyThenId>(heap, id, key);
}
void heap_update_tie_l(vrnlheap* heap, int64_t id, double key) {
  update<Order::kKeyThenId>(heap, id, key);
}

void heap_remove(vrnheap* heap, int id, double leave) { remove<Order::kStandard>(heap, id, leave); }
void heap_remove_l(vrnlheap* heap, int64_t id, double leave) {
  remove<Order::kStandard>(heap, id, leave);
}
void heap_remove_tie(vrnheap* heap, int id, double leave) {
  remove<Order::kKeyThenId>(heap, id, leave);
}
void heap_remove_tie_l(vrnlheap* heap, int64_t id, double leave) {
  remove<Order::kKeyThenId>(heap, id, leave);
}

// The ids array doubles as the heap array: entry i is read before position i
// is first written, because the heap holds exactly i items at that moment.
void heap_build_l(vrnenv*, vrnlheap* heap, int64_t n, int64_t* ids, double* keys, int64_t* pos) {
  heap->capacity = -1;
  heap->count = 0;
  heap->heap = ids;
  heap->keys = keys;
  heap->pos = pos;
  for (int64_t i = 0; i < n; ++i) {
    const int64_t id = ids[i];
    push<Order::kStandard>(heap, id, keys[id]);
  }
}
