// Dispatch records: how an exported stub finds the implementation of its
// function. A record has nine groups of twelve sub-table pointers; groups 0, 1
// and 2 serve the VRN, VRNS and VRNL families, the position chooses the module
// and the slot the function (the same slot in every family). A NULL sub-table
// or a NULL slot is an empty slot, answered with 1811.
#pragma once

#include <pthread.h>
#include <stdint.h>

#include "runtime/env.h"

// A slot holds an implementation of any signature; the stub casts it back to
// the signature of its own function.
using vrnslotfn = void (*)(void);

constexpr int kDispatchGroups = 9;
constexpr int kDispatchPositions = 12;

struct vrndispatchgroup {
  const void* table[kDispatchPositions];  // a vrnslotfn array, or a vrndispatchflags at 9 and 10
};

struct vrndispatch {
  vrndispatchgroup group[kDispatchGroups];
};

// Positions 9 and 10 hold a record of N slots and a flag word. With bit 0 set
// the stubs ignore these slots and use the built-in table of their family.
template <int N>
struct vrndispatchflags {
  vrnslotfn slot[N];
  uint32_t flags;
};

// Shared by every recording environment: both records, and the nesting depth
// of recorded calls under its mutex.
struct vrnrecdescriptor {
  const vrndispatch* recording;
  const vrndispatch* local;
  int depth;
  pthread_mutex_t mutex;
};

// The record a new environment points to (generated: api/gen/dispatch_local.cpp).
const vrndispatch* api_local_dispatch();

// Built-in implementations of flag positions 9 and 10 for a family group;
// NULL for other positions.
const vrnslotfn* api_builtin_table(int group, int position);

// The slot of a function in the environment's record, or NULL when empty.
inline vrnslotfn api_slot(const vrnenv* env, int group, int position, int slot) {
  const vrndispatch* d = env->dispatch;
  if (d == nullptr) return nullptr;
  const auto* table = static_cast<const vrnslotfn*>(d->group[group].table[position]);
  return table != nullptr ? table[slot] : nullptr;
}

// The slot of a function at a flag position with n slots.
inline vrnslotfn api_flagged_slot(const vrnenv* env, int group, int position, int n, int slot) {
  const vrndispatch* d = env->dispatch;
  if (d == nullptr) return nullptr;
  const void* rec = d->group[group].table[position];
  if (rec == nullptr) return nullptr;
  const auto* slots = static_cast<const vrnslotfn*>(rec);
  uint32_t flags = *reinterpret_cast<const uint32_t*>(slots + n);
  if (flags & 1u) {
    const vrnslotfn* builtin = api_builtin_table(group, position);
    return builtin != nullptr ? builtin[slot] : nullptr;
  }
  return slots[slot];
}

// The environment of a channel (its first field); NULL for a NULL channel.
inline vrnenv* api_channel_env(const vrnchannel* channel) {
  return channel != nullptr ? channel->env : nullptr;
}

// The owning environment of a problem or network object, which begins with a
// pointer to itself and a pointer to its owner; NULL when the object is NULL,
// does not point to itself or has no owner.
inline vrnenv* api_problem_env(const void* object) {
  if (object == nullptr) return nullptr;
  void* const* words = static_cast<void* const*>(object);
  if (words[0] != object) return nullptr;
  return static_cast<vrnenv*>(words[1]);
}
