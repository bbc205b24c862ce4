// The postsolve record pool: slots and their index and value arrays are cut
// from blocks sized by the problem at preparation, so that a typical run needs
// only the first block of each kind and no record costs an allocation of its
// own. Every block goes on the record's block list and all are freed together.
// The pushes link a slot at the head of its list (newest first), so that the
// replay undoes a later reduction before an earlier one.
#include <math.h>

#include <cassert>

#include "presolve/presolve_internal.h"
#include "runtime/mem.h"

namespace {

// Lists a freshly allocated block; the block is freed when the node cannot be
// had, so that a failure leaves nothing unlisted.
void* presolve_pool_take_block(vrnenv* env, vrnpresolveinfo* info, size_t bytes) {
  void* block = mem_malloc(env->allocator, bytes > 0 ? bytes : 1);
  if (block == nullptr) return nullptr;
  auto* node = static_cast<vrnpsblock*>(mem_malloc(env->allocator, sizeof(vrnpsblock)));
  if (node == nullptr) {
    mem_free(env->allocator, block);
    return nullptr;
  }
  node->block = block;
  node->next = info->blocks;
  info->blocks = node;
  return block;
}

bool presolve_pool_bytes(int64_t n, size_t each, size_t* out) {
  if (n < 0 || static_cast<uint64_t>(n) > SIZE_MAX / each) return false;
  *out = static_cast<size_t>(n) * each;
  return true;
}

}  // namespace

int presolve_pool_init(vrnenv* env, vrnpresolveinfo* info, int64_t lines, int64_t nnz,
                       double fraction) {
  if (info->pool == nullptr) {
    info->pool = static_cast<vrnpspool*>(mem_calloc(env->allocator, 1, sizeof(vrnpspool)));
    if (info->pool == nullptr) return 1001;
  }
  vrnpspool* p = info->pool;
  const double recs = fraction * static_cast<double>(lines) + 1.0;
  const double len = static_cast<double>(nnz) * fraction + 8.0;
  if (!(recs < 2147483647.0) || !(len < 9.2e18)) return 1012;
  p->recs_per_block = static_cast<int32_t>(recs);
  p->val_block_len = p->idx_block_len = static_cast<int64_t>(len);
  size_t rb = 0, vb = 0, ib = 0;
  if (!presolve_pool_bytes(p->recs_per_block, sizeof(vrnpsrecord), &rb) ||
      !presolve_pool_bytes(p->val_block_len, sizeof(double), &vb) ||
      !presolve_pool_bytes(p->idx_block_len, sizeof(int32_t), &ib))
    return 1012;
  vrnpsblock* before = info->blocks;
  void* r = presolve_pool_take_block(env, info, rb);
  void* v = r != nullptr ? presolve_pool_take_block(env, info, vb) : nullptr;
  void* x = v != nullptr ? presolve_pool_take_block(env, info, ib) : nullptr;
  if (x == nullptr) {
    // All three or none: the blocks already taken are given back.
    while (info->blocks != before) {
      vrnpsblock* node = info->blocks;
      info->blocks = node->next;
      mem_free_null(env->allocator, &node->block);
      mem_free_null(env->allocator, &node);
    }
    p->rec_block = nullptr;
    p->val_block = nullptr;
    p->idx_block = nullptr;
    return 1001;
  }
  p->rec_block = static_cast<vrnpsrecord*>(r);
  p->val_block = static_cast<double*>(v);
  p->idx_block = static_cast<int32_t*>(x);
  p->recs_used = 0;
  p->vals_used = p->idx_used = 0;
  return 0;
}

vrnpsrecord* presolve_new_record(vrnenv* env, vrnpresolveinfo* info, int32_t count) {
  vrnpspool* p = info->pool;
  if (p == nullptr || p->recs_per_block < 1) return nullptr;
  vrnpsrecord* slot = nullptr;
  if (p->rec_block != nullptr && p->recs_used < p->recs_per_block) {
    slot = p->rec_block + p->recs_used++;
  } else {
    // Full slots also in compact mode: one block layout for both.
    size_t bytes = 0;
    if (!presolve_pool_bytes(p->recs_per_block, sizeof(vrnpsrecord), &bytes)) return nullptr;
    void* b = presolve_pool_take_block(env, info, bytes);
    if (b == nullptr) return nullptr;
    p->rec_block = static_cast<vrnpsrecord*>(b);
    slot = p->rec_block;
    p->recs_used = 1;
  }
  *slot = vrnpsrecord{};
  if (count <= 0) return slot;
  const int64_t n = count;
  // A request that would fill the current block exactly takes a new one; one
  // above the standard length gets a block of its own size.
  if (p->val_block != nullptr && p->vals_used + n < p->val_block_len) {
    slot->val = p->val_block + p->vals_used;
    p->vals_used += n;
  } else {
    const int64_t len = n > p->val_block_len ? n : p->val_block_len;
    size_t bytes = 0;
    if (!presolve_pool_bytes(len, sizeof(double), &bytes)) return nullptr;
    void* b = presolve_pool_take_block(env, info, bytes);
    if (b == nullptr) return nullptr;
    p->val_block = static_cast<double*>(b);
    p->vals_used = n;
    slot->val = p->val_block;
  }
  if (p->idx_block != nullptr && p->idx_used + n < p->idx_block_len) {
    slot->idx = p->idx_block + p->idx_used;
    p->idx_used += n;
  } else {
    const int64_t len = n > p->idx_block_len ? n : p->idx_block_len;
    size_t bytes = 0;
    if (!presolve_pool_bytes(len, sizeof(int32_t), &bytes)) return nullptr;
    void* b = presolve_pool_take_block(env, info, bytes);
    if (b == nullptr) return nullptr;
    p->idx_block = static_cast<int32_t*>(b);
    p->idx_used = n;
    slot->idx = p->idx_block;
  }
  return slot;
}

int presolve_new_col_record(vrnenv* env, vrnpresolveinfo* info, int32_t count, vrnpsrecord** out) {
  vrnpsrecord* r = presolve_new_record(env, info, count);
  if (out != nullptr) *out = r;
  if (r == nullptr) return 1001;
  r->next = info->col_records;
  info->col_records = r;
  return 0;
}

int presolve_new_red_record(vrnenv* env, vrnpresolveinfo* info, int32_t count, vrnpsrecord** out) {
  if (out != nullptr) *out = nullptr;
  if (info->is_mip) return 0;
  vrnpsrecord* r = presolve_new_record(env, info, count);
  if (out != nullptr) *out = r;
  if (r == nullptr) return 1001;
  r->next = info->red_records;
  info->red_records = r;
  return 0;
}

int presolve_push_reduction(vrnenv* env, vrnpresolveinfo* info, int32_t count, vrnpsrecord** out,
                            int32_t kind, int32_t index, double val_a, double val_b, double val_c,
                            int32_t rec_count) {
  vrnpsrecord* r = nullptr;
  if (int rc = presolve_new_red_record(env, info, count, &r); rc != 0 || r == nullptr) {
    if (out != nullptr) *out = nullptr;
    return rc;
  }
  r->kind = kind;
  r->index = index;
  r->count = rec_count;
  r->val_a = val_a;
  r->val_b = val_b;
  r->val_c = val_c;
  if (out != nullptr) *out = r;
  return 0;
}

int presolve_push_substitution(vrnenv* env, vrnpresolveinfo* info, int32_t col, int32_t count,
                               const int32_t* ind, const double* coef, double constant,
                               vrnpsrecord** out) {
  vrnpsrecord* r = nullptr;
  if (int rc = presolve_new_col_record(env, info, count, &r); rc != 0) {
    if (out != nullptr) *out = nullptr;
    return rc;
  }
  r->col = col;
  r->count = count;
  r->value = constant;
  for (int32_t k = 0; k < count; ++k) {
    r->idx[k] = ind[k];
    r->val[k] = coef[k];
  }
  if (count > 0) ticks_charge(presolve_ticks(env), 3 * static_cast<uint64_t>(count));
  if (out != nullptr) *out = r;
  return 0;
}

int presolve_push_column_removal(vrnenv* env, vrnpresolveinfo* info, int32_t col, int32_t kind,
                                 int32_t count, const int32_t* row_live, double val_a, double val_b,
                                 double val_c, const int64_t* beg, const int64_t* end,
                                 const int32_t* rows, const double* vals, int choice) {
  if (info->is_mip) return 0;
  // The slot is sized by the live entries counted here, not by the caller's
  // count: a miscount in a pass must not overrun the record's arrays.
  int32_t live = 0;
  if (beg != nullptr) {
    for (int64_t k = beg[col]; k < end[col]; ++k) live += row_live[rows[k]] > 0;
  }
  assert(live == count);
  (void)count;
  const double m = choice == 0 ? val_b : choice == 1 ? val_c : 0.0;
  if (choice >= 0 && info->col_map != nullptr && info->col_map[col] != kFateGroup) {
    int32_t code = kFateFromRecord;
    if (col < info->n_cols_orig && info->orig_lb != nullptr) {
      if (fabs(info->orig_lb[col] - m) < 1e-10) {
        code = kFateRemovedLower;
      } else if (fabs(info->orig_ub[col] - m) < 1e-10) {
        code = kFateRemovedUpper;
      }
    }
    info->col_map[col] = code;
  }
  double cost = val_a;
  // A separable quadratic objective: the reduced cost at removal includes
  // q_jj * m, so the replay rebuilds it from val_a alone.
  if (info->q_diag != nullptr && (kind == 3 || kind == 4 || kind == 5) &&
      (choice == 0 || choice == 1))
    cost += info->q_diag[col] * m;
  vrnpsrecord* r = nullptr;
  if (int rc = presolve_push_reduction(env, info, live, &r, kind, col, cost, val_b, val_c, live);
      rc != 0)
    return rc;
  if (live > 0) {
    int32_t k2 = 0;
    for (int64_t k = beg[col]; k < end[col]; ++k) {
      if (row_live[rows[k]] <= 0) continue;
      r->idx[k2] = rows[k];
      r->val[k2] = vals[k];
      ++k2;
    }
    ticks_charge(presolve_ticks(env), 3 * static_cast<uint64_t>(end[col] - beg[col]));
  }
  // A column-wise quadratic objective: the off-diagonal part of the column's
  // reduced cost needs the live Q neighbours at replay time.
  if (info->q_beg != nullptr && (kind == 3 || kind == 4 || kind == 5) &&
      (choice == 0 || choice == 1) && info->q_cnt[col] > 1) {
    double qjj = 0.0;
    int32_t off = 0;
    const int64_t qb = info->q_beg[col], qe = qb + info->q_cnt[col];
    for (int64_t k = qb; k < qe; ++k) {
      const int32_t i = info->q_ind[k];
      if (i == col) {
        qjj = info->q_val[k];
      } else if (info->col_cnt[i] >= 0) {
        ++off;
      }
    }
    vrnpsrecord* q = nullptr;
    if (int rc = presolve_push_reduction(env, info, off, &q, 24, col, m * qjj, 0.0, 0.0, off);
        rc != 0)
      return rc;
    int32_t k2 = 0;
    for (int64_t k = qb; k < qe; ++k) {
      const int32_t i = info->q_ind[k];
      if (i == col || info->col_cnt[i] < 0) continue;
      q->idx[k2] = i;
      q->val[k2] = info->q_val[k];
      ++k2;
    }
  }
  return 0;
}

int presolve_push_q_fix(vrnenv* env, vrnpresolveinfo* info, int32_t col, double value,
                        double val_a) {
  return presolve_push_reduction(env, info, 0, nullptr, 23, col, val_a, value, value, 0);
}
