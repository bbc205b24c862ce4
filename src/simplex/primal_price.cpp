// Set-up and release of the partial, full and devex pricing records of the
// primal state. Each record is one block, its arrays laid out behind the
// header on 16-byte boundaries with sizes summed under the overflow check.
#include "simplex/primal_price.h"

#include "params/params.h"
#include "problem/lp_parts.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"
#include "simplex/rowmat.h"
#include "simplex/simplex.h"

namespace {

// Lays arrays out behind a header: the first pass sums their sizes, the
// second (on the block) hands out their addresses.
class BlockLayout {
 public:
  explicit BlockLayout(size_t header) { ok_ = mem_size_add(&total_, 1, header, 1); }
  template <class T>
  void add(T** slot, int64_t count) {
    if (block_ == nullptr) {
      ok_ = ok_ && count >= 0 && mem_size_add(&total_, 1, sizeof(T), count);
    } else {
      *slot = reinterpret_cast<T*>(block_ + at_);
      mem_size_add(&at_, 1, sizeof(T), count);
    }
  }
  // The block, or NULL (nothing allocated) on overflow or failure; the
  // caller then runs the same adds again to place the arrays.
  void* allocate(vrnenv* env, size_t header) {
    if (!ok_) return nullptr;
    block_ = static_cast<char*>(mem_calloc(env->allocator, 1, total_));
    mem_size_add(&at_, 1, header, 1);
    return block_;
  }

 private:
  bool ok_ = true;
  uint64_t total_ = 0;
  uint64_t at_ = 0;
  char* block_ = nullptr;
};

int64_t variables(const vrnlp* lp) { return lp->data->slack_end; }

// The nonbasic variables with status 3, in index order; 2 units per
// variable and per listed one.
void collect_free(const vrnlp* lp, int32_t* list, int32_t* count, detclock* ticks) {
  const int32_t n = lp->data->slack_end;
  const int32_t* stat = lp->sol != nullptr ? lp->sol->stat : nullptr;
  int32_t k = 0;
  for (int32_t j = 0; stat != nullptr && j < n; ++j) {
    if (stat[j] == 3) list[k++] = j;
  }
  *count = k;
  ticks_charge(ticks, 2 * static_cast<uint64_t>(n) + 2 * static_cast<uint64_t>(k));
}

void lend_area(vrnlp* lp, int32_t* area) {
  lp->primal->list_buf = area;
  lp->primal->list_len = lp->work != nullptr ? lp->work->price_tries : 0;
}

void unlend_area(vrnprimalstate* ps, const int32_t* area) {
  if (ps->list_buf != area) return;
  ps->list_buf = nullptr;
  ps->list_len = 0;
}

// The full and devex records: layout, then the common refresh.
template <class R>
void place_full(BlockLayout& l, R* r, int64_t n, int64_t m, bool devex, void** cand_block,
                void** row_buf, void** var_buf) {
  char* cand = nullptr;
  char* row = nullptr;
  char* var = nullptr;
  l.add(&r->free_list, n + 1);
  l.add(&r->cost, n);
  if (devex) {
    l.add(&r->ref_weights, n);
    l.add(&r->keys, n);
  }
  l.add(&row, svec_buffer_size(m));
  l.add(&var, idxvec_buffer_size(n));
  l.add(&cand, price_cand_bytes(static_cast<int32_t>(n)));
  *cand_block = cand;
  *row_buf = row;
  *var_buf = var;
}

template <class R>
int full_setup(vrnenv* env, vrnlp* lp, R** slot, bool devex) {
  vrnprimalstate* ps = lp->primal;
  const int64_t n = variables(lp), m = lp->data->rows;
  detclock* ticks = lp_ticks(env);
  if (*slot == nullptr) {
    BlockLayout sizes(sizeof(R));
    R probe{};
    void *c = nullptr, *rb = nullptr, *vb = nullptr;
    place_full(sizes, &probe, n, m, devex, &c, &rb, &vb);
    R* r = static_cast<R*>(sizes.allocate(env, sizeof(R)));
    if (r == nullptr) {
      rowmat_free(env, lp);
      return 1001;
    }
    place_full(sizes, r, n, m, devex, &c, &rb, &vb);
    svec_init_on_buffer(&r->row_vec, rb, m);
    idxvec_init_on_buffer(&r->var_vec, vb, static_cast<int32_t>(n));
    idxvec_clear(&r->var_vec, ticks);
    price_cand_init(&r->cand, c, static_cast<int32_t>(n), &ps->weights);
    r->marker = -1;
    if (devex) {
      for (int64_t j = 0; j < n; ++j) r->ref_weights[j] = 1.0;
    }
    *slot = r;
  }
  R* r = *slot;
  if (devex) r->flag = 1;
  lend_area(lp, r->area);
  if (env->params->advind == 0) price_cand_clear(&r->cand);
  collect_free(lp, r->free_list, &r->free_count, ticks);
  if (int rc = rowmat_build(env, lp)) {
    unlend_area(ps, r->area);
    mem_free_null(env->allocator, slot);
    rowmat_free(env, lp);
    return rc;
  }
  return 0;
}

template <class R>
void record_free(vrnenv* env, vrnlp* lp, R* vrnprimalstate::*member) {
  vrnprimalstate* ps = lp->primal;
  if (ps == nullptr || ps->*member == nullptr) return;
  unlend_area(ps, (ps->*member)->area);
  mem_free_null(env->allocator, &(ps->*member));
}

}  // namespace

int32_t primal_partial_sections(int32_t pricelim, int32_t n, int32_t ncols, int32_t rows) {
  if (pricelim > 0) {
    const int32_t s = pricelim < n ? pricelim : n;
    return s > 0 ? s : 1;
  }
  if (20.0 * rows > ncols) {
    static const int32_t kBelow[] = {100, 500, 1000, 2000, 5000};
    static const int32_t kSections[] = {5, 10, 15, 20, 30};
    for (int k = 0; k < 5; ++k) {
      if (ncols < kBelow[k]) return kSections[k];
    }
    return 60;
  }
  static const int32_t kBelow[] = {1000, 10000, 20000, 30000, 40000, 60000, 80000, 120000,
                                   160000, 200000};
  static const int32_t kSections[] = {5, 10, 20, 25, 30, 35, 40, 45, 50, 55};
  for (int k = 0; k < 10; ++k) {
    if (ncols < kBelow[k]) return kSections[k];
  }
  return 60;
}

int primal_price_partial_setup(vrnenv* env, vrnlp* lp) {
  vrnprimalstate* ps = lp->primal;
  if (lp->dual == nullptr) rowmat_free(env, lp);
  primal_price_full_free(env, lp);
  primal_price_devex_free(env, lp);
  price_primal_se_free(env, lp);
  const vrnlpdata* d = lp->data;
  const int32_t n = d->slack_end, ncols = d->icols;
  if (ps->partial == nullptr) {
    const int32_t s = primal_partial_sections(env->params->pricelim, n, ncols, d->rows);
    const int32_t size = ncols / s > 0 ? ncols / s : 1;
    const int64_t groups = int64_t{s} + n / size + 2;
    BlockLayout sizes(sizeof(vrnprimalpartial));
    vrnprimalpartial probe{};
    auto place = [&](BlockLayout& l, vrnprimalpartial* r) {
      l.add(&r->colcost, ncols);
      l.add(&r->group_first, groups);
      l.add(&r->group_flag, groups);
      l.add(&r->group_count, groups);
      l.add(&r->group_value, groups);
    };
    place(sizes, &probe);
    auto* r = static_cast<vrnprimalpartial*>(sizes.allocate(env, sizeof(vrnprimalpartial)));
    if (r == nullptr) return 1001;
    place(sizes, r);
    r->sections = r->sections_left = s;
    r->section_size = size;
    r->groups = static_cast<int32_t>(groups);
    r->owner = &ps->weights;
    r->flag = 1;
    ps->partial = r;
  }
  lend_area(lp, ps->partial->area);
  return 0;
}

int primal_price_full_setup(vrnenv* env, vrnlp* lp) {
  primal_price_partial_free(env, lp);
  primal_price_devex_free(env, lp);
  price_primal_se_free(env, lp);
  return full_setup(env, lp, &lp->primal->full, false);
}

int primal_price_devex_setup(vrnenv* env, vrnlp* lp) {
  primal_price_partial_free(env, lp);
  primal_price_full_free(env, lp);
  price_primal_se_free(env, lp);
  return full_setup(env, lp, &lp->primal->devex, true);
}

void primal_price_partial_free(vrnenv* env, vrnlp* lp) {
  record_free(env, lp, &vrnprimalstate::partial);
}

void primal_price_full_free(vrnenv* env, vrnlp* lp) { record_free(env, lp, &vrnprimalstate::full); }

void primal_price_devex_free(vrnenv* env, vrnlp* lp) {
  record_free(env, lp, &vrnprimalstate::devex);
}

void price_reset_primal_weights(vrnlp* lp, detclock* ticks) {
  if (lp->primal == nullptr || lp->primal->devex == nullptr) return;
  const int32_t n = lp->data->slack_end;
  double* w = lp->primal->devex->ref_weights;
  for (int32_t j = 0; j < n; ++j) w[j] = 1.0;
  ticks_charge(ticks, static_cast<uint64_t>(n));
}

void spx_column_dj(vrnlp* lp, int32_t j, double* dj, const double* pi, detclock* ticks) {
  const vrnlpdata* d = lp->data;
  double r;
  if (j < d->icols) {
    const int32_t phase = lp->primal != nullptr ? lp->primal->phase
                          : lp->dual != nullptr ? lp->dual->phase
                                                : 2;
    r = phase == 1 ? 0.0 : d->objsen * d->obj[j];
    const int64_t beg = d->matbeg[j];
    const int32_t cnt = d->matcnt[j];
    for (int64_t p = beg; p < beg + cnt; ++p) {
      const double y = pi[d->matind[p]];
      if (y != 0.0) r -= d->matval[p] * y;
    }
    if (lp->sol->stat[j] == 2) r = -r;
    ticks_charge(ticks, 2 * static_cast<uint64_t>(cnt));
  } else {
    const int32_t k = j - d->icols;
    r = -d->slack_sign[k] * pi[d->slack_row[k]];
  }
  *dj = r > 1e75 ? 1e75 : r < -1e75 ? -1e75 : r;
}
