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
void spx_free_bhead_posmap(vrnenv* env, vrnlp* lp);
