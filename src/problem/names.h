// The name store: the names of objects 0 .. n-1 of one kind (rows, columns,
// SOS sets, pending rows, network nodes, ...) as NUL-terminated UTF-8 strings
// in one character buffer with an array of pointers into it, an optional hash
// index for lookup by name, and default names ("x5", "c3", "obj1") for
// objects that have none.
//
// Two allocations hold any number of names. Text of deleted or overwritten
// names stays in the buffer as reclaimable bytes until room runs out and a
// compaction pays off. Names lie in the buffer in index order (a store made
// from foreign arrays is put in order by its first compaction).
//
// A store belongs to one object and is used from the thread working on it.
// The one shared step is the lazy build of the hash index, which concurrent
// lookups may trigger: it runs under the store's mutex.
//
// Operations that allocate take the environment whose allocator holds the
// store. Statuses: 0, 1001 (memory; the store keeps its previous arrays and
// counts), 1004 (missing store or buffer), 1012 (count or byte limits), 1200
// (negative count, bad range), 1207 (short caller buffer, the surplus says by
// how much), 1234 (the mutex cannot be made).
#pragma once

#include <pthread.h>
#include <stdint.h>

struct vrnenv;
struct vrnhash;
struct detclock;

// Largest text a store may hold, in bytes.
constexpr int64_t kNamesMaxBytes = 9223372036799999999LL;
// Room names_get_or_default needs in its caller's buffer.
constexpr int kNamesDefaultBuffer = 14;

struct vrnnames {
  vrnhash* hash;               // ids = indices, keys = name pointers; NULL until needed
  char** names;                // ptr_capacity slots, count in use; entries may be NULL
  char* buffer;                // capacity bytes of text
  int32_t compact;             // 1: buffer holds exactly the names in order, reclaimable 0
  int32_t name_step;           // pointer growth in fixed-step mode
  int64_t byte_step;           // buffer growth in fixed-step mode
  int32_t ptr_capacity;        // slots of names
  int32_t count;               // names in use
  int64_t capacity;            // bytes of buffer
  int64_t used;                // end of the text written, gaps included; <= capacity
  int64_t reclaimable;         // bytes of no name any more; upper bound for compaction
  int32_t letter;              // prefix of default names; 'o' stands for "obj"
  char scratch[16];            // names_default_name builds its answer here
  int32_t growth_mode;         // 1 fixed steps, else proportional (1.2 x + 100)
  int32_t default_start;       // number after which new defaults are numbered; -1 unknown
  pthread_mutex_t* mutex;      // guards only the lazy hash build; &mutex_storage
  pthread_mutex_t mutex_storage;
};

// ---- Lifecycle and accessors (names_store.cpp) ----

// A new empty store: pointer capacity max(1, slots), buffer max(6, bytes),
// steps 1000 names / 6000 bytes, fixed-step mode, compact, default start -1;
// with with_hash a hash index of capacity slots. NULL with *status 1012
// (negative slots, bytes above kNamesMaxBytes), 1234 or 1001, nothing left
// allocated; 0 in *status on success. status may be NULL.
vrnnames* names_create(vrnenv* env, int slots, int64_t bytes, int letter, int with_hash,
                       int* status);
// Frees hash index, arrays, mutex and record; clears *store; NULL does nothing.
void names_free(vrnenv* env, vrnnames** store);
// Count, used and reclaimable 0, compact, default start -1, hash index emptied.
void names_clear(vrnnames* store);
// Keeps the first n names (used = end of name n-1); hash ids from n removed.
void names_truncate(vrnnames* store, int n);

int names_count(const vrnnames* store);  // -1 for no store
// Name index, or NULL outside 0 .. count-1 (or for a NULL entry).
const char* names_get(const vrnnames* store, int64_t index);
// The stored name, or (NULL or empty entry, or no store) the default name of
// index written into buffer (kNamesDefaultBuffer bytes). NULL for a negative index.
const char* names_get_or_default(const vrnnames* store, int64_t index, char* buffer);
// Default name of index built in the store's scratch field; NULL for a
// negative index or no store. Valid until the next call on the store.
const char* names_default_name(vrnnames* store, int64_t index);
char** names_array(const vrnnames* store);         // NULL for no store
char* names_buffer(const vrnnames* store);         // NULL for no store
int64_t names_buffer_size(const vrnnames* store);  // 0 for no store
int64_t names_free_bytes(const vrnnames* store);   // capacity - used; 0 for no store
void names_set_growth_step(vrnnames* store, int value);  // negative becomes 0
void names_set_byte_step(vrnnames* store, int64_t value);
int names_growth_step(const vrnnames* store);  // -1 for no store
int64_t names_byte_step(const vrnnames* store);
void names_set_growth_mode(vrnnames* store, int mode);
void names_set_default_start(vrnnames* store, int value);
int names_get_default_start(const vrnnames* store);  // -1 for no store

// ---- Adding (names_add.cpp) ----

// Appends count names. A NULL names array, or a NULL or empty entry, gives a
// default name numbered after those in use. 1004 no store, 1200 negative
// count, 1012, 1001; a failed hash insertion stops the addition and is
// returned, the names before it staying added.
int names_add(vrnenv* env, vrnnames* store, int64_t count, const char* const* names);

// ---- Lookup (names_find.cpp) ----

// Index of name, -1 when absent or either argument is NULL. With repeated
// names the highest index wins, with or without a hash index.
int names_find(const vrnnames* store, const char* name);
// Builds the hash index when it is absent, under the store's mutex: the
// absence test is repeated after locking, so concurrent first lookups build
// it once. 0, 1001, 1012.
int names_ensure_hash(vrnenv* env, vrnnames* store);
// Builds the hash index when absent, without locking, with capacity count;
// a partial index is freed on failure. 0, 1001, 1012.
int names_build_hash(vrnenv* env, vrnnames* store);
// With a hash index: the index of name, or name is added and its new index
// returned (the addition's status in *status). -1 when the store has no hash
// index or an argument is NULL; *status 0 unless the addition failed.
int names_find_or_add(vrnenv* env, vrnnames* store, const char* name, int* status);

// ---- Copying out (names_copyout.cpp) ----

// One name into buffer (size bytes). Size 0 with surplus: *surplus = -(length
// + 1) (length 0 for an index out of range), 1207. Else NULL buffer or
// surplus 1004; else the bytes that fit (terminator only when it fits),
// *surplus = size - (length + 1), 1207 when negative.
int names_copy_out(const vrnnames* store, char* buffer, int64_t size, int64_t* surplus,
                   int64_t index);
// Names first .. last laid out one after another in buffer with terminators,
// as far as they fit; pointers[k] is name first + k's place when its
// terminator fit, else NULL (a NULL stored name counts as empty). *surplus
// (when given; zeroed first) = size - total, 1207 when negative. 1004 no store
// or (size > 0) NULL buffer or pointers; 1200 first < 0 or last >= count;
// last < first: 0.
int names_get_range(const vrnnames* store, char** pointers, char* buffer, int64_t size,
                    int64_t* surplus, int64_t first, int64_t last);
// Longest name length from max(first, 0) to min(last, count - 1); 0 for no store.
int64_t names_max_len(const vrnnames* store, int64_t first, int64_t last);
// Bytes of names first .. last with terminators (NULL names count 1).
int64_t names_range_bytes(const vrnnames* store, int64_t first, int64_t last);

// ---- Changing (names_change.cpp) ----

// Replaces names indices[0 .. m-1] by new_names (a NULL entry gives the empty
// name); when an index repeats, its last change wins. New names may point
// into the store's own buffer. 1200 for an index outside 0 .. count-1 (nothing
// changed), 1001, 1012.
int names_change(vrnenv* env, vrnnames* store, int64_t m, const int* indices,
                 const char* const* new_names);

// ---- Deleting (names_delete.cpp) ----

void names_delete_one(vrnenv* env, vrnnames* store, int64_t index);  // out of range: nothing
// Deletes first .. last when 0 <= first <= last < count; else nothing.
void names_delete_range(vrnenv* env, vrnnames* store, int64_t first, int64_t last);
// Deletes every name whose mark is negative; marks (count entries) become the
// new index of each kept name, -1 for deleted ones. Returns bytes reclaimed.
int64_t names_delete_marked(vrnenv* env, vrnnames* store, int* marks);

// ---- Room (names_grow.cpp) ----

// Room for max(names, count) names and max(bytes, used) bytes of text,
// compacting first when that frees at least half the buffer's garbage. 1012
// above the byte limit, 1001.
int names_reserve(vrnenv* env, vrnnames* store, int64_t names, int64_t bytes);

// ---- Copies and hand-overs (names_copy.cpp) ----

// New store holding the first n names (all for -1 or n > count), compact,
// the source's letter and default start, its own hash index when the source
// has one. NULL with *status 1012 (n < -1, used bytes at the limit), 1234, 1001.
vrnnames* names_copy(vrnenv* env, const vrnnames* src, int64_t n, int* status);
// 0 when both hold the same number of names and each pair is equal (both NULL
// or equal strings), 1 otherwise; 0 when either store is absent.
int names_differ(const vrnnames* a, const vrnnames* b, detclock* clock);
// A store taking over *names and *buffer (both cleared): compact 0,
// reclaimable = used, steps 100 / 600, fixed-step mode, default start -1, no
// hash index. NULL with *status 1234, 1001, 1012 (bad counts); the arrays are
// then the caller's still.
vrnnames* names_create_from_arrays(vrnenv* env, char*** names, char** buffer, int ptr_capacity,
                                   int count, int64_t capacity, int64_t used, int letter,
                                   int* status);
// Hands both arrays to the caller (*names, *buffer; the optional outs receive
// compact flag, pointer capacity, count, capacity and used bytes), then frees
// the store and clears *store. A NULL store gives NULL arrays and zeros.
void names_get_internals(vrnenv* env, vrnnames** store, char*** names, char** buffer,
                         int* compact, int* ptr_capacity, int* count, int64_t* capacity,
                         int64_t* used);
// As names_get_internals with a fresh copy of the count pointers and the
// used text; the store is freed in every case. 1004 when names or buffer is
// NULL, 1001 when the copy cannot be made (outs NULL).
int names_get_internals_copy(vrnenv* env, vrnnames** store, char*** names, char** buffer,
                             int* compact, int* ptr_capacity, int* count, int64_t* capacity,
                             int64_t* used);
