// The environment destructor and the core of closing an environment. The
// destructor also serves the constructor's failure path, so every step accepts
// a field that was never set up.
#include <pthread.h>
#include <stdio.h>

#include "api/datacheck.h"
#include "io/encoding.h"
#include "params/params.h"
#include "params/paramset.h"
#include "problem/lp.h"
#include "runtime/blas_buffers.h"
#include "runtime/check.h"
#include "runtime/env.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"

namespace {

// Frees an object still listed in the environment. Kinds whose objects cannot
// be created yet have no entry and are only unlinked; each object kind joins
// this switch together with its free function.
void free_listed_object(vrnobjlink* node) {
  switch (node->kind) {
    case VRN_OBJ_PROBLEM: {
      // The node is already off the list; companions of the problem are
      // still listed and leave the list as the problem frees them.
      auto* lp = static_cast<vrnlp*>(node->object);
      lp_destroy(lp->owner, &lp, 1);
      break;
    }
    case VRN_OBJ_CHILD_ENV: {
      auto* child = static_cast<vrnenv*>(node->object);
      env_destroy(&child);
      break;
    }
    case VRN_OBJ_PARAMSET: {
      auto* set = static_cast<vrnparamset*>(node->object);
      paramset_destroy(&set);
      break;
    }
    default:
      break;
  }
}

// The arrays of the form crush and uncrush operations.
void form_work_release(vrnenv* env) {
  mem_free_null(env->allocator, &env->form_work[0]);
  mem_free_null(env->allocator, &env->form_work[1]);
  env->form_work_count = 0;
}

}  // namespace

void env_destroy(vrnenv** envp) {
  if (envp == nullptr || *envp == nullptr) return;
  vrnenv* env = *envp;
  vrnallocator* alloc = env->allocator;

  if (env->parent != nullptr) {
    env->parent->run_flags |= env->run_flags;
    env->parent->lock_wait_seconds += env->lock_wait_seconds;
    env->lock_wait_seconds = 0.0;
  }
  // No virtual-machine configuration can be attached yet: its readers come
  // later.
  datacheck_env_detach(env);
  if (env->limit_top != nullptr) env->limit_top = env->limit_top->prev;
  form_work_release(env);
  mem_cache_free(env, &env->scratch);
  while (vrnobjlink* node = env->list_head) {
    env->list_head = node->next;
    if (env->list_head != nullptr) {
      env->list_head->prev = nullptr;
    } else {
      env->list_tail = nullptr;
    }
    node->next = nullptr;
    --env->list_count;
    free_listed_object(node);
  }
  if (env->chan_error != nullptr) {
    for (vrnchannel& c : env->channels) chan_clear(env, &c);
    env->chan_error = env->chan_warning = env->chan_results = env->chan_log = nullptr;
  }
  mem_free_null(alloc, &env->excluded_ids);
  env->excluded_cap = env->excluded_count = 0;
  param_blocks_free(env);
  enc_env_close(env);
  env->self = nullptr;
  for (int32_t i = 0; i < env->gc_kind_count; ++i) mem_free_null(alloc, &env->gc_kinds[i]);
  mem_free_null(alloc, &env->gc_kinds);
  env->gc_kind_count = 0;
  ticks_ctx_release(env, env->tickctx);
  if (env->log_file != nullptr) {
    fclose(env->log_file);
    env->log_file = nullptr;
  }
  mem_free_null(alloc, &env->log_file_name);
  if (env->own_mutex != nullptr) {
    pthread_mutex_destroy(env->own_mutex);
    env->own_mutex = nullptr;
  }
  // A handle used after close then fails the magic test as long as the block
  // is not reused.
  env->magic = 0;
  env->magic2 = 0;
  vrnallocator* block_alloc = env->block_allocator;
  mem_free(block_alloc, env);
  *envp = nullptr;
}

int env_close(vrnenv** envp) {
  // The calling thread's BLAS buffers are released even when there is nothing
  // to close: a client may close from a thread that ran BLAS work.
  blas_thread_release_if_used();
  if (envp == nullptr || *envp == nullptr) return 0;
  vrnenv* env = *envp;
  if (env->params != nullptr) {
    int32_t free_all = 0;
    if (param_get_int(env, 1135, &free_all) == 0 && free_all != 0) blas_free_buffers();
  }
  if (const int rc = api_check_env(env, nullptr); rc != 0) return rc;
  env_destroy(envp);
  return 0;
}
