// The recent-incumbent list, the posted-solution queue, worker clones of the
// store and their merge back into the main store.
//
// The list keeps entries 0..recent_count-1 in ascending objective, ties in
// order of arrival. Every slot owns value arrays; a dropped entry hands its
// arrays on (to the incumbent on a push, to the worker's slot on a merge), so
// the steady state allocates nothing.
#include <math.h>
#include <string.h>

#include "mip/incumbent/incumbent_internal.h"
#include "params/gcb.h"
#include "problem/lp.h"
#include "runtime/env.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"

namespace {

// dst takes src's stamps, flags, objective and values (no basis, no norms),
// resizing its arrays when their lengths differ. Both arrays are found
// before anything changes: 1001 leaves dst as it was.
int increc_assign_values(vrnenv* env, vrnmipsol* dst, const vrnmipsol* src) {
  double* x = dst->x;
  double* xo = dst->x_original;
  const int32_t n = src->n;
  const int32_t no = src->n_original;
  if (n != dst->n || x == nullptr) {
    x = n >= 0 ? static_cast<double*>(mem_malloc(env->allocator, sizeof(double) * (n > 0 ? n : 1)))
               : nullptr;
    if (n >= 0 && x == nullptr) return 1001;
  }
  if (no != dst->n_original || xo == nullptr) {
    xo = no >= 0
             ? static_cast<double*>(mem_malloc(env->allocator, sizeof(double) * (no > 0 ? no : 1)))
             : nullptr;
    if (no >= 0 && xo == nullptr) {
      if (x != dst->x) mem_free(env->allocator, x);
      return 1001;
    }
  }
  if (x != dst->x) mem_free(env->allocator, dst->x);
  if (xo != dst->x_original) mem_free(env->allocator, dst->x_original);
  dst->x = x;
  dst->x_original = xo;
  dst->n = n;
  dst->n_original = no;
  mipsol_set_basis(env, dst, 0, nullptr, 0, nullptr, nullptr);
  dst->origin = src->origin;
  dst->thread_nodes = src->thread_nodes;
  dst->total_nodes = src->total_nodes;
  dst->thread_counter = src->thread_counter;
  dst->ticks = src->ticks;
  dst->has_values = src->has_values;
  dst->values_missing = src->values_missing;
  dst->presolved_only = src->presolved_only;
  dst->kind = src->kind;
  dst->objective = src->objective;
  dst->source = src->source;
  if (n > 0 && src->x != nullptr) memcpy(x, src->x, sizeof(double) * n);
  if (no > 0 && src->x_original != nullptr) memcpy(xo, src->x_original, sizeof(double) * no);
  ticks_charge(lp_ticks(env), 2 * static_cast<uint64_t>((n > 0 ? n : 0) + (no > 0 ? no : 0)));
  return 0;
}

// Places sol by objective (behind equal entries). sol receives the content
// of the slot that falls off the end (to be recycled or released); returns 0
// when the list was full of better or equal entries and nothing moved.
int increc_insert_swap(vrnincumbentrecord* rec, vrnmipsol* sol) {
  const int32_t cap = rec->recent_capacity;
  int32_t p = 0;
  while (p < rec->recent_count && rec->recent[p].sol.objective <= sol->objective) ++p;
  if (p >= cap) return 0;
  const vrnmipsol dropped = rec->recent[cap - 1].sol;
  for (int32_t i = cap - 1; i > p; --i) rec->recent[i] = rec->recent[i - 1];
  rec->recent[p].sol = *sol;
  rec->recent[p].inherited = 0;
  *sol = dropped;
  if (rec->recent_count < cap) ++rec->recent_count;
  ++rec->recent_changes;
  return 1;
}

void increc_swap_incumbent(vrnmipsol* a, vrnmipsol* b) {
  // Field by field: the incumbents' objective, values_missing and
  // thread_nodes are read by other threads without the lock.
  vrnmipsol t = *a;
  inc_store(a->objective, b->objective);
  inc_store(a->values_missing, b->values_missing);
  inc_store(a->thread_nodes, b->thread_nodes);
  inc_store(b->objective, t.objective);
  inc_store(b->values_missing, t.values_missing);
  inc_store(b->thread_nodes, t.thread_nodes);
#define INCREC_SWAP(f) \
  a->f = b->f;         \
  b->f = t.f;
  INCREC_SWAP(origin)
  INCREC_SWAP(total_nodes)
  INCREC_SWAP(thread_counter)
  INCREC_SWAP(ticks)
  INCREC_SWAP(has_values)
  INCREC_SWAP(presolved_only)
  INCREC_SWAP(kind)
  INCREC_SWAP(x)
  INCREC_SWAP(x_original)
  INCREC_SWAP(n)
  INCREC_SWAP(n_original)
  INCREC_SWAP(ncstat)
  INCREC_SWAP(cstat)
  INCREC_SWAP(nrstat)
  INCREC_SWAP(rstat)
  INCREC_SWAP(norms)
  INCREC_SWAP(source)
#undef INCREC_SWAP
}

// Copies main's used entries into the worker's slots (inherited 1).
int increc_copy_entries(vrnenv* env, vrnincumbentrecord* dst, const vrnincumbentrecord* src) {
  const int32_t count =
      src->recent_count < dst->recent_capacity ? src->recent_count : dst->recent_capacity;
  for (int32_t i = 0; i < count; ++i) {
    if (increc_assign_values(env, &dst->recent[i].sol, &src->recent[i].sol) != 0) {
      dst->recent_count = i;
      return 1001;
    }
    dst->recent[i].inherited = 1;
  }
  dst->recent_count = count;
  return 0;
}

vrngcbsolution* increc_posted_copy(vrnenv* env, const vrngcbsolution* node, int32_t ncols) {
  const int64_t n =
      node->problem != nullptr && lp_is_valid(node->problem) ? node->problem->data->cols : ncols;
  uint64_t size = 0;
  if (!mem_size_add(&size, 2, uint64_t{sizeof(vrngcbsolution)}, uint64_t{1},
                    uint64_t{sizeof(double)}, static_cast<uint64_t>(n))) {
    return nullptr;
  }
  auto* block = static_cast<unsigned char*>(mem_malloc(env->allocator, size));
  if (block == nullptr) return nullptr;
  auto* sol = reinterpret_cast<vrngcbsolution*>(block);
  *sol = *node;
  sol->link.prev = nullptr;
  sol->link.next = nullptr;
  sol->values = reinterpret_cast<double*>(block + ((sizeof(vrngcbsolution) + 15) & ~size_t{15}));
  if (n > 0) memcpy(sol->values, node->values, sizeof(double) * n);
  return sol;
}

void increc_list_append(vrngcblist* list, vrngcbnode* node) {
  node->next = nullptr;
  node->prev = list->tail;
  if (list->tail != nullptr) {
    list->tail->next = node;
  } else {
    list->head = node;
  }
  list->tail = node;
  ++list->count;
}

}  // namespace

int incumbent_set_recent_capacity(vrnenv* env, vrnincumbent* s, int32_t capacity) {
  if (int rc = thr_rwlock_write(env, &s->lock)) return rc;
  vrnincumbentrecord* rec = s->record;
  const int32_t old = rec->recent_capacity;
  int32_t cap = capacity > rec->recent_count ? capacity : rec->recent_count;
  if (cap < 0) cap = 0;
  int status = 0;
  if (cap != old) {
    vrnrecententry* slots = nullptr;
    if (cap > 0) {
      slots =
          static_cast<vrnrecententry*>(mem_malloc(env->allocator, sizeof(vrnrecententry) * cap));
      if (slots == nullptr) status = 1001;
    }
    int32_t built = old;
    for (; status == 0 && built < cap; ++built) {
      mipsol_init(&slots[built].sol);
      slots[built].inherited = 0;
      if (mipsol_alloc_vectors(env, &slots[built].sol, s->ncols, s->ncols_original) != 0) {
        status = 1001;
        break;
      }
    }
    if (status != 0) {
      for (int32_t i = old; i < built && slots != nullptr; ++i) mipsol_release(env, &slots[i].sol);
      if (slots != nullptr && built < cap) mipsol_release(env, &slots[built].sol);
      mem_free(env->allocator, slots);
    } else {
      const int32_t keep = old < cap ? old : cap;
      for (int32_t i = 0; i < keep; ++i) slots[i] = rec->recent[i];
      for (int32_t i = cap; i < old; ++i) mipsol_release(env, &rec->recent[i].sol);
      mem_free(env->allocator, rec->recent);
      rec->recent = slots;
      rec->recent_capacity = cap;
    }
  }
  thr_rwlock_unlock(&s->lock);
  return status;
}

void incumbent_push_recent(vrnenv* env, vrnincumbentrecord* rec, detclock* ticks) {
  const int32_t cap = rec->recent_capacity;
  if (cap <= 0) return;
  const vrnmipsol last = rec->recent[cap - 1].sol;
  for (int32_t i = cap - 1; i > 0; --i) rec->recent[i] = rec->recent[i - 1];
  vrnmipsol* inc = &rec->incumbent;
  vrnmipsol* slot = &rec->recent[0].sol;
  *slot = *inc;
  // An entry keeps values only: the basis and norms stay with the incumbent
  // and go when the next install replaces them.
  slot->ncstat = 0;
  slot->cstat = nullptr;
  slot->nrstat = 0;
  slot->rstat = nullptr;
  slot->norms = nullptr;
  rec->recent[0].inherited = 0;
  // The dropped entry's arrays become the incumbent's storage.
  mem_free(env->allocator, last.cstat);
  mem_free(env->allocator, last.rstat);
  vrnmipsol dropped = last;
  dropped.cstat = nullptr;
  dropped.rstat = nullptr;
  incumbent_norms_free(env, &dropped.norms);
  inc->x = dropped.x;
  inc->x_original = dropped.x_original;
  inc->n = dropped.n;
  inc->n_original = dropped.n_original;
  inc->has_values = 0;
  if (rec->recent_count < cap) ++rec->recent_count;
  ++rec->recent_changes;
  ticks_charge(ticks, static_cast<uint64_t>(cap));
}

void incumbent_insert_recent(vrnenv* env, vrnincumbent* s, vrnmipsol* sol, detclock* ticks) {
  vrnincumbentrecord* rec = s->record;
  if (sol == nullptr || sol->x == nullptr || rec->recent_capacity <= 0) return;
  if (increc_insert_swap(rec, sol) == 0) return;
  mipsol_release(env, sol);
  mipsol_init(sol);
  ticks_charge(ticks, static_cast<uint64_t>(rec->recent_capacity));
}

void incumbent_clear_recent(vrnincumbent* s) {
  s->record->recent_count = 0;
  ++s->record->recent_changes;
}

int incumbent_copy_recent(vrnenv* env, vrnincumbent* s, int32_t i, vrnmipsol** out) {
  if (int rc = thr_rwlock_read(env, &s->lock)) return rc;
  int status = 1200;
  if (i >= 0 && i < s->record->recent_count) {
    status = mipsol_clone(env, &s->record->recent[i].sol, out);
  }
  thr_rwlock_unlock(&s->lock);
  return status;
}

int incumbent_copy_current(vrnenv* env, vrnincumbent* s, int with_basis, vrnmipsol** inout) {
  if (int rc = thr_rwlock_read(env, &s->lock)) return rc;
  const vrnmipsol* inc = &s->record->incumbent;
  vrnmipsol* copy = nullptr;
  int status = mipsol_create_empty(env, &copy);
  if (status == 0) {
    vrnmipsol view = *inc;  // the basis only when asked for
    if (with_basis == 0) {
      view.ncstat = 0;
      view.nrstat = 0;
      view.cstat = nullptr;
      view.rstat = nullptr;
      view.norms = nullptr;
    }
    status = increc_assign_values(env, copy, &view);
    if (status == 0 && view.ncstat > 0 && view.nrstat > 0) {
      mipsol_set_basis(env, copy, view.ncstat, view.cstat, view.nrstat, view.rstat,
                       incumbent_norms_copy(env, view.norms));
      if (copy->ncstat == 0) status = 1001;
    }
    if (status != 0) mipsol_free(env, &copy);
  }
  thr_rwlock_unlock(&s->lock);
  if (status == 0) {
    mipsol_free(env, inout);
    *inout = copy;
  }
  return status;
}

int incumbent_delete_basis_range(vrnenv* env, vrnincumbent* s, int32_t row0, int32_t row1,
                                 int32_t col0, int32_t col1) {
  if (int rc = thr_rwlock_write(env, &s->lock)) return rc;
  vrnmipsol* inc = &s->record->incumbent;
  if (inc->thread_nodes >= 0) {
    auto cut = [](int32_t* a, int32_t* n, int32_t first, int32_t last) {
      if (a == nullptr || last < 0 || first < 0) return;
      if (last > *n - 1) last = *n - 1;
      if (first > last) return;
      const int32_t gone = last - first + 1;
      memmove(a + first, a + last + 1, sizeof(int32_t) * (*n - last - 1));
      *n -= gone;
    };
    cut(inc->rstat, &inc->nrstat, row0, row1);
    cut(inc->cstat, &inc->ncstat, col0, col1);
    if (inc->norms != nullptr && s->seam->normrec_delete_ranges != nullptr) {
      s->seam->normrec_delete_ranges(inc->norms, row0, row1, col0, col1, lp_ticks(env));
    }
  }
  thr_rwlock_unlock(&s->lock);
  return 0;
}

int incumbent_apply_norms(vrnenv* env, vrnincumbent* s, vrnlp* problem) {
  if (int rc = thr_rwlock_write(env, &s->lock)) return rc;
  int status = 0;
  vrnmipsol* inc = &s->record->incumbent;
  if (inc->norms != nullptr && s->seam->normrec_load != nullptr) {
    status = s->seam->normrec_load(env, problem, &inc->norms);
  }
  thr_rwlock_unlock(&s->lock);
  return status;
}

int incumbent_post_solution(vrnenv* env, vrnincumbent* s, vrngcbsolution* node, int move) {
  if (node == nullptr) return 1004;
  vrngcbsolution* add = node;
  if (move == 0) {
    add = increc_posted_copy(env, node, s->ncols);
    if (add == nullptr) return 1001;
  }
  increc_list_append(&s->posted, &add->link);
  return 0;
}

vrngcbsolution* incumbent_pop_posted(vrnincumbent* s) {
  vrngcbnode* head = s->posted.head;
  if (head == nullptr) return nullptr;
  s->posted.head = head->next;
  if (head->next != nullptr) {
    head->next->prev = nullptr;
  } else {
    s->posted.tail = nullptr;
  }
  --s->posted.count;
  head->next = nullptr;
  head->prev = nullptr;
  return reinterpret_cast<vrngcbsolution*>(head);
}

void incumbent_merge_list(vrnenv*, vrnincumbent* s, vrnincumbent* other) {
  if (other == nullptr || other == s || other->posted.head == nullptr) return;
  vrngcblist* a = &s->posted;
  vrngcblist* b = &other->posted;
  if (a->tail != nullptr) {
    a->tail->next = b->head;
    b->head->prev = a->tail;
  } else {
    a->head = b->head;
  }
  a->tail = b->tail;
  a->count += b->count;
  *b = vrngcblist{};
}

int incumbent_posted_empty(const vrnincumbent* s) { return s->posted.head == nullptr ? 1 : 0; }

int incumbent_clone(vrnenv* env, vrnincumbent** out, vrnincumbent* main) {
  auto* c = static_cast<vrnincumbent*>(mem_calloc(env->allocator, 1, sizeof(vrnincumbent)));
  if (c == nullptr) return 1001;
  if (int rc = thr_rwlock_init(env, &c->lock)) {
    mem_free(env->allocator, c);
    return rc;
  }
  if (int rc = thr_rwlock_read(env, &main->lock)) {
    thr_rwlock_destroy(&c->lock);
    mem_free(env->allocator, c);
    return rc;
  }
  c->record =
      static_cast<vrnincumbentrecord*>(mem_calloc(env->allocator, 1, sizeof(vrnincumbentrecord)));
  c->fix_mode = main->fix_mode;
  c->prune_by_incumbent = main->prune_by_incumbent;
  c->param_cutoff_mode = main->param_cutoff_mode;
  c->pool_cutoff_mode = main->pool_cutoff_mode;
  c->pool_rel_gap = main->pool_rel_gap;
  c->pool_abs_gap = main->pool_abs_gap;
  c->num_updates = main->num_updates;
  c->int_tol = main->int_tol;
  c->obj_step = main->obj_step;
  c->obj_offset = main->obj_offset;
  c->obj_constant = main->obj_constant;
  c->obj_dif = main->obj_dif;
  c->rel_obj_dif = main->rel_obj_dif;
  c->nonbasic_tol = main->nonbasic_tol;
  c->ncols = main->ncols;
  c->ncols_original = main->ncols_original;
  c->seam = main->seam;
  const vrnincumbentrecord* m = main->record;
  int status = c->record == nullptr ? 1001 : 0;
  if (status == 0) {
    vrnincumbentrecord* rec = c->record;
    mipsol_init(&rec->incumbent);
    rec->cutoff = m->cutoff;
    rec->param_cutoff = m->param_cutoff;
    status = mipsol_alloc_vectors(
        env, &rec->incumbent, c->ncols,
        m->incumbent.n_original >= 0 ? m->incumbent.n_original : c->ncols_original);
    if (status == 0 && m->incumbent.objective < kIncNone) {
      status = incumbent_install(env, rec, const_cast<vrnmipsol*>(&m->incumbent), 1, m->cutoff);
    }
  }
  if (status == 0 && m->recent_capacity > 0) {
    status = incumbent_set_recent_capacity(env, c, m->recent_capacity);
  }
  if (status == 0) status = increc_copy_entries(env, c->record, m);
  if (status == 0) {
    c->record->recent_changes = 0;
    c->record->recent_changes_seen = m->recent_changes;
    for (vrngcbnode* p = main->posted.head; p != nullptr && status == 0; p = p->next) {
      vrngcbsolution* copy =
          increc_posted_copy(env, reinterpret_cast<const vrngcbsolution*>(p), c->ncols);
      if (copy == nullptr) {
        status = 1001;
      } else {
        increc_list_append(&c->posted, &copy->link);
      }
    }
  }
  thr_rwlock_unlock(&main->lock);
  if (status != 0) {
    incumbent_free(env, &c);
    return status;
  }
  *out = c;
  return 0;
}

int incumbent_merge(vrnenv* env, vrnincumbent* worker, vrnincumbent* main) {
  if (worker == main || worker == nullptr || main == nullptr) return 0;
  vrnincumbentrecord* wr = worker->record;
  vrnincumbentrecord* mr = main->record;
  if (int rc = thr_rwlock_write(env, &main->lock)) return rc;
  const int64_t updates =
      main->num_updates > worker->num_updates ? main->num_updates : worker->num_updates;
  main->num_updates = updates;
  worker->num_updates = updates;
  if (wr->recent_changes != 0) {
    // The worker's own entries, in order, placed behind equal main entries;
    // what falls off the main list goes back into the worker's slot.
    for (int32_t i = 0; i < wr->recent_count; ++i) {
      vrnrecententry* e = &wr->recent[i];
      if (e->inherited != 0 || mr->recent_capacity <= 0) continue;
      increc_insert_swap(mr, &e->sol);
    }
    wr->recent_count = 0;
    ++mr->recent_changes;
  }
  if (mr->incumbent.objective > wr->incumbent.objective) {
    const double c = wr->cutoff;
    const double pc = wr->param_cutoff;
    wr->cutoff = mr->cutoff;
    wr->param_cutoff = mr->param_cutoff;
    inc_store(mr->cutoff, c);
    inc_store(mr->param_cutoff, pc);
    increc_swap_incumbent(&mr->incumbent, &wr->incumbent);
    incumbent_after_locked(env, main, 0);
  }
  thr_rwlock_unlock(&main->lock);
  if (int rc = thr_rwlock_read(env, &main->lock)) return rc;
  int status = 0;
  if (wr->incumbent.objective > mr->incumbent.objective) {
    status = incumbent_install(env, wr, &mr->incumbent, 1, mr->cutoff);
    if (status == 0) incumbent_after_locked(env, worker, 0);
  }
  if (status == 0 && wr->recent_changes_seen != mr->recent_changes) {
    status = increc_copy_entries(env, wr, mr);
  }
  if (status == 0) {
    wr->recent_changes = 0;
    wr->recent_changes_seen = mr->recent_changes;
    worker->num_updates = main->num_updates;
  }
  thr_rwlock_unlock(&main->lock);
  return status;
}
