// Constraints that neither an LP nor an MPS file can carry, found before
// any file is made: a file written without them, or with text the readers
// refuse, would not read back as the model.
#include <initializer_list>

#include "formats/unwritable.h"
#include "mip/cutsets.h"
#include "model/gc_store.h"
#include "problem/lp.h"
#include "qp/qcset.h"

namespace {

bool sense_readable(char s) { return s == 'L' || s == 'G' || s == 'E'; }

}  // namespace

bool model_parts_unwritable(const vrnlp* lp) {
  // Senses are checked on adding only with data checking on.
  const vrnqconstrset* qcs = lp->qconstrs;
  for (int32_t r = 0; qcs != nullptr && r < qcs->count; ++r) {
    if (!sense_readable(qcs->items[r].sense)) return true;
  }
  for (const vrnrowset* set : {lp->data->usercuts, lp->data->lazycons}) {
    for (int32_t r = 0; set != nullptr && r < set->count; ++r) {
      if (!sense_readable(set->sense[r])) return true;
    }
  }
  for (int32_t r = 0; r < gc_num_of_kind(lp, kGcIndicator); ++r) {
    const auto* o = static_cast<const vrnindconstr*>(gc_object(lp, kGcIndicator, r));
    if (o->indcol < 0 || o->type < 1 || o->type > 3 || !sense_readable(o->sense)) return true;
  }
  for (int32_t r = 0; r < gc_num_of_kind(lp, kGcPwl); ++r) {
    const auto* o = static_cast<const vrnpwl*>(gc_object(lp, kGcPwl, r));
    if (o->rescol < 0 || o->argcol < 0) return true;
  }
  return false;
}
