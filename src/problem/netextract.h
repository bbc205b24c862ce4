// The record of one network extraction from the rows of a problem: the
// extraction's counts and maps and the mode it runs in. The caller owns it
// for the duration of one extraction (the network optimiser's extraction
// and the core of VRNcopynettolp), then frees it. The extraction itself
// belongs to the network optimiser; this file only makes, sets and frees
// the record.
#pragma once

#include <stdint.h>

struct vrnenv;

struct vrnnetxmap {
  int32_t count[4];  // counts filled by the extraction
  int32_t* rowmap;   // row map filled by the extraction; env's allocator, or NULL
  void* second;      // second array filled by the extraction; env's allocator, or NULL
  int32_t pure;      // 1: look for a pure network
  int32_t level;     // extraction level passed to the search
  int32_t option;    // passed to the search after the level; 0 at creation
};

// A new record: counts and array pointers 0, option 0, and the mode of the
// network-find parameter VRN_PARAM_NETFIND: 1 gives pure 1 and level 0, any
// other value pure 0 and level 2. *status (when given) receives 0; 1002 and
// NULL without a valid environment; 1001 and NULL when memory runs out.
vrnnetxmap* netx_record_create(vrnenv* env, int* status);

// The mode an extraction takes when it starts, again from VRN_PARAM_NETFIND:
// 1 gives pure 1 and level 0, 2 pure 0 and level 1, any other value pure 0
// and level 2. A NULL record or an invalid environment changes nothing.
void netx_record_start(vrnenv* env, vrnnetxmap* rec);

// Frees both arrays (when present) and the record through env's allocator
// and clears *rec. A NULL address, a NULL record or a NULL environment does
// nothing.
void netx_record_free(vrnenv* env, vrnnetxmap** rec);
