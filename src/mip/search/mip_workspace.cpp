// The MIP workspace: what a MIP solve leaves on its problem between calls
// (search context, main thread record, per-column setup, priority order,
// symmetry data) and its partial release when the problem changes. The MIP
// starts live in the model data; the release reaches them through their
// holder, also when the problem has no workspace.
#include <string.h>

#include "mip/mipstart.h"
#include "mip/search/search.h"
#include "problem/lp.h"
#include "runtime/env.h"
#include "runtime/mem.h"
#include "runtime/team.h"

vrnmipstarts** mipstart_set_of(vrnlp* problem) {
  return problem != nullptr && problem->data != nullptr ? &problem->data->mipstarts : nullptr;
}

void mipstart_set_replace(vrnenv* env, vrnlp* problem, vrnmipstarts* starts) {
  vrnmipstarts** holder = mipstart_set_of(problem);
  if (holder == nullptr) return;
  if (*holder != starts) mipstart_set_free(env, holder);
  *holder = starts;
}

int workspace_symmetry_set(vrnenv* env, vrnmipworkspace* ws, void* symmetry,
                           vrnslotrelease release) {
  return slot_set(env, &ws->symmetry, symmetry, release, nullptr, 0);
}

void workspace_symmetry_clear(vrnenv* env, vrnmipworkspace* ws) {
  if (ws != nullptr) slot_release(env, &ws->symmetry);
}

int mip_workspace_create(vrnenv* env, vrnmipworkspace** out, int32_t thread_count) {
  auto* ws = static_cast<vrnmipworkspace*>(mem_calloc(env->allocator, 1, sizeof(vrnmipworkspace)));
  if (ws == nullptr) return 1001;
  ws->thread_count = thread_count;
  if (slot_mutex_init(&ws->symmetry) != 0) {
    mem_free(env->allocator, ws);
    return 1234;
  }
  *out = ws;
  return 0;
}

int mip_workspace_reset(vrnenv* env, vrnlp* problem) {
  if (!lp_is_valid(problem)) return 1004;
  mip_workspace_free(env, problem);
  const int32_t threads = env->team != nullptr && env->team->size > 0 ? env->team->size : 1;
  return mip_workspace_create(env, &problem->mip, threads);
}

void mip_thread_data_free(vrnenv* env, vrnmipthread** rec, int32_t ncols) {
  (void)ncols;
  mem_free_null(env->allocator, rec);
}

void order_free(vrnenv* env, vrnorder** order) {
  if (order == nullptr || *order == nullptr) return;
  mem_free_null(env->allocator, &(*order)->ind);
  mem_free_null(env->allocator, &(*order)->pri);
  mem_free_null(env->allocator, &(*order)->dir);
  mem_free_null(env->allocator, order);
}

int order_create(vrnenv* env, vrnorder** out) {
  *out = static_cast<vrnorder*>(mem_calloc(env->allocator, 1, sizeof(vrnorder)));
  return *out == nullptr ? 1001 : 0;
}

void mip_column_data_free(vrnenv* env, vrncolumndata** data) {
  if (data == nullptr || *data == nullptr) return;
  vrncolumndata* d = *data;
  for (int32_t** a :
       {&d->class_start, &d->class_size, &d->class_words, &d->class_order, &d->class_position,
        &d->int_lower, &d->int_range, &d->further_a, &d->further_b, &d->work, &d->scratch}) {
    mem_free_null(env->allocator, a);
  }
  // The branch descriptor is freed here once it exists.
  mem_free_null(env->allocator, data);
}

int mip_column_data_create(vrnenv* env, vrnlp* problem) {
  if (!lp_is_valid(problem) || problem->mip == nullptr) return 1004;
  vrnmipworkspace* ws = problem->mip;
  mip_column_data_free(env, &ws->column_data);
  auto* d = static_cast<vrncolumndata*>(mem_calloc(env->allocator, 1, sizeof(vrncolumndata)));
  if (d == nullptr) return 1001;
  d->class_count = 12;
  const size_t n = problem->data->cols > 0 ? static_cast<size_t>(problem->data->cols) : 1;
  const size_t c = static_cast<size_t>(d->class_count);
  d->class_start = static_cast<int32_t*>(mem_calloc(env->allocator, c + 1, sizeof(int32_t)));
  d->class_size = static_cast<int32_t*>(mem_calloc(env->allocator, c, sizeof(int32_t)));
  d->class_words = static_cast<int32_t*>(mem_calloc(env->allocator, c, sizeof(int32_t)));
  d->class_order = static_cast<int32_t*>(mem_calloc(env->allocator, n, sizeof(int32_t)));
  d->class_position = static_cast<int32_t*>(mem_calloc(env->allocator, n, sizeof(int32_t)));
  if (d->class_start == nullptr || d->class_size == nullptr || d->class_words == nullptr ||
      d->class_order == nullptr || d->class_position == nullptr) {
    mip_column_data_free(env, &d);
    return 1001;
  }
  ws->column_data = d;
  return 0;
}

void mip_workspace_release(vrnenv* env, vrnlp* problem, int flags) {
  if (!lp_is_valid(problem)) return;
  // The starts belong to the model data: they go unless kept, whether or not
  // a workspace exists.
  if ((flags & 2) == 0) mipstart_set_replace(env, problem, nullptr);
  vrnmipworkspace* ws = problem->mip;
  if (ws == nullptr) return;
  search_context_detach(env, problem);
  mip_thread_data_free(env, &ws->thread_record, problem->data->cols);
  mip_column_data_free(env, &ws->column_data);
  if ((flags & 1) == 0) order_free(env, &ws->order);
  slot_release(env, &ws->symmetry);
  if (flags != 0) return;
  slot_destroy(&ws->symmetry);
  mem_free_null(env->allocator, &problem->mip);
}

void mip_workspace_free(vrnenv* env, vrnlp* problem) { mip_workspace_release(env, problem, 0); }
