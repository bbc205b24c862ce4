// Creating and freeing child environments and the workers' children arrays.
// A child is listed in its parent's attached-object list from the moment it
// exists, and an array holds each child as soon as it is made, so a failure
// at any later step frees everything made so far.
#include "runtime/env_child.h"

#include <string.h>

#include "params/callback.h"
#include "params/limit.h"
#include "params/params.h"
#include "runtime/env.h"
#include "runtime/err.h"
#include "runtime/mem.h"
#include "runtime/team.h"
#include "runtime/ticks.h"

namespace {

constexpr int kEnvChildNoMemory = 1001;
constexpr int32_t kEnvChildLevelNormal = 0;
constexpr int32_t kLevelWithoutCallbacks = 2;
constexpr uint64_t kChargePerChildMade = 4;

bool counts(const detclock* c) { return c != nullptr && c != default_tick_counter(); }

// Seeds of the workers differ by their index; the sum wraps inside the
// parameter's range rather than being refused, which would leave two workers
// with the same seed.
int32_t worker_seed(int32_t seed, int index) {
  const int64_t range = static_cast<int64_t>(kParamIntInf) + 1;
  return static_cast<int32_t>((static_cast<int64_t>(seed) + index) % range);
}

// Worker i's child from a child made with the parent's parameters.
int worker_setup(vrnenv* parent, vrnenv* child, int i) {
  if (i > 0) cb_clear_mip_internal(child);
  // A counter of its own, continuing from the parent's count, so that the
  // worker's work is measured apart and merged back when the array is freed.
  ticks_ctx_release(child, child->tickctx);
  if (const int rc = ticks_ctx_init(child, child->tickctx, nullptr); rc != 0) return rc;
  const detclock* from = parent->tickctx->current;
  child->tickctx->current->count = counts(from) ? thr_count_load(from) : 0;
  int32_t threads = 0;
  int32_t clocktype = 0;
  int32_t seed = 0;
  (void)param_get_int(parent, VRN_PARAM_THREADS, &threads);
  (void)param_get_int(parent, VRN_PARAM_CLOCKTYPE, &clocktype);
  (void)param_get_int(child, VRN_PARAM_RANDOMSEED, &seed);
  (void)param_set_int(child, VRN_PARAM_THREADS, 1);
  // Automatic clock choice in a parallel parent means wall-clock time: the CPU
  // time of the process would count every worker's time again.
  if (clocktype == 0 && threads > 1) (void)param_set_int(child, VRN_PARAM_CLOCKTYPE, 2);
  child->worker_index = i;
  (void)param_set_int(child, VRN_PARAM_RANDOMSEED, worker_seed(seed, i));
  child->pause_fn = parent->pause_fn;
  child->pause_handle = parent->pause_handle;
  child->run_objects[0] = parent->run_objects[0];
  child->run_objects[1] = parent->run_objects[1];
  return 0;
}

}  // namespace

vrnenv* env_create_child_plain(vrnenv* parent, int own, int* status) {
  int rc = 0;
  vrnenv* child = env_create(&rc, 0, own, parent, nullptr);
  if (child == nullptr) {
    err_report_status(parent, &rc);
    *status = rc;
    return nullptr;
  }
  child->own_link.object = child;
  child->own_link.kind = VRN_OBJ_CHILD_ENV;
  env_list_attach(parent, &child->own_link);
  child->parent = parent;
  child->context_level = kLevelWithoutCallbacks;
  *status = 0;
  return child;
}

vrnenv* env_create_child(vrnenv* parent, int keep_callbacks, int own, int copy_callback_context,
                         int* status) {
  vrnenv* child = env_create_child_plain(parent, own, status);
  if (child == nullptr) return nullptr;
  env_copy_params(child, parent);
  if (keep_callbacks) {
    child->context_level = kEnvChildLevelNormal;
  } else {
    cb_clear_all(child);
  }
  limit_copy_start(child, parent);
  if (copy_callback_context) child->cbctx = parent->cbctx;
  return child;
}

int env_create_children(vrnenv* parent, int count, vrnchildren** array) {
  if (*array != nullptr) env_free_children(parent, array);
  uint64_t bytes = 0;
  if (count < 0 || !mem_size_add(&bytes, 2, sizeof(vrnchildren), 1, sizeof(vrnenv*), count))
    return kEnvChildNoMemory;
  auto* block = static_cast<unsigned char*>(mem_calloc(parent->allocator, 1, bytes));
  if (block == nullptr) return kEnvChildNoMemory;
  auto* made = reinterpret_cast<vrnchildren*>(block);
  uint64_t offset = 0;
  mem_size_add(&offset, 1, sizeof(vrnchildren), 1);
  made->items = reinterpret_cast<vrnenv**>(block + offset);
  made->count = count;
  int status = 0;
  for (int i = 0; i < count && status == 0; ++i) {
    made->items[i] = env_create_child(parent, 1, 1, 1, &status);
    if (made->items[i] != nullptr) status = worker_setup(parent, made->items[i], i);
  }
  if (status != 0) {
    env_free_children(parent, &made);
    return status;
  }
  *array = made;
  if (detclock* c = parent->tickctx->current; counts(c))
    ticks_charge(c, kChargePerChildMade * static_cast<uint64_t>(count));
  return 0;
}

void env_free_child(vrnenv* parent, vrnenv** child) {
  if (child == nullptr || *child == nullptr) return;
  env_list_detach(parent, &(*child)->own_link);
  env_destroy(child);
}

void env_free_children(vrnenv* parent, vrnchildren** array) {
  if (array == nullptr || *array == nullptr) return;
  vrnchildren* a = *array;
  uint64_t largest = 0;
  uint64_t freed = 0;
  for (int32_t i = 0; i < a->count; ++i) {
    vrnenv* child = a->items[i];
    if (child == nullptr) continue;
    const detclock* c = child->tickctx != nullptr ? child->tickctx->current : nullptr;
    if (counts(c) && thr_count_load(c) > largest) largest = thr_count_load(c);
    env_free_child(parent, &a->items[i]);
    ++freed;
  }
  detclock* own = parent->tickctx->current;
  if (counts(own)) {
    if (largest > thr_count_load(own)) thr_count_store(own, largest);
    ticks_charge(own, freed);
  }
  mem_free(parent->allocator, a);
  *array = nullptr;
}
