// The problem object as far as the environment and the interface checks know
// it: the header every object in an environment's attached-object list
// carries, the problem type and the pointers the validity and resolution
// tests read. The model data, the start, the solution and all derived data
// arrive with the problem object itself; until then no problem can be created
// and every test below answers for what a client could hand in.
#pragma once

#include <stdint.h>

#include "runtime/env.h"

struct vrnlpdata;  // model data: problem/

struct vrnlp {
  vrnlp* self;        // == this while alive; validity mark
  vrnenv* owner;      // root environment that created the problem; not owned
  vrnobjlink link;    // entry in the owner's attached-object list
  int32_t type;       // 0 LP, 1 MILP, 3 fixed MILP, ... 13 fixed MIQCP
  vrnlpdata* data;    // model data; present for every valid problem
  vrnlp* fixed;       // fixed types: the continuous copy with integers fixed
  vrnlp* source;      // a fixed copy: the problem it was made from; not owned
};

// Problem types 3, 8 and 13 as a bit mask over the type code.
constexpr uint32_t kLpFixedTypeMask = 0x2108u;

inline bool lp_type_is_fixed(int32_t type) {
  return type >= 0 && type < 32 && ((kLpFixedTypeMask >> type) & 1u) != 0;
}

// Non-NULL, model data present and the self pointer intact.
inline bool lp_is_valid(const vrnlp* lp) {
  return lp != nullptr && lp->data != nullptr && lp->self == lp;
}

// A valid problem of any type but the fixed ones.
inline bool lp_is_single(const vrnlp* lp) { return lp_is_valid(lp) && !lp_type_is_fixed(lp->type); }

// A fixed type is replaced by its fixed problem (stored through out when out is
// given, NULL included); true when the resulting problem is valid.
inline bool lp_resolve_fixed(vrnlp* lp, vrnlp** out) {
  if (lp == nullptr) return false;
  if (lp_type_is_fixed(lp->type)) {
    lp = lp->fixed;
    if (out != nullptr) *out = lp;
  }
  return lp_is_valid(lp);
}

// A fixed type is replaced by the problem it was made from (stored through out
// when out is given); true when the resulting problem is valid.
inline bool lp_resolve_orig(vrnlp* lp, vrnlp** out) {
  if (lp == nullptr) return false;
  if (lp_type_is_fixed(lp->type)) {
    lp = lp->source;
    if (out != nullptr) *out = lp;
  }
  return lp_is_valid(lp);
}
