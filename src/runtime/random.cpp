// The environment's random-number generator and the caller-held variants.
#include "runtime/random.h"

#include "runtime/env.h"
#include "runtime/ticks.h"

namespace {

constexpr uint64_t kLcgMul = 6364136223846793005ull;
constexpr uint64_t kLcgAdd = 1442695040888963407ull;

// Unsigned arithmetic wraps modulo 2^64, which is the generator's modulus.
inline int32_t lcg_draw(uint64_t* state) {
  *state = *state * kLcgMul + kLcgAdd;
  return static_cast<int32_t>((*state >> 32) & 0x7FFFFFFFu);
}

constexpr double kTwoToMinus31 = 1.0 / 2147483648.0;

}  // namespace

void env_rand_set_state(vrnenv* env, uint64_t state) { env->random_state = state; }

uint64_t env_rand_get_state(vrnenv* env, uint64_t* out) {
  if (out != nullptr) *out = env->random_state;
  return env->random_state;
}

uint64_t env_rand_reset(vrnenv* env) {
  env->random_state = env->random_seed;
  return env->random_state;
}

double env_rand_uniform(vrnenv* env) { return lcg_draw(&env->random_state) * kTwoToMinus31; }

int32_t env_rand_int31(vrnenv* env) { return lcg_draw(&env->random_state); }

void env_rand_fill(vrnenv* env, int64_t n, double* values) {
  if (n <= 0) return;
  for (int64_t i = 0; i < n; ++i) values[i] = lcg_draw(&env->random_state) * kTwoToMinus31;
  ticks_charge(env->tickctx->current, static_cast<uint64_t>(n));
}

int32_t rand_int31(uint64_t* state) { return lcg_draw(state); }

int32_t rand_ansi15(uint64_t* state) {
  *state = *state * 1103515245ull + 12345ull;
  return static_cast<int32_t>((*state >> 16) & 0x7FFFu);
}
