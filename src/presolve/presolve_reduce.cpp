// The end of a presolve run: the summary lines, the release of the working
// arrays, and the reduced problem built from the record's working copy, or
// its dual when presolve chose to form it. The reduced problem takes the
// record's arrays over; the maps, live counts, row-wise copy and postsolve
// lists stay with the record for the way back.
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "presolve/presolve_driver.h"
#include "presolve/presolve_internal.h"
#include "presolve/presolve_reduce.h"
#include "problem/lp.h"
#include "problem/names.h"
#include "runtime/chan.h"
#include "runtime/mem.h"
#include "runtime/timer.h"

namespace {

// Resizes an existing array to n elements of size; a NULL array stays NULL.
template <class T>
bool reduce_resize(vrnenv* env, T** p, int64_t n) {
  if (*p == nullptr) return true;
  void* q = mem_realloc(env->allocator, *p, static_cast<size_t>(n > 0 ? n : 1) * sizeof(T));
  if (q == nullptr) return false;
  *p = static_cast<T*>(q);
  return true;
}

template <class T>
T* reduce_alloc(vrnenv* env, int64_t n) {
  return static_cast<T*>(mem_malloc(env->allocator, static_cast<size_t>(n > 0 ? n : 1) * sizeof(T)));
}

constexpr uint32_t kReduceSosFlags = 0xe00;
constexpr uint32_t kReduceKeepFlags = 0x40007;

// Grows name storage by extra bytes and moves the pointers with it.
bool reduce_grow_names(vrnenv* env, char** names, int32_t count, char** buf, int64_t* size,
                       int64_t extra) {
  char* old = *buf;
  char* grown = static_cast<char*>(
      mem_realloc(env->allocator, old, static_cast<size_t>(*size + extra > 0 ? *size + extra : 1)));
  if (grown == nullptr) return false;
  for (int32_t k = 0; k < count; ++k) {
    if (names[k] != nullptr) names[k] = grown + (names[k] - old);
  }
  *buf = grown;
  *size += extra;
  return true;
}

}  // namespace

bool presolve_col_kept(const int32_t* col_cnt, const uint32_t* col_flags, bool sos, int32_t j) {
  return col_cnt[j] >= 0 || (sos && col_flags != nullptr && (col_flags[j] & kReduceSosFlags) != 0);
}

int presolve_resize_arrays(vrnenv* env, vrnpresolveinfo* info, int32_t ncols, int32_t nrows,
                           int64_t nnz) {
  const int64_t c = ncols > 0 ? ncols : 1, r = nrows > 0 ? nrows : 1, z = nnz > 0 ? nnz : 1;
  mem_free_null(env->allocator, &info->col_name_index);
  mem_free_null(env->allocator, &info->row_name_index);
  const bool ok = reduce_resize(env, &info->col_beg, c + 1) && reduce_resize(env, &info->col_len0, c) &&
                  reduce_resize(env, &info->obj, c) && reduce_resize(env, &info->q_diag, c) &&
                  reduce_resize(env, &info->lb, c) && reduce_resize(env, &info->ub, c) &&
                  reduce_resize(env, &info->ctype, c) && reduce_resize(env, &info->col_name, c) &&
                  reduce_resize(env, &info->rhs, r) && reduce_resize(env, &info->sense, r) &&
                  reduce_resize(env, &info->row_name, r) && reduce_resize(env, &info->col_ind, z) &&
                  reduce_resize(env, &info->col_val, z);
  return ok ? 0 : 1001;
}

int presolve_form_dual(vrnenv* env, vrnpresolveinfo* info, int32_t* ncols, int32_t* nrows,
                       double* sense) {
  const int32_t nc = *ncols, nr = *nrows;
  const double s = *sense;
  detclock* ticks = presolve_ticks(env);
  uint64_t work = 0;
  // The primal rows as the reduced matrix holds them.
  for (int32_t i = 0; i < nr; ++i) info->row_cnt[i] = 0;
  for (int32_t j = 0; j < nc; ++j) {
    info->col_end[j] = info->col_beg[j] + info->col_len0[j];
    for (int64_t k = info->col_beg[j]; k < info->col_end[j]; ++k) {
      if (fabs(info->col_val[k]) > kPresolveTiny) ++info->row_cnt[info->col_ind[k]];
    }
    work += static_cast<uint64_t>(info->col_len0[j]) + 1;
  }
  mat_transpose_filtered(nr, nc, info->row_cnt, info->col_beg, info->col_end, info->col_ind,
                         kPresolveTiny, info->col_val, info->row_beg, info->row_end, info->row_ind,
                         info->row_val, ticks);
  int64_t nb = 0;
  for (int32_t j = 0; j < nc; ++j) {
    const double l = info->lb[j], u = info->ub[j];
    if (l > -kPresolveInf && l != 0.0) ++nb;
    if (u < kPresolveInf && !(u == 0.0 && l != 0.0)) ++nb;
  }
  if (nr + nb > 2100000000) return 1012;
  const int32_t ndc = static_cast<int32_t>(nr + nb);
  int64_t nnz = 0;
  for (int32_t i = 0; i < nr; ++i) nnz += info->row_end[i] - info->row_beg[i];
  int64_t* beg = reduce_alloc<int64_t>(env, ndc + 1);
  int32_t* len = reduce_alloc<int32_t>(env, ndc);
  int32_t* ind = reduce_alloc<int32_t>(env, nnz + nb);
  double* val = reduce_alloc<double>(env, nnz + nb);
  double* rhs = reduce_alloc<double>(env, nc);
  double* obj = reduce_alloc<double>(env, ndc);
  double* lb = reduce_alloc<double>(env, ndc);
  double* ub = reduce_alloc<double>(env, ndc);
  char* rsense = reduce_alloc<char>(env, nc);
  int32_t* bound_of = nb > 0 ? reduce_alloc<int32_t>(env, nb) : nullptr;
  vrnallocator* a = env->allocator;
  auto drop_all = [&] {
    mem_free_null(a, &beg), mem_free_null(a, &len), mem_free_null(a, &ind);
    mem_free_null(a, &val), mem_free_null(a, &rhs), mem_free_null(a, &obj);
    mem_free_null(a, &lb), mem_free_null(a, &ub), mem_free_null(a, &rsense);
    mem_free_null(a, &bound_of);
  };
  if (beg == nullptr || len == nullptr || ind == nullptr || val == nullptr || rhs == nullptr ||
      obj == nullptr || lb == nullptr || ub == nullptr || rsense == nullptr ||
      (nb > 0 && bound_of == nullptr)) {
    drop_all();
    return 1001;
  }
  // Row-dual columns: the primal rows.
  int64_t p = 0;
  for (int32_t i = 0; i < nr; ++i) {
    beg[i] = p;
    for (int64_t k = info->row_beg[i]; k < info->row_end[i]; ++k) {
      ind[p] = info->row_ind[k];
      val[p++] = info->row_val[k];
    }
    len[i] = static_cast<int32_t>(p - beg[i]);
    obj[i] = info->rhs[i];
    lb[i] = info->row_dual_lo != nullptr ? info->row_dual_lo[i] : -kPresolveInf;
    ub[i] = info->row_dual_hi != nullptr ? info->row_dual_hi[i] : kPresolveInf;
  }
  // Bound columns and the dual rows' senses, one dual row per primal column.
  int32_t col = nr;
  for (int32_t j = 0; j < nc; ++j) {
    const double l = info->lb[j], u = info->ub[j];
    rhs[j] = info->obj[j];
    if (l > -kPresolveInf && l != 0.0) {
      beg[col] = p;
      ind[p] = j;
      val[p++] = s;
      len[col] = 1;
      obj[col] = s * l;
      lb[col] = 0.0;
      ub[col] = kPresolveInf;
      bound_of[col - nr] = j;
      ++col;
    }
    if (u < kPresolveInf && !(u == 0.0 && l != 0.0)) {
      beg[col] = p;
      ind[p] = j;
      val[p++] = -s;
      len[col] = 1;
      obj[col] = -s * u;
      lb[col] = 0.0;
      ub[col] = kPresolveInf;
      bound_of[col - nr] = -(j + 1);
      ++col;
    }
    const char lt = s > 0 ? 'L' : 'G', gt = s > 0 ? 'G' : 'L';
    rsense[j] = l == 0.0 ? lt : (u == 0.0 ? gt : 'E');
  }
  beg[ndc] = p;
  work += static_cast<uint64_t>(p + nc + ndc);
  // Names: the primal row names name the dual columns, the primal column
  // names the dual rows.
  char** cname = nullptr;
  char* cbuf = nullptr;
  int64_t csize = 0;
  if (info->row_name != nullptr) {
    cname = reduce_alloc<char*>(env, ndc);
    cbuf = info->row_name_buf;
    csize = info->row_name_size;
    if (cname == nullptr) {
      drop_all();
      return 1001;
    }
    for (int32_t i = 0; i < nr; ++i) cname[i] = info->row_name[i];
    for (int32_t k = nr; k < ndc; ++k) cname[k] = nullptr;
    if (nb > 0) {
      if (csize > INT64_MAX - 19 * nb) {
        mem_free_null(a, &cname);
        drop_all();
        return 1012;
      }
      const int64_t used = csize;
      if (!reduce_grow_names(env, cname, nr, &cbuf, &csize, 19 * nb)) {
        mem_free_null(a, &cname);
        drop_all();
        return 1001;
      }
      info->row_name_buf = cbuf;  // the storage moved with the growth
      int64_t at = used;
      for (int64_t k = 0; k < nb; ++k) {
        const int32_t code = bound_of[k];
        const long long jj = code >= 0 ? code : -(code + 1);
        const int w = snprintf(cbuf + at, 19, code >= 0 ? "z%lld" : "w%lld", jj);
        cname[nr + k] = cbuf + at;
        at += w + 1;
      }
    }
  }
  // The record's arrays become the dual's.
  mem_free_null(a, &info->col_beg), mem_free_null(a, &info->col_len0);
  mem_free_null(a, &info->col_ind), mem_free_null(a, &info->col_val);
  mem_free_null(a, &info->rhs), mem_free_null(a, &info->obj);
  mem_free_null(a, &info->lb), mem_free_null(a, &info->ub), mem_free_null(a, &info->sense);
  info->col_beg = beg, info->col_len0 = len, info->col_ind = ind, info->col_val = val;
  info->rhs = rhs, info->obj = obj, info->lb = lb, info->ub = ub, info->sense = rsense;
  mem_free_null(a, &bound_of);
  char** old_cname = info->col_name;
  char* old_cbuf = info->col_name_buf;
  const int64_t old_csize = info->col_name_size;
  mem_free_null(a, &info->row_name);
  if (cname != nullptr) {
    info->col_name = cname;
    info->col_name_buf = cbuf;
    info->col_name_size = csize;
  } else {
    // Without primal row names the dual has no column names.
    mem_free_null(a, &info->row_name_buf);
    info->col_name = nullptr;
    info->col_name_buf = nullptr;
    info->col_name_size = 0;
  }
  info->row_name = old_cname;
  info->row_name_buf = old_cbuf;
  info->row_name_size = old_csize;
  mem_free_null(a, &info->col_name_index);
  mem_free_null(a, &info->row_name_index);
  *ncols = ndc;
  *nrows = nc;
  *sense = -s;
  ticks_charge(ticks, work);
  return 0;
}

int presolve_build_reduced_problem(vrnenv* env, vrnlp* lp) {
  vrnpresolveinfo* info = lp->presolve;
  vrnallocator* a = env->allocator;
  detclock* ticks = presolve_ticks(env);
  uint64_t work = 0;
  const bool dual_kept = info->dual_choice != -1;
  // Rows.
  int32_t nr = 0;
  for (int32_t i = 0; i < info->n_rows; ++i) {
    if (info->row_cnt[i] >= 0) {
      info->row_map[i] = nr;
      info->rhs[nr] = info->rhs[i];
      info->sense[nr] = info->sense[i];
      if (dual_kept && info->row_dual_lo != nullptr && info->row_dual_hi != nullptr) {
        info->row_dual_lo[nr] = info->row_dual_lo[i];
        info->row_dual_hi[nr] = info->row_dual_hi[i];
      }
      if (info->row_name != nullptr) info->row_name[nr] = info->row_name[i];
      ++nr;
    } else if (info->row_map[i] >= 0) {
      info->row_map[i] = -1;
    }
  }
  work += static_cast<uint64_t>(info->n_rows);
  // Columns: kept ones move down, their entries in live rows into fresh
  // arrays (segments need not lie in column order).
  const bool sos = false;
  int64_t total = 0;
  for (int32_t j = 0; j < info->n_cols; ++j) {
    if (!presolve_col_kept(info->col_cnt, info->col_flags, sos, j) || info->col_cnt[j] <= 0)
      continue;
    for (int64_t k = info->col_beg[j]; k < info->col_end[j]; ++k)
      total += info->row_cnt[info->col_ind[k]] > 0;
  }
  int32_t* nind = reduce_alloc<int32_t>(env, total);
  double* nval = reduce_alloc<double>(env, total);
  // Protected columns of the primal reduced problem (the dual's columns are
  // the primal rows: nothing to protect there).
  int32_t nprot = 0;
  int32_t* prot = info->col_flags != nullptr && info->dual_choice != 1
                      ? reduce_alloc<int32_t>(env, info->n_cols)
                      : nullptr;
  if (nind == nullptr || nval == nullptr ||
      (info->col_flags != nullptr && info->dual_choice != 1 && prot == nullptr)) {
    mem_free_null(a, &nind);
    mem_free_null(a, &nval);
    mem_free_null(a, &prot);
    return 1001;
  }
  int32_t nc = 0;
  int64_t nz = 0;
  for (int32_t j = 0; j < info->n_cols; ++j) {
    if (!presolve_col_kept(info->col_cnt, info->col_flags, sos, j)) continue;
    info->col_map[j] = nc;
    info->lb[nc] = info->lb[j];
    info->ub[nc] = info->ub[j];
    info->obj[nc] = info->obj[j];
    if (info->col_name != nullptr) info->col_name[nc] = info->col_name[j];
    const int64_t b = nz;
    if (info->col_cnt[j] > 0) {
      for (int64_t k = info->col_beg[j]; k < info->col_end[j]; ++k) {
        const int32_t i = info->col_ind[k];
        if (info->row_cnt[i] <= 0) continue;
        nind[nz] = info->row_map[i];
        nval[nz++] = info->col_val[k];
      }
      work += static_cast<uint64_t>(info->col_end[j] - info->col_beg[j]);
    }
    // Keep-flag columns are protected in the reduced problem too.
    if (prot != nullptr && (info->col_flags[j] & kReduceKeepFlags) != 0) prot[nprot++] = nc;
    info->col_beg[nc] = b;
    info->col_end[nc] = nz;
    info->col_len0[nc] = static_cast<int32_t>(nz - b);
    ++nc;
  }
  info->col_beg[nc] = nz;
  mem_free_null(a, &info->col_ind);
  mem_free_null(a, &info->col_val);
  info->col_ind = nind;
  info->col_val = nval;
  work += static_cast<uint64_t>(info->n_cols);
  if (nprot == 0) mem_free_null(a, &prot);
  double objsense = info->obj_sense;
  int rc = 0;
  if (info->dual_choice == 1) {
    rc = presolve_form_dual(env, info, &nc, &nr, &objsense);
    if (rc == 0) {
      nz = info->col_beg[nc];
      info->obj_sense = objsense;
    }
  } else {
    rc = presolve_resize_arrays(env, info, nc, nr, nz);
  }
  vrnnames* cnames = nullptr;
  vrnnames* rnames = nullptr;
  if (rc == 0 && info->col_name != nullptr) {
    cnames = names_create_from_arrays(env, &info->col_name, &info->col_name_buf, nc > 0 ? nc : 1,
                                      nc, info->col_name_size, info->col_name_size, 'x', &rc);
  }
  if (rc == 0 && info->row_name != nullptr) {
    rnames = names_create_from_arrays(env, &info->row_name, &info->row_name_buf, nr > 0 ? nr : 1,
                                      nr, info->row_name_size, info->row_name_size, 'c', &rc);
  }
  char* name = nullptr;
  if (rc == 0) {
    const char* src = lp->data->name != nullptr ? lp->data->name : "";
    const size_t n = strlen(src) + 1;
    name = static_cast<char*>(mem_malloc(a, n));
    if (name == nullptr) {
      rc = 1001;
    } else {
      memcpy(name, src, n);
    }
  }
  vrnlp* red = nullptr;
  if (rc == 0) {
    red = lp_create_from_arrays(env, &rc, &name, nc, nr, objsense < 0 ? -1 : 1, &info->obj,
                                &info->rhs, &info->sense, &info->col_beg, &info->col_len0,
                                &info->col_ind, &info->col_val, &info->lb, &info->ub, nullptr,
                                &cnames, &rnames, nc > 0 ? nc : 1, nr > 0 ? nr : 1,
                                nz > 0 ? nz : 1, nullptr);
  }
  if (rc != 0 || red == nullptr) {
    // The name stores go back to the record, which frees them. A store
    // never made leaves the record's arrays where they are.
    if (cnames != nullptr)
      names_get_internals(env, &cnames, &info->col_name, &info->col_name_buf, nullptr, nullptr,
                          nullptr, nullptr, nullptr);
    if (rnames != nullptr)
      names_get_internals(env, &rnames, &info->row_name, &info->row_name_buf, nullptr, nullptr,
                          nullptr, nullptr, nullptr);
    mem_free_null(a, &name);
    mem_free_null(a, &prot);
    ticks_charge(ticks, work);
    return rc != 0 ? rc : 1001;
  }
  info->presolved_lp = red;
  red->data->objoffset = info->obj_offset;
  red->data->structure = info->dual_choice == 1 ? 0 : lp->data->structure;
  if (lp->type == 4 && red->type == 0) red->type = 4;
  // The reduced problem no longer owns the arrays the record handed over.
  info->col_name_size = info->row_name_size = 0;
  if (prot != nullptr) {
    auto* rec = static_cast<vrnprotected*>(mem_calloc(a, 1, sizeof(vrnprotected)));
    if (rec == nullptr) {
      mem_free_null(a, &prot);
      ticks_charge(ticks, work);
      return 1001;
    }
    rec->count = nprot;
    rec->ind = prot;
    red->protected_cols = rec;
  }
  ticks_charge(ticks, work);
  return 0;
}

int presolve_release_work(vrnenv* env, vrnpresolveinfo* info, int keep_rowwise) {
  if (info == nullptr) return 0;
  vrnallocator* a = env->allocator;
  if (!keep_rowwise) {
    mem_free_null(a, &info->row_beg);
    mem_free_null(a, &info->row_end);
    mem_free_null(a, &info->row_ind);
    mem_free_null(a, &info->row_val);
  }
  mem_free_null(a, &info->row_act);
  info->row_act_len = 0;
  mem_free_null(a, &info->row_nint);
  mem_free_null(a, &info->col_round_mark);
  mem_free_null(a, &info->col_cum_mark);
  mem_free_null(a, &info->row_round_mark);
  mem_free_null(a, &info->row_cum_mark);
  mem_free_null(a, &info->col_round);
  mem_free_null(a, &info->col_cum);
  mem_free_null(a, &info->row_round);
  mem_free_null(a, &info->row_cum);
  info->track_mode = 0;
  presolve_free_scratch(env, info);
  mem_free_null(a, &info->ref_x);
  // The affine relation store belongs to the MIP side; the LP road has none.
  return 0;
}

void presolve_release_after_build(vrnenv* env, vrnpresolveinfo* info) {
  if (info == nullptr) return;
  vrnallocator* a = env->allocator;
  mem_free_null(a, &info->row_beg);
  mem_free_null(a, &info->row_end);
  mem_free_null(a, &info->row_ind);
  mem_free_null(a, &info->row_val);
  mem_free_null(a, &info->col_end);
  mem_free_null(a, &info->row_cnt);
  mem_free_null(a, &info->col_cnt);
  mem_free_null(a, &info->row_dual_lo);
  mem_free_null(a, &info->row_dual_hi);
  mem_free_null(a, &info->col_growth);
  mem_free_null(a, &info->col_flags);
}

int presolve_print_summary(vrnenv* env, vrnlp* lp, vrnpresolveinfo* info) {
  timer_stop(env, &info->timer);
  presolve_release_work(env, info, info->dual_choice != -1);
  const bool msg = presolve_messages_on(env);
  const char* word = "LP";
  const bool flag = info->rows_removed > 0 || info->rows_added > 0 || info->cols_removed > 0 ||
                    info->cols_added > 0 || info->coefs_modified > 0 || info->changes_a > 0 ||
                    info->changes_b > 0 || info->changes_c > 0 || info->changes_d > 0 ||
                    info->agg_substitutions > 0 || info->dual_choice == 1;
  if (!flag && info->col_mark != nullptr && info->bndstrenind != 1) {
    int64_t count = 0;
    for (int32_t j = 0; j < info->n_cols_orig; ++j) {
      count += info->orig_lb[j] <= -kPresolveInf && info->lb[j] > -kPresolveInf;
      count += info->orig_ub[j] >= kPresolveInf && info->ub[j] < kPresolveInf;
    }
    if (10 * count < info->n_cols_orig) mem_free_null(env->allocator, &info->col_mark);
  }
  bool run7 = flag || info->col_mark != nullptr || info->prepare_mode != 0 || info->symmetry > 0;
  if (run7) {
    if (msg) {
      const long long rr = info->rows_removed, cr = info->cols_removed;
      const long long ra = info->rows_added, ca = info->cols_added;
      if (info->preind != 0) {
        if (rr != 0 || cr != 0)
          chan_printf(env, env->chan_results, "%s Presolve eliminated %lld rows and %lld columns.\n",
                      word, rr, cr);
        if (ra != 0 || ca != 0)
          chan_printf(env, env->chan_results, "%s Presolve added %lld rows and %lld columns.\n",
                      word, ra, ca);
      } else {
        if (rr != 0 || cr != 0)
          chan_printf(env, env->chan_results,
                      "Reduced presolve eliminated %lld rows and %lld columns.\n", rr, cr);
        if (ra != 0 || ca != 0)
          chan_printf(env, env->chan_results, "Reduced presolve added %lld rows and %lld columns.\n",
                      ra, ca);
      }
      if (info->aggind != 0 && info->agg_substitutions != 0)
        chan_printf(env, env->chan_results, "Aggregator did %lld substitutions.\n",
                    static_cast<long long>(info->agg_substitutions));
    }
    int32_t rows_gone = 0, cols_gone = 0;
    for (int32_t i = 0; i < info->n_rows; ++i) rows_gone += info->row_cnt[i] < 0;
    for (int32_t j = 0; j < info->n_cols; ++j) cols_gone += info->col_cnt[j] < 0;
    info->rows_removed = rows_gone;
    info->cols_removed = cols_gone;
    ticks_charge(presolve_ticks(env), static_cast<uint64_t>(info->n_rows + info->n_cols));
    if (rows_gone == info->n_rows && cols_gone == info->n_cols &&
        (lp->data->lazycons == nullptr) && lp->benders == nullptr) {
      if (msg) chan_puts(env, env->chan_results, "All rows and columns eliminated.\n");
      info->presolved_lp = nullptr;
    } else {
      if (int rc = presolve_build_reduced_problem(env, lp)) return rc;
      if (msg) {
        int st = 0;
        vrnlp* red = info->presolved_lp;
        // Reporting is bookkeeping: it is not charged.
        ticks_suspend(env);
        const long long m = lp_num_rows(red), n = lp_num_cols(red);
        const long long z = lp_get_numnz(env, red, &st);
        ticks_resume(env);
        chan_printf(env, env->chan_results, "Reduced %s has %lld rows, %lld columns, and %lld nonzeros.\n",
                    word, m, n, z);
      }
    }
    presolve_release_after_build(env, info);
    if (flag || info->col_mark != nullptr) return 0;
  }
  if (info->prepare_mode == 0) {
    if (msg && (info->preind != 0 || info->aggind != 0))
      chan_printf(env, env->chan_results, "No %s presolve or aggregator reductions.\n", word);
    presolve_free(env, lp);
  }
  return 0;
}
