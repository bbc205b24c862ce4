// Shared inside src/factor/: the int heap operations, the count lists and
// pivot-candidate sets of the LU procedures, the pure file-size arithmetic,
// the tick helper and the declaration of the templated engine.
#pragma once

#include <math.h>
#include <stddef.h>
#include <stdint.h>

#include "factor/factor.h"
#include "factor/factor_record.h"
#include "runtime/ticks.h"

struct vrnenv;
struct vrnlp;
struct vrnlpdata;

namespace varno {

// Magnitude in the value's own width: the extended copies compare extended
// magnitudes with their (widened) tolerances, never narrowed ones.
inline double vabs(double v) { return fabs(v); }
inline long double vabs(long double v) { return fabsl(v); }

// ---- deterministic work ----

// The counter env charges now; the default counter without an environment.
detclock* factor_clock(vrnenv* env);

// ---- int heap (one per factor record, capacity m) ----

// Item arrays through the record's allocator; a negative capacity gives 1001.
int heap_int_create(vrnallocator* alloc, vrnintheap* heap, int32_t capacity);  // 0 or 1001
void heap_int_free(vrnallocator* alloc, vrnintheap* heap);
inline void heap_int_clear(vrnintheap* heap) { heap->count = 0; }

namespace heap_detail {

// Sift up (push) and sift down (pop) with `before(a, b)` true when a belongs
// above b: a < b for the min-heap, a > b for the max-heap. An equal item stays
// below its parent; of equal children the right one moves up.
template <class Before>
inline void push(vrnintheap* heap, int32_t v, Before before) {
  int32_t* it = heap->items;
  int32_t i = heap->count++;
  while (i > 0) {
    const int32_t p = (i - 1) / 2;
    if (!before(v, it[p])) break;
    it[i] = it[p];
    i = p;
  }
  it[i] = v;
}

template <class Before>
inline int32_t pop(vrnintheap* heap, Before before) {
  int32_t* it = heap->items;
  const int32_t top = it[0];
  const int32_t n = --heap->count;
  const int32_t last = it[n];
  int32_t i = 0;
  while (2 * i + 2 < n) {
    const int32_t c = before(it[2 * i + 1], it[2 * i + 2]) ? 2 * i + 1 : 2 * i + 2;
    if (!before(it[c], last)) break;
    it[i] = it[c];
    i = c;
  }
  if (2 * i + 2 == n && before(it[2 * i + 1], last)) {
    it[i] = it[2 * i + 1];
    i = 2 * i + 1;
  }
  it[i] = last;
  return top;
}

constexpr auto kLess = [](int32_t a, int32_t b) { return a < b; };
constexpr auto kGreater = [](int32_t a, int32_t b) { return a > b; };

}  // namespace heap_detail

// No capacity or emptiness checks: the solves mark every item before it
// enters and test the count before every pop.
inline void heap_int_min_push(vrnintheap* heap, int32_t v) {
  heap_detail::push(heap, v, heap_detail::kLess);
}
inline void heap_int_max_push(vrnintheap* heap, int32_t v) {
  heap_detail::push(heap, v, heap_detail::kGreater);
}
inline int32_t heap_int_min_pop(vrnintheap* heap) { return heap_detail::pop(heap, heap_detail::kLess); }
inline int32_t heap_int_max_pop(vrnintheap* heap) {
  return heap_detail::pop(heap, heap_detail::kGreater);
}

// ---- count lists ----

// One node per row or per column. tag is the line's own index while it is
// linked in a count list and its ones' complement while it is parked.
struct vrncountnode {
  vrncountnode* next;
  vrncountnode* prev;
  int32_t tag;
};

// Heads of the lists of counts 0 .. maxcount; heads[maxcount + 1] is the
// parking list of lines taken out of the search. New nodes go to the head.
struct CountLists {
  vrncountnode** heads;
  vrncountnode* nodes;
  int32_t maxcount;
};

inline int32_t countlist_park_index(const CountLists& l) { return l.maxcount + 1; }
inline bool countlist_parked(const CountLists& l, int32_t i) { return l.nodes[i].tag < 0; }

// Links line i at the head of list `list` with the given tag.
inline void countlist_push(const CountLists& l, int32_t list, int32_t i, int32_t tag) {
  vrncountnode* n = &l.nodes[i];
  vrncountnode* h = l.heads[list];
  n->tag = tag;
  n->prev = nullptr;
  n->next = h;
  if (h != nullptr) h->prev = n;
  l.heads[list] = n;
}
// Unlinks line i from list `list` (its count, or the parking index).
inline void countlist_unlink(const CountLists& l, int32_t list, int32_t i) {
  vrncountnode* n = &l.nodes[i];
  if (n->prev != nullptr) {
    n->prev->next = n->next;
  } else {
    l.heads[list] = n->next;
  }
  if (n->next != nullptr) n->next->prev = n->prev;
}
inline int32_t countlist_first(const CountLists& l, int32_t list) {
  return l.heads[list] != nullptr ? l.heads[list]->tag : -1;
}

// Clears the heads and links every line whose done mark is 0 (all lines
// without marks) into the list of its count. Rows and columns are built
// alike: call once per kind. Charges 1 per head, 7 per line linked, 2 per list.
void factor_countlist_build(const CountLists& l, int32_t n, const int32_t* counts,
                            const int32_t* done, detclock* clock);
// Links each listed line at the head of the list of its count; parked lines
// are skipped. 5 units per entry.
void factor_countlist_insert_range(const CountLists& l, int32_t first, int32_t end,
                                   const int32_t* counts, const int32_t* list, detclock* clock);
// As insert, but a parked line comes back when its count is 1 or kind is 'r'.
void factor_countlist_reinsert_range(const CountLists& l, int32_t first, int32_t end,
                                     const int32_t* counts, const int32_t* list, int kind,
                                     detclock* clock);
// Unlinks each listed line that is not parked (tag kept). 3 units per entry.
void factor_countlist_remove_range(const CountLists& l, int32_t first, int32_t end,
                                   const int32_t* counts, const int32_t* list, detclock* clock);
// Single-line forms of insert and reinsert (no work charged).
void factor_countlist_link(const CountLists& l, int32_t i, int32_t count);
void factor_countlist_relink(const CountLists& l, int32_t i, int32_t count, int kind);
// Moves an unparked line to the parking list (tag ~i).
void factor_countlist_park(const CountLists& l, int32_t i, int32_t count);

// ---- pivot-candidate sets of the second procedure ----

struct vrncandset {
  vrncountnode** heads;  // maxcount + 2
  vrncountnode* nodes;   // size
  int32_t maxcount;
  int32_t cursor;        // smallest count a search starts from; 1 after rewind
  int32_t kind;          // 'c' or 'r'
  int32_t size;
  void* block;           // nodes and heads
};

int factor_cand_create(vrnenv* env, int32_t n, int32_t maxcount, int kind, vrncandset** out);
void factor_cand_free(vrnenv* env, vrncandset** set);
void factor_cand_rewind(vrncandset* s);
void factor_cand_build(vrncandset* s, int32_t n, int32_t bound, const int32_t* counts,
                       const int32_t* exclude, const int32_t* remove, detclock* clock);
void factor_cand_insert(vrncandset* s, int32_t line, int32_t count);
void factor_cand_insert_list(vrncandset* s, int32_t n, const int32_t* lines,
                             const int32_t* counts, const int32_t* skip, detclock* clock);
void factor_cand_move(vrncandset* s, int32_t line, int32_t old_count, int32_t new_count);
void factor_cand_remove_list(vrncandset* s, int32_t n, const int32_t* lines,
                             const int32_t* counts, detclock* clock);
void factor_cand_remove(vrncandset* s, int32_t line, int32_t count);
void factor_cand_restore_removed(vrncandset* s, const int32_t* mask, const int32_t* counts,
                                 detclock* clock);
int32_t factor_cand_first(vrncandset* s, double* weight, detclock* clock);
int32_t factor_cand_next(vrncandset* s, double* weight, detclock* clock);
inline bool factor_cand_is_active(const vrncandset* s, int32_t line) {
  return s->nodes[line].tag >= 0;
}
inline bool factor_cand_is_removed(const vrncandset* s, int32_t line) {
  return s->nodes[line].tag < 0;
}
inline void factor_cand_buckets(vrncandset* s, vrncountnode*** heads, vrncountnode** nodes) {
  *heads = s->heads;
  *nodes = s->nodes;
}

// ---- file sizes (pure arithmetic; limits from the copy traits) ----

// Row-file growth: the new capacity, or 0 when the file stays as it is (need
// below 1, or a size beyond the start maximum).
int64_t factor_rowfile_grow_size(int64_t capacity, int64_t need, int64_t grow_limit,
                                 int64_t start_max);
// Column-file growth: 0 with the new capacity (the old one when nothing
// grows), or 1001 when it would pass the start maximum.
int factor_colfile_grow_size(int64_t capacity, int64_t need, int64_t grow_limit,
                             int64_t start_max, int64_t* out);
// Free slots left behind each column but the last by the compression.
int64_t factor_colfile_gap(int64_t capacity, int64_t used, int64_t columns, int64_t need);
// floor(x) as a start of at most start_max; -1 when x does not fit (NaN too).
int64_t factor_size_floor(double x, int64_t start_max);
// floor(x) for a bound a size is compared with: saturated at start_max, 0
// for a negative x or a NaN.
int64_t factor_size_bound(double x, int64_t start_max);

// ---- refactorisations of the update (factor_update.cpp) ----

// Weight of a factorisation's work in the average-work test.
double factor_update_weight(const vrnlp* lp);
// A refused update refactorises with the loop of the state in force; the
// average-work test with the algorithm in progress, or the LU driver.
int factor_refactor_refused(vrnenv* env, vrnlp* lp);
int factor_refactor_for_work(vrnenv* env, vrnlp* lp);

// ---- the working matrix [A | logicals] ----

// Entries of variable v: a structural or range column from the matrix, a
// slack or artificial as its single entry (row, coefficient). False for a
// variable outside the working matrix.
struct WorkColumn {
  const int32_t* ind;
  const double* val;
  int32_t cnt;
  int32_t row;   // the logical's row (storage for ind)
  double coef;   // the logical's coefficient (storage for val)
};
bool factor_work_column(const vrnlpdata* d, int32_t v, WorkColumn* out);

// ---- growth statistic of a pivot column ----

namespace factor_detail {
// The statistic g grown by a ratio r of magnitudes (taken either way up).
inline double growth_of(double g, double r) {
  const double up = r >= 1.0 ? r : 1.0 / r;
  return up > g ? up : g;
}
}  // namespace factor_detail

// ---- parameters the engine reads ----

int factor_param_int(vrnenv* env, int id, int fallback);
// Refactorisation interval: *interval and whether it is the parameter's
// default (then the work-based refactorisation applies).
void factor_refactor_interval(vrnenv* env, int32_t* interval, int32_t* default_flag);

}  // namespace varno
