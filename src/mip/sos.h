// Special ordered sets as the model readers hand them over: default weights
// for sets whose weights carry no order.
#pragma once

#include <stdint.h>

struct vrnenv;
struct vrnnames;

// Every set whose weights all have magnitude at most 1e-13 gets the weights
// 1, 2, 3 ... in member order; the first five such sets are named on the
// warning channel, more add one closing line. begin has count + 1 entries.
// Returns 0.
int sos_default_weights(vrnenv* env, int count, const int64_t* begin, double* weights,
                        const vrnnames* names);
