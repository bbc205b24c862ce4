// Solution records: one integer solution with its values in the search
// problem's columns and in the top-level problem's columns, its stamps, and
// optionally the basis and pricing norms of the node LP that found it. The
// uncrush through presolve and the re-check on a presolved problem arrive
// with presolve; here the record, its copies and the map by copy.
#include <string.h>

#include "mip/incumbent/incumbent.h"
#include "mip/search/search.h"
#include "problem/lp.h"
#include "runtime/env.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"

namespace {

// The search context refreshes its estimates; the other entries arrive with
// the tree, fixing, norms and the pool.
constexpr vrnincumbentseam mipsol_library_seam() {
  vrnincumbentseam s{};
  s.search_note_incumbent = search_note_incumbent;
  return s;
}
constexpr vrnincumbentseam kIncumbentLibrarySeam = mipsol_library_seam();

double* mipsol_dup_doubles(vrnenv* env, const double* src, int32_t n) {
  auto* p = static_cast<double*>(mem_malloc(env->allocator, sizeof(double) * (n > 0 ? n : 1)));
  if (p != nullptr && n > 0 && src != nullptr) memcpy(p, src, sizeof(double) * n);
  return p;
}

// The objective of x on problem in minimisation form, offset included.
double mipsol_objective_on(const vrnlp* lp, const double* x) {
  const vrnlpdata* d = lp->data;
  double v = d->objoffset;
  for (int32_t j = 0; j < d->cols; ++j) v += d->obj[j] * x[j];
  return d->objsen * v;
}

}  // namespace

const vrnincumbentseam* incumbent_default_seam(void) { return &kIncumbentLibrarySeam; }

void* incumbent_norms_copy(vrnenv* env, const void* rec) {
  const vrnincumbentseam* s = incumbent_default_seam();
  if (rec == nullptr || s->normrec_copy == nullptr) return nullptr;
  return s->normrec_copy(env, rec);
}

void incumbent_norms_free(vrnenv* env, void** rec) {
  if (rec == nullptr || *rec == nullptr) return;
  const vrnincumbentseam* s = incumbent_default_seam();
  if (s->normrec_free != nullptr) s->normrec_free(env, rec);
  *rec = nullptr;
}

void mipsol_init(vrnmipsol* sol) {
  *sol = vrnmipsol{};
  sol->origin = -1;
  sol->thread_nodes = -1;
  sol->total_nodes = -1;
  sol->thread_counter = -1;
  sol->objective = kIncNone;
  sol->n = -1;
  sol->n_original = -1;
  sol->source = -1;
}

int mipsol_create_empty(vrnenv* env, vrnmipsol** out) {
  auto* sol = static_cast<vrnmipsol*>(mem_malloc(env->allocator, sizeof(vrnmipsol)));
  if (sol == nullptr) return 1001;
  mipsol_init(sol);
  *out = sol;
  return 0;
}

int mipsol_create_plain(vrnenv* env, vrnlp*, int kind, int values_missing, int presolved_only,
                        int32_t n, double objective, const double* x, int32_t n_original,
                        const double* x_original, int source, vrnmipsol** out) {
  vrnmipsol* sol = nullptr;
  if (mipsol_create_empty(env, &sol) != 0) return 1001;
  if (n >= 0) {
    sol->x = mipsol_dup_doubles(env, x, n);
    if (sol->x == nullptr) {
      mipsol_free(env, &sol);
      return 1001;
    }
    sol->n = n;
    sol->has_values = x != nullptr ? 1 : 0;
  }
  if (n_original >= 0) {
    sol->x_original = mipsol_dup_doubles(env, x_original, n_original);
    if (sol->x_original == nullptr) {
      mipsol_free(env, &sol);
      return 1001;
    }
    sol->n_original = n_original;
  }
  ticks_charge(lp_ticks(env),
               2 * static_cast<uint64_t>((n > 0 ? n : 0) + (n_original > 0 ? n_original : 0)));
  sol->objective = objective;
  sol->kind = kind;
  sol->values_missing = values_missing;
  sol->presolved_only = presolved_only;
  sol->source = source;
  *out = sol;
  return 0;
}

int mipsol_to_original(vrnenv* env, vrnlp* problem, const double* x, int32_t n,
                       vrnlp* origin_problem, const double* origin_x, double** x_original,
                       int32_t* n_original) {
  (void)problem;
  const double* from = x;
  int32_t len = n;
  if (origin_problem != nullptr && origin_x != nullptr && lp_is_valid(origin_problem)) {
    if (int rc = lp_flush_pending(env, origin_problem)) return rc;
    from = origin_x;
    len = origin_problem->data->cols;
  }
  if (len < 0) return 1003;
  double* to = *x_original;
  if (to == nullptr || *n_original != len) {
    to = mipsol_dup_doubles(env, nullptr, len);
    if (to == nullptr) return 1001;
    mem_free(env->allocator, *x_original);
    *x_original = to;
    *n_original = len;
  }
  if (len > 0 && from != nullptr && to != from) memmove(to, from, sizeof(double) * len);
  ticks_charge(lp_ticks(env), 2 * static_cast<uint64_t>(len));
  return 0;
}

int mipsol_create(vrnenv* env, vrnlp* problem, int kind, int values_missing, int presolved_only,
                  int32_t n, double objective, const double* x, vrnlp* origin_problem,
                  const double* origin_x, int source, vrnmipsol** out) {
  if (n < 0 || (n > 0 && x == nullptr)) return 1003;
  vrnmipsol* sol = nullptr;
  if (mipsol_create_plain(env, problem, kind, values_missing, presolved_only, n, objective, x, -1,
                          nullptr, source, &sol) != 0) {
    return 1001;
  }
  sol->has_values = 1;
  if (int rc = mipsol_to_original(env, problem, x, n, origin_problem, origin_x, &sol->x_original,
                                  &sol->n_original)) {
    mipsol_free(env, &sol);
    return rc;
  }
  *out = sol;
  return 0;
}

void mipsol_set_origin(vrnmipsol* sol, int32_t origin, int64_t thread_nodes, int64_t total_nodes,
                       int64_t thread_counter, int64_t ticks) {
  sol->origin = origin;
  sol->thread_nodes = thread_nodes;
  sol->total_nodes = total_nodes;
  sol->thread_counter = thread_counter;
  sol->ticks = ticks;
}

void mipsol_clear_thread_stamps(vrnmipsol* sol) {
  sol->thread_nodes = 0;
  sol->thread_counter = 0;
}

namespace {

void mipsol_drop_basis(vrnenv* env, vrnmipsol* sol) {
  mem_free_null(env->allocator, &sol->cstat);
  mem_free_null(env->allocator, &sol->rstat);
  sol->ncstat = 0;
  sol->nrstat = 0;
}

}  // namespace

void mipsol_release(vrnenv* env, vrnmipsol* sol) {
  if (sol == nullptr) return;
  mem_free_null(env->allocator, &sol->x);
  mem_free_null(env->allocator, &sol->x_original);
  sol->n = -1;
  sol->n_original = -1;
  mipsol_drop_basis(env, sol);
  incumbent_norms_free(env, &sol->norms);
}

void mipsol_free(vrnenv* env, vrnmipsol** sol) {
  if (sol == nullptr || *sol == nullptr) return;
  mipsol_release(env, *sol);
  mem_free_null(env->allocator, sol);
}

int mipsol_alloc_vectors(vrnenv* env, vrnmipsol* sol, int32_t n, int32_t n_original) {
  mipsol_release(env, sol);
  sol->has_values = 0;
  double* x = mipsol_dup_doubles(env, nullptr, n);
  double* xo = mipsol_dup_doubles(env, nullptr, n_original);
  if (x == nullptr || xo == nullptr) {
    mem_free_null(env->allocator, &x);
    mem_free_null(env->allocator, &xo);
    return 1001;
  }
  sol->x = x;
  sol->n = n;
  sol->x_original = xo;
  sol->n_original = n_original;
  return 0;
}

void* mipsol_set_basis(vrnenv* env, vrnmipsol* sol, int32_t ncstat, const int32_t* cstat,
                       int32_t nrstat, const int32_t* rstat, void* norms) {
  if (ncstat > 0 && nrstat > 0 && cstat != nullptr && rstat != nullptr) {
    int32_t* c = sol->cstat;
    int32_t* r = sol->rstat;
    if (sol->ncstat != ncstat || c == nullptr) {
      c = static_cast<int32_t*>(mem_malloc(env->allocator, sizeof(int32_t) * ncstat));
    }
    if (sol->nrstat != nrstat || r == nullptr) {
      r = c == nullptr
              ? nullptr
              : static_cast<int32_t*>(mem_malloc(env->allocator, sizeof(int32_t) * nrstat));
    }
    if (c == nullptr || r == nullptr) {
      // A basis is only a warm start: without room the record keeps none.
      if (c != sol->cstat) mem_free(env->allocator, c);
      mipsol_drop_basis(env, sol);
    } else {
      if (c != sol->cstat) mem_free(env->allocator, sol->cstat);
      if (r != sol->rstat) mem_free(env->allocator, sol->rstat);
      if (c != cstat) memmove(c, cstat, sizeof(int32_t) * ncstat);
      if (r != rstat) memmove(r, rstat, sizeof(int32_t) * nrstat);
      sol->cstat = c;
      sol->rstat = r;
      sol->ncstat = ncstat;
      sol->nrstat = nrstat;
      ticks_charge(lp_ticks(env), static_cast<uint64_t>(ncstat) + nrstat);
    }
  } else {
    mipsol_drop_basis(env, sol);
  }
  if (sol->norms != norms) incumbent_norms_free(env, &sol->norms);
  sol->norms = norms;
  return norms;
}

void mipsol_copy(vrnenv* env, vrnmipsol* dest, const vrnmipsol* src) {
  if (dest == src) return;
  dest->origin = src->origin;
  dest->thread_nodes = src->thread_nodes;
  dest->total_nodes = src->total_nodes;
  dest->thread_counter = src->thread_counter;
  dest->ticks = src->ticks;
  dest->has_values = src->has_values;
  dest->values_missing = src->values_missing;
  dest->presolved_only = src->presolved_only;
  dest->kind = src->kind;
  dest->objective = src->objective;
  dest->source = src->source;
  mipsol_set_basis(env, dest, src->ncstat, src->cstat, src->nrstat, src->rstat,
                   incumbent_norms_copy(env, src->norms));
  if (src->n > 0 && src->x != nullptr && dest->x != nullptr)
    memcpy(dest->x, src->x, sizeof(double) * src->n);
  if (src->n_original > 0 && src->x_original != nullptr && dest->x_original != nullptr) {
    memcpy(dest->x_original, src->x_original, sizeof(double) * src->n_original);
  }
  ticks_charge(lp_ticks(env),
               2 * static_cast<uint64_t>((src->n > 0 ? src->n : 0) +
                                         (src->n_original > 0 ? src->n_original : 0)));
}

int mipsol_clone(vrnenv* env, const vrnmipsol* src, vrnmipsol** out) {
  vrnmipsol* sol = nullptr;
  if (mipsol_create_empty(env, &sol) != 0) return 1001;
  if (mipsol_alloc_vectors(env, sol, src->n, src->n_original) != 0) {
    mipsol_free(env, &sol);
    return 1001;
  }
  mipsol_copy(env, sol, src);
  // A basis that could not be copied makes the clone incomplete.
  if (src->ncstat > 0 && src->nrstat > 0 && sol->ncstat == 0) {
    mipsol_free(env, &sol);
    return 1001;
  }
  // Lengths of an absent source array stay absent in the clone.
  if (src->n < 0) {
    mem_free_null(env->allocator, &sol->x);
    sol->n = -1;
  }
  if (src->n_original < 0) {
    mem_free_null(env->allocator, &sol->x_original);
    sol->n_original = -1;
  }
  *out = sol;
  return 0;
}

void mipsol_move(vrnenv* env, vrnmipsol* dest, vrnmipsol* src) {
  if (dest == src) return;
  mipsol_release(env, dest);
  *dest = *src;
  mipsol_init(src);
}

int mipsol_map_to_problem(vrnenv* env, vrnmipsol* sol, vrnlp* reference, vrnlp* target) {
  if (target == reference) return 0;
  if (!lp_is_valid(target)) return 1009;
  if (int rc = lp_flush_pending(env, target)) return rc;
  const int32_t n = target->data->cols;
  if (n != sol->n_original || sol->x_original == nullptr) return 1811;
  double* x = mipsol_dup_doubles(env, sol->x_original, n);
  if (x == nullptr) return 1001;
  ticks_charge(lp_ticks(env), 2 * static_cast<uint64_t>(n));
  mem_free(env->allocator, sol->x);
  sol->x = x;
  sol->n = n;
  sol->values_missing = 0;
  sol->objective = mipsol_objective_on(target, x);
  sol->presolved_only = 0;
  return 0;
}
