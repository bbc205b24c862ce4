// The environment's random-number generator: the 64-bit linear congruential
// generator x <- x * 6364136223846793005 + 1442695040888963407 (mod 2^64).
// Draws are bits 32 to 62 of the advanced state, so a sequence depends only on
// the seed, never on the host's C library.
#pragma once

#include <stdint.h>

struct vrnenv;

void env_rand_set_state(vrnenv* env, uint64_t state);
uint64_t env_rand_get_state(vrnenv* env, uint64_t* out);  // also stored in *out when given
uint64_t env_rand_reset(vrnenv* env);                      // state = seed; returns it

double env_rand_uniform(vrnenv* env);     // in [0, 1): a 31-bit draw times 2^-31
int32_t env_rand_int31(vrnenv* env);      // in [0, 2^31 - 1]
// n successive uniform draws (nothing for n <= 0); n units are charged to the
// environment's current tick counter.
void env_rand_fill(vrnenv* env, int64_t n, double* values);

// The same 31-bit draw on a state the caller keeps.
int32_t rand_int31(uint64_t* state);
// The classic 15-bit generator: state * 1103515245 + 12345, bits 16 to 30.
int32_t rand_ansi15(uint64_t* state);
