// The row-wise view of the search problem (rows with an explicit slack
// entry per inequality, row norms, the objective in minimisation form, the
// SOS memberships of every column) and the small statistics kept beside it:
// row classes, binary and integer counts, slack types, per-row marks. Every
// array lives in a shared slot so that worker contexts borrow it.
#include <math.h>
#include <string.h>

#include <algorithm>
#include <utility>

#include "mip/search/search.h"
#include "mip/sos.h"
#include "problem/lp.h"
#include "runtime/env.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"

namespace {

constexpr vrnslotid kRowViewSlots[] = {
    row_beg_slot,    row_end_slot,    row_array3_slot, row_ind_slot,    row_val_slot,
    row_array6_slot, row_array7_slot, row_array8_slot, row_array9_slot, row_array10_slot};

template <class T>
T* rowview_alloc(vrnenv* env, int64_t n) {
  return static_cast<T*>(
      mem_malloc(env->allocator, sizeof(T) * static_cast<size_t>(n > 0 ? n : 1)));
}

int rowview_group(const char* ctype, int32_t j) {
  const char t = ctype != nullptr ? ctype[j] : 'C';
  return t == 'B' ? 0 : t == 'I' ? 1 : 2;
}

bool rowview_near(double a, double b) { return fabs(a - b) <= 1e-13; }

}  // namespace

namespace {

// Order key of an entry: group (binary, integer, other), then decreasing
// magnitude, then column index. The key is total, so the result does not
// depend on the sort and repeats exactly.
bool rowsort_before(const char* ctype, int32_t ja, double va, int32_t jb, double vb) {
  const int ga = rowview_group(ctype, ja), gb = rowview_group(ctype, jb);
  if (ga != gb) return ga < gb;
  if (fabs(va) != fabs(vb)) return fabs(va) > fabs(vb);
  return ja < jb;
}

void rowsort_sift(const char* ctype, int32_t* ind, double* val, int64_t root, int64_t count) {
  for (;;) {
    int64_t child = 2 * root + 1;
    if (child >= count) return;
    // A max-heap under "comes later".
    if (child + 1 < count &&
        rowsort_before(ctype, ind[child], val[child], ind[child + 1], val[child + 1])) {
      ++child;
    }
    if (!rowsort_before(ctype, ind[root], val[root], ind[child], val[child])) return;
    std::swap(ind[root], ind[child]);
    std::swap(val[root], val[child]);
    root = child;
  }
}

}  // namespace

void row_sort_by_type(int64_t count, int32_t* ind, double* val, const char* ctype,
                      detclock* ticks) {
  // Binaries first, general integers behind them, then the rest, each group
  // by decreasing magnitude (the row-ordering users of the view rely on the
  // last group being sorted too); ties by column. Heap sort: no scratch
  // memory and n log n on long rows.
  uint64_t work = 4 * static_cast<uint64_t>(count > 0 ? count : 0);
  for (int64_t p = 0; p < count; ++p) work += rowview_group(ctype, ind[p]) < 2 ? 7 : 0;
  for (int64_t r = count / 2 - 1; r >= 0; --r) rowsort_sift(ctype, ind, val, r, count);
  for (int64_t last = count - 1; last > 0; --last) {
    std::swap(ind[0], ind[last]);
    std::swap(val[0], val[last]);
    rowsort_sift(ctype, ind, val, 0, last);
  }
  if (ticks != nullptr) ticks_charge(ticks, work);
}

void row_view_release(vrnenv* env, vrnsearchcontext* ctx) {
  for (vrnslotid id : kRowViewSlots) slot_release(env, &ctx->slots[id]);
}

int row_view_build(vrnenv* env, vrnlp* lp, vrnsearchcontext* ctx) {
  row_view_release(env, ctx);
  if (int rc = lp_flush_pending(env, lp)) return rc;
  const vrnlpdata* d = lp->data;
  const int32_t n = d->cols;
  const int32_t m = d->rows;
  detclock* ticks = lp_ticks(env);
  const char* ctype = d->ctype;
  int64_t nnz = 0;
  for (int32_t j = 0; j < n; ++j) nnz += d->matcnt[j];
  int64_t slack_rows = 0;
  for (int32_t i = 0; i < m; ++i) slack_rows += d->sense[i] != 'E' ? 1 : 0;
  const int64_t total = nnz + slack_rows;
  int32_t nobj = 0;
  for (int32_t j = 0; j < n; ++j) nobj += d->obj[j] != 0 ? 1 : 0;
  const vrnsos* sos = d->sos;
  const int64_t nmember = sos != nullptr && sos->count > 0 ? sos->begins[sos->count] : 0;

  auto* beg = rowview_alloc<int64_t>(env, m + 1);
  auto* end = rowview_alloc<int64_t>(env, m);
  auto* full = rowview_alloc<int64_t>(env, m);
  auto* ind = rowview_alloc<int32_t>(env, total);
  auto* val = rowview_alloc<double>(env, total);
  auto* norm = rowview_alloc<double>(env, m);
  auto* oind = rowview_alloc<int32_t>(env, nobj);
  auto* oval = rowview_alloc<double>(env, nobj);
  int64_t* sbeg = nmember > 0 ? rowview_alloc<int64_t>(env, n + 1) : nullptr;
  int32_t* sset = nmember > 0 ? rowview_alloc<int32_t>(env, nmember) : nullptr;
  if (beg == nullptr || end == nullptr || full == nullptr || ind == nullptr || val == nullptr ||
      norm == nullptr || oind == nullptr || oval == nullptr ||
      (nmember > 0 && (sbeg == nullptr || sset == nullptr))) {
    for (void* p : {static_cast<void*>(beg), static_cast<void*>(end), static_cast<void*>(full),
                    static_cast<void*>(ind), static_cast<void*>(val), static_cast<void*>(norm),
                    static_cast<void*>(oind), static_cast<void*>(oval), static_cast<void*>(sbeg),
                    static_cast<void*>(sset)}) {
      mem_free(env->allocator, p);
    }
    return 1001;
  }
  // Transpose: count, starts, fill (every stored entry kept).
  memset(end, 0, sizeof(int64_t) * static_cast<size_t>(m));
  for (int32_t j = 0; j < n; ++j) {
    for (int64_t p = d->matbeg[j]; p < d->matbeg[j] + d->matcnt[j]; ++p) ++end[d->matind[p]];
  }
  int64_t pos = 0;
  for (int32_t i = 0; i < m; ++i) {
    beg[i] = pos;
    pos += end[i] + (d->sense[i] != 'E' ? 1 : 0);
    end[i] = beg[i];
  }
  beg[m] = pos;
  for (int32_t j = 0; j < n; ++j) {
    for (int64_t p = d->matbeg[j]; p < d->matbeg[j] + d->matcnt[j]; ++p) {
      const int32_t i = d->matind[p];
      ind[end[i]] = j;
      val[end[i]] = d->matval[p];
      ++end[i];
    }
  }
  for (int32_t i = 0; i < m; ++i) {
    row_sort_by_type(end[i] - beg[i], ind + beg[i], val + beg[i], ctype, ticks);
    double s = 0;
    for (int64_t p = beg[i]; p < end[i]; ++p) s += val[p] * val[p];
    norm[i] = sqrt(s);
    full[i] = end[i];
    if (d->sense[i] != 'E') {
      ind[full[i]] = n + i;
      val[full[i]] = d->sense[i] == 'G' ? -1.0 : 1.0;
      ++full[i];
    }
  }
  const double sense = d->objsen < 0 ? -1.0 : 1.0;
  int32_t k = 0;
  for (int32_t j = 0; j < n; ++j) {
    if (d->obj[j] == 0) continue;
    oind[k] = j;
    oval[k] = sense * d->obj[j] * (d->colscale_act != nullptr ? d->colscale_act[j] : 1.0);
    ++k;
  }
  row_sort_by_type(nobj, oind, oval, ctype, ticks);
  if (nmember > 0) {
    memset(sbeg, 0, sizeof(int64_t) * static_cast<size_t>(n + 1));
    for (int64_t p = 0; p < nmember; ++p) ++sbeg[sos->members[p] + 1];
    for (int32_t j = 0; j < n; ++j) sbeg[j + 1] += sbeg[j];
    // Fill through the starts, then shift them back so that entry 0 is 0.
    for (int32_t s = 0; s < sos->count; ++s) {
      for (int64_t p = sos->begins[s]; p < sos->begins[s + 1]; ++p)
        sset[sbeg[sos->members[p]]++] = s;
    }
    for (int32_t j = n; j > 0; --j) sbeg[j] = sbeg[j - 1];
    sbeg[0] = 0;
  }
  ticks_charge(ticks, static_cast<uint64_t>(2 * total + 3 * static_cast<int64_t>(m) + n + nmember));
  search_slot_replace_array(env, ctx, row_beg_slot, beg, (m + 1) * 8);
  search_slot_replace_array(env, ctx, row_end_slot, end, int64_t{m} * 8);
  search_slot_replace_array(env, ctx, row_array3_slot, full, int64_t{m} * 8);
  search_slot_replace_array(env, ctx, row_ind_slot, ind, total * 4);
  search_slot_replace_array(env, ctx, row_val_slot, val, total * 8);
  search_slot_replace_array(env, ctx, row_array6_slot, norm, int64_t{m} * 8);
  search_slot_replace_array(env, ctx, row_array7_slot, oind, int64_t{nobj} * 4);
  search_slot_replace_array(env, ctx, row_array8_slot, oval, int64_t{nobj} * 8);
  search_slot_replace_array(env, ctx, row_array9_slot, sbeg, sbeg != nullptr ? (n + 1) * 8 : 0);
  search_slot_replace_array(env, ctx, row_array10_slot, sset, nmember * 4);
  ctx->ncols = n;
  ctx->nrows = m;
  ctx->nnz = nnz;
  ctx->nnz_slack = total;
  ctx->objective_flag = nobj;
  ctx->objective_constant = sense * d->objoffset;
  return 0;
}

int row_view_clone(vrnenv* env, vrnsearchcontext* worker, vrnsearchcontext* main, int flags) {
  row_view_release(env, worker);
  int rc = 0;
  auto take = [&](vrnslotid id) {
    vrnsharedslot* own = &main->slots[id];
    vrnsharedslot* mine = &worker->slots[id];
    if (own->value == nullptr) return;
    if ((flags & 1) == 0) {
      if (int r = slot_borrow(env, mine, own)) rc = r;
      return;
    }
    int status = 0;
    void* copy = own->clone != nullptr ? own->clone(env, own->value, own->bytes, &status) : nullptr;
    if (copy == nullptr) {
      rc = status != 0 ? status : 1001;
      return;
    }
    slot_set(env, mine, copy, own->release, own->clone, own->bytes);
  };
  worker->ncols = main->ncols;
  worker->nrows = main->nrows;
  worker->nnz = main->nnz;
  worker->nnz_slack = main->nnz_slack;
  if (main->slots[row_beg_slot].value != nullptr) {
    for (vrnslotid id : {row_beg_slot, row_end_slot, row_array3_slot, row_ind_slot, row_val_slot,
                         row_array6_slot}) {
      take(id);
    }
  }
  worker->objective_flag = main->objective_flag;
  worker->objective_constant = main->objective_constant;
  if (main->slots[row_array7_slot].value != nullptr) {
    take(row_array7_slot);
    take(row_array8_slot);
  }
  if (main->slots[row_array9_slot].value != nullptr) {
    take(row_array9_slot);
    take(row_array10_slot);
  }
  if (rc != 0) row_view_release(env, worker);
  return rc;
}

void row_classes_clear(vrnenv* env, vrnsearchcontext* ctx) {
  search_slot_replace_array(env, ctx, row_classes_slot, nullptr, 0);
  search_slot_replace_array(env, ctx, row_class_counts_slot, nullptr, 0);
}

int row_classes_compute(vrnenv* env, vrnlp* lp, vrnsearchcontext* ctx) {
  search_slot_replace_array(env, ctx, row_classes_slot, nullptr, 0);
  if (int rc = lp_flush_pending(env, lp)) return rc;
  const vrnlpdata* d = lp->data;
  const int32_t n = d->cols;
  const int32_t m = d->rows;
  auto* cls = rowview_alloc<int32_t>(env, m);
  auto* counts = rowview_alloc<int32_t>(env, 16);
  auto* tally = static_cast<int32_t*>(
      mem_calloc(env->allocator, static_cast<size_t>(4 * (m > 0 ? m : 1)), sizeof(int32_t)));
  if (cls == nullptr || counts == nullptr || tally == nullptr) {
    mem_free(env->allocator, cls);
    mem_free(env->allocator, counts);
    mem_free(env->allocator, tally);
    return 1001;
  }
  // Per row: binary nonzeros, +1 and -1 among them, entries on other columns.
  uint64_t work = 3 * static_cast<uint64_t>(m) + 3 * static_cast<uint64_t>(n);
  for (int32_t j = 0; j < n; ++j) {
    const bool binary = d->ctype != nullptr && d->ctype[j] == 'B';
    for (int64_t p = d->matbeg[j]; p < d->matbeg[j] + d->matcnt[j]; ++p) {
      int32_t* t = tally + 4 * static_cast<int64_t>(d->matind[p]);
      const double a = d->matval[p];
      if (!binary) {
        ++t[3];
        work += 2;
        continue;
      }
      work += 3;
      if (fabs(a) <= 1e-13) continue;
      ++t[0];
      t[1] += rowview_near(a, 1) ? 1 : 0;
      t[2] += rowview_near(a, -1) ? 1 : 0;
    }
  }
  memset(counts, 0, 16 * sizeof(int32_t));
  int32_t equalities = 0, low = 0, high = 0;
  for (int32_t i = 0; i < m; ++i) {
    const int32_t* t = tally + 4 * static_cast<int64_t>(i);
    const int32_t A = t[0], P = t[1], M = t[2], v = t[3];
    const char s = d->sense[i];
    const double b = d->rhs[i];
    const bool eq = s == 'E';
    // Other senses (ranged rows) take 0 wherever a class depends on the sense.
    auto by_sense = [&](char s0, int c0, char s1, int c1, char s2, int c2) {
      return s == s0 ? c0 : s == s1 ? c1 : s == s2 ? c2 : 0;
    };
    auto ineq_eq = [&](int ineq, int equal) {
      return eq ? equal : (s == 'L' || s == 'G') ? ineq : 0;
    };
    int c = 15;
    if (v == 0) {
      const bool unit = P + M == A;
      if (unit && M == 0 && rowview_near(b, 1)) {
        c = by_sense('G', 0, 'E', 1, 'L', 2);
      } else if (unit && rowview_near(b, 1.0 - M)) {
        c = by_sense('G', 3, 'E', 4, 'L', 5);
      } else if (unit && rowview_near(b, P - 1.0)) {
        c = by_sense('L', 6, 'E', 7, 'G', 8);
      } else if (unit) {
        c = ineq_eq(9, 10);
      } else {
        c = ineq_eq(11, 12);
      }
    } else if (v == 1 && A == 1) {
      c = ineq_eq(13, 14);
    }
    cls[i] = c;
    ++counts[c];
    equalities += eq ? 1 : 0;
    low += c <= 10 ? 1 : 0;
    high += c >= 13 ? 1 : 0;
  }
  mem_free(env->allocator, tally);
  ticks_charge(lp_ticks(env), work);
  search_slot_replace_array(env, ctx, row_classes_slot, cls, int64_t{m} * 4);
  search_slot_replace_array(env, ctx, row_class_counts_slot, counts, 16 * 4);
  ctx->row_class_stat_a = equalities;
  ctx->row_class_stat_b = low;
  ctx->row_class_stat_c = high;
  return 0;
}

void mip_count_int_bin(vrnenv* env, vrnlp* lp, vrnsearchcontext* ctx) {
  const vrnlpdata* d = lp->data;
  int32_t b = 0, g = 0;
  for (int32_t j = 0; d->ctype != nullptr && j < d->cols; ++j) {
    b += d->ctype[j] == 'B' ? 1 : 0;
    g += d->ctype[j] == 'I' ? 1 : 0;
  }
  ticks_charge(lp_ticks(env), static_cast<uint64_t>(d->cols));
  ctx->binary_count = b;
  ctx->general_int_count = g;
}

void slack_types_compute(vrnlp* lp, vrnsearchcontext* ctx, detclock* ticks) {
  const vrnlpdata* d = lp->data;
  const int32_t n = d->cols;
  auto* types = static_cast<char*>(search_slot_value(ctx, var_types_slot));
  const auto* beg = static_cast<const int64_t*>(search_slot_value(ctx, row_beg_slot));
  const auto* end = static_cast<const int64_t*>(search_slot_value(ctx, row_end_slot));
  const auto* ind = static_cast<const int32_t*>(search_slot_value(ctx, row_ind_slot));
  const auto* val = static_cast<const double*>(search_slot_value(ctx, row_val_slot));
  if (types == nullptr || beg == nullptr || ctx->global_lb == nullptr ||
      ctx->global_ub == nullptr) {
    return;
  }
  double* glb = ctx->global_lb;
  double* gub = ctx->global_ub;
  uint64_t work = 0;
  for (int32_t i = 0; i < d->rows; ++i) {
    const char s = d->sense[i];
    const double b = d->rhs[i];
    char& type = types[n + i];
    double& bound = gub[n + i];
    work += 2 + 3 * static_cast<uint64_t>(end[i] - beg[i]);
    // A ranged row's slack runs over the range, whatever the columns.
    if (s == 'E' || s == 'R' || bound == 0) {
      type = 'C';
      bound = s == 'R' && d->rngval != nullptr ? fabs(d->rngval[i]) : 0;
      continue;
    }
    double lo = 0, hi = 0;
    bool lo_inf = false, hi_inf = false, integral = b - floor(b + 1e-10) <= 1e-10, binary = true;
    for (int64_t p = beg[i]; p < end[i]; ++p) {
      const int32_t j = ind[p];
      const double a = val[p];
      const double l = glb[j], u = gub[j];
      if (a > 0) {
        if (l <= -1e20)
          lo_inf = true;
        else
          lo += a * l;
        if (u >= 1e20)
          hi_inf = true;
        else
          hi += a * u;
      } else {
        if (u >= 1e20)
          lo_inf = true;
        else
          lo += a * u;
        if (l <= -1e20)
          hi_inf = true;
        else
          hi += a * l;
      }
      if (a - floor(a + 1e-10) > 1e-10 || types[j] == 'C') integral = false;
      if (types[j] != 'B') binary = false;
    }
    double slack = 0;
    if (s == 'L') {
      slack = lo_inf ? 1e20 : b - lo;
    } else {
      slack = hi_inf ? 1e20 : hi - b;
    }
    if (integral) {
      type = binary && fabs(slack - 1) <= 1e-6 ? 'B' : 'I';
      bound = slack >= 1e20 ? slack : floor(slack + 1e-6);
    } else {
      type = 'C';
      bound = slack;
    }
  }
  if (ticks != nullptr) ticks_charge(ticks, work);
}

int row_marks_init(vrnenv* env, vrnlp* lp, vrnsearchcontext* ctx) {
  mem_free_null(env->allocator, &ctx->row_marks);
  const int32_t m = lp->data->rows;
  ctx->row_marks = rowview_alloc<int32_t>(env, m);
  if (ctx->row_marks == nullptr) return 1001;
  for (int32_t i = 0; i < m; ++i) ctx->row_marks[i] = 2880;
  return 0;
}
