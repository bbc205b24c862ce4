// Reading the quadratic constraints of a problem: one constraint's data in
// normal form, and the names.
#include <string.h>

#include "problem/lp.h"
#include "problem/names.h"
#include "qp/qcset.h"

namespace {

// One part of a constraint into the caller's buffers: space 0 with a
// surplus pointer only reports the shortfall; a positive space needs the
// count, the buffers and the surplus.
template <class Count, class Space>
int deliver(int32_t have, Count* count, Space space, Space* surplus, bool buffers_given,
            int64_t* copied) {
  *copied = 0;
  if (space == 0) {
    if (surplus == nullptr) return 0;
    *surplus = static_cast<Space>(-have);
    return have > 0 ? 1207 : 0;
  }
  if (count == nullptr || surplus == nullptr || !buffers_given) return 1004;
  const int64_t n = have < space ? have : space;
  *copied = n;
  *surplus = static_cast<Space>(space - have);
  *count = static_cast<Count>(n);
  return space - have < 0 ? 1207 : 0;
}

}  // namespace

int qcp_problem_count(const vrnlp* lp) {
  return lp_is_valid(lp) ? qcp_num_qconstrs(lp->qconstrs) : 0;
}

int qcp_get_qconstr(vrnenv* env, vrnlp* lp, int32_t* linnz, int32_t* quadnz, double* rhs,
                    char* sense, int32_t* linind, double* linval, int32_t linspace,
                    int32_t* linsurplus, int32_t* quadrow, int32_t* quadcol, double* quadval,
                    int64_t quadspace, int64_t* quadsurplus, int32_t which) {
  if (linsurplus != nullptr) *linsurplus = 0;
  if (linnz != nullptr) *linnz = 0;
  if (quadsurplus != nullptr) *quadsurplus = 0;
  if (quadnz != nullptr) *quadnz = 0;
  if (int rc = lp_flush_pending(env, lp)) return rc;
  const vrnqconstr& q = lp->qconstrs->items[which];
  if (rhs != nullptr) *rhs = q.rhs;
  if (sense != nullptr) *sense = q.sense;
  int64_t nlin = 0, nquad = 0;
  int rc =
      deliver(q.linnz, linnz, linspace, linsurplus, linind != nullptr && linval != nullptr, &nlin);
  if (rc == 1004) return rc;
  const int rq = deliver(q.quadnz, quadnz, quadspace, quadsurplus,
                         quadrow != nullptr && quadcol != nullptr && quadval != nullptr, &nquad);
  if (rq == 1004) return rq;
  if (rc == 0) rc = rq;
  if (nlin > 0) {
    memcpy(linind, q.linind, sizeof(int32_t) * static_cast<size_t>(nlin));
    memcpy(linval, q.linval, sizeof(double) * static_cast<size_t>(nlin));
  }
  if (nquad > 0) {
    memcpy(quadrow, q.quadrow, sizeof(int32_t) * static_cast<size_t>(nquad));
    memcpy(quadcol, q.quadcol, sizeof(int32_t) * static_cast<size_t>(nquad));
    memcpy(quadval, q.quadval, sizeof(double) * static_cast<size_t>(nquad));
  }
  return rc;
}

int qcp_find_qconstr(vrnenv* env, vrnlp* lp, const char* name, int32_t* index) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  if (!lp_is_valid(lp) || lp->qconstrs == nullptr) return 1210;
  const int k = names_find(lp->qconstrs->names, name);
  if (k < 0) return 1210;
  *index = k;
  return 0;
}

int qcp_get_name(vrnenv* env, vrnlp* lp, char* buf, int64_t size, int64_t* surplus, int32_t which) {
  if (surplus != nullptr) *surplus = 0;
  if (int rc = lp_flush_pending(env, lp)) return rc;
  if (which < 0 || which >= qcp_problem_count(lp)) return 1200;
  if (lp->qconstrs->names == nullptr) return 1219;
  return names_copy_out(lp->qconstrs->names, buf, size, surplus, which);
}
