// Problem type from the model's parts, structure class, the advanced-start
// switch and the refactorization interval.
#include "problem/lp_util.h"

#include "mip/search/search.h"
#include "params/params.h"
#include "problem/lp_parts.h"
#include "runtime/ticks.h"

namespace {

struct RowTest {
  bool pass = true;
  bool zero = false;  // some right-hand side is 0
  bool one = false;   // some right-hand side is +-1
  int32_t ones = 0;   // right-hand sides +-1
};

RowTest row_test(const vrnlpdata* d) {
  RowTest t;
  for (int32_t i = 0; i < d->rows && t.pass; ++i) {
    const double b = d->rhs[i];
    if (d->sense[i] != 'E' || (b != 0.0 && b != 1.0 && b != -1.0)) {
      t.pass = false;
    } else if (b == 0.0) {
      t.zero = true;
    } else {
      t.one = true;
      ++t.ones;
    }
  }
  return t;
}

struct ColumnTest {
  bool pass = true;
  bool four = false;   // some column has exactly 4 entries
  int32_t common = 0;  // entry count of the other columns; -1 when they differ
  int32_t longest = 0;
};

ColumnTest column_test(const vrnlpdata* d, bool values) {
  ColumnTest t;
  bool first = true;
  for (int32_t j = 0; j < d->cols; ++j) {
    const int32_t n = d->matcnt[j];
    if (n > t.longest) t.longest = n;
    if (!values) continue;
    for (int64_t p = d->matbeg[j]; p < d->matbeg[j] + n; ++p) {
      if (d->matval[p] != 1.0 && d->matval[p] != -1.0) t.pass = false;
    }
    if (n == 4) {
      t.four = true;
    } else if (first) {
      t.common = n;
      first = false;
    } else if (t.common != n) {
      t.common = -1;
    }
  }
  return t;
}

}  // namespace

void lp_set_probtype(vrnlp* lp) {
  const bool integer = lp->data->ctype != nullptr;
  if (lp->qconstrs != nullptr) {
    lp->type = integer ? VRN_PROB_MIQCP : VRN_PROB_QCP;
  } else if (lp->quad != nullptr) {
    lp->type = integer ? VRN_PROB_MIQP : VRN_PROB_QP;
  } else {
    lp->type = integer ? VRN_PROB_MILP : VRN_PROB_LP;
  }
}

int32_t lp_structure_class(vrnlp* lp) {
  vrnlpdata* d = lp->data;
  if (d->structure != -1) return d->structure;
  d->structure = 0;
  if (d->ctype != nullptr || lp->linkrec != nullptr || lp->quad != nullptr ||
      lp->qconstrs != nullptr || d->scale_mode >= 0) {
    return 0;
  }
  const RowTest rows = row_test(d);
  const ColumnTest cols = column_test(d, rows.pass);
  if (rows.pass && cols.pass) {
    if (!rows.zero) {
      d->structure = 1;
    } else if (rows.one && cols.four) {
      d->structure = cols.common == rows.ones ? 6 : 2;
    } else {
      d->structure = rows.one ? 2 : 3;
    }
  } else if (cols.longest <= 3) {
    d->structure = cols.longest == 3 ? 5 : 4;
  }
  return d->structure;
}

void lp_apply_advind(vrnenv* env, vrnlp* lp) {
  int32_t advind = 1;
  param_get_int(env, VRN_PARAM_ADVIND, &advind);
  int flags = 0;
  if (advind == 0) {
    flags = 1;
  } else if (advind == 2 && lp_type_in(lp->type, (1u << 1) | (1u << 7) | (1u << 11))) {
    flags = 3;
  }
  if (flags == 0) return;
  ticks_suspend(env);
  lp_invalidate(env, lp, 67);
  mip_workspace_release(env, lp, flags);
  ticks_resume(env);
}

int param_refactor_interval(vrnenv* env, int32_t* interval, int32_t* automatic) {
  int32_t reinv = 0, def = 0, min = 0, max = 10000;
  param_get_int(env, VRN_PARAM_REINV, &reinv);
  param_info_int(env, VRN_PARAM_REINV, &def, &min, &max);
  const bool automatic_choice = reinv == 0;
  *interval = automatic_choice ? max : reinv - 1;
  if (automatic != nullptr) *automatic = automatic_choice ? 1 : 0;
  return 0;
}
