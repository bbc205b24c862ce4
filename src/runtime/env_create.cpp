// The environment constructor. Steps run in a fixed order because later steps
// rely on earlier ones: the channels must exist before the parameter defaults
// attach the screen to them, and the tick context before anything charges
// work. Any failure after the record's block is taken destroys the half-built
// environment, which the destructor handles field by field.
#include <math.h>
#include <pthread.h>
#include <stdio.h>
#include <string.h>

#include "api/datacheck.h"
#include "api/dispatch.h"
#include "io/encoding.h"
#include "params/limit.h"
#include "params/params.h"
#include "runtime/cpu.h"
#include "runtime/env.h"
#include "runtime/env_child.h"
#include "runtime/lib.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"

namespace varno {
extern const char kVersionText[];
}  // namespace varno

namespace {

constexpr int kEnvCreateNoMemory = 1001;
constexpr int kNoThreadPrimitive = 1234;
constexpr const char kDefaultApiEncoding[] = "ISO-8859-1";

// The base limit record carries the environment's own time and tick limits,
// so that every run's record below it can only tighten them.
void limit_base_push(vrnenv* env) {
  double time_limit = kLimitNone;
  double tick_limit = kLimitNone;
  param_get_dbl(env, VRN_PARAM_TILIM, &time_limit);
  param_get_dbl(env, VRN_PARAM_DETTILIM, &tick_limit);
  env->limit_top = nullptr;
  limit_push(env, &env->limit_base, time_limit, tick_limit);
}

// Steps 3 to 21 on a record whose block is taken; 0 or the failing status.
int env_build(vrnenv* env, int top_level, int own, vrnenv* parent) {
  env->subproblem_depth = parent != nullptr ? parent->subproblem_depth : 0;
  env->cbctx.double_result = NAN;
  env->version = varno::kVersionText;

  if (own) {
    if (pthread_mutex_init(&env->own_mutex_storage, nullptr) != 0) return kNoThreadPrimitive;
    env->own_mutex = &env->own_mutex_storage;
  }
  char encoding[kParamStrSize];
  if (parent != nullptr) {
    env_child_api_encoding(parent, encoding, sizeof encoding);
  } else {
    snprintf(encoding, sizeof encoding, "%s", kDefaultApiEncoding);
  }
  if (const int rc = enc_env_open(env, encoding); rc != 0) return rc;
  if (const int rc = mem_cache_create(env, &env->scratch); rc != 0) return rc;
  if (const int rc = param_blocks_create(env); rc != 0) return rc;
  if (own) {
    vrnchannel* const chans[4] = {&env->channels[0], &env->channels[1], &env->channels[2],
                                  &env->channels[3]};
    for (vrnchannel* c : chans) chan_init(env, c);
    env->chan_error = chans[0];
    env->chan_warning = chans[1];
    env->chan_results = chans[2];
    env->chan_log = chans[3];
  }
  env->cpu = thr_cpuconfig();
  if (parent != nullptr) env_child_inherit_run(env, parent);
  // Also seeds the random generator from the random-seed parameter.
  if (const int rc = param_set_defaults(env, 1); rc != 0) return rc;
  if (parent != nullptr) env_child_inherit_params(env, parent);
  // A root environment gets the modelling-assistance warning handler; a
  // child's copied slot is cleared so that it never reaches the parent's block.
  if (const int rc = datacheck_env_attach(env, parent); rc != 0) return rc;
  env->list_enabled = 1;
  if (top_level) env_apply_overrides(env);
  // General-constraint kinds are registered once general constraints exist;
  // until then the kind table stays empty.
  // A child charges its parent's current counter.
  const vrntickctx* share = parent != nullptr ? parent->tickctx : nullptr;
  if (const int rc = ticks_ctx_init(env, env->tickctx, share); rc != 0) return rc;
  limit_base_push(env);
  if (parent != nullptr) env_child_inherit_limits(env, parent);
  return 0;
}

}  // namespace

vrnenv* env_create(int* status, int top_level, int own, vrnenv* parent, vrnallocator* allocator) {
  if (const int rc = lib_global_init(); rc != 0) {
    *status = rc;
    return nullptr;
  }
  // One block: the record, its allocator record and its tick context. A child
  // without an allocator of its own shares its parent's and needs no record.
  const bool shares = allocator == nullptr && parent != nullptr;
  uint64_t total = 0;
  if (!mem_size_add(&total, 3, sizeof(vrnenv), 1, sizeof(vrnallocrec), shares ? 0 : 1,
                    sizeof(vrntickctx), 1)) {
    *status = kEnvCreateNoMemory;
    return nullptr;
  }
  vrnallocator* block_alloc = allocator != nullptr ? allocator
                              : shares           ? parent->allocator
                                                 : mem_default_allocator;
  auto* block = static_cast<unsigned char*>(mem_malloc(block_alloc, total));
  if (block == nullptr) {
    *status = kEnvCreateNoMemory;
    return nullptr;
  }
  memset(block, 0, total);
  auto* env = reinterpret_cast<vrnenv*>(block);
  uint64_t offset = 0;
  mem_size_add(&offset, 1, sizeof(vrnenv), 1);
  auto* rec = reinterpret_cast<vrnallocrec*>(block + offset);
  mem_size_add(&offset, 1, sizeof(vrnallocrec), shares ? 0 : 1);
  auto* ticks = reinterpret_cast<vrntickctx*>(block + offset);

  // With a client allocator every request is counted over the client's own
  // functions; otherwise the system functions count failures themselves.
  if (shares) {
    env->allocator = parent->allocator;
  } else {
    if (allocator != nullptr) {
      mem_alloc_init_counting(rec, allocator);
    } else {
      mem_alloc_init_system(rec);
    }
    env->allocator = &rec->fns;
  }
  env->block_allocator = block_alloc;
  env->run_flags = shares ? parent->run_flags : 0;
  env->magic = varno::kEnvMagic;
  env->magic2 = varno::kEnvMagic2;
  env->internal = env;
  env->self = env;
  env->dispatch = api_local_dispatch();
  env->recording = nullptr;
  env->random_seed = 1;
  env->random_state = 1;
  env->tickctx = ticks;
  ticks->current = default_tick_counter();
  env->tick_offset = 0;

  if (const int rc = env_build(env, top_level, own, parent); rc != 0) {
    env_destroy(&env);
    *status = rc;
    return nullptr;
  }
  *status = 0;
  return env;
}

vrnenv* env_open(int* status) {
  int rc = 0;
  vrnenv* env = env_create(&rc, 1, 1, nullptr, nullptr);
  if (status != nullptr) *status = rc;
  return env;
}
