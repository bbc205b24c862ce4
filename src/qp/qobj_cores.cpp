// The routines behind the exported quadratic-objective functions: replacing
// Q wholesale, counting and reading it. Every routine brings the problem up
// to date first, so it sees every change made so far.
#include "params/params.h"
#include "problem/argcheck.h"
#include "problem/lp.h"
#include "problem/lp_parts.h"
#include "problem/lp_util.h"
#include "qp/qobj.h"
#include "runtime/check.h"
#include "runtime/env.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"

namespace {

const vrnqmatrix* matrix_of(const vrnlp* lp) {
  return lp->quad != nullptr ? lp->quad->qmat : nullptr;
}

// Drops the old Q and brings the model up to date before a new Q is built.
int start_replacement(vrnenv* env, vrnlp* lp) {
  qp_free_q(env, lp);
  lp_invalidate(env, lp, 26);
  return lp_flush_pending(env, lp);
}

int finish_replacement(vrnenv* env, vrnlp* lp, int rc, vrnqdata* q) {
  if (rc == 0) qp_attach(env, lp, &q);
  lp_set_probtype(lp);
  return rc;
}

}  // namespace

int qp_copy_quad(vrnenv* env, vrnlp* lp, const int64_t* qmatbeg, const int32_t* qmatcnt,
                 const int32_t* qmatind, const double* qmatval) {
  int rc = start_replacement(env, lp);
  const int32_t n = lp->data->cols;
  // The starts and counts decide where entries are read: they are checked
  // whether or not the data check asks for the values to be checked too.
  if (rc == 0) {
    rc = param_datacheck_on(env)
             ? api_check_sparse_counted(env, 'c', n, n, qmatbeg, qmatcnt, qmatind, qmatval)
             : api_check_sparse_counted_shape(env, 'c', n, n, qmatbeg, qmatcnt, qmatind);
  }
  vrnqdata* q = nullptr;
  if (rc == 0) rc = qp_build_general(env, n, qmatbeg, qmatcnt, qmatind, qmatval, &q);
  return finish_replacement(env, lp, rc, q);
}

int qp_copy_qpsep(vrnenv* env, vrnlp* lp, const double* qsepvec) {
  int rc = start_replacement(env, lp);
  const int32_t n = lp->data->cols;
  if (rc == 0 && param_datacheck_on(env)) rc = api_check_finite(env, n, qsepvec);
  vrnqdata* q = nullptr;
  if (rc == 0) rc = qp_build_diag(env, n, qsepvec, &q);
  return finish_replacement(env, lp, rc, q);
}

int qp_create_empty_q(vrnenv* env, vrnlp* lp) {
  int64_t cap = 0;
  if (int rc = param_get_long(env, VRN_PARAM_QPNZREADLIM, &cap)) return rc;
  if (cap <= 0) return 9021;
  vrnqdata* q = nullptr;
  const int32_t n = lp->data->cols;
  // An all-zero diagonal: the same record an all-empty column-wise Q
  // derives to.
  int rc = 0;
  if (n > 0) {
    double* zeros =
        static_cast<double*>(mem_calloc(env->allocator, static_cast<size_t>(n), sizeof(double)));
    if (zeros == nullptr) return 1001;
    rc = qp_build_diag(env, n, zeros, &q);
    mem_free_null(env->allocator, &zeros);
  } else {
    rc = qp_build_diag(env, 0, nullptr, &q);
  }
  if (rc == 0) qp_attach(env, lp, &q);
  return rc;
}

int qp_copy_q_from(vrnenv* env, vrnlp* target, const vrnlp* source) {
  if (source->quad == nullptr) return 0;
  vrnqdata* q = nullptr;
  int rc = qp_clone_record(env, source->quad, &q);
  if (rc == 0) {
    qp_attach(env, target, &q);
  } else {
    qp_free_q(env, target);
    lp_set_probtype(target);
  }
  return rc;
}

int64_t qp_num_qpnz(vrnenv* env, vrnlp* lp, int* status) {
  const int rc = lp_flush_pending(env, lp);
  if (status != nullptr) *status = rc;
  const vrnqmatrix* m = matrix_of(lp);
  if (rc != 0 || m == nullptr) return 0;
  if (m->qisdiag) return m->nqcols;
  int64_t n = 0;
  for (int32_t j = 0; j < m->qncols; ++j) n += m->qmatcnt[j];
  return n;
}

int32_t qp_num_quad(vrnenv* env, vrnlp* lp, int* status) {
  const int rc = lp_flush_pending(env, lp);
  if (status != nullptr) *status = rc;
  const vrnqmatrix* m = matrix_of(lp);
  return rc != 0 || m == nullptr ? 0 : m->nqcols;
}

int qp_get_coef(vrnenv* env, vrnlp* lp, int32_t i, int32_t j, double* coef) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  const int32_t n = lp->data->cols;
  if (i < 0 || j < 0 || i >= n || j >= n) return 1200;
  double v = 0.0;
  const vrnqmatrix* m = matrix_of(lp);
  if (m != nullptr && i < m->qncols && j < m->qncols) {
    if (m->qisdiag) {
      if (i == j) v = m->qdiag[j];
    } else if (const int64_t p = qp_find_entry(m, j, i); p >= 0) {
      v = m->qmatval[p];
    }
  }
  if (coef != nullptr) *coef = v;
  return 0;
}

int qp_get_quad(vrnenv* env, vrnlp* lp, int64_t* nzcnt, int64_t* qmatbeg, int32_t* qmatind,
                double* qmatval, int64_t space, int64_t* surplus, int32_t begin, int32_t end) {
  if (nzcnt != nullptr) *nzcnt = 0;
  if (surplus != nullptr) *surplus = 0;
  if (!lp_is_valid(lp)) return 1009;
  if (int rc = lp_flush_pending(env, lp)) return rc;
  if (!api_check_begin_end(env, "VRNgetquad", begin, end, 0, lp->data->cols)) return 1200;
  if (end < begin) return 0;
  const vrnqmatrix* m = matrix_of(lp);
  int64_t g = 0;
  for (int32_t j = begin; j <= end; ++j) {
    const int64_t start = g < space ? g : space;
    if (qmatbeg != nullptr) qmatbeg[j - begin] = m != nullptr ? start : 0;
    if (m == nullptr || j >= m->qncols) continue;
    auto put = [&](int32_t row, double value) {
      if (g < space) {
        if (qmatind != nullptr) qmatind[g] = row;
        if (qmatval != nullptr) qmatval[g] = value;
      }
      ++g;
    };
    if (m->qisdiag) {
      if (m->qdiag[j] != 0.0) put(j, m->qdiag[j]);
    } else {
      const int64_t b = m->qmatbeg[j];
      for (int64_t p = b; p < b + m->qmatcnt[j]; ++p) put(m->qmatind[p], m->qmatval[p]);
    }
  }
  ticks_charge(lp_ticks(env), static_cast<uint64_t>(end - begin + 1) + static_cast<uint64_t>(g));
  if (nzcnt != nullptr) *nzcnt = g < space ? g : space;
  if (surplus != nullptr) *surplus = space - g;
  return space - g < 0 ? 1207 : 0;
}
