// Creation of a search context with its defaults, the cut settings it takes
// from the MIP parameters, its counters and progress record, the heuristic
// statistics and random state it owns, and the estimate refresh the
// incumbent store calls after a new incumbent.
#include <string.h>

#include "mip/search/search.h"
#include "params/params.h"
#include "problem/lp.h"
#include "runtime/env.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"
#include "runtime/timer.h"
#include "varno.h"

namespace {

int32_t search_create_param(vrnenv* env, int id) {
  int32_t v = 0;
  param_get_int(env, id, &v);
  return v;
}

// The problem data's full column count: columns plus one range column per
// ranged row (the length of the column-type array).
int32_t search_create_full_cols(const vrnlp* lp) {
  const vrnlpdata* d = lp->data;
  int32_t n = d->cols;
  if (d->sense != nullptr) {
    for (int32_t i = 0; i < d->rows; ++i) n += d->sense[i] == 'R' ? 1 : 0;
  }
  return n;
}

}  // namespace

void counters_clear(vrnsearchcounters* c) { memset(c, 0, sizeof *c); }

void counters_copy(vrnsearchcounters* dest, const vrnsearchcounters* src) {
  if (dest != src) memcpy(dest, src, sizeof *dest);
}

void progress_init(vrnmipprogress* p) {
  memset(p, 0, sizeof *p);
  p->bound_a = -1e75;
  p->bound_floor = -1e75;
}

void cut_settings_load(vrnenv* env, vrnsearchcontext* c) {
  c->cut_level_covers = search_create_param(env, VRN_PARAM_COVERS);
  c->cut_level_bqp = search_create_param(env, VRN_PARAM_BQPCUTS);
  c->cut_level_rlt = search_create_param(env, VRN_PARAM_RLTCUTS);
  c->cut_level_cliques = search_create_param(env, VRN_PARAM_CLIQUES);
  c->cut_level_flowcovers = search_create_param(env, VRN_PARAM_FLOWCOVERS);
  c->cut_level_flowpaths = search_create_param(env, VRN_PARAM_FLOWPATHS);
  c->cut_level_implied = search_create_param(env, VRN_PARAM_IMPLBD);
  c->cut_level_local_implied = search_create_param(env, VRN_PARAM_LOCALIMPLBD);
  c->cut_level_gub = search_create_param(env, VRN_PARAM_GUBCOVERS);
  c->cut_level_gomory = search_create_param(env, VRN_PARAM_FRACCUTS);
  c->cut_level_disjunctive = search_create_param(env, VRN_PARAM_DISJCUTS);
  c->cut_level_mir = search_create_param(env, VRN_PARAM_MIRCUTS);
  c->cut_level_zerohalf = search_create_param(env, VRN_PARAM_ZEROHALFCUTS);
  c->cut_level_mcf = search_create_param(env, VRN_PARAM_MCFCUTS);
  c->cut_level_liftproj = search_create_param(env, VRN_PARAM_LANDPCUTS);
  c->cut_level_2211 = search_create_param(env, 2211);
  c->cut_level_2075 = search_create_param(env, 2075);
  c->cut_level_2080 = search_create_param(env, 2080);
  c->cut_level_2081 = search_create_param(env, 2081);
  c->cut_level_2214 = search_create_param(env, 2214);
  // The 2214 separator runs only when asked for or under the aggressive cut
  // mode; the emphasis below does not switch it on.
  if (c->cut_level_2214 < 2 && search_create_param(env, 2135) < 2) c->cut_level_2214 = -1;
  c->mir_cover_mode =
      (c->cut_level_mir < 0 && (c->cut_level_covers == -1 || c->cut_level_covers == 1)) ? -1 : 0;
  c->local_implied_factor = c->cut_level_local_implied == 3   ? 0.01
                            : c->cut_level_local_implied == 2 ? 0.05
                                                              : 1.0;
  if (search_create_param(env, VRN_PARAM_MIPEMPHASIS) == 3) {
    int32_t* levels[] = {&c->cut_level_cliques,    &c->cut_level_covers,    &c->cut_level_implied,
                         &c->cut_level_flowcovers, &c->cut_level_2075,      &c->cut_level_mir,
                         &c->cut_level_2211,       &c->cut_level_flowpaths, &c->cut_level_gub,
                         &c->cut_level_2080,       &c->cut_level_2081,      &c->cut_level_zerohalf,
                         &c->cut_level_mcf,        &c->cut_level_2214,      &c->cut_level_liftproj,
                         &c->cut_level_gomory};
    for (int32_t* level : levels) {
      if (*level == 0) *level = 2;
    }
    if (c->cut_level_mir >= 2 && c->cut_level_covers >= 2) c->mir_cover_mode = 1;
  }
}

void cut_settings_refresh(vrnenv* env, vrnsearchcontext* c) {
  cut_settings_load(env, c);
  c->probe_level = search_create_param(env, VRN_PARAM_PROBE);
  if (c->probe_level == 0 && search_create_param(env, VRN_PARAM_MIPEMPHASIS) == 3) {
    c->probe_level = 3;
  }
  c->int_param_2156 = search_create_param(env, 2156);
  c->progress.search_strategy = search_create_param(env, VRN_PARAM_MIPSEARCH);
  int64_t threshold = 0;
  param_get_long(env, 2116, &threshold);
  c->progress.node_threshold = threshold;
  c->progress.weight_0_3 = 0.3;
}

int heurstats_create(vrnenv* env, vrnheurstats** out) {
  *out = nullptr;
  auto* s = static_cast<vrnheurstats*>(mem_calloc(env->allocator, 1, sizeof(vrnheurstats)));
  if (s == nullptr) return 1001;
  if (int rc = thr_rwlock_init(env, &s->lock)) {
    mem_free(env->allocator, s);
    return rc;
  }
  *out = s;
  return 0;
}

void heur_stats_free(vrnenv* env, vrnheurstats** stats) {
  if (stats == nullptr || *stats == nullptr) return;
  thr_rwlock_destroy(&(*stats)->lock);
  mem_free_null(env->allocator, stats);
}

void heur_stats_subtract(const vrnheurstats* a, vrnheurstats* b) {
  if (a == nullptr || b == nullptr || a == b) return;
  for (int k = 0; k < kHeurKinds; ++k) {
    b->entries[k].successes -= a->entries[k].successes;
    b->entries[k].failures -= a->entries[k].failures;
    b->entries[k].ticks -= a->entries[k].ticks;
    b->entries[k].failed_ticks -= a->entries[k].failed_ticks;
  }
}

void heur_stats_add(vrnheurstats* a, const vrnheurstats* b) {
  if (a == nullptr || b == nullptr || a == b) return;
  for (int k = 0; k < kHeurKinds; ++k) {
    a->entries[k].successes += b->entries[k].successes;
    a->entries[k].failures += b->entries[k].failures;
    a->entries[k].ticks += b->entries[k].ticks;
    a->entries[k].failed_ticks += b->entries[k].failed_ticks;
  }
}

void heur_stats_copy(const vrnheurstats* a, vrnheurstats* b) {
  if (a == nullptr || b == nullptr || a == b) return;
  memcpy(b->entries, a->entries, sizeof b->entries);
}

void heurstate_init(vrnenv* env, vrnheurstate* state) {
  memset(state, 0, sizeof *state);
  state->seed = env->random_seed;
  state->random_state = env->random_seed;
  state->dive_threshold = 0.5;
}

void search_note_incumbent(vrnenv* env, vrnsearchcontext* ctx, double objective) {
  (void)env;
  if (ctx == nullptr) return;
  ctx->est_objective = objective;
  if (ctx->est_int_count > 0 && ctx->est_scale > 1e-13) {
    double gap = objective - ctx->est_reference;
    if (gap < 0) gap = 0;
    ctx->est_scale_a = gap / ctx->est_int_count;
    ctx->est_scale_b = gap / ctx->est_scale;
  }
}

vrnsearchcontext* search_context_create(vrnenv* env, vrnlp* problem, int* status) {
  // Buffered model changes first: the column counts come from the data.
  int rc = lp_flush_pending(env, problem);
  if (rc != 0) {
    if (status != nullptr) *status = rc;
    return nullptr;
  }
  auto* c = static_cast<vrnsearchcontext*>(mem_calloc(env->allocator, 1, sizeof(vrnsearchcontext)));
  if (c == nullptr) {
    if (status != nullptr) *status = 1001;
    return nullptr;
  }
  // The lock's state word says "never initialised" until step 8, so a
  // failure before it frees the context without touching the lock.
  c->lock.state = kRwlockInitialising;
  cut_settings_load(env, c);
  c->probe_level = search_create_param(env, VRN_PARAM_PROBE);
  if (c->probe_level == 0 && search_create_param(env, VRN_PARAM_MIPEMPHASIS) == 3) {
    c->probe_level = 3;
  }
  c->int_param_2156 = search_create_param(env, 2156);
  counters_clear(&c->counters);
  const vrntickctx* tc = env->tickctx;
  c->start_ticks = (tc != nullptr && tc->owned != nullptr) ? tc->owned->count : 0;
  c->start_time = timer_env_seconds(env);
  c->miqcp_strategy = search_create_param(env, VRN_PARAM_MIQCPSTRAT);
  c->node_seq_base = 1;
  c->node_pair[0] = 0;
  c->node_pair[1] = -1;
  c->restart_mark = -1;
  c->weight_a = c->weight_b = 0.5;
  c->root_bound_a = c->root_bound_b = c->root_bound_c = -1e75;
  c->queue_bound = 1e75;
  progress_init(&c->progress);
  heurstate_init(env, &c->heur_random);
  c->full_col_count = search_create_full_cols(problem);
  c->binary_count = c->general_int_count = -1;
  c->row_class_stat_a = c->row_class_stat_b = c->row_class_stat_c = -1;
  c->ncols = c->nrows = -1;
  c->nnz = c->nnz_slack = -1;
  c->objective_constant = -1e75;
  c->no_qextra = problem->quad == nullptr ? 1 : 0;
  for (vrnsharedslot& s : c->slots) {
    rc = slot_mutex_init(&s);
    if (rc != 0) break;
  }
  if (rc == 0) rc = thr_rwlock_init(env, &c->lock);
  if (rc == 0) rc = heurstats_create(env, &c->heur_stats);
  // The kappa statistics join here when their record exists.
  c->pending_bound = 1e75;
  if (rc != 0) {
    search_context_free(env, &c);
    if (status != nullptr) *status = rc;
    return nullptr;
  }
  if (status != nullptr) *status = 0;
  return c;
}
