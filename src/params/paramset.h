// Parameter sets: bags of (parameter number, value) entries kept apart from
// any environment's blocks. They are filled entry by entry or from a parameter
// file, read back, copied, written and applied to an environment in one call.
// The parameter-file reader fills one before anything is applied, so a file
// that fails half-way never leaves half its values behind. File reading and
// writing live in params/paramfile.h.
#pragma once

#include <stdint.h>

#include "params/params.h"
#include "runtime/env.h"

// Entries of one numeric value type, in the order they were first added.
template <class T>
struct vrnparamentries {
  int32_t count;     // entries in use, <= capacity
  int32_t capacity;  // room in ids and values
  int32_t* ids;      // parameter numbers, each at most once
  T* values;         // values[k] belongs to ids[k]
};

// String entries: each text is NUL-terminated in the set's pool. Texts are
// found by their offset into the pool, so that moving the pool when it grows
// leaves every entry valid without re-pointing anything.
struct vrnparamstrentries {
  int32_t count;     // entries in use, <= capacity
  int32_t capacity;  // room in ids and offsets
  int32_t* ids;      // parameter numbers, each at most once
  int64_t* offsets;  // offsets[k]: start of the text of ids[k] in the pool
};

// The set record. It begins like every object listed in an environment:
// self, owner, then the list node.
struct vrnparamset {
  vrnparamset* self;  // == this while alive; cleared when freed
  vrnenv* owner;      // root environment of the creator; its allocator holds every block
  vrnobjlink link;    // node in the owner's attached-object list (kind 5)
  vrnparamentries<int32_t> ints;
  vrnparamentries<int64_t> longs;
  vrnparamentries<double> dbls;
  vrnparamstrentries strs;
  char* pool;          // text pool; replaced and deleted texts stay until the set is freed
  int64_t pool_used;   // bytes in use, <= pool_size
  int64_t pool_size;   // bytes allocated
};

// Creates an empty set owned by env's root and lists it there; capacities for
// each value type and the pool size are given. *set receives the set, or NULL
// with 1001 when memory runs out (nothing stays allocated).
int paramset_create_sized(vrnenv* env, int32_t ints, int32_t longs, int32_t dbls, int32_t strs,
                          int64_t pool, vrnparamset** set);
// A set with room for 16 entries of each type and a 1024-byte pool.
int paramset_create(vrnenv* env, vrnparamset** set);

// 1 when set is a live set owned by env's root.
int paramset_owned_by(vrnenv* env, const vrnparamset* set);

// Unlinks and frees the set and clears *set. NULL or a NULL *set: 0. A set
// that env's root does not own: 1002, the set kept.
int paramset_free(vrnenv* env, vrnparamset** set);
// The destructor's form: frees a set whatever environment releases it.
void paramset_destroy(vrnparamset** set);

// Adders: the parameter must exist and be of the adder's type (else 1013);
// an existing entry gets the new value, otherwise the entry is appended
// (1001 when the lists cannot grow; the set is then unchanged). Values are
// not compared with the parameter's bounds: applying does that. A text (NULL
// counts as empty) longer than 512 characters gives 1026, since no parameter
// can hold it and readers of the set copy texts into 513-byte buffers.
int paramset_add_int(vrnenv* env, vrnparamset* set, int id, int32_t value);
int paramset_add_long(vrnenv* env, vrnparamset* set, int id, int64_t value);
int paramset_add_dbl(vrnenv* env, vrnparamset* set, int id, double value);
int paramset_add_str(vrnenv* env, vrnparamset* set, int id, const char* text);

// Getters: 1013 when the set has no entry of that type for the number. The
// text goes into out, which holds kParamStrSize bytes.
int paramset_get_int(vrnenv* env, const vrnparamset* set, int id, int32_t* out);
int paramset_get_long(vrnenv* env, const vrnparamset* set, int id, int64_t* out);
int paramset_get_dbl(vrnenv* env, const vrnparamset* set, int id, double* out);
int paramset_get_str(vrnenv* env, const vrnparamset* set, int id, char* out);
// Text of a string entry inside the set (valid until the set changes), or
// NULL when there is none.
const char* paramset_str_at(const vrnparamset* set, int32_t k);

// Numbers of all entries: int, long, double, then string entries. They are
// written only when ids is given and space holds them all; *count (may be
// NULL) gets their number, or 0 when space is short; *surplus (may be NULL)
// gets space minus the total; 1207 when that is negative.
int paramset_get_ids(vrnenv* env, const vrnparamset* set, int* count, int* ids, int space,
                     int* surplus);

// Removes the entry of the number if there is one; no status.
void paramset_del(vrnenv* env, vrnparamset* set, int id);
// Sets the four counts to 0, keeping the room; NULL is fine.
void paramset_clear(vrnparamset* set);
// 1 when any entry list holds the number; 0 for a NULL set.
int paramset_has(const vrnparamset* set, int id);

// Copies every entry of src into dst through the interface functions: src is
// read through its owner's dispatch, dst is written with handle (so a dst of
// another environment is refused with 1002 by the first add). NULL src: 0;
// NULL dst: 1003. The first failure ends the copy; entries copied stay.
int paramset_copy(VRNENV handle, vrnparamset* dst, vrnparamset* src);

// Applies the set to env: int, long, double, then string entries, each
// group in the set's order, skipping 1053, with the setters' bounds,
// combinations and side effects. The first failure ends the application and
// is returned; entries applied before it stay. NULL set: 0.
int paramset_apply(vrnenv* env, const vrnparamset* set);
