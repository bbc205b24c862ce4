// The environment's random-number generator.
#include <gtest/gtest.h>

#include "runtime/env.h"
#include "runtime/random.h"
#include "runtime/ticks.h"

namespace {

struct RandomEnv {
  vrnenv env{};
  vrntickctx ticks{};
  detclock clock{};
  RandomEnv() {
    ticks.current = &clock;
    env.tickctx = &ticks;
    env.random_seed = 1;
    env.random_state = 1;
  }
};

constexpr uint64_t kAfterOneStep = 6364136223846793005ull + 1442695040888963407ull;

}  // namespace

TEST(EnvRandom, FirstDrawFromStateOne) {
  RandomEnv r;
  const int32_t draw = env_rand_int31(&r.env);
  EXPECT_EQ(r.env.random_state, kAfterOneStep);
  EXPECT_EQ(draw, static_cast<int32_t>((kAfterOneStep >> 32) & 0x7FFFFFFF));
  env_rand_set_state(&r.env, 1);
  EXPECT_DOUBLE_EQ(env_rand_uniform(&r.env), draw / 2147483648.0);
}

TEST(EnvRandom, ResetRepeatsAndFillMatchesSingleDrawsAndCharges) {
  RandomEnv r;
  r.env.random_seed = r.env.random_state = 12345;
  double single[5];
  for (double& v : single) v = env_rand_uniform(&r.env);
  EXPECT_EQ(env_rand_reset(&r.env), 12345u);
  double filled[5];
  env_rand_fill(&r.env, 5, filled);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(filled[i], single[i]);
    EXPECT_GE(filled[i], 0.0);
    EXPECT_LT(filled[i], 1.0);
  }
  EXPECT_EQ(r.clock.count, 5u);
  env_rand_fill(&r.env, 0, filled);
  EXPECT_EQ(r.clock.count, 5u);
}

TEST(EnvRandom, CallerHeldGenerators) {
  uint64_t s = 1;
  EXPECT_EQ(rand_int31(&s), static_cast<int32_t>((kAfterOneStep >> 32) & 0x7FFFFFFF));
  uint64_t a = 1;
  const uint64_t next = 1103515245ull + 12345ull;
  EXPECT_EQ(rand_ansi15(&a), static_cast<int32_t>((next >> 16) & 0x7FFF));
  EXPECT_EQ(a, next);
}
