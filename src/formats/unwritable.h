// Constraints no model file can carry.
#pragma once

struct vrnlp;

// True when lp holds a constraint no LP or MPS file can carry: an indicator
// constraint without indicator column or of a type outside 1..3, a
// piecewise-linear constraint one of whose columns is gone, a quadratic or
// indicator constraint, user cut or lazy constraint whose sense is not
// 'L', 'G' or 'E' (such senses are refused on adding only with data
// checking on).
bool model_parts_unwritable(const vrnlp* lp);
