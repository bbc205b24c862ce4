// Information of the solves of the last multi-objective run, by item and by
// the kind of value each item holds.
#include "model/multiobj.h"
#include "problem/lp.h"
#include "runtime/mem.h"

namespace {

// Which getter takes which kind.
constexpr unsigned kTakesInt = 1u << VRN_MOITEM_INT;
constexpr unsigned kTakesDim = 1u << VRN_MOITEM_DIM;
constexpr unsigned kTakesCnt = 1u << VRN_MOITEM_CNT;
constexpr unsigned kTakesDbl = 1u << VRN_MOITEM_DBL;

// The solve's record of item, or 1200 / 1217.
int find(const vrnlp* lp, int solve, int item, unsigned takes, const vrnmultiobjsolve** out) {
  if (item < 0 || item >= kMultiobjItems) return 1200;
  const vrnmultiobjwork* run = lp->multiobj_work;
  if (run == nullptr || solve < 0 || solve >= run->nsolves) return 1217;
  if ((takes & (1u << multiobj_item_kind(item))) == 0) return 1217;
  const vrnmultiobjsolve* s = &run->solves[solve];
  if ((s->present & (1u << item)) == 0) return 1217;
  *out = s;
  return 0;
}

}  // namespace

vrnmoitemkind multiobj_item_kind(int item) {
  switch (item) {
    case 0:
    case 1:
    case 18:
      return VRN_MOITEM_INT;
    case 17:
    case 20:
      return VRN_MOITEM_DIM;
    case 2:
    case 3:
    case 14:
    case 15:
      return VRN_MOITEM_DBL;
    default:
      return VRN_MOITEM_CNT;
  }
}

int multiobj_get_num_solves(const vrnlp* lp) {
  return lp->multiobj_work == nullptr ? 0 : lp->multiobj_work->nsolves;
}

int multiobj_get_intinfo(vrnlp* lp, int solve, int* out, int item) {
  const vrnmultiobjsolve* s = nullptr;
  if (int rc = find(lp, solve, item, kTakesInt | kTakesDim | kTakesCnt, &s)) return rc;
  return api_narrow_checked(s->ivalue[item], out);
}

int multiobj_get_longinfo(vrnlp* lp, int solve, int64_t* out, int item) {
  const vrnmultiobjsolve* s = nullptr;
  if (int rc = find(lp, solve, item, kTakesInt | kTakesDim | kTakesCnt, &s)) return rc;
  *out = s->ivalue[item];
  return 0;
}

int multiobj_get_dblinfo(vrnlp* lp, int solve, double* out, int item) {
  const vrnmultiobjsolve* s = nullptr;
  if (int rc = find(lp, solve, item, kTakesDbl, &s)) return rc;
  *out = s->dvalue[item];
  return 0;
}

int multiobj_get_cntinfo(vrnlp* lp, int solve, int64_t* out, int item) {
  const vrnmultiobjsolve* s = nullptr;
  if (int rc = find(lp, solve, item, kTakesCnt, &s)) return rc;
  *out = s->ivalue[item];
  return 0;
}

int multiobj_get_diminfo(vrnlp* lp, int solve, int32_t* out, int item) {
  const vrnmultiobjsolve* s = nullptr;
  if (int rc = find(lp, solve, item, kTakesDim, &s)) return rc;
  *out = int32_t(s->ivalue[item]);
  return 0;
}
