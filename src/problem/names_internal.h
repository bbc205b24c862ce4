// Helpers the name store's sources share: the hash index's functions, buffer
// and pointer growth with rebasing, and compaction. Not for other subsystems.
#pragma once

#include <stdint.h>

#include "problem/names.h"
#include "runtime/hash.h"

struct vrnallocator;

constexpr int32_t kNamesMaxCount = 2147483647;
// Room counted for one default name while sizing an addition: "obj" and ten
// digits, terminated.
constexpr int64_t kNamesDefaultRoom = 14;

vrnallocator* names_alloc(vrnenv* env);

// h = h * 31 + c over the name's bytes taken as signed 8-bit values, in
// unsigned 32-bit arithmetic; bucket h modulo the bucket count.
int names_hash_fn(void* user, const vrnhashkey* cell, int nbuckets);
// Byte-wise equality up to and including the terminator.
int names_equal_fn(void* user, const vrnhashkey* probe, const vrnhashkey* entry);

// A hash index of the given capacity holding every non-NULL name of store
// under its index; NULL with *status 1001 or 1012 (nothing left allocated).
vrnhash* names_hash_new(vrnenv* env, const vrnnames* store, int64_t capacity, int* status);

// Length + 1 of each non-NULL name added up.
int64_t names_text_bytes(const vrnnames* store);

// Rewrites every name contiguously from the start of the buffer in index
// order (keys updated): used = new end, compact 1, reclaimable 0. Works in
// place when the text is already in index order; foreign arrays are first
// copied into a fresh buffer (1001 when that cannot be had, store unchanged).
int names_compact(vrnenv* env, vrnnames* store);

// The rule both addition and reservation use: a store that is not compact
// and has used less than half its reclaimable bytes is mostly garbage.
inline bool names_mostly_garbage(const vrnnames* s) {
  return s->compact == 0 && s->used < s->reclaimable / 2;
}

// Makes the buffer at least new_end bytes (growth by the store's policy,
// capped at kNamesMaxBytes) and rebases pointers and keys. 1012 above the
// limit, 1001 with the old buffer kept.
int names_grow_buffer(vrnenv* env, vrnnames* store, int64_t new_end);
// Makes the pointer array hold at least need names. 1012, 1001.
int names_grow_pointers(vrnenv* env, vrnnames* store, int64_t need);

// 1 when the non-NULL names lie in the buffer in index order without overlap.
int names_text_in_order(const vrnnames* store);

// A zeroed store record without arrays: the given growth steps in fixed-step
// mode, default start -1, the letter and compact flag, its mutex made. NULL
// with *status 1001 or 1234 (nothing left allocated).
vrnnames* names_new_record(vrnenv* env, int letter, int name_step, int64_t byte_step,
                           int compact, int* status);

// New names that point into the store's own buffer would dangle once the
// buffer moves or its text shifts. When any of the m names does, *copy
// receives a private copy of all of them (pointer array and text in one
// block, freed with mem_free_null) and *use points at it; else *use = names
// and *copy = NULL. 0 or 1001.
int names_detach_aliases(vrnenv* env, const vrnnames* store, int64_t m,
                         const char* const* names, const char* const** use, void** copy);
