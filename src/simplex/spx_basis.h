// The basis-header position map of the solution record. The artificial
// columns the basis factor's repair adds and drops are kit operations
// (simplex/simplex.h).
#pragma once

#include <stdint.h>

struct vrnenv;
struct vrnlp;

// The position map (variable -> basis position, -1 when nonbasic) of the
// solution record, allocated on first use for 3m plus the column capacity
// entries. 0, or 1001.
int spx_build_bhead_posmap(vrnenv* env, vrnlp* lp);
// The map copied from source (one entry per variable, artificials
// included), allocated as above when absent. 0, or 1001.
int spx_set_bhead_posmap(vrnenv* env, vrnlp* lp, const int32_t* source);
void spx_free_bhead_posmap(vrnenv* env, vrnlp* lp);
