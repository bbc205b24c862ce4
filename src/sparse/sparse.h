// Sparse work containers shared by the basis factor, the simplex, pricing,
// sensitivity, quality reports and the pools:
//   vrnsvec   packed sparse vector: (index, value) entries and nothing else;
//   vrnsvecx  the same with 80-bit extended values (extended factor copies);
//   vrnidxvec indexed dense vector: a full value array plus the list of the
//             positions that may be non-zero;
//   vrnmapvec sparse list with a position map: constant-time membership,
//             lookup, append and removal.
// The records are plain and owned by their caller (usually embedded in a work
// record); their arrays come from the environment's allocator or lie on a
// buffer the caller supplies. Only the allocating operations can fail (1001);
// no other operation checks capacities, index ranges or duplicates: those
// are the caller's duty. Every operation that does real work charges it to
// the caller's tick counter; the charges are part of each contract.
#pragma once

#include <stdint.h>

struct vrnenv;
struct detclock;

// ---- vrnsvec / vrnsvecx ----

struct vrnsvec {
  int32_t length;    // entries in use; the capacity is the owner's knowledge
  int32_t* indices;  // one index per entry, each index at most once
  double* values;    // values in the order of indices
};

struct vrnsvecx {
  int32_t length;
  int32_t* indices;
  long double* values;  // 80-bit values in 16-byte slots
};

// Bytes a caller buffer needs: round16(4n) + round16(8n) (extended:
// round16(4n) + 16n); the values start at offset round16(4n). -1 for a
// negative n or one whose size does not fit.
int64_t svec_buffer_size(int64_t n);
int64_t svec_ext_buffer_size(int64_t n);
// Indices at buffer, values behind them; a NULL buffer gives NULL arrays.
// length 0.
void svec_init_on_buffer(vrnsvec* v, void* buffer, int64_t n);
void svec_ext_init_on_buffer(vrnsvecx* v, void* buffer, int64_t n);
// Arrays of capacity n through env (values first, then indices). 0, or 1001
// with v empty and both arrays NULL (a later svec_free is harmless).
int svec_alloc(vrnenv* env, vrnsvec* v, int64_t n);
// Releases arrays made by svec_alloc; NULL v does nothing. length 0.
void svec_free(vrnenv* env, vrnsvec* v);
inline void svec_clear(vrnsvec* v) { v->length = 0; }
inline void svec_clear_ext(vrnsvecx* v) { v->length = 0; }
// The unit vector of index i: one entry (i, 1.0).
void svec_set_unit(vrnsvec* v, int32_t i);
// Appends (i, x) without capacity or duplicate check; the new length.
inline int32_t svec_append(vrnsvec* v, int32_t i, double x) {
  v->indices[v->length] = i;
  v->values[v->length] = x;
  return ++v->length;
}
// Drops entry p; the last entry takes its place.
void svec_remove_at(vrnsvec* v, int32_t p);
// dst := src (dst has room); 3 units per entry.
void svec_copy(vrnsvec* dst, const vrnsvec* src, detclock* ticks);

// Kernels over the entries; the unit charges per entry follow each line.
void svec_add_to_dense(double* y, const vrnsvec* v, detclock* ticks);            // y += v, 3
void svec_axpy_to_dense(double* y, const vrnsvec* v, detclock* ticks, double a);  // y += a v, 3
// y (extended values) += a v, computed in extended precision; 3.
void svec_axpy_to_dense_ext(long double* y, const vrnsvec* v, detclock* ticks, double a);
void svec_scatter_to_dense(double* y, const vrnsvec* v, detclock* ticks);        // y[i] := x, 3
double svec_dot_dense(const vrnsvec* v, const double* y, detclock* ticks);       // 3
double svec_sumsq(const vrnsvec* v, detclock* ticks);                            // 1
double svec_max_abs(const vrnsvec* v, detclock* ticks);                          // 1; 0 if empty
// Each |value| rounded to double before comparing; 1 per entry.
double svec_max_abs_ext(const vrnsvecx* v, detclock* ticks);
void svec_scale(vrnsvec* v, detclock* ticks, double a);                          // 1
int32_t svec_max_index(const vrnsvec* v, detclock* ticks);                       // -1 if empty
// Keeps the entries with |value| > tol in their order; returns the largest
// kept |value| (0 when none) and stores the smallest in *minout when given
// (1e75 when none). 1 unit per entry examined, 4 per entry kept.
double svec_drop_small(vrnsvec* v, double* minout, detclock* ticks, double tol);
// The owner deleted indices lo..hi: entries there go, indices above hi move
// down by hi - lo + 1, order kept. old length + 4 new length units.
void svec_delete_index_range(vrnsvec* v, int32_t lo, int32_t hi, detclock* ticks);
// After an arbitrary deletion: index i becomes newnum[i], or goes when
// deleted[i] = -1; order kept. 4 old length + 4 new length units.
void svec_renumber(vrnsvec* v, const int32_t* deleted, const int32_t* newnum, detclock* ticks);

// ---- vrnidxvec ----

// Invariant while count >= 0: every non-zero value is listed, each position
// at most once (listed positions may hold zero after cancellation); count 0
// means all zero. count -1: the pattern is unknown, the array is the truth.
struct vrnidxvec {
  int32_t dimension;  // length of values
  int32_t count;      // listed positions, or -1
  int32_t* indices;   // dimension slots; the first count are listed
  double* values;     // dense, dimension entries
};

// round16(4n) + round16(8n); -1 as for svec_buffer_size.
int64_t idxvec_buffer_size(int64_t n);
// dimension n, arrays on the buffer (values NULL for a NULL buffer), count
// -1: the buffer's values are unknown until the first clear.
void idxvec_init_on_buffer(vrnidxvec* v, void* buffer, int32_t n);
// Index array then zeroed values through env; count 0. 1001 leaves v empty
// (dimension 0, count 0, no arrays).
int idxvec_alloc(vrnenv* env, vrnidxvec* v, int32_t n);
void idxvec_free(vrnenv* env, vrnidxvec* v);
// All values 0, count 0. Nothing at all for count 0; the listed positions
// while count < dimension/3 (2 units each), else the whole array (dimension).
void idxvec_clear(vrnidxvec* v, detclock* ticks);
inline void idxvec_push(vrnidxvec* v, int32_t i, double x) {
  v->values[i] = x;
  v->indices[v->count++] = i;
}
// Lists, ascending, every position whose value is non-zero ignoring the sign
// bit (-0.0 is zero, a NaN is not). dimension + new count units.
void idxvec_rebuild_index(vrnidxvec* v, detclock* ticks);
// Reorders the list so that positions with mark != 0 come first; returns
// their number. About 2 units per entry examined.
int32_t idxvec_partition_marked(vrnidxvec* v, const int32_t* mark, detclock* ticks);
// Each walks the list while it is short against the dimension (the rule in
// the implementation), else the whole array; results agree either way.
double idxvec_sumsq(const vrnidxvec* v, detclock* ticks);
double idxvec_max_abs(const vrnidxvec* v, detclock* ticks);
void idxvec_axpy_to_dense(double* y, const vrnidxvec* v, detclock* ticks, double a);
void idxvec_add_to_dense(double* y, const vrnidxvec* v, detclock* ticks);
void idxvec_add_abs_to_dense(double* y, const vrnidxvec* v, detclock* ticks);
void idxvec_copy_to_dense(double* y, const vrnidxvec* v, detclock* ticks);
void idxvec_scale(vrnidxvec* v, detclock* ticks, double a);
double idxvec_dot_dense(const vrnidxvec* v, const double* y, detclock* ticks);

// ---- vrnmapvec ----

// Invariant: position[indices[s]] = s for every slot s < length, position[i]
// = -1 for every index not listed; slots are unordered (a removal moves the
// last entry into the freed slot). The arrays exist from the first append.
struct vrnmapvec {
  int32_t capacity;   // slots in indices and values; 0 before the first append
  int32_t length;     // slots in use
  int32_t changes;    // +1 per removal, +old length per clear
  int32_t dimension;  // size of the index space = length of position
  int32_t* indices;
  double* values;
  int32_t* position;  // slot of each index, -1 when absent
};

// Capacity after growing from old: 32 from 0, doubled up to 2^30 - 1,
// INT32_MAX above that. 0, or 1001 when old already is INT32_MAX.
int mapvec_next_capacity(int32_t old, int32_t* next);
// Empty list over dimension indices, no arrays; 0.
int mapvec_init(vrnmapvec* v, int32_t dimension);
// Replaces the value of a listed index, else appends (growing when full:
// the map is made and filled with -1 at the first append, dimension/2
// units). 0 or 1001; a failed growth keeps every entry and the capacity.
int mapvec_set(vrnenv* env, vrnmapvec* v, int32_t i, double x);
// Slot of i, or -1 (negative i, no map, or not listed). Exact whatever the
// map holds.
int32_t mapvec_find(const vrnmapvec* v, int32_t i);
// Removes a listed i and returns its slot; otherwise nothing changes and the
// result means nothing.
int32_t mapvec_remove(vrnmapvec* v, int32_t i);
void mapvec_remove_at(vrnmapvec* v, int32_t s);
// Places index i in slot s (renumbering owners); value and length untouched.
void mapvec_set_slot(vrnmapvec* v, int32_t s, int32_t i);
// Empties the list (2 units per entry); changes += length; the old length.
int32_t mapvec_clear(vrnmapvec* v, detclock* ticks);
// Removes every index whose status is not 3, scanning from the last slot.
void mapvec_keep_status(vrnmapvec* v, const int32_t* status, detclock* ticks);
void mapvec_free(vrnenv* env, vrnmapvec* v);
// dst := an independent copy of src (5 units per entry, to env's counter).
// 0, or 1001 with dst empty and without arrays.
int mapvec_copy(vrnenv* env, vrnmapvec* dst, const vrnmapvec* src);
void mapvec_swap(vrnmapvec* v, int32_t slot_a, int32_t slot_b);

// Reductions against dense arrays (index space of the list unless a map
// translates it); unit charges per entry follow each line.
void mapvec_subtract_from_dense(const vrnmapvec* v, double* y, detclock* ticks);  // 3
void mapvec_negate_dense(const vrnmapvec* v, double* y, detclock* ticks);         // 2
// y[translation[i]] := value; 4.
void mapvec_scatter_mapped(const vrnmapvec* v, double* y, const int32_t* translation,
                           detclock* ticks);
// Sum of value * y[i] over entries with i < bound; 2.
double mapvec_dot(const vrnmapvec* v, const double* y, int32_t bound, detclock* ticks);
// Slot of the largest |y[i]| above threshold among entries with mark[i] 0
// (first on ties); -1 when none. 3.
int32_t mapvec_argmax_abs_unmarked(const vrnmapvec* v, const double* y, const int32_t* mark,
                                   detclock* ticks, double threshold);
// Slot of the largest gap above threshold among unmarked entries: |x - lower|
// for a negative value, else |upper - x|; -1 when none. 4 (nothing when empty).
int32_t mapvec_argmax_gap_unmarked(const vrnmapvec* v, const double* x, const double* upper,
                                   const double* lower, const int32_t* mark, detclock* ticks,
                                   double threshold);
// Over entries with k = map[i] < n: wpos[k] value for a positive value,
// wneg[k] value for a negative one. 3.
double mapvec_signed_weight_sum(const vrnmapvec* v, const int32_t* map, int32_t n,
                                const double* wpos, const double* wneg, detclock* ticks);
// Over entries with k = map[i] < n: status 3 adds |value|, 0 adds -value for
// a negative value, 2 adds value for a positive one. 3.
double mapvec_infeas_sum(const vrnmapvec* v, const int32_t* map, const int32_t* status, int32_t n,
                         detclock* ticks);
// Over entries with k = map[i] < n: status 0 adds low[k] value, 2 up[k] value. 3.
double mapvec_bound_value_sum(const vrnmapvec* v, const int32_t* map, const int32_t* status,
                              int32_t n, const double* low, const double* up, detclock* ticks);
