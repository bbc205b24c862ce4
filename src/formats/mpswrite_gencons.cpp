// INDICATORS, PWLNAM and PWLCON: the general constraints of a problem. An
// indicator constraint's row, sense and right-hand side are in ROWS,
// COLUMNS and RHS; here it gets its kind, its indicator column and the
// value at which the row applies. A piecewise-linear constraint y = f(x)
// is named with its columns and outer slopes, then its breakpoints follow.
#include <algorithm>

#include "formats/mpswrite_parts.h"
#include "model/gc_pwl.h"
#include "model/gc_store.h"
#include "problem/lp.h"

namespace {

const char* kind_text(int type) {
  switch (type) {
    case 1:
      return "IF";
    case 2:
      return "OI";
    case 3:
      return "FF";
    default:
      return "??";
  }
}

// Long-form number fields of the values, in order; false (status set) on a
// value that cannot be written.
bool long_fields(mpswriter* w, char (*out)[kMpsNumberRoom], const double* values, int n) {
  for (int k = 0; k < n; ++k) {
    int st = 0;
    mpswrite_number_field(w->env, out[k], w->datacheck, 1, &st, values[k]);
    if (st != 0) {
      if (w->status == 0) w->status = st;
      return false;
    }
  }
  return true;
}

}  // namespace

void mpswrite_indicators(mpswriter* w, const vrnlp* lp, char* const* indnames,
                         char* const* colnames) {
  if (lp->data->gcs == nullptr) return;
  mpswriter_printf(w, "INDICATORS\n");
  for (int32_t r = 0; r < gc_num_of_kind(lp, kGcIndicator) && w->status == 0; ++r) {
    const auto* o = static_cast<const vrnindconstr*>(gc_object(lp, kGcIndicator, r));
    char num[kMpsNumberRoom];
    if (!mpswriter_number(w, num, o->complemented ? 0.0 : 1.0)) return;
    mpswriter_printf(w, " %s %.255s  %.255s  %s\n", kind_text(o->type),
                     mpswriter_pad(w, 0, indnames[r]),
                     mpswriter_pad(w, 1, o->indcol >= 0 ? colnames[o->indcol] : ""), num);
  }
}

void mpswrite_pwl(mpswriter* w, vrnlp* lp, char* const* pwlnames, char* const* colnames,
                  mpsblocks* own) {
  const int32_t n = gc_num_of_kind(lp, kGcPwl);
  if (n == 0 || w->status != 0) return;
  int32_t most = 0;
  for (int32_t r = 0; r < n; ++r) {
    most = std::max(most, static_cast<const vrnpwl*>(gc_object(lp, kGcPwl, r))->count);
  }
  double* x = own->take<double>(most);
  double* y = own->take<double>(most);
  if (x == nullptr || y == nullptr) {
    w->status = 1001;
    return;
  }
  mpswriter_printf(w, "PWLNAM\n");
  for (int32_t r = 0; r < n && w->status == 0; ++r) {
    int32_t res = -1, arg = -1, nb = 0, surplus = 0;
    double slopes[2] = {0, 0};
    w->status = gc_get_pwl(w->env, lp, r, &res, &arg, &slopes[0], &slopes[1], &nb, nullptr,
                           nullptr, 0, &surplus);
    if (w->status == 1207) w->status = 0;
    char num[2][kMpsNumberRoom];
    if (w->status != 0 || !long_fields(w, num, slopes, 2)) return;
    // A missing column leaves its field empty, not padded (such a
    // constraint is refused before the file is opened: the reader could not
    // take it). Two pad buffers: the line goes out in two pieces.
    mpswriter_printf(w, " %.255s %.255s ", mpswriter_pad(w, 0, pwlnames[r]),
                     res >= 0 ? mpswriter_pad(w, 1, colnames[res]) : "");
    mpswriter_printf(w, "%.255s %s %s\n", arg >= 0 ? mpswriter_pad(w, 0, colnames[arg]) : "",
                     num[0], num[1]);
  }
  if (w->status != 0) return;
  mpswriter_printf(w, "PWLCON\n");
  for (int32_t r = 0; r < n && w->status == 0; ++r) {
    int32_t nb = 0, surplus = 0;
    w->status = gc_get_pwl(w->env, lp, r, nullptr, nullptr, nullptr, nullptr, &nb, x, y, most,
                           &surplus);
    const char* name = mpswriter_pad(w, 0, pwlnames[r]);
    for (int32_t k = 0; k < nb && w->status == 0; ++k) {
      char num[2][kMpsNumberRoom];
      const double xy[2] = {x[k], y[k]};
      if (!long_fields(w, num, xy, 2)) return;
      mpswriter_printf(w, " %.255s %s %s\n", name, num[0], num[1]);
    }
  }
}
