// The operations of each general-constraint kind the store calls: freeing an
// object, copying it and renumbering its column references.
#pragma once

#include <stdint.h>

struct vrnenv;

// A column renumbering: the new index of column c, -1 when it is gone.
struct gc_colmap {
  int32_t (*fn)(const void* ctx, int32_t c);
  const void* ctx;
  int32_t operator()(int32_t c) const { return fn(ctx, c); }
};

struct vrngcops {
  // Frees the object with everything it owns; clears the pointer.
  void (*release)(vrnenv* env, void** object);
  // An equal object in *out; 1001 with *out NULL and nothing allocated.
  int (*copy)(vrnenv* env, const void* source, void** out);
  // Every column reference c >= 0 becomes map(c); negative results leave.
  void (*renumber)(void* object, const gc_colmap& map);
};

// The table of a kind, NULL for a kind the store does not hold.
const vrngcops* gc_kind_ops(int kind);

// The tables of the two kinds (gc_indicator.cpp, gc_pwl_build.cpp).
extern const vrngcops kGcIndicatorOps;
extern const vrngcops kGcPwlOps;
