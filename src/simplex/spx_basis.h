// Small services of the simplex on the basis: the artificial columns the
// basis factor's repair adds and drops, and the basis-header position map.
#pragma once

#include <stdint.h>

struct vrnenv;
struct vrnlp;

// Removes every artificial column: the variable count falls back to the
// first artificial index.
void spx_drop_artificials(vrnlp* lp);
// A new artificial column with coefficient +1 in row: the next index after
// the last variable, nonbasic at 0 when the solution record exists. Returns
// the index, or -1 when the logical list has no room left.
int32_t spx_add_artificial(vrnlp* lp, int32_t row);

// The position map (variable -> basis position, -1 when nonbasic) of the
// solution record, allocated on first use for 3m plus the column capacity
// entries. 0, or 1001.
int spx_build_bhead_posmap(vrnenv* env, vrnlp* lp);
void spx_free_bhead_posmap(vrnenv* env, vrnlp* lp);
