// Building and attaching the quadratic objective, the quadratic constraints
// and the special ordered sets of a model read from a file.
#include "io/fileentry_install_quad.h"

#include "formats/assembly.h"
#include "formats/lpcoll.h"
#include "formats/lpread_model.h"
#include "formats/mpsread.h"
#include "mip/sos.h"
#include "problem/lp.h"
#include "problem/lp_util.h"
#include "problem/names.h"
#include "qp/qcset.h"
#include "qp/qobj.h"
#include "runtime/env.h"
#include "runtime/mem.h"
#include "runtime/sort.h"

namespace {

// Names of a reader's name store as an array (NULL entries for defaults).
int name_array(vrnenv* env, const vrnnames* store, int32_t n, const char*** out) {
  *out = nullptr;
  if (store == nullptr || n <= 0) return 0;
  *out =
      static_cast<const char**>(mem_malloc(env->allocator, sizeof(char*) * static_cast<size_t>(n)));
  if (*out == nullptr) return 1001;
  for (int32_t i = 0; i < n; ++i) (*out)[i] = names_get(store, i);
  return 0;
}

int build_sos(vrnenv* env, int32_t cols, int32_t nsets, int64_t nmembers, const char* types,
              const int64_t* begins, const int32_t* members, const double* weights,
              const vrnnames* names, vrnsos** out) {
  if (nsets <= 0) return 0;
  const char** list = nullptr;
  int rc = name_array(env, names, nsets, &list);
  if (rc == 0) {
    rc = sos_store_build(env, cols, nsets, nmembers, types, begins, members, weights, list, out);
  }
  mem_free_null(env->allocator, &list);
  return rc;
}

int build_qcs(vrnenv* env, const vrnqconstrset* set, int symcheck, vrnqconstrset** out) {
  if (set == nullptr || set->count == 0) return 0;
  return qcp_set_copy(env, out, set, symcheck);
}

// The objective triplets of an LP file as a column-wise symmetric matrix: a
// diagonal term (i, i, v) is Q(i,i) = v, an off-diagonal term (i, j, v)
// gives Q(i,j) and Q(j,i) v/2 each; repeated positions add up.
int build_lp_objective(vrnenv* env, int32_t cols, const vrnlpqterms& t, vrnqdata** out) {
  int64_t total = 0;
  for (int32_t k = 0; k < t.count; ++k) total += t.col1[k] == t.col2[k] ? 1 : 2;
  vrnallocator* a = env->allocator;
  const size_t n = static_cast<size_t>(total > 0 ? total : 1);
  int64_t* keys = static_cast<int64_t*>(mem_malloc(a, sizeof(int64_t) * n));
  double* vals = static_cast<double*>(mem_malloc(a, sizeof(double) * n));
  int32_t* ind = static_cast<int32_t*>(mem_malloc(a, sizeof(int32_t) * n));
  int64_t* beg = static_cast<int64_t*>(
      mem_calloc(a, static_cast<size_t>(cols > 0 ? cols : 1), sizeof(int64_t)));
  int32_t* cnt = static_cast<int32_t*>(
      mem_calloc(a, static_cast<size_t>(cols > 0 ? cols : 1), sizeof(int32_t)));
  int rc = keys && vals && ind && beg && cnt ? 0 : 1001;
  if (rc == 0) {
    // Key: column in the high half, row in the low half.
    int64_t e = 0;
    auto put = [&](int32_t row, int32_t col, double v) {
      keys[e] = (static_cast<int64_t>(col) << 32) | static_cast<uint32_t>(row);
      vals[e++] = v;
    };
    for (int32_t k = 0; k < t.count; ++k) {
      const int32_t i = t.col1[k], j = t.col2[k];
      if (i == j) {
        put(i, i, t.coef[k]);
      } else {
        put(i, j, 0.5 * t.coef[k]);
        put(j, i, 0.5 * t.coef[k]);
      }
    }
    sort_long_asc_with_8(total, keys, vals, lp_ticks(env));
    int64_t m = 0;
    for (int64_t k = 0; k < total; ++k) {
      if (m > 0 && keys[m - 1] == keys[k]) {
        vals[m - 1] += vals[k];
        continue;
      }
      keys[m] = keys[k];
      vals[m++] = vals[k];
    }
    for (int64_t k = 0; k < m; ++k) {
      const int32_t col = static_cast<int32_t>(keys[k] >> 32);
      ind[k] = static_cast<int32_t>(keys[k] & 0xffffffff);
      ++cnt[col];
    }
    int64_t start = 0;
    for (int32_t j = 0; j < cols; ++j) {
      beg[j] = start;
      start += cnt[j];
    }
    rc = qp_build_general(env, cols, beg, cnt, ind, vals, out);
  }
  mem_free_null(a, &keys);
  mem_free_null(a, &vals);
  mem_free_null(a, &ind);
  mem_free_null(a, &beg);
  mem_free_null(a, &cnt);
  return rc;
}

// A failed part takes the parts built before it along.
int finish(vrnenv* env, int rc, fileentry_quadparts* parts) {
  if (rc != 0) fileentry_quad_free(env, parts);
  return rc;
}

}  // namespace

int fileentry_quad_from_mps(vrnenv* env, const mpsread_result& r, fileentry_quadparts* parts) {
  int rc = 0;
  if (r.qnnz > 0) rc = qp_build_general(env, r.cols, r.qbeg, r.qcnt, r.qind, r.qval, &parts->quad);
  if (rc == 0) rc = build_qcs(env, r.qcs, 1, &parts->qcs);
  if (rc == 0) {
    rc = build_sos(env, r.cols, r.nsos, r.nsosmembers, r.sostype, r.sosbeg, r.sosind, r.soswt,
                   r.sosnames, &parts->sos);
  }
  return finish(env, rc, parts);
}

int fileentry_quad_from_lp(vrnenv* env, const lpread_model& m, fileentry_quadparts* parts) {
  const int32_t cols = names_count(m.columns) < 0 ? 0 : names_count(m.columns);
  int rc = 0;
  if (m.qobj != nullptr && m.qobj->count > 0) {
    rc = build_lp_objective(env, cols, *m.qobj, &parts->quad);
  }
  if (rc == 0) rc = build_qcs(env, m.qcons, 0, &parts->qcs);
  const vrnreadbuf* s = m.sos;
  if (rc == 0 && s != nullptr && s->rows > 0) {
    rc = build_sos(env, cols, s->rows, s->begin[s->rows], s->sostypes, s->begin, s->indices,
                   s->values, s->names, &parts->sos);
  }
  return finish(env, rc, parts);
}

void fileentry_quad_attach(vrnenv* env, vrnlp* lp, fileentry_quadparts* parts) {
  sos_store_free(env, &lp->data->sos);
  lp->data->sos = parts->sos;
  parts->sos = nullptr;
  lp_invalidate(env, lp, 12);
  qp_attach(env, lp, &parts->quad);
  qcp_attach(env, lp, &parts->qcs);
  lp_set_probtype(lp);
}

void fileentry_quad_free(vrnenv* env, fileentry_quadparts* parts) {
  qp_record_free(env, &parts->quad);
  qcp_set_free(env, &parts->qcs);
  sos_store_free(env, &parts->sos);
}
