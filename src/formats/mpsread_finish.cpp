// The steps after ENDATA: repeated entries refused, quadratic-constraint
// rows, user cuts, lazy constraints and indicator rows moved into their own
// objects, dropped rows removed from the matrix, and every array handed to
// the result with room for the caller's reserves.
#include <string.h>

#include "formats/assembly.h"
#include "formats/mpsread_internal.h"
#include "problem/lp.h"
#include "problem/names.h"
#include "qp/qcset.h"
#include "runtime/chan.h"
#include "runtime/env.h"
#include "runtime/err.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"
#include "varno.h"

namespace varno {

namespace {

// Rows selected by slot[i] >= 0, gathered row-wise in column order:
// begin (nslots + 1), columns and values.
struct RowGather {
  int64_t* begin = nullptr;
  int32_t* cols = nullptr;
  double* vals = nullptr;
};

bool gather_rows(MpsReader* r, const int32_t* slot, int32_t nslots, RowGather* g) {
  vrnenv* env = r->env;
  g->begin = static_cast<int64_t*>(mem_calloc(env->allocator, static_cast<size_t>(nslots) + 2, sizeof(int64_t)));
  if (g->begin == nullptr) return false;
  for (int64_t k = 0; k < r->nnz; ++k) {
    const int32_t s = slot[r->ind[k]];
    if (s >= 0) ++g->begin[s + 2];
  }
  for (int32_t s = 0; s < nslots; ++s) g->begin[s + 2] += g->begin[s + 1];
  const int64_t total = g->begin[nslots + 1];
  g->cols = static_cast<int32_t*>(mem_malloc(env->allocator, sizeof(int32_t) * static_cast<size_t>(total + 1)));
  g->vals = static_cast<double*>(mem_malloc(env->allocator, sizeof(double) * static_cast<size_t>(total + 1)));
  if (g->cols == nullptr || g->vals == nullptr) return false;
  for (int32_t j = 0; j < r->ncols; ++j) {
    for (int64_t k = r->beg[j]; k < r->beg[j + 1]; ++k) {
      const int32_t s = slot[r->ind[k]];
      if (s < 0) continue;
      const int64_t at = g->begin[s + 1]++;
      g->cols[at] = j;
      g->vals[at] = r->val[k];
    }
  }
  ticks_charge(lp_ticks(env), static_cast<uint64_t>(r->nnz));
  return true;
}

void free_gather(vrnenv* env, RowGather* g) {
  mem_free_null(env->allocator, &g->begin);
  mem_free_null(env->allocator, &g->cols);
  mem_free_null(env->allocator, &g->vals);
}

// Moves rows [first, end), or with indicators every row carrying one, into
// a new assembly buffer; the rows leave the linear rows.
vrnreadbuf* rows_to_readbuf(MpsReader* r, int32_t first, int32_t end, bool indicators,
                            bool* leaves) {
  vrnenv* env = r->env;
  int32_t* slot = static_cast<int32_t*>(mem_malloc(env->allocator, sizeof(int32_t) * (static_cast<size_t>(r->nrows) + 1)));
  if (slot == nullptr) return mps_fail(r, VRNERR_NO_MEMORY), nullptr;
  int32_t n = 0;
  for (int32_t i = 0; i < r->nrows; ++i) {
    const bool take = indicators ? r->indcol[i] != kNoIndicator : (i >= first && i < end);
    slot[i] = take ? n++ : -1;
  }
  RowGather g;
  vrnreadbuf* b = nullptr;
  if (!gather_rows(r, slot, n, &g)) {
    mps_fail(r, VRNERR_NO_MEMORY);
  } else {
    int st = 0;
    b = readbuf_create(env, n, g.begin[n], '?', indicators ? kReadbufIndicators : kReadbufRows, &st);
    if (b == nullptr) mps_fail(r, st);
    for (int32_t i = 0; b != nullptr && i < r->nrows; ++i) {
      const int32_t s = slot[i];
      if (s < 0) continue;
      const int rc = readbuf_add_row(env, b, names_get(r->rownames, i), g.begin[s + 1] - g.begin[s],
                                     g.cols + g.begin[s], g.vals + g.begin[s], r->sense[i], r->rhs[i]);
      if (rc != 0) {
        mps_fail(r, rc);
        readbuf_free(env, &b);
        break;
      }
      if (indicators) {
        b->indcols[s] = r->indcol[i];
        b->indtypes[s] = r->indkind[i];
        b->second[s] = 0.0;
      }
      leaves[i] = true;
    }
  }
  free_gather(env, &g);
  mem_free_null(env->allocator, &slot);
  return b;
}

void rows_to_quadratic(MpsReader* r, bool* leaves) {
  vrnenv* env = r->env;
  int32_t* slot = static_cast<int32_t*>(mem_malloc(env->allocator, sizeof(int32_t) * (static_cast<size_t>(r->nrows) + 1)));
  if (slot == nullptr) return (void)mps_fail(r, VRNERR_NO_MEMORY);
  for (int32_t i = 0; i < r->nrows; ++i) slot[i] = -1;
  for (int32_t q = 0; q < r->nqcon; ++q) slot[r->qcons[q].row] = q;
  RowGather g;
  int rc = gather_rows(r, slot, r->nqcon, &g) ? qcp_list_create(env, &r->qcs) : VRNERR_NO_MEMORY;
  for (int32_t q = 0; rc == 0 && q < r->nqcon; ++q) {
    const MpsQcon& c = r->qcons[q];
    const int64_t lin = g.begin[q + 1] - g.begin[q];
    const int64_t quad = c.end - c.first;
    if (lin > 2147483647 || quad > 2147483647) {
      rc = VRNERR_LIMITS_TOO_BIG;
      break;
    }
    rc = qcp_list_add(env, r->qcs, 0, static_cast<int32_t>(lin), static_cast<int32_t>(quad),
                      r->sense[c.row], r->rhs[c.row], g.cols + g.begin[q], g.vals + g.begin[q],
                      r->qci + c.first, r->qcj + c.first, r->qcv + c.first,
                      names_get(r->rownames, c.row));
    leaves[c.row] = true;
  }
  if (rc != 0) mps_fail(r, rc);
  free_gather(env, &g);
  mem_free_null(env->allocator, &slot);
}

// Quadratic-objective triplets to column-major arrays, rows ascending in
// each column, repeated pairs added together.
void build_qobj(MpsReader* r) {
  vrnenv* env = r->env;
  mpsread_result& o = r->res;
  const size_t nc = static_cast<size_t>(r->ncols) + 1;
  o.qbeg = static_cast<int64_t*>(mem_calloc(env->allocator, nc + 1, sizeof(int64_t)));
  o.qcnt = static_cast<int32_t*>(mem_calloc(env->allocator, nc, sizeof(int32_t)));
  o.qind = static_cast<int32_t*>(mem_malloc(env->allocator, sizeof(int32_t) * static_cast<size_t>(r->nq)));
  o.qval = static_cast<double*>(mem_malloc(env->allocator, sizeof(double) * static_cast<size_t>(r->nq)));
  if (o.qbeg == nullptr || o.qcnt == nullptr || o.qind == nullptr || o.qval == nullptr) {
    mps_fail(r, VRNERR_NO_MEMORY);
    return;
  }
  for (int64_t k = 0; k < r->nq; ++k) ++o.qbeg[r->qj[k] + 1];
  for (int32_t j = 0; j < r->ncols; ++j) o.qbeg[j + 1] += o.qbeg[j];
  int64_t* fill = o.qbeg;  // reused as write cursors, restored below
  for (int64_t k = 0; k < r->nq; ++k) {
    const int64_t at = fill[r->qj[k]]++;
    o.qind[at] = r->qi[k];
    o.qval[at] = r->qv[k];
  }
  for (int32_t j = r->ncols; j > 0; --j) o.qbeg[j] = o.qbeg[j - 1];
  o.qbeg[0] = 0;
  int64_t w = 0;
  for (int32_t j = 0; j < r->ncols; ++j) {
    const int64_t first = o.qbeg[j];
    const int64_t end = o.qbeg[j + 1];
    sort_ints_with_values(end - first, o.qind + first, o.qval + first, lp_ticks(env));
    o.qbeg[j] = w;
    for (int64_t k = first; k < end; ++k) {
      if (w > o.qbeg[j] && o.qind[w - 1] == o.qind[k]) {
        o.qval[w - 1] += o.qval[k];
      } else {
        o.qind[w] = o.qind[k];
        o.qval[w] = o.qval[k];
        ++w;
      }
    }
    o.qcnt[j] = static_cast<int32_t>(w - o.qbeg[j]);
  }
  o.qbeg[r->ncols] = w;
  o.qnnz = w;
}

// Moves an owned pointer from the reading's state into the result.
template <class T>
void take(T** to, T** from) {
  *to = *from;
  *from = nullptr;
}

// A copy of s in a block of its own.
char* dup_string(vrnenv* env, const char* s) {
  const size_t n = strlen(s) + 1;
  char* p = static_cast<char*>(mem_malloc(env->allocator, n));
  if (p != nullptr) memcpy(p, s, n);
  return p;
}

}  // namespace

void mpsread_finish(MpsReader* r) {
  vrnenv* env = r->env;
  vrnallocator* a = env->allocator;
  // 1. Repeated rows within a column.
  for (int32_t j = 0; j < r->ncols; ++j) {
    const int64_t first = r->beg[j];
    const int64_t n = r->beg[j + 1] - first;
    sort_ints_with_values(n, r->ind + first, r->val + first, lp_ticks(env));
    for (int64_t k = first + 1; k < first + n; ++k) {
      if (r->ind[k] == r->ind[k - 1]) {
        reader_error(env, VRNERR_COL_ROW_REPEATS, names_get(r->colnames, j), names_get(r->rownames, r->ind[k]));
        mps_fail(r, -VRNERR_COL_ROW_REPEATS);
      }
    }
  }
  if (r->status != 0) return;
  bool* leaves = static_cast<bool*>(mem_calloc(a, static_cast<size_t>(r->nrows) + 1, sizeof(bool)));
  if (leaves == nullptr) return (void)mps_fail(r, VRNERR_NO_MEMORY);
  for (int32_t i = 0; i < r->nrows; ++i) leaves[i] = r->sense[i] == 'N';
  // 2, 3. Rows that become other objects.
  if (r->nqcon > 0) rows_to_quadratic(r, leaves);
  if (r->status == 0 && r->ucut_end > r->ucut_first) {
    r->res.usercuts = rows_to_readbuf(r, r->ucut_first, r->ucut_end, false, leaves);
  }
  if (r->status == 0 && r->lazy_end > r->lazy_first) {
    r->res.lazycons = rows_to_readbuf(r, r->lazy_first, r->lazy_end, false, leaves);
  }
  if (r->status == 0 && r->nind > 0) r->res.indicators = rows_to_readbuf(r, 0, 0, true, leaves);
  // 4. The RHS name.
  if (r->status == 0 && r->rhsname[0] == '\0') {
    if (names_find(r->colnames, "rhs") < 0) {
      strcpy(r->rhsname, "rhs");
      chan_printf(env, env->chan_warning, "Warning:  Blank RHS name changed to 'rhs'.\n");
    } else {
      chan_printf(env, env->chan_warning, "Warning:  Blank RHS name unchanged.  Column with ");
      chan_printf(env, env->chan_warning, "name 'rhs' already exists.\n");
    }
  }
  // 6. Repeated column names.
  int64_t repeats = 0;
  for (int32_t j = 0; r->status == 0 && j < r->ncols; ++j) {
    const char* name = names_get(r->colnames, j);
    if (names_find(r->colnames, name) != j) {
      if (repeats < kReaderWarnLimit) reader_error(env, VRNERR_COL_REPEATS, name);
      ++repeats;
    }
  }
  if (repeats > 0) {
    if (repeats > kReaderWarnLimit) {
      reader_error(env, VRNERR_COL_REPEAT_PRINT, static_cast<long long>(repeats - kReaderWarnLimit));
    }
    mps_fail(r, -VRNERR_COL_REPEATS);
  }
  if (r->status == 0 && r->nnz > 9223372036800000000LL - r->nranged) mps_fail(r, VRNERR_TOO_MANY_COEFFS);
  if (r->status != 0) {
    mem_free_null(a, &leaves);
    return;
  }
  // Row map: new positions of the rows that stay.
  int32_t* map = static_cast<int32_t*>(mem_malloc(a, sizeof(int32_t) * (static_cast<size_t>(r->nrows) + 1)));
  if (map == nullptr) {
    mem_free_null(a, &leaves);
    return (void)mps_fail(r, VRNERR_NO_MEMORY);
  }
  int32_t kept = 0;
  for (int32_t i = 0; i < r->nrows; ++i) map[i] = leaves[i] ? -1 : kept++;
  mem_free_null(a, &leaves);
  int64_t w = 0;
  for (int32_t j = 0; j < r->ncols; ++j) {
    const int64_t first = r->beg[j];
    const int64_t end = r->beg[j + 1];
    r->beg[j] = w;
    for (int64_t k = first; k < end; ++k) {
      const int32_t m = map[r->ind[k]];
      if (m < 0) continue;
      r->ind[w] = m;
      r->val[w] = r->val[k];
      ++w;
    }
  }
  r->beg[r->ncols] = w;
  r->nnz = w;
  // 7. Rows compacted, names with them.
  for (int32_t i = 0; i < r->nrows; ++i) {
    const int32_t m = map[i];
    if (m < 0) continue;
    r->sense[m] = r->sense[i];
    r->rhs[m] = r->rhs[i];
    r->range[m] = r->range[i];
  }
  names_delete_marked(env, r->rownames, map);
  mem_free_null(a, &map);
  const int32_t old_rows = r->nrows;
  r->nrows = kept;
  (void)old_rows;
  if (r->nranged == 0) mem_free_null(a, &r->range);
  // 9. Arrays trimmed to their counts plus the reserves.
  const int64_t rows_room = static_cast<int64_t>(r->nrows) + r->rowres;
  const int64_t cols_room = static_cast<int64_t>(r->ncols) + r->colres + r->nranged + 1;
  const int64_t nz_room = r->nnz + r->nzres + r->nranged + 1;
  if (mps_resize(env, &r->sense, rows_room) != 0 || mps_resize(env, &r->rhs, rows_room) != 0 ||
      (r->range != nullptr && mps_resize(env, &r->range, rows_room) != 0) ||
      mps_resize(env, &r->obj, cols_room) != 0 || mps_resize(env, &r->lb, cols_room) != 0 ||
      mps_resize(env, &r->ub, cols_room) != 0 || mps_resize(env, &r->ctype, cols_room) != 0 ||
      mps_resize(env, &r->beg, cols_room + 1) != 0 || mps_resize(env, &r->ind, nz_room) != 0 ||
      mps_resize(env, &r->val, nz_room) != 0) {
    return (void)mps_fail(r, VRNERR_NO_MEMORY);
  }
  mpsread_result& o = r->res;
  o.matcnt = static_cast<int32_t*>(mem_malloc(a, sizeof(int32_t) * static_cast<size_t>(cols_room)));
  if (o.matcnt == nullptr) return (void)mps_fail(r, VRNERR_NO_MEMORY);
  for (int32_t j = 0; j < r->ncols; ++j) o.matcnt[j] = static_cast<int32_t>(r->beg[j + 1] - r->beg[j]);
  // 11. Indicator columns become binary.
  if (o.indicators != nullptr) {
    const int rc = reader_check_indicator_vars(env, names_array(r->colnames), o.indicators->indcols,
                                               o.indicators->rows, r->ctype, r->lb, r->ub);
    if (rc != 0) return (void)mps_fail(r, rc);
  }
  // 12, 13.
  if (r->empty_field) chan_printf(env, env->chan_warning, "Warning:  Empty numeric fields read as zeros.\n");
  for (int32_t k = 1; k < r->nobjs; ++k) {
    mpsread_objective* ob = &r->objs[k];
    int32_t n = 0;
    for (int32_t q = 0; q < ob->nnz; ++q) {
      if (ob->vals[q] == 0.0) continue;
      ob->cols[n] = ob->cols[q];
      ob->vals[n] = ob->vals[q];
      ++n;
    }
    ob->nnz = n;
  }
  if (r->nq > 0) {
    build_qobj(r);
    if (r->status != 0) return;
  }
  // 14. Hand-over.
  o.probname = dup_string(env, r->probname);
  o.rhsname = dup_string(env, r->rhsname);
  o.rngname = dup_string(env, r->rngname);
  o.bndname = dup_string(env, r->bndname);
  if (o.probname == nullptr || o.rhsname == nullptr || o.rngname == nullptr || o.bndname == nullptr) {
    return (void)mps_fail(r, VRNERR_NO_MEMORY);
  }
  o.objsen = r->objsen;
  o.objconst = r->objs[0].constant;
  o.nobjs = r->nobjs;
  r->nobjs = 0;
  take(&o.objs, &r->objs);
  take(&o.objnames, &r->objnames);
  o.rows = r->nrows;
  take(&o.sense, &r->sense);
  take(&o.rhs, &r->rhs);
  take(&o.range, &r->range);
  names_get_internals(env, &r->rownames, &o.rownames, &o.rownamebuf, nullptr, nullptr, nullptr,
                      nullptr, nullptr);
  o.cols = r->ncols;
  take(&o.obj, &r->obj);
  take(&o.lb, &r->lb);
  take(&o.ub, &r->ub);
  take(&o.ctype, &r->ctype);
  names_get_internals(env, &r->colnames, &o.colnames, &o.colnamebuf, nullptr, nullptr, nullptr,
                      nullptr, nullptr);
  take(&o.matbeg, &r->beg);
  take(&o.matind, &r->ind);
  take(&o.matval, &r->val);
  o.nnz = r->nnz;
  if (r->nsos > 0) {
    o.nsos = r->nsos;
    o.nsosmembers = r->nmem;
    take(&o.sostype, &r->sostype);
    take(&o.sosbeg, &r->sosbeg);
    take(&o.sosind, &r->sosind);
    take(&o.soswt, &r->soswt);
    take(&o.sosnames, &r->sosnames);
  }
  if (qcp_num_qconstrs(r->qcs) > 0) take(&o.qcs, &r->qcs);
  o.npwl = r->npwl;
  r->npwl = 0;
  take(&o.pwl, &r->pwl);
}

}  // namespace varno
