// The MPS sections QMATRIX, QUADOBJ and QCMATRIX: triplets of the quadratic
// objective and of quadratic constraints, kept until the whole file is read.
#include <string.h>

#include "formats/mpsread_internal.h"
#include "problem/names.h"
#include "runtime/chan.h"
#include "runtime/env.h"
#include "runtime/err.h"
#include "varno.h"

namespace varno {

namespace {

bool add_triplet(MpsReader* r, int64_t* n, int64_t* cap, int32_t** a, int32_t** b, double** v,
                 int32_t i, int32_t j, double x) {
  if (*n == *cap) {
    const int64_t next = *cap == 0 ? 1024 : 2 * *cap;
    if (mps_resize(r->env, a, next) != 0 || mps_resize(r->env, b, next) != 0 ||
        mps_resize(r->env, v, next) != 0) {
      mps_fail(r, VRNERR_NO_MEMORY);
      return false;
    }
    *cap = next;
  }
  (*a)[*n] = i;
  (*b)[*n] = j;
  (*v)[*n] = x;
  ++*n;
  return true;
}

// Header of QCMATRIX: the row must be an ordinary row with sense E, L or G.
// A ranged or free row has no single sense and right-hand side for the
// constraint, so it is refused here rather than silently left linear.
bool open_qcmatrix(MpsReader* r) {
  reader_get_name(r->env, r->line + 8, r->frow1, r->cls, r->lineno, &r->truncations);
  if (r->frow1[0] == '\0') return mps_fail_line(r, VRNERR_NO_ROW_NAME), false;
  const int32_t i = names_find(r->rownames, r->frow1);
  if (i < 0) {
    if (mps_find_objective(r, r->frow1) >= 0) return mps_fail_line(r, VRNERR_QUAD_IN_ROW), false;
    return mps_fail(r, reader_report_status(r->env, VRNERR_ROW_UNKNOWN, r->frow1, r->lineno)), false;
  }
  if (i >= r->nordinary || r->sense[i] == 'R' || r->sense[i] == 'N') {
    return mps_fail_line(r, VRNERR_QUAD_IN_ROW), false;
  }
  for (int32_t q = 0; q < r->nqcon; ++q) {
    if (r->qcons[q].row == i) return mps_fail(r, reader_error(r->env, VRNERR_ROW_REPEATS, r->frow1)), false;
  }
  if (r->nqcon == r->qconcap) {
    const int64_t next = 2 * static_cast<int64_t>(r->qconcap) + 8;
    if (next > 2147483647 || mps_resize(r->env, &r->qcons, next) != 0) {
      return mps_fail(r, VRNERR_NO_MEMORY), false;
    }
    r->qconcap = static_cast<int32_t>(next);
  }
  r->qcons[r->nqcon++] = MpsQcon{i, r->nqc, r->nqc};
  return true;
}

}  // namespace

void mpsread_quadratic(MpsReader* r) {
  vrnenv* env = r->env;
  int64_t warnings = 0;
  while (r->status == 0 && (mps_header_is(r, "QMATRIX") || mps_header_is(r, "QUADOBJ") ||
                            mps_header_is(r, "QCMATRIX"))) {
    const bool qc = mps_header_is(r, "QCMATRIX");
    const bool mirror = mps_header_is(r, "QUADOBJ");
    if (qc) {
      if (!open_qcmatrix(r)) return;
    } else {
      const char* rest = reader_skip_space(r->line + (mirror ? 7 : 7));
      if ((r->cls[static_cast<unsigned char>(*rest)] & kClassField) != 0) {
        chan_printf(env, env->chan_warning, "Warning:  Line %lld row name ignored\n",
                    static_cast<long long>(r->lineno));
      }
    }
    while (mps_next(r) && mps_is_data(r)) {
      const char* pos = reader_get_name(env, r->line, r->fcol, r->cls, r->lineno, &r->truncations);
      pos = reader_get_name(env, pos, r->frow2, r->cls, r->lineno, &r->truncations);
      reader_get_number_field(env, pos, r->fnum1, r->cls, r->lineno, &r->truncations);
      const int32_t i = names_find(r->colnames, r->fcol);
      const int32_t j = i < 0 ? -1 : names_find(r->colnames, r->frow2);
      if (i < 0 || j < 0) {
        if (warnings++ < kReaderWarnLimit) {
          chan_printf(env, env->chan_warning, "Warning, line %lld:  '%s' is not a variable.\n",
                      static_cast<long long>(r->lineno), i < 0 ? r->fcol : r->frow2);
        }
        continue;
      }
      double v = 0.0;
      if (mps_number(r, r->fnum1, &v) != 0) return;
      if (qc) {
        if (!add_triplet(r, &r->nqc, &r->qccap, &r->qci, &r->qcj, &r->qcv, i, j, v)) return;
        r->qcons[r->nqcon - 1].end = r->nqc;
      } else {
        if (!add_triplet(r, &r->nq, &r->qcap, &r->qi, &r->qj, &r->qv, i, j, v)) return;
        if (mirror && i != j && !add_triplet(r, &r->nq, &r->qcap, &r->qi, &r->qj, &r->qv, j, i, v)) {
          return;
        }
      }
    }
  }
  if (warnings > kReaderWarnLimit) {
    chan_printf(env, env->chan_warning, "%lld quadratic matrix warnings not printed.\n",
                static_cast<long long>(warnings - kReaderWarnLimit));
  }
}

}  // namespace varno
